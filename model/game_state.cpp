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

// Where each saved field sits in the file; reading and writing share this one list.
struct SavedField {
  size_t offset;
  void* state;
  size_t size;
};

// The width of a field, checked to be the same in the file and in the state.
template <size_t InFile, size_t InState>
constexpr size_t SameWidth() {
  static_assert(InFile == InState, "a saved field has the same width in the file and in the state");
  return InFile;
}

#define SAVED_FIELD(name) \
  { offsetof(SysDatRecord, name), &Game.name, SameWidth<sizeof(SysDatRecord::name), sizeof(GameState::name)>() }

const SavedField SavedFields[] = {
    SAVED_FIELD(year),       SAVED_FIELD(lastYear),   SAVED_FIELD(season),       SAVED_FIELD(era),
    SAVED_FIELD(eraYear),    SAVED_FIELD(phase),      SAVED_FIELD(playerHouse),  SAVED_FIELD(houseOrder),
    SAVED_FIELD(indepCorps), SAVED_FIELD(soldierCap), SAVED_FIELD(weatherFlags), SAVED_FIELD(eraStage),
    SAVED_FIELD(musicOn),    SAVED_FIELD(randomSeed), SAVED_FIELD(kampakuDone),  SAVED_FIELD(difficulty),
    SAVED_FIELD(battleAnim), SAVED_FIELD(eventIds),   SAVED_FIELD(eventHouse),
};

#undef SAVED_FIELD

}  // namespace

void ReadSysDat(const uint8_t* buf) {
  for (const SavedField& field : SavedFields) std::memcpy(field.state, buf + field.offset, field.size);
}

// A save stores the phase one back, so that a loaded game reruns the phase it was saved in.
void WriteSysDat(uint8_t* buf) {
  std::memset(buf, 0, SysDatSize);
  for (const SavedField& field : SavedFields) std::memcpy(buf + field.offset, field.state, field.size);
  buf[offsetof(SysDatRecord, phase)] = static_cast<uint8_t>(Game.phase - 1);
}

void ResetUiState() { Ui = UiState{}; }
