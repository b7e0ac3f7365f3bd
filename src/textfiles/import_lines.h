// The lines of an import file in code page 932, whether the file is written in code page 932 or
// in UTF-8 (with or without a byte-order mark), decided by its content.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/cp932.h"
#include "textfiles/text_line_reader.h"

namespace hol {

// The character encodings an import file may be written in.
enum class TFileEncoding { Cp932, Utf8 };

// The encoding of a file by its bytes: a UTF-8 byte-order mark, or well-formed UTF-8 with at
// least one byte above 0x7F, is UTF-8; anything else (plain ASCII too) is code page 932.
TFileEncoding DetectEncoding(std::string_view bytes);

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
