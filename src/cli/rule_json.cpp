/*
 * Writes one rule of the collection as one compact JSON line. Display texts come first, converted
 * from code page 932 to UTF-8, and the stored numbers follow under "fields". Each member ends with
 * a comma except the last number, and the line closes both objects and ends with a newline.
 */
#include "cli/rule_json.h"

#include "cli/json_text.h"
#include "common/cp932.h"
#include "export/utf8_names.h"

namespace hol {
namespace {

// Keys are string literals of this file and are written without escaping.
void AppendKey(std::string& out, const char* key) {
  out.push_back('"');
  out += key;
  out += "\":";
}

// The value is converted from code page 932 before escaping, so the output is UTF-8.
void AppendTextMember(std::string& out, const char* key, const std::string& cp932) {
  AppendKey(out, key);
  AppendJsonString(out, Cp932ToUtf8(cp932));
  out.push_back(',');
}

// Only "year", the last member of "fields", passes last = true and so gets no comma.
void AppendNumberMember(std::string& out, const char* key, uint32_t value, bool last = false) {
  AppendKey(out, key);
  out += std::to_string(value);
  if (!last) out.push_back(',');
}

}  // namespace

void AppendRuleJson(const THolidayOp& op, std::string& out) {
  const TUtf8Tables& tables = TUtf8Tables::Get();
  // op.Rec must point to a record; it is dereferenced without a check.
  const THolidayData& rec = *op.Rec;
  out.push_back('{');
  AppendTextMember(out, "kind", op.KindText());
  AppendTextMember(out, "name", rec.Name);
  AppendTextMember(out, "dates", op.DateText());
  AppendKey(out, "size");
  // Size and substitute mark come from UTF-8 tables indexed by the rule's field, so they skip the
  // code page 932 conversion.
  AppendJsonString(out, tables.Sizes[op.GetField(rfSize)]);
  out.push_back(',');
  AppendKey(out, "subst");
  AppendJsonString(out, tables.SubstMarks[op.GetField(rfSubstType)]);
  out.push_back(',');
  // Start and end appear twice: here as text, and under "fields" as the stored numbers.
  AppendTextMember(out, "start", YearMonthText(rec.StartYM));
  AppendTextMember(out, "end", YearMonthText(rec.EndYM));
  AppendTextMember(out, "years", op.YearsText());
  AppendTextMember(out, "comment", rec.Comment);
  AppendKey(out, "fields");
  out.push_back('{');
  AppendNumberMember(out, "attr", rec.Attr);
  AppendNumberMember(out, "month", rec.MonthSpec);
  AppendNumberMember(out, "day", rec.DaySpec);
  AppendNumberMember(out, "weekdays", rec.Weekdays);
  AppendNumberMember(out, "start", rec.StartYM);
  AppendNumberMember(out, "end", rec.EndYM);
  AppendNumberMember(out, "year", rec.YearSpec, true);
  // Closes "fields" and the rule object and ends the line, so each rule is one line of output.
  out += "}}\n";
}

}  // namespace hol
