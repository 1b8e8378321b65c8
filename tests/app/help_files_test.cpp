// The help files the data builder wrote, opened in the real help viewer: every context number the
// menu can pass leads to its own place in the main help, and both files read as Japanese text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/help_viewer.h"
#include "platform/resources.h"
#include "resources/resource_ids.h"
#include "support/game_folder.h"

namespace {

void CollectCommands(const std::vector<MenuItem>& items, std::vector<int>& ids) {
  for (const MenuItem& item : items) {
    if (item.kind == MenuItem::Kind::Command) ids.push_back(item.id);
    if (item.kind == MenuItem::Kind::Popup) CollectCommands(item.items, ids);
  }
}

// The viewer window showing the file, if one is open.
QTextBrowser* ViewerOf(const QString& fileName) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* viewer = qobject_cast<QTextBrowser*>(widget))
      if (viewer->source().fileName() == fileName) return viewer;
  return nullptr;
}

std::set<QString> Anchors(const QTextDocument& document) {
  std::set<QString> names;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
      for (const QString& name : fragment.fragment().charFormat().anchorNames()) names.insert(name);
  return names;
}

class HelpFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    Help().Quit(".\\TORVA.HLP");
    Help().Quit(".\\TALVENA.HLP");
  }
  GameFolder folder;
};

TEST_F(HelpFiles, EveryMenuCommandHasItsPlaceInTheMainHelp) {
  std::vector<int> commands;
  CollectCommands(MenuResource(MenuMain), commands);
  ASSERT_EQ(commands.size(), 16u);

  ASSERT_TRUE(Help().Open(".\\TORVA.HLP", HelpContents));
  QTextBrowser* viewer = ViewerOf("TORVA.HLP");
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->toPlainText().contains(QString::fromUtf8(u8"季節とフェイズ")))
      << "the page reads as Japanese text";
  const std::set<QString> anchors = Anchors(*viewer->document());
  EXPECT_EQ(anchors.count("contents"), 1u);
  const int contentsAt = viewer->verticalScrollBar()->value();
  for (int id : commands) {
    EXPECT_EQ(anchors.count(QString::number(id)), 1u) << "no place for menu command " << id;
    ASSERT_TRUE(Help().Open(".\\TORVA.HLP", id));
  }
  // The menu's sections stand at the end of the manual, far below its contents.
  EXPECT_GT(viewer->verticalScrollBar()->value(), contentsAt) << "the viewer moved to the last context";
  EXPECT_EQ(ViewerOf("TORVA.HLP"), viewer) << "one viewer per file, reused";
}

TEST_F(HelpFiles, TheBrowserOpensAtItsContentsAndListsTheCountry) {
  ASSERT_TRUE(Help().Open(".\\TALVENA.HLP", HelpContents));
  QTextBrowser* viewer = ViewerOf("TALVENA.HLP");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(Anchors(*viewer->document()).count("contents"), 1u);
  for (const char* name : {u8"北奥羽", u8"三戸", u8"石高"})
    EXPECT_TRUE(viewer->toPlainText().contains(QString::fromUtf8(name))) << name;
}

// Where the nth of a text stands in a page, from a place on.
std::size_t NthIn(const std::string& page, const char* text, int n, std::size_t from = 0) {
  std::size_t at = page.find(text, from);
  while (--n > 0 && at != std::string::npos) at = page.find(text, at + 1);
  return at;
}

// One damaged byte leaves the rest of the browser's tables nested in each other: laid out as a page
// it would hold the program for minutes. It opens at once as its text, which still reads.
TEST_F(HelpFiles, ADamagedBookOpensAtOnceAsItsText) {
  const std::string path = folder.Path() + "/TALVENA.HLP";
  std::string book;
  {
    std::ifstream in(path, std::ios::binary);
    book.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  struct Case {
    const char* what;
    std::size_t at;
    char damage;
  };
  const Case cases[] = {
      {"the e of the second </table>", NthIn(book, "</table>", 2) + 6, 'x'},
      {"the < of the first row", NthIn(book, "<tr>", 1), ' '},
      {"the < of the fourth row of the sixth table", NthIn(book, "<tr>", 4, NthIn(book, "<table", 6)), ' '},
  };
  for (const Case& c : cases) {
    ASSERT_LT(c.at, book.size()) << c.what;
    std::string page = book;
    page[c.at] = c.damage;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << page;

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Help().Open(".\\TALVENA.HLP", HelpContents)) << c.what;
    QTextBrowser* viewer = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* browser = qobject_cast<QTextBrowser*>(widget); browser && browser->isVisible()) viewer = browser;
    ASSERT_NE(viewer, nullptr) << c.what;
    viewer->document()->size();  // the layout, whole
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LT(took.count(), 5000) << c.what << ": milliseconds to open";
    EXPECT_TRUE(viewer->document()->rootFrame()->childFrames().isEmpty()) << c.what << ": no table was laid out";
    for (const char* name : {u8"北奥羽", u8"三戸", u8"石高"})
      EXPECT_TRUE(viewer->toPlainText().contains(QString::fromUtf8(name))) << c.what << ": " << name;
    Help().Quit(".\\TALVENA.HLP");
  }
}

}  // namespace
