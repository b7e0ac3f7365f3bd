// holidef official-check: the built program against lists made here and data/Holiday.def.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "holidef_runner.h"
#include "support/test_files.h"

namespace hol {
namespace {

using testing::RunHolidefExe;
using testing::TTempDir;

using testing::kShippedHolidayDef;

// Writes a list as published (code page 932, CR LF, the header) and returns its path.
std::string WriteList(const TTempDir& dir, const std::vector<std::string>& lines) {
  std::string text = Sjis("国民の祝日・休日月日,国民の祝日・休日名称") + "\r\n";
  for (const std::string& line : lines) text += Sjis(line) + "\r\n";
  // Every call writes the same file name, so a later list replaces the earlier one in the same
  // folder.
  const std::string path = dir.File("syukujitsu.csv");
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// May 2019: the enthronement between two citizens' holidays, and a substitute holiday.
const std::vector<std::string> kMay2019 = {
    "2019/4/29,昭和の日",  "2019/4/30,休日",      "2019/5/1,休日（祝日扱い）", "2019/5/2,休日",
    "2019/5/3,憲法記念日", "2019/5/4,みどりの日", "2019/5/5,こどもの日",       "2019/5/6,休日",
};

// All 22 days off of 2019 are listed, and only 5/1 is named otherwise than in the shipped file.
// The dates agree, so the status is 0 and the differing name is shown apart without being counted.
TEST(HolidefOfficialCheck, AgreeingDatesWithOtherNamesShownApart) {
  TTempDir dir;
  std::vector<std::string> lines;
  // The whole of 2019 is compared: the year's other days off are listed too.
  for (const char* day : {"2019/1/1,元日", "2019/1/14,成人の日", "2019/2/11,建国記念の日", "2019/3/21,春分の日"})
    lines.push_back(day);
  lines.insert(lines.end(), kMay2019.begin(), kMay2019.end());
  for (const char* day : {"2019/7/15,海の日", "2019/8/11,山の日", "2019/8/12,休日", "2019/9/16,敬老の日",
                          "2019/9/23,秋分の日", "2019/10/14,体育の日", "2019/10/22,即位礼正殿の儀",
                          "2019/11/3,文化の日", "2019/11/4,休日", "2019/11/23,勤労感謝の日"})
    lines.push_back(day);
  const std::string list = WriteList(dir, lines);
  const auto r = RunHolidefExe({"official-check", list, kShippedHolidayDef});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  // The year range 2019-2019 is taken from the dates the list holds.
  EXPECT_EQ(r.Out, "official list " + list +
                       ": 2019-2019, 22 days off; ours: 22\n"
                       "names that differ (not counted):\n"
                       "  2019-05-01 (水)  list: 休日（祝日扱い）  ours: 天皇の即位の日\n"
                       "0 missing, 0 in excess, 1 named otherwise: the dates agree\n");
}

TEST(HolidefOfficialCheck, ADateAddedAndOneRemoved) {
  TTempDir dir;
  // Every day off of 2019 but the substitute holiday 5/6, and a day ours does not have.
  std::vector<std::string> lines;
  // 5/6 is left out and 6/3 is added, so both totals stay at 22. Only the per-date comparison
  // reveals the difference, and it gives status 1.
  lines = {"2019/1/1,元日",
           "2019/1/14,成人の日",
           "2019/2/11,建国記念の日",
           "2019/3/21,春分の日",
           "2019/4/29,昭和の日",
           "2019/4/30,休日",
           "2019/5/1,天皇の即位の日",
           "2019/5/2,休日",
           "2019/5/3,憲法記念日",
           "2019/5/4,みどりの日",
           "2019/5/5,こどもの日",
           "2019/6/3,休日",
           "2019/7/15,海の日",
           "2019/8/11,山の日",
           "2019/8/12,休日",
           "2019/9/16,敬老の日",
           "2019/9/23,秋分の日",
           "2019/10/14,体育の日",
           "2019/10/22,即位礼正殿の儀",
           "2019/11/3,文化の日",
           "2019/11/4,休日",
           "2019/11/23,勤労感謝の日"};
  const std::string list = WriteList(dir, lines);
  const auto r = RunHolidefExe({"official-check", list, kShippedHolidayDef});
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_EQ(r.Out, "official list " + list +
                       ": 2019-2019, 22 days off; ours: 22\n"
                       "missing from ours:\n"
                       "  2019-06-03 (月)  list: 休日  ours: -\n"
                       "in excess in ours:\n"
                       "  2019-05-06 (月)  list: -  ours: 振替休日\n"
                       "1 missing, 1 in excess, 0 named otherwise: the dates differ\n");
}

TEST(HolidefOfficialCheck, UnreadableListsAndMissingFiles) {
  TTempDir dir;
  // 4/31 does not exist, and the third entry has no comma. Both faults are reported in one run,
  // each with its line (3 and 4), and nothing goes to standard output.
  const std::string list = WriteList(dir, {"2019/4/29,昭和の日", "2019/4/31,休日", "ゴールデンウィーク"});
  const auto r = RunHolidefExe({"official-check", list, kShippedHolidayDef});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "holidef: " + list + ":3: no such date: 2019/4/31,休日\nholidef: " + list +
                       ":4: not a date and a name: ゴールデンウィーク\n");

  // A date named twice: the second line is named with the first.
  const std::string twice = WriteList(dir, {"2019/4/29,昭和の日", "2019/4/30,休日", "2019/04/29,休日"});
  const auto repeated = RunHolidefExe({"official-check", twice, kShippedHolidayDef});
  EXPECT_EQ(repeated.Status, 2);
  EXPECT_EQ(repeated.Err, "holidef: " + twice + ":4: the date of an earlier line again (line 2): 2019/04/29,休日\n");

  // An empty file has no header either, and is refused as holding no date.
  const std::string empty = dir.File("empty.csv");
  std::ofstream(empty, std::ios::binary) << "";
  const auto none = RunHolidefExe({"official-check", empty, kShippedHolidayDef});
  EXPECT_EQ(none.Status, 2);
  EXPECT_EQ(none.Err, "holidef: " + empty + ": no date in the list\n");

  // A missing list, no arguments at all, or a missing definition file each end with status 2.
  EXPECT_EQ(RunHolidefExe({"official-check", dir.File("nothing.csv"), kShippedHolidayDef}).Status, 2);
  EXPECT_EQ(RunHolidefExe({"official-check"}).Status, 2);
  const std::string good = WriteList(dir, kMay2019);
  EXPECT_EQ(RunHolidefExe({"official-check", good, dir.File("nothing.def")}).Status, 2);
}

}  // namespace
}  // namespace hol
