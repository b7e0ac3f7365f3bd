// The event list's filter: typed words against the rules' folded texts, the kind and the month
// filters alone and together, the month filter around rules of every day mode that can fall in
// a month, and the folded texts kept in step with every change of the collection.
#include "rules/rule_filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "rules/holidays.h"
#include "rules/month_rules.h"
#include "rules/rule_codes.h"
#include "rules/rule_search_texts.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

using test::RuleOf;

// The UTF-8 names of the rows, for messages and comparisons.
std::vector<std::string> FilterNamesOf(const THolidays& rules, const std::vector<int>& rows) {
  // Names are stored in CP932 and converted to UTF-8 so that they can be compared with the UTF-8
  // literals in the cases.
  std::vector<std::string> names;
  for (int row : rows) names.push_back(Cp932ToUtf8(rules.Items(row)->Name));
  return names;
}

// A collection holding rules, in their order.
void FilterFill(THolidays& rules, const std::vector<THolidayData>& list) {
  // Each rule is appended at Count(), so row i holds list[i].
  for (const THolidayData& rule : list) rules.InsertAt(rules.Count(), rule);
}

TEST(SearchWords, TypedWordsAgainstTheTextsOfARule) {
  struct TCase {
    const char* typed;
    const char* name;
    const char* comment;
    bool found;
  };
  // Folding treats hiragana and katakana, full and half width, and letter case as the same. An
  // ASCII or ideographic space separates words, which may come in any order and must all be found.
  // A voiced half-width kana does not match the plain kana.
  const std::vector<TCase> cases = {
      {"やまだ", "ヤマダ太郎", "", true},
      {"ｶﾀｶﾅ", "カタカナ教室", "", true},
      {"かたかな", "ｶﾀｶﾅ教室", "", true},
      {"abc", "ＡＢＣ商事", "", true},
      {"ＡＢＣ", "abc商事", "", true},
      {"らーめん", "ラーメンの日", "", true},
      {"山田 誕生日", "山田太郎の誕生日", "", true},
      {"山田　誕生日", "山田太郎の誕生日", "", true},  // an ideographic space parts words too
      {"誕生日 山田", "山田太郎の誕生日", "", true},   // in any order
      {"山田 結婚", "山田太郎の誕生日", "", false},    // every word must stand
      {"太郎 会議室", "山田太郎", "第2会議室", true},  // words in the name or the comment
      {"田太", "山田", "太郎", false},                 // a word never spans name and comment
      {"\u301c", "10時～12時", "", true},              // the wave dash an input method types
      {"~", "10時～12時", "", true},
      {"\u2212", "－5度", "", true},  // the minus sign an input method types
      {"■", "■山田", "", true},       // the mark is a character like any
      {"山田", "■山田", "", true},
      {"■", "山田", "", false},
      {"1", "①", "", true},
      {"ｶﾞ", "カ", "", false},
  };
  // One folder folds both the typed words and the texts, so both sides are folded by the same
  // rules.
  TSearchFolder folder;
  for (const TCase& c : cases) {
    const TSearchWords words(c.typed, folder);
    // Name and comment are joined with a newline, the layout the stored texts use (for example
    // "エ\nメモ"), so a word cannot match across the join, as the "田太" case shows.
    std::string folded = folder.Fold(Sjis(c.name));
    folded += '\n';
    folded += folder.Fold(Sjis(c.comment));
    EXPECT_EQ(words.FoundIn(folded), c.found) << c.typed << " in " << c.name << " / " << c.comment;
  }
}

TEST(SearchWords, EmptyTextsAndTextsThatAreNotUtf8) {
  TSearchFolder folder;
  // Blank input, made of ASCII spaces, ideographic spaces or tabs, gives no words, and no words
  // matches any text.
  for (const char* blank : {"", " ", "\u3000 \t"}) {
    const TSearchWords words(blank, folder);
    EXPECT_TRUE(words.Empty()) << "[" << blank << "]";
    EXPECT_TRUE(words.FoundIn("anything"));
  }
  // Words are trimmed, split at both kinds of space and folded to half-width lower case.
  EXPECT_EQ(TSearchWords("  ＡＢ　ｃ  ", folder).Words(), (std::vector<std::string>{"ab", "c"}));
  // Bytes that are not valid UTF-8 do not count as blank: they give a search that matches nothing,
  // so the list empties rather than showing everything.
  const TSearchWords broken(std::string("\xFF\xFE"), folder);
  EXPECT_FALSE(broken.Empty());
  EXPECT_FALSE(broken.FoundIn("anything"));
  // A character the code page lacks is looked for in its nearest form, as an import stores it.
  EXPECT_TRUE(TSearchWords("Shōwa", folder).FoundIn(folder.Fold("Showa Day")));
}

TEST(RuleFilter, EqualFiltersAndWhatNarrows) {
  // A default filter and one with only spaces do not narrow; a word, a kind, or a month with a
  // year each does.
  TRuleFilter all;
  EXPECT_FALSE(all.Narrows());
  EXPECT_FALSE(TRuleFilter{"\u3000 "}.Narrows());
  EXPECT_TRUE(TRuleFilter{"a"}.Narrows());
  EXPECT_TRUE((TRuleFilter{"", rkHoliday}.Narrows()));
  EXPECT_TRUE((TRuleFilter{"", std::nullopt, 5, 2024}.Narrows()));
  // The year counts only with a month.
  EXPECT_EQ((TRuleFilter{"", std::nullopt, std::nullopt, 2024}), (TRuleFilter{"", std::nullopt, std::nullopt, 2025}));
  EXPECT_NE((TRuleFilter{"", std::nullopt, 5, 2024}), (TRuleFilter{"", std::nullopt, 5, 2025}));
  EXPECT_NE((TRuleFilter{"", rkHoliday}), (TRuleFilter{"", rkDayOff}));
  EXPECT_NE(TRuleFilter{"a"}, TRuleFilter{"b"});
}

// Each filter alone and together, over a small list of every kind.
TEST(RuleListFilter, EachFilterAloneAndTogether) {
  THolidays rules;
  // The month cases depend on the spans. ABC会議 ends in December 2023, so it shows in May 2023 but
  // not in May 2024. ゴミの日 falls on every Tuesday, so it shows in every month.
  FilterFill(rules, {
                        RuleOf(rkHoliday, "元日").From(194807).OnDate(1, 1),
                        RuleOf(rkHoliday, "成人の日")
                            .From(200001)
                            .Months(MonthBit(1))
                            .DayMode(dmNthWeek)
                            .Set(rfNumber, WeekOfMonthBit(2))
                            .Weekdays(WeekdayBit(wdMonday)),
                        RuleOf(rkDayOff, "会社の休み").OnDate(5, 1).Comment("ヤマダ商事"),
                        RuleOf(rkMemorial, "山田さんの誕生日").OnDate(1, 20),
                        RuleOf(rkMemorial, "ﾔﾏﾀﾞ花子の誕生日").OnDate(5, 3),
                        RuleOf(rkFunction, "ゴミの日").Weekdays(WeekdayBit(wdTuesday)),
                        RuleOf(rkGeneral, "ABC会議").OnDate(5, 10).Until(202312),
                    });
  struct TCase {
    const char* what;
    TRuleFilter filter;
    std::vector<std::string> names;
  };
  const std::vector<TCase> cases = {
      {"nothing",
       {},
       {"元日", "成人の日", "会社の休み", "山田さんの誕生日", "ﾔﾏﾀﾞ花子の誕生日", "ゴミの日", "ABC会議"}},
      {"a word", {"やまだ"}, {"会社の休み", "ﾔﾏﾀﾞ花子の誕生日"}},
      {"two words", {"誕生日 ヤマダ"}, {"ﾔﾏﾀﾞ花子の誕生日"}},
      {"a word of no rule", {"結婚"}, {}},
      {"a kind", {"", rkMemorial}, {"山田さんの誕生日", "ﾔﾏﾀﾞ花子の誕生日"}},
      {"a kind of no rule", {"", rkSpecial}, {}},
      {"a month", {"", std::nullopt, 1, 2024}, {"元日", "成人の日", "山田さんの誕生日", "ゴミの日"}},
      {"a month in another year",
       {"", std::nullopt, 5, 2023},
       {"会社の休み", "ﾔﾏﾀﾞ花子の誕生日", "ゴミの日", "ABC会議"}},
      {"a month after a rule's end", {"", std::nullopt, 5, 2024}, {"会社の休み", "ﾔﾏﾀﾞ花子の誕生日", "ゴミの日"}},
      {"a word and a kind", {"の日", rkHoliday}, {"成人の日"}},
      {"a kind and a month", {"", rkMemorial, 1, 2024}, {"山田さんの誕生日"}},
      {"a word and a month", {"誕生日", std::nullopt, 5, 2024}, {"ﾔﾏﾀﾞ花子の誕生日"}},
      {"all three", {"ｺﾞﾐ", rkFunction, 5, 2024}, {"ゴミの日"}},
      {"all three, none left", {"ｺﾞﾐ", rkHoliday, 5, 2024}, {}},
  };
  // Rows and Passes must agree: each row is listed exactly when Passes accepts it, checked for
  // every case.
  TRuleListFilter filter(rules);
  for (const TCase& c : cases) {
    const std::vector<int> rows = filter.Rows(c.filter);
    EXPECT_EQ(FilterNamesOf(rules, rows), c.names) << c.what;
    for (int row = 0; row < rules.Count(); ++row) {
      const bool listed = std::find(rows.begin(), rows.end(), row) != rows.end();
      EXPECT_EQ(filter.Passes(c.filter, row), listed) << c.what << ", row " << row;
    }
  }
  // A row index equal to Count() lies outside the collection and is rejected even by the empty
  // filter.
  EXPECT_FALSE(filter.Passes({}, rules.Count()));
}

// A kind or a month alone reads the rules, not folded texts: nothing is folded until a word is.
TEST(RuleListFilter, FoldsTheTextsOnlyForAWord) {
  THolidays rules;
  FilterFill(rules, {RuleOf(rkHoliday, "元日").OnDate(1, 1), RuleOf(rkGeneral, "会議").OnDate(2, 1)});
  TRuleListFilter filter(rules);
  // Kind and month filters read the rule records alone, so Prepared stays false until a word is
  // given.
  EXPECT_EQ(filter.Rows({"", rkGeneral}), std::vector<int>{1});
  EXPECT_EQ(filter.Rows({"", std::nullopt, 2, 2024}), std::vector<int>{1});
  EXPECT_FALSE(filter.Prepared());
  // The first word query folds every text. かいぎ does not find 会議 because kanji are not equated with
  // kana.
  EXPECT_EQ(filter.Rows({"かいぎ"}), std::vector<int>{});
  EXPECT_EQ(filter.Rows({"会議"}), std::vector<int>{1});
  ASSERT_TRUE(filter.Prepared());
  // Two word queries folded each of the two rules only once, so the folded texts are kept between
  // queries.
  EXPECT_EQ(filter.Texts()->Folded(), 2);
}

// The month filter lists the rules the calendar shows on a day of the month: where they fall and
// where a substitution moves them, within their spans.
TEST(MonthRules, RulesOfEveryDayModeAroundTheMonth) {
  const uint32_t sunday = WeekdayBit(wdSunday);
  struct TCase {
    const char* what;
    THolidayData rule;
    int year;
    int month;
    bool listed;
  };
  // Each case has its own two-row collection. Row 0 falls on July 7, so the expected flag for it
  // is set only for month 7.
  const THolidayData yearly = RuleOf(rkGeneral, "").OnDate(3, 21);
  const THolidayData second_monday = RuleOf(rkGeneral, "")
                                         .Months(MonthBit(1))
                                         .DayMode(dmNthWeek)
                                         .Set(rfNumber, WeekOfMonthBit(2))
                                         .Weekdays(WeekdayBit(wdMonday));
  const THolidayData fifth_friday =
      RuleOf(rkGeneral, "").DayMode(dmNthWeek).Set(rfNumber, WeekOfMonthBit(5)).Weekdays(WeekdayBit(wdFriday));
  const THolidayData equinox = RuleOf(rkGeneral, "").DayMode(dmSolarTerm).Set({{rfSubType, ttOnDay}, {rfNumber, 0}});
  const THolidayData after_equinox =
      RuleOf(rkGeneral, "").DayMode(dmSolarTerm).Set({{rfSubType, ttAfter}, {rfNumber, 0}, {rfShiftDays, 15}});
  const THolidayData old_new_year =
      RuleOf(rkGeneral, "")
          .Set({{rfMonthMode, mmListedMonths}, {rfMonthMask, MonthBit(1)}, {rfDayMask, DayBit(1)}})
          .Flag(flOldCalendar);
  const THolidayData spring_period = RuleOf(rkGeneral, "")
                                         .Months(MonthBit(3))
                                         .DayMode(dmPeriod)
                                         .Set({{rfFromDay, 25}, {rfSpanDays, 15}, {rfSubType, ptEveryDay}});
  const THolidayData doyo_last_day = RuleOf(rkGeneral, "").DayMode(dmDoyo).Set(rfSubType, dyLastDay);
  const THolidayData month_end = RuleOf(rkGeneral, "").DayMode(dmMonthEnd).Set(rfSubType, meLastDay);
  const THolidayData ended = RuleOf(rkGeneral, "").OnDate(3, 21).Until(202012);
  const THolidayData later = RuleOf(rkGeneral, "").OnDate(3, 21).From(203001);
  // 2024-03-31 is a Sunday: moved to Monday 04-01, or cancelled.
  const THolidayData moved = RuleOf(rkGeneral, "").OnDate(3, 31).Set({{rfSubstType, stLater}, {rfBlockDays, sunday}});
  const THolidayData cancelled =
      RuleOf(rkGeneral, "").OnDate(3, 31).Set({{rfSubstType, stCancel}, {rfBlockDays, sunday}});
  const THolidayData leap_day = RuleOf(rkGeneral, "").OnDate(2, 29);
  const std::vector<TCase> cases = {
      {"a yearly day, its month", yearly, 2024, 3, true},
      {"a yearly day, the month after", yearly, 2024, 4, false},
      {"the second Monday, its month", second_monday, 2024, 1, true},
      {"the second Monday, another month", second_monday, 2024, 2, false},
      {"a fifth Friday in a month with one", fifth_friday, 2024, 3, true},  // 2024-03-29
      {"a fifth Friday in a month without", fifth_friday, 2024, 2, false},
      {"春分, its month", equinox, 2024, 3, true},
      {"春分, the month before", equinox, 2024, 2, false},
      {"15 days after 春分, in the next month", after_equinox, 2024, 4, true},
      {"15 days after 春分, not in 春分's month", after_equinox, 2024, 3, false},
      {"旧暦 1/1 in February (2024-02-10)", old_new_year, 2024, 2, true},
      {"旧暦 1/1 not in January 2024", old_new_year, 2024, 1, false},
      {"旧暦 1/1 in January (2023-01-22)", old_new_year, 2023, 1, true},
      {"a period from March 25th, in March", spring_period, 2024, 3, true},
      {"a period from March 25th, in April", spring_period, 2024, 4, true},
      {"a period from March 25th, not in May", spring_period, 2024, 5, false},
      {"the last day of every month", month_end, 2024, 2, true},
      {"the last day of 土用, in summer on 08-06", doyo_last_day, 2024, 8, true},
      {"the last day of 土用, not in July", doyo_last_day, 2024, 7, false},
      {"the last day of 土用, not in a month without 土用", doyo_last_day, 2024, 6, false},
      {"a rule that ended, in its month after the end", ended, 2024, 3, false},
      {"a rule that ended, in its month before the end", ended, 2020, 3, true},
      {"a rule that starts later", later, 2024, 3, false},
      {"moved off a Sunday: not in its own month", moved, 2024, 3, false},
      {"moved off a Sunday: in the month it moves to", moved, 2024, 4, true},
      {"not moved in a year without the Sunday", moved, 2023, 3, true},
      {"cancelled on a Sunday", cancelled, 2024, 3, false},
      {"a leap day in a year without one", leap_day, 2023, 2, false},
      {"a leap day in a leap year", leap_day, 2024, 2, true},
      {"a month that does not exist", yearly, 2024, 13, false},
  };
  for (const TCase& c : cases) {
    THolidays rules;
    FilterFill(rules, {RuleOf(rkGeneral, "other").OnDate(7, 7), c.rule});
    // RowsWithDayIn gives one byte per row, 1 when the rule has a day in that month and year.
    EXPECT_EQ(RowsWithDayIn(rules, c.year, c.month), (std::vector<uint8_t>{c.month == 7, c.listed})) << c.what;
  }
}

// The folded texts keep in step with every change the collection makes, folding only the rules
// the change brought in or changed.
TEST(RuleSearchTexts, KeptInStepThroughEveryChange) {
  THolidays rules;
  FilterFill(rules, {RuleOf(rkGeneral, "あ").OnDate(1, 1), RuleOf(rkGeneral, "い").OnDate(1, 2),
                     RuleOf(rkGeneral, "う").OnDate(1, 3), RuleOf(rkGeneral, "え").OnDate(1, 4)});
  // Folded() is a running count of rules ever folded; each step checks how much it grew, which
  // shows that only new or edited rules were folded again.
  TRuleSearchTexts texts;
  texts.Reset(rules);
  ASSERT_TRUE(texts.InStep(rules));
  ASSERT_EQ(texts.Folded(), 4);
  // Folding turns the hiragana name into katakana; an empty comment still leaves the newline that
  // separates name from comment.
  EXPECT_EQ(texts.Text(0), "ア\n");

  struct TStep {
    const char* what;
    // Each step changes the collection and tells the texts what changed, as the matching command
    // would.
    std::function<void(THolidays&, TRuleSearchTexts&)> change;  // the change and what is told
    int folds;                                                  // rules folded for it
    std::vector<std::string> texts;                             // the names folded afterwards
  };
  // The edit and mark commands: a rule replaced in place, its row told changed.
  const auto edit = [](int row, THolidayData rule) {
    return [row, rule](THolidays& h, TRuleSearchTexts& t) {
      h.ReplaceItem(row, rule);
      t.Changed(h, row, row);
    };
  };
  // The steps below depend on each other: each starts from the rows the step before it left.
  const std::vector<TStep> steps = {
      {"a rule put in (add, undo of delete)",
       [](THolidays& h, TRuleSearchTexts& t) {
         h.InsertAt(1, RuleOf(rkGeneral, "ｶ").OnDate(1, 5));
         t.Inserted(h, 1, 1);
       },
       1,
       {"ア", "カ", "イ", "ウ", "エ"}},
      {"a name edited in place (edit, mark)",
       edit(2, RuleOf(rkGeneral, "■い").OnDate(1, 2)),
       1,
       {"ア", "カ", "■イ", "ウ", "エ"}},
      {"another kind, the same texts",
       edit(3, RuleOf(rkMemorial, "う").OnDate(1, 3)),
       1,
       {"ア", "カ", "■イ", "ウ", "エ"}},
      {"a comment edited",
       edit(4, RuleOf(rkGeneral, "え").OnDate(1, 4).Comment("メモ")),
       1,
       {"ア", "カ", "■イ", "ウ", "エ\nメモ"}},
      {"an edit that changes nothing told",
       [](THolidays& h, TRuleSearchTexts& t) { t.Changed(h, 0, h.Count() - 1); },
       0,
       {"ア", "カ", "■イ", "ウ", "エ\nメモ"}},
      {"rows taken out (delete, undo of add), told last row first",
       [](THolidays& h, TRuleSearchTexts& t) {
         // TakeRows is given ascending indexes. The removals are told from the last row first, so
         // the lower row indexes still mean what they meant before.
         h.TakeRows({0, 3});
         t.Removed(h, 3, 3);
         t.Removed(h, 0, 0);
       },
       0,
       {"カ", "■イ", "エ\nメモ"}},
      {"sorted (every row changed)",
       [](THolidays& h, TRuleSearchTexts& t) {
         // Sorting reports every row as changed, yet the expected folds are 0: texts are moved
         // along with their rules instead of being folded again.
         h.Sort();
         t.Changed(h, 0, h.Count() - 1);
       },
       0,
       {"■イ", "エ\nメモ", "カ"}},
      {"rules put back in two runs (undo of delete), told run by run",
       [](THolidays& h, TRuleSearchTexts& t) {
         h.InsertRows({{0, RuleOf(rkGeneral, "あ").OnDate(1, 1)}, {2, RuleOf(rkGeneral, "う").OnDate(1, 3)}});
         // The indexes are positions after insertion (0 and 2), told run by run from the front.
         t.Inserted(h, 0, 0);
         t.Inserted(h, 2, 2);
       },
       2,
       {"ア", "■イ", "ウ", "エ\nメモ", "カ"}},
      {"rows taken out in two runs (delete), told last run first",
       [](THolidays& h, TRuleSearchTexts& t) {
         h.TakeRows({0, 2, 3});
         t.Removed(h, 2, 3);
         t.Removed(h, 0, 0);
       },
       0,
       {"■イ", "カ"}},
      {"a step undone: rules put back as new records, then reset",
       [](THolidays& h, TRuleSearchTexts& t) {
         h.InsertRows({{0, RuleOf(rkGeneral, "あ").OnDate(1, 1)},
                       {2, RuleOf(rkGeneral, "う").OnDate(1, 3)},
                       {3, RuleOf(rkGeneral, "え").OnDate(1, 4).Comment("メモ")}});
         // Reset after the undo folds only the three new records, not all five: texts of records
         // already folded are kept.
         t.Reset(h);
       },
       3,
       {"ア", "■イ", "ウ", "エ\nメモ", "カ"}},
      {"a record copied for a snapshot, then edited",
       [](THolidays& h, TRuleSearchTexts& t) {
         // The snapshot stays alive while the record is edited through EditItem; the edit must
         // still reach the texts after RulesEdited and Changed.
         const TRuleSnapshot snapshot = h.Snapshot();
         h.EditItem(1)->Comment = Sjis("ﾒﾓ");
         h.RulesEdited();
         t.Changed(h, 1, 1);
       },
       1,
       {"ア", "■イ\nメモ", "ウ", "エ\nメモ", "カ"}},
      {"a change told with rows that are not there: every row again",
       [](THolidays& h, TRuleSearchTexts& t) {
         h.InsertAt(0, RuleOf(rkGeneral, "お").OnDate(1, 6));
         // A change told with rows that do not exist makes the texts check every row again. Only
         // the new お is folded; the other rows keep their texts.
         t.Removed(h, 7, 9);
       },
       1,
       {"オ", "ア", "■イ\nメモ", "ウ", "エ\nメモ", "カ"}},
      {"every rule taken over from a file read",
       [](THolidays& h, TRuleSearchTexts& t) {
         THolidays read;
         FilterFill(read, {RuleOf(rkGeneral, "き").OnDate(2, 1), RuleOf(rkGeneral, "く").OnDate(2, 2)});
         // After the collection takes over every rule of another one, Reset folds just the two
         // rules taken in.
         h.TakeRulesFrom(read);
         t.Reset(h);
       },
       2,
       {"キ", "ク"}},
      {"cleared",
       [](THolidays& h, TRuleSearchTexts& t) {
         h.Clear();
         t.Reset(h);
       },
       0,
       {}},
  };
  for (const TStep& step : steps) {
    const int64_t before = texts.Folded();
    step.change(rules, texts);
    EXPECT_TRUE(texts.InStep(rules)) << step.what;
    EXPECT_EQ(texts.Folded() - before, step.folds) << step.what;
    std::vector<std::string> folded;
    for (int i = 0; i < texts.Count(); ++i) {
      std::string text(texts.Text(i));
      // Texts of rules without a comment end with the separating newline, which is dropped here so
      // they compare with the bare names.
      if (!text.empty() && text.back() == '\n') text.pop_back();
      folded.push_back(text);
    }
    EXPECT_EQ(folded, step.texts) << step.what;
    // Besides the text, each row's stored kind must match the kind of the rule now at that row.
    for (int i = 0; i < texts.Count() && i < rules.Count(); ++i)
      EXPECT_EQ(texts.Kind(i), KindOf(*rules.Items(i))) << step.what << ", row " << i;
  }
}

// A large collection is folded first on several threads: the same rows as folded one by one.
TEST(RuleSearchTexts, ALargeCollectionFoldedOnThreadsGivesTheSameRows) {
  THolidays rules;
  const std::vector<std::string> names = {"やまだ", "ﾀﾛｳ", "ＡＢＣ", "会議", "■ゴミの日"};
  // 30000 rules, so that Reset takes its threaded path. The kind cycles through every kind, the
  // name is one of five texts plus the index, and every third rule has a comment.
  for (int i = 0; i < 30000; ++i) {
    rules.InsertAt(i, RuleOf(static_cast<TRuleKind>(i % kKindCount), "")
                          .NameBytes(Sjis(names[static_cast<size_t>(i) % names.size()]) + std::to_string(i))
                          .Comment(i % 3 == 0 ? "メモ" : ""));
  }
  TRuleSearchTexts at_once;
  at_once.Reset(rules);
  TRuleSearchTexts one_by_one;
  // Inserted over the whole range folds the rows in order and serves as the reference for the
  // threaded Reset.
  one_by_one.Inserted(rules, 0, rules.Count() - 1);
  ASSERT_TRUE(at_once.InStep(rules));
  ASSERT_EQ(at_once.Count(), one_by_one.Count());
  EXPECT_EQ(at_once.Folded(), rules.Count());
  for (int i = 0; i < rules.Count(); ++i) {
    ASSERT_EQ(at_once.Text(i), one_by_one.Text(i)) << "row " << i;
    ASSERT_EQ(at_once.Kind(i), one_by_one.Kind(i)) << "row " << i;
  }
  // 29999 % 5 is 4, so the name is ■ゴミの日 with の folded to ノ. 29999 % 3 is 2, so there is no
  // comment and only the newline follows.
  EXPECT_EQ(at_once.Text(29999), "■ゴミノ日29999\n");
  // 29997 % 5 is 2, so the full-width ＡＢＣ folds to abc. 29997 % 3 is 0, so the comment メモ follows
  // the newline.
  EXPECT_EQ(at_once.Text(29997), "abc29997\nメモ");
}

// Texts of rules edited again and again are written afresh now and then, so what they hold stays
// about what the rows use.
TEST(RuleSearchTexts, EditsLeaveNoGrowingTexts) {
  THolidays rules;
  // The comment has the folder's largest foldable size, so each of the 1000 edits produces a large
  // text.
  const std::string comment(TSearchFolder::kMaxFoldedBytes, 'x');
  FilterFill(rules, {RuleOf(rkGeneral, "a").OnDate(1, 1).CommentBytes(comment)});
  TRuleSearchTexts texts;
  texts.Reset(rules);
  for (int i = 0; i < 1000; ++i) {
    rules.ReplaceItem(0, RuleOf(rkGeneral, "a" + std::to_string(i)).OnDate(1, 1).CommentBytes(comment));
    texts.Changed(rules, 0, 0);
  }
  EXPECT_TRUE(texts.InStep(rules));
  // The text reflects the final edit, i = 999.
  EXPECT_EQ(texts.Text(0).substr(0, 5), "a999\n");
  // Held bytes must stay under 4 MiB (4u << 20) after 1000 edits, so space from replaced texts is
  // reclaimed rather than piling up.
  EXPECT_LT(texts.HeldBytes(), 4u << 20);
}

// The list's filter follows the changes it is told: a rule put in that matches is listed, a rule
// edited into another month leaves that month's rows.
TEST(RuleListFilter, FollowsTheChangesItIsTold) {
  THolidays rules;
  FilterFill(rules, {RuleOf(rkGeneral, "会議").OnDate(5, 10), RuleOf(rkGeneral, "旅行").OnDate(8, 1)});
  TRuleListFilter filter(rules);
  const TRuleFilter may_meetings{"かいぎ", std::nullopt, 5, 2024};
  // The first word query folds the texts; after that, the filter is told of each change to the
  // rules.
  EXPECT_EQ(filter.Rows({"会議", std::nullopt, 5, 2024}), std::vector<int>{0});
  rules.InsertAt(1, RuleOf(rkGeneral, "カイギ").OnDate(5, 20));
  // The filter is told of the inserted row, so the katakana カイギ on May 20 is found by かいぎ in May
  // 2024.
  filter.Inserted(1, 1);
  EXPECT_EQ(filter.Rows(may_meetings), (std::vector<int>{1}));
  rules.ReplaceItem(1, RuleOf(rkGeneral, "カイギ").OnDate(6, 20));
  filter.Changed(1, 1);
  // After the change to June 20 is told, row 1 leaves May's rows and joins June's.
  EXPECT_EQ(filter.Rows({"", std::nullopt, 5, 2024}), std::vector<int>{0});
  EXPECT_EQ(filter.Rows({"", std::nullopt, 6, 2024}), std::vector<int>{1});
  rules.TakeRows({0});
  filter.Removed(0, 0);
  EXPECT_EQ(filter.Rows({"会議"}), std::vector<int>{});
  // After row 0 is removed, the old row 1 is row 0. 会議 in kanji no longer finds anything, while
  // かいぎ finds the katakana rule at its new index.
  EXPECT_EQ(filter.Rows({"かいぎ"}), std::vector<int>{0});
  EXPECT_TRUE(filter.Texts()->InStep(rules));
}

}  // namespace
}  // namespace hol
