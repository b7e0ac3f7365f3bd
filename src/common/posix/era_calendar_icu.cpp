// The era years by ICU's Japanese calendar ("ja_JP@calendar=japanese"), which knows every era
// and the day it began.
#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/ustring.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "common/era_calendar_system.h"

namespace hol::platform {
namespace {

// Date serial of 1970-01-01, ICU's zero.
constexpr DateSerial kUnixEpochSerial = 25569;
constexpr double kMillisPerDay = 86400000.0;

// UTF-8 of an ICU text; empty when it cannot be made.
std::string Utf8Of(const UChar* text, int32_t length) {
  char buffer[256];
  int32_t written = 0;
  UErrorCode err = U_ZERO_ERROR;
  u_strToUTF8(buffer, sizeof buffer, &written, text, length, &err);
  if (U_FAILURE(err) || err == U_STRING_NOT_TERMINATED_WARNING) return {};
  return std::string(buffer, static_cast<size_t>(written));
}

// The calendar and the era names, opened once for the program. ICU's calendar objects are not
// to be shared between threads without a lock: every use holds the mutex.
class TJapaneseCalendar {
 public:
  TJapaneseCalendar() {
    UErrorCode err = U_ZERO_ERROR;
    // UTC: the instant given is noon UTC of the date, so the calendar's day is the date itself.
    calendar_.adoptInstead(ucal_open(u"UTC", -1, "ja_JP@calendar=japanese", UCAL_DEFAULT, &err));
    if (U_FAILURE(err)) calendar_.adoptInstead(nullptr);
    japanese_ = OpenEraFormat("ja_JP@calendar=japanese");
    english_ = OpenEraFormat("en@calendar=japanese");
  }

  std::optional<TEraYear> EraYear(DateSerial date) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!calendar_.isValid()) return std::nullopt;
    UErrorCode err = U_ZERO_ERROR;
    ucal_setMillis(calendar_.getAlias(),
                   (static_cast<double>(date - kUnixEpochSerial) + 0.5) * kMillisPerDay, &err);
    const int32_t era = ucal_get(calendar_.getAlias(), UCAL_ERA, &err);
    const int32_t year = ucal_get(calendar_.getAlias(), UCAL_YEAR, &err);
    if (U_FAILURE(err) || year < 1) return std::nullopt;
    const std::pair<std::string, std::string>& names = NamesOf(era);
    if (names.first.empty()) return std::nullopt;
    return TEraYear{names.first, names.second, year};
  }

 private:
  // A formatter whose era symbols are the names of the Japanese calendar's eras in a language.
  static icu::LocalUDateFormatPointer OpenEraFormat(const char* locale) {
    UErrorCode err = U_ZERO_ERROR;
    icu::LocalUDateFormatPointer format(
        udat_open(UDAT_PATTERN, UDAT_PATTERN, locale, u"UTC", -1, u"G", -1, &err));
    if (U_FAILURE(err)) return icu::LocalUDateFormatPointer();
    return format;
  }

  // The era's abbreviated name (the form written before the year) from a formatter.
  static std::string EraName(const icu::LocalUDateFormatPointer& format, int32_t era) {
    if (!format.isValid()) return {};
    UChar name[64];
    UErrorCode err = U_ZERO_ERROR;
    const int32_t length = udat_getSymbols(format.getAlias(), UDAT_ERAS, era, name, 64, &err);
    if (U_FAILURE(err) || length <= 0 || length > 64) return {};
    return Utf8Of(name, length);
  }

  // The Japanese and English names of an era, looked up once.
  const std::pair<std::string, std::string>& NamesOf(int32_t era) {
    auto found = names_.find(era);
    if (found == names_.end()) {
      found = names_.emplace(era, std::make_pair(EraName(japanese_, era), EraName(english_, era)))
                  .first;
    }
    return found->second;
  }

  std::mutex mutex_;
  icu::LocalUCalendarPointer calendar_;
  icu::LocalUDateFormatPointer japanese_;
  icu::LocalUDateFormatPointer english_;
  std::map<int32_t, std::pair<std::string, std::string>> names_;
};

}  // namespace

std::optional<TEraYear> SystemEraYear(DateSerial date) {
  static TJapaneseCalendar calendar;
  return calendar.EraYear(date);
}

}  // namespace hol::platform
