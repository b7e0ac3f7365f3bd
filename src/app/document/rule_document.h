// TRuleDocument: the rules the editor shows and the file they came from, without any widget. It
// owns the rule collection, the steps that can be undone and the file's path and stamp, runs the
// file operations (new, open, merge, save, the imports, the days missing from the government's
// list) and the list commands (add, edit, mark, delete) as undoable steps, and says what happened
// through its signals. It is the only writer of the rules: the list model, the calendar page and
// the window read them and follow those signals.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/document/rule_history.h"
#include "common/safe_file.h"
#include "icalendar/ics_import.h"
#include "rules/holidays.h"
#include "rules/official_check.h"
#include "rules/read_leftovers.h"

class QUndoCommand;
class QUndoStack;

namespace hol {

// What a file operation came to: Error is empty when it went through, else the reason for the
// user (Japanese, without a lead). Changed tells whether the rules changed, also when a read
// stopped half way (what was read stays, as one step). A read of a definition file tells the
// lines it left out of the rules (LeftBehind) and how many rules it read.
struct TDocumentResult {
  QString Error;
  bool Changed = false;
  TLeftovers LeftBehind;
  int RulesRead = 0;
  bool Ok() const { return Error.isEmpty(); }
};

// An import's result with the counts the import reported.
template <typename TCounts>
struct TImportOutcome : TDocumentResult {
  TCounts Counts;
};

// What adding the days missing from the government's list did.
struct TMissingDaysOutcome {
  std::vector<int> Rows;                  // rows of the rules added, ascending
  int AddedDays = 0;                      // days those rules hold
  std::vector<TOfficialDifference> Held;  // days held back for a rule already there
};

// Why a rule was not added or changed.
enum class TRuleRefusal { None, Nameless, Duplicate };

class TAddRuleCommand;
class TDeleteCommand;
class TEditRuleCommand;
class TMarkCommand;
class TWorkCommand;

class TRuleDocument : public QObject {
  Q_OBJECT

 public:
  explicit TRuleDocument(QObject* parent = nullptr);
  ~TRuleDocument() override;

  // The rules, to read. Only the document and its steps change them, so that its signals tell
  // every change; a pointer to a rule holds only until the next change.
  const THolidays& Rules() const { return rules_; }
  int Count() const { return rules_.Count(); }
  // The steps that can be undone and redone.
  QUndoStack* UndoStack() const { return undo_stack_; }
  // The file last opened or saved (empty for a new document).
  const QString& Path() const { return path_; }
  // True when the rules differ from those last read or saved (undoing back to them clears it).
  bool IsModified() const;
  // True when the rules are known to be in the collection's order (an edit in place can leave
  // one rule out of it until the next sort).
  bool IsSorted() const { return sorted_; }

  // --- start-up: files read without a step; FinishStart makes the result the first state ---
  TDocumentResult LoadStartFile(const QString& path);
  TDocumentResult MergeStartFile(const QString& path);
  void FinishStart();

  // --- file operations ---
  // 新規: an empty document; one step that gives the rules and the file's name back.
  void NewDocument();
  // 開く: reads a definition file into a collection of its own and takes it only when the read
  // succeeded; the steps of the document before are forgotten.
  TDocumentResult Open(const QString& path);
  // 復元: the rules of a recovery file take the place of the rules shown, as one step, under the
  // document's own file path; the document is then modified (it was never saved so).
  void RestoreRecovered(THolidays& recovered, const QString& path);
  // 結合: adds the rules of a definition file, as one step.
  TDocumentResult Merge(const QString& path);
  // True when the document's file is the one last opened or saved here (not a name given back
  // by a recovery or an undo): 上書き保存 may write it without a file dialog.
  bool HoldsFile() const { return !path_.isEmpty() && stamp_.has_value(); }
  // 開く and 結合 in halves, so that a long file can be read off the window's thread: the file's
  // bytes, the rules read from them into a collection of their own (any thread), then that
  // collection taken as 開く or 結合 takes it.
  struct TDefinitionBytes {
    std::string Bytes;                // empty for a file that is not there
    std::optional<TFileStamp> Stamp;  // taken before the read
  };
  static TImportOutcome<TDefinitionBytes> ReadDefinitionFile(const QString& path);
  // Reads the bytes of a definition file into rules and tells the lines it left out; progress,
  // when given, is told the line reached of the lines now and then (it may throw to stop the
  // read).
  static TLeftovers ReadDefinitionText(
      std::string bytes, THolidays& rules,
      const std::function<void(int64_t line, int64_t lines)>& progress);
  // 開く: the rules read from path take the place of the rules shown; the steps are forgotten.
  // left: what the read left out of the file.
  void TakeOpened(THolidays& read, const QString& path, const std::optional<TFileStamp>& stamp,
                  const TLeftovers& left);
  // 結合: the rules read from path are added, as one step (none when they change nothing).
  TDocumentResult TakeMerged(THolidays& read, const QString& path, const TLeftovers& left);
  // The lines that reading the file at path here (at start, 開く or 結合) left out of the rules:
  // a save over it loses them. Nothing for a file not read here, or saved here since.
  TLeftovers LeftBehindIn(const QString& path) const;
  // The number of lines of a text (line ends CR, LF or both).
  static int64_t LineCount(std::string_view bytes);
  // True when the file last opened or saved here was changed by someone else since.
  bool ChangedElsewhere(const QString& path) const;
  // 保存: writes the rules as a definition file; the document then names that file.
  TDocumentResult Save(const QString& path);
  // The bytes of an import file (a regular file), read before its import dialog shows them.
  static TImportOutcome<std::string> ReadImportFile(const QString& path);
  // A CSV import: the rules of a plan (PlanImport of the file's bytes) stored as one step (none
  // when they change nothing).
  TImportOutcome<TImportResult> ImportPlanned(TImportPlan plan);
  // The text imports with a mapping (kind 年数付 in the presets) and the iCalendar import, each
  // one step.
  TImportOutcome<TImportResult> ImportText(const QString& path, const TImportMapping& mapping);
  TImportOutcome<TIcsImportResult> ImportIcs(const QString& path);
  // 不足分を追加: the rules for the days of comparison missing from the rules, as one step.
  TMissingDaysOutcome AddMissingDays(const TOfficialComparison& comparison);

  // --- list commands, each one step ---
  // Why rule cannot be added (or replace the rule at row, when given).
  TRuleRefusal Refusal(const THolidayData& rule, std::optional<int> row = std::nullopt) const;
  // 追加: adds rule where the order puts it; its row, or nothing when refused.
  std::optional<int> AddRule(const THolidayData& rule);
  // 編集: rule row becomes edited; its row afterwards, or nothing when refused. A rule that is
  // as it was is no step.
  std::optional<int> EditRule(int row, const THolidayData& edited);
  // ■マーク: puts "■" in front of the name of the rule at row, or takes it away.
  void ToggleMark(int row);
  // 削除: removes the rules at rows (ascending).
  void DeleteRows(std::vector<int> rows);

 signals:
  // Each change of the rules is told as Qt's item models tell theirs: "AboutTo" before it, while
  // the rules are still as they were, and the others after it.
  // Every rule may change: now the rules are still those before.
  void rulesAboutToBeReset();
  // Every rule may have changed: the collection now holds count rules.
  void rulesReset(int count);
  // Rows first..last are about to be put in (rows after the change) or taken out (rows before
  // it), and then they were.
  void rowsAboutToBeInserted(int first, int last);
  void rowsInserted(int first, int last);
  void rowsAboutToBeRemoved(int first, int last);
  void rowsRemoved(int first, int last);
  // Rows first..last were changed in place.
  void rowsChanged(int first, int last);
  // The rule of row from, changed, now stands at row to; the rules between moved one row
  // towards from, keeping their order.
  void rowMoved(int from, int to);
  // The rules became different from the file's, or the same again.
  void modifiedChanged(bool modified);
  // The document names another file (empty: none).
  void fileChanged(const QString& path);
  // An undo or redo put these rows in place (for the selection).
  void stepApplied(const hol::TChangedRows& rows);

 private:
  // The steps change the rules through the row operations below, and nothing else does.
  friend class TAddRuleCommand;
  friend class TDeleteCommand;
  friend class TEditRuleCommand;
  friend class TMarkCommand;
  friend class TWorkCommand;

  // --- the row operations of the steps: each change announced before and after ---
  // Puts rules in so that each lands at its row (rows ascending, rows of the result).
  void InsertRows(std::vector<std::pair<int, THolidayData>> rules);
  // Takes the rules at rows (ascending) out and returns them, in that order.
  std::vector<THolidayData> TakeRows(const std::vector<int>& rows);
  // Gives the rule at row every field and text of rule.
  void ReplaceRow(int row, const THolidayData& rule);
  // Gives the rule at row from every field and text of rule and moves it to row to (a row of the
  // collection without it), the rules between keeping their order.
  void MoveRow(int from, int to, const THolidayData& rule);
  // Undoes (or does again) the change of a piece of work, announced as a reset.
  TChangedRows ApplyStep(const TRuleStep& step, bool undo);
  void SetSorted(bool sorted) { sorted_ = sorted; }
  // True when the rule at row is in order with its neighbours.
  bool InOrderAt(int row) const;
  // A step was undone or done again (not its first time): rows are those it put in place.
  void AnnounceStep(const TChangedRows& rows);
  void SetPath(const QString& path);

  // Runs change, which may change any rule: if it changes one, that is told as a reset, begun
  // before its first change and ended after it (also when it throws).
  void ChangeRules(const std::function<void()>& change);
  // Runs work, which may change any rule, and makes what it changed one step, pushed done; a
  // work that changed nothing is no step, so the steps that can be redone stay. The error work
  // raised is returned (what it changed before stays, as the step). also runs after each undo
  // (true) and redo (false) of the step. may_change, when given, holds the identity hashes of
  // the only rules work may write or free (it may add and reorder any): only their contents are
  // copied before it runs.
  QString RunWork(const QString& text, const std::function<void()>& work,
                  const std::function<void(bool undone)>& also = {},
                  std::optional<std::unordered_set<size_t>> may_change = std::nullopt);
  // RunWork for the work that stores rules as one load (an import, a merge): it may write only
  // rules with the identity of one of rules.
  QString RunAddRules(const QString& text, const std::vector<THolidayData>& rules,
                      const std::function<void()>& work);
  // Pushes a step; it does its work in redo().
  void Push(QUndoCommand* command);
  // Refuses paths that are not regular files (or links to them); throws with the reason.
  static void RequireRegularFile(const QString& path, bool for_saving);
  // Keeps what reading the file at path left behind (nothing: forgets it).
  void NoteLeftBehind(const QString& path, const TLeftovers& left);
  // A start-up read of path, loading (the rules emptied first) or merging.
  TDocumentResult ReadStartFile(const QString& path, bool load);

  // True when a rule with rule's identity may be there (its hash is counted).
  bool MayHoldIdentity(const THolidayData& rule) const;
  void CountIdentity(const THolidayData& rule, int change);

  THolidays rules_;
  // How many rules have each identity hash, so that the duplicate check costs nothing for a new
  // identity; built when first asked after the rules were replaced.
  mutable std::unordered_map<size_t, int> identities_;
  mutable bool identities_built_ = false;
  QUndoStack* undo_stack_ = nullptr;
  QString path_;
  std::optional<TFileStamp> stamp_;         // the file as it was when opened or saved here
  QHash<QString, TLeftovers> left_behind_;  // by file: what reading it here left out
  bool sorted_ = true;
  bool pushing_ = false;  // a step is being pushed: its first redo is no undo or redo
};

}  // namespace hol
