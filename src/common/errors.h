// Errors the core raises to its callers. Messages are UTF-8, meant for display only.
#pragma once

#include <stdexcept>
#include <string>

namespace hol {

// A file could not be opened, read or written; carries the path and the system's reason.
class EInOutError : public std::runtime_error {
 public:
  EInOutError(std::string path, std::string reason);
  const std::string& Path() const { return path_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// A text could not be converted to a number or a date.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// The message of the date conversion error.
inline constexpr const char* kDateConvertMessage = "日付に変換できない値が渡されました";

// The integer conversion error for an item (UTF-8 or code page 932 item, shown as given).
EConvertError IntegerConvertError(const std::string& item);

}  // namespace hol
