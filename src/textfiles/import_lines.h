// The lines of an import file in code page 932, whether the file is written in code page 932 or
// in UTF-8 (with or without a byte-order mark), decided by its content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp932.h"
#include "textfiles/csv_file.h"
#include "textfiles/text_line_reader.h"

namespace hol {

// The character encodings an import file may be written in.
enum class TFileEncoding { Cp932, Utf8 };

// The encoding of a file by its bytes: a UTF-8 byte-order mark, or well-formed UTF-8 with at
// least one byte above 0x7F, is UTF-8; anything else (plain ASCII too) is code page 932.
TFileEncoding DetectEncoding(std::string_view bytes);

// The bytes of an import file that its lines are read from: up to the end mark 0x1A, without the
// byte-order mark of a UTF-8 file.
std::string_view ImportText(std::string_view bytes, TFileEncoding encoding);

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

// One line of an import file.
struct TImportLine {
  int Number = 0;                        // 1-based line of the file
  std::string Text;                      // the line in code page 932 (empty with a Failure)
  std::optional<TCp932Failure> Failure;  // the line cannot be given in code page 932
};

// Reads an import file line by line, by the program's line rule in either encoding (a line ends
// at CR, optionally followed by LF; a text without CR ends its lines at LF; a byte 0x1A ends the
// file); the byte-order mark of a UTF-8 file is not part of its first line.
class TImportLineReader {
 public:
  // Reads the whole file; throws EInOutError (path and reason) when it cannot be read.
  explicit TImportLineReader(const std::string& path);
  // Reads the lines of bytes already in memory.
  static TImportLineReader FromText(std::string bytes);

  // The encoding the file was found to be in.
  TFileEncoding Encoding() const { return encoding_; }
  // The next line; nothing at the end of the file.
  std::optional<TImportLine> NextLine();

 private:
  TImportLineReader() = default;
  // Takes the bytes of the file and finds their encoding.
  void Open(std::string bytes);

  TFileEncoding encoding_ = TFileEncoding::Cp932;
  TTextLineReader lines_ =
      TTextLineReader::FromText({});  // the file's bytes (UTF-8: after the mark)
};

}  // namespace hol

namespace hol {

// One record of an import file: its fields in code page 932.
struct TImportRecord {
  int Line = 0;                          // 1-based line the record starts on
  bool Blank = false;                    // an empty line, or blanks only
  std::vector<std::string> Fields;       // code page 932 (none with a Failure)
  std::optional<TCp932Failure> Failure;  // a field cannot be given in code page 932
};

// Reads the text of an import file (ImportText) as CSV records (TCsvRecordReader) with their
// fields in code page 932, converted from UTF-8 when the file is UTF-8. The text must outlive
// the reader.
class TImportRecordReader {
 public:
  TImportRecordReader(std::string_view text, TFileEncoding encoding);
  // The next record; false at the end of the text.
  bool Next(TImportRecord& record);

 private:
  // A UTF-8 text converted as a whole when every character of it has a code page 932 form.
  static std::optional<std::string> WholeInCp932(std::string_view text, TFileEncoding encoding);

  std::optional<std::string> converted_;  // the text in code page 932, when converted whole
  TFileEncoding encoding_;                // what the records read are written in
  TCsvRecordReader records_;
  TCsvRecord record_;
};

}  // namespace hol
