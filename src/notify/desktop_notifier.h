// Desktop notifications through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications over Qt D-Bus). It lives in holiday_notifier, which holidef and
// the editor link where Qt D-Bus is built (never for Windows), so that the rest of holidef needs
// no Qt.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "notify/desktop_notification.h"

namespace hol {

// One notification on the notification service of a bus: posts it and tells what became of it
// (its signals need a running event loop).
class TDesktopNotifier : public QObject {
  Q_OBJECT

 public:
  explicit TDesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

  // Asks the service for its capabilities and posts the notification: the body escaped for a
  // service that reads markup, the action offered when the notification has one. Returns
  // nothing on success, else the failure (NoService with the bus's message).
  std::optional<TNotifyOutcome> Post(const TDesktopNotification& notification);

  // The id the service gave the notification (0 before Post succeeded).
  uint32_t Id() const { return id_; }
  // True when the service said it shows actions.
  bool ShowsActions() const { return capabilities_.contains(QStringLiteral("actions")); }
  // The activation token the service sent with the action, or empty.
  const QString& ActivationToken() const { return token_; }

 signals:
  // The user chose an action of the notification (its key).
  void actionInvoked(const QString& key);
  // The notification was closed (expired, dismissed, or closed by a call) with the reason.
  void closed(uint reason);

 private slots:
  void OnActionInvoked(uint id, const QString& key);
  void OnClosed(uint id, uint reason);
  void OnActivationToken(uint id, const QString& token);

 private:
  QDBusConnection bus_;
  QStringList capabilities_;
  uint32_t id_ = 0;
  QString token_;
};

// The user's session bus: $DBUS_SESSION_BUS_ADDRESS, else the socket $XDG_RUNTIME_DIR/bus (no
// other bus is started); nothing, with the reason in why_not, when there is none.
std::optional<QDBusConnection> UserSessionBus(std::string& why_not);

// The D-Bus address of a socket path (unix:path=..., bytes outside the plain ones %-escaped).
QString BusAddressOfSocket(const QString& path);

// Posts the notification on the user's session bus, calls shown (when given) once the service
// has taken it and, when it offers an action the service shows, waits at most its WaitSeconds for
// the action or the notification's end; the action starts its ActionCommand without a shell (the
// service's activation token in XDG_ACTIVATION_TOKEN). The session bus is
// $DBUS_SESSION_BUS_ADDRESS, else the socket $XDG_RUNTIME_DIR/bus; no other bus is started. Makes
// Qt's core application object when the program has none.
TNotifyOutcome PostAndWait(const TDesktopNotification& notification,
                           const TNotificationShown& shown = {});

}  // namespace hol
