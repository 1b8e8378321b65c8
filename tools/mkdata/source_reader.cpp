/*
 * Turns tab-separated source files into numbered lines of fields, either as a flat table or
 * grouped under "[kind name]" sections whose keys are checked. It also converts field text into
 * range-checked integers and Shift-JIS strings. Every error goes through SourceLine::Fail, so each
 * DataError names the file and line it came from.
 */
#include "tools/mkdata/source_reader.h"

#include <algorithm>
#include <fstream>

#include "platform/sjis_text.h"

std::string SourceLine::Where() const { return file + ":" + std::to_string(line); }

void SourceLine::Fail(const std::string& message) const { throw DataError(Where() + ": " + message); }

const std::string& SourceLine::Field(std::size_t index) const {
  static const std::string empty;
  // A static empty string, so asking for a missing field returns a reference that never dangles.
  return index < fields.size() ? fields[index] : empty;
}

int SourceLine::Int(std::size_t index, int lo, int hi, const char* what) const {
  return ParseInt(*this, Field(index), lo, hi, what);
}

const SourceLine* SourceSection::Find(const std::string& key) const {
  for (const SourceLine& entry : entries)
    if (entry.fields[0] == key) return &entry;
  return nullptr;
}

const std::string& SourceSection::Value(const std::string& key, const std::string& fallback) const {
  const SourceLine* entry = Find(key);
  // In sections built by ReadSections every entry has exactly two fields, so fields[1] is the
  // value.
  return entry ? entry->fields[1] : fallback;
}

namespace {

std::string Trim(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  // Only spaces are trimmed, not tabs: "  a b " becomes "a b".
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The meaningful lines of a source file with their numbers.
std::vector<SourceLine> ReadLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw DataError(path + ": cannot be read");
  std::vector<SourceLine> lines;
  std::string text;
  // Numbers count every line of the file, skipped ones too, so messages point at the real line.
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string trimmed = Trim(text);
    // Blank lines and lines whose first non-space character is # are skipped; a # later in a line
    // stays as text.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    SourceLine line{path, number, {}};
    for (const std::string& part : Split(text, '\t')) {
      const std::string field = Trim(part);
      // Empty fields are dropped, so "a<TAB><TAB>b" gives two fields; "-" stands for an empty
      // field that keeps its place, so "a<TAB>-<TAB>b" gives three.
      if (!field.empty()) line.fields.push_back(field == "-" ? "" : field);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::vector<SourceLine> ReadTable(const std::string& path, std::size_t minFields) {
  std::vector<SourceLine> lines = ReadLines(path);
  // Only the minimum field count is checked; extra fields pass.
  for (const SourceLine& line : lines)
    if (line.fields.size() < minFields)
      line.Fail("expected at least " + std::to_string(minFields) + " fields, found " +
                std::to_string(line.fields.size()));
  return lines;
}

std::vector<SourceSection> ReadSections(const std::string& path,
                                        const std::map<std::string, std::vector<std::string>>& allowedKeys) {
  std::vector<SourceSection> sections;
  for (SourceLine& line : ReadLines(path)) {
    const std::string& first = line.fields[0];
    // A header must be the line's only field: "[k]" gives kind k with an empty name, "[k n]" gives
    // name n, and three words fail.
    if (first.front() == '[') {
      if (first.back() != ']' || line.fields.size() != 1) line.Fail("a section header is \"[kind name]\"");
      const std::vector<std::string> words = Words(first.substr(1, first.size() - 2));
      if (words.empty() || words.size() > 2) line.Fail("a section header is \"[kind name]\"");
      if (allowedKeys.count(words[0]) == 0) line.Fail("unknown section kind \"" + words[0] + "\"");
      sections.push_back({words[0], words.size() == 2 ? words[1] : "", line, {}});
      continue;
    }
    if (sections.empty()) line.Fail("a line before the first section");
    SourceSection& section = sections.back();
    // at cannot throw here, because the header check admitted only known kinds.
    const std::vector<std::string>& keys = allowedKeys.at(section.kind);
    // A key list of just "*" admits any key.
    const bool anyKey = keys.size() == 1 && keys[0] == "*";
    if (!anyKey && std::find(keys.begin(), keys.end(), first) == keys.end())
      line.Fail("unknown key \"" + first + "\" in [" + section.kind + "]");
    if (section.Find(first)) line.Fail("\"" + first + "\" given twice in [" + section.kind + " " + section.name + "]");
    // A key alone gets an empty value; a line with more than one value fails next.
    if (line.fields.size() == 1) line.fields.push_back("");
    if (line.fields.size() != 2) line.Fail("expected \"key<TAB>value\"");
    section.entries.push_back(std::move(line));
  }
  return sections;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (const std::string& part : Split(text, ' '))
    if (!part.empty()) words.push_back(part);
  return words;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  // Starts with one part so the result is never empty: "" gives one empty part, and "a,,b" split
  // on commas gives "a", "" and "b".
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  return parts;
}

int ParseInt(const SourceLine& at, const std::string& text, int lo, int hi, const char* what) {
  std::size_t used = 0;
  long value = 0;
  try {
    // stol throws on text that does not start with a number and on values that overflow long;
    // either way used is 0 and the check below fails.
    value = std::stol(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // A used count short of the length catches trailing text, as in "12x".
  if (text.empty() || used != text.size()) at.Fail(std::string(what) + " \"" + text + "\" is not a number");
  // The range is checked on the long before narrowing: "70" with 0-64 fails as "out of range
  // 0-64".
  if (value < lo || value > hi)
    at.Fail(std::string(what) + " " + text + " out of range " + std::to_string(lo) + "-" + std::to_string(hi));
  return static_cast<int>(value);
}

std::string ToSjis(const SourceLine& at, const std::string& utf8, std::size_t maxBytes, const char* what) {
  // The conversion writes '?' for a character it cannot encode.
  const std::string sjis = Utf8ToSjis(utf8);
  // A '?' already in the text is counted on both sides, so only new ones mark characters the
  // conversion could not encode.
  if (std::count(sjis.begin(), sjis.end(), '?') != std::count(utf8.begin(), utf8.end(), '?'))
    at.Fail(std::string(what) + " \"" + utf8 + "\" holds a character outside code page 932");
  // The limit is in Shift-JIS bytes, where kana and kanji take two each.
  if (sjis.size() > maxBytes)
    at.Fail(std::string(what) + " \"" + utf8 + "\" is " + std::to_string(sjis.size()) + " bytes, at most " +
            std::to_string(maxBytes) + " fit");
  return sjis;
}
