#pragma once
// The constant rule tables of the season that the commands read too: the eras, the gun market by
// a province's gun level, and the fees by house rank.

#include <cstdint>

// An era's name (two full-width characters) and the (year, season) at which the next era begins.
struct EraEntry {
  char name[6];
  uint16_t endYear;
  uint16_t endSeason;
};
constexpr int EraCount = 16;
extern const EraEntry EraTable[EraCount];

// One row of the gun market by ProvinceRecord.gunLevel: the year from which the level may rise, the
// CP and money of one purchase, and the guns (in tens) a province offers each turn.
struct GunRow {
  uint16_t year;
  uint16_t cp;
  uint16_t count;
  uint16_t money;
};
constexpr uint16_t GunsNotForSale = 0xFFFF;  // the CP of a level that sells no guns
constexpr int GunLevelCount = 13;
extern const GunRow GunTable[GunLevelCount];
// The row of a gun level; a level beyond the table reads as the highest.
const GunRow& GunRowOf(uint8_t level);

// Fees by HouseRecord.rank 0-5.
constexpr int RankCount = 6;
using RankFees = uint16_t[RankCount];
extern const RankFees InfoFees;          // province and house information
extern const RankFees StipendFee;        // 俸禄加増
extern const RankFees MoveFee;           // one move of 領内移動
extern const RankFees EnvoyFee;          // 使者派遣
extern const RankFees SubordinationFee;  // 大名従属
extern const RankFees VassalageFee;      // 大名臣従
extern const RankFees BreakFee;          // 同盟破棄
extern const RankFees OpsCostPct;        // the share of an operation's cost, in %
// The fee of a rank; a rank beyond the table pays the highest.
uint16_t RankFee(const RankFees& fees, uint8_t rank);

// The CP a house gains each season on top of its head's politics / 10, by rank.
extern const uint8_t RankCpBonus[RankCount];

// The provinces of a region (ProvinceRecord.region 0-9) are consecutive ids.
struct ProvinceRange {
  uint8_t first;
  uint8_t count;
};
constexpr int RegionCount = 10;
extern const ProvinceRange RegionProvinceRanges[RegionCount];
