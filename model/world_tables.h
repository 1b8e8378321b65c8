// The world: seven fixed-size tables of byte-packed records that every rule reads and writes by id.
// Each table is also the exact image of one scenario or save file, so every offset below is part of
// a file format. Text fields are Shift-JIS, NUL-terminated within their width.
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are read and written in host byte order");

constexpr std::size_t ProvinceCount = 68;
constexpr std::size_t CastleCount = 431;
constexpr std::size_t HouseCount = 61;
constexpr std::size_t CorpsCount = 576;
constexpr std::size_t GeneralCount = 1024;
constexpr std::size_t GeneralRenameCount = 25;
constexpr std::size_t CastleRenameCount = 25;

// "None" values of the ids as stored.
constexpr uint8_t NoProvince = 0xFF;
constexpr uint16_t NoCastle = 0xFFFF;
constexpr uint8_t NoHouse = 0xFF;
constexpr uint16_t NoCorps = 0xFFFF;
constexpr uint16_t NoGeneral = 0xFFFF;
// As an owner, "no house" means the independents (独立勢力): they have no HouseRecord.
constexpr uint8_t Independents = NoHouse;

constexpr std::size_t NeighbourSlots = 8;
constexpr std::size_t GarrisonSlots = 3;  // also the limit of attackers on one castle
constexpr std::size_t LinkSlots = 5;
constexpr std::size_t HeirSlots = 6;
constexpr std::size_t CorpsListSlots = 64;
constexpr std::size_t RelatedHouseSlots = 8;
constexpr std::size_t MemberSlots = 4;

#pragma pack(push, 1)

struct ProvinceRecord {
  char name[7];
  uint8_t ownerHouse;  // holder of at least 80 % of the castle weight, NoHouse when mixed
  uint8_t controlPct;  // display cache of the control of the house last shown
  uint8_t harvest;     // 1-100
  uint16_t koku;       // units of 1,000 koku
  uint16_t kokuMax;
  uint8_t mine;
  uint8_t mineMax;
  uint8_t residents;  // 0-100
  uint8_t troopQuality;
  uint8_t region;  // 0-9
  uint8_t badHarvest;
  uint8_t neighbours[NeighbourSlots];  // NoProvince = empty entry
  uint16_t firstCastle;                // the province's castles: firstCastle..lastCastle inclusive
  uint16_t lastCastle;
  uint16_t recruits;  // units of 10 soldiers
  uint16_t gunStock;  // units of 10 guns
  uint8_t recruitDone;
  uint8_t gunsBought;
  uint8_t gunLevel;   // 0-12
  uint8_t mapColour;  // 2 selectable or fully held, 3 partly held, 4 normal, 6 marked
  uint8_t indepFlag;
  uint8_t floodWorkDone;
  uint8_t mineWorkDone;
  uint8_t mark;
  uint8_t aiReach;   // 1 the house holds part of it, 2 adjacent
  uint8_t reserved;  // unused, but kept so a load and a save round-trip the file
  uint16_t aiValue;
};

struct CastleRecord {
  char name[7];
  uint8_t terrain;
  uint8_t level;  // 0 in a siege makes the castle fall
  uint8_t levelMax;
  uint8_t picture;
  uint8_t ownerHouse;  // Independents for a castle of no house
  uint8_t indepBand;   // for the independents: holding corps id - 320; NoHouse for a house's castle
  uint8_t town;
  uint8_t townMax;
  uint8_t provisions;                 // 0-100
  uint16_t garrison[GarrisonSlots];   // NoCorps = empty entry
  uint16_t attackers[GarrisonSlots];  // corps ordered against this castle this season
  uint16_t links[LinkSlots];          // link words, NoLink = empty entry
  uint8_t actionCount;
  uint8_t actionFlag;
  uint8_t routeCost;  // 0-101
  uint8_t relation;   // 0 own, 1 other, 2 ally, 3 overlord, vassal or fellow vassal
  uint8_t mapMark;    // 1 unreachable, 2 start castle, 0 plain
  uint8_t disasterHit;
  uint8_t listMark;
  uint8_t aiMark;
  uint16_t aiValue;
};

struct HouseRecord {
  uint16_t headGeneral;       // NoGeneral = house destroyed (the rest of the record stays)
  uint16_t heirs[HeirSlots];  // the family list, packed to the front, head normally first
  uint8_t rank;               // 0-5
  uint8_t cp;
  uint8_t prestige;      // at most 25
  uint8_t courtTitle;    // 0-40
  uint8_t mobilisation;  // %, 0-100
  uint8_t mobilisationStep;
  uint16_t totalKoku;  // units of 1,000 koku
  uint32_t totalSoldiers;
  uint32_t money;                            // at most 999999
  uint16_t corpsList[CorpsListSlots];        // NoCorps = free entry
  uint8_t relatedHouses[RelatedHouseSlots];  // NoHouse = free entry
  uint8_t relationKind[RelatedHouseSlots];   // 0 alliance, 1 subordination
  uint8_t attitude[HouseCount];              // 1-100 toward each house
  uint8_t overlord;                          // the house's own id when it has no master
  uint8_t aiCaution;
  uint8_t aiProvinces[4];
  uint8_t aiAggression;
  uint32_t aiMoney;
  uint32_t aiMoveMoney;
  uint32_t aiOpsMoney;
  uint8_t aiMilitaryCp;
  uint8_t aiPoliticsCp;
  uint8_t aiCp;
  uint8_t aiMoveCp;
  uint8_t aiOpsCp;
  uint8_t aiHouses[10];
  uint8_t aiTargets[5];
  uint8_t aiStance;
  uint8_t reformDone;
  uint8_t mobilised;
  uint8_t negotiated;
  uint8_t reserved;  // unused, but kept so a load and a save round-trip the file
  uint8_t aiRivalBand;
};

struct CorpsRecord {
  uint16_t members[MemberSlots];  // entry 0 is the leader; in use while it is not NoGeneral
  uint8_t morale;
  uint8_t fatigue;  // 0-100
  uint16_t castle;  // where the corps stands
  uint16_t targetCastle;
  uint8_t flags;        // see CorpsFlag
  uint8_t lenderHouse;  // house that lent it as reinforcement, NoHouse for an own corps
};

struct GeneralRecord {
  char name[13];  // family name in bytes 0-5, given name in 6-11
  uint8_t age;
  uint8_t lifespan;  // age from which illness can kill him
  uint8_t military;
  uint8_t intellect;
  uint8_t politics;
  uint8_t loyalty;
  uint8_t stipend;
  uint16_t soldiers;   // units of 10
  uint16_t guns;       // units of 10
  uint16_t corps;      // NoCorps = not in service
  uint8_t appearYear;  // year - 1500; 0xFF never or already in play
  uint8_t appearProvince;
  uint8_t appearHouse;
  uint8_t status;  // 0 ordinary, 1 family, 2 and 9 special independent leaders
  uint8_t aiMark;
  uint8_t modelMark;
};

// A scheduled rename of a general; general == NoGeneral once spent.
struct GeneralRename {
  uint16_t general;
  uint16_t year;     // western year from which it may happen
  char oldName[14];  // the 12 bytes he must still bear
  char newName[14];  // the 12 bytes copied over his name
};

// A scheduled rebuild of a castle under a new name; castle == NoCastle once spent.
struct CastleRename {
  uint16_t castle;
  uint16_t year;  // western year from which it may happen
  char newName[7];
  uint8_t minLevelMax;
  uint8_t minTownMax;
  uint8_t reserved;
};

#pragma pack(pop)

namespace CorpsFlag {
constexpr uint8_t Acted = 0x01;       // acted this phase, or ordered to attack
constexpr uint8_t Assembling = 0x02;  // picked for an attack group or a joint operation
constexpr uint8_t ReadyToMarch = 0x04;
constexpr uint8_t NewVassal = 0x80;  // cannot be banished, retired or regrouped
}  // namespace CorpsFlag

static_assert(sizeof(ProvinceRecord) == 48);
static_assert(offsetof(ProvinceRecord, ownerHouse) == 7 && offsetof(ProvinceRecord, controlPct) == 8);
static_assert(offsetof(ProvinceRecord, harvest) == 9 && offsetof(ProvinceRecord, koku) == 10);
static_assert(offsetof(ProvinceRecord, kokuMax) == 12 && offsetof(ProvinceRecord, mine) == 14);
static_assert(offsetof(ProvinceRecord, mineMax) == 15 && offsetof(ProvinceRecord, residents) == 16);
static_assert(offsetof(ProvinceRecord, troopQuality) == 17 && offsetof(ProvinceRecord, region) == 18);
static_assert(offsetof(ProvinceRecord, badHarvest) == 19 && offsetof(ProvinceRecord, neighbours) == 20);
static_assert(offsetof(ProvinceRecord, firstCastle) == 28 && offsetof(ProvinceRecord, lastCastle) == 30);
static_assert(offsetof(ProvinceRecord, recruits) == 32 && offsetof(ProvinceRecord, gunStock) == 34);
static_assert(offsetof(ProvinceRecord, recruitDone) == 36 && offsetof(ProvinceRecord, gunsBought) == 37);
static_assert(offsetof(ProvinceRecord, gunLevel) == 38 && offsetof(ProvinceRecord, mapColour) == 39);
static_assert(offsetof(ProvinceRecord, indepFlag) == 40 && offsetof(ProvinceRecord, floodWorkDone) == 41);
static_assert(offsetof(ProvinceRecord, mineWorkDone) == 42 && offsetof(ProvinceRecord, mark) == 43);
static_assert(offsetof(ProvinceRecord, aiReach) == 44 && offsetof(ProvinceRecord, reserved) == 45);
static_assert(offsetof(ProvinceRecord, aiValue) == 46);

static_assert(sizeof(CastleRecord) == 48);
static_assert(offsetof(CastleRecord, terrain) == 7 && offsetof(CastleRecord, level) == 8);
static_assert(offsetof(CastleRecord, levelMax) == 9 && offsetof(CastleRecord, picture) == 10);
static_assert(offsetof(CastleRecord, ownerHouse) == 11 && offsetof(CastleRecord, indepBand) == 12);
static_assert(offsetof(CastleRecord, town) == 13 && offsetof(CastleRecord, townMax) == 14);
static_assert(offsetof(CastleRecord, provisions) == 15 && offsetof(CastleRecord, garrison) == 16);
static_assert(offsetof(CastleRecord, attackers) == 22 && offsetof(CastleRecord, links) == 28);
static_assert(offsetof(CastleRecord, actionCount) == 38 && offsetof(CastleRecord, actionFlag) == 39);
static_assert(offsetof(CastleRecord, routeCost) == 40 && offsetof(CastleRecord, relation) == 41);
static_assert(offsetof(CastleRecord, mapMark) == 42 && offsetof(CastleRecord, disasterHit) == 43);
static_assert(offsetof(CastleRecord, listMark) == 44 && offsetof(CastleRecord, aiMark) == 45);
static_assert(offsetof(CastleRecord, aiValue) == 46);

static_assert(sizeof(HouseRecord) == 280);
static_assert(offsetof(HouseRecord, heirs) == 2 && offsetof(HouseRecord, rank) == 14);
static_assert(offsetof(HouseRecord, cp) == 15 && offsetof(HouseRecord, prestige) == 16);
static_assert(offsetof(HouseRecord, courtTitle) == 17 && offsetof(HouseRecord, mobilisation) == 18);
static_assert(offsetof(HouseRecord, mobilisationStep) == 19 && offsetof(HouseRecord, totalKoku) == 20);
static_assert(offsetof(HouseRecord, totalSoldiers) == 22 && offsetof(HouseRecord, money) == 26);
static_assert(offsetof(HouseRecord, corpsList) == 30 && offsetof(HouseRecord, relatedHouses) == 158);
static_assert(offsetof(HouseRecord, relationKind) == 166 && offsetof(HouseRecord, attitude) == 174);
static_assert(offsetof(HouseRecord, overlord) == 235 && offsetof(HouseRecord, aiCaution) == 236);
static_assert(offsetof(HouseRecord, aiProvinces) == 237 && offsetof(HouseRecord, aiAggression) == 241);
static_assert(offsetof(HouseRecord, aiMoney) == 242 && offsetof(HouseRecord, aiMoveMoney) == 246);
static_assert(offsetof(HouseRecord, aiOpsMoney) == 250 && offsetof(HouseRecord, aiMilitaryCp) == 254);
static_assert(offsetof(HouseRecord, aiPoliticsCp) == 255 && offsetof(HouseRecord, aiCp) == 256);
static_assert(offsetof(HouseRecord, aiMoveCp) == 257 && offsetof(HouseRecord, aiOpsCp) == 258);
static_assert(offsetof(HouseRecord, aiHouses) == 259 && offsetof(HouseRecord, aiTargets) == 269);
static_assert(offsetof(HouseRecord, aiStance) == 274 && offsetof(HouseRecord, reformDone) == 275);
static_assert(offsetof(HouseRecord, mobilised) == 276 && offsetof(HouseRecord, negotiated) == 277);
static_assert(offsetof(HouseRecord, reserved) == 278 && offsetof(HouseRecord, aiRivalBand) == 279);

static_assert(sizeof(CorpsRecord) == 16);
static_assert(offsetof(CorpsRecord, morale) == 8 && offsetof(CorpsRecord, fatigue) == 9);
static_assert(offsetof(CorpsRecord, castle) == 10 && offsetof(CorpsRecord, targetCastle) == 12);
static_assert(offsetof(CorpsRecord, flags) == 14 && offsetof(CorpsRecord, lenderHouse) == 15);

static_assert(sizeof(GeneralRecord) == 32);
static_assert(offsetof(GeneralRecord, age) == 13 && offsetof(GeneralRecord, lifespan) == 14);
static_assert(offsetof(GeneralRecord, military) == 15 && offsetof(GeneralRecord, intellect) == 16);
static_assert(offsetof(GeneralRecord, politics) == 17 && offsetof(GeneralRecord, loyalty) == 18);
static_assert(offsetof(GeneralRecord, stipend) == 19 && offsetof(GeneralRecord, soldiers) == 20);
static_assert(offsetof(GeneralRecord, guns) == 22 && offsetof(GeneralRecord, corps) == 24);
static_assert(offsetof(GeneralRecord, appearYear) == 26 && offsetof(GeneralRecord, appearProvince) == 27);
static_assert(offsetof(GeneralRecord, appearHouse) == 28 && offsetof(GeneralRecord, status) == 29);
static_assert(offsetof(GeneralRecord, aiMark) == 30 && offsetof(GeneralRecord, modelMark) == 31);

static_assert(sizeof(GeneralRename) == 32);
static_assert(offsetof(GeneralRename, year) == 2 && offsetof(GeneralRename, oldName) == 4);
static_assert(offsetof(GeneralRename, newName) == 18);

static_assert(sizeof(CastleRename) == 14);
static_assert(offsetof(CastleRename, year) == 2 && offsetof(CastleRename, newName) == 4);
static_assert(offsetof(CastleRename, minLevelMax) == 11 && offsetof(CastleRename, minTownMax) == 12);
static_assert(offsetof(CastleRename, reserved) == 13);

// The two rename tables, each loaded from and saved to its own file.
struct NamePool {
  GeneralRename generals[GeneralRenameCount];
  CastleRename castles[CastleRenameCount];
};

// An unused corps record and a general out of service: zero, with every id at its none value.
void ClearCorps(CorpsRecord& corps);
void ClearGeneral(GeneralRecord& general);

extern ProvinceRecord Provinces[ProvinceCount];
extern CastleRecord Castles[CastleCount];
extern HouseRecord Houses[HouseCount];
extern CorpsRecord Corps[CorpsCount];
extern GeneralRecord Generals[GeneralCount];
extern NamePool Renames;

// The link word of CastleRecord::links: bits 0-8 the neighbour castle, bits 9-14 the road distance,
// bit 15 a sea link. Castle ids stop at 430, so no real link is ever the empty word.
constexpr uint16_t NoLink = 0xFFFF;
constexpr uint16_t LinkSea = 0x8000;

// The neighbour castle of a link; NoCastle for an empty entry.
constexpr uint16_t LinkWordCastle(uint16_t link) { return link == NoLink ? NoCastle : link & 0x01FF; }
// The road distance 0-63 of a link; 0 for an empty entry.
constexpr uint8_t LinkWordDistance(uint16_t link) { return link == NoLink ? 0 : (link >> 9) & 0x3F; }
// True for a sea link; false for an empty entry.
constexpr bool LinkWordIsSea(uint16_t link) { return link != NoLink && (link & LinkSea) != 0; }
// The link word to castle (0-430) at distance (0-63).
constexpr uint16_t MakeLinkWord(uint16_t castle, uint8_t distance, bool sea) {
  return static_cast<uint16_t>(castle | distance << 9 | (sea ? LinkSea : 0));
}

// One table and the file that holds it: the file is exactly the table's bytes, in id order,
// with no header.
struct TableFile {
  const char* fileName;
  void* data;
  std::size_t bytes;
};

inline constexpr TableFile WorldTableFiles[] = {
    {"KUNI.BIN", Provinces, sizeof Provinces},
    {"SIROB.BIN", Castles, sizeof Castles},
    {"DAIMYO.BIN", Houses, sizeof Houses},
    {"GUNDAN.BIN", Corps, sizeof Corps},
    {"BUSYO.BIN", Generals, sizeof Generals},
    {"RBNAM.BIN", Renames.generals, sizeof Renames.generals},
    {"RSNAM.BIN", Renames.castles, sizeof Renames.castles},
};

static_assert(WorldTableFiles[0].bytes == 3264 && WorldTableFiles[1].bytes == 20688);
static_assert(WorldTableFiles[2].bytes == 17080 && WorldTableFiles[3].bytes == 9216);
static_assert(WorldTableFiles[4].bytes == 32768 && WorldTableFiles[5].bytes == 800);
static_assert(WorldTableFiles[6].bytes == 350);
