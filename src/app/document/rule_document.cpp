// The rule document: the collection, its file and its steps.
#include "app/document/rule_document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoStack>
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "app/document/rule_commands.h"
#include "app/interchange/ics_import_report.h"
#include "app/main_window/program_paths.h"
#include "app/prompts/error_report.h"
#include "common/safe_file.h"
#include "rules/identity_index.h"
#include "rules/rule_codes.h"
#include "rules/rule_identity.h"

namespace hol {
namespace {

// The row of a rule record in the collection, or -1.
int IndexOf(const THolidays& rules, const THolidayData* rule) {
  if (rule == nullptr) return -1;
  for (int i = 0; i < rules.Count(); ++i) {
    if (rules.Items(i) == rule) return i;
  }
  return -1;
}

// The runs of consecutive rows among rows (ascending), as (first, last), in that order.
std::vector<std::pair<int, int>> RunsOf(const std::vector<int>& rows) {
  std::vector<std::pair<int, int>> runs;
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    runs.emplace_back(rows[i], rows[j]);
    i = j + 1;
  }
  return runs;
}

// Watches a read of a definition file: counts the rules read and the lines left behind, and
// tells a progress function, when given, the line reached every few hundred lines.
class TReadWatch : public TLeftoverCounter {
 public:
  TReadWatch() = default;
  TReadWatch(const std::function<void(int64_t, int64_t)>& progress, int64_t lines)
      : progress_(&progress), lines_(lines) {}
  void CommentLine(int line) override {
    TLeftoverCounter::CommentLine(line);
    Reached(line);
  }
  void RuleRead(int line, const THolidayData&) override {
    ++rules_;
    Reached(line);
  }
  // The rules read (a rule a later line replaces counts too).
  int Rules() const { return rules_; }

 private:
  void Reached(int line) {
    constexpr int kEvery = 512;
    if (progress_ == nullptr || line - told_ < kEvery) return;
    told_ = line;
    (*progress_)(line, lines_);
  }

  const std::function<void(int64_t, int64_t)>* progress_ = nullptr;
  int64_t lines_ = 0;
  int told_ = 0;
  int rules_ = 0;
};

// The key of a file among those read: the file a link leads to, else the absolute path.
QString FileKey(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

TRuleDocument::TRuleDocument(QObject* parent) : QObject(parent) {
  undo_stack_ = new QUndoStack(this);
  connect(undo_stack_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { emit modifiedChanged(!clean); });
}

TRuleDocument::~TRuleDocument() {
  // The steps go first, and nobody hears of it.
  blockSignals(true);
  delete undo_stack_;
  undo_stack_ = nullptr;
}

bool TRuleDocument::IsModified() const { return !undo_stack_->isClean(); }

void TRuleDocument::RequireRegularFile(const QString& path, bool for_saving) {
  // A path that is not there is the reader's or writer's business (a new file, a missing one).
  if (!IsOtherThanFile(CorePath(path))) return;
  throw std::runtime_error((for_saving
                                ? tr("通常のファイルではないため保存できません "
                                     "(フォルダ、デバイス、名前付きパイプなど)。\nファイル: %1")
                                : tr("通常のファイルではないため開けません "
                                     "(フォルダ、デバイス、名前付きパイプなど)。\nファイル: %1"))
                               .arg(path)
                               .toStdString());
}

// --- start-up --------------------------------------------------------------------------------

TDocumentResult TRuleDocument::ReadStartFile(const QString& path, bool load) {
  TDocumentResult result;
  result.Error = ErrorOf([&] {
    RequireRegularFile(path, false);
    TReadWatch watch;
    ChangeRules([&] {
      if (load) {
        rules_.LoadFromFile(CorePath(path), &watch);
      } else {
        rules_.MergeFromFile(CorePath(path), &watch);
      }
    });
    result.RulesRead = watch.Rules();
    result.LeftBehind = watch.Result();
    NoteLeftBehind(path, result.LeftBehind);
  });
  return result;
}

TDocumentResult TRuleDocument::LoadStartFile(const QString& path) {
  return ReadStartFile(path, true);
}

TDocumentResult TRuleDocument::MergeStartFile(const QString& path) {
  return ReadStartFile(path, false);
}

void TRuleDocument::FinishStart() {
  ChangeRules([this] { rules_.SetAutoSort(true); });  // sorts
  sorted_ = true;
  undo_stack_->clear();  // what was read at start is where undoing stops
}

// --- steps -----------------------------------------------------------------------------------

void TRuleDocument::Push(QUndoCommand* command) {
  pushing_ = true;
  try {
    undo_stack_->push(command);
  } catch (...) {
    pushing_ = false;
    throw;
  }
  pushing_ = false;
}

void TRuleDocument::ChangeRules(const std::function<void()>& change) {
  // The reset begins with the first change the collection makes, and ends however change does.
  bool begun = false;
  rules_.OnChanging = [this, &begun] {
    if (begun) return;
    begun = true;
    emit rulesAboutToBeReset();
  };
  struct TResetEnd {
    TRuleDocument& document;
    const bool& begun;
    ~TResetEnd() {
      document.rules_.OnChanging = nullptr;
      if (!begun) return;
      document.identities_built_ = false;
      emit document.rulesReset(document.rules_.Count());
    }
  } end{*this, begun};
  change();
}

QString TRuleDocument::RunWork(const QString& text, const std::function<void()>& work,
                               const std::function<void(bool undone)>& also,
                               std::optional<std::unordered_set<size_t>> may_change) {
  // The work is done and compared first: only a change becomes a step (pushing any step would
  // drop the steps that can be redone).
  const bool sorted_before = sorted_;
  TRuleState before = may_change ? TRuleState(rules_, *may_change) : TRuleState(rules_);
  QString error;
  ChangeRules([&] { error = ErrorOf(work); });  // what was read before an error stays
  std::optional<TRuleStep> step = TRuleStep::Between(std::move(before), rules_);
  if (!step) return error;
  sorted_ = true;  // every piece of work ends with the rules sorted
  Push(new TWorkCommand(*this, text, std::move(*step), sorted_before, also));
  return error;
}

QString TRuleDocument::RunAddRules(const QString& text, const std::vector<THolidayData>& rules,
                                   const std::function<void()>& work) {
  // Storing a rule writes only a rule with its identity; every other rule stays as it is.
  std::unordered_set<size_t> identities;
  identities.reserve(rules.size());
  for (const THolidayData& rule : rules) identities.insert(IdentityHash(rule));
  return RunWork(text, work, {}, std::move(identities));
}

void TRuleDocument::AnnounceStep(const TChangedRows& rows) {
  if (!pushing_) emit stepApplied(rows);
}

bool TRuleDocument::MayHoldIdentity(const THolidayData& rule) const {
  if (!identities_built_) {
    identities_.clear();
    identities_.reserve(static_cast<size_t>(rules_.Count()));
    for (int i = 0; i < rules_.Count(); ++i) ++identities_[IdentityHash(*rules_.Items(i))];
    identities_built_ = true;
  }
  const auto found = identities_.find(IdentityHash(rule));
  return found != identities_.end() && found->second > 0;
}

void TRuleDocument::CountIdentity(const THolidayData& rule, int change) {
  if (identities_built_) identities_[IdentityHash(rule)] += change;
}

void TRuleDocument::InsertRows(std::vector<std::pair<int, THolidayData>> rules) {
  std::vector<int> rows;
  rows.reserve(rules.size());
  for (const auto& placed : rules) rows.push_back(placed.first);
  const std::vector<std::pair<int, int>> runs = RunsOf(rows);
  // Run by run from the first: each lands at its row of the result. The rules move into the
  // collection.
  size_t next = 0;
  for (const auto& [first, last] : runs) {
    const size_t count = static_cast<size_t>(last - first + 1);
    emit rowsAboutToBeInserted(first, last);
    for (size_t i = next; i < next + count; ++i) CountIdentity(rules[i].second, 1);
    if (runs.size() == 1) {
      rules_.InsertRows(std::move(rules));
    } else {
      const auto begin = std::make_move_iterator(rules.begin() + static_cast<std::ptrdiff_t>(next));
      rules_.InsertRows({begin, begin + static_cast<std::ptrdiff_t>(count)});
    }
    next += count;
    emit rowsInserted(first, last);
  }
}

std::vector<THolidayData> TRuleDocument::TakeRows(const std::vector<int>& rows) {
  // Run by run from the last, so that the rows before each run stay where they are.
  const std::vector<std::pair<int, int>> runs = RunsOf(rows);
  std::vector<std::vector<THolidayData>> taken_runs(runs.size());
  for (size_t r = runs.size(); r-- > 0;) {
    const auto [first, last] = runs[r];
    std::vector<int> run(static_cast<size_t>(last - first + 1));
    for (size_t i = 0; i < run.size(); ++i) run[i] = first + static_cast<int>(i);
    emit rowsAboutToBeRemoved(first, last);
    taken_runs[r] = rules_.TakeRows(run);
    for (const THolidayData& rule : taken_runs[r]) CountIdentity(rule, -1);
    emit rowsRemoved(first, last);
  }
  if (taken_runs.size() == 1) return std::move(taken_runs.front());
  std::vector<THolidayData> taken;
  taken.reserve(rows.size());
  for (std::vector<THolidayData>& run : taken_runs) {
    for (THolidayData& rule : run) taken.push_back(std::move(rule));
  }
  return taken;
}

void TRuleDocument::ReplaceRow(int row, const THolidayData& rule) {
  CountIdentity(*rules_.Items(row), -1);
  CountIdentity(rule, 1);
  rules_.ReplaceItem(row, rule);
  emit rowsChanged(row, row);
}

void TRuleDocument::MoveRow(int from, int to, const THolidayData& rule) {
  CountIdentity(*rules_.Items(from), -1);
  CountIdentity(rule, 1);
  rules_.MoveItem(from, to, rule);
  emit rowMoved(from, to);
}

TChangedRows TRuleDocument::ApplyStep(const TRuleStep& step, bool undo) {
  TChangedRows rows;
  ChangeRules([&] { rows = undo ? step.Undo(rules_) : step.Redo(rules_); });
  return rows;
}

bool TRuleDocument::InOrderAt(int row) const {
  const THolidayData& rule = *rules_.Items(row);
  if (row > 0 && THolidays::SortsBefore(rule, *rules_.Items(row - 1))) return false;
  return row + 1 >= rules_.Count() || !THolidays::SortsBefore(*rules_.Items(row + 1), rule);
}

void TRuleDocument::SetPath(const QString& path) {
  if (path == path_) return;
  path_ = path;
  emit fileChanged(path_);
}

// --- file operations -------------------------------------------------------------------------

void TRuleDocument::NewDocument() {
  // The empty list is a new document with nothing to save; undoing gives the rules and the
  // file's name back, as rules not saved.
  const QString document = path_;
  RunWork(
      tr("新規"), [this] { rules_.Clear(); },
      [this, document](bool undone) { SetPath(undone ? document : QString()); });
  SetPath(QString());
  stamp_.reset();
  undo_stack_->setClean();
}

TImportOutcome<TRuleDocument::TDefinitionBytes> TRuleDocument::ReadDefinitionFile(
    const QString& path) {
  TImportOutcome<TDefinitionBytes> outcome;
  // The stamp is taken before the read, so that a change during it counts as a change since.
  outcome.Error = ErrorOf([&] {
    RequireRegularFile(path, false);
    const std::string file = CorePath(path);
    outcome.Counts.Stamp = FileStampOf(file);
    if (FileExists(file)) outcome.Counts.Bytes = ReadWholeFile(file);
  });
  return outcome;
}

TLeftovers TRuleDocument::ReadDefinitionText(
    std::string bytes, THolidays& rules,
    const std::function<void(int64_t line, int64_t lines)>& progress) {
  if (!progress) {
    TReadWatch watch;
    rules.MergeFromText(std::move(bytes), &watch);
    return watch.Result();
  }
  TReadWatch watch(progress, LineCount(bytes));
  rules.MergeFromText(std::move(bytes), &watch);
  return watch.Result();
}

void TRuleDocument::NoteLeftBehind(const QString& path, const TLeftovers& left) {
  if (left.Empty()) {
    left_behind_.remove(FileKey(path));
  } else {
    left_behind_.insert(FileKey(path), left);
  }
}

TLeftovers TRuleDocument::LeftBehindIn(const QString& path) const {
  return left_behind_.value(FileKey(path));
}

int64_t TRuleDocument::LineCount(std::string_view bytes) {
  const auto crs = std::count(bytes.begin(), bytes.end(), '\r');
  const auto lfs = std::count(bytes.begin(), bytes.end(), '\n');
  const bool open_end = !bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n';
  return static_cast<int64_t>(std::max(crs, lfs)) + (open_end ? 1 : 0);
}

void TRuleDocument::TakeOpened(THolidays& read, const QString& path,
                               const std::optional<TFileStamp>& stamp, const TLeftovers& left) {
  NoteLeftBehind(path, left);
  ChangeRules([&] { rules_.TakeRulesFrom(read); });
  sorted_ = true;  // a read ends sorted
  stamp_ = stamp;
  // Another document: the steps of the one before cannot be undone in it.
  undo_stack_->clear();
  SetPath(path);
}

TDocumentResult TRuleDocument::TakeMerged(THolidays& read, const QString& path,
                                          const TLeftovers& left) {
  // Kept also when the merge is undone: the file still holds what the read left out.
  NoteLeftBehind(path, left);
  TDocumentResult result;
  result.LeftBehind = left;
  result.RulesRead = read.Count();
  std::vector<THolidayData> rules;
  rules.reserve(static_cast<size_t>(read.Count()));
  for (int i = 0; i < read.Count(); ++i) rules.push_back(std::move(*read.EditItem(i)));
  read.Clear();
  const int steps = undo_stack_->index();
  result.Error =
      RunAddRules(tr("結合"), rules, [this, &rules] { rules_.AddRules(std::move(rules)); });
  result.Changed = undo_stack_->index() != steps;
  return result;
}

TDocumentResult TRuleDocument::Open(const QString& path) {
  // The file is read into a collection of its own: if it cannot be read, the rules stay as
  // they were.
  TImportOutcome<TDefinitionBytes> file = ReadDefinitionFile(path);
  if (!file.Ok()) return file;
  THolidays loaded;
  TDocumentResult result;
  result.LeftBehind = ReadDefinitionText(std::move(file.Counts.Bytes), loaded, {});
  result.RulesRead = loaded.Count();
  TakeOpened(loaded, path, file.Counts.Stamp, result.LeftBehind);
  result.Changed = true;
  return result;
}

void TRuleDocument::RestoreRecovered(THolidays& recovered, const QString& path) {
  // Undoing gives back the rules of the start; the file on disk is not known to hold these
  // rules, so saving over it asks first.
  const QString before = path_;
  RunWork(
      tr("復元"), [this, &recovered] { rules_.TakeRulesFrom(recovered); },
      [this, before, path](bool undone) { SetPath(undone ? before : path); });
  SetPath(path);
  stamp_.reset();
}

TDocumentResult TRuleDocument::Merge(const QString& path) {
  TImportOutcome<TDefinitionBytes> file = ReadDefinitionFile(path);
  if (!file.Ok()) return file;
  THolidays read;
  const TLeftovers left = ReadDefinitionText(std::move(file.Counts.Bytes), read, {});
  return TakeMerged(read, path, left);
}

bool TRuleDocument::ChangedElsewhere(const QString& path) const {
  if (path != path_ || !stamp_) return false;
  const std::optional<TFileStamp> now = FileStampOf(CorePath(path));
  return now && *now != *stamp_;
}

TDocumentResult TRuleDocument::Save(const QString& path) {
  TDocumentResult result;
  result.Error = ErrorOf([&] {
    RequireRegularFile(path, true);
    rules_.SaveToFile(CorePath(path));
  });
  if (!result.Ok()) return result;
  stamp_ = FileStampOf(CorePath(path));
  NoteLeftBehind(path, {});  // the file now holds exactly the rules
  SetPath(path);
  undo_stack_->setClean();
  return result;
}

TImportOutcome<std::string> TRuleDocument::ReadImportFile(const QString& path) {
  TImportOutcome<std::string> outcome;
  outcome.Error = ErrorOf([&] {
    RequireRegularFile(path, false);
    outcome.Counts = ReadWholeFile(CorePath(path));
  });
  return outcome;
}

TImportOutcome<TImportResult> TRuleDocument::ImportPlanned(TImportPlan plan) {
  TImportOutcome<TImportResult> outcome;
  const int steps = undo_stack_->index();
  outcome.Error = RunAddRules(tr("インポート"), plan.Rules,
                              [&] { outcome.Counts = rules_.ImportPlanned(std::move(plan)); });
  outcome.Changed = undo_stack_->index() != steps;
  return outcome;
}

TImportOutcome<TImportResult> TRuleDocument::ImportText(const QString& path,
                                                        const TImportMapping& mapping) {
  TImportOutcome<std::string> file = ReadImportFile(path);
  if (!file.Ok()) {
    TImportOutcome<TImportResult> outcome;
    outcome.Error = file.Error;
    return outcome;
  }
  return ImportPlanned(PlanImport(file.Counts, mapping));
}

TImportOutcome<TIcsImportResult> TRuleDocument::ImportIcs(const QString& path) {
  TImportOutcome<TIcsImportResult> outcome;
  const int steps = undo_stack_->index();
  outcome.Error = RunWork(tr("インポート (iCalendar)"), [&] {
    RequireRegularFile(path, false);
    try {
      // Each event takes the kind its categories name (as exported), else 一般.
      outcome.Counts = ImportIcsFile(rules_, CorePath(path), std::nullopt);
    } catch (const EIcsFormatError& error) {
      throw std::runtime_error(IcsFormatErrorText(error).toStdString());
    }
  });
  outcome.Changed = undo_stack_->index() != steps;
  return outcome;
}

TMissingDaysOutcome TRuleDocument::AddMissingDays(const TOfficialComparison& comparison) {
  TMissingDaysOutcome outcome;
  TMissingDayRules missing = RulesForMissingDays(comparison, rules_);
  outcome.AddedDays =
      static_cast<int>(comparison.Missing.size()) - static_cast<int>(missing.Held.size());
  outcome.Held = std::move(missing.Held);
  if (missing.Rules.empty()) return outcome;
  const std::vector<THolidayData> added = missing.Rules;
  // One change, sorted and announced, one step.
  const QString error = RunAddRules(tr("不足分を追加"), missing.Rules,
                                    [&] { rules_.AddRules(std::move(missing.Rules)); });
  if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
  // The rows holding the rules added, found in one pass over the rows.
  TIdentityIndex made;
  made.Reset(added.size());
  for (size_t i = 0; i < added.size(); ++i) made.Insert(TIdentityIndex::TagOf(added[i]), i);
  for (int row = 0; row < rules_.Count(); ++row) {
    const THolidayData& rule = *rules_.Items(row);
    const auto same = [&](size_t i) { return SameIdentity(added[i], rule); };
    if (made.Find(TIdentityIndex::TagOf(rule), same) >= 0) outcome.Rows.push_back(row);
  }
  return outcome;
}

// --- list commands ---------------------------------------------------------------------------

TRuleRefusal TRuleDocument::Refusal(const THolidayData& rule, std::optional<int> row) const {
  if (rule.Name.empty()) return TRuleRefusal::Nameless;
  if (!MayHoldIdentity(rule)) return TRuleRefusal::None;
  // The rule being edited keeps its identity, and no other rule has it.
  if (row && SameIdentity(*rules_.Items(*row), rule) && identities_[IdentityHash(rule)] == 1) {
    return TRuleRefusal::None;
  }
  const THolidayData* same = rules_.FindSame(rule);
  if (same != nullptr && (!row || same != rules_.Items(*row))) return TRuleRefusal::Duplicate;
  return TRuleRefusal::None;
}

std::optional<int> TRuleDocument::AddRule(const THolidayData& rule) {
  if (Refusal(rule) != TRuleRefusal::None) return std::nullopt;
  if (sorted_ && rules_.AutoSort()) {
    auto* command = new TAddRuleCommand(*this, rule);
    Push(command);
    return command->Row();  // the command stays on the stack
  }
  // A rule out of order (after a mark): the collection is sorted as a whole, as one step that
  // keeps every rule it moved.
  const QString error = RunWork(tr("追加"), [this, &rule] {
    rules_.AddOrReplace(rule);  // sorted in place (automatic sorting)
    if (!rules_.AutoSort()) rules_.Sort();
  });
  if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
  const int row = IndexOf(rules_, rules_.FindSame(rule));
  return row >= 0 ? std::optional<int>(row) : std::nullopt;
}

std::optional<int> TRuleDocument::EditRule(int row, const THolidayData& edited) {
  if (row < 0 || row >= rules_.Count()) return std::nullopt;
  if (Refusal(edited, row) != TRuleRefusal::None) return std::nullopt;
  const THolidayData* rule = rules_.Items(row);
  if (*rule == edited) return row;  // nothing changed: no step
  const bool moves = !SameIdentity(*rule, edited);
  if (!moves || sorted_) {
    auto* command = new TEditRuleCommand(*this, row, edited, moves);
    Push(command);
    return command->RowAfter();
  }
  // A new kind, start or name among rules out of order: sorted as a whole, as one step.
  const QString error = RunWork(tr("編集"), [&] {
    rules_.ReplaceItem(row, edited);
    rules_.Sort();
  });
  if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
  // Found by its identity, no other rule's: the record may be a copy now (see EditItem).
  return IndexOf(rules_, rules_.FindSame(edited));
}

void TRuleDocument::ToggleMark(int row) {
  if (row < 0 || row >= rules_.Count()) return;
  Push(new TMarkCommand(*this, row));
}

void TRuleDocument::DeleteRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [this](int row) { return row < 0 || row >= rules_.Count(); });
  if (rows.empty()) return;
  Push(new TDeleteCommand(*this, std::move(rows)));
}

}  // namespace hol
