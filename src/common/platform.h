// What the program asks of the system it runs on, besides files (safe_file.h, file_lock.h), code
// page 932 (cp932.h) and the Japanese collation (japanese_collator.h). One interface, built from
// posix/ on Linux and the other POSIX systems and from win32/ on Windows; nothing else in the
// program includes a system header.
//
// Paths are UTF-8 text everywhere in the program. On Windows the platform layer hands them to
// the system as UTF-16 (PathOf), so any file name works, not only those of the ANSI code page.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hol::platform {

// The standard streams.
enum class TStream { Output = 1, Error = 2 };

// The path of a UTF-8 file name as the system takes it (UTF-16 on Windows).
std::filesystem::path PathOf(std::string_view utf8);

// The UTF-8 text of a path, with "/" between its parts on every system (Windows takes it).
std::string Utf8Of(const std::filesystem::path& path);

// The program's command-line arguments after its name, as UTF-8. On Windows they come from the
// UTF-16 command line, so no file name is lost to the ANSI code page; on POSIX systems they are
// the bytes as given (argv).
std::vector<std::string> Arguments(int argc, char** argv);

// The folder of the running program's executable ("/" between its parts), or "." when it cannot
// be found.
std::string ProgramFolder();

// The value of an environment variable as UTF-8 (on Windows from the UTF-16 environment; on POSIX
// systems the bytes as set), or nothing when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

// True when the stream is a terminal (on Windows: a console).
bool IsTerminal(TStream stream);

// Writes all bytes to a standard stream as they are (no line-end translation on Windows); the
// system's reason when that fails, else an empty text.
std::string WriteStream(TStream stream, std::string_view bytes);

// Starts catching the system's request to end the program (SIGTERM, as at logout or from kill,
// and SIGINT, Ctrl+C in the terminal that started it):
// the handler only makes TerminationDescriptor readable. Windows asks a window to close through
// its own messages (WM_CLOSE, WM_ENDSESSION), which the window system delivers, so there this does
// nothing.
void CatchTerminationRequest();

// The descriptor that becomes readable once a request to end has come, or -1 (none caught, or
// Windows).
int TerminationDescriptor();

// Reads what the requests wrote to the descriptor, so that it waits for the next one.
void DrainTerminationRequests();

// The local calendar time and the UTC time of a moment (thread-safe forms of localtime/gmtime).
std::tm LocalTime(std::time_t time);
std::tm UtcTime(std::time_t time);

}  // namespace hol::platform
