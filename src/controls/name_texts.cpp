// The almanac's and the rules' fixed names, translated for the windows.
#include "controls/name_texts.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

#include "almanac/seasonal_days.h"

namespace hol {
namespace {

// Looks up entry index of a table and passes it through QCoreApplication::translate in the context
// "names". An index below 0, or at or past N, gives an empty QString, so callers may pass any int.
// The negative check comes before the cast to size_t, so -1 cannot wrap into a huge index.
template <size_t N>
QString Translated(const std::array<const char*, N>& table, int index) {
  if (index < 0 || static_cast<size_t>(index) >= N) return {};
  return QCoreApplication::translate("names", table[static_cast<size_t>(index)]);
}

// QT_TRANSLATE_NOOP only marks each text for translation extraction and leaves the pointer as it
// is. Translation happens in Translated at lookup, so the language in effect at call time is the
// one used. Entry order is the index order that KindText callers pass.
constexpr std::array<const char*, 8> kKinds = {
    QT_TRANSLATE_NOOP("names", "祝日"),   QT_TRANSLATE_NOOP("names", "休日"),
    QT_TRANSLATE_NOOP("names", "定期"),   QT_TRANSLATE_NOOP("names", "行事"),
    QT_TRANSLATE_NOOP("names", "記念日"), QT_TRANSLATE_NOOP("names", "一般"),
    QT_TRANSLATE_NOOP("names", "年数付"), QT_TRANSLATE_NOOP("names", "特殊")};

constexpr std::array<const char*, 6> kRokuyo = {
    QT_TRANSLATE_NOOP("names", "先勝"), QT_TRANSLATE_NOOP("names", "友引"),
    QT_TRANSLATE_NOOP("names", "先負"), QT_TRANSLATE_NOOP("names", "仏滅"),
    QT_TRANSLATE_NOOP("names", "大安"), QT_TRANSLATE_NOOP("names", "赤口")};

// The 24 solar terms, 春分 at index 0. Their order must match the term index that TermText callers
// pass.
constexpr std::array<const char*, 24> kTerms = {
    QT_TRANSLATE_NOOP("names", "春分"), QT_TRANSLATE_NOOP("names", "清明"),
    QT_TRANSLATE_NOOP("names", "穀雨"), QT_TRANSLATE_NOOP("names", "立夏"),
    QT_TRANSLATE_NOOP("names", "小満"), QT_TRANSLATE_NOOP("names", "芒種"),
    QT_TRANSLATE_NOOP("names", "夏至"), QT_TRANSLATE_NOOP("names", "小暑"),
    QT_TRANSLATE_NOOP("names", "大暑"), QT_TRANSLATE_NOOP("names", "立秋"),
    QT_TRANSLATE_NOOP("names", "処暑"), QT_TRANSLATE_NOOP("names", "白露"),
    QT_TRANSLATE_NOOP("names", "秋分"), QT_TRANSLATE_NOOP("names", "寒露"),
    QT_TRANSLATE_NOOP("names", "霜降"), QT_TRANSLATE_NOOP("names", "立冬"),
    QT_TRANSLATE_NOOP("names", "小雪"), QT_TRANSLATE_NOOP("names", "大雪"),
    QT_TRANSLATE_NOOP("names", "冬至"), QT_TRANSLATE_NOOP("names", "小寒"),
    QT_TRANSLATE_NOOP("names", "大寒"), QT_TRANSLATE_NOOP("names", "立春"),
    QT_TRANSLATE_NOOP("names", "雨水"), QT_TRANSLATE_NOOP("names", "啓蟄")};

// Indexed by TSeasonalDay.
constexpr std::array<const char*, kSeasonalDayCount> kSeasonalDays = {
    QT_TRANSLATE_NOOP("names", "節分"),      QT_TRANSLATE_NOOP("names", "彼岸入り"),
    QT_TRANSLATE_NOOP("names", "社日"),      QT_TRANSLATE_NOOP("names", "彼岸明け"),
    QT_TRANSLATE_NOOP("names", "八十八夜"),  QT_TRANSLATE_NOOP("names", "入梅"),
    QT_TRANSLATE_NOOP("names", "半夏生"),    QT_TRANSLATE_NOOP("names", "二百十日"),
    QT_TRANSLATE_NOOP("names", "二百二十日")};

// Twelve branch days in branch order, index 0 to 11.
constexpr std::array<const char*, 12> kBranchDays = {
    QT_TRANSLATE_NOOP("names", "子の日"), QT_TRANSLATE_NOOP("names", "丑の日"),
    QT_TRANSLATE_NOOP("names", "寅の日"), QT_TRANSLATE_NOOP("names", "卯の日"),
    QT_TRANSLATE_NOOP("names", "辰の日"), QT_TRANSLATE_NOOP("names", "巳の日"),
    QT_TRANSLATE_NOOP("names", "午の日"), QT_TRANSLATE_NOOP("names", "未の日"),
    QT_TRANSLATE_NOOP("names", "申の日"), QT_TRANSLATE_NOOP("names", "酉の日"),
    QT_TRANSLATE_NOOP("names", "戌の日"), QT_TRANSLATE_NOOP("names", "亥の日")};

// Weekday short names, Sunday at index 0 through Saturday at 6.
constexpr std::array<const char*, 7> kWeekdays = {
    QT_TRANSLATE_NOOP("names", "日"), QT_TRANSLATE_NOOP("names", "月"),
    QT_TRANSLATE_NOOP("names", "火"), QT_TRANSLATE_NOOP("names", "水"),
    QT_TRANSLATE_NOOP("names", "木"), QT_TRANSLATE_NOOP("names", "金"),
    QT_TRANSLATE_NOOP("names", "土")};

}  // namespace

QString KindText(int kind) { return Translated(kKinds, kind); }

QStringList KindTexts() {
  QStringList texts;
  // Calls KindText for each index from 0 up to the table size, so a name's list position equals
  // its kind index; for example, element 2 is kind 2.
  for (int k = 0; k < static_cast<int>(kKinds.size()); ++k) texts << KindText(k);
  return texts;
}

QString RokuyoText(int index) { return Translated(kRokuyo, index); }
QString TermText(int index) { return Translated(kTerms, index); }
QString SeasonalDayText(int index) { return Translated(kSeasonalDays, index); }

// Walks every TSeasonalDay from 0 to kSeasonalDayCount-1 and keeps those set in days, so names
// follow table order whatever the set holds. For example, days holding index 1 and index 2 give
// those two names joined by the separator. An empty set joins an empty list and gives an empty
// string.
QString SeasonalDaysText(TSeasonalDays days) {
  QStringList names;
  for (int k = 0; k < kSeasonalDayCount; ++k)
    if (days.Has(static_cast<TSeasonalDay>(k))) names << SeasonalDayText(k);
  // The separator goes through translation too, with a disambiguating comment, so a translation
  // can replace it.
  return names.join(
      QCoreApplication::translate("names", "・", "between two seasonal days of one date"));
}
QString BranchDayText(int index) { return Translated(kBranchDays, index); }
QString WeekdayText(int index) { return Translated(kWeekdays, index); }

}  // namespace hol
