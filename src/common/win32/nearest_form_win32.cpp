// The nearest forms of characters code page 932 lacks, by Windows' normalization
// (NormalizeString): the NFKC form, else the NFKD form without its combining marks.
#include <windows.h>

#include <string>
#include <vector>

#include "common/cp932_system.h"
#include "common/win32/wide_text.h"

namespace hol::platform {
namespace {

// The text without its combining marks (nonspacing and diacritic characters).
std::wstring WithoutMarks(const std::wstring& text) {
  if (text.empty()) return text;
  std::vector<WORD> kinds(text.size(), 0);
  if (!GetStringTypeW(CT_CTYPE3, text.data(), static_cast<int>(text.size()), kinds.data()))
    return text;
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((kinds[i] & C3_NONSPACING) == 0) out.push_back(text[i]);
  }
  return out;
}

}  // namespace

std::string SystemNearestForm(std::string_view character) {
  const std::wstring wide = WideOf(character);
  const std::string compatible = Utf8OfWide(Normalized(NormalizationKC, wide));
  size_t failed_at = 0;
  if (SystemUtf8ToCp932(compatible, failed_at)) return compatible;
  return Utf8OfWide(WithoutMarks(Normalized(NormalizationKD, wide)));
}

}  // namespace hol::platform
