/*
 * Implements the buffered writer. Text gathers in memory and goes to the descriptor one whole
 * buffer per Flush, and a failed write is raised once as EInOutError.
 */
#include "cli/output_buffer.h"

#include "common/errors.h"
#include "common/platform.h"

namespace hol {

TOutputBuffer::TOutputBuffer(int fd) : fd_(fd) {
  // Reserves one block plus slack so that filling up to a block rarely reallocates; a buffer
  // without a descriptor only grows as needed.
  if (fd_ >= 0) text_.reserve(kBlock + 4096);
}

TOutputBuffer::~TOutputBuffer() {
  try {
    // After a failed flush the destructor does not try again.
    if (!failed_) Flush();
  } catch (...) {
    // The owner flushes explicitly to see errors; nothing can be reported from here.
  }
}

void AppendDecimal(std::string& out, int64_t value) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  // Negates through unsigned arithmetic so INT64_MIN works: 0 - 9223372036854775808 as uint64 is
  // 9223372036854775808. The 24-byte buffer holds its 19 digits and the sign.
  uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) *--p = '-';
  out.append(p, static_cast<size_t>(end - p));
}

void TOutputBuffer::Flush() {
  // In-memory buffers keep their text, and an empty buffer costs no system call.
  if (fd_ < 0 || text_.empty()) return;
  const std::string reason =
      platform::WriteStream(fd_ == 2 ? platform::TStream::Error : platform::TStream::Output, text_);
  if (!reason.empty()) {
    failed_ = true;
    // The text that failed is dropped rather than kept for another attempt.
    text_.clear();
    throw EInOutError("standard output", reason);
  }
  text_.clear();
}

}  // namespace hol
