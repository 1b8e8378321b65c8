// The game's global scalar state, the window state of the run, and the modal-choice word.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

class TPalette;
class TFont;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are read and written in host byte order");

// One entry of the shared list work area.
#pragma pack(push, 1)
struct ListRow {
  uint16_t id;    // 0xFFFF = no entry
  uint8_t state;  // bit 7 picked; bits 0-6 row class
  uint8_t tag;
  uint16_t amount;
  uint8_t extraA;
  uint8_t extraB;
};
#pragma pack(pop)
static_assert(sizeof(ListRow) == 8);
static_assert(offsetof(ListRow, state) == 2 && offsetof(ListRow, tag) == 3);
static_assert(offsetof(ListRow, amount) == 4 && offsetof(ListRow, extraA) == 6 && offsetof(ListRow, extraB) == 7);

constexpr std::size_t ListRowCount = 256;

struct GameState {
  // Not saved: display, list and command work areas, start-flow gates.
  int32_t wallpaper;  // 0-2, -1 plain background
  TPalette* palette;
  TFont* font16;
  TFont* font12;
  uint8_t uiMode;  // while not 0 the national map is not reset
  uint8_t curProvince;
  uint8_t pickProvince;
  uint16_t listTop;
  uint8_t listPage;
  uint8_t rowColours[8];
  ListRow listRows[ListRowCount];
  char msgText[120];
  char nameBuf[60];
  char nameBuf2[60];
  char nameBuf3[60];
  char cmdTitle[30];
  uint8_t flowTitle;
  uint8_t flowSession;
  uint8_t flowGame;  // 1 while a game is being played
  uint16_t actingHouse;
  uint16_t resetArmed;  // 0 after a load, 1 once a season has begun
  uint8_t frameRank;
  uint8_t commandId;
  uint8_t reasonCodes[60];
  uint16_t costTotal;
  uint16_t costUnit;
  uint16_t cpTotal;
  uint16_t cpUnit;

  // Saved in SYSDAT.BIN.
  uint16_t year;
  uint16_t lastYear;
  uint8_t season;  // 0 spring .. 3 winter
  uint8_t era;
  uint8_t eraYear;
  uint8_t phase;        // last main phase entered, 1-6
  uint8_t playerHouse;  // 0xFF before the player has chosen
  uint8_t houseOrder[61];
  uint16_t indepCorps[256];
  uint16_t soldierCap;
  uint8_t weatherFlags;  // bit 0 rain or drought, bit 1 typhoon
  uint8_t eraStage;
  uint8_t musicOn;
  uint16_t randomSeed;
  uint8_t kampakuDone;
  uint8_t difficulty;
  uint8_t battleAnim;
  uint16_t eventIds[5];
  uint8_t eventHouse;
};

constexpr std::size_t SysDatSize = 603;

// Copies the saved fields from a SYSDAT.BIN image into Game, unvalidated.
void ReadSysDat(const uint8_t* buf);
// Writes the saved fields of Game as a SYSDAT.BIN image of SysDatSize bytes. The phase byte is
// stored one phase back, so that a loaded game reruns the saved phase from its head.
void WriteSysDat(uint8_t* buf);

// Index of a window's byte in UiState::openFlags.
namespace OpenFlag {
enum Slot : int {
  MapChild,
  Message,
  Province,
  House,
  Unused,  // no window uses this byte
  Command,
  ProvinceMap,
  ProvinceInfo,
  CommandList,
  SubList,  // second-level list
  HouseList,
  HouseInfo,
  CorpsList,
  GeneralList,
  CastleInfo,
  Profile,
  Count
};
}

// Index of a palette's saved place in UiState::palettePos.
namespace PaletteSlot {
enum Slot : int {
  Message,
  Province,
  House,
  Unused,  // no palette uses this slot
  Command,
  ProvinceMap,
  ProvinceInfo,
  CommandList,
  HouseList,
  HouseInfo,
  CorpsList,
  GeneralList,
  CastleInfo,
  Battle,
  Profile,
  Count
};
}

// Top-left of a palette; x == NeverPlaced means it takes its default place next to its owner.
struct PalettePos {
  static constexpr int32_t NeverPlaced = INT32_MIN;
  int32_t x = NeverPlaced;
  int32_t y = -1;
};

// Window state of the whole run, never saved.
struct UiState {
  uint8_t openFlags[OpenFlag::Count] = {};
  uint8_t inputEnabled = 1;  // closing the main window is refused while 0
  uint8_t appActive = 1;
  uint8_t commandBusy = 0;
  uint8_t running = 1;  // while 1, closing the main window asks first
  int32_t musicTrack = -1;
  int32_t eventAbove = 0;
  PalettePos palettePos[PaletteSlot::Count];
  // While 1 the player's battles are fought by the computer's rules, unseen, as any other battle:
  // the tests' and soaks' way of playing without the battle window. The player fights his own.
  uint8_t computerFightsPlayerBattles = 0;
};

// Puts Ui back to its program-start values.
void ResetUiState();

extern GameState Game;
extern UiState Ui;
extern int32_t UiChoice;  // a modal window's choice beyond its button id
