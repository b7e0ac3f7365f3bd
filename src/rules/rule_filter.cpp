/*
 * Narrows a rule list by typed words, kind and month. TSearchWords folds the typed text through
 * code page 932 and a TSearchFolder, splits it at ASCII spaces and gives each word a Horspool skip
 * table. TRuleListFilter keeps the rules' folded texts and one month's row flags. Each change
 * notice drops the month flags, and Ready, called by Rows and Passes, rebuilds whatever the filter
 * needs before PassesReady tests the rows.
 */
#include "rules/rule_filter.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "common/cp932.h"
#include "rules/holidays.h"
#include "rules/month_rules.h"
#include "rules/rule_layout.h"

namespace hol {
namespace {

constexpr bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The ideographic space (U+3000) in UTF-8.
constexpr std::string_view kWideSpace = "\xE3\x80\x80";

// True when a typed text holds anything but spaces (ASCII or ideographic).
bool HasWord(std::string_view utf8) {
  // An ideographic space is skipped whole; any other byte counts as a word.
  for (size_t i = 0; i < utf8.size();) {
    if (IsAsciiSpace(utf8[i])) {
      ++i;
    } else if (utf8.substr(i, kWideSpace.size()) == kWideSpace) {
      i += kWideSpace.size();
    } else {
      return true;
    }
  }
  return false;
}

}  // namespace

// --- the filter ------------------------------------------------------------------------------

bool TRuleFilter::Narrows() const { return Kind.has_value() || Month.has_value() || HasWord(Text); }

// Year counts only together with a month, so two filters without a month are equal whatever their
// years.
bool TRuleFilter::operator==(const TRuleFilter& other) const {
  return Text == other.Text && Kind == other.Kind && Month == other.Month &&
         (!Month.has_value() || Year == other.Year);
}

// --- the words -------------------------------------------------------------------------------

TSearchWords::TWord::TWord(std::string text) : Text(std::move(text)) {
  const size_t n = Text.size();
  // A byte absent from the word shifts its full length, and a byte at position k shifts n-1-k,
  // with its later occurrence winning. The last byte is left out of the table. For "abc": 'a'
  // shifts 2, 'b' shifts 1 and every other byte 3. The cap of 255 only makes shifts shorter.
  Skip.fill(static_cast<uint8_t>(std::min<size_t>(n, 255)));
  for (size_t k = 0; k + 1 < n; ++k)
    Skip[static_cast<unsigned char>(Text[k])] =
        static_cast<uint8_t>(std::min<size_t>(n - 1 - k, 255));
}

bool TSearchWords::TWord::FoundIn(std::string_view folded) const {
  const size_t n = Text.size();
  if (folded.size() < n) return false;
  if (n == 1) return folded.find(Text[0]) != std::string_view::npos;
  const char* text = folded.data();
  const char* word = Text.data();
  const char last = word[n - 1];
  // The window's last byte is compared first, and either way the shift is taken from that byte.
  for (size_t i = 0; i + n <= folded.size();) {
    const char c = text[i + n - 1];
    if (c == last && std::memcmp(text + i, word, n - 1) == 0) return true;
    i += Skip[static_cast<unsigned char>(c)];
  }
  return false;
}

TSearchWords::TSearchWords(std::string_view utf8, TSearchFolder& folder) {
  const TCp932Nearest typed = ConvertUtf8ToCp932Nearest(utf8);
  // A text that cannot be converted leaves no words but makes Empty false, so FoundIn rejects
  // every row.
  if (!typed.Text) {
    nothing_ = true;
    return;
  }
  const std::string folded = folder.Fold(*typed.Text);
  for (size_t i = 0; i < folded.size();) {
    while (i < folded.size() && IsAsciiSpace(folded[i])) ++i;
    const size_t start = i;
    while (i < folded.size() && !IsAsciiSpace(folded[i])) ++i;
    if (i > start) words_.emplace_back(folded.substr(start, i - start));
  }
}

std::vector<std::string> TSearchWords::Words() const {
  std::vector<std::string> words;
  words.reserve(words_.size());
  for (const TWord& word : words_) words.push_back(word.Text);
  return words;
}

bool TSearchWords::FoundIn(std::string_view folded) const {
  if (nothing_) return false;
  return std::all_of(words_.begin(), words_.end(),
                     [folded](const TWord& word) { return word.FoundIn(folded); });
}

// --- the list's filter -----------------------------------------------------------------------

TRuleListFilter::TRuleListFilter(const THolidays& rules) : rules_(rules) {}

void TRuleListFilter::Reset() {
  // Notices reach the folded texts only once they exist; the month flags are always dropped.
  if (texts_) texts_->Reset(rules_);
  Forget();
}

void TRuleListFilter::Inserted(int first, int last) {
  if (texts_) texts_->Inserted(rules_, first, last);
  Forget();
}

void TRuleListFilter::Removed(int first, int last) {
  if (texts_) texts_->Removed(rules_, first, last);
  Forget();
}

void TRuleListFilter::Changed(int first, int last) {
  if (texts_) texts_->Changed(rules_, first, last);
  Forget();
}

void TRuleListFilter::Prepare() {
  if (texts_) return;
  texts_.emplace();
  texts_->Reset(rules_);
}

void TRuleListFilter::Ready(const TRuleFilter& filter) {
  // Words are folded again only when the text changes.
  if (filter.Text != text_) {
    words_ = TSearchWords(filter.Text, folder_);
    text_ = filter.Text;
  }
  // Texts are folded only for a word or an unconvertible text; a kind or month alone reads the
  // records.
  if (!words_.Empty()) Prepare();
  // A change not passed on would leave rows that are not there: taken afresh.
  if (texts_ && texts_->Count() != rules_.Count()) texts_->Reset(rules_);
  if (filter.Month) {
    // The flags are also rebuilt when their row count differs from the collection's.
    if (!month_ || month_->Year != filter.Year || month_->Month != *filter.Month ||
        month_->Rows.size() != static_cast<size_t>(rules_.Count())) {
      month_ =
          TMonth{filter.Year, *filter.Month, RowsWithDayIn(rules_, filter.Year, *filter.Month)};
    }
  }
}

bool TRuleListFilter::PassesReady(const TRuleFilter& filter, int row) const {
  if (filter.Kind) {
    const uint32_t kind = texts_ ? texts_->Kind(row) : KindOf(*rules_.Items(row));
    if (kind != *filter.Kind) return false;
  }
  // Ready has set month_ whenever filter.Month is set; a zero flag means the rule has no day in
  // that month.
  if (filter.Month && month_->Rows[static_cast<size_t>(row)] == 0) return false;
  // texts_ exists whenever words_ is not empty, since Ready prepared it.
  return words_.Empty() || words_.FoundIn(texts_->Text(row));
}

void TRuleListFilter::Rows(const TRuleFilter& filter, std::vector<int>& out) {
  Ready(filter);
  const int count = rules_.Count();
  out.clear();
  // When nothing narrows, rows 0..count-1 are returned without testing.
  if (!filter.Kind && !filter.Month && words_.Empty()) {
    out.resize(static_cast<size_t>(count));
    std::iota(out.begin(), out.end(), 0);
    return;
  }
  for (int row = 0; row < count; ++row) {
    if (PassesReady(filter, row)) out.push_back(row);
  }
}

std::vector<int> TRuleListFilter::Rows(const TRuleFilter& filter) {
  std::vector<int> rows;
  Rows(filter, rows);
  return rows;
}

bool TRuleListFilter::Passes(const TRuleFilter& filter, int row) {
  // An out-of-range row is rejected before Ready can fold anything.
  if (row < 0 || row >= rules_.Count()) return false;
  Ready(filter);
  return PassesReady(filter, row);
}

}  // namespace hol
