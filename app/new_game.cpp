// Starting a game: the scenario or slot dialog, the house picked on the map, the difficulty; saving
// a game; ending a scenario from the menu.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "core/sequencer_pause.h"
#include "gfx/main_dib.h"
#include "model/corps_rules.h"
#include "model/game_files.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/names.h"
#include "model/province_map.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "platform/format_sjis.h"
#include "ui/house_dialogs.h"
#include "ui/slot_dialogs.h"

namespace {

// Returned by the house pickers when no house was taken.
constexpr uint16_t NoChoice = 0xFFFF;
constexpr const char* StartHousePrompt = "どの大名から始めますか？（国をクリックして下さい）";
// Province map colours. ColourProvinces assigns them, and PickHouseOnMap accepts a click only on a
// Selectable province.
constexpr uint8_t Selectable = 2;
constexpr uint8_t Plain = 4;
constexpr int SaveFailed = 1;

}  // namespace

// Returns 1 when the player cancels and 0 once a folder is loaded. Choice 1 lists the save slots,
// and any other choice lists the three scenarios.
int TGxMDIClient::NewOrLoadGame(int choice) {
  if (mapWindow) {
    mapWindow->leftMode = -1;
    mapWindow->rightMode = -1;
  }
  char caption[FormatSjisCap];
  int folder;
  if (choice == 1) {
    LoadDlg dialog(this);
    for (int slot = 0; slot < SlotCount; ++slot) {
      const int holdsGame = ReadSlotSummary(slot, caption);
      // A slot can be picked only when its summary reads back as 1, meaning it holds a game.
      dialog.SetEntry(slot, caption, holdsGame == 1);
    }
    int result;
    {
      SequencerPause pause(sequencer);
      result = dialog.Execute();
    }
    if (result == IDCANCEL) return 1;
    // Slot button ids start at 1000, so id 1003 loads folder 3.
    folder = result - 1000;
  } else {
    NewDataDlg dialog(this);
    for (int row = 0; row < 3; ++row) {
      const int readable = ReadSlotSummary(FirstScenario + row, caption);
      dialog.SetEntry(row, caption, readable == 1);
    }
    int result;
    {
      SequencerPause pause(sequencer);
      result = dialog.Execute();
    }
    if (result == IDCANCEL) return 1;
    // Scenario rows subtract 995 instead, so id 1000 gives folder 5.
    folder = result - 995;
  }
  Parent()->Show(true);
  LoadScenario(folder);
  SetMessageClosable(true);
  return 0;
}

// Returns -1 when the dialog is cancelled, 0 after a good write and SaveFailed after a failed one.
int TGxMDIClient::SaveGame() {
  LoadDlg dialog(this);
  dialog.SetSaveMode(true);
  char caption[FormatSjisCap];
  // Every slot takes a save, one whose header cannot be read too.
  for (int slot = 0; slot < SlotCount; ++slot) {
    ReadSlotSummary(slot, caption);
    dialog.SetEntry(slot, caption, true);
  }
  int result;
  {
    SequencerPause pause(sequencer);
    result = dialog.Execute();
  }
  if (result == IDCANCEL) return -1;
  // A save that failed has named its files; the game goes on as if the player had not saved.
  return WriteSlot(result - 1000) ? 0 : SaveFailed;
}

// Cancelling, or a save that does not return 0, puts the command palette back and keeps playing.
// Answering No, or saving successfully, tears down the palettes, hides the parent and resets the
// sequencer.
void TGxMDIClient::EndScenario() {
  ShowCommandPalette(false);
  int answer;
  {
    SequencerPause pause(sequencer);
    answer = MessageBox(this, "シナリオを保存しますか？", "保存確認", MB_YESNOCANCEL);
  }
  // A cancelled save dialog returns -1, which is nonzero, so it also keeps the scenario running.
  if (answer == IDCANCEL || (answer == IDYES && SaveGame() != 0)) {
    ShowCommandPalette(true);
    return;
  }
  DestroyGamePalettes();
  Parent()->Show(false);
  sequencer.Reset();
}

void TGxMDIClient::ChoosePlayerHouse() {
  const uint16_t chosen = PickHouseOnMap();
  // The choice is stored, cut to a byte, before the range check. With NoChoice, playerHouse
  // becomes 0xFF and nothing else is set.
  Game.playerHouse = static_cast<uint8_t>(chosen);
  if (chosen >= HouseCount) return;
  MoveCorpsToPlayerBand(static_cast<uint8_t>(chosen));
  const HouseRecord& house = Houses[chosen];
  const uint16_t head = house.headGeneral;
  const uint16_t corps = head < GeneralCount ? Generals[head].corps : NoCorps;
  // Each link from head general to corps to castle province is range-checked. A broken link leaves
  // curProvince as NoProvince, and then no map record is read.
  Game.curProvince = corps < CorpsCount ? FindCastleProvince(Corps[corps].castle) : NoProvince;
  Game.pickProvince = 255;
  // The province's map record sits at curProvince times the record size in ProvinceMapFile.
  if (Game.curProvince < ProvinceCount)
    sequencer.ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap, Game.curProvince * sizeof ProvinceMap);
}

// Loops until a house is picked and confirmed. It returns NoChoice only when there is no map
// window, and input stays disabled while the sequencer is paused.
uint16_t TGxMDIClient::PickHouseOnMap() {
  Game.uiMode = 0;
  ColourProvinces();
  // The prompt must stay readable until a house is chosen.
  OpenMessagePalette();
  SetMessageClosable(false);
  Game.cmdTitle[0] = '\0';
  ShowMessage(StartHousePrompt);
  if (!mapWindow) return NoChoice;
  // A leftPoint of -1 means no unread click, and EvLButtonUp overwrites it with map coordinates.
  mapWindow->leftPoint = {-1, -1};
  SequencerPause pause(sequencer);
  Ui.inputEnabled = 0;
  uint16_t house = NoChoice;
  for (;;) {
    WaitForWork();
    if (mapWindow->leftPoint.x != -1) {
      const int province = mapWindow->ProvinceAt(mapWindow->leftPoint);
      mapWindow->leftPoint = {-1, -1};
      // The province is stored even when the click lands on the sea; -1 becomes 255.
      Game.curProvince = static_cast<uint8_t>(province);
      if (province >= 0 && Provinces[province].mapColour == Selectable)
        house = SelectHouseInProvince(static_cast<uint8_t>(province));
    }
    if (house == NoChoice) continue;
    FormatHouseName(Game.nameBuf, static_cast<uint8_t>(house));
    FormatSjis(Game.msgText, "%6s家で始めます", Game.nameBuf);
    ColourMap(static_cast<uint8_t>(house), 1);
    // ConfirmOnClient returns 0 for the first button. Any other answer restores the prompt and the
    // selectable colouring and waits for another click.
    if (ConfirmOnClient(Game.msgText, " 決定 ", " 中止 ") == 0) break;
    house = NoChoice;
    ShowMessage(StartHousePrompt);
    ColourProvinces();
  }
  Ui.inputEnabled = 1;
  return house;
}

// Lists each owning house once, in castle order, over the province's castle range. Row n of the
// dialog returns id 1000 + n.
uint16_t TGxMDIClient::SelectHouseInProvince(uint8_t province) {
  std::vector<uint8_t> houses;
  const ProvinceRecord& p = Provinces[province];
  for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c) {
    const uint8_t owner = Castles[c].ownerHouse;
    if (owner < HouseCount && std::find(houses.begin(), houses.end(), owner) == houses.end()) houses.push_back(owner);
  }
  SelDaimyou dialog(this);
  char caption[FormatSjisCap];
  for (size_t row = 0; row < houses.size(); ++row) {
    const uint8_t h = houses[row];
    HouseKoku(h);
    char family[16];
    FormatHouseName(family, h);
    const uint16_t head = Houses[h].headGeneral;
    // The given name is the six bytes starting six into the general's name. A house without a
    // valid head shows an empty one.
    const NameText given = head < GeneralCount ? NameText(Generals[head].name + 6, 6) : NameText();
    const uint16_t koku = Houses[h].totalKoku;
    // Koku is kept in thousands, so a total of 123 prints as 12万3千石.
    FormatSjis(caption, "%8s家 %6s %3d万%1d千石 %8s", family, given.text, koku / 10, koku % 10,
               Houses[h].rank < 6 ? RankNames[Houses[h].rank] : "");
    dialog.SetEntry(static_cast<int>(row), caption);
  }
  int result;
  {
    SequencerPause pause(sequencer);
    result = dialog.Execute();
  }
  // Any id outside the listed rows, a cancel included, gives NoChoice.
  if (result < 1000 || result - 1000 >= static_cast<int>(houses.size())) return NoChoice;
  return houses[result - 1000];
}

// Provinces where a house holds a castle can be picked; the rest are plain.
void TGxMDIClient::ColourProvinces() {
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    bool held = false;
    for (uint32_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle && c < CastleCount; ++c)
      held = held || Castles[c].ownerHouse != NoHouse;
    Provinces[p].mapColour = held ? Selectable : Plain;
    // Held provinces are marked Selectable but drawn with colour 3.
    DrawProvince(p, held ? 3 : Plain);
  }
}

void TGxMDIClient::DrawRankFrame() {
  if (!mapWindow || Game.playerHouse >= HouseCount) return;
  Game.frameRank = Houses[Game.playerHouse].rank;
  // The frame: the top two cell rows, the bottom two, the left and right columns.
  MainDib& map = mapWindow->Surface();
  // The frame tiles the player's rank pattern over cell rows 0–1 and 70–71 and cell columns 0 and
  // 79.
  map.TileCells(0, 0, 80, 2, Game.frameRank);
  map.TileCells(0, 70, 80, 2, Game.frameRank);
  map.TileCells(0, 0, 1, 72, Game.frameRank);
  map.TileCells(79, 0, 1, 72, Game.frameRank);
  mapWindow->Invalidate(false);
}

void TGxMDIClient::AskDifficulty() {
  Level dialog(this);
  SequencerPause pause(sequencer);
  // The dialog's return value is stored directly as the difficulty byte.
  Game.difficulty = static_cast<uint8_t>(dialog.Execute());
}
