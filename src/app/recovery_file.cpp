/*
 * Keeps this editor's unsaved rules in a recovery folder and finds the entries that ended editors
 * left there. TRecoveryFile claims an id and its lock when built, then queues each write on a
 * one-thread pool that writes the rules file and then the JSON header. Each write records its
 * outcome in a mutex-guarded status that LastError reads on the user-interface thread; Remove and
 * the destructor first wait for that queue. AbandonedRecoveries lists rules files whose locks can
 * be taken, reads their headers and sorts them by time, and ReadRecovery and DiscardRecovery then
 * act on one entry.
 */
#include "app/recovery_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUuid>
#include <algorithm>
#include <mutex>

#include "app/program_paths.h"
#include "common/errors.h"
#include "common/safe_file.h"
#include "rules/definition_format.h"
#include "rules/holidays.h"

namespace hol {

// What the last write on the worker thread came to.
struct TRecoveryFile::TWriteStatus {
  // Guards Error, which the worker thread sets and LastError reads from another thread.
  std::mutex Mutex;
  QString Error;
};

namespace {

const QString kRulesSuffix = QStringLiteral(".def");
const QString kHeaderSuffix = QStringLiteral(".json");
const QString kLockSuffix = QStringLiteral(".lock");

QString PathIn(const QString& folder, const QString& id, const QString& suffix) {
  return QDir(folder).filePath(id + suffix);
}

// A lock that counts as free only when the editor that took it no longer runs.
std::unique_ptr<QLockFile> MakeLock(const QString& folder, const QString& id) {
  auto lock = std::make_unique<QLockFile>(PathIn(folder, id, kLockSuffix));
  // A stale time of 0 turns off QLockFile's age test, so only a dead owning process frees the
  // lock.
  lock->setStaleLockTime(0);
  return lock;
}

std::string HeaderText(const QString& document_path) {
  QJsonObject header;
  header[QStringLiteral("program")] = QCoreApplication::applicationName();
  header[QStringLiteral("document")] = document_path;
  header[QStringLiteral("written")] = QDateTime::currentDateTime().toString(Qt::ISODate);
  header[QStringLiteral("process")] = QCoreApplication::applicationPid();
  return QJsonDocument(header).toJson().toStdString();
}

// Fills the header fields of entry from its .json file; false when it is missing or damaged.
bool ReadHeader(TRecoveryEntry& entry) {
  QFile file(entry.HeaderFile());
  if (!file.open(QIODevice::ReadOnly)) return false;
  QJsonParseError error;
  // Reads at most 64 KiB; a longer header is cut short, fails to parse and counts as damaged.
  const QJsonDocument document = QJsonDocument::fromJson(file.read(64 * 1024), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
  const QJsonObject header = document.object();
  entry.DocumentPath = header.value(QStringLiteral("document")).toString();
  entry.Written =
      QDateTime::fromString(header.value(QStringLiteral("written")).toString(), Qt::ISODate);
  entry.ProcessId = header.value(QStringLiteral("process")).toInteger();
  return true;
}

}  // namespace

QString DefaultRecoveryFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // Empty when Qt has no writable data location, which leaves a TRecoveryFile built on it
  // unusable.
  return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("recovery"));
}

std::string DefinitionTextOf(const THolidays& rules) {
  std::string text;
  text.reserve(static_cast<size_t>(rules.Count()) * 80);
  for (int i = 0; i < rules.Count(); ++i) {
    AppendDefinitionLine(text, *rules.Items(i));
    text += "\r\n";
  }
  return text;
}

QString TRecoveryEntry::RulesFile() const { return PathIn(Folder, Id, kRulesSuffix); }
QString TRecoveryEntry::HeaderFile() const { return PathIn(Folder, Id, kHeaderSuffix); }

TRecoveryFile::TRecoveryFile(QString folder)
    : folder_(std::move(folder)),
      writer_(std::make_unique<QThreadPool>()),
      status_(std::make_shared<TWriteStatus>()) {
  // With one thread, writes end in the order started, so the last snapshot queued is the last on
  // disk.
  writer_->setMaxThreadCount(1);
  // Without a folder, or when it cannot be created, id_ stays empty and lock_ null, so Usable is
  // false and writes are dropped.
  if (folder_.isEmpty() || !QDir().mkpath(folder_)) return;
  // The pid plus the first 12 hex digits of a UUID, e.g. 4321-3f2a9c01b7de; the UUID part keeps
  // ids apart when a pid comes back.
  id_ = QStringLiteral("%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
  auto lock = MakeLock(folder_, id_);
  // tryLock(0) does not wait; a lock already held leaves the file unusable.
  if (lock->tryLock(0)) lock_ = std::move(lock);
}

TRecoveryFile::~TRecoveryFile() { Flush(); }

QString TRecoveryFile::RulesFile() const { return PathIn(folder_, id_, kRulesSuffix); }
QString TRecoveryFile::HeaderFile() const { return PathIn(folder_, id_, kHeaderSuffix); }
bool TRecoveryFile::Usable() const { return lock_ != nullptr; }

QString TRecoveryFile::LastError() const {
  std::lock_guard<std::mutex> hold(status_->Mutex);
  return status_->Error;
}

void TRecoveryFile::Write(const THolidays& rules, const QString& document_path) {
  WriteText(DefinitionTextOf(rules), document_path);
}

void TRecoveryFile::WriteText(std::string definition_text, const QString& document_path) {
  if (!Usable()) return;
  // The header comes second: a header always names rules that are complete on disk.
  writer_->start([rules_file = CorePath(RulesFile()), header_file = CorePath(HeaderFile()),
                  text = std::move(definition_text), header = HeaderText(document_path),
                  status = status_] {
    // Stays empty on success, so a good write clears an earlier write's error.
    QString error;
    try {
      WriteFileAtomically(rules_file, text);
      WriteFileAtomically(header_file, header);
    } catch (const EInOutError& e) {
      error = QString::fromUtf8(e.what());
    }
    std::lock_guard<std::mutex> hold(status->Mutex);
    status->Error = error;
  });
}

void TRecoveryFile::Flush() { writer_->waitForDone(); }

void TRecoveryFile::Remove() {
  // Waits first, so a write still under way cannot bring the files back after they are removed.
  Flush();
  if (!Usable()) return;
  // The lock stays held, so later writes reuse the same id.
  QFile::remove(RulesFile());
  QFile::remove(HeaderFile());
}

std::vector<TRecoveryEntry> AbandonedRecoveries(const QString& folder) {
  std::vector<TRecoveryEntry> entries;
  if (folder.isEmpty()) return entries;
  const QFileInfoList files =
      QDir(folder).entryInfoList({QStringLiteral("*") + kRulesSuffix}, QDir::Files);
  for (const QFileInfo& file : files) {
    TRecoveryEntry entry;
    entry.Folder = folder;
    // completeBaseName drops only the last suffix: 4321-3f2a9c01b7de.def gives 4321-3f2a9c01b7de.
    entry.Id = file.completeBaseName();
    std::shared_ptr<QLockFile> lock = MakeLock(folder, entry.Id);
    if (!lock->tryLock(0)) continue;  // its editor still runs (or it is this one's own)
    entry.Lock = std::move(lock);
    entry.HeaderRead = ReadHeader(entry);
    // With a missing or damaged header, the rules file's modification time is used for the sort
    // and the question.
    if (!entry.Written.isValid()) entry.Written = file.lastModified();
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const TRecoveryEntry& a, const TRecoveryEntry& b) { return a.Written < b.Written; });
  return entries;
}

void ReadRecovery(const TRecoveryEntry& entry, THolidays& rules) {
  const std::string path = CorePath(entry.RulesFile());
  // The check turns a missing file into an EInOutError naming its path.
  if (!FileExists(path)) throw EInOutError(path, "No such file or directory");
  rules.LoadFromFile(path);
}

void DiscardRecovery(TRecoveryEntry& entry) {
  QFile::remove(entry.RulesFile());
  QFile::remove(entry.HeaderFile());
  // Reset after unlocking, so a second call on the same entry leaves the lock alone.
  if (entry.Lock) entry.Lock->unlock();  // removes the lock file
  entry.Lock.reset();
}

}  // namespace hol
