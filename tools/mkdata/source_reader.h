#pragma once
// The hand-written sources of the game data: plain UTF-8 text, one record a line. Tables have their
// fields separated by tabs (a run of tabs counts as one, "-" is an empty field); sectioned files
// have "[kind name]" headers followed by "key<TAB>value" lines. "#" starts a comment line. Every
// mistake is reported with its file and line.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A mistake in a source, or in what was built from it; the message names the file and the place.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One line of a source: where it is and its fields.
struct SourceLine {
  std::string file;
  int line = 0;
  std::vector<std::string> fields;

  // "file:line".
  std::string Where() const;
  // Throws a DataError "file:line: message".
  [[noreturn]] void Fail(const std::string& message) const;
  // The field, or "" when the line is shorter.
  const std::string& Field(std::size_t index) const;
  // The field as an integer in [lo, hi]; what names it in the message.
  int Int(std::size_t index, int lo, int hi, const char* what) const;
};

// One "[kind name]" section and its "key value" lines; a key may appear once.
struct SourceSection {
  std::string kind;
  std::string name;
  SourceLine header;
  std::vector<SourceLine> entries;  // fields[0] is the key, fields[1] the value

  // The entry with this key, or nullptr.
  const SourceLine* Find(const std::string& key) const;
  // The value of the key, or fallback when absent.
  const std::string& Value(const std::string& key, const std::string& fallback) const;
};

// The record lines of a table; each line must have at least minFields fields.
std::vector<SourceLine> ReadTable(const std::string& path, std::size_t minFields);
// The sections of a sectioned file; keys outside allowedKeys are an error.
std::vector<SourceSection> ReadSections(const std::string& path,
                                        const std::map<std::string, std::vector<std::string>>& allowedKeys);

// Splits a field into its space-separated words.
std::vector<std::string> Words(const std::string& text);
// Splits at every separator character, keeping empty parts.
std::vector<std::string> Split(const std::string& text, char separator);
// An integer in [lo, hi]; the line and what name it in the message.
int ParseInt(const SourceLine& at, const std::string& text, int lo, int hi, const char* what);

// The text in code page 932, at most maxBytes long; a character outside the code page or a text too
// long for its field is an error at the line.
std::string ToSjis(const SourceLine& at, const std::string& utf8, std::size_t maxBytes, const char* what);
