// The rules' texts folded for searching, made once per rule and kept in step with the rows of
// their collection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/search_fold.h"
#include "rules/holiday_data.h"

namespace hol {

class THolidays;

// The folded name and comment (TSearchFolder) of every rule of a collection, one per row in the
// collection's order. Each row remembers the record it was folded from, with the record's kind
// and a fingerprint of its two texts: after a change, a row whose record still holds the same
// kind and texts keeps its folded text wherever it moved, so a change costs the folding of the
// rules it brought in or changed and one table look-up for each other row of its range. Tell it
// every change of the rows (the editor's document announces each one); between changes it reads
// nothing of the collection.
class TRuleSearchTexts {
 public:
  TRuleSearchTexts() = default;
  TRuleSearchTexts(const TRuleSearchTexts&) = delete;
  TRuleSearchTexts& operator=(const TRuleSearchTexts&) = delete;

  // --- keeping in step ---
  // Rows are those of rules after the change unless said otherwise. A change of several runs of
  // rows may be told run by run once all are made, as the document tells them (the runs taken
  // out from the last, the runs put in from the first); a change told with rows that cannot be
  // takes every row again, as Reset does.

  // Every row may have changed (the collection was read, reset, sorted, a step undone): every
  // row of rules, folding only the rules not held already. The first folding of a large
  // collection runs on several threads.
  void Reset(const THolidays& rules);
  // Rows first..last were put in.
  void Inserted(const THolidays& rules, int first, int last);
  // Rows first..last (rows before the change) were taken out.
  void Removed(const THolidays& rules, int first, int last);
  // Rows first..last may hold other rules or other texts now (an edit in place, a mark, a sort
  // of the range).
  void Changed(const THolidays& rules, int first, int last);

  // --- reading ---
  // Number of rows.
  int Count() const { return static_cast<int>(rows_.size()); }
  // The folded text of a row: its name, a line feed, its comment (UTF-8).
  std::string_view Text(int row) const {
    const TRow& r = rows_[static_cast<size_t>(row)];
    return std::string_view(texts_.data() + r.Offset, r.Length);
  }
  // The kind (rfKind) of a row's rule.
  uint32_t Kind(int row) const { return rows_[static_cast<size_t>(row)].Kind; }
  // True when every row holds the record, kind and texts of the collection's row.
  bool InStep(const THolidays& rules) const;
  // How many rules were folded since the texts were made (what the changes cost).
  int64_t Folded() const { return folded_; }
  // Bytes held: the rows and their folded texts, with what changes left unused.
  size_t HeldBytes() const { return rows_.capacity() * sizeof(TRow) + texts_.capacity(); }

 private:
  struct TRow {
    const THolidayData* Record = nullptr;
    uint64_t Fingerprint = 0;  // of the record's name and comment
    size_t Offset = 0;         // of the folded text in texts_
    uint32_t Length = 0;
    uint32_t Kind = 0;
  };

  // Rows first .. first+before-1 became rows first .. first+after-1 of rules; the others moved
  // with them. A row of the new range keeps the folded text of a row of the old range with its
  // record, kind and fingerprint.
  void Replace(const THolidays& rules, size_t first, size_t before, size_t after);
  // The row of a record, folded now.
  TRow Fold(const THolidayData& rule);
  // The row of a record folded by folder into texts.
  static TRow FoldInto(const THolidayData& rule, TSearchFolder& folder, std::string& texts);
  // Folds every rule of rules into the empty texts: a large collection on several threads.
  void FoldEvery(const THolidays& rules);
  // Writes the folded texts again without the bytes no row uses, when they outweigh the rest.
  void Compact();

  static uint64_t FingerprintOf(const THolidayData& rule);

  std::vector<TRow> rows_;
  std::string texts_;  // the folded texts, one after the other
  size_t unused_ = 0;  // bytes of texts_ no row uses
  int64_t folded_ = 0;
  TSearchFolder folder_;
};

}  // namespace hol
