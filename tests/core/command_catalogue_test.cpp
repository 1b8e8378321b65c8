// The command catalogue against the palette: every button the palette offers in any phase is a
// command with a row, its caption is the row's label, the phase's availability pass runs the row's
// check, and pressing it runs the row's starter and opens the row's list. A row whose starter no
// button reaches fails too.

#include "model/command_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "app/gx_mdi_client.h"
#include "model/command_facts.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "strategy/commands/command_availability.h"
#include "support/game_app.h"
#include "support/tiny_world.h"
#include "windows/cmd_palette.h"
#include "windows/command_tables.h"
#include "windows/list_palette.h"

namespace {

// Command ids and refusal codes are held and compared here as int, so that a failure prints them as
// numbers rather than as characters.

struct CatalogueRow {
  int id;
  const char* label;
  void (TGxMDIClient::*starter)();
  const char* listTitle;
};

const CatalogueRow CatalogueRows[] = {
#define CATALOGUE_TEST_ROW(name, id, label, starter, check, listTitle, ...) {id, label, starter, listTitle},
    COMMAND_CATALOGUE(CATALOGUE_TEST_ROW)
#undef CATALOGUE_TEST_ROW
};

const CatalogueRow* CatalogueRowOf(int id) {
  for (const CatalogueRow& row : CatalogueRows)
    if (row.id == id) return &row;
  return nullptr;
}

// A label's name: without its CP digit and the spaces, half or full width, around it.
std::string LabelName(const std::string& label) {
  std::string name = label.substr(0, label.size() - 1);
  const std::string wide = "　";
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    if (!name.empty() && name.back() == ' ') name.pop_back(), trimmed = true;
    if (!name.empty() && name.front() == ' ') name.erase(0, 1), trimmed = true;
    if (name.size() >= wide.size() && name.compare(name.size() - wide.size(), wide.size(), wide) == 0)
      name.resize(name.size() - wide.size()), trimmed = true;
  }
  return name;
}

// A button the palette offers: the phase, the tab and the button, and the command its group puts
// there.
struct OfferedButton {
  int phase;
  int tab;
  int button;
  int command;
};

constexpr uint8_t PlayerPhases[] = {2, 3, 4};
constexpr int Unchecked = 0xEE;  // no refusal code has this value

class CommandCatalogue : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildTinyWorld(1565, 1);
    Game.playerHouse = 1;
    Game.curProvince = 0;
    Houses[1].cp = 30;
    Houses[1].money = 2000;
    Provinces[0].recruits = 20;  // soldiers and guns to hand out, so that their lists open
    Provinces[0].gunStock = 5;
  }
  UsrCmd& Palette() const { return Client().cmdPalette->Client(); }
  void OpenPalette(uint8_t phase) {
    Game.phase = phase;
    Client().OpenCommandPalette();
  }
  // Shows the tab with every reason code first set to Unchecked, so that only the codes the
  // phase's pass writes differ from it.
  void ShowTab(int tab) {
    Palette().ClickTab(UsrCmd::TabControlId, tab);
    std::memset(Game.reasonCodes, Unchecked, sizeof Game.reasonCodes);
    Palette().RefreshButtons();
  }
  // The visible buttons of the tab shown, with the command the palette's layout gives each.
  std::vector<OfferedButton> ShownButtons(uint8_t phase, int tab) const {
    std::vector<OfferedButton> shown;
    const uint8_t group = TabGroup(phase, tab);
    for (int i = 0; i < UsrCmd::CommandButtons; ++i)
      if (Palette().IsControlVisible(UsrCmd::FirstCommandButton + i))
        shown.push_back({phase, tab, i, CommandGroups[group].firstId + i});
    return shown;
  }
  int TabsShown() const { return Palette().TabCount(UsrCmd::TabControlId); }
  // Ends whatever the press left running: its list, a status view, the busy palette.
  void EndThePress() {
    if (Ui.openFlags[OpenFlag::CommandList] && Client().listPalette) Client().listPalette->CloseWindow(IDCANCEL);
    OneLoopPass();
    if (Ui.commandBusy) Client().EndCommand();
  }
};

TEST_F(CommandCatalogue, EveryOfferedButtonIsARowWhosePhasePassRunsItsCheck) {
  for (const uint8_t phase : PlayerPhases) {
    OpenPalette(phase);
    std::set<int> checkedHere;
    for (int tab = 0; tab < TabsShown(); ++tab) {
      ShowTab(tab);
      for (const OfferedButton& b : ShownButtons(phase, tab)) {
        SCOPED_TRACE("phase " + std::to_string(phase) + " command " + std::to_string(b.command));
        const CatalogueRow* row = CatalogueRowOf(b.command);
        ASSERT_NE(row, nullptr) << "an offered button without a row";
        ASSERT_TRUE(IsCommand(b.command));
        ASSERT_NE(row->starter, nullptr);
        EXPECT_EQ(LabelName(Palette().ControlText(UsrCmd::FirstCommandButton + b.button)), LabelName(row->label));
        const AvailabilityCheck check = CommandAvailabilityCheck(b.command);
        if (!check) {
          EXPECT_EQ(int{Game.reasonCodes[b.command]}, Unchecked)
              << "the pass wrote a code for a command without a check";
          continue;
        }
        checkedHere.insert(b.command);
        const int code = Game.reasonCodes[b.command];
        EXPECT_NE(code, Unchecked) << "the phase's pass skipped the row's check";
        EXPECT_EQ(int{check()}, code) << "the pass's code is not the row's check's";
        EXPECT_EQ(Palette().IsControlEnabled(UsrCmd::FirstCommandButton + b.button), code == 0);
      }
    }
    // The pass checks the phase's own commands and no other.
    std::set<int> written;
    for (int id = 0; id < CommandCount; ++id)
      if (Game.reasonCodes[id] != Unchecked) written.insert(id);
    EXPECT_EQ(written, checkedHere) << "phase " << int{phase};
    EXPECT_FALSE(checkedHere.empty());
    Client().cmdPalette->CloseWindow(IDCANCEL);
    OneLoopPass();
  }
}

TEST_F(CommandCatalogue, EachOfferedButtonRunsItsRowsStarterAndOpensItsList) {
  // A starter that asks or tells something runs a modal window: its title is read there. Questions
  // are answered 決定, so that a command that asks before its list opens it.
  std::string titleInModal;
  modals.Always([&](ModalRun& run) {
    if (titleInModal.empty()) titleInModal = Game.cmdTitle;
    if (run.resourceId == DialogConfirm)
      static_cast<TDialog&>(run.window).PressButton(IDOK);
    else
      run.window.CloseWindow(IDCANCEL);
  });
  std::set<int> pressed, listsOpened;
  for (const uint8_t phase : PlayerPhases) {
    OpenPalette(phase);
    for (int tab = 0; tab < TabsShown(); ++tab) {
      ShowTab(tab);
      for (const OfferedButton& b : ShownButtons(phase, tab)) {
        SCOPED_TRACE("phase " + std::to_string(phase) + " command " + std::to_string(b.command));
        const CatalogueRow* row = CatalogueRowOf(b.command);
        ASSERT_NE(row, nullptr);
        titleInModal.clear();
        Game.cmdTitle[0] = '\0';
        Palette().EvCommand(UsrCmd::FirstCommandButton + b.button);  // what the button's click sends
        EXPECT_EQ(int{Game.commandId}, b.command);
        pressed.insert(Game.commandId);
        // A command without a list shows its title, which names it.
        const std::string title = titleInModal.empty() ? std::string(Game.cmdTitle) : titleInModal;
        if (!row->listTitle) {
          EXPECT_NE(title.find(LabelName(row->label)), std::string::npos) << "the title " << title;
        }
        const bool listOpen = Ui.openFlags[OpenFlag::CommandList] && Client().listPalette;
        if (listOpen) {
          EXPECT_NE(row->listTitle, nullptr) << "a list opened for a row without one";
          if (row->listTitle) {
            EXPECT_EQ(Client().listPalette->Title(), row->listTitle);
          }
          listsOpened.insert(b.command);
        }
        EndThePress();
        ShowTab(tab);
      }
    }
    Client().cmdPalette->CloseWindow(IDCANCEL);
    OneLoopPass();
  }
  std::set<int> withStarters;
  for (const CatalogueRow& row : CatalogueRows)
    if (row.starter) withStarters.insert(row.id);
  EXPECT_EQ(pressed, withStarters) << "a row's starter that no button reaches";
  std::set<int> withLists;
  for (const CatalogueRow& row : CatalogueRows)
    if (row.listTitle) withLists.insert(row.id);
  EXPECT_EQ(listsOpened, withLists);
}

}  // namespace
