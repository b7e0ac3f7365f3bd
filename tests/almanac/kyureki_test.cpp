/*
 * Checks the old-calendar conversion of TKyureki against known dates, comparing the memoised
 * Compute with ComputeUncached on the same inputs. It also covers the rokuyo and solar-term names,
 * GetValue, and the rejection of dates outside the encodable range. The astronomical searches and
 * series are tested on their own: SunAngleBefore, NewMoonBefore, and the sun and moon longitudes
 * at fixed instants. Those tests pin results to tight tolerances, so any change to the arithmetic
 * shows up as a failure.
 */
#include "almanac/kyureki.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "almanac/almanac_time.h"
#include "almanac/solar_terms.h"
#include "common/cp932.h"
#include "common/date_serial.h"
#include "common/errors.h"

namespace hol {
namespace {

// An expected old-calendar date; null texts are not checked.
struct OldDateCase {
  // The Gregorian date that is fed to Compute.
  int y, m, d;
  // The expected old-calendar year, month and day.
  int year, month, day;
  bool leap;
  const char* rokuyo;  // UTF-8
  const char* term;    // UTF-8, "" = no term begins
};

TEST(Kyureki, KnownDates) {
  const OldDateCase cases[] = {
      {2024, 2, 10, 2024, 1, 1, false, "先勝", ""},        {2024, 3, 20, 2024, 2, 11, false, "赤口", "春分"},
      {2024, 1, 1, 2023, 11, 20, false, "赤口", ""},       {2024, 2, 4, 2023, 12, 25, false, "赤口", "立春"},
      {2023, 3, 21, 2023, 2, 30, false, nullptr, nullptr}, {2023, 3, 22, 2023, 2, 1, true, "友引", nullptr},
      {2025, 7, 24, 2025, 6, 30, false, nullptr, nullptr}, {2025, 7, 25, 2025, 6, 1, true, "赤口", nullptr},
      {2025, 8, 23, 2025, 7, 1, false, "先勝", "処暑"},    {2020, 5, 23, 2020, 4, 1, true, nullptr, nullptr},
      {2017, 6, 24, 2017, 5, 1, true, nullptr, nullptr},   {2033, 8, 25, 2033, 7, 1, true, nullptr, nullptr},
      {2033, 9, 23, 2033, 8, 1, false, nullptr, nullptr},  {2033, 12, 21, 2033, 10, 30, false, nullptr, "冬至"},
      {2033, 12, 22, 2033, 11, 1, true, nullptr, nullptr}, {2034, 1, 20, 2033, 12, 1, false, nullptr, "大寒"},
      {1900, 1, 1, 1899, 12, 1, false, nullptr, nullptr},
  };
  // Each case runs through both paths, so the memo and the literal computation must each match the
  // table.
  for (const OldDateCase& c : cases) {
    const DateSerial date = EncodeDate(c.y, c.m, c.d);
    TKyureki memo;
    TKyureki literal;
    memo.Compute(date);
    literal.ComputeUncached(date);
    for (const TKyureki* k : {&memo, &literal}) {
      SCOPED_TRACE(::testing::Message() << c.y << "-" << c.m << "-" << c.d << (k == &memo ? " memo" : " literal"));
      EXPECT_EQ(k->Date, date);
      EXPECT_EQ(k->Year, c.year);
      EXPECT_EQ(k->Month, c.month);
      EXPECT_EQ(k->Day, c.day);
      EXPECT_EQ(k->Leap, c.leap);
      if (c.rokuyo) {
        EXPECT_EQ(k->RokuyoName(), Sjis(c.rokuyo));
      }
      if (c.term) {
        EXPECT_EQ(k->TermName(), Sjis(c.term));
        // A term of "" means no term begins that day, so IsTermDay must be false exactly when
        // TermName is empty.
        EXPECT_EQ(k->IsTermDay(), *c.term != '\0');
      }
    }
  }
}

TEST(Kyureki, KeepsTheDateComputed) {
  TKyureki k;
  k.Compute(EncodeDate(2024, 2, 10));
  EXPECT_EQ(k.Date, EncodeDate(2024, 2, 10));
  k.ComputeUncached(EncodeDate(2024, 2, 11));
  EXPECT_EQ(k.Date, EncodeDate(2024, 2, 11));
}

TEST(Kyureki, GetValueKinds) {
  TKyureki k;
  k.Compute(EncodeDate(2024, 3, 20));
  const struct {
    int32_t kind;
    int32_t value;
  } cases[] = {{0, 2024}, {1, 2}, {2, 11}, {3, 0}, {-1, 0}, {1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(k.GetValue(c.kind), c.value) << "kind " << c.kind;
}

TEST(Kyureki, TermNameEmptyWithoutTerm) {
  TKyureki k;
  k.Compute(EncodeDate(2024, 3, 21));
  EXPECT_EQ(k.Term, -1);
  EXPECT_FALSE(k.IsTermDay());
  EXPECT_EQ(k.TermName(), "");
  // A Term set by hand outside the table names nothing either.
  k.Term = 24;
  EXPECT_EQ(k.TermName(), "");
}

TEST(Kyureki, RokuyoStepsThroughTheNames) {
  TKyureki k;
  // 2024-02-10 is old month 1, day 1, the 先勝 day of KnownDates. From there the index rises by one
  // a day over twelve days and wraps every six.
  k.Compute(EncodeDate(2024, 2, 10));  // month 1, day 1
  for (int i = 0; i < 12; ++i) {
    k.Compute(EncodeDate(2024, 2, 10) + i);
    EXPECT_EQ(k.RokuyoIndex(), i % 6);
    EXPECT_EQ(k.RokuyoName(), RokuyoNames()[i % 6]);
  }
  EXPECT_EQ(RokuyoNames()[0], Sjis("先勝"));
  EXPECT_EQ(RokuyoNames()[5], Sjis("赤口"));
  EXPECT_EQ(BranchNames()[0], Sjis("子"));
  EXPECT_EQ(BranchNames()[11], Sjis("亥"));
}

TEST(Kyureki, FreshObjectNamesARokuyoWithoutReadingOutsideTheTable) {
  // Before any Compute every field is zero; (0 + 0 - 2) must not index before the table.
  TKyureki k;
  EXPECT_EQ(k.Month, 0);
  EXPECT_EQ(k.Term, 0);
  // The index -2 taken modulo 6 gives 4, which the name table holds as 大安.
  EXPECT_EQ(k.RokuyoIndex(), 4);
  EXPECT_EQ(k.RokuyoName(), Sjis("大安"));
}

TEST(Kyureki, UnconvertibleDatesRaiseAndLeaveTheObjectAlone) {
  TKyureki k;
  k.Compute(EncodeDate(2024, 2, 10));
  // These are the extremes of DateSerial and the days just past 9999-12-31 and just before
  // 0001-01-01.
  for (DateSerial v : {std::numeric_limits<DateSerial>::min(), std::numeric_limits<DateSerial>::max(),
                       EncodeDate(9999, 12, 31) + 1, EncodeDate(1, 1, 1) - 1}) {
    EXPECT_THROW(k.Compute(v), EConvertError) << v;
    EXPECT_THROW(k.ComputeUncached(v), EConvertError) << v;
  }
  // After each throw the fields are still those of 2024-02-10 (month 1, day 1), so a failed
  // Compute changes nothing.
  EXPECT_EQ(k.Date, EncodeDate(2024, 2, 10));
  EXPECT_EQ(k.Month, 1);
  EXPECT_EQ(k.Day, 1);
}

TEST(Kyureki, FarDatesStillGiveCalendarValues) {
  // The bounds are checked only for range, not exact values, from year 1 to year 9999.
  for (DateSerial d : {EncodeDate(1, 1, 1), EncodeDate(1600, 6, 1), EncodeDate(2500, 6, 1), EncodeDate(9999, 12, 31)}) {
    TKyureki k;
    k.Compute(d);
    EXPECT_GE(k.Month, 1) << d;
    EXPECT_LE(k.Month, 12) << d;
    EXPECT_GE(k.Day, 1) << d;
    EXPECT_LE(k.Day, 30) << d;
  }
}

TEST(SunAngleBefore, FindsTheEquinoxAndLeavesItsAngle) {
  TKyureki k;
  const double n = EncodeDate(2024, 4, 1) + kDayNumberOffset;
  // Searching back in 90-degree steps from 2024-04-01 finds the angle 0 of the March equinox and
  // leaves it in Angle.
  const double equinox = k.SunAngleBefore(90, n);
  EXPECT_EQ(k.Angle, 0);
  EXPECT_EQ(std::trunc(equinox), EncodeDate(2024, 3, 20) + kDayNumberOffset);
  // From 32 days after the equinox, the 30-degree search finds the next term, which begins on
  // April 19.
  const double term = k.SunAngleBefore(30, equinox + 32);
  EXPECT_EQ(k.Angle, 30);
  EXPECT_EQ(std::trunc(term), EncodeDate(2024, 4, 19) + kDayNumberOffset);  // 穀雨
}

TEST(NewMoonBefore, FindsTheNewMoonOfFebruary2024) {
  const double tm = NewMoonBefore(EncodeDate(2024, 2, 20) + kDayNumberOffset);
  EXPECT_EQ(std::trunc(tm), EncodeDate(2024, 2, 10) + kDayNumberOffset);
  const double T = CenturiesAt(SplitInstant(tm));
  double d = std::fabs(MoonLongitude(T) - SunLongitude(T));
  // The difference is folded so that 359.9999 and 0.0001 degrees both count as close to
  // conjunction.
  if (d > 180) d = 360 - d;
  EXPECT_LT(d, 0.001);
}

// Instants around 1966-04 and 1993-04 where the search does not settle: after 15 steps it starts
// again from 26 days before the argument (and settles on an earlier new moon), after 30 it gives
// up and answers the argument plus 0.375.
TEST(NewMoonBefore, RestartAndGiveUpRules) {
  const struct {
    double tm;
    double expected;
    const char* label;
  } cases[] = {
      {2460360.0, 2460350.3341010772, "settles at once: 2024-02-10"},
      {2439220.0, 2439176.8269891315, "restarted, then settled"},
      {2439228.5, 2439176.8269896689, "restarted, then settled (half day)"},
      {2449084.0, 2449039.9209493292, "restarted, then settled (1993)"},
      {2439229.0, 2439229.375, "given up"},
      {2439232.0, 2439232.375, "given up again"},
  };
  // Settled cases need agreement to 1e-8, which is enough to tell the restarted search from a
  // plain one.
  for (const auto& c : cases) EXPECT_NEAR(NewMoonBefore(c.tm), c.expected, 1e-8) << c.label;
  // The given-up answer is exact: the argument plus 0.375, with no rounding.
  EXPECT_EQ(NewMoonBefore(2439229.0), 2439229.375);
}

// Longitudes of both series at a few instants spread over two centuries, to a billionth of a
// degree: any change to a coefficient or to the order of the sums shows here.
TEST(Series, KnownLongitudes) {
  const struct {
    double T;
    double sun;
    double moon;
  } cases[] = {
      {-0.9137, 145.21801293596235, 51.754017737873838}, {-0.5678, 1.1031825630892627, 189.21638769627521},
      {-0.0421, 202.94512891442787, 114.17156307709708}, {0.1234, 44.601406421527152, 203.75367068328202},
      {0.2468, 163.7793093498928, 194.07306596179453},   {0.8765, 153.67872279384784, 134.61716615899667},
  };
  // A tolerance of a billionth of a degree leaves no room for a reordered sum.
  for (const auto& c : cases) {
    EXPECT_NEAR(SunLongitude(c.T), c.sun, 1e-9) << "T = " << c.T;
    EXPECT_NEAR(MoonLongitude(c.T), c.moon, 1e-9) << "T = " << c.T;
  }
}

TEST(Searches, AbsurdInstantsEndWithoutHanging) {
  TKyureki k;
  // NaN, infinity and values of magnitude 1e17 and more must still return. The results are thrown
  // away because only termination is tested.
  for (double tm :
       {1e17, -1e17, 1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    (void)k.SunAngleBefore(30, tm);
    (void)NewMoonBefore(tm);
  }
  SUCCEED();
}

TEST(MoonLongitude, StaysWithinCircle) {
  // About 5715 samples of T from -2 to 2 must each give a longitude in the half-open range 0 to
  // 360.
  for (double t = -2.0; t <= 2.0; t += 0.0007) {
    const double l = MoonLongitude(t);
    ASSERT_GE(l, 0.0) << t;
    ASSERT_LT(l, 360.0) << t;
  }
}

}  // namespace
}  // namespace hol
