// A large write buffer in front of a file descriptor, so that long outputs cost few system calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hol {

// Appends a signed number in decimal to a text, without allocating a temporary.
void AppendDecimal(std::string& out, int64_t value);

// Collects output text and writes it in big blocks; with no descriptor it only collects.
class TOutputBuffer {
 public:
  // fd 1 is standard output, 2 standard error; fd < 0 keeps everything in memory (Text() then
  // holds the whole output).
  explicit TOutputBuffer(int fd = -1);
  ~TOutputBuffer();
  TOutputBuffer(const TOutputBuffer&) = delete;
  TOutputBuffer& operator=(const TOutputBuffer&) = delete;

  // Appends text.
  TOutputBuffer& operator<<(std::string_view text) {
    text_.append(text);
    if (fd_ >= 0 && text_.size() >= kBlock) Flush();
    return *this;
  }
  // Appends one character.
  TOutputBuffer& operator<<(char c) {
    text_.push_back(c);
    return *this;
  }
  // Appends a signed number in decimal.
  TOutputBuffer& operator<<(int64_t value) {
    AppendDecimal(text_, value);
    return *this;
  }
  TOutputBuffer& operator<<(int value) { return *this << static_cast<int64_t>(value); }
  TOutputBuffer& operator<<(uint32_t value) { return *this << static_cast<int64_t>(value); }

  // Writes the buffer out once it holds a whole block.
  void MaybeFlush() {
    if (fd_ >= 0 && text_.size() >= kBlock) Flush();
  }
  // Writes what is buffered to the descriptor; throws EInOutError when the write fails.
  void Flush();
  // The text not yet written (all of it without a descriptor).
  std::string& Text() { return text_; }
  // The descriptor, or -1.
  int Fd() const { return fd_; }

 private:
  static constexpr size_t kBlock = 1 << 20;
  int fd_;
  bool failed_ = false;
  std::string text_;
};

}  // namespace hol
