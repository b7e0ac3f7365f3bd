// The picture of the rule dialog in the README, written to the path in HOLIDAY_RULE_DIALOG_SHOT.
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/rule_dialog.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "rules/holiday_op.h"
#include "rules/rule_codes.h"
#include "scripted_prompts.h"

namespace hol::test {
namespace {

// Renders the rule dialog with one filled-in holiday rule and saves it as an image to the path in
// HOLIDAY_RULE_DIALOG_SHOT, skipping the test when that variable is unset. The rule is built field
// by field through a THolidayOp on a THolidayData, then loaded into TForm2, sized and grabbed.
TEST(RuleDialogPicture, WritesTheDialogWhenAsked) {
  const char* path = std::getenv("HOLIDAY_RULE_DIALOG_SHOT");
  if (!path) GTEST_SKIP() << "HOLIDAY_RULE_DIALOG_SHOT not set";
  ScopedToday today(EncodeDate(2026, 6, 1));
  TScriptedPrompts prompts;
  TForm2 dialog(prompts);
  dialog.setWindowTitle(QStringLiteral("イベントの編集"));
  THolidayData rule;
  THolidayOp op(&rule);
  op.SetText(0, Sjis("成人の日"));
  op.SetField(rfKind, rkHoliday);
  op.SetField(rfSubstType, stLater);
  op.SetFlag(flBold, true);
  op.SetField(rfBackMode, bmAlways);
  op.SetField(rfSize, dsMedium);
  op.SetField(rfStart, 200001);
  op.SetField(rfEnd, kOpenEndYM);
  op.SetField(rfMonthMode, mmListedMonths);
  op.SetField(rfMonthMask, MonthBit(1));
  op.SetFlag(flDayMode, true);
  op.SetField(rfDayMode, dmNthWeek);
  op.SetField(rfNumber, WeekOfMonthBit(2));
  op.SetField(rfWeekdays, WeekdayBit(wdMonday));
  dialog.LoadRule(&rule);
  // Without this the widget keeps its default size, so the image could crop or pad the loaded
  // fields.
  dialog.adjustSize();
  const QImage image = dialog.grab().toImage();
  // The environment bytes are decoded with the local 8-bit codec, and a failed write fails the
  // test.
  ASSERT_TRUE(image.save(QString::fromLocal8Bit(path)));
}

}  // namespace
}  // namespace hol::test
