// The commands' windows on screen: a pick's entry is redrawn on the open list only while it is in
// sight, and each kind of list is drawn through its own lines.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "strategy/commands/command_lists.h"
#include "support/list_world.h"
#include "windows/list_palette.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace command_windows_on_screen_test {

using namespace list_world;

class CommandWindowsOnScreen : public ListTest {
 protected:
  // The visible lines blanked, so that a redrawn one shows.
  void BlankLines() {
    for (ListLine& line : List().lines) line.text[0] = '\0';
  }
  // The one line drawn since the blanking, -1 for none; -2 when more than one was.
  int DrawnLine() const {
    int drawn = -1;
    for (int line = 0; line < ListClient::LineCount; ++line)
      if (List().lines[line].text[0] != '\0') drawn = drawn == -1 ? line : -2;
    return drawn;
  }
};

struct EntryInSight {
  const char* name;
  uint16_t top;
  int32_t entry;
  int line;  // the line redrawn, -1 for none
};

// A line drawn for an entry out of sight would overwrite the row shown there with another's text.
TEST_F(CommandWindowsOnScreen, AnEntryIsRedrawnOnItsLineOnlyWhileInSight) {
  Open();
  const EntryInSight cases[] = {
      {"the first line", 0, 0, 0},      {"the last line", 0, 9, 9},   {"just below", 0, 10, -1},
      {"scrolled past it", 3, 2, -1},   {"scrolled to it", 3, 3, 0},  {"the last line scrolled", 3, 12, 9},
      {"before the table", 0, -1, -1},
  };
  for (const EntryInSight& c : cases) {
    SCOPED_TRACE(c.name);
    Game.listTop = c.top;
    BlankLines();
    Client().Windows().ShowListEntry(ListKind::Generals, c.entry);
    EXPECT_EQ(DrawnLine(), c.line);
  }
}

TEST_F(CommandWindowsOnScreen, EachKindIsDrawnThroughItsOwnLines) {
  Open("城一覧");
  Game.commandId = 24;
  Client().Windows().BuildList(ListKind::Castles);
  Client().Windows().ShowList(ListKind::Castles);
  EXPECT_EQ(List().header, std::string("  城   レベル 地形 兵糧 城下町"));
  BlankLines();
  Client().Windows().ShowListEntry(ListKind::Castles, 1);
  EXPECT_EQ(Line(1), "那古野   8/ 8  + 1 100%  20/20 ");
  BlankLines();
  Client().Windows().ShowListRows(ListKind::None);  // a command without a list draws nothing
  EXPECT_EQ(DrawnLine(), -1);
}

}  // namespace command_windows_on_screen_test
}  // namespace
