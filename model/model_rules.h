#pragma once
// Shared rules over the world tables: look-ups and counts, link costs, the random numbers, and who
// controls and yields what. Soldiers and guns are in units of 10, koku in units of 1,000.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/world_tables.h"

// A slot or record search that found nothing.
constexpr uint16_t NoSlot = 0xFFFF;

// The player's house; only once the player has chosen one.
HouseRecord& Player();

// The province in the player's focus (GameState.curProvince), nullptr while it names none.
ProvinceRecord* FocusedProvince();

// Used entries of the house's corps list; 0 for the independents, who keep none.
uint8_t CountHouseCorps(uint8_t house);
// Entry 0-63 of the corps in the house's corps list, NoSlot if absent; for the independents the
// corps id itself.
uint16_t FindHouseCorpsSlot(uint8_t house, uint16_t corps);
// The owner's band of corps records, [first, end): the independents 320-575, the player's house
// 0-63, any other house 64-319.
struct CorpsBand {
  uint16_t first, end;
  bool Holds(uint16_t corps) const { return corps >= first && corps < end; }
};
CorpsBand CorpsBandOf(uint8_t owner);
// The first corps record without a leader in the owner's band of records. NoSlot when the band is
// full.
uint16_t FindFreeCorpsSlot(uint8_t owner);
// Member entry 0-3 of a serving general in his own corps, NoSlot if absent.
uint16_t FindGeneralSlotInCorps(uint16_t general);
// Garrison entry 0-2 of the corps in the castle where it stands, NoSlot if absent.
uint16_t FindCorpsSlotInCastle(uint16_t corps);
// Attacker entry 0-2 of the corps at the castle, NoSlot if absent.
uint16_t FindAttackerSlotInCastle(uint16_t castle, uint16_t corps);
// Moves the used garrison entries to the front in their order, and the same for the attackers.
void CompactCastleCorps(uint16_t castle);
// True when a corps may still come into the castle: its last garrison entry is free. False for no
// castle.
bool HasFreeThirdSlot(uint16_t castle);

// Soldiers (resp. guns) of every member of every garrison corps of the castle, summed in 16 bits.
uint16_t CountCastleSoldiers(uint16_t castle);
uint16_t CountCastleGuns(uint16_t castle);
// The same over one corps; 0 for NoCorps.
uint16_t CountCorpsSoldiers(uint16_t corps);
uint16_t CountCorpsGuns(uint16_t corps);
// Soldiers over all corps of the house's corps list.
uint32_t CountHouseSoldiers(uint8_t house);
// Used member entries 0-4; 0 for NoCorps.
uint8_t CountCorpsMembers(uint16_t corps);
// Used garrison entries of the castle, 0-3.
uint8_t CountCastleCorps(uint16_t castle);
// Used member entries over the castle's garrison corps, 0-12.
uint8_t CountCastleGenerals(uint16_t castle);
// A castle the player may order a corps against: another house's, and none of an ally's or of a
// house bound to him (the relations MarkCastleRelations last wrote for him).
bool IsEnemyCastle(const CastleRecord& castle);
// 1 when no castle linked by road to the corps' castle is an enemy's, also with no link.
uint8_t CorpsHasNoEnemyNeighbour(uint16_t corps);
// 0 when some castle linked to the corps' castle is not the player's, not yet sabotaged this turn and
// stands to him as another house's (CastleRelation::Other); else 1.
uint8_t CorpsHasNoSabotageTarget(uint16_t corps);

// The first province whose castle range holds the castle, 0xFF if none.
uint8_t FindCastleProvince(uint16_t castle);
// While a keeper lives, FindCastleProvince answers from a table of every castle's province, made
// when the keeper is: a computer house's turn asks it thousands of times. The provinces' castle
// ranges must not change while a keeper lives; keepers may nest.
class CastleProvinceKeeper {
 public:
  CastleProvinceKeeper();
  ~CastleProvinceKeeper();
  CastleProvinceKeeper(const CastleProvinceKeeper&) = delete;
  CastleProvinceKeeper& operator=(const CastleProvinceKeeper&) = delete;
};
// True while a keeper lives and no castle lies in two provinces' ranges: FindCastleProvince then
// names the one province holding each castle, and a sweep over the castles can stand for a scan of
// every range.
bool CastleProvincesUnique();
// Entry 0-7 of house b in house a's related houses, NoSlot if absent.
uint16_t FindRelatedHouse(uint8_t a, uint8_t b);
// 1 if no castle of house a links to a castle of house b, else 0.
uint8_t HousesNotAdjacent(uint8_t a, uint8_t b);

// The neighbour castle of a link word; NoLink stays NoLink.
uint16_t LinkCastle(uint16_t link);
// The distance of castle a's link to castle b, tripled when either castle was struck by a disaster;
// 0 when a has no link to b.
uint16_t LinkDistance(uint16_t a, uint16_t b);
// LinkDistance scaled by the house's mobilisation: x (120 - m) / 30, m = 0 for the independents.
uint16_t TravelCost(uint16_t a, uint16_t b, uint8_t house);
// Exchanges n bytes between two areas.
void SwapBytes(void* a, void* b, std::size_t n);

// 0 to n inclusive from the run-time generator; Random(0) is 0 and draws nothing.
uint16_t Random(uint16_t n);

// The share 0-100 of a province's castle weight that a house holds; house 0xFF gives the
// independents' share. A castle weighs its terrain + level + 2.
uint8_t ProvinceControl(uint8_t province, uint8_t house);

// ProvinceControl of every house over every province, taken in one pass over the castles. For the
// rules that ask it of every (house, province) pair while no castle changes hands; it does not
// follow later changes of owner, terrain or level. The last table taken is kept with the castles'
// owners, terrains and levels and the provinces' ranges it was taken from, and shared while they
// all still stand.
// Calls f(index, byte) for every byte of bytes[0, words * 8) that is not 0, in order: eight bytes
// are passed over in one test.
template <typename F>
void ForEachNonZeroByte(const uint8_t* bytes, std::size_t words, F f) {
  for (std::size_t first = 0; first < words * sizeof(uint64_t); first += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, bytes + first, sizeof word);
    while (word != 0) {
      const std::size_t byte = static_cast<std::size_t>(__builtin_ctzll(word)) / 8;
      f(first + byte, bytes[first + byte]);
      word &= ~(uint64_t{0xFF} << byte * 8);
    }
  }
}

// Each house byte's shares of every province, then 0 up to a whole word.
struct ControlShares {
  static constexpr std::size_t RowWords = (ProvinceCount + sizeof(uint64_t) - 1) / sizeof(uint64_t);
  uint8_t share[256][RowWords * sizeof(uint64_t)] = {};
};
class ProvinceControlTable {
 public:
  ProvinceControlTable();
  uint8_t operator()(uint8_t province, uint8_t house) const { return shares_->share[house][province]; }
  // Calls f(province, share) for every province where the house's share is not 0, in province order.
  template <typename F>
  void ForEachShare(uint8_t house, F f) const {
    ForEachNonZeroByte(shares_->share[house], ControlShares::RowWords,
                       [&f](std::size_t p, uint8_t share) { f(static_cast<uint8_t>(p), share); });
  }

 private:
  std::shared_ptr<const ControlShares> shares_;
};

// ProvinceControl of one house over every province, taken in one pass over the castles; for a rule
// that asks it of many provinces while no castle changes hands. Like the table, it does not follow
// later changes of owner, terrain or level.
class HouseControlRow {
 public:
  explicit HouseControlRow(uint8_t house);
  uint8_t operator()(uint8_t province) const { return share_[province]; }
  // Calls f(province, share) for every province where the house's share is not 0, in province
  // order. A house holds a share of a few provinces: eight shares are passed over in one test.
  template <typename F>
  void ForEachShare(F f) const;
  // Takes again the share of every province whose range holds the castle.
  void Retake(uint16_t castle);

 private:
  static constexpr std::size_t WordShares = 8;
  uint8_t house_;
  // The shares, then 0 up to a whole word.
  uint8_t share_[(ProvinceCount + WordShares - 1) / WordShares * WordShares];
};

template <typename F>
void HouseControlRow::ForEachShare(F f) const {
  ForEachNonZeroByte(share_, sizeof share_ / WordShares,
                     [&f](std::size_t p, uint8_t share) { f(static_cast<uint8_t>(p), share); });
}

// Keeps one house's control row from its first use until the keeper goes: the steps of a computer
// house's turn ask it again and again while nothing changes control. A rule that changes a castle's
// owner, terrain or level calls ForgetHouseControl(), so the next use takes the row (and the kept
// castle list it is taken from) afresh, or, for a change of one castle's terrain or level,
// ForgetHouseControlAt(castle), which takes again only the provinces holding it.
class HouseControlKeeper {
 public:
  explicit HouseControlKeeper(uint8_t house);
  ~HouseControlKeeper();
  HouseControlKeeper(const HouseControlKeeper&) = delete;
  HouseControlKeeper& operator=(const HouseControlKeeper&) = delete;
};
// The house's control row: the kept one while a keeper for this house lives, else taken now.
HouseControlRow KeptHouseControl(uint8_t house);
void ForgetHouseControl();
void ForgetHouseControlAt(uint16_t castle);

// The owner of the province's first castle, in id order, whose house (not the independents)
// controls at least 80 of it; 0xFF when there is none. UpdateProvinceOwner makes it the owner.
uint8_t ProvinceOwnerByControl(uint8_t province);
void UpdateProvinceOwner(uint8_t province);
// UpdateProvinceOwner of every province, each province's castles weighed once.
void UpdateProvinceOwners();
// Each province's koku times the house's control, divided per term; HouseKoku keeps it as
// HouseRecord.totalKoku.
uint16_t KokuOfHouse(uint8_t house);
void HouseKoku(uint8_t house);
void HouseKoku(uint8_t house, const ProvinceControlTable& control);
// The soldiers the house may keep under arms, from its koku, rank and mobilisation.
uint32_t HouseSoldierLimit(uint8_t house);
// The prestige a court title 0-40 calls for.
uint8_t TitlePrestigeRequirement(uint8_t title);
