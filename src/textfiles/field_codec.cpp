#include "textfiles/field_codec.h"

#include <charconv>
#include <cstdio>

#include "common/text_bytes.h"

namespace hol {
namespace {

inline unsigned char At(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// The letter that follows the backslash for a byte that has an escape; 0 when it has none.
inline char EscapeLetter(unsigned char b) {
  switch (b) {
    case 0x09: return 't';
    case 0x0A: return 'n';
    case 0x20: return 's';
    case 0x22: return 'q';
    case 0x2C: return 'c';
    case 0x5C: return '\\';
    default: return 0;
  }
}

// True for a byte that ends an unquoted item: 0x00-0x20 or a comma.
inline bool EndsItem(unsigned char b) { return b <= 0x20 || b == ','; }

// True for a byte the split passes over between items.
inline bool IsBlank(unsigned char b) { return b >= 0x01 && b <= 0x20; }

// True when a joined item must be quoted.
bool NeedsQuotes(std::string_view item) {
  for (size_t i = 0; i < item.size(); ++i) {
    const unsigned char b = At(item, i);
    if (IsLeadByte(b)) {
      ++i;  // the second byte is never examined
    } else if (IsBlank(b) || b == '"' || b == ',') {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string EscapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8 + 4);
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = At(text, i);
    if (b == 0x00) {
      // The zero byte is dropped and the rest is kept exactly as it is.
      out.append(text.substr(i + 1));
      break;
    }
    if (b == 0x0D) {
      ++i;
      continue;
    }
    if (const char letter = EscapeLetter(b)) {
      out.push_back('\\');
      out.push_back(letter);
      ++i;
      continue;
    }
    if (IsLeadByte(b)) {
      // The character's second byte passes unchanged; a lead byte at the very end stays alone.
      out.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    out.push_back(static_cast<char>(b));
    ++i;
  }
  return out;
}

std::string UnescapeField(std::string_view field, TUnescapeNotes* notes) {
  const auto dropped = [&](size_t at) {
    if (notes != nullptr && !notes->DroppedBackslash) notes->DroppedBackslash = at;
  };
  std::string out;
  out.reserve(field.size());
  size_t i = 0;
  while (i < field.size()) {
    const unsigned char b = At(field, i);
    if (b == '\\') {
      if (i + 1 >= field.size()) {  // a lone final backslash is dropped
        dropped(i);
        break;
      }
      const char next = field[i + 1];
      switch (next) {
        case 'c': out.push_back(','); break;
        case 'q': out.push_back('"'); break;
        case 's': out.push_back(' '); break;
        case 't': out.push_back('\t'); break;
        case 'n': out.append("\r\n"); break;
        case '\\': out.push_back('\\'); break;
        default:
          // The backslash goes; the byte after it is kept and not looked at again, even a lead
          // byte.
          dropped(i);
          out.push_back(next);
          break;
      }
      i += 2;
      continue;
    }
    // A run of characters without a backslash is copied as it is.
    const size_t start = i;
    while (i < field.size()) {
      const unsigned char c = At(field, i);
      if (c == '\\') break;
      i += IsLeadByte(c) ? 2 : 1;
    }
    if (i > field.size()) i = field.size();  // a lead byte at the very end
    out.append(field.substr(start, i - start));
  }
  return out;
}

void SplitCommaText(std::string_view line, std::vector<std::string>& items, TSplitNotes* notes) {
  items.clear();
  const size_t whole = line.size();
  line = BeforeZeroByte(line);  // nothing after a zero byte takes part in the split
  if (notes != nullptr && line.size() < whole) notes->ZeroByte = line.size();
  const size_t n = line.size();
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < n && IsBlank(At(line, i))) ++i;
  };
  skip_blanks();
  while (i < n) {
    const bool quoted = line[i] == '"';
    if (quoted) {
      // Quoted item: "" inside stands for one quote; without a closing quote the item takes the
      // rest of the line.
      std::string& item = items.emplace_back();
      ++i;
      while (i < n) {
        const unsigned char b = At(line, i);
        if (b == '"') {
          if (i + 1 < n && line[i + 1] == '"') {
            item.push_back('"');
            i += 2;
            continue;
          }
          ++i;  // the closing quote
          break;
        }
        if (IsLeadByte(b)) {
          item.append(line.substr(i, 2));
          i += 2;
          continue;
        }
        item.push_back(static_cast<char>(b));
        ++i;
      }
    } else {
      const size_t start = i;
      while (i < n) {
        const unsigned char b = At(line, i);
        if (IsLeadByte(b)) {
          i += 2;
        } else if (EndsItem(b)) {
          break;
        } else {
          ++i;
        }
      }
      if (i > n) i = n;  // a lead byte at the very end
      items.emplace_back(line.substr(start, i - start));
    }
    const size_t end = i;
    skip_blanks();
    if (i < n && line[i] == ',') {
      ++i;
      skip_blanks();
    } else if (i < n && notes != nullptr && !notes->Break) {
      // The next item starts here without a comma.
      const bool at_quote = quoted && end == i;
      notes->Break = TItemBreak{items.size() - 1, at_quote ? end - 1 : end, at_quote};
    }
  }
}

std::vector<std::string> SplitCommaText(std::string_view line) {
  std::vector<std::string> items;
  SplitCommaText(line, items);
  return items;
}

std::string JoinCommaText(const std::vector<std::string>& items) {
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  std::string out;
  for (size_t k = 0; k < items.size(); ++k) {
    if (k > 0) out.push_back(',');
    const std::string& item = items[k];
    if (!NeedsQuotes(item)) {
      out.append(item);
      continue;
    }
    out.push_back('"');
    for (const char c : item) {
      if (c == '"') out.push_back('"');
      out.push_back(c);
    }
    out.push_back('"');
  }
  return out;
}

TCsvValue TCsvValue::Int32(int32_t v) {
  TCsvValue r;
  r.Kind = TValueKind::Int32;
  r.Int = v;
  return r;
}

TCsvValue TCsvValue::Int64(int64_t v) {
  TCsvValue r;
  r.Kind = TValueKind::Int64;
  r.Int = v;
  return r;
}

TCsvValue TCsvValue::Boolean(bool v) {
  TCsvValue r;
  r.Kind = TValueKind::Boolean;
  r.Int = v ? 1 : 0;
  return r;
}

TCsvValue TCsvValue::Char(char c) {
  TCsvValue r;
  r.Kind = TValueKind::Char;
  r.Str.assign(1, c);
  return r;
}

TCsvValue TCsvValue::Double(double v) {
  TCsvValue r;
  r.Kind = TValueKind::Float;
  r.Float = v;
  return r;
}

TCsvValue TCsvValue::Text(std::string_view s) {
  TCsvValue r;
  r.Kind = TValueKind::Text;
  r.Str.assign(s);
  return r;
}

TCsvValue TCsvValue::ZText(const char* s) {
  TCsvValue r;
  r.Kind = TValueKind::ZText;
  if (s != nullptr) r.Str.assign(s);
  return r;
}

TCsvValue TCsvValue::Empty() { return TCsvValue{}; }

namespace {

void AppendInt(std::string& out, int64_t v) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void AppendValue(std::string& out, const TCsvValue& v) {
  using K = TCsvValue::TValueKind;
  switch (v.Kind) {
    case K::Int32: AppendInt(out, static_cast<int32_t>(v.Int)); break;
    case K::Int64: AppendInt(out, v.Int); break;
    case K::Boolean: out.push_back(v.Int != 0 ? '1' : '0'); break;
    case K::Char:
      if (!v.Str.empty()) out.push_back(v.Str[0]);
      break;
    case K::Float: {
      char buf[40];
      const int len = std::snprintf(buf, sizeof buf, "%.15G", v.Float);
      if (len > 0) out.append(buf, static_cast<size_t>(len) < sizeof buf ? len : sizeof buf - 1);
      break;
    }
    case K::Text: out.append(EscapeField(v.Str)); break;
    case K::ZText:
      out.append(v.Str.c_str());  // up to the terminator, not escaped
      break;
    case K::Empty: break;
  }
}

}  // namespace

std::string FormatCsvLine(const std::vector<TCsvValue>& values) {
  std::string out;
  for (size_t k = 0; k < values.size(); ++k) {
    if (k > 0) out.push_back(',');
    AppendValue(out, values[k]);
  }
  return out;
}

}  // namespace hol
