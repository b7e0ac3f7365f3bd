#include "rules/definition_format.h"

#include <cstdint>
#include <utility>

#include "common/text_bytes.h"
#include "rules/number_text.h"
#include "textfiles/field_codec.h"
#include "textfiles/text_line_reader.h"

namespace hol {
namespace {

// Number field i (0..6) of a record.
uint32_t NumberOf(const THolidayData& r, int i) {
  switch (i) {
    case 0: return r.Attr;
    case 1: return r.MonthSpec;
    case 2: return r.DaySpec;
    case 3: return r.Weekdays;
    case 4: return r.StartYM;
    case 5: return r.EndYM;
    default: return r.YearSpec;
  }
}

// Writes number field i (0..6) of a record, cut to the width of its word.
void SetNumber(THolidayData& r, int i, uint32_t value) {
  switch (i) {
    case 0: r.Attr = value; break;
    case 1: r.MonthSpec = static_cast<uint16_t>(value); break;
    case 2: r.DaySpec = value; break;
    case 3: r.Weekdays = static_cast<uint8_t>(value); break;
    case 4: r.StartYM = value; break;
    case 5: r.EndYM = value; break;
    default: r.YearSpec = value; break;
  }
}

// The bits a word of the given width keeps.
constexpr uint32_t WidthMask(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1; }

// True for a byte that breaks the structure of a definition file wherever it stands: 0x00 ends
// the split of a line, CR ends the line even as the second byte of a character, 0x1A ends the file.
bool BreaksTheFile(unsigned char b) { return b == 0x00 || b == 0x0D || b == 0x1A; }

// True for a byte a saved text leaves out: 0x00 cuts the split of a line short, 0x1A ends the
// file, and any other stray control byte would end its field when the line is read back.
bool LeftOutOfFile(unsigned char b) { return b == 0x00 || IsStrayControlByte(b); }

// A text as it can be written into a definition file without losing this or any later rule, and
// so that it reads back as it was: stray control bytes (0x00, 0x1A and the others but tab, LF and
// CR) are left out, and so is a lead byte without a usable second byte (at the end of the text,
// or before a byte that breaks the file). Any other text comes back unchanged.
std::string_view TextForFile(std::string_view text, std::string& buffer) {
  const auto needs_cleaning = [&] {
    for (size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      if (LeftOutOfFile(b)) return true;
      if (IsLeadByte(b)) {
        if (i + 1 >= text.size() || BreaksTheFile(static_cast<unsigned char>(text[i + 1])))
          return true;
        ++i;
      }
    }
    return false;
  };
  if (!needs_cleaning()) return text;
  buffer.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (LeftOutOfFile(b)) continue;
    if (IsLeadByte(b)) {
      if (i + 1 >= text.size() || BreaksTheFile(static_cast<unsigned char>(text[i + 1]))) continue;
      buffer.append(text.substr(i, 2));
      ++i;
      continue;
    }
    buffer.push_back(text[i]);
  }
  return buffer;
}

// Appends a text field of a definition-file line.
void AppendTextField(std::string& line, std::string_view text) {
  std::string buffer;
  line += EscapeField(TextForFile(text, buffer));
}

}  // namespace

const char* LineFieldName(int field) {
  if (field >= 0 && field < kNumberFieldCount)
    return kNumberFields[static_cast<size_t>(field)].Name;
  if (field == kNameField) return "name";
  if (field == kCommentField) return "comment";
  return "";
}

TDefinitionLineReader::TLineKind TDefinitionLineReader::Read(std::string_view line, int line_no,
                                                             THolidayData& rule) {
  size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32) ++start;
  line.remove_prefix(start);
  if (line.empty()) return TLineKind::Blank;
  if (line[0] == ';') {
    if (observer_ != nullptr) observer_->CommentLine(line_no);
    return TLineKind::Comment;
  }

  // The extra comma keeps an empty last field (an empty comment) as a field of its own.
  text_.assign(line);
  text_ += ',';
  if (observer_ == nullptr) {
    SplitCommaText(text_, fields_);
  } else {
    TSplitNotes split;
    SplitCommaText(text_, fields_, &split);
    TReadNote note;
    note.Line = line_no;
    if (split.ZeroByte) {
      note.Problem = TReadProblem::ZeroByte;
      note.Column = start + *split.ZeroByte + 1;
      Note(note);
    }
    if (split.Break && split.Break->Item < kLineFieldCount) {
      note.Problem = TReadProblem::FieldBreak;
      note.Field = static_cast<int>(split.Break->Item);
      note.Column = start + split.Break->Offset + 1;
      note.AtQuote = split.Break->AtQuote;
      Note(note);
    }
  }
  if (fields_.size() < kLineFieldCount) {
    if (observer_ != nullptr) {
      TReadNote note;
      note.Problem = TReadProblem::TooFewFields;
      note.Line = line_no;
      note.Count = fields_.size();
      Note(note);
    }
    return TLineKind::Skipped;
  }
  if (observer_ != nullptr) {
    TReadNote note;
    note.Problem = TReadProblem::ExtraFields;
    note.Line = line_no;
    for (size_t i = kLineFieldCount; i < fields_.size(); ++i) {
      if (fields_[i].empty()) continue;
      if (note.Count++ == 0) note.Text = fields_[i];
    }
    if (note.Count > 0) Note(note);
  }

  rule = THolidayData{};
  for (int i = 0; i < kNumberFieldCount; ++i) SetNumber(rule, i, ReadNumberField(i, line_no));
  rule.Name = ReadTextField(kNameField, line_no);
  rule.Comment = ReadTextField(kCommentField, line_no);
  if (observer_ != nullptr) observer_->RuleRead(line_no, rule);
  return TLineKind::Rule;
}

uint32_t TDefinitionLineReader::ReadNumberField(int i, int line_no) {
  const std::string& field = fields_[static_cast<size_t>(i)];
  const TNumberRead read = ReadNumber(field);
  const uint32_t width = WidthMask(kNumberFields[static_cast<size_t>(i)].Bits);
  if (observer_ != nullptr) {
    TReadNote note;
    note.Line = line_no;
    note.Field = i;
    note.Text = field;
    note.Value = read.Value & width;  // what the field stores, a narrow word cut to its width
    note.Base = read.Base;
    if (field.empty()) {
      note.Problem = TReadProblem::EmptyNumber;
      Note(note);
    } else if (read.DigitsEnd == read.DigitsFrom) {
      note.Problem = TReadProblem::NoDigits;
      Note(note);
    } else {
      if (read.DigitsEnd < field.size()) {
        note.Problem = TReadProblem::TextAfterDigits;
        Note(note);
      }
      if (read.Wrapped) {
        note.Problem = TReadProblem::Over32Bits;
        Note(note);
      } else if ((read.Value & ~width) != 0) {
        note.Problem = TReadProblem::OverWidth;
        note.Bits = kNumberFields[static_cast<size_t>(i)].Bits;
        Note(note);
      }
    }
  }
  return read.Value & width;
}

std::string TDefinitionLineReader::ReadTextField(int i, int line_no) {
  const std::string& field = fields_[static_cast<size_t>(i)];
  if (observer_ == nullptr) return UnescapeField(field);
  TUnescapeNotes unescape;
  std::string text = UnescapeField(field, &unescape);
  if (unescape.DroppedBackslash) {
    const size_t at = *unescape.DroppedBackslash;
    TReadNote note;
    note.Line = line_no;
    note.Field = i;
    if (at + 1 >= field.size()) {
      note.Problem = TReadProblem::LoneBackslash;
    } else {
      note.Problem = TReadProblem::DroppedBackslash;
      note.Text = std::string_view(field).substr(
          at + 1, IsLeadByte(static_cast<unsigned char>(field[at + 1])) ? 2 : 1);
    }
    Note(note);
  }
  return text;
}

void TDefinitionLineReader::Finish(const TTextLineReader& reader) {
  if (observer_ == nullptr) return;
  TReadNote note;
  note.Problem = TReadProblem::TextAfterEnd;
  note.Line = reader.EndMarkLine();
  note.Count = static_cast<size_t>(LinesAfterEndMark(reader.TextAfterEndMark()));
  if (note.Count > 0) Note(note);
}

void AppendDefinitionLine(std::string& out, const THolidayData& rule) {
  for (int i = 0; i < kNumberFieldCount; ++i) {
    out += NumberText(NumberOf(rule, i), kNumberFields[static_cast<size_t>(i)].Base);
    out += ',';
  }
  AppendTextField(out, rule.Name);
  out += ',';
  AppendTextField(out, rule.Comment);
}

}  // namespace hol
