// The rule collection: every rule loaded, the definition file, the day answers and imports.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/date_serial.h"
#include "rules/day_query.h"
#include "rules/definition_notes.h"
#include "rules/holiday_data.h"
#include "rules/holiday_import.h"
#include "rules/holiday_op.h"
#include "rules/rule_snapshot.h"
#include "textfiles/import_lines.h"

namespace hol {

class TDayIndex;
class TTextLineReader;

// A rule of the collection that an import replaced with a rule of its identity that differs.
struct TReplacedRule {
  int Kind = 0;
  uint32_t StartYM = 0;
  std::string Name;  // code page 932
  int Line = 0;      // the line of the import file whose rule replaced it
};

// What an import took in.
struct TImportResult {
  int Rules = 0;      // rules made (added, or replacing a rule of the same identity)
  int Taken = 0;      // lines that went into rules: made one, or joined one of an earlier line
  int Joined = 0;     // of them, those whose days joined an earlier line's rule
  int Skipped = 0;    // lines left out (too few fields, no date that exists as written, no
                      // name, bytes that are not UTF-8)
  int Unchanged = 0;  // rules that replaced an equal rule (the file imported before)
  std::vector<TReplacedRule> Replaced;            // rules of the collection replaced by other rules
  TFileEncoding Encoding = TFileEncoding::Cp932;  // the file's encoding
  int BadLines = 0;                               // lines with bytes not valid in that encoding
  std::optional<int> FirstBadLine;                // the first of them
  int LinesAfterEndMark = 0;                      // lines after the file's 0x1A end mark, not read
  int EndMarkLine = 0;                            // the line of that mark
  TDateOrderSeen Dates;                   // how the dates read in the order of month and day used
  std::vector<TImportChange> Changed;     // names and comments that differ from their lines
  std::vector<TImportSkip> SkippedLines;  // every line skipped, with its reason
};

// The ordered collection of owned rule records. Records stay where they are in memory while they
// are in the collection (sorting reorders pointers only), except that a record written while a
// snapshot may read it is first replaced by a copy (see Snapshot and EditItem).
class THolidays {
 public:
  THolidays();
  ~THolidays();
  THolidays(const THolidays&) = delete;
  THolidays& operator=(const THolidays&) = delete;

  // --- list (holidays.cpp) ---
  // Number of rules.
  int Count() const { return static_cast<int>(items_.size()); }
  // Rule i, 0 .. Count()-1, to read.
  const THolidayData* Items(int i) const { return items_[static_cast<size_t>(i)].get(); }
  // Rule i to write in place. While a snapshot may read it, a copy takes its place first, so a
  // pointer to it taken before (Items, FindSame, a day answer) no longer names a rule of the
  // collection. A write otherwise than with a THolidayOp must be followed by RulesEdited().
  THolidayData* EditItem(int i);
  // Tells the collection that rules were written in place (the day index is built again).
  void RulesEdited();
  // The rules as they are now, for reading on any thread while the collection goes on changing.
  // Costs a copy of the row pointers: the records are shared, and while the snapshot lives the
  // collection changes none of them in place (a change writes a copy; a record taken out or
  // freed is kept until the last snapshot ends).
  TRuleSnapshot Snapshot() const;
  // Frees every rule and notifies with count 0.
  void Clear();
  // First index >= from whose name followed by its comment contains text (the empty text is in
  // every rule); -1 when none.
  int FindText(int from, const std::string& text) const;
  // True when rule i's name followed by its comment contains text, as FindText matches (false
  // for an index out of range).
  bool HoldsText(int i, const std::string& text) const;
  // First rule with the same kind, StartYM and name, or null.
  const THolidayData* FindSame(const THolidayData& rec) const;
  // Stores a copy, replacing a same rule; returns its index after any sort.
  int AddOrReplace(const THolidayData& rec);
  // Gives rule i every field and text of rec (the edit command).
  void ReplaceItem(int i, const THolidayData& rec);
  // Gives rule from every field and text of rec and moves it to row to (a row of the rules without
  // it); the rules between keep their order, one row nearer from. Costs a move of the row
  // pointers between the two rows. Not notified.
  void MoveItem(int from, int to, const THolidayData& rec);
  // Replaces every rule by the rules of source, in source's order (source is left empty), and
  // notifies; AutoSort stays. Lets a file be read into another collection and
  // taken over only when the read succeeded.
  void TakeRulesFrom(THolidays& source);
  // Switches automatic sorting; switching it on sorts at once.
  void SetAutoSort(bool value);
  bool AutoSort() const { return auto_sort_; }
  // True while a file is being read.
  bool Loading() const { return loading_; }
  // Sorts by kind, month mask, day spec (descending) and name.
  void Sort();
  // True when rule a goes before rule b in the order of Sort.
  static bool SortsBefore(const THolidayData& a, const THolidayData& b);
  // The index Sort would give rec among the rules, which must be in that order: the first rule
  // that goes after it (binary search).
  int SortedIndex(const THolidayData& rec) const;
  // --- single changes, not notified (the editor's undo steps announce them themselves) ---
  // Inserts a copy of rec at index i (0 .. Count()).
  void InsertAt(int i, const THolidayData& rec);
  // Inserts rules so that each lands at its row; rows ascending, rows of the result.
  void InsertRows(std::vector<std::pair<int, THolidayData>> rules);
  // Takes the rules at rows (ascending, each a rule) out and returns them, in that order.
  std::vector<THolidayData> TakeRows(const std::vector<int>& rows);
  // Clear, then MergeFromFile.
  void LoadFromFile(const std::string& path, TDefinitionObserver* observer = nullptr);
  // Reads a definition file into the list; a missing file does nothing. An observer is told
  // every line passed over or read otherwise than written (see definition_notes.h).
  void MergeFromFile(const std::string& path, TDefinitionObserver* observer = nullptr);
  // Reads the text of a definition file into the list, as MergeFromFile does.
  void MergeFromText(std::string text, TDefinitionObserver* observer = nullptr);
  // Writes the list as a definition file, replacing the target safely.
  void SaveToFile(const std::string& path) const;
  // Called with (collection, count) after loading, merging, importing, adding, deleting, clearing.
  std::function<void(THolidays&, int)> OnChange;
  // Called as a change of the rules begins, before anything of it is made (at least once for each
  // change: a load or an import calls it for every rule it stores), so that whoever shows the
  // rules can be told before a change as well as after it. A rule written in place through
  // EditItem is told only by the RulesEdited that follows it.
  std::function<void()> OnChanging;

  // --- day answers (day_table.cpp) ---
  // What the calendar shows for a date: entries, cell colour and old calendar, as a value.
  // Changes nothing; for many days keep one TDayQuery instead.
  TDayAnswer Day(DateSerial date) const;
  // The index of the rules by the days they can fall on, built on first use and again after
  // any change of the rules (a change through the collection, or a rule written through a
  // THolidayOp or followed by RulesEdited). Safe to ask from several threads.
  std::shared_ptr<const TDayIndex> DayIndex() const;

  // The built-in days off a day answer names: 振替休日 (its name for the day is the answer's)
  // and 国民の休日.
  const THolidayData SubstHoliday;
  const THolidayData CitizensHoliday;

  // --- imports (holiday_import.cpp) ---
  // Imports a CSV file with a mapping (PlanImport): its rules are stored as one load (a rule
  // replaces one with its kind, start and name). Missing file: nothing happens.
  TImportResult ImportCsv(const std::string& path, const TImportMapping& mapping);
  // Stores the rules of a plan as one load, as ImportCsv does, and says what was taken and which
  // rules of the collection it replaced.
  TImportResult ImportPlanned(TImportPlan plan);
  // Imports a file of month/day, subject, year[, comment] lines as yearly rules of a kind. The
  // file may be code page 932, UTF-8 or UTF-16 (see DetectEncoding).
  TImportResult ImportEvents(int kind, const std::string& path);
  // Imports a birthday file as yearly rules of a kind, in either encoding.
  TImportResult ImportBirthdays(int kind, const std::string& path);
  // Stores rules as one import: each is added, or replaces the rule with its kind, start and
  // name; then the collection is sorted and notified once. No rules: nothing changes and
  // nothing is notified.
  void AddRules(std::vector<THolidayData> rules);

 private:
  void Notify();
  // Records that the rules change (called before each change is made): the day index no longer
  // holds.
  void Changed();
  void BeginLoading();
  void EndLoading();  // clears Loading, sorts, notifies

  // Keeps the collection loading for its lifetime. Finish() ends the load normally; if the
  // scope is left by an exception, the load still ends (Loading cleared, sorted, notified)
  // and the exception goes on to the caller.
  class TLoadingScope {
   public:
    explicit TLoadingScope(THolidays& owner) : owner_(owner) { owner_.BeginLoading(); }
    ~TLoadingScope();
    TLoadingScope(const TLoadingScope&) = delete;
    TLoadingScope& operator=(const TLoadingScope&) = delete;
    // Ends the load: clears Loading, sorts and notifies.
    void Finish();

   private:
    THolidays& owner_;
    bool finished_ = false;
  };

  // Reads the lines of a definition file into the list (the loading state around it).
  void MergeLines(TTextLineReader& reader, TDefinitionObserver* observer);
  // Stores a rule moved in; the common part of AddOrReplace.
  int StoreRule(THolidayData&& rec);
  // Index of the first rule with the same kind, StartYM and name, or -1.
  int FindSameIndex(const THolidayData& rec) const;
  // Rebuilds the load index after the list was reordered or shrunk during a load.
  void RebuildSameIndex();

  using TRecordPtr = std::unique_ptr<THolidayData>;
  // A new record holding a copy of rule (or rule itself).
  static TRecordPtr MakeRecord(const THolidayData& rule);
  static TRecordPtr MakeRecord(THolidayData&& rule);
  // True while a snapshot of the collection lives: no record may then be written in place.
  bool Shared() const;
  // The record of row i, ready to be written: replaced by a copy first while shared.
  THolidayData& Writable(size_t i);
  // Lets go of records: freed at once, or kept until the last snapshot ends while shared.
  void Retire(std::vector<TRecordPtr>& records);
  void Retire(TRecordPtr record);

  std::vector<TRecordPtr> items_;
  // Shared with the snapshots; made with the collection, so that Snapshot may be asked on any
  // thread that may read the collection.
  const std::shared_ptr<TSnapshotShare> share_;
  bool auto_sort_ = false;
  bool loading_ = false;
  int loading_depth_ = 0;  // nested loads end with the outermost one
  struct SameIndex;        // (kind, StartYM, name) -> rule, used while loading
  std::unique_ptr<SameIndex> same_index_;

  // The day index and what it was built from: the collection's change count and the count of
  // rule writes through any THolidayOp.
  struct TDayIndexCache {
    std::mutex Lock;
    std::shared_ptr<const TDayIndex> Index;
    uint64_t Revision = 0;
    uint64_t RuleWrites = 0;
  };
  uint64_t revision_ = 0;  // counts changes of the rules
  mutable TDayIndexCache day_index_;
};

}  // namespace hol
