// The almanac's and the rules' fixed names as the windows show them: the core keeps them in code
// page 932 for files and holidef; here they go through Qt's translation (context "names"), with
// the Japanese name as the source text, so an English window says "Taian" and "Risshun".
#pragma once

#include <QString>
#include <QStringList>

#include "almanac/seasonal_days.h"

namespace hol {

// The kind of rule (index rfKind, 0..7): 祝日 休日 定期 行事 記念日 一般 年数付 特殊.
QString KindText(int kind);
// The eight kinds in index order.
QStringList KindTexts();
// The rokuyo (index TKyureki::RokuyoIndex(), 0..5): 先勝 友引 先負 仏滅 大安 赤口.
QString RokuyoText(int index);
// The solar term (index into TermNames(), 0..23, 春分 first).
QString TermText(int index);
// The seasonal day (index TSeasonalDay, 0..8): 節分 彼岸入り 社日 彼岸明け 八十八夜 入梅 半夏生
// 二百十日 二百二十日.
QString SeasonalDayText(int index);
// The seasonal days of a date in their order, joined by "・": "彼岸入り・社日"; empty for none.
QString SeasonalDaysText(TSeasonalDays days);
// The twelve-branch day (index into BranchNames(), 0..11): 子の日 … 亥の日.
QString BranchDayText(int index);
// The weekday's short name, Sunday first (index WeekdayIndex(weekday), 0..6): 日 月 … 土.
QString WeekdayText(int index);

// Each is empty for an index outside its table.

}  // namespace hol
