/*
 * Builds the core's error objects. The I/O message joins path and reason with ": ", and the
 * integer message quotes the item passed through Cp932ToUtf8.
 */
#include "common/errors.h"

#include "common/cp932.h"

namespace hol {

EInOutError::EInOutError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

EConvertError IntegerConvertError(const std::string& item) {
  std::string message = "'";
  message += Cp932ToUtf8(item);
  message += "' は整数ではありません";
  return EConvertError(message);
}

}  // namespace hol
