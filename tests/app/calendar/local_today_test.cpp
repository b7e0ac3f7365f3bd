// "Today" in the windows is the local date: between 00:00 and 09:00 in Japan, when UTC still has
// the day before, the calendar opens on the Japanese date and colours it as today, and a new
// rule starts on it.
#include <QLabel>
#include <ctime>

#include "app/calendar/calendar_page.h"
#include "common/clock.h"
#include "controls/diary.h"
#include "main_window_fixture.h"
#include "support/time_zone.h"

namespace hol::test {
namespace {

TEST_F(MainWindowTest, TodayIsTheLocalDateEarlyInTheMorningInJapan) {
  const testing::ScopedTimeZone japan("JST-9");
  const ScopedNow night(1714494600);  // 2024-05-01 01:30 in Japan, 2024-04-30 16:30 UTC
  const DateSerial may_1 = EncodeDate(2024, 5, 1);
  Start();
  EXPECT_EQ(Window().CalendarPage()->MonthGrid()->Date(), may_1);
  const TCellColors& colors = Window().CalendarLook().Colors;
  EXPECT_EQ(TDayQuery(Rules(), colors).Day(may_1).Color, colors.TodayCellColor);
  EXPECT_NE(TDayQuery(Rules(), colors).Day(may_1 - 1).Color, colors.TodayCellColor);

  QString line;
  prompts_.Dialogs = {[&line](QDialog& dialog) {
    if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("RuleLine"))) line = label->text();
    return false;
  }};
  Actions().Add->trigger();
  EXPECT_TRUE(line.startsWith(QStringLiteral("5月1日"))) << line.toStdString();
}

}  // namespace
}  // namespace hol::test
