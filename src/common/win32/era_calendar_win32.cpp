// The era years by the Windows Japanese calendar (see era_table_win32.h).
#include <windows.h>

#include <algorithm>

#include "common/era_calendar_system.h"
#include "common/win32/era_table_win32.h"
#include "common/win32/wide_text.h"

namespace hol::platform {
namespace {

constexpr const wchar_t* kErasKey =
    L"SYSTEM\\CurrentControlSet\\Control\\Nls\\Calendars\\Japanese\\Eras";

// CAL_SENGLISHERANAME, which Windows 10 1703 and later answer (the headers give it only to
// programs built for them; older systems and Wine answer nothing).
constexpr CALTYPE kEnglishEraName = 0x3b;

// Far more values than the key holds; ends a walk over a key that keeps changing.
constexpr DWORD kMaxEraValues = 1000;

// The number of 1..4 decimal digits; nothing for anything else.
std::optional<int> DigitsValue(std::wstring_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  return value;
}

// The eras of the registry's table, ordered by their first day.
std::vector<TEraStart> RegistryEras() {
  std::vector<TEraStart> eras;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kErasKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return eras;
  for (DWORD i = 0; i < kMaxEraValues; ++i) {
    wchar_t name[64];
    DWORD name_length = 64;
    wchar_t data[256];
    DWORD data_bytes = sizeof data;
    DWORD type = 0;
    const LONG read = RegEnumValueW(key, i, name, &name_length, nullptr, &type,
                                    reinterpret_cast<BYTE*>(data), &data_bytes);
    if (read == ERROR_NO_MORE_ITEMS) break;
    if (read != ERROR_SUCCESS || type != REG_SZ) continue;
    std::wstring_view text(data, data_bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.remove_suffix(1);
    if (std::optional<TEraStart> era = ParseRegistryEra({name, name_length}, text))
      eras.push_back(std::move(*era));
  }
  RegCloseKey(key);
  std::sort(eras.begin(), eras.end(),
            [](const TEraStart& a, const TEraStart& b) { return a.First < b.First; });
  return eras;
}

// Collects the strings EnumCalendarInfoExEx hands over.
BOOL CALLBACK CollectString(LPWSTR text, CALID, LPWSTR, LPARAM strings) {
  reinterpret_cast<std::vector<std::wstring>*>(strings)->emplace_back(text);
  return TRUE;
}

// One kind of calendar information for every era of the Japanese calendar, in the system's order.
std::vector<std::wstring> CalendarStrings(CALTYPE type) {
  std::vector<std::wstring> strings;
  if (!EnumCalendarInfoExEx(CollectString, L"ja-JP", CAL_JAPAN, nullptr, type,
                            reinterpret_cast<LPARAM>(&strings)))
    strings.clear();
  return strings;
}

// The eras the calendar's information names, with their first years only.
std::vector<TEraStart> CalendarInfoEras() {
  const std::vector<std::wstring> names = CalendarStrings(CAL_SERASTRING);
  const std::vector<std::wstring> years = CalendarStrings(CAL_IYEAROFFSETRANGE);
  const std::vector<std::wstring> english = CalendarStrings(kEnglishEraName);
  std::vector<TEraStart> eras;
  if (names.size() != years.size()) return eras;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::optional<int> year = DigitsValue(years[i]);
    if (!year || *year < 1 || names[i].empty()) continue;
    TEraStart era;
    era.First = EncodeDate(*year, 1, 1);
    era.DayKnown = false;
    era.Era = Utf8OfWide(names[i]);
    if (english.size() == names.size()) era.EnglishEra = Utf8OfWide(english[i]);
    eras.push_back(std::move(era));
  }
  std::sort(eras.begin(), eras.end(),
            [](const TEraStart& a, const TEraStart& b) { return a.First < b.First; });
  return eras;
}

}  // namespace

std::optional<TEraStart> ParseRegistryEra(std::wstring_view name, std::wstring_view data) {
  // "YYYY MM DD"
  if (name.size() != 10 || name[4] != L' ' || name[7] != L' ') return std::nullopt;
  const std::optional<int> year = DigitsValue(name.substr(0, 4));
  const std::optional<int> month = DigitsValue(name.substr(5, 2));
  const std::optional<int> day = DigitsValue(name.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const std::optional<DateSerial> first = TryEncodeDate(*year, *month, *day);
  if (!first) return std::nullopt;
  // "JE_AJE_EE_AEE": the Japanese name, then the English one after the second underscore.
  std::vector<std::wstring_view> parts;
  for (size_t start = 0;;) {
    const size_t end = data.find(L'_', start);
    parts.push_back(data.substr(start, end == std::wstring_view::npos ? end : end - start));
    if (end == std::wstring_view::npos) break;
    start = end + 1;
  }
  if (parts[0].empty()) return std::nullopt;
  TEraStart era;
  era.First = *first;
  era.Era = Utf8OfWide(parts[0]);
  if (parts.size() > 2) era.EnglishEra = Utf8OfWide(parts[2]);
  return era;
}

std::optional<TEraYear> EraYearAmong(const std::vector<TEraStart>& eras, DateSerial date) {
  const auto after =
      std::upper_bound(eras.begin(), eras.end(), date,
                       [](DateSerial d, const TEraStart& era) { return d < era.First; });
  if (after == eras.begin()) return std::nullopt;
  const TEraStart& era = *(after - 1);
  const int year = DecodeDate(date).year - DecodeDate(era.First).year + 1;
  if (!era.DayKnown && year == 1) return std::nullopt;
  return TEraYear{era.Era, era.EnglishEra, year};
}

std::optional<TEraYear> SystemEraYear(DateSerial date) {
  static const std::vector<TEraStart> eras = [] {
    std::vector<TEraStart> table = RegistryEras();
    return table.empty() ? CalendarInfoEras() : table;
  }();
  return EraYearAmong(eras, date);
}

}  // namespace hol::platform
