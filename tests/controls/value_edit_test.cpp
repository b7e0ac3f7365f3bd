/*
 * Tests TValueEdit, a numeric line edit, and TValueSpin, which pairs such an edit with a TUpDown
 * arrow pair and keeps its value between Min and Max. The tests drive the widgets with key, mouse
 * and focus events sent straight to them, then read back the text, Value() and ScaledValue(), and
 * the signals caught by QSignalSpy. The Edit helper sets the scale before the text and puts the
 * caret at the end, so typed keys append. The Spin helper sets Max before Min and clears its spy,
 * so each test counts only its own emissions.
 */
#include "controls/value_edit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "common/errors.h"
#include "controls/up_down.h"
#include "controls/value_spin.h"
#include "support/qt_test_support.h"

namespace hol {
namespace {

// Types each character of a text as a key press carrying that character.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // With Key_unknown the edit can judge each key only by its text, so the filtering tested below
    // rests on the character and not on a key code.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// An edit with the given text, the caret at its end.
struct Edit {
  explicit Edit(const QString& text, int scale = 0) {
    edit.SetScale(scale);
    edit.setText(text);
    // With the caret at the end, typed keys append: "2000.0" plus "4" gives "2000.04".
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
  }
  TValueEdit edit;
};

TEST(ValueEdit, Creation) {
  TValueEdit edit;
  // A new edit reads "0", not an empty text, and MaxColumn 0 puts no limit on the length, as the
  // TypedKeys cases with 0 show.
  EXPECT_EQ(edit.text(), QStringLiteral("0"));
  EXPECT_EQ(edit.width(), 40);
  EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
  EXPECT_EQ(edit.Value(), 0);
  EXPECT_EQ(edit.Scale(), 0);
  EXPECT_EQ(edit.Base(), 1);
  EXPECT_EQ(edit.MaxColumn(), 0);
}

TEST(ValueEdit, NormalForm) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"007", "7"}, {"0", "0"},   {"00.5", "0.5"}, {".5", "0.5"},
               {"", ""},     {"000", "0"}, {"10", "10"},    {"0.", "0."}};
  // One table checks both NormalizeText and setText: leading zeros go, one zero stays before a
  // point, ".5" gains a zero, a trailing point stays and an empty text stays empty.
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    TValueEdit edit;
    edit.setText(QString::fromUtf8(c.in));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.out)) << "the edit keeps its text in normal form: " << c.in;
  }
}

TEST(ValueEdit, TypedKeys) {
  struct Case {
    const char* start;
    int scale;
    // 0 leaves the length free; with 4 the edit keeps the last four characters, so "1234" plus "5"
    // becomes "2345".
    int max_column;
    // Type sends each character as its own key, so "07" into an empty edit is "0" and then a "7"
    // that replaces the lone zero.
    const char* keys;
    const char* result;
    const char* label;
  } cases[] = {
      {"0", 0, 0, "5", "5", "a digit replaces the lone zero"},
      {"", 0, 0, "07", "7", "0 then 7 into an empty edit"},
      {"1.5", 0, 0, ".", "1.5", "a second point is refused"},
      {"2000.04", 2, 0, "1", "2000.04", "no third decimal"},
      {"2000.0", 2, 0, "4", "2000.04", "second decimal accepted"},
      {"12", 0, 0, "a- +x", "12", "letters, signs and spaces are swallowed"},
      {"", 0, 0, ".5", "0.5", "a leading point gets a zero"},
      {"0", 0, 0, ".", "0.", "a point after zero"},
      {"1234", 0, 4, "5", "2345", "MaxColumn drops characters from the front"},
      {"9", 0, 0, "\xef\xbc\x91", "9", "full-width digits are swallowed"},
  };
  for (const auto& c : cases) {
    Edit e(QString::fromUtf8(c.start), c.scale);
    e.edit.SetMaxColumn(c.max_column);
    Type(&e.edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(e.edit.text(), QString::fromUtf8(c.result)) << c.label;
  }
}

TEST(ValueEdit, BackspaceIsAcceptedAtTheDecimalLimit) {
  Edit e(QStringLiteral("2000.04"), 2);
  // The decimal limit refuses only added digits, so Backspace still takes the second decimal away.
  QTest::keyClick(&e.edit, Qt::Key_Backspace);
  EXPECT_EQ(e.edit.text(), QStringLiteral("2000.0"));
}

TEST(ValueEdit, DecimalLimitAppliesOnlyBehindThePoint) {
  Edit e(QStringLiteral("2000.04"), 2);
  // Position 1 lies between the "2" and the first "0", in the integer part, which has no digit
  // limit.
  e.edit.setCursorPosition(1);
  QTest::keyClick(&e.edit, Qt::Key_1);
  EXPECT_EQ(e.edit.text(), QStringLiteral("21000.04"));
}

TEST(ValueEdit, TypingOverASelectionAtTheDecimalLimitReplacesIt) {
  // Tabbing into the edit selects all of it; the caret counts from the selection's start.
  Edit e(QStringLiteral("2000.04"), 2);
  e.edit.selectAll();
  // The whole selection is replaced, so the two decimals already behind the point don't block the
  // key.
  QTest::keyClick(&e.edit, Qt::Key_1);
  EXPECT_EQ(e.edit.text(), QStringLiteral("1"));
}

TEST(ValueEdit, ClipboardShortcutsStillWork) {
  QApplication::clipboard()->setText(QStringLiteral("35"));
  Edit e(QStringLiteral("12"));
  // The filter must let modified keys through: Ctrl+V pastes at the caret at the end and Ctrl+A
  // selects everything.
  QTest::keyClick(&e.edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e.edit.text(), QStringLiteral("1235"));
  QTest::keyClick(&e.edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(e.edit.selectedText(), QStringLiteral("1235"));
}

TEST(ValueEdit, DeleteKeyIsAKeyNotACharacter) {
  // X11 gives the Delete key the text DEL (127); it deletes and is never swallowed.
  Edit e(QStringLiteral("2000.04"), 2);
  // Position 5 is just behind the point, so Delete removes the "0" there: "2000.04" becomes
  // "2000.4".
  e.edit.setCursorPosition(5);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
  QApplication::sendEvent(&e.edit, &press);
  EXPECT_EQ(e.edit.text(), QStringLiteral("2000.4"));
}

TEST(ValueEdit, CaretFollowsTheKeyAfterARewrite) {
  Edit e(QStringLiteral("0"));
  e.edit.setCursorPosition(0);
  QTest::keyClick(&e.edit, Qt::Key_7);
  EXPECT_EQ(e.edit.text(), QStringLiteral("7"));
  // After "0" is rewritten to "7" the caret sits behind the 7; left at 0, the next key would give
  // "87".
  EXPECT_EQ(e.edit.cursorPosition(), 1);
  QTest::keyClick(&e.edit, Qt::Key_8);
  EXPECT_EQ(e.edit.text(), QStringLiteral("78"));
}

TEST(ValueEdit, PastedTextFollowsTheKeyRules) {
  Edit e(QStringLiteral("12"));
  e.edit.insert(QStringLiteral("3a"));
  e.edit.insert(QStringLiteral("-4"));
  // A text with any refused character is refused whole, so neither the 3 of "3a" nor the 4 of "-4"
  // gets in.
  EXPECT_EQ(e.edit.text(), QStringLiteral("12"));
  e.edit.insert(QStringLiteral("3.5"));
  EXPECT_EQ(e.edit.text(), QStringLiteral("123.5"));
}

TEST(ValueEdit, ValueAndScaledValueReads) {
  struct Case {
    const char* text;
    int scale;
    int base;
    int32_t value;
    int32_t scaled;
  } cases[] = {
      {"2000.04", 2, 1, 200004, 200004},
      {"2000.4", 2, 1, 20004, 200040},
      {"2000", 2, 1, 2000, 200000},
      {"0.00", 2, 1, 0, 0},
      {"", 2, 1, 0, 0},
      {"1.5", 0, 1, 15, 15},
      {"12.5", 1, 10, 125, 1250},
      {"7", 0, 1, 7, 7},
  };
  // Value() reads the digits with the point dropped ("2000.4" gives 20004); ScaledValue() first
  // pads the decimals to the scale (200040) and, with base 10, multiplies by it: "12.5" at scale 1
  // gives 125 × 10 = 1250.
  for (const auto& c : cases) {
    TValueEdit edit;
    edit.SetScale(c.scale);
    edit.setText(QString::fromUtf8(c.text));
    // The text is written again after SetBase because a base write can rewrite the text, as
    // SetBase(1) turns "7" into "7.00" in the next test.
    if (c.base != 1) {
      edit.SetBase(c.base);
      edit.setText(QString::fromUtf8(c.text));
    }
    EXPECT_EQ(edit.Value(), c.value) << c.text;
    EXPECT_EQ(edit.ScaledValue(), c.scaled) << c.text;
  }
}

TEST(ValueEdit, ScaledValueWrites) {
  struct Case {
    int scale;
    int32_t value;
    const char* text;
  } cases[] = {{2, 200004, "2000.04"}, {2, 5, "0.05"}, {2, 0, "0.00"},
               {0, 200004, "200004"},  {1, 42, "4.2"}, {2, -5, "-0.05"}};
  for (const auto& c : cases) {
    TValueEdit edit;
    edit.SetScale(c.scale);
    // The point goes scale digits from the right, with zeros filling in front: 5 at scale 2 gives
    // "0.05" and -5 gives "-0.05".
    edit.SetScaledValue(c.value);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(edit.ScaledValue(), c.value) << c.value;
  }
}

TEST(ValueEdit, BaseAndScaleWrites) {
  TValueEdit edit;
  edit.SetScale(2);
  edit.setText(QStringLiteral("7"));
  // Base 0 is refused: the base stays 1 and the text is left as it is.
  edit.SetBase(0);
  EXPECT_EQ(edit.Base(), 1);
  EXPECT_EQ(edit.text(), QStringLiteral("7"));
  edit.SetBase(1);
  EXPECT_EQ(edit.text(), QStringLiteral("7.00"));

  edit.setText(QStringLiteral("3.25"));
  // The third decimal is dropped: "3.25" gives "3.2", not "3.3".
  edit.SetScale(1);
  EXPECT_EQ(edit.text(), QStringLiteral("3.2"));
  EXPECT_EQ(edit.Scale(), 1);
}

TEST(ValueEdit, TooManyDigitsRaiseTheConversionError) {
  TValueEdit edit;
  // Eleven digits exceed the largest 32-bit integer, 2147483647, so Value() throws and quotes the
  // text in its message.
  edit.setText(QStringLiteral("99999999999"));
  try {
    (void)edit.Value();
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "'99999999999' は整数ではありません");
  }
  edit.SetScale(2);
  // 99999999 fits as a Value(), but at scale 2 it becomes 9999999900, which does not fit, so only
  // ScaledValue() throws.
  edit.setText(QStringLiteral("99999999"));
  EXPECT_THROW((void)edit.ScaledValue(), EConvertError);
}

TEST(ValueEdit, ValueChangedSeesTheNormalisedTextOncePerChange) {
  TValueEdit edit;
  QSignalSpy value_changed(&edit, &TValueEdit::valueChanged);
  std::vector<QString> seen;  // the text a listener reads at each emission
  // The listener reads the text at each emission, which shows that the signal comes after
  // normalisation: "007" is seen as "7", and only once.
  QObject::connect(&edit, &TValueEdit::valueChanged, &edit, [&] { seen.push_back(edit.text()); });
  edit.setText(QStringLiteral("007"));
  EXPECT_EQ(value_changed.count(), 1);
  EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("7")});
}

// Sends a widget the focus events the window system sends when the focus comes and goes.
void FocusInAndOut(QWidget* widget) {
  // The events go straight to the widget, so it gets them whether or not its window is active.
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &in);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &out);
}

TEST(ValueEdit, FocusEnteredAndExited) {
  TValueEdit edit;
  test::SignalOrder order;
  order.Watch(&edit, &TValueEdit::focusEntered, "focusEntered");
  order.Watch(&edit, &TValueEdit::focusExited, "focusExited");
  FocusInAndOut(&edit);
  // The two signals must come in the same order as the focus events.
  EXPECT_EQ(order.Names(), (std::vector<std::string>{"focusEntered", "focusExited"}));
}

// A spin with Min 1 and Max 52 that watches valueChanged().
struct Spin {
  Spin() {
    spin.SetMax(52);
    // Min 1 lifts the starting value 0 to 1; the spy, built before this body runs, records that
    // emission, hence the clear() below.
    spin.SetMin(1);
    spin.show();
    value_changed.clear();  // the set-up is not counted
  }
  QString Text() const { return spin.Edit()->text(); }
  // The values valueChanged() carried so far.
  std::vector<int> Values() const {
    std::vector<int> values;
    // The first argument of each emission is the new value.
    for (const QList<QVariant>& args : value_changed) values.push_back(args.at(0).toInt());
    return values;
  }
  TValueSpin spin;
  // Declared after spin, so it is built after the spin and destroyed before it.
  QSignalSpy value_changed{&spin, &TValueSpin::valueChanged};
};

TEST(ValueSpin, CreationAndLayout) {
  TValueSpin spin;
  // The spin is the edit, a 2-pixel gap and 16 pixels of arrows; at 100 × 24 the edit gets 100 -
  // 16 - 2 = 82 and the arrows start at 84.
  EXPECT_EQ(spin.width(), spin.Edit()->width() + 16 + 2);
  EXPECT_EQ(spin.Value(), 0);
  EXPECT_EQ(spin.Edit()->text(), QStringLiteral("0"));
  spin.resize(100, 24);
  spin.show();
  EXPECT_EQ(spin.Edit()->geometry(), QRect(0, 0, 82, 24));
  EXPECT_EQ(spin.UpDown()->geometry(), QRect(84, 0, 16, 24));
}

TEST(ValueSpin, TypedValuesAreKeptInRange) {
  Spin s;
  EXPECT_EQ(s.spin.Value(), 1);
  s.spin.Edit()->selectAll();
  // selectAll() lets the 9 replace the "1"; the second 9 makes 99, which is above Max and is
  // rewritten to 52.
  QTest::keyClick(s.spin.Edit(), Qt::Key_9);
  EXPECT_EQ(s.Values(), std::vector<int>{9});
  QTest::keyClick(s.spin.Edit(), Qt::Key_9);
  EXPECT_EQ(s.Text(), QStringLiteral("52"));
  EXPECT_EQ(s.spin.Value(), 52);
  EXPECT_EQ(s.Values(), (std::vector<int>{9, 52}));

  s.spin.Edit()->selectAll();
  // Erasing everything leaves a value of 0, below Min, so the spin puts back 1.
  QTest::keyClick(s.spin.Edit(), Qt::Key_Backspace);
  EXPECT_EQ(s.Text(), QStringLiteral("1"));
  EXPECT_EQ(s.spin.Value(), 1);
  EXPECT_EQ(s.Values(), (std::vector<int>{9, 52, 1}));
}

TEST(ValueSpin, ValueWrites) {
  Spin s;
  s.spin.SetValue(1);
  EXPECT_EQ(s.value_changed.count(), 0) << "writing the current value emits nothing";
  s.spin.SetValue(30);
  EXPECT_EQ(s.Text(), QStringLiteral("30"));
  EXPECT_EQ(s.Values(), std::vector<int>{30});
  // 1000 is above Max, so 52 is kept, shown and emitted.
  s.spin.SetValue(1000);
  EXPECT_EQ(s.spin.Value(), 52);
  EXPECT_EQ(s.Text(), QStringLiteral("52"));
  EXPECT_EQ(s.Values(), (std::vector<int>{30, 52}));
}

TEST(ValueSpin, ArrowsStepByIncrementAndKeysByOne) {
  Spin s;
  QSignalSpy arrow_clicked(s.spin.UpDown(), &TUpDown::arrowClicked);
  // Up from 1 gives 6; two downs give 1, then -4, which is held at Min and emits nothing; the
  // arrows still report all three clicks.
  s.spin.SetIncrement(5);
  QTest::mouseClick(s.spin.UpDown()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(s.spin.Value(), 6);
  QTest::mouseClick(s.spin.UpDown()->DownButton(), Qt::LeftButton);
  QTest::mouseClick(s.spin.UpDown()->DownButton(), Qt::LeftButton);
  EXPECT_EQ(s.spin.Value(), 1);
  EXPECT_EQ(s.Values(), (std::vector<int>{6, 1})) << "the second down click stays at Min";
  std::vector<TUDBtnType> arrows;
  for (const QList<QVariant>& args : arrow_clicked) arrows.push_back(args.at(0).value<TUDBtnType>());
  EXPECT_EQ(arrows, (std::vector<TUDBtnType>{btNext, btPrev, btPrev}));
  // The arrow keys step by 1 whatever the increment is, and they too stop at Min.
  QTest::keyClick(&s.spin, Qt::Key_Up);
  EXPECT_EQ(s.spin.Value(), 2);
  QTest::keyClick(&s.spin, Qt::Key_Down);
  QTest::keyClick(&s.spin, Qt::Key_Down);
  EXPECT_EQ(s.spin.Value(), 1);
  EXPECT_EQ(s.Text(), QStringLiteral("1"));
}

TEST(ValueSpin, RangeWritesBringTheValueIn) {
  Spin s;
  s.spin.SetValue(10);
  s.value_changed.clear();
  // Raising Min above the value pulls the value up to it, and lowering Max below the value pulls
  // it down, each with one emission.
  s.spin.SetMin(20);
  EXPECT_EQ(s.spin.Value(), 20);
  EXPECT_EQ(s.Values(), std::vector<int>{20});
  s.spin.SetMax(15);
  EXPECT_EQ(s.spin.Value(), 15);
  EXPECT_EQ(s.Text(), QStringLiteral("15"));
  EXPECT_EQ(s.Values(), (std::vector<int>{20, 15}));
}

TEST(ValueSpin, AnotherListenerOnTheEditLeavesTheSpinWorking) {
  Spin s;
  QSignalSpy edit_changed(s.spin.Edit(), &TValueEdit::valueChanged);
  s.spin.Edit()->selectAll();
  QTest::keyClick(s.spin.Edit(), Qt::Key_9);
  QTest::keyClick(s.spin.Edit(), Qt::Key_9);
  // The edit emits for 99 too, but the spin passes on only 9 and 52, so 99 never reaches the
  // spin's listeners.
  EXPECT_EQ(edit_changed.count(), 3) << "9, 99 and its correction to 52";
  EXPECT_EQ(s.Text(), QStringLiteral("52"));
  EXPECT_EQ(s.Values(), (std::vector<int>{9, 52}));
}

TEST(ValueSpin, PassesOnTheFocusSignalsOfItsEdit) {
  Spin s;
  test::SignalOrder order;
  order.Watch(&s.spin, &TValueSpin::focusEntered, "focusEntered");
  order.Watch(&s.spin, &TValueSpin::focusExited, "focusExited");
  // The focus events go to the edit, yet the signals are the spin's.
  FocusInAndOut(s.spin.Edit());
  EXPECT_EQ(order.Names(), (std::vector<std::string>{"focusEntered", "focusExited"}));
}

TEST(ValueSpin, DisablingDisablesEditAndArrows) {
  Spin s;
  // Disabling the spin reaches its edit and both arrows.
  s.spin.setEnabled(false);
  EXPECT_FALSE(s.spin.Edit()->isEnabled());
  EXPECT_FALSE(s.spin.UpDown()->UpButton()->isEnabled());
  EXPECT_FALSE(s.spin.UpDown()->DownButton()->isEnabled());
  s.spin.setEnabled(true);
  EXPECT_TRUE(s.spin.Edit()->isEnabled());
}

TEST(ValueSpin, AnOverlongPasteGivesMax) {
  Spin s;
  // Twelve digits are more than an integer holds; the spin shows Max instead of raising an error.
  s.spin.Edit()->setText(QStringLiteral("123456789012"));
  EXPECT_EQ(s.spin.Value(), 52);
  EXPECT_EQ(s.Text(), QStringLiteral("52"));
}

}  // namespace
}  // namespace hol
