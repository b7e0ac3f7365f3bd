// The event list's filter: the rules whose name or comment holds every word typed, whatever the
// kana, width and letter case (common/search_fold.h), of one kind, with a day in one month of the
// year the calendar shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/search_fold.h"
#include "rules/rule_search_texts.h"

namespace hol {

class THolidays;

// What the list is narrowed to, as the window's filter controls say it.
struct TRuleFilter {
  std::string Text;              // as typed (UTF-8): words parted by spaces of any width
  std::optional<uint32_t> Kind;  // a kind (rk…); nothing: every kind
  std::optional<int> Month;      // 1..12: the rules with a day in that month of Year; nothing:
                                 // every month
  int Year = 0;                  // the year the calendar shows; counts only with a Month

  // True when a word, a kind or a month narrows the list.
  bool Narrows() const;
  // The same texts, kind and month (and year, with a month).
  bool operator==(const TRuleFilter& other) const;
};

// The words of a typed text, folded as the rules' texts are. The text is taken into code page
// 932 first as an import takes its texts (ConvertUtf8ToCp932Nearest: the JIS forms input methods
// type, 〜 U+301C and − U+2212, are the code page's own; a character it lacks is its nearest
// form), so that a word is folded exactly as the same word in a rule.
class TSearchWords {
 public:
  // No words: every text holds them.
  TSearchWords() = default;
  TSearchWords(std::string_view utf8, TSearchFolder& folder);

  // The folded words, in the order typed.
  std::vector<std::string> Words() const;
  // True when there is no word.
  bool Empty() const { return words_.empty() && !nothing_; }
  // True when every word stands in a folded text (TSearchFolder; words never span the line
  // feed between a rule's name and its comment).
  bool FoundIn(std::string_view folded) const;

 private:
  // One word with the skips of a Horspool search.
  struct TWord {
    std::string Text;
    std::array<uint8_t, 256> Skip{};
    explicit TWord(std::string text);
    bool FoundIn(std::string_view folded) const;
  };
  std::vector<TWord> words_;
  bool nothing_ = false;  // the text was not UTF-8: no text holds it
};

// The filter of a collection's list: the folded texts of its rules, made when a word first needs
// them, and the month's rows of the last month asked, both kept in step with the collection by
// the changes the owner passes on (the editor's document announces each change of its rows).
// Matching a filter reads the folded texts and the month's rows only: a typed key costs one pass
// over the rows, never a folding of the rules.
class TRuleListFilter {
 public:
  // A filter over rules, which must outlive it.
  explicit TRuleListFilter(const THolidays& rules);
  TRuleListFilter(const TRuleListFilter&) = delete;
  TRuleListFilter& operator=(const TRuleListFilter&) = delete;

  // --- the collection's changes, each as it happened ---
  // Every rule may have changed (rulesReset).
  void Reset();
  // Rows first..last were put in (rowsInserted: rows after the change).
  void Inserted(int first, int last);
  // Rows first..last were taken out (rowsRemoved: rows before the change).
  void Removed(int first, int last);
  // Rows first..last changed in place (rowsChanged).
  void Changed(int first, int last);

  // Folds the texts of every rule now unless done (the first filter with a word does it).
  void Prepare();
  // True once the texts are folded.
  bool Prepared() const { return texts_.has_value(); }

  // The rows, ascending, that filter lets through (every row when it narrows nothing), in out.
  void Rows(const TRuleFilter& filter, std::vector<int>& out);
  std::vector<int> Rows(const TRuleFilter& filter);
  // True when filter lets row through.
  bool Passes(const TRuleFilter& filter, int row);

  // The folded texts (null until prepared).
  const TRuleSearchTexts* Texts() const { return texts_ ? &*texts_ : nullptr; }

 private:
  // Readies the words of filter's text and the rows of its month.
  void Ready(const TRuleFilter& filter);
  // True when row passes the readied filter.
  bool PassesReady(const TRuleFilter& filter, int row) const;
  // The rows of the month no longer hold.
  void Forget() { month_.reset(); }

  const THolidays& rules_;
  std::optional<TRuleSearchTexts> texts_;
  TSearchFolder folder_;  // for the typed words
  std::string text_;      // the text of words_
  TSearchWords words_;
  struct TMonth {
    int Year = 0;
    int Month = 0;
    std::vector<uint8_t> Rows;  // RowsWithDayIn
  };
  std::optional<TMonth> month_;
};

}  // namespace hol
