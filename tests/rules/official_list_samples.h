// Lists in the form the government publishes its holidays, for the tests of the comparison and of
// the editor's command.
#pragma once

#include <string>
#include <vector>

#include "common/cp932.h"

namespace hol::testing {

// The header line of the published list (UTF-8 here).
inline const char* const kOfficialListHeader = "国民の祝日・休日月日,国民の祝日・休日名称";

// A list file as published: code page 932, CR LF, the header, then the lines (UTF-8 here).
inline std::string PublishedList(const std::vector<std::string>& lines) {
  std::string text = Sjis(kOfficialListHeader) + "\r\n";
  for (const std::string& line : lines) text += Sjis(line) + "\r\n";
  return text;
}

// 2019: 昭和の日 and the enthronement with citizens' holidays around it, substitute holidays
// in May, August and November, and the special days under the names the list gives them.
inline const std::vector<std::string> kOfficialList2019 = {
    "2019/1/1,元日",
    "2019/1/14,成人の日",
    "2019/2/11,建国記念の日",
    "2019/3/21,春分の日",
    "2019/4/29,昭和の日",
    "2019/4/30,休日",
    "2019/5/1,休日（祝日扱い）",
    "2019/5/2,休日",
    "2019/5/3,憲法記念日",
    "2019/5/4,みどりの日",
    "2019/5/5,こどもの日",
    "2019/5/6,休日",
    "2019/7/15,海の日",
    "2019/8/11,山の日",
    "2019/8/12,休日",
    "2019/9/16,敬老の日",
    "2019/9/23,秋分の日",
    "2019/10/14,体育の日",
    "2019/10/22,休日（祝日扱い）",
    "2019/11/3,文化の日",
    "2019/11/4,休日",
    "2019/11/23,勤労感謝の日",
};

}  // namespace hol::testing
