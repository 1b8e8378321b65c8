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

// Calls copy(record field, state field) for every saved field, in the file's order; reading and
// writing share this one list.
template <class Copy>
void EachSavedField(SysDatRecord& r, Copy copy) {
  copy(r.year, Game.year);
  copy(r.lastYear, Game.lastYear);
  copy(r.season, Game.season);
  copy(r.era, Game.era);
  copy(r.eraYear, Game.eraYear);
  copy(r.phase, Game.phase);
  copy(r.playerHouse, Game.playerHouse);
  copy(r.houseOrder, Game.houseOrder);
  copy(r.indepCorps, Game.indepCorps);
  copy(r.soldierCap, Game.soldierCap);
  copy(r.weatherFlags, Game.weatherFlags);
  copy(r.eraStage, Game.eraStage);
  copy(r.musicOn, Game.musicOn);
  copy(r.randomSeed, Game.randomSeed);
  copy(r.kampakuDone, Game.kampakuDone);
  copy(r.difficulty, Game.difficulty);
  copy(r.battleAnim, Game.battleAnim);
  copy(r.eventIds, Game.eventIds);
  copy(r.eventHouse, Game.eventHouse);
}

}  // namespace

void ReadSysDat(const uint8_t* buf) {
  SysDatRecord r;
  std::memcpy(&r, buf, sizeof r);
  EachSavedField(r, [](const auto& field, auto& state) {
    static_assert(sizeof field == sizeof state);
    std::memcpy(&state, &field, sizeof field);
  });
}

// A save stores the phase one back, so that a loaded game reruns the phase it was saved in.
void WriteSysDat(uint8_t* buf) {
  SysDatRecord r;
  EachSavedField(r, [](auto& field, const auto& state) {
    static_assert(sizeof field == sizeof state);
    std::memcpy(&field, &state, sizeof field);
  });
  r.phase = static_cast<uint8_t>(Game.phase - 1);
  std::memcpy(buf, &r, sizeof r);
}

void ResetUiState() { Ui = UiState{}; }
