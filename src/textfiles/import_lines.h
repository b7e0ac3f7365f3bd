// The records of an import file, whether the file is written in code page 932, in UTF-8 (with or
// without a byte-order mark) or in UTF-16 (with one), decided by its content; the texts of the
// columns an import reads in code page 932.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp932.h"
#include "textfiles/csv_file.h"

namespace hol {

// The character encodings an import file may be written in. Windows-1252 (Western European) is
// never found by the bytes, only chosen, for a file that is neither UTF-8 nor code page 932.
enum class TFileEncoding { Cp932, Utf8, Utf16Le, Utf16Be, Windows1252 };

// The encoding of a file by its bytes: a byte-order mark names UTF-8, UTF-16 LE or UTF-16 BE;
// without one, well-formed UTF-8 with at least one byte above 0x7F is UTF-8; anything else
// (plain ASCII too) is code page 932.
TFileEncoding DetectEncoding(std::string_view bytes);

// The text of an import file that its records are read from, in code page 932 or UTF-8: up to
// the end mark 0x1A, without a byte-order mark of the encoding; UTF-16 and Windows-1252
// converted to UTF-8, where a unit that is no character (half a surrogate pair, a last odd
// byte, a byte Windows-1252 leaves undefined) becomes the byte 0xFF, which is no UTF-8. The
// bytes must outlive it.
class TImportText {
 public:
  TImportText(std::string_view bytes, TFileEncoding encoding);
  // The start of a text already read (part of text.Text()), read as it stands.
  TImportText(const TImportText& text, std::string_view start)
      : text_(start), utf8_(text.utf8_) {}
  TImportText(const TImportText&) = delete;
  TImportText& operator=(const TImportText&) = delete;

  // The text.
  std::string_view Text() const { return text_; }
  // True when the text is UTF-8 (any file but one in code page 932), false for code page 932.
  bool Utf8() const { return utf8_; }
  // The lines of text after the 0x1A end mark, which are not read, and the line of the mark (0
  // when there are none).
  int LinesAfterEndMark() const { return lines_after_end_mark_; }
  int EndMarkLine() const { return end_mark_line_; }

 private:
  std::string converted_;  // a UTF-16 file in UTF-8
  std::string_view text_;
  bool utf8_ = false;
  int lines_after_end_mark_ = 0;
  int end_mark_line_ = 0;
};

// What a text taken from another program's file becomes in a rule.
enum class TImportedText {
  Name,     // one line: line breaks and tabs become one blank each
  Comment,  // line breaks are kept as the rule stores them (CR LF), tabs are kept
};

// The one cleaning rule of every import (CSV files, iCalendar files, the official holiday list),
// applied before the rules made are compared: a code page 932 text without the bytes a saved
// rule cannot keep (0x00, the control bytes 0x01-0x1F other than tab and the line breaks, a lead
// byte without its second byte) and with its line breaks (CR LF, CR, LF) written as the rule
// keeps them. What is saved then reads back as it was taken.
std::string CleanImportedText(std::string_view text, TImportedText what);

}  // namespace hol

namespace hol {

// One record of an import file.
struct TImportRecord {
  int Line = 0;                     // 1-based line the record starts on
  bool Blank = false;               // an empty line, or blanks only
  std::vector<std::string> Fields;  // code page 932, or UTF-8 when Utf8
  bool Utf8 = false;      // the fields are UTF-8: a character of the record has no code page 932
                          // form, or its bytes are no UTF-8 (TakeColumnsInCp932 converts them)
  bool BadBytes = false;  // the record holds bytes that are not valid in the file's encoding,
                          // or a 0x00 byte (nothing after it is read)
};

// A field whose text changed on its way into code page 932.
struct TChangedField {
  int Column = 0;
  std::string Written;  // the field as written (UTF-8)
};

// Brings the fields of columns (those a mapping reads) of a UTF-8 record into code page 932, a
// character without a form in its nearest form (ConvertUtf8ToCp932Nearest); the other fields
// stay as they are. Returns the fields whose text changed; nothing, leaving the record as it
// was, when one of those fields holds bytes that are not UTF-8 (the record cannot be read). A
// record already in code page 932 is left as it is.
std::optional<std::vector<TChangedField>> TakeColumnsInCp932(TImportRecord& record,
                                                             const std::vector<int>& columns);

// Reads the text of an import file as CSV records (TCsvRecordReader) with their fields in code
// page 932, or UTF-8 where a record has a character code page 932 cannot hold. The text must
// outlive the reader.
class TImportRecordReader {
 public:
  // separator: ',' or a tab (SplitCsvFields).
  explicit TImportRecordReader(const TImportText& text, char separator = ',');
  // The next record; false at the end of the text.
  bool Next(TImportRecord& record);

 private:
  // A UTF-8 text converted as a whole when every character of it has a code page 932 form.
  static std::optional<std::string> WholeInCp932(const TImportText& text);

  std::optional<std::string> converted_;  // the text in code page 932, when converted whole
  bool utf8_;                             // what the records read are written in
  char separator_;
  TCsvRecordReader records_;
  TCsvRecord record_;
};

}  // namespace hol
