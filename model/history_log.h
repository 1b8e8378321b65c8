#pragma once
// The history log ".\KANIME.BIN": a header naming the first season played, then, in the order they
// happened, one snapshot of the player's provinces per season and one record per notable battle.
// A reader tells them apart by the record's tag; the file has no count and no end mark.

#include <cstddef>
#include <cstdint>

constexpr const char* HistoryLogFile = ".\\KANIME.BIN";
constexpr size_t HistoryHeaderSize = 3;
constexpr size_t SeasonSnapshotSize = 17;

#pragma pack(push, 1)
struct HistoryHeader {
  int16_t year;  // the first season played
  uint8_t season;
};

// One notable battle.
struct HistoryRecord {
  char tag[8];  // "HISTORY" with its NUL; seven spaces in a battle that is not written
  uint16_t size;
  uint16_t year;
  uint8_t era;
  uint8_t eraYear;
  uint8_t season;
  uint8_t outcome;
  char attackerName[12];
  uint16_t attackerSoldiers;
  uint8_t attackerFallenCount;
  char attackerFallen[12][20];
  char defenderName[12];
  uint16_t defenderSoldiers;
  uint8_t defenderFallenCount;
  char defenderFallen[12][20];
  uint16_t castle;
  char castleName[10];
  uint8_t castleLevel;
  uint8_t castleFell;
};
#pragma pack(pop)
static_assert(sizeof(HistoryHeader) == HistoryHeaderSize);
static_assert(sizeof(HistoryRecord) == 540);
static_assert(offsetof(HistoryRecord, size) == 8 && offsetof(HistoryRecord, year) == 10);
static_assert(offsetof(HistoryRecord, era) == 12 && offsetof(HistoryRecord, outcome) == 15);
static_assert(offsetof(HistoryRecord, attackerName) == 16 && offsetof(HistoryRecord, attackerSoldiers) == 28);
static_assert(offsetof(HistoryRecord, attackerFallenCount) == 30 && offsetof(HistoryRecord, attackerFallen) == 31);
static_assert(offsetof(HistoryRecord, defenderName) == 271 && offsetof(HistoryRecord, defenderSoldiers) == 283);
static_assert(offsetof(HistoryRecord, defenderFallenCount) == 285 && offsetof(HistoryRecord, defenderFallen) == 286);
static_assert(offsetof(HistoryRecord, castle) == 526 && offsetof(HistoryRecord, castleName) == 528);
static_assert(offsetof(HistoryRecord, castleLevel) == 538 && offsetof(HistoryRecord, castleFell) == 539);

constexpr char HistoryTag[8] = "HISTORY";

// The season after (year, season): the first season a scenario of that date plays.
HistoryHeader FirstSeasonAfter(uint16_t year, uint8_t season);

// Walks the entries of a history log image: the header, then snapshots and battle records. An
// entry cut short ends the log.
class HistoryReader {
 public:
  HistoryReader(const uint8_t* data, size_t size);
  bool HasHeader() const { return size_ >= HistoryHeaderSize; }
  HistoryHeader Header() const;
  // The next entry: true for a battle record (into record), false with a snapshot (into snapshot);
  // Next returns false once no whole entry is left.
  bool Next(bool* isBattle, uint8_t (&snapshot)[SeasonSnapshotSize], HistoryRecord* record);

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_;
};

// The player's hold on the 68 provinces, two bits each, the first province of a byte in its high
// pair: 0 none, 1 under 80 %, 2 at least 80 %.
void BuildSeasonSnapshot(uint8_t house, uint8_t (&snapshot)[SeasonSnapshotSize]);
