/*
 * Runs the command palette. Tab captions stored before creation become tabs in SetupWindow, and
 * the selected tab's group, found through TabGroup, fills the four buttons. A button press records
 * Game.commandId, sets Ui.commandBusy so the buttons disable, and hands the command to the game
 * object. 終了 and the close box end the turn by closing the dialog. The frame's destructor releases
 * the sequencer's hold and deletes the province map palette while it is open.
 */
#include "windows/cmd_palette.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "model/game_state.h"
#include "model/names.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "resources/resource_ids.h"
#include "sound/sound.h"
#include "strategy/commands/command_availability.h"
#include "ui/palette_places.h"
#include "windows/command_tables.h"
#include "windows/province_map_palette.h"

namespace {

// The availability check of the phase the palette serves.
void CheckPhaseCommands() {
  // Phases other than 2, 3 and 4 run no check, leaving the reason codes as they stand.
  switch (Game.phase) {
    case 2: CheckMilitaryCommands(); break;
    case 3: CheckPoliticsCommands(); break;
    case 4: CheckOperationsCommands(); break;
    default: break;
  }
}

// 状況's third command shows the player's vassals, or the master's lands once the player serves one.
void SetVassalLabel() {
  // A house index out of range counts as not serving a master.
  const bool serves = Game.playerHouse < HouseCount && Houses[Game.playerHouse].overlord != Game.playerHouse;
  std::strcpy(CommandLabels[Id(CommandId::VassalProvinces)], serves ? "  主家   0" : " 従属国  0");
}

template <size_t N>
const char* NameOr(const char* const (&names)[N], size_t index) {
  // An out-of-range season or phase prints an empty name rather than reading past the table.
  return index < N ? names[index] : "";
}

}  // namespace

UsrCmd::UsrCmd() : TDialog(nullptr, DialogCommand) {}

int UsrCmd::AddTab(const char* caption) {
  if (captionCount >= MaxTabs) return -1;
  // Copies at most 79 bytes into a zeroed slot, so a longer caption is cut but still terminated.
  std::strncpy(captions[captionCount], caption, sizeof captions[0] - 1);
  return captionCount++;
}

void UsrCmd::SetupWindow() {
  TDialog::SetupWindow();
  // Tabs can only be added once the window exists; the first tab's group shows at start.
  for (int i = 0; i < captionCount; ++i) TDialog::AddTab(TabControlId, captions[i]);
  ShowCommandGroup(TabGroup(Game.phase, 0));
}

void UsrCmd::RefreshButtons() {
  const int tab = TabSelection(TabControlId);
  if (tab < 0) return;
  ShowCommandGroup(TabGroup(Game.phase, tab));
  EnableControl(EndTurnButton, !Ui.commandBusy);
}

void UsrCmd::ShowCommandGroup(uint8_t group) {
  if (group >= CommandGroupCount) return;
  // The check runs before the buttons read Game.reasonCodes, so their enable state is current.
  CheckPhaseCommands();
  if (group == StatusGroup) SetVassalLabel();
  // All four are hidden first, so a group of fewer commands leaves no stale button; the 終了 group,
  // count 1, shows only the first.
  for (int i = 0; i < CommandButtons; ++i) ShowControl(FirstCommandButton + i, false);
  const CommandGroup& g = CommandGroups[group];
  for (int i = 0; i < g.count; ++i) {
    const int command = g.firstId + i;
    const int button = FirstCommandButton + i;
    SetControlText(button, CommandLabels[command]);
    EnableControl(button, !Ui.commandBusy && Game.reasonCodes[command] == 0);
    ShowControl(button, true);
  }
}

bool UsrCmd::EvCommand(int id) {
  if (id >= FirstCommandButton && id < FirstCommandButton + CommandButtons) {
    PressCommand(id - FirstCommandButton);
    return true;
  }
  switch (id) {
    case EndTurnButton: EndTurn(); return true;
    case IDCANCEL: return true;  // Esc must not end the player's turn
    default: return TDialog::EvCommand(id);
  }
}

void UsrCmd::PressCommand(int index) {
  const uint8_t group = TabGroup(Game.phase, TabSelection(TabControlId));
  if (group == NoGroup) return;
  Game.commandId = static_cast<uint8_t>(CommandGroups[group].firstId + index);
  TGxMDIClient* game = FindGameObject(this);
  if (!game || Ui.commandBusy) return;
  // The busy flag is set before the refresh, so every command button and 終了 disable while the
  // command runs.
  Ui.commandBusy = 1;
  RefreshButtons();
  if (TGxWindow* map = game->MapWindow()) map->leftMode = map->rightMode = -1;
  game->DoCommand(Game.commandId);
}

// Closing the palette ends the turn: its destructor releases the main script's hold. A running
// command keeps the turn going.
void UsrCmd::EndTurn() {
  // A press while a command runs only plays the error sound and leaves the palette open.
  if (Ui.commandBusy) {
    if (TGxMDIClient* game = FindGameObject(this)) game->PlaySoundEffect(ErrorSound);
    return;
  }
  Game.commandId = Id(CommandId::EndPhase);
  CloseWindow(IDCANCEL);
}

void UsrCmd::EvTabChange(int) { RefreshButtons(); }

bool UsrCmd::EvEraseBkgnd(TDC& dc) {
  EraseBackground(dc);
  const TFont font = Font();
  dc.SelectFont(font);
  dc.SetBkMode(TRANSPARENT);
  const TTextMetrics metrics = dc.GetTextMetrics();
  // The band is four pixels taller than the font: a 16-pixel font gives a 20-pixel band.
  const int headerHeight = metrics.height + 4;
  const TRect client = GetClientRect();
  dc.FillRectPattern(TRect(2, 0, client.right - 2, headerHeight), PaletteBrush());

  char text[FormatSjisCap];
  FormatSjis(text, "%4d年 %s", Game.year, NameOr(SeasonNames, Game.season));
  dc.TextOut(4, 2, text);
  char eraYear[8];
  FormatEraYear(eraYear, Game.eraYear);
  FormatSjis(text, "(%4s%4s年)", Game.era < EraCount ? EraTable[Game.era].name : "", eraYear);
  // The era starts 14 average character widths in; the phase name starts 16 widths left of the
  // right edge.
  dc.TextOut(14 * metrics.aveCharWidth + 4, 2, text);
  FormatSjis(text, "%sフェイズ", NameOr(PhaseNames, Game.phase));
  dc.TextOut(client.right - 16 * metrics.aveCharWidth - 2, 2, text);
  return true;
}

CmdPalette::CmdPalette(TWindow* parent, const char* title, UsrCmd* client)
    : PaletteFrame(parent, title, client ? client : new UsrCmd, DialogClientSize(DialogResource(DialogCommand)),
                   OpenFlag::Command, PaletteSlot::Command, PalettePlace::Command) {}

// The player's turn is over: the main script goes on, and the province map closes with the turn.
CmdPalette::~CmdPalette() {
  TGxMDIClient* game = AsGameObject(Parent());
  // Without a game object parent nothing is released. The map palette is deleted only while its
  // open flag is set, but the pointer is cleared either way.
  if (!game) return;
  game->Sequencer().Release();
  if (Ui.openFlags[OpenFlag::ProvinceMap]) delete game->senPalette;
  game->senPalette = nullptr;
}

bool CmdPalette::EvSysCommand(int command) {
  // The low four bits are masked off before comparing; any other system command returns false and
  // keeps its default handling.
  if ((command & 0xFFF0) != SC_CLOSE) return false;
  // The close box takes the same path as 終了, so a running command keeps the palette open.
  Client().EvCommand(UsrCmd::EndTurnButton);
  return true;
}
