/*
 * Checks THolidays, the collection of holiday rules: storing, replacing, sorting, searching,
 * taking out and putting back rules, when OnChange fires, and how a TRuleSnapshot keeps the rules
 * readable while the collection changes. Tests compare rules by the name lists from Names and by
 * the addresses from Items, since several operations keep each record at its address. TChangeLog
 * hooks OnChange, so a test can see whether a call notified, how often, and with which count.
 */
#include "rules/holidays.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/cp932.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

// A rule of a kind by its packed words: every month unless monthSpec says otherwise, open end.
THolidayData Rule(uint32_t kind, const std::string& name, uint32_t start = 0, const std::string& comment = "",
                  uint16_t monthSpec = 0xFFF, uint32_t daySpec = 0) {
  // kind << 28 puts the kind in the top bits of Attr, where rfKind reads it (kind 6 is
  // 0x60000000), so the kind must be below 16. The default monthSpec 0xFFF lists all twelve
  // months.
  return test::RuleOfWords(kind << 28, monthSpec, daySpec, 0, start, kOpenEndYM, 0, name, comment);
}

std::vector<std::string> Names(const THolidays& h) {
  std::vector<std::string> names;
  for (int i = 0; i < h.Count(); ++i) names.push_back(h.Items(i)->Name);
  return names;
}

// Records every change notification.
struct TChangeLog {
  std::vector<int> Counts;
  std::vector<bool> LoadingSeen;
  // The hook captures this, so the log must stay alive while the collection can still notify.
  void Attach(THolidays& h) {
    h.OnChange = [this](THolidays& c, int count) {
      Counts.push_back(count);
      LoadingSeen.push_back(c.Loading());
    };
  }
};

// The built-in substitute and citizens' holiday records exist even though Count is 0, so they are
// not among the listed rules.
TEST(HolidaysTest, StartsEmptyWithDefaultsAndBuiltInRecords) {
  THolidays h;
  EXPECT_EQ(h.Count(), 0);
  EXPECT_FALSE(h.AutoSort());
  EXPECT_FALSE(h.Loading());
  EXPECT_EQ(h.SubstHoliday.Name, Sjis("振替休日"));
  EXPECT_EQ(h.SubstHoliday.StartYM, 197404u);
  EXPECT_EQ(h.SubstHoliday.EndYM, 999900u);
  EXPECT_EQ(h.CitizensHoliday.Name, Sjis("国民の休日"));
  EXPECT_EQ(h.CitizensHoliday.StartYM, 198512u);
  EXPECT_EQ(h.CitizensHoliday.EndYM, 999900u);
  EXPECT_EQ(h.CitizensHoliday.Attr >> 28, 0u);
}

TEST(HolidaysTest, AddOrReplaceStoresACopyAndReplacesSameRuleInPlace) {
  THolidays h;
  TChangeLog log;
  log.Attach(h);
  const THolidayData a = Rule(4, "a", 200001, "first");
  EXPECT_EQ(h.AddOrReplace(a), 0);
  EXPECT_EQ(*h.Items(0), a);
  EXPECT_NE(h.Items(0), &a);
  EXPECT_EQ(h.AddOrReplace(Rule(4, "b")), 1);
  EXPECT_EQ(h.AddOrReplace(Rule(4, "a", 200002)), 2) << "other start: another rule";
  const THolidayData* first = h.Items(0);
  // This has the same kind, start and name as a, so a is overwritten at its address and index 0 is
  // returned. Each call notifies with the count, a replacement included, hence 1, 2, 3, 3.
  EXPECT_EQ(h.AddOrReplace(Rule(4, "a", 200001, "second", 0x800)), 0);
  EXPECT_EQ(h.Items(0), first) << "replaced in place, not reallocated";
  EXPECT_EQ(first->Comment, "second");
  EXPECT_EQ(first->MonthSpec, 0x800);
  EXPECT_EQ(h.Count(), 3);
  EXPECT_EQ(log.Counts, (std::vector<int>{1, 2, 3, 3}));
}

TEST(HolidaysTest, AddOrReplaceWithAutoSortReturnsTheSortedPlace) {
  THolidays h;
  h.AddOrReplace(Rule(5, "x"));
  h.AddOrReplace(Rule(3, "y"));
  EXPECT_EQ(Names(h), (std::vector<std::string>{"x", "y"})) << "no sort without AutoSort";
  h.SetAutoSort(true);
  EXPECT_EQ(Names(h), (std::vector<std::string>{"y", "x"})) << "switching on sorts at once";
  // With AutoSort on, the index returned is the place after sorting: z, of kind 0, goes first, and
  // w, of kind 4, lands at 2, between y of kind 3 and x of kind 5.
  EXPECT_EQ(h.AddOrReplace(Rule(0, "z")), 0);
  EXPECT_EQ(h.AddOrReplace(Rule(4, "w")), 2);
  EXPECT_EQ(Names(h), (std::vector<std::string>{"z", "y", "w", "x"}));
}

// Kind orders first. In these kind 0 cases, the larger MonthSpec and then the larger DaySpec come
// first, so all months precede January, and day mode 0xE0000000 precedes day 1 at 0x40000000;
// names order within a kind.
TEST(HolidaysTest, SortOrderAndStableRecordAddresses) {
  // Listed in the expected order; added in reverse.
  const std::vector<THolidayData> ordered = {
      Rule(0, "all months", 0, "", 0xFFF),
      Rule(0, "January", 0, "", 0x800),
      Rule(0, "day mode doyo", 0, "", 0x001, 0xE0000000),
      Rule(0, "day mode month end", 0, "", 0x001, 0x80000000),
      Rule(0, "day 1", 0, "", 0x001, 0x40000000),
      Rule(0, "day 2", 0, "", 0x001, 0x20000000),
      Rule(1, "a"),
      Rule(1, "B"),         // Japanese collation: letters before case, unlike byte order
      Rule(1, Sjis("カ")),  // ka before ki, unlike byte order
      Rule(1, Sjis("き")),
      Rule(1, Sjis("漢字")),
      Rule(7, "last kind"),
  };
  THolidays h;
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) h.AddOrReplace(*it);
  std::vector<const THolidayData*> before;
  for (int i = 0; i < h.Count(); ++i) before.push_back(h.Items(i));
  h.Sort();
  std::vector<std::string> expected;
  for (const auto& r : ordered) expected.push_back(r.Name);
  EXPECT_EQ(Names(h), expected);
  // Sort reorders pointers, not records, so item i is the record that sat at the mirrored place
  // before sorting.
  for (int i = 0; i < h.Count(); ++i) {
    EXPECT_EQ(h.Items(i), before[before.size() - 1 - static_cast<size_t>(i)]) << "record moved";
  }
}

TEST(HolidaysTest, SortBreaksCollationTiesByBytes) {
  // Equal under the collator (or nearly so); the order must still be fixed.
  THolidays h;
  const std::vector<std::string> names = {Sjis("ｶ"), Sjis("カ"), Sjis("か"), "a", "A"};
  for (const auto& n : names) h.AddOrReplace(Rule(2, n));
  h.Sort();
  const std::vector<std::string> first = Names(h);
  THolidays g;
  // The same names added in reverse must sort the same way, so ties under the collator cannot
  // depend on insertion order.
  for (auto it = names.rbegin(); it != names.rend(); ++it) g.AddOrReplace(Rule(2, *it));
  g.Sort();
  EXPECT_EQ(Names(g), first);
}

TEST(HolidaysTest, SortSurvivesInvalidShiftJis) {
  THolidays h;
  h.AddOrReplace(Rule(2, std::string("\x81", 1)));  // lead byte as the last byte
  h.AddOrReplace(Rule(2, std::string("\xFF\xFD\x80\xA0", 4)));
  h.AddOrReplace(Rule(2, std::string("a\0b", 3)));
  h.AddOrReplace(Rule(2, ""));
  // Very long names that differ only far beyond their start.
  const std::string longName(200000, '\x82');
  // These two names differ only in their last byte, so their order comes from the byte tie-break.
  h.AddOrReplace(Rule(2, longName + "b"));
  h.AddOrReplace(Rule(2, longName + "a"));
  h.Sort();
  // All six names differ, so none of them replaced another.
  ASSERT_EQ(h.Count(), 6);
  // The long names tie on the keyed head and follow each other by their bytes. Where invalid
  // bytes sort is the system's: ICU ranks what it reads for them before the long names, Windows'
  // "ja-JP" table (under Wine) after them.
#ifdef _WIN32
  const int first_long = 3;
#else
  const int first_long = 4;
#endif
  EXPECT_EQ(h.Items(first_long)->Name, longName + "a");
  EXPECT_EQ(h.Items(first_long + 1)->Name, longName + "b");
}

TEST(HolidaysTest, TakeRowsKeepsTheOrderAndRecordsOfTheOthersWithoutNotifying) {
  THolidays h;
  TChangeLog log;
  for (const char* n : {"a", "b", "c", "d"}) h.AddOrReplace(Rule(2, n));
  log.Attach(h);
  EXPECT_TRUE(h.TakeRows({}).empty());
  const THolidayData* c = h.Items(2);
  // The taken rules come back in index order; the remaining rules close up, keep their addresses
  // and send no notification.
  const std::vector<THolidayData> taken = h.TakeRows({1, 3});
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].Name, "b");
  EXPECT_EQ(taken[1].Name, "d");
  EXPECT_EQ(Names(h), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(h.Items(1), c);
  EXPECT_TRUE(log.Counts.empty());
}

TEST(HolidaysTest, ClearNotifiesWithZero) {
  THolidays h;
  h.AddOrReplace(Rule(2, "a"));
  TChangeLog log;
  log.Attach(h);
  h.Clear();
  EXPECT_EQ(h.Count(), 0);
  EXPECT_EQ(log.Counts, (std::vector<int>{0}));
}

TEST(HolidaysTest, ReplaceItemWritesInPlaceAndDoesNotNotify) {
  THolidays h;
  h.AddOrReplace(Rule(2, "a"));
  const THolidayData* record = h.Items(0);
  TChangeLog log;
  log.Attach(h);
  const THolidayData edited = Rule(3, "renamed", 199901, "note", 0x400, 0x40000000);
  // ReplaceItem overwrites the record at its address; index 1 is past the only rule, so that call
  // changes nothing.
  h.ReplaceItem(0, edited);
  h.ReplaceItem(1, edited);  // out of range: ignored
  EXPECT_EQ(*h.Items(0), edited);
  EXPECT_EQ(h.Items(0), record);
  EXPECT_TRUE(log.Counts.empty());
}

// The undo steps change single rows without notifying: the days asked afterwards still see
// exactly the rules there are (the day index is built again, never kept over freed rules).
TEST(HolidaysTest, DaysFollowRowsPutInAndTakenOut) {
  const DateSerial day = EncodeDate(2024, 1, 1);
  const auto names_on_day = [&](const THolidays& h) {
    std::vector<std::string> names;
    for (const THolidayData* entry : h.Day(day).Entries) names.push_back(entry->Name);
    return names;
  };
  THolidays h;
  // MonthSpec 0x800 lists January and DaySpec 0x40000000 lists day 1, so each of these rules falls
  // on the day asked.
  h.AddOrReplace(Rule(3, "a", 0, "", 0x800, 0x40000000));  // every 1 January
  EXPECT_EQ(names_on_day(h), (std::vector<std::string>{"a"}));
  h.InsertAt(1, Rule(3, "b", 0, "", 0x800, 0x40000000));
  EXPECT_EQ(names_on_day(h), (std::vector<std::string>{"a", "b"}));
  const std::vector<THolidayData> taken = h.TakeRows({0});
  EXPECT_EQ(names_on_day(h), (std::vector<std::string>{"b"}));
  // The indices are final places: a goes to 0, before b, and c goes to 2, after it, giving a, b,
  // c.
  h.InsertRows({{0, taken[0]}, {2, Rule(3, "c", 0, "", 0x800, 0x40000000)}});
  EXPECT_EQ(names_on_day(h), (std::vector<std::string>{"a", "b", "c"}));
  h.TakeRows({0, 2});
  EXPECT_EQ(names_on_day(h), (std::vector<std::string>{"b"}));
}

TEST(HolidaysTest, TakeRulesFromMovesTheRulesAndNotifiesOnce) {
  THolidays target;
  target.AddOrReplace(Rule(2, "old"));
  target.SetAutoSort(true);
  THolidays source;
  source.AddOrReplace(Rule(3, "b"));
  source.AddOrReplace(Rule(1, "a"));
  const THolidayData* moved = source.Items(0);
  source.Sort();
  TChangeLog target_log, source_log;
  target_log.Attach(target);
  source_log.Attach(source);
  // The target's own rule is dropped, and the source's records move over in the source's sorted
  // order rather than being copied, so b keeps its address. The target notifies once with 2, the
  // source not at all, and the target keeps AutoSort.
  target.TakeRulesFrom(source);
  EXPECT_EQ(Names(target), (std::vector<std::string>{"a", "b"}));  // in the source's order
  EXPECT_EQ(target.Items(1), moved);                               // records are not copied
  EXPECT_EQ(source.Count(), 0);
  EXPECT_TRUE(target.AutoSort());
  EXPECT_EQ(target_log.Counts, (std::vector<int>{2}));
  EXPECT_TRUE(source_log.Counts.empty());
  EXPECT_EQ(target.FindSame(Rule(2, "old")), nullptr);
  EXPECT_NE(target.FindSame(Rule(1, "a")), nullptr);
}

// A snapshot reads the rules as they were taken, whatever the collection does afterwards, and
// the collection shows its change: every path that writes, moves or frees a record.
TEST(HolidaysSnapshot, KeepsTheRulesAsTheyWereWhileTheCollectionChanges) {
  struct TCase {
    const char* name;
    std::function<void(THolidays&)> change;
    std::vector<std::string> names_after;  // the collection's names afterwards
  };
  // In the rows for a stored rule and a merged file, AddOrReplace and MergeFromText meet a rule
  // matching d or a and replace it, so the names stay a to d. In the merged line, $20000000 is
  // kind 2, as Rule makes it.
  const TCase cases[] = {
      {"written in place", [](THolidays& h) { h.EditItem(1)->Name = "B"; }, {"a", "B", "c", "d"}},
      {"through an accessor", [](THolidays& h) { THolidayOp(h.EditItem(2)).SetText(0, "C"); }, {"a", "b", "C", "d"}},
      {"edited (the edit and mark commands)",
       [](THolidays& h) { h.ReplaceItem(0, Rule(2, "A")); },
       {"A", "b", "c", "d"}},
      {"replaced by a rule stored", [](THolidays& h) { h.AddOrReplace(Rule(2, "d", 0, "new")); }, {"a", "b", "c", "d"}},
      {"replaced by a file merged",
       [](THolidays& h) { h.MergeFromText("$20000000,$FFF,0,0,0,999900,0,a,merged\r\n"); },
       {"a", "b", "c", "d"}},
      {"taken out",
       [](THolidays& h) {
         h.TakeRows({0, 2});
       },
       {"b", "d"}},
      {"cleared", [](THolidays& h) { h.Clear(); }, {}},
      {"taken over",
       [](THolidays& h) {
         THolidays other;
         other.AddOrReplace(Rule(2, "x"));
         h.TakeRulesFrom(other);
       },
       {"x"}},
      {"sorted",
       [](THolidays& h) {
         h.InsertAt(0, Rule(2, "e"));
         h.Sort();
       },
       {"a", "b", "c", "d", "e"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    THolidays h;
    for (const char* n : {"a", "b", "c", "d"}) h.AddOrReplace(Rule(2, n));
    std::vector<THolidayData> before;
    for (int i = 0; i < h.Count(); ++i) before.push_back(*h.Items(i));
    TRuleSnapshot snapshot = h.Snapshot();
    // This text is taken before the change, so the snapshot's text can be compared against it
    // afterwards.
    const std::string text = snapshot.DefinitionText();
    c.change(h);
    EXPECT_EQ(Names(h), c.names_after);
    ASSERT_EQ(snapshot.Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(snapshot.Rule(i), before[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(snapshot.DefinitionText(), text);
  }
}

TEST(HolidaysSnapshot, OnceNoSnapshotIsLeftRulesAreWrittenInPlaceAgain) {
  THolidays h;
  h.AddOrReplace(Rule(2, "a"));
  const THolidayData* record = h.Items(0);
  {
    TRuleSnapshot first = h.Snapshot();
    TRuleSnapshot second = h.Snapshot();
    first = TRuleSnapshot();  // one of two ends: the rules are still shared
    // While a snapshot still holds the rules, EditItem hands back a new record rather than the
    // shared one, so the snapshot keeps reading a.
    EXPECT_NE(h.EditItem(0), record);
    EXPECT_EQ(second.Rule(0).Name, "a");
  }
  // EditItem gave a new record above, so the address is read again; with no snapshot left,
  // EditItem returns that same record.
  record = h.Items(0);
  EXPECT_EQ(h.EditItem(0), record);
  h.EditItem(0)->Name = "b";
  EXPECT_EQ(h.Items(0)->Name, "b");
}

// The collection goes before its snapshot, or the snapshot is read on another thread while the
// rules change (the sanitizers see a freed or raced record).
TEST(HolidaysSnapshot, OutlivesItsCollectionAndIsReadOnAnyThread) {
  TRuleSnapshot kept;
  {
    THolidays h;
    h.AddOrReplace(Rule(2, "a"));
    kept = h.Snapshot();
  }
  EXPECT_EQ(kept.Rule(0).Name, "a");

  THolidays h;
  for (int i = 0; i < 300; ++i) h.AddOrReplace(Rule(2, "rule " + std::to_string(i)));
  const std::string expected = h.Snapshot().DefinitionText();
  std::string read;
  std::atomic<bool> writing{false};
  // The reader holds its own snapshot copy and waits for the first edit. It then builds the
  // definition text while the main thread edits, takes rows and clears, and the result must still
  // match the text from before.
  std::thread reader([&, snapshot = h.Snapshot()] {
    while (!writing) std::this_thread::yield();
    read = snapshot.DefinitionText();
  });
  for (int i = 0; i < h.Count(); ++i) {
    h.EditItem(i)->Comment = "changed";
    // This is set after the first edit, so the reading starts while edits are still under way.
    writing = true;
  }
  h.TakeRows({0, 1, 2});
  h.Clear();
  reader.join();
  EXPECT_EQ(read, expected);
}

TEST(HolidaysTest, FindText) {
  THolidays h;
  h.AddOrReplace(Rule(2, "abc", 0, "def"));
  // The name and comment of rule 1 read 0x83 0x5C 0x78, where both 0x5C and 0x5C 0x78 begin in the
  // middle of a character.
  h.AddOrReplace(Rule(2, Sjis("ソ"), 0, "x"));  // 0x83 0x5C: its second byte is a backslash
  h.AddOrReplace(Rule(2, "ABC", 0, "\\"));
  h.AddOrReplace(Rule(2, Sjis("春分の日"), 0, Sjis("彼岸")));
  const struct {
    int From;
    std::string Text;
    int Expected;
    const char* Label;
  } cases[] = {
      {0, "abc", 0, "in the name"},
      {0, "ABC", 2, "case-sensitive"},
      {0, "cde", 0, "spans name and comment"},
      {1, "abc", -1, "no wrap-around"},
      {-5, "def", 0, "negative start counts as 0"},
      {4, "abc", -1, "start past the last item"},
      {100, "abc", -1, "start far past the end"},
      {0, "\\", 2, "never on a second byte"},
      {0, Sjis("日彼"), 3, "Japanese across name and comment"},
      {0, Sjis("秋分"), -1, "not there"},
      {0, "", 0, "every rule contains the empty text"},
      {2, "", 2, "the empty text is found at the start"},
      {-5, "", 0, "the empty text from a negative start"},
      {4, "", -1, "the empty text past the last item"},
      {0, std::string("\x5C", 1) + "x", -1, "second byte plus next character"},
  };
  // FindText searches each rule's name followed directly by its comment, from index From on, and
  // returns the first match or -1. A negative From counts as 0, the search never wraps, a match
  // must start on a character, and the empty text matches any rule.
  for (const auto& c : cases) {
    EXPECT_EQ(h.FindText(c.From, c.Text), c.Expected) << c.Label;
  }
  // One rule asked alone matches as the search does.
  EXPECT_TRUE(h.HoldsText(0, "cde"));
  // HoldsText checks one rule with the same match; an index outside 0 to Count-1 gives false, even
  // for the empty text.
  EXPECT_FALSE(h.HoldsText(0, "ABC"));
  EXPECT_TRUE(h.HoldsText(2, "ABC"));
  EXPECT_FALSE(h.HoldsText(1, "\\"));  // the backslash is the second byte of ソ
  EXPECT_TRUE(h.HoldsText(2, "\\"));
  EXPECT_TRUE(h.HoldsText(3, ""));
  EXPECT_FALSE(h.HoldsText(-1, ""));
  EXPECT_FALSE(h.HoldsText(4, ""));
}

TEST(HolidaysTest, FindSame) {
  THolidays h;
  h.AddOrReplace(Rule(4, "a", 200001));
  // FindSame returns the stored record that matches by kind, start and name, whatever its comment
  // and months, or nullptr; names match case-sensitively.
  EXPECT_EQ(h.FindSame(Rule(4, "a", 200001, "other comment", 0x800)), h.Items(0));
  EXPECT_EQ(h.FindSame(Rule(4, "a", 200002)), nullptr);
  EXPECT_EQ(h.FindSame(Rule(5, "a", 200001)), nullptr);
  EXPECT_EQ(h.FindSame(Rule(4, "A", 200001)), nullptr);
}

TEST(HolidaysTest, SetAutoSortOnlyActsOnChange) {
  THolidays h;
  h.AddOrReplace(Rule(5, "x"));
  h.AddOrReplace(Rule(3, "y"));
  // Setting the value it already has does nothing, so the unsorted order stays.
  h.SetAutoSort(false);
  EXPECT_EQ(Names(h), (std::vector<std::string>{"x", "y"}));
  h.SetAutoSort(true);
  EXPECT_TRUE(h.AutoSort());
  EXPECT_EQ(Names(h), (std::vector<std::string>{"y", "x"}));
}

}  // namespace
}  // namespace hol
