/*
 * Small predicates on provinces, corps, houses and Shift-JIS text, shared by the scenario table
 * checks. CheckReport's tests each turn one failed condition into a line, which Add appends to the
 * shared list with the folder, file, record and id in front.
 */
#include "tools/mkdata/check_report.h"

#include <cstring>

#include "platform/sjis_text.h"

const char* const UprisingPlaceholderName = " 一向一揆   ";

// A chained test: 54 gives 1, 56 gives 2, 60 gives 3 when it is below ProvinceCount, and anything
// else gives 0.
int IslandOf(uint8_t p) { return p == 54 ? 1 : p >= 55 && p <= 58 ? 2 : p >= 59 && p < ProvinceCount ? 3 : 0; }

bool InUse(const CorpsRecord& c) { return c.members[0] != NoGeneral; }
bool Living(std::size_t h) { return Houses[h].headGeneral != NoGeneral; }

bool ValidSjis(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (!IsSjisLeadByte(c)) continue;
    // A lead byte as the last byte means the character is cut.
    if (i + 1 >= size) return false;
    const unsigned char t = static_cast<unsigned char>(text[++i]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
  }
  // The bytes can pass the range tests while the converter still cannot map the pair; the UTF-8
  // form of U+FFFD in its output marks that case.
  return SjisToUtf8(std::string(text, size)).find("\xEF\xBF\xBD") == std::string::npos;
}

bool CutAtSix(const char* text) {
  for (std::size_t i = 0; i < 6;) {
    if (!IsSjisLeadByte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    // Single bytes step by one and pairs step by two, so a lead byte at index 5 puts its trail
    // byte at 6.
    if (i == 5) return true;
    i += 2;
  }
  return false;
}

void CheckReport::Add(const char* file, const char* record, std::size_t id, const std::string& text) {
  out_.push_back(folder_ + "/" + file + " " + record + " " + std::to_string(id) + ": " + text);
}

void CheckReport::Range(const char* file, const char* record, std::size_t id, const char* field, long value, long lo,
                        long hi) {
  if (value < lo || value > hi)
    Add(file, record, id,
        std::string(field) + " " + std::to_string(value) + " out of range " + std::to_string(lo) + "-" +
            std::to_string(hi));
}

void CheckReport::Name(const char* file, const char* record, std::size_t id, const char* name, std::size_t width) {
  // Scans at most width + 1 bytes, so a length above width means no NUL was found within the
  // field.
  const std::size_t length = strnlen(name, width + 1);
  if (length > width)
    Add(file, record, id, "name is not NUL-terminated within " + std::to_string(width) + " bytes");
  else if (length == 0 || !ValidSjis(name, length))
    Add(file, record, id, "name is empty or not Shift-JIS");
}

void CheckReport::Scratch(const char* file, const char* record, std::size_t id, std::initializer_list<uint8_t> fields) {
  for (uint8_t v : fields)
    if (v != 0) {
      Add(file, record, id, "a scratch field is not zero at the start");
      return;
    }
}
