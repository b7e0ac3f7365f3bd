// Line-by-line reading of text files by the program's line rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hol {

// The lines of text after a file's 0x1A end mark that a read leaves out: every piece between line
// breaks holding a byte other than blanks and the padding some writers put there (further 0x1A
// bytes, 0x00).
int LinesAfterEndMark(std::string_view after);

// Reads a text file line by line: a line ends at CR, optionally followed by LF (part of the same
// line end), and a lone LF is an ordinary byte of its line (a quoted cell may hold one). A text
// without any CR byte is read with LF as its line end, as files written on Linux or macOS are.
// A byte 0x1A ends the file. Lines have no length limit.
class TTextLineReader {
 public:
  // Opens and reads the file; throws EInOutError (path and reason) when it cannot be read.
  explicit TTextLineReader(const std::string& path);

  // Reads lines from text already in memory.
  static TTextLineReader FromText(std::string text);

  // True when no line is left.
  bool Eof() const;

  // The next line without its line end, as a view into the reader's buffer (valid while the
  // reader lives); nothing at the end of the file.
  std::optional<std::string_view> NextLine();

  // 1-based number of the line last read.
  int LineNumber() const { return line_number_; }

  // The text after the 0x1A byte that ended the file (empty when none did).
  std::string_view TextAfterEndMark() const;

  // 1-based number of the line on which that 0x1A byte stands, once every line has been read.
  int EndMarkLine() const { return line_number_ + (line_ended_ || line_number_ == 0 ? 1 : 0); }

 private:
  TTextLineReader() = default;
  // Finds where reading ends and which byte ends a line.
  void Start();

  std::string data_;
  size_t pos_ = 0;
  size_t end_ = 0;
  char line_end_ = '\r';  // the byte that ends a line
  int line_number_ = 0;
  bool line_ended_ = false;  // the line last read ended with a line end
};

}  // namespace hol
