// Unsaved rules kept on disk, so that a crash, a kill or a power cut loses no more than the last
// few seconds of work.
//
// Every running editor writes its document into a recovery folder as <id>.def, a definition file
// written through the safe writer, with a header beside it, <id>.json, naming the document's path,
// the time, the process, and the length and BLAKE2b checksum of the .def file, so that a file cut
// short or damaged is known as such. The folder is the first of RecoveryFolders the editor can
// write. While the editor runs it holds <id>.lock; a recovery file whose lock is free was left by
// an editor that no longer runs, and only those are offered at the next start, so two editors
// running at once never take each other's files.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "rules/rule_snapshot.h"

class QLockFile;

namespace hol {

class THolidays;

// The recovery folder in the user's data folder (QStandardPaths::AppDataLocation).
QString DefaultRecoveryFolder();

// The recovery folder in the temporary folder: recovery/ in a folder of the user's own there,
// used only while that folder is no link, belongs to the user and lets nobody else in.
QString TemporaryRecoveryFolder();

// Where recovery files are kept, in the order tried: the user's data folder, recovery/ in the
// settings folder, the temporary folder. The start offers what any of them holds.
QStringList RecoveryFolders(const QString& settings_folder);

// A recovery file left by an editor that no longer runs. While the entry lives, its lock is held,
// so no other editor starting now offers the same file.
struct TRecoveryEntry {
  QString Folder;        // the recovery folder
  QString Id;            // the files' base name
  QString DocumentPath;  // the document's own file; empty for one never saved
  QDateTime Written;     // when the recovery file was written (local time); invalid if unknown
  qint64 ProcessId = 0;  // the editor that wrote it; 0 if unknown
  bool HeaderRead =
      false;  // false when the header is missing or damaged (the rules may still be read)
  // True when the rules file has the length and checksum its header gives: it is whole. False
  // for a file cut short, changed, or without a header to tell.
  bool Intact = false;
  std::shared_ptr<QLockFile> Lock;

  QString RulesFile() const;   // <id>.def
  QString HeaderFile() const;  // <id>.json
};

// This editor's own recovery file. The definition text is composed and written on a thread of
// its own, from a snapshot of the rules; Remove and Flush wait for a write under way. The thread
// is handed its work through the standard library's locks, which the thread sanitizer follows.
class TRecoveryFile {
 public:
  // Claims a new id in the first of folders that can be made and written (the temporary
  // recovery folder only as TemporaryRecoveryFolder says) and holds its lock while this object
  // lives. When none can, the file is not usable and writes nothing.
  explicit TRecoveryFile(const QStringList& folders);
  // Releases the lock; the files stay (a clean close calls Remove first).
  ~TRecoveryFile();
  TRecoveryFile(const TRecoveryFile&) = delete;
  TRecoveryFile& operator=(const TRecoveryFile&) = delete;

  // Composes the definition text of rules and writes it, then the header, on the writing thread.
  void Write(TRuleSnapshot rules, const QString& document_path);
  // Waits until every write started has ended.
  void Flush();
  // True while a write started has not ended.
  bool Writing() const;
  // Removes the recovery file and its header (after a write under way ends).
  void Remove();

  // The folder used; empty when none could be.
  const QString& Folder() const { return folder_; }
  // The folders tried.
  const QStringList& Folders() const { return folders_; }
  const QString& Id() const { return id_; }
  QString RulesFile() const;
  QString HeaderFile() const;
  // True while this editor's lock is held (false when no folder could be written).
  bool Usable() const;
  // The reason of the last failed write ("" when the last write succeeded).
  QString LastError() const;

 private:
  // Takes folder when it can be made and a lock can be held in it.
  bool Claim(const QString& folder);

  QStringList folders_;
  QString folder_;
  QString id_;
  std::unique_ptr<QLockFile> lock_;
  class TWriter;  // one thread: writes land in the order started
  std::unique_ptr<TWriter> writer_;
};

// The recovery files in folders whose editors no longer run, oldest first; each entry holds its
// lock. Files of running editors, and this process's own, are left out.
std::vector<TRecoveryEntry> AbandonedRecoveries(const QStringList& folders);

// Reads the rules of an entry into rules (emptied first). Throws EInOutError when the rules file
// cannot be read; lines it cannot use are skipped as in any definition file.
void ReadRecovery(const TRecoveryEntry& entry, THolidays& rules);

// Deletes an entry's files (rules, header and lock).
void DiscardRecovery(TRecoveryEntry& entry);

}  // namespace hol
