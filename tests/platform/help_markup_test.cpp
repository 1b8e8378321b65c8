// Which help pages the viewer lays out, and the plain text it shows of the others.

#include "platform/help_markup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/game_folder.h"

namespace {

// Wraps "x" in depth tables, each in a row and a cell of the one outside it; the cases below
// accept three levels and refuse four.
std::string Nested(int depth) {
  std::string page;
  for (int i = 0; i < depth; ++i) page += "<table border=\"1\"><tr><td>";
  page += "x";
  for (int i = 0; i < depth; ++i) page += "</td></tr></table>";
  return page;
}

// A page is laid out only when every table, row and cell sits in its own parent and is closed once
// by its own tag, nothing but rows stands between a table's rows, no style, unknown attribute,
// huge border or link out of the page appears, and no tag or comment is left open. Tag names match
// in any case, and a comment's contents are not read as markup.
TEST(HelpMarkup, OnlyTheMarkupOfAHelpBookIsLaidOut) {
  struct Case {
    const char* what;
    std::string page;
    bool laidOut;
  };
  const Case cases[] = {
      {"a page as the data builder writes it",
       "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>T</title>\n</head>\n<body>\n"
       "<h1>T</h1>\n<h2><a name=\"contents\"></a>目次</h2>\n<ul>\n<li><a href=\"#a\">A</a></li>\n</ul>\n"
       "<p>\n<b>x</b> y\n</p>\n<table border=\"1\" cellpadding=\"2\">\n<tr><th>a</th></tr>\n<tr><td>b</td></tr>\n"
       "</table>\n</body>\n</html>\n",
       true},
      {"tags in capitals and a comment holding a table", "<P>x</P><!-- <table> --><TABLE><TR><TD>y</TD></TR></TABLE>",
       true},
      {"tables three deep", Nested(3), true},
      {"tables four deep", Nested(4), false},
      {"tables twenty deep", Nested(20), false},
      {"a table closed by a damaged tag", "<table><tr><td>a</td></tr></tablx><table><tr><td>b</td></tr></table>",
       false},
      {"a table left open", "<table><tr><td>a</td></tr>", false},
      {"a table closed twice", "<table><tr><td>a</td></tr></table></table><table>", false},
      {"a cell outside a row", "<table><td>a</td></table>", false},
      {"a row outside a table", "<tr><td>a</td></tr>", false},
      {"a row left open", "<table><tr><td>a</td></table>", false},
      {"a cell left open", "<table><tr><td>a</tr></table>", false},
      {"a header cell closed as a cell", "<table><tr><th>a</td></tr></table>", false},
      {"a row closed twice", "<table><tr><td>a</td></tr></tr></table>", false},
      {"words between the rows", "<table><tr><td>a</td></tr>tr><tr><td>b</td></tr></table>", false},
      {"a paragraph between the rows", "<table><tr><td>a</td></tr><p>b</p></table>", false},
      {"a table right in a row", "<table><tr><table><tr><td>a</td></tr></table></tr></table>", false},
      {"paragraphs with whole-page margins", "<p style=\"margin: 100%\">a</p><p style=\"margin: 100%\">b</p>", false},
      {"a style sheet", "<style>p { margin: 100% }</style><p>a</p>", false},
      {"an attribute no help book uses", "<p align=\"center\">a</p>", false},
      {"a border of a thousand", "<table border=\"1000\"><tr><td>a</td></tr></table>", false},
      {"a link to another file", "<a href=\"other.html\">a</a>", false},
      {"a tag left open", "<p>a</p><table", false},
      {"a comment left open", "<p>a</p><!-- <p>", false},
  };
  // Each page is judged alone; a failure names its case.
  for (const Case& c : cases) EXPECT_EQ(IsHelpMarkup(c.page), c.laidOut) << c.what;
}

// The "a few levels" must still take every book the data builder writes.
TEST(HelpMarkup, TheGeneratedHelpBooksAreLaidOut) {
  // Read as bytes, so the page reaches the check exactly as the data builder wrote it.
  for (const char* file : {"TORVA.HLP", "TALVENA.HLP"}) {
    std::ifstream in(GeneratedGamePath() + "/" + file, std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing or empty file stops the test here instead of being judged as markup.
    ASSERT_GT(page.size(), 1000u) << file;
    EXPECT_TRUE(IsHelpMarkup(page)) << file;
  }
}

// The plain text puts the title and each block on its own line: a heading, a paragraph, a table
// row with its cells joined by a space, a list item.
TEST(HelpMarkup, ThePlainTextKeepsTheWordsALineABlock) {
  const std::string page =
      "<html><head><meta charset=\"utf-8\"><title>本</title></head><body>\n<h1>見出し</h1>\n<p>一行\n目 &amp; "
      "&lt;二&gt;</p>\n<table><tr><th>国</th><th>石高</th></tr>\n<tr><td>北奥羽</td><td>30万石</td></tr></tablx>\n"
      "<ul><li>項目</li></ul><p>残り<b";
  // A line break inside a paragraph becomes a space and the entities are decoded; the misspelt
  // closing tag loses no words, and the unfinished "<b" at the end is kept as text.
  EXPECT_EQ(HelpPlainText(page), "本\n見出し\n一行 目 & <二>\n国 石高\n北奥羽 30万石\n項目\n残り<b\n");
}

}  // namespace
