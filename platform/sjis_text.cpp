/*
 * Converts between Shift-JIS and UTF-8 one character at a time, through one iconv descriptor per
 * direction, so an unmappable character costs only itself and not the whole string. ASCII passes
 * straight through. 0x815C and U+2015 are mapped by hand in both directions before iconv is asked.
 * Failures become U+FFFD or '?'.
 */
#include "platform/sjis_text.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace {

// One iconv descriptor per direction, opened on first use and kept for the run.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert code page 932");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts one character (1 or 2 input bytes); false when iconv refuses it.
  bool ConvertOne(const char* in, size_t inLength, std::string& out) {
    char buffer[8];
    char* src = const_cast<char*>(in);
    char* dst = buffer;
    size_t srcLeft = inLength;
    size_t dstLeft = sizeof buffer;
    // Resets the descriptor's shift state so an earlier failed call cannot affect this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Bytes left unconverted count as failure too, and out gets nothing for that character.
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0) return false;
    out.append(buffer, dst);
    return true;
  }

 private:
  iconv_t cd_;
};

constexpr const char* ReplacementUtf8 = "\xEF\xBF\xBD";

size_t Utf8SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  static Converter converter("UTF-8", "CP932");
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  for (size_t i = 0; i < sjis.size();) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // A lead byte takes the next byte with it, whatever that byte is; other high bytes go to iconv
    // alone.
    const bool twoBytes = IsSjisLeadByte(c);
    if (twoBytes && i + 1 >= sjis.size()) {
      out += ReplacementUtf8;  // a name cut after its lead byte
      break;
    }
    if (twoBytes && c == 0x81 && static_cast<unsigned char>(sjis[i + 1]) == 0x5C) {
      out += "\xE2\x80\x95";  // U+2015
      i += 2;
      continue;
    }
    const size_t length = twoBytes ? 2 : 1;
    if (!converter.ConvertOne(sjis.data() + i, length, out)) out += ReplacementUtf8;
    i += length;
  }
  return out;
}

std::string Utf8ToSjis(std::string_view utf8) {
  static Converter converter("CP932", "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    // A stray or invalid lead byte counts as one byte, and a sequence cut at the end shrinks to
    // what remains, so iconv rejects it and it becomes '?'.
    const size_t length = std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    if (utf8.compare(i, length, "\xE2\x80\x95") == 0) {
      out += "\x81\x5C";
    } else if (!converter.ConvertOne(utf8.data() + i, length, out)) {
      out.push_back('?');
    }
    i += length;
  }
  return out;
}
