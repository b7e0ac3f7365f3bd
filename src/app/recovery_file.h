// Unsaved rules kept on disk, so that a crash, a kill or a power cut loses no more than the last
// few seconds of work.
//
// Every running editor writes its document into a recovery folder (recovery/ in the user's data
// folder) as <id>.def, a definition file written through the safe writer, with a header beside it,
// <id>.json, naming the document's path, the time and the process. While the editor runs it holds
// <id>.lock; a recovery file whose lock is free was left by an editor that no longer runs, and
// only those are offered at the next start, so two editors running at once never take each
// other's files.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class QLockFile;
class QThreadPool;

namespace hol {

class THolidays;

// The recovery folder in the user's data folder (QStandardPaths::AppDataLocation).
QString DefaultRecoveryFolder();

// The definition text of a collection, as a save writes it.
std::string DefinitionTextOf(const THolidays& rules);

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
  std::shared_ptr<QLockFile> Lock;

  QString RulesFile() const;   // <id>.def
  QString HeaderFile() const;  // <id>.json
};

// This editor's own recovery file. Writing happens off the user-interface thread from the text
// the caller makes; Remove and Flush wait for a write under way.
class TRecoveryFile {
 public:
  // Claims a new id in folder (created when missing) and holds its lock while this object lives.
  explicit TRecoveryFile(QString folder);
  // Releases the lock; the files stay (a clean close calls Remove first).
  ~TRecoveryFile();
  TRecoveryFile(const TRecoveryFile&) = delete;
  TRecoveryFile& operator=(const TRecoveryFile&) = delete;

  // Writes the rules and then the header, on a worker thread.
  void Write(const THolidays& rules, const QString& document_path);
  // Writes the definition text and then the header, on a worker thread.
  void WriteText(std::string definition_text, const QString& document_path);
  // Waits until every write started has ended.
  void Flush();
  // Removes the recovery file and its header (after a write under way ends).
  void Remove();

  const QString& Folder() const { return folder_; }
  const QString& Id() const { return id_; }
  QString RulesFile() const;
  QString HeaderFile() const;
  // True while this editor's lock is held (false when the folder cannot be written).
  bool Usable() const;
  // The reason of the last failed write ("" when the last write succeeded).
  QString LastError() const;

 private:
  QString folder_;
  QString id_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QThreadPool> writer_;  // one thread: writes land in the order started
  struct TWriteStatus;
  std::shared_ptr<TWriteStatus> status_;  // shared with the writes under way
};

// The recovery files in folder whose editors no longer run, oldest first; each entry holds its
// lock. Files of running editors, and this process's own, are left out.
std::vector<TRecoveryEntry> AbandonedRecoveries(const QString& folder);

// Reads the rules of an entry into rules (emptied first). Throws EInOutError when the rules file
// cannot be read; lines it cannot use are skipped as in any definition file.
void ReadRecovery(const TRecoveryEntry& entry, THolidays& rules);

// Deletes an entry's files (rules, header and lock).
void DiscardRecovery(TRecoveryEntry& entry);

}  // namespace hol
