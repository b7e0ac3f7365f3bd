#include "notify/desktop_notifier.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>
#include <memory>

namespace hol {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// How long one call to the service may take (it may be started by the call).
constexpr int kCallTimeoutMs = 10000;
// The action keys: "default" is a click on the notification itself, "open" the button 開く.
constexpr const char* kDefaultKey = "default";
constexpr const char* kOpenKey = "open";

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The message of a failed call: the error's name and text.
std::string ErrorText(const QDBusMessage& reply) {
  return (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString();
}

// A plain text as markup: the three characters markup gives a meaning escaped.
QString EscapedForMarkup(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'&') {
      out += QStringLiteral("&amp;");
    } else if (c == u'<') {
      out += QStringLiteral("&lt;");
    } else if (c == u'>') {
      out += QStringLiteral("&gt;");
    } else {
      out += c;
    }
  }
  return out;
}

// Qt's notes about its surroundings are not holidef's output: only its critical messages reach
// the error output.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "holidef: %s\n", text.toLocal8Bit().constData());
  }
}

// Qt's core application object, for the bus and its event loop; nothing when there is one.
std::unique_ptr<QCoreApplication> CoreApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  qInstallMessageHandler(QtMessages);
  static char name[] = "holidef";
  static char* argv[] = {name, nullptr};
  static int argc = 1;
  return std::make_unique<QCoreApplication>(argc, argv);
}

// Starts the program of the action, detached and without a shell.
TNotifyOutcome StartAction(const TDesktopNotification& notification, const QString& token) {
  if (notification.ActionCommand.empty()) return {TNotifyStatus::Posted, {}};
  QProcess process;
  process.setProgram(FromUtf8(notification.ActionCommand.front()));
  QStringList arguments;
  for (size_t i = 1; i < notification.ActionCommand.size(); ++i)
    arguments << FromUtf8(notification.ActionCommand[i]);
  process.setArguments(arguments);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!token.isEmpty()) {
    // The desktop lets the started window take the focus with it (Wayland and X11).
    environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), token);
    environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), token);
  }
  process.setProcessEnvironment(environment);
  process.setStandardInputFile(QProcess::nullDevice());
  if (!process.startDetached()) {
    return {TNotifyStatus::OpenFailed,
            notification.ActionCommand.front() + ": " + process.errorString().toStdString()};
  }
  return {TNotifyStatus::Opened, {}};
}

}  // namespace

TDesktopNotifier::TDesktopNotifier(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {}

std::optional<TNotifyOutcome> TDesktopNotifier::Post(const TDesktopNotification& notification) {
  const QString service = QString::fromLatin1(kService);
  const QString path = QString::fromLatin1(kPath);
  const QString interface = QString::fromLatin1(kInterface);
  // The first call starts a service that the bus starts on demand.
  const QDBusMessage caps = bus_.call(
      QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities")),
      QDBus::Block, kCallTimeoutMs);
  if (caps.type() != QDBusMessage::ReplyMessage || caps.arguments().isEmpty()) {
    return TNotifyOutcome{TNotifyStatus::NoService,
                          "no notification service on the session bus (" + ErrorText(caps) + ")"};
  }
  capabilities_ = caps.arguments().constFirst().toStringList();

  // Listening before the notification exists, so that no answer to it is missed.
  bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
               SLOT(OnActionInvoked(uint, QString)));
  bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
               SLOT(OnClosed(uint, uint)));
  bus_.connect(service, path, interface, QStringLiteral("ActivationToken"), this,
               SLOT(OnActivationToken(uint, QString)));

  QString body =
      FromUtf8(notification.BodyLines.empty() ? std::string() : notification.BodyLines.front());
  for (size_t i = 1; i < notification.BodyLines.size(); ++i)
    body += u'\n' + FromUtf8(notification.BodyLines[i]);
  if (capabilities_.contains(QStringLiteral("body-markup"))) body = EscapedForMarkup(body);
  QStringList actions;
  if (!notification.ActionLabel.empty()) {
    const QString label = FromUtf8(notification.ActionLabel);
    actions << QString::fromLatin1(kDefaultKey) << label << QString::fromLatin1(kOpenKey) << label;
  }
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), FromUtf8(notification.DesktopEntry));
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));  // normal

  QDBusMessage call =
      QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
  call << FromUtf8(notification.AppName) << uint(0) << FromUtf8(notification.Icon)
       << FromUtf8(notification.Summary) << body << actions << hints << int(-1);
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    return TNotifyOutcome{
        TNotifyStatus::NoService,
        "the notification service refused the notification (" + ErrorText(reply) + ")"};
  }
  id_ = reply.arguments().constFirst().toUInt();
  return std::nullopt;
}

void TDesktopNotifier::OnActionInvoked(uint id, const QString& key) {
  if (id_ != 0 && id == id_) emit actionInvoked(key);
}

void TDesktopNotifier::OnClosed(uint id, uint reason) {
  if (id_ != 0 && id == id_) emit closed(reason);
}

void TDesktopNotifier::OnActivationToken(uint id, const QString& token) {
  if (id_ != 0 && id == id_) token_ = token;
}

// An unset address is looked for only at
// $XDG_RUNTIME_DIR/bus: the library's own fallback would start a bus of its own (autolaunch).
std::optional<QDBusConnection> UserSessionBus(std::string& why_not) {
  const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  if (!address.isEmpty()) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) return bus;
    why_not = "no session bus at " + address.toStdString() + ": " +
              bus.lastError().message().toStdString();
    return std::nullopt;
  }
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QString socket = runtime + QStringLiteral("/bus");
  if (!runtime.isEmpty() && QFileInfo::exists(socket)) {
    QDBusConnection bus = QDBusConnection::connectToBus(BusAddressOfSocket(socket),
                                                        QStringLiteral("holidef-session"));
    if (bus.isConnected()) return bus;
    why_not = "no session bus at " + socket.toStdString() + ": " +
              bus.lastError().message().toStdString();
    return std::nullopt;
  }
  why_not =
      "no session bus (DBUS_SESSION_BUS_ADDRESS is not set and there is no $XDG_RUNTIME_DIR/bus)";
  return std::nullopt;
}

QString BusAddressOfSocket(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  QString address = QStringLiteral("unix:path=");
  for (const char c : bytes) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
    if (plain) {
      address += QLatin1Char(c);
    } else {
      address += QStringLiteral("%%%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
    }
  }
  return address;
}

TNotifyOutcome PostAndWait(const TDesktopNotification& notification,
                           const TNotificationShown& shown) {
  const std::unique_ptr<QCoreApplication> app = CoreApplication();
  std::string why_not;
  const std::optional<QDBusConnection> bus = UserSessionBus(why_not);
  if (!bus) return {TNotifyStatus::NoBus, why_not};
  TDesktopNotifier notifier(*bus);
  if (std::optional<TNotifyOutcome> failed = notifier.Post(notification)) return *failed;
  if (shown) shown();
  if (notification.ActionLabel.empty() || notification.WaitSeconds <= 0 ||
      !notifier.ShowsActions()) {
    return {TNotifyStatus::Posted, {}};
  }
  // Waiting for the user, for a bounded time: the action, the notification's end, or the time.
  QEventLoop loop;
  bool chosen = false;
  QObject::connect(&notifier, &TDesktopNotifier::actionInvoked, &loop, [&](const QString& key) {
    if (key != QLatin1String(kDefaultKey) && key != QLatin1String(kOpenKey)) return;
    chosen = true;
    loop.quit();
  });
  QObject::connect(&notifier, &TDesktopNotifier::closed, &loop, &QEventLoop::quit);
  QTimer::singleShot(notification.WaitSeconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  if (!chosen) return {TNotifyStatus::Posted, {}};
  return StartAction(notification, notifier.ActivationToken());
}

}  // namespace hol
