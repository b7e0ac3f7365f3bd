/*
 * Holds all of a file's bytes and hands out its lines as views into them. Start runs once the
 * bytes are in data_. It sets end_ at the first 0x1A byte and picks CR or LF as the line end,
 * depending on whether any CR appears before end_. NextLine then moves pos_ up to end_ and counts
 * lines. TextAfterEndMark and LinesAfterEndMark look at what lies past the mark.
 */
#include "textfiles/text_line_reader.h"

#include <cstring>
#include <utility>

#include "common/safe_file.h"

namespace hol {
namespace {

// Where the text ends for reading: at the first 0x1A byte, or at its real end.
size_t TextEnd(const std::string& data) {
  // For "AB\x1A CD" the reading end is 2, and " CD" is left for TextAfterEndMark.
  const void* eof = std::memchr(data.data(), 0x1A, data.size());
  return eof != nullptr ? static_cast<size_t>(static_cast<const char*>(eof) - data.data())
                        : data.size();
}

}  // namespace

int LinesAfterEndMark(std::string_view after) {
  int lines = 0;
  bool holds_text = false;
  for (const char c : after) {
    if (c == '\r' || c == '\n') {
      if (holds_text) ++lines;
      holds_text = false;
    } else if (c != ' ' && c != '\t' && c != '\v' && c != '\f' && c != '\x1A' && c != '\0') {
      holds_text = true;
    }
  }
  // An unterminated last piece with text counts too: " x\r\n\r\ny" gives 2, because the empty
  // middle piece is skipped.
  return holds_text ? lines + 1 : lines;
}

TTextLineReader::TTextLineReader(const std::string& path) : data_(ReadWholeFile(path)) { Start(); }

TTextLineReader TTextLineReader::FromText(std::string text) {
  TTextLineReader reader;
  reader.data_ = std::move(text);
  reader.Start();
  return reader;
}

void TTextLineReader::Start() {
  end_ = TextEnd(data_);
  // Only bytes before the end mark decide the line end, so a CR after 0x1A does not switch an LF
  // text to CR.
  const bool has_cr = std::memchr(data_.data(), '\r', end_) != nullptr;
  line_end_ = has_cr ? '\r' : '\n';
}

bool TTextLineReader::Eof() const { return pos_ >= end_; }

std::optional<std::string_view> TTextLineReader::NextLine() {
  if (pos_ >= end_) return std::nullopt;
  const char* base = data_.data();
  const void* eol = std::memchr(base + pos_, line_end_, end_ - pos_);
  const size_t stop =
      eol != nullptr ? static_cast<size_t>(static_cast<const char*>(eol) - base) : end_;
  const std::string_view line(base + pos_, stop - pos_);
  pos_ = stop;
  // For "a\r\nb", the first call returns "a" and moves pos_ to 3. The second returns "b" with
  // line_ended_ false, which EndMarkLine uses.
  line_ended_ = pos_ < end_;
  if (line_ended_) {
    ++pos_;  // the carriage return, or the line feed of a text without one
    if (line_end_ == '\r' && pos_ < end_ && base[pos_] == '\n') ++pos_;
  }
  ++line_number_;
  return line;
}

std::string_view TTextLineReader::TextAfterEndMark() const {
  // When end_ is below the size, a 0x1A byte stands at end_, and the text after it starts one byte
  // further on.
  if (end_ >= data_.size()) return {};
  return std::string_view(data_).substr(end_ + 1);
}

}  // namespace hol
