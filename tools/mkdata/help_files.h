#pragma once
// The two help files, written from the manual's sources in data/help/ as HTML in UTF-8, the form the
// help viewer reads. The viewer opens a file at its "contents" anchor, or at the anchor named by a
// context number: the id of the menu command the player asked about.
//
// The sources are a small markup, one block a line:
//   # title                      the page's title
//   ## heading {#a #b}           a section, with the anchors that lead to it
//   ### heading {#a}             a subsection
//   - item                       a list item
//   | cell | cell |              a table row (the first row of a table is its header)
//   @contents                    the links to every section of the page
//   @provinces                   every province by region, with its castles
//   anything else                a paragraph; a blank line ends it
// Inside a line, [text](#anchor) links to an anchor of the same page and **text** is bold.

#include <string>
#include <vector>

#include "tools/mkdata/geography.h"

struct HelpFile {
  const char* source;  // under the data folder
  const char* name;    // in the game folder
};
extern const HelpFile MainHelpFile;     // the manual, opened by F1, the help menu and context help
extern const HelpFile BrowserHelpFile;  // the reference of the country, opened from the help menu

// Every context number the menu can pass to the main help.
extern const std::vector<int> MenuHelpContexts;

// The page of one source; a mistake (an unknown link, an anchor given twice, a broken line) is a
// DataError at its line.
std::string HelpPage(const std::string& sourcePath, const Geography& geo);

void WriteHelpFiles(const std::string& dataFolder, const std::string& gameFolder, const Geography& geo);

// One line per missing file or anchor.
std::vector<std::string> HelpFileProblems(const std::string& gameFolder);
