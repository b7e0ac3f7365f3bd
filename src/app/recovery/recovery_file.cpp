#include "app/recovery/recovery_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUuid>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "app/main_window/program_paths.h"
#include "common/errors.h"
#include "common/safe_file.h"
#include "rules/holidays.h"

namespace hol {

// The writing thread: runs its tasks one after the other, in the order given, and keeps what the
// last one came to. Started with the first task.
class TRecoveryFile::TWriter {
 public:
  // A task: the error it came to ("" when it went through).
  using TTask = std::packaged_task<QString()>;

  ~TWriter() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      ending_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Start(TTask task) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      tasks_.push_back(std::move(task));
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void WaitForAll() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return tasks_.empty() && !busy_; });
  }

  bool Busy() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return busy_ || !tasks_.empty();
  }

  QString Error() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return error_;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [this] { return ending_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // ending, and nothing left to write
      TTask task = std::move(tasks_.front());
      tasks_.pop_front();
      busy_ = true;
      hold.unlock();
      std::future<QString> done = task.get_future();
      task();
      const QString error = done.get();
      hold.lock();
      error_ = error;
      busy_ = false;
      if (tasks_.empty()) idle_.notify_all();
    }
  }

  mutable std::mutex lock_;
  std::condition_variable wake_;  // a task came, or the end
  std::condition_variable idle_;  // no task is left
  std::deque<TTask> tasks_;
  bool busy_ = false;
  bool ending_ = false;
  QString error_;
  std::thread thread_;
};

namespace {

const QString kRulesSuffix = QStringLiteral(".def");
const QString kHeaderSuffix = QStringLiteral(".json");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kLengthKey = QStringLiteral("length");
const QString kChecksumKey = QStringLiteral("blake2b-256");
// A checksum that tells a damaged file, cheap next to composing the text.
constexpr QCryptographicHash::Algorithm kChecksum = QCryptographicHash::Blake2b_256;

QString PathIn(const QString& folder, const QString& id, const QString& suffix) {
  return QDir(folder).filePath(id + suffix);
}

// A lock that counts as free only when the editor that took it no longer runs.
std::unique_ptr<QLockFile> MakeLock(const QString& folder, const QString& id) {
  auto lock = std::make_unique<QLockFile>(PathIn(folder, id, kLockSuffix));
  lock->setStaleLockTime(0);
  return lock;
}

// The header's fields known before the text is composed.
QJsonObject HeaderOf(const QString& document_path) {
  QJsonObject header;
  header[QStringLiteral("program")] = QCoreApplication::applicationName();
  header[QStringLiteral("document")] = document_path;
  header[QStringLiteral("written")] = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
  header[QStringLiteral("process")] = QCoreApplication::applicationPid();
  return header;
}

QString ChecksumOf(const std::string& text) {
  const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  return QString::fromLatin1(QCryptographicHash::hash(bytes, kChecksum).toHex());
}

// True when the file has the length and checksum the header gives.
bool MatchesHeader(const QString& path, const QJsonObject& header) {
  const QJsonValue length = header.value(kLengthKey);
  const QString checksum = header.value(kChecksumKey).toString();
  if (!length.isDouble() || checksum.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() != length.toInteger(-1)) return false;
  QCryptographicHash hash(kChecksum);
  return hash.addData(&file) && QString::fromLatin1(hash.result().toHex()) == checksum;
}

// Fills the header fields of entry from its .json file, and whether its rules are whole; false
// when the header is missing or damaged.
bool ReadHeader(TRecoveryEntry& entry) {
  QFile file(entry.HeaderFile());
  if (!file.open(QIODevice::ReadOnly)) return false;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.read(64 * 1024), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
  const QJsonObject header = document.object();
  entry.DocumentPath = header.value(QStringLiteral("document")).toString();
  entry.Written =
      QDateTime::fromString(header.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
  entry.ProcessId = header.value(QStringLiteral("process")).toInteger();
  entry.Intact = MatchesHeader(entry.RulesFile(), header);
  return true;
}

// The user's name as a safe part of a file name.
QString UserPart() {
  QString name = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
  name.removeIf([](QChar c) { return !c.isLetterOrNumber() && c != u'-' && c != u'_'; });
  return name.isEmpty() ? QStringLiteral("user") : name;
}

// Whether folder, in the temporary folder that every user may write, is the user's own: no
// link, owned by the user and open to nobody else, as a private file made there now is. Makes
// it (open to the user alone) when create and it is missing.
bool PrivateFolder(const QString& folder, bool create) {
  if (create && !QFileInfo::exists(folder)) {
    QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QFileInfo info(folder);
  if (info.isSymLink() || !info.isDir()) return false;
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
  if (!probe.open()) return false;
  const QFileInfo own(probe.fileName());
  constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;
  // A system without owners and modes shows the two alike.
  return info.ownerId() == own.ownerId() &&
         (info.permissions() & kOthers & ~(own.permissions() & kOthers)) == 0;
}

// Whether recovery files may be kept in folder (made when create and missing).
bool FolderUsable(const QString& folder, bool create) {
  if (folder.isEmpty()) return false;
  if (folder == TemporaryRecoveryFolder() &&
      !PrivateFolder(QFileInfo(folder).absolutePath(), create)) {
    return false;
  }
  return create ? QDir().mkpath(folder) : QFileInfo(folder).isDir();
}

}  // namespace

QString DefaultRecoveryFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("recovery"));
}

QString TemporaryRecoveryFolder() {
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("holiday-editor-%1/recovery").arg(UserPart()));
}

QStringList RecoveryFolders(const QString& settings_folder) {
  QStringList folders;
  for (const QString& folder :
       {DefaultRecoveryFolder(),
        settings_folder.isEmpty() ? QString()
                                  : QDir(settings_folder).filePath(QStringLiteral("recovery")),
        TemporaryRecoveryFolder()}) {
    if (!folder.isEmpty() && !folders.contains(folder)) folders.push_back(folder);
  }
  return folders;
}

QString TRecoveryEntry::RulesFile() const { return PathIn(Folder, Id, kRulesSuffix); }
QString TRecoveryEntry::HeaderFile() const { return PathIn(Folder, Id, kHeaderSuffix); }

TRecoveryFile::TRecoveryFile(const QStringList& folders)
    : folders_(folders), writer_(std::make_unique<TWriter>()) {
  id_ = QStringLiteral("%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
  for (const QString& folder : folders_) {
    if (Claim(folder)) break;
  }
}

bool TRecoveryFile::Claim(const QString& folder) {
  if (!FolderUsable(folder, true)) return false;
  auto lock = MakeLock(folder, id_);
  if (!lock->tryLock(0)) return false;
  lock_ = std::move(lock);
  folder_ = folder;
  return true;
}

TRecoveryFile::~TRecoveryFile() { Flush(); }

QString TRecoveryFile::RulesFile() const { return PathIn(folder_, id_, kRulesSuffix); }
QString TRecoveryFile::HeaderFile() const { return PathIn(folder_, id_, kHeaderSuffix); }
bool TRecoveryFile::Usable() const { return lock_ != nullptr; }

QString TRecoveryFile::LastError() const { return writer_->Error(); }

bool TRecoveryFile::Writing() const { return writer_->Busy(); }

void TRecoveryFile::Write(TRuleSnapshot rules, const QString& document_path) {
  if (!Usable()) return;
  // The writing thread composes the text, so the window's thread only copied the row pointers.
  // The header comes second and names the length and checksum of the rules it follows.
  writer_->Start(
      TWriter::TTask([rules_file = CorePath(RulesFile()), header_file = CorePath(HeaderFile()),
                      rules = std::move(rules), header = HeaderOf(document_path)]() mutable {
        QString error;
        try {
          const std::string text = rules.DefinitionText();
          rules = TRuleSnapshot();  // the collection may write its records in place again
          header[kLengthKey] = static_cast<double>(text.size());
          // The checksum is taken while the rules go to disk (waited for, should the write fail).
          std::future<QString> checksum =
              std::async(std::launch::async, [&text] { return ChecksumOf(text); });
          WriteFileAtomically(rules_file, text);
          header[kChecksumKey] = checksum.get();
          WriteFileAtomically(header_file, QJsonDocument(header).toJson().toStdString());
        } catch (const std::exception& e) {
          error = QString::fromUtf8(e.what());
        }
        return error;
      }));
}

void TRecoveryFile::Flush() { writer_->WaitForAll(); }

void TRecoveryFile::Remove() {
  Flush();
  if (!Usable()) return;
  QFile::remove(RulesFile());
  QFile::remove(HeaderFile());
}

std::vector<TRecoveryEntry> AbandonedRecoveries(const QStringList& folders) {
  std::vector<TRecoveryEntry> entries;
  for (const QString& folder : folders) {
    if (!FolderUsable(folder, false)) continue;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*") + kRulesSuffix}, QDir::Files);
    for (const QFileInfo& file : files) {
      TRecoveryEntry entry;
      entry.Folder = folder;
      entry.Id = file.completeBaseName();
      std::shared_ptr<QLockFile> lock = MakeLock(folder, entry.Id);
      if (!lock->tryLock(0)) continue;  // its editor still runs (or it is this one's own)
      entry.Lock = std::move(lock);
      entry.HeaderRead = ReadHeader(entry);
      if (!entry.Written.isValid()) entry.Written = file.lastModified();
      entries.push_back(std::move(entry));
    }
  }
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const TRecoveryEntry& a, const TRecoveryEntry& b) { return a.Written < b.Written; });
  return entries;
}

void ReadRecovery(const TRecoveryEntry& entry, THolidays& rules) {
  const std::string path = CorePath(entry.RulesFile());
  if (!FileExists(path)) throw EInOutError(path, "No such file or directory");
  rules.LoadFromFile(path);
}

void DiscardRecovery(TRecoveryEntry& entry) {
  QFile::remove(entry.RulesFile());
  QFile::remove(entry.HeaderFile());
  if (entry.Lock) entry.Lock->unlock();  // removes the lock file
  entry.Lock.reset();
}

}  // namespace hol
