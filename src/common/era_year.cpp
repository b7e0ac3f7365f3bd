#include "common/era_year.h"

#include "common/era_calendar_system.h"

namespace hol {
namespace {

// 9999-12-31, the last date the program's dates reach.
constexpr DateSerial kLastEraYearDate = 2958465;

// Appends the era years of the days first .. last whose ends have the answers a and b. Era years
// only grow with the date, so a span whose ends agree holds that one era year throughout (and
// one with no era year at either end is taken to hold none).
void CollectEraYears(DateSerial first, DateSerial last, const std::optional<TEraYear>& a,
                     const std::optional<TEraYear>& b, std::vector<TEraYear>& out) {
  const auto add = [&out](const std::optional<TEraYear>& era) {
    if (era && (out.empty() || out.back() != *era)) out.push_back(*era);
  };
  if (a == b || last - first <= 1) {
    add(a);
    add(b);
    return;
  }
  const DateSerial middle = first + (last - first) / 2;
  const std::optional<TEraYear> m = EraYearOf(middle);
  CollectEraYears(first, middle, a, m, out);
  CollectEraYears(middle, last, m, b, out);
}

// Joins the texts of several era years with "/".
template <typename Text>
std::string Joined(const std::vector<TEraYear>& eras, Text text) {
  std::string joined;
  for (const TEraYear& era : eras) {
    if (!joined.empty()) joined += '/';
    joined += text(era);
  }
  return joined;
}

}  // namespace

std::optional<TEraYear> EraYearOf(DateSerial date) {
  if (date < kFirstEraYearDate || date > kLastEraYearDate) return std::nullopt;
  return platform::SystemEraYear(date);
}

std::vector<TEraYear> EraYearsBetween(DateSerial first, DateSerial last) {
  std::vector<TEraYear> eras;
  if (first > last) return eras;
  CollectEraYears(first, last, EraYearOf(first), EraYearOf(last), eras);
  return eras;
}

std::string EraYearText(const TEraYear& era) {
  return era.Era + (era.Year == 1 ? std::string("元") : std::to_string(era.Year)) + "年";
}

std::string EnglishEraYearText(const TEraYear& era) {
  return (era.EnglishEra.empty() ? era.Era : era.EnglishEra) + " " + std::to_string(era.Year);
}

std::string EraYearsText(const std::vector<TEraYear>& eras) { return Joined(eras, EraYearText); }

std::string EnglishEraYearsText(const std::vector<TEraYear>& eras) {
  return Joined(eras, EnglishEraYearText);
}

}  // namespace hol
