#include "almanac/almanac_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include "almanac/kyureki.h"
#include "common/date_serial.h"

namespace hol {
namespace {

struct Answer {
  DateSerial date;
  int32_t year, month, day;
  bool leap;
  int32_t term;
  double angle;
  bool operator==(const Answer&) const = default;
};

Answer Of(const TKyureki& k) { return Answer{k.Date, k.Year, k.Month, k.Day, k.Leap, k.Term, k.Angle}; }

std::ostream& operator<<(std::ostream& os, const Answer& a) {
  return os << "date " << a.date << ": " << a.year << "/" << a.month << (a.leap ? "L" : "") << "/" << a.day << " term "
            << a.term << " angle " << a.angle;
}

std::string Label(DateSerial d) {
  const YMD ymd = DecodeDate(d);
  return std::to_string(ymd.year) + "-" + std::to_string(ymd.month) + "-" + std::to_string(ymd.day);
}

// The literal answers of every date the memo holds, computed once for all tests here.
const std::vector<Answer>& LiteralAnswers() {
  static const std::vector<Answer> answers = [] {
    std::vector<Answer> out;
    out.reserve(kAlmanacLastSerial - kAlmanacFirstSerial + 1);
    TKyureki k;
    for (DateSerial d = kAlmanacFirstSerial; d <= kAlmanacLastSerial; ++d) {
      k.ComputeUncached(d);
      out.push_back(Of(k));
    }
    return out;
  }();
  return answers;
}

// Asks the memo (from a cold start) for every date in the given order and compares each
// answer with the literal one.
void ExpectMemoMatchesLiteral(const std::vector<DateSerial>& order) {
  const std::vector<Answer>& literal = LiteralAnswers();
  DropAlmanacCaches();
  TKyureki k;
  for (DateSerial d : order) {
    k.Compute(d);
    ASSERT_EQ(Of(k), literal[d - kAlmanacFirstSerial]) << Label(d);
  }
  // Once filled, a second look gives the same.
  for (DateSerial d : order) {
    k.Compute(d);
    ASSERT_EQ(Of(k), literal[d - kAlmanacFirstSerial]) << Label(d) << " again";
  }
}

std::vector<DateSerial> AllDates() {
  std::vector<DateSerial> v;
  for (DateSerial d = kAlmanacFirstSerial; d <= kAlmanacLastSerial; ++d) v.push_back(d);
  return v;
}

// Each window is filled from the first date asked in it: forwards that is its first date,
// backwards its last, shuffled any of them. All must give the literal answers.
TEST(AlmanacMemo, AgreesWithLiteralComputationEveryDay) {
  std::vector<DateSerial> dates = AllDates();
  {
    SCOPED_TRACE("forwards");
    ExpectMemoMatchesLiteral(dates);
  }
  std::reverse(dates.begin(), dates.end());
  {
    SCOPED_TRACE("backwards");
    ExpectMemoMatchesLiteral(dates);
  }
  std::shuffle(dates.begin(), dates.end(), std::mt19937(20240210));
  {
    SCOPED_TRACE("shuffled");
    ExpectMemoMatchesLiteral(dates);
  }
  // The month tables were shared: a few windows a year, not one computation per date.
  const TAlmanacCacheStats stats = AlmanacCacheStats();
  EXPECT_LT(stats.Windows, 201 * 5);
  EXPECT_LT(stats.LiteralDates, 1000);
}

TEST(AlmanacMemo, DateByDateFallbackGivesTheSameAnswers) {
  // A margin of half a day sends every window to the literal computation.
  SetAlmanacWindowMargin(0.5);
  std::vector<DateSerial> dates;
  for (DateSerial d = EncodeDate(2033, 1, 1); d <= EncodeDate(2034, 3, 1); ++d) dates.push_back(d);
  ExpectMemoMatchesLiteral(dates);
  EXPECT_EQ(AlmanacCacheStats().Windows, 0);
  SetAlmanacWindowMargin(kDefaultWindowMargin);
}

TEST(AlmanacMemo, ConcurrentFillersAgree) {
  const std::vector<Answer>& literal = LiteralAnswers();
  DropAlmanacCaches();
  const DateSerial first = EncodeDate(2000, 1, 1);
  const DateSerial last = EncodeDate(2009, 12, 31);
  std::vector<int> mismatches(2, 0);
  auto walk = [&](int index, bool forwards) {
    TKyureki k;
    for (DateSerial i = 0; i <= last - first; ++i) {
      const DateSerial d = forwards ? first + i : last - i;
      k.Compute(d);
      if (!(Of(k) == literal[d - kAlmanacFirstSerial])) ++mismatches[index];
    }
  };
  std::thread a(walk, 0, true);
  std::thread b(walk, 1, false);
  a.join();
  b.join();
  EXPECT_EQ(mismatches[0], 0);
  EXPECT_EQ(mismatches[1], 0);
}

// Day by day the old calendar runs on without gaps; months start at day 1 after day 29 or 30
// with the next number, or repeat the number as a leap month. The one exception: the windows
// either side of 2033-12-21 disagree, and month 10 is followed by a leap month 11 with no
// ordinary eleventh month before it.
TEST(AlmanacMemo, OldCalendarIsContinuous) {
  DropAlmanacCaches();
  TKyureki prev;
  TKyureki cur;
  prev.Compute(kAlmanacFirstSerial);
  std::vector<std::string> breaks;
  for (DateSerial d = kAlmanacFirstSerial + 1; d <= kAlmanacLastSerial; ++d) {
    cur.Compute(d);
    bool ok = false;
    if (cur.Day == prev.Day + 1) {
      ok = cur.Month == prev.Month && cur.Leap == prev.Leap && cur.Year == prev.Year;
    } else if (cur.Day == 1 && (prev.Day == 29 || prev.Day == 30)) {
      const bool next = cur.Month == prev.Month % 12 + 1 && !cur.Leap;
      const bool leap = cur.Month == prev.Month && cur.Leap && !prev.Leap;
      const int expectedYear = next && cur.Month == 1 ? prev.Year + 1 : prev.Year;
      ok = (next || leap) && cur.Year == expectedYear;
    }
    if (!ok) breaks.push_back(Label(d));
    prev = cur;
  }
  EXPECT_EQ(breaks, (std::vector<std::string>{"2033-12-22"}));
}

TEST(AlmanacMemo, SizeIsOneWordPerDay) {
  EXPECT_EQ(AlmanacCacheBytes(), sizeof(uint32_t) * (kAlmanacLastSerial - kAlmanacFirstSerial + 1));
}

}  // namespace
}  // namespace hol
