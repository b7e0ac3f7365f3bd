/*
 * Builds, writes, reads and removes the desktop entry that runs holidef with "remind --notify" at
 * login. SetReminderAutostart writes a full entry into the user's autostart folder to turn it on;
 * to turn it off it writes a Hidden=true entry when a system folder holds one of the same name,
 * and otherwise deletes the user's file. ReminderAutostartEnabled reads the user's entry, or the
 * system one when the user has none, through DesktopEntryValues and EntryStarts.
 * EscapeDesktopValue and QuoteExecArgument encode values for writing; DesktopEntryValues and
 * DesktopExecArguments decode them when reading.
 */
#include "textfiles/autostart_entry.h"

#include <filesystem>
#include <system_error>

#include "common/errors.h"
#include "common/platform.h"
#include "common/safe_file.h"
#include "common/user_folders.h"
#include "common/utf8_text.h"

namespace hol {
namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";

// The lines of the entry that name it, as the session's start-up settings list it.
constexpr std::string_view kEntryNames =
    "Name=Holiday Definition Editor reminders\n"
    "Name[ja]=休日定義エディタのお知らせ\n"
    "Comment=Shows today's and the coming days' events as a notification at login\n"
    "Comment[ja]=今日と近日の予定をログイン時にお知らせします\n";

// The entry of that name in the system's configuration folders, or nothing.
std::optional<std::string> SystemEntry(const std::string& name) {
  // Folders are tried in the order SystemConfigFolders gives them, and the first one holding the
  // file wins.
  for (const std::string& folder : SystemConfigFolders()) {
    const std::string path = folder + "/autostart/" + name;
    if (FileExists(path)) return path;
  }
  return std::nullopt;
}

// True when an entry's text runs at login.
bool EntryStarts(std::string_view text) {
  // A key that is missing, or holds any other value, leaves the entry starting: only Hidden=true
  // or X-GNOME-Autostart-enabled=false stop it.
  const std::map<std::string, std::string> values = DesktopEntryValues(text);
  const auto is = [&](const char* key, const char* value) {
    const auto found = values.find(key);
    return found != values.end() && found->second == value;
  };
  return !is("Hidden", "true") && !is("X-GNOME-Autostart-enabled", "false");
}

void WriteEntry(const std::string& path, const std::string& text) {
  CreateFolderOf(path);
  WriteFileAtomically(path, text);
}

}  // namespace

std::string ReminderAutostartName(std::string_view app_id) {
  return std::string(app_id) + "-remind.desktop";
}

std::optional<std::string> ReminderAutostartPath(std::string_view app_id) {
  const std::optional<std::string> folder = UserAutostartFolder();
  if (!folder) return std::nullopt;
  return *folder + "/" + ReminderAutostartName(app_id);
}

std::string ReminderAutostartText(const std::string& holidef_path, std::string_view app_id) {
  if (!IsUtf8(holidef_path)) {
    throw EConvertError("the path of holidef is not UTF-8 and cannot stand in a desktop entry");
  }
  for (const char c : holidef_path) {
    // Any byte below 0x20 or DEL makes it throw before any text is built, even the ones
    // EscapeDesktopValue could escape.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      throw EConvertError("the path of holidef holds a control character: " + holidef_path);
    }
  }
  std::string text;
  text += kGroup;
  text += "\nType=Application\n";
  text += kEntryNames;
  text += "TryExec=" + EscapeDesktopValue(holidef_path) + "\n";
  // The path is quoted for Exec first and the result is then escaped as a string value, so
  // backslashes are doubled twice: a path a$b becomes "a\$b" and is written as "a\\$b".
  text += "Exec=" + EscapeDesktopValue(QuoteExecArgument(holidef_path) + " remind --notify") + "\n";
  text += "Icon=" + EscapeDesktopValue(app_id) + "\n";
  text += "Terminal=false\nNoDisplay=true\nHidden=false\nX-GNOME-Autostart-enabled=true\n";
  text += "X-GNOME-Autostart-Delay=" + std::to_string(kReminderAutostartDelay) + "\n";
  return text;
}

TAutostartResult SetReminderAutostart(bool on, const std::string& holidef_path,
                                      std::string_view app_id) {
  const std::optional<std::string> path = ReminderAutostartPath(app_id);
  if (!path) {
    throw EInOutError(ReminderAutostartName(app_id), NoAutostartFolderReason());
  }
  TAutostartResult result;
  result.Path = *path;
  if (on) {
    WriteEntry(*path, ReminderAutostartText(holidef_path, app_id));
    result.Change = TAutostartChange::Written;
    return result;
  }
  // When a system entry exists, deleting the user's file would let that entry run again, so a user
  // entry with Hidden=true is written over it; ReminderAutostartEnabled reads the user's entry
  // first and sees it as off.
  if (SystemEntry(ReminderAutostartName(app_id))) {
    std::string text(kGroup);
    text += "\nType=Application\n";
    text += kEntryNames;
    text += "Hidden=true\n";
    WriteEntry(*path, text);
    result.Change = TAutostartChange::Hidden;
    return result;
  }
  std::error_code ec;
  const std::filesystem::path file = platform::PathOf(*path);
  // A dangling symbolic link counts as present, although exists() reports false for it, so it gets
  // removed too.
  const bool was_there = std::filesystem::is_symlink(file, ec) || std::filesystem::exists(file, ec);
  if (!was_there) {
    result.Change = TAutostartChange::NothingToRemove;
    return result;
  }
  // When remove returns false without an error, the file was already gone, and Removed is still
  // reported.
  if (!std::filesystem::remove(file, ec) && ec) throw EInOutError(*path, ec.message());
  result.Change = TAutostartChange::Removed;
  return result;
}

bool ReminderAutostartEnabled(std::string_view app_id) {
  const std::string name = ReminderAutostartName(app_id);
  std::optional<std::string> entry = ReminderAutostartPath(app_id);
  // The system entry is consulted only when the user has no entry, or no user autostart folder is
  // known.
  if (!entry || !FileExists(*entry)) entry = SystemEntry(name);
  if (!entry) return false;
  try {
    return EntryStarts(ReadWholeFile(*entry));
  } catch (const EInOutError&) {
    return false;
  }
}

std::string EscapeDesktopValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      // Only a leading space becomes \s, because DesktopEntryValues strips leading spaces from
      // each value before decoding it.
      case ' ': out += i == 0 ? "\\s" : " "; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::map<std::string, std::string> DesktopEntryValues(std::string_view text) {
  std::map<std::string, std::string> values;
  bool in_group = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Lines ended by CR LF are read like lines ended by LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Keys count only under [Desktop Entry]; any other group header stops them until that header
      // appears again.
      in_group = line == kGroup;
      continue;
    }
    const size_t eq = line.find('=');
    if (!in_group || eq == std::string_view::npos) continue;
    std::string_view key = line.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    std::string_view raw = line.substr(eq + 1);
    while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
    std::string value;
    for (size_t i = 0; i < raw.size(); ++i) {
      // A backslash that ends the value is kept as it is.
      if (raw[i] != '\\' || i + 1 == raw.size()) {
        value.push_back(raw[i]);
        continue;
      }
      switch (raw[++i]) {
        case 's': value.push_back(' '); break;
        case 'n': value.push_back('\n'); break;
        case 't': value.push_back('\t'); break;
        case 'r': value.push_back('\r'); break;
        case '\\': value.push_back('\\'); break;
        default:  // not an escape of strings (Exec keeps its own): kept as written
          value.push_back('\\');
          value.push_back(raw[i]);
      }
    }
    // emplace leaves an existing key untouched, so a repeated key keeps its first value.
    values.emplace(std::string(key), std::move(value));  // the first line of a key counts
  }
  return values;
}

std::string QuoteExecArgument(std::string_view argument) {
  std::string out = "\"";
  for (const char c : argument) {
    if (c == '%') {
      out += "%%";
      continue;
    }
    // Inside double quotes, these four characters get a backslash in front, and a percent sign is
    // doubled instead.
    if (c == '"' || c == '`' || c == '$' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::vector<std::string> DesktopExecArguments(std::string_view exec) {
  std::vector<std::string> arguments;
  size_t i = 0;
  while (true) {
    while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t')) ++i;
    if (i == exec.size()) break;
    std::string argument;
    if (exec[i] == '"') {
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        // A backslash is dropped and the character after it is kept as written, so \$ gives $.
        if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
        argument.push_back(exec[i]);
      }
      ++i;  // the closing quote
    } else {
      for (; i < exec.size() && exec[i] != ' ' && exec[i] != '\t'; ++i) argument.push_back(exec[i]);
    }
    std::string unpercented;
    for (size_t k = 0; k < argument.size(); ++k) {
      unpercented.push_back(argument[k]);
      // A doubled percent sign collapses to one: 50%% gives 50%.
      if (argument[k] == '%' && k + 1 < argument.size() && argument[k + 1] == '%') ++k;
    }
    arguments.push_back(std::move(unpercented));
    // With an unclosed quote, the loop above stops at the end and the step past the closing quote
    // leaves i one beyond the size; this stops the loop, which the checks at its top alone would
    // not.
    if (i > exec.size()) break;
  }
  return arguments;
}

}  // namespace hol
