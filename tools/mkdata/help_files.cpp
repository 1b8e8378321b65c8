/*
 * Turns the manual's line-based markup into HTML pages, and later checks the written pages for the
 * anchors the game asks for. HelpPage runs one PageWriter over a source file. A first pass
 * collects the "## " sections so that @contents can link forward to them. A second pass writes
 * each line as a block, and links are matched with anchors only once the whole page is written.
 * WriteHelpFiles writes both pages into the game folder, and HelpFileProblems reads them back
 * looking for the exact tags that AnchorTag produces.
 */
#include "tools/mkdata/help_files.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "resources/resource_ids.h"
#include "tools/mkdata/scenario_writer.h"
#include "tools/mkdata/source_reader.h"

const HelpFile MainHelpFile = {"help/torva.txt", "TORVA.HLP"};
const HelpFile BrowserHelpFile = {"help/talvena.txt", "TALVENA.HLP"};

// Each id is written in decimal as an anchor name, so the main page needs a heading that carries
// that number as an anchor; HelpFileProblems checks for each one.
const std::vector<int> MenuHelpContexts = {
    CmSaveScenario,    CmEndScenario,    CmExit,           CmSound,      CmBattlePictures, CmWallpaper1,
    CmWallpaper2,      CmWallpaper3,     CmWallpaperPlain, CmEventAbove, CmEventBelow,     CmHousePalette,
    CmProvincePalette, CmMessagePalette, CmHelp,           CmBrowser,
};

namespace {

// A section whose first anchor is this name is left out of the contents list it holds.
constexpr const char* ContentsAnchor = "contents";

// HelpFileProblems searches the written page for this exact text, so a change here changes both
// what is written and what is checked.
std::string AnchorTag(const std::string& name) { return "<a name=\"" + name + "\"></a>"; }

// Only the four HTML-special characters are replaced; every other byte, including the bytes of
// UTF-8 text, passes through unchanged.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// anchors[0] is what the contents list links to, which is why ParseHeading gives every section at
// least one anchor.
struct Heading {
  int level = 0;  // 1 title, 2 section, 3 subsection
  std::string text;
  std::vector<std::string> anchors;
};

// One page being written: the blocks so far and the links still to be matched with anchors.
class PageWriter {
 public:
  PageWriter(const std::string& path, const Geography& geo) : path_(path), geo_(geo) {}

  // Fails on an unreadable file, on a link to an anchor that no heading gives, or on a page
  // without a title; otherwise returns the whole HTML document.
  std::string Write() {
    std::ifstream in(path_);
    if (!in) throw DataError(path_ + ": cannot be read");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      // Drops the carriage return of CRLF lines so that the prefix tests and the closing "|" and
      // "}" checks see the same text either way.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    // The sections are known before the contents list that links to them is written.
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind("## ", 0) == 0) sections_.push_back(ParseHeading(At(i), lines[i], 2));
    for (std::size_t i = 0; i < lines.size(); ++i) Line(At(i), lines[i]);
    Close();
    // Links are checked only here because a link may come before the heading that gives its
    // anchor; the multimap keeps every use with its own line.
    for (const auto& [anchor, at] : links_)
      if (anchors_.count(anchor) == 0) at.Fail("a link to the unknown anchor \"" + anchor + "\"");
    if (title_.empty()) throw DataError(path_ + ": the page has no \"# title\" line");
    // The title goes into <title> escaped but without inline markup, while the <h1> above got
    // Inline's links and bold.
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escaped(title_) +
           "</title>\n</head>\n<body>\n" + body_ + "</body>\n</html>\n";
  }

 private:
  SourceLine At(std::size_t index) const { return SourceLine{path_, static_cast<int>(index) + 1, {}}; }

  Heading ParseHeading(const SourceLine& at, const std::string& line, int level) {
    Heading heading;
    heading.level = level;
    // Drops the "#" marks and their space, for example 3 characters at level 2.
    std::string text = line.substr(static_cast<std::size_t>(level) + 1);
    const std::size_t brace = text.find(" {");
    if (brace != std::string::npos) {
      if (text.back() != '}') at.Fail("anchors are written \"{#name #name}\" at the end of a heading");
      // Tracing "Sound {#snd #x}": brace is 5 and the size is 15, so the range starts at 7 and is
      // 15 - 5 - 3 = 7 long, giving "#snd #x" without the closing brace.
      for (const std::string& word : Words(text.substr(brace + 2, text.size() - brace - 3))) {
        if (word.size() < 2 || word[0] != '#') at.Fail("an anchor is written \"#name\", found \"" + word + "\"");
        heading.anchors.push_back(word.substr(1));
      }
      text.erase(brace);
    }
    if (text.empty()) at.Fail("a heading without text");
    // Every section can be linked to from the contents, so one without an anchor of its own gets one.
    if (heading.anchors.empty() && level == 2) heading.anchors.push_back("s" + std::to_string(++unnamed_));
    heading.text = text;
    return heading;
  }

  void Line(const SourceLine& at, const std::string& line) {
    if (line.empty()) return Close();
    if (line.rfind("# ", 0) == 0) {
      Close();
      if (!title_.empty()) at.Fail("a second \"# title\" line");
      title_ = line.substr(2);
      body_ += "<h1>" + Inline(at, title_) + "</h1>\n";
      return;
    }
    // Reuses the first pass's heading so the unnamed counter is not advanced twice; section_ stays
    // in step because both passes meet the same "## " lines in the same order.
    if (line.rfind("## ", 0) == 0) return WriteHeading(at, sections_[section_++]);
    if (line.rfind("### ", 0) == 0) return WriteHeading(at, ParseHeading(at, line, 3));
    if (line == "@contents") return Contents();
    if (line == "@provinces") return Provinces();
    if (line.rfind("- ", 0) == 0) {
      Open("ul");
      body_ += "<li>" + Inline(at, line.substr(2)) + "</li>\n";
      return;
    }
    // line is not empty here, so line[0] is in range.
    if (line[0] == '|') return TableRow(at, line);
    // Tested after @contents and @provinces, so only other directives fail.
    if (line[0] == '@') at.Fail("unknown directive \"" + line + "\"");
    Open("p");
    body_ += Inline(at, line) + "\n";
  }

  void WriteHeading(const SourceLine& at, const Heading& heading) {
    Close();
    std::string tags;
    for (const std::string& anchor : heading.anchors) {
      // Anchors must be unique over the whole page, sections and subsections alike.
      if (!anchors_.insert(anchor).second) at.Fail("the anchor \"" + anchor + "\" is given twice");
      tags += AnchorTag(anchor);
    }
    const std::string level = std::to_string(heading.level);
    body_ += "<h" + level + ">" + tags + Inline(at, heading.text) + "</h" + level + ">\n";
  }

  void Contents() {
    Close();
    body_ += "<ul>\n";
    for (const Heading& section : sections_) {
      // Indexing anchors[0] is in range because every section has at least one anchor.
      if (section.anchors[0] == ContentsAnchor) continue;
      body_ += "<li><a href=\"#" + section.anchors[0] + "\">" + Escaped(section.text) + "</a></li>\n";
    }
    body_ += "</ul>\n";
  }

  // Writes one table per entry of Regions, with one row for each province index from first to
  // first + count - 1. The yield is koku / 10 in integer division, so 1234 prints as 123万石. The
  // cell lists the castles firstCastle through lastCastle joined with 、.
  void Provinces() {
    Close();
    for (const RegionRange& region : Regions) {
      body_ += "<h3>" + Escaped(region.name) + "</h3>\n<table border=\"1\" cellpadding=\"2\">\n";
      for (int p = region.first; p < region.first + region.count; ++p) {
        const ProvinceSource& province = geo_.provinces[p];
        std::string castles;
        for (int c = province.firstCastle; c <= province.lastCastle; ++c)
          castles += (castles.empty() ? "" : u8"、") + geo_.castles[c].name;
        body_ += "<tr><td>" + Escaped(province.name) + "</td><td>" + std::to_string(province.koku / 10) +
                 u8"万石</td><td>" + Escaped(castles) + "</td></tr>\n";
      }
      body_ += "</table>\n";
    }
  }

  void TableRow(const SourceLine& at, const std::string& line) {
    if (line.size() < 2 || line.back() != '|') at.Fail("a table row starts and ends with \"|\"");
    // The first row after any other block opens a new table and becomes its header row, so a blank
    // line between rows starts a second table with its own header.
    const bool header = open_ != "table";
    Open("table");
    std::vector<std::string> cells = Split(line.substr(1, line.size() - 2), '|');
    const char* cell = header ? "th" : "td";
    body_ += "<tr>";
    for (std::string& text : cells) {
      const std::size_t begin = text.find_first_not_of(' ');
      // Trims spaces only; a cell holding nothing but spaces becomes empty.
      text = begin == std::string::npos ? "" : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
      body_ += std::string("<") + cell + ">" + Inline(at, text) + "</" + cell + ">";
    }
    body_ += "</tr>\n";
  }

  // Escapes the text and writes its links and bold spans.
  std::string Inline(const SourceLine& at, const std::string& text) {
    std::string out;
    bool bold = false;
    // Makes one pass over the text. "**" toggles bold and "[" must begin a full link; every other
    // character is escaped on its own. For "see [Sound](#snd)", close lands on "](#" and end on
    // ")", which gives the anchor "snd" and the link text "Sound".
    for (std::size_t i = 0; i < text.size();) {
      if (text.compare(i, 2, "**") == 0) {
        out += bold ? "</b>" : "<b>";
        bold = !bold;
        i += 2;
        continue;
      }
      if (text[i] == '[') {
        const std::size_t close = text.find("](#", i);
        const std::size_t end = close == std::string::npos ? close : text.find(')', close);
        if (end == std::string::npos) at.Fail("a link is written \"[text](#anchor)\"");
        const std::string anchor = text.substr(close + 3, end - close - 3);
        // Kept with its line so that Write can report an unknown anchor where it was used.
        links_.emplace(anchor, at);
        out += "<a href=\"#" + Escaped(anchor) + "\">" + Escaped(text.substr(i + 1, close - i - 1)) + "</a>";
        i = end + 1;
        continue;
      }
      out += Escaped(text.substr(i, 1));
      ++i;
    }
    // A bold span must close on the line where it opened.
    if (bold) at.Fail("a bold span \"**\" is not closed");
    return out;
  }

  // Consecutive lines of the same kind share one block; a change of kind closes the old block
  // first.
  void Open(const std::string& block) {
    if (open_ == block) return;
    Close();
    open_ = block;
    body_ += block == "table" ? "<table border=\"1\" cellpadding=\"2\">\n" : "<" + block + ">\n";
  }

  void Close() {
    if (!open_.empty()) body_ += "</" + open_ + ">\n";
    open_.clear();
  }

  std::string path_;
  const Geography& geo_;
  std::string title_;
  std::string body_;
  std::string open_;  // the block being written: "p", "ul", "table" or none
  std::vector<Heading> sections_;
  std::size_t section_ = 0;
  int unnamed_ = 0;
  std::set<std::string> anchors_;
  std::multimap<std::string, SourceLine> links_;
};

// The anchors a help file must hold, and the file's problems when it misses one.
void CheckAnchors(std::vector<std::string>& out, const std::string& path, const std::vector<std::string>& anchors) {
  // Reads the whole page as bytes; a missing file gives one problem and no anchor checks.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.push_back(path + ": missing");
    return;
  }
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const std::string& anchor : anchors)
    if (page.find(AnchorTag(anchor)) == std::string::npos) out.push_back(path + ": no anchor \"" + anchor + "\"");
}

}  // namespace

std::string HelpPage(const std::string& sourcePath, const Geography& geo) {
  return PageWriter(sourcePath, geo).Write();
}

void WriteHelpFiles(const std::string& dataFolder, const std::string& gameFolder, const Geography& geo) {
  // Each page is built in full before WriteBytes is called, so a source error stops before that
  // page's file is written.
  for (const HelpFile* file : {&MainHelpFile, &BrowserHelpFile}) {
    const std::string page = HelpPage(dataFolder + "/" + file->source, geo);
    WriteBytes(gameFolder + "/" + file->name, page.data(), page.size());
  }
}

std::vector<std::string> HelpFileProblems(const std::string& gameFolder) {
  std::vector<std::string> out;
  // The main page needs "contents" plus one anchor per menu context number in decimal; the browser
  // page needs only "contents".
  std::vector<std::string> main = {ContentsAnchor};
  for (int context : MenuHelpContexts) main.push_back(std::to_string(context));
  CheckAnchors(out, gameFolder + "/" + MainHelpFile.name, main);
  CheckAnchors(out, gameFolder + "/" + BrowserHelpFile.name, {ContentsAnchor});
  return out;
}
