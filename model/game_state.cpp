#include "model/game_state.h"

#include <cstring>

GameState Game;
UiState Ui;
int32_t UiChoice = 0;

namespace {

// The file image of SYSDAT.BIN.
#pragma pack(push, 1)
struct SysDatRecord {
  uint16_t year;
  uint16_t lastYear;
  uint8_t season;
  uint8_t era;
  uint8_t eraYear;
  uint8_t phase;
  uint8_t playerHouse;
  uint8_t houseOrder[61];
  uint16_t indepCorps[256];
  uint16_t soldierCap;
  uint8_t weatherFlags;
  uint8_t eraStage;
  uint8_t musicOn;
  uint16_t randomSeed;
  uint8_t kampakuDone;
  uint8_t difficulty;
  uint8_t battleAnim;
  uint16_t eventIds[5];
  uint8_t eventHouse;
};
#pragma pack(pop)
static_assert(sizeof(SysDatRecord) == SysDatSize);
static_assert(offsetof(SysDatRecord, phase) == 7);
static_assert(offsetof(SysDatRecord, houseOrder) == 9);
static_assert(offsetof(SysDatRecord, indepCorps) == 70);
static_assert(offsetof(SysDatRecord, soldierCap) == 582);
static_assert(offsetof(SysDatRecord, musicOn) == 586);
static_assert(offsetof(SysDatRecord, randomSeed) == 587);
static_assert(offsetof(SysDatRecord, eventIds) == 592);
static_assert(offsetof(SysDatRecord, eventHouse) == 602);

static_assert(sizeof(GameState::houseOrder) == sizeof(SysDatRecord::houseOrder));
static_assert(sizeof(GameState::indepCorps) == sizeof(SysDatRecord::indepCorps));
static_assert(sizeof(GameState::eventIds) == sizeof(SysDatRecord::eventIds));

}  // namespace

void ReadSysDat(const uint8_t* buf) {
  SysDatRecord r;
  std::memcpy(&r, buf, sizeof r);
  Game.year = r.year;
  Game.lastYear = r.lastYear;
  Game.season = r.season;
  Game.era = r.era;
  Game.eraYear = r.eraYear;
  Game.phase = r.phase;
  Game.playerHouse = r.playerHouse;
  std::memcpy(Game.houseOrder, r.houseOrder, sizeof r.houseOrder);
  std::memcpy(Game.indepCorps, r.indepCorps, sizeof r.indepCorps);
  Game.soldierCap = r.soldierCap;
  Game.weatherFlags = r.weatherFlags;
  Game.eraStage = r.eraStage;
  Game.musicOn = r.musicOn;
  Game.randomSeed = r.randomSeed;
  Game.kampakuDone = r.kampakuDone;
  Game.difficulty = r.difficulty;
  Game.battleAnim = r.battleAnim;
  std::memcpy(Game.eventIds, r.eventIds, sizeof r.eventIds);
  Game.eventHouse = r.eventHouse;
}

void WriteSysDat(uint8_t* buf) {
  SysDatRecord r;
  r.year = Game.year;
  r.lastYear = Game.lastYear;
  r.season = Game.season;
  r.era = Game.era;
  r.eraYear = Game.eraYear;
  r.phase = static_cast<uint8_t>(Game.phase - 1);
  r.playerHouse = Game.playerHouse;
  std::memcpy(r.houseOrder, Game.houseOrder, sizeof r.houseOrder);
  std::memcpy(r.indepCorps, Game.indepCorps, sizeof r.indepCorps);
  r.soldierCap = Game.soldierCap;
  r.weatherFlags = Game.weatherFlags;
  r.eraStage = Game.eraStage;
  r.musicOn = Game.musicOn;
  r.randomSeed = Game.randomSeed;
  r.kampakuDone = Game.kampakuDone;
  r.difficulty = Game.difficulty;
  r.battleAnim = Game.battleAnim;
  std::memcpy(r.eventIds, Game.eventIds, sizeof r.eventIds);
  r.eventHouse = Game.eventHouse;
  std::memcpy(buf, &r, sizeof r);
}

void ResetUiState() { Ui = UiState{}; }
