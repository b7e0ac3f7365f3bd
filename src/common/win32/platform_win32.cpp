/*
 * Gives the Win32 side of the platform layer. It converts between UTF-8 text and UTF-16 paths,
 * reads arguments from the UTF-16 command line, finds the executable's folder, reads environment
 * variables, writes raw bytes to the standard handles, and splits times into local or UTC fields.
 * Termination requests are not caught here: those hooks do nothing, and the descriptor is -1.
 */
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include "common/platform.h"
#include "common/win32/wide_text.h"

namespace hol::platform {

std::filesystem::path PathOf(std::string_view utf8) { return std::filesystem::path(WideOf(utf8)); }

std::string Utf8Of(const std::filesystem::path& path) { return Utf8OfWide(path.generic_wstring()); }

std::vector<std::string> Arguments(int argc, char** argv) {
  int count = 0;
  // The command line is split from its UTF-16 form so that characters survive which argv's code
  // page form may lose; argv is used only when splitting fails.
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  }
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8OfWide(wide[i]));
  LocalFree(wide);
  return args;
}

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return ".";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    // GetModuleFileNameW returns the full buffer size when it truncates, so the buffer doubles
    // until n falls below it, for example from 260 to 520.
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return ".";
  return Utf8Of(std::filesystem::path(path.substr(0, slash)));
}

std::optional<std::string> EnvironmentValue(const char* name) {
  const std::wstring wide_name = WideOf(name);
  const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;  // not set (an empty value needs one character too)
  std::wstring value(size, L'\0');
  const DWORD n = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
  if (n >= size) return std::nullopt;  // changed in between
  value.resize(n);
  return Utf8OfWide(value);
}

namespace {

HANDLE StreamHandle(TStream stream) {
  return GetStdHandle(stream == TStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

bool IsTerminal(TStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(StreamHandle(stream), &mode) != 0;
}

std::string WriteStream(TStream stream, std::string_view bytes) {
  const HANDLE handle = StreamHandle(stream);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // Each write is capped at 2^30 bytes so the count fits a DWORD. A partial write advances p and
    // loops until nothing is left.
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(handle, p, chunk, &written, nullptr)) return SystemReason(GetLastError());
    p += written;
    left -= written;
  }
  return {};
}

void CatchTerminationRequest() {}

int TerminationDescriptor() { return -1; }

void DrainTerminationRequests() {}

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  localtime_s(&local, &time);
  return local;
}

std::tm UtcTime(std::time_t time) {
  std::tm utc{};
  gmtime_s(&utc, &time);
  return utc;
}

}  // namespace hol::platform
