/*
 * Tests the reminder-days setting. Loading falls back to kDefaultReminderDays when the file, the
 * REMINDERDAYS line or its value is missing. Saving replaces that key whatever its case, sorts the
 * lines and makes missing folders. Parsing needs exactly eight integers from -1 to 366 and throws
 * EConvertError with an exact message otherwise.
 */
#include "textfiles/reminder_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"
#include "common/safe_file.h"
#include "support/temp_folder.h"

namespace hol {
namespace {

TEST(ReminderSettings, DefaultsWithoutAFileOrALine) {
  const testing::TTempFolder dir;
  EXPECT_EQ(LoadReminderDays(dir.File("missing.ini")), kDefaultReminderDays);
  EXPECT_EQ(LoadReminderDays(dir.Write("other.ini", "WINDOWINFO=0,1,2,3,4\r\n")), kDefaultReminderDays);
  EXPECT_EQ(LoadReminderDays(dir.Write("empty.ini", "REMINDERDAYS=\r\n")), kDefaultReminderDays);
  // The default eight values, in the comma form written after REMINDERDAYS= in the file.
  EXPECT_EQ(ReminderDaysText(kDefaultReminderDays), "1,1,0,0,3,0,3,0");
}

TEST(ReminderSettings, AreWrittenBesideTheEditorsOwnLines) {
  const testing::TTempFolder dir;
  const std::string path =
      dir.Write("holiday-editor.ini", "WINDOWINFO=0,1,2,3,4\r\nreminderdays=9,9,9,9,9,9,9,9\r\nkept\r\n");
  // The values include both ends of the allowed range, -1 and 366, so the round trip below shows
  // that the limits are kept.
  SaveReminderDays(path, {2, 1, -1, 0, 7, 0, 3, 366});
  // The key is found whatever its case and replaced in place; the lines are sorted as the
  // editor sorts them.
  EXPECT_EQ(ReadWholeFile(path), "kept\r\nREMINDERDAYS=2,1,-1,0,7,0,3,366\r\nWINDOWINFO=0,1,2,3,4\r\n");
  EXPECT_EQ(LoadReminderDays(path), (TReminderDays{2, 1, -1, 0, 7, 0, 3, 366}));
  // A settings file that is not there yet is made, with its folder.
  const std::string fresh = dir.File("config/holiday-editor/holiday-editor.ini");
  SaveReminderDays(fresh, kDefaultReminderDays);
  EXPECT_EQ(ReadWholeFile(fresh), "REMINDERDAYS=1,1,0,0,3,0,3,0\r\n");
}

TEST(ReminderSettings, ReadsTheNumbersOfTheSettingsFile) {
  // A leading '$' is skipped before the eight numbers, and -1 is read like any other allowed
  // value.
  EXPECT_EQ(ParseReminderDays("$3,1,0,0,3,0,3,-1"), (TReminderDays{3, 1, 0, 0, 3, 0, 3, -1}));
  struct TCase {
    const char* Text;
    const char* Message;
  };
  const TCase wrong[] = {
      {"1,1,0", "'1,1,0' はお知らせの日数ではありません (種類ごとに 8 個の数)"},
      {"1,1,0,0,3,0,3,0,0", "'1,1,0,0,3,0,3,0,0' はお知らせの日数ではありません (種類ごとに 8 個の数)"},
      {"1,1,0,0,x,0,3,0", "'x' は整数ではありません"},
      {"1,1,0,0,367,0,3,0", "'367' はお知らせの日数ではありません (-1 から 366)"},
      {"1,1,-2,0,3,0,3,0", "'-2' はお知らせの日数ではありません (-1 から 366)"},
  };
  // Each bad text must throw. For a wrong count the message quotes the whole text, but for a
  // non-integer or an out-of-range value it quotes only that item.
  for (const TCase& c : wrong) {
    try {
      ParseReminderDays(c.Text);
      ADD_FAILURE() << c.Text << " was read";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}

}  // namespace
}  // namespace hol
