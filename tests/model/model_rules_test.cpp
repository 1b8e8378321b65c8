#include "model/model_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/tiny_world.h"

namespace {

class ModelRules : public testing::Test {
 protected:
  void SetUp() override { BuildEmptyWorld(); }
  static void RetakeAnnouncedCastle(bool overlap);

  // Puts the corps into the castle's garrison entry and makes the generals its members.
  static void MakeCorps(uint16_t corps, uint16_t castle, std::size_t entry, std::vector<uint16_t> members) {
    Corps[corps].castle = castle;
    Castles[castle].garrison[entry] = corps;
    for (std::size_t i = 0; i < members.size(); ++i) {
      Corps[corps].members[i] = members[i];
      if (members[i] != NoGeneral) Generals[members[i]].corps = corps;
    }
  }
};

// --- corps records, slots and bands ---

TEST_F(ModelRules, FreeCorpsRecordComesFromTheOwnersBand) {
  Game.playerHouse = 3;
  struct Case {
    uint8_t owner;
    uint16_t expected;
  } const cases[] = {{Independents, 320}, {3, 0}, {5, 64}};
  for (const Case& c : cases) EXPECT_EQ(FindFreeCorpsSlot(c.owner), c.expected) << int(c.owner);

  // A record counts as taken only by its leader entry.
  Corps[64].members[0] = 1;
  Corps[65].members[1] = 2;
  EXPECT_EQ(FindFreeCorpsSlot(5), 65);
}

TEST_F(ModelRules, PlayersFullBandIsFullEvenWithOtherBandsFree) {
  Game.playerHouse = 3;
  for (uint16_t c = 0; c < 64; ++c) Corps[c].members[0] = 1;
  EXPECT_EQ(FindFreeCorpsSlot(3), NoSlot);
  EXPECT_EQ(FindFreeCorpsSlot(4), 64);

  for (uint16_t c = 320; c < CorpsCount; ++c) Corps[c].members[0] = 1;
  EXPECT_EQ(FindFreeCorpsSlot(Independents), NoSlot);
}

TEST_F(ModelRules, BeforeThePlayerChoosesNoHouseTakesThePlayersBand) {
  Game.playerHouse = NoHouse;
  EXPECT_EQ(FindFreeCorpsSlot(Independents), 320);
  EXPECT_EQ(FindFreeCorpsSlot(0), 64);
}

TEST_F(ModelRules, HouseCorpsListLookUps) {
  Houses[1].corpsList[0] = 70;
  Houses[1].corpsList[5] = 100;
  EXPECT_EQ(CountHouseCorps(1), 2);
  EXPECT_EQ(FindHouseCorpsSlot(1, 100), 5);
  EXPECT_EQ(FindHouseCorpsSlot(1, 101), NoSlot);
  EXPECT_EQ(CountHouseCorps(Independents), 0);
  EXPECT_EQ(FindHouseCorpsSlot(Independents, 400), 400);
}

TEST_F(ModelRules, GeneralAndCorpsSlots) {
  MakeCorps(64, 2, 1, {10, NoGeneral, 11});
  Castles[2].attackers[2] = 64;
  Generals[12].corps = 64;  // claims the corps, but is not among its members

  EXPECT_EQ(FindGeneralSlotInCorps(11), 2);
  EXPECT_EQ(FindGeneralSlotInCorps(12), NoSlot);
  EXPECT_EQ(FindGeneralSlotInCorps(13), NoSlot);  // serves in no corps

  EXPECT_EQ(FindCorpsSlotInCastle(64), 1);
  EXPECT_EQ(FindCorpsSlotInCastle(NoCorps), NoSlot);
  Corps[65].castle = 2;  // stands there but is not in the garrison
  EXPECT_EQ(FindCorpsSlotInCastle(65), NoSlot);
  EXPECT_EQ(FindCorpsSlotInCastle(66), NoSlot);  // stands nowhere

  EXPECT_EQ(FindAttackerSlotInCastle(2, 64), 2);
  EXPECT_EQ(FindAttackerSlotInCastle(2, 65), NoSlot);
}

TEST_F(ModelRules, CompactingKeepsTheOrderOfGarrisonAndAttackers) {
  CastleRecord& castle = Castles[7];
  const uint16_t garrison[] = {NoCorps, 70, 65};
  const uint16_t attackers[] = {90, NoCorps, 80};
  std::memcpy(castle.garrison, garrison, sizeof garrison);
  std::memcpy(castle.attackers, attackers, sizeof attackers);
  CompactCastleCorps(7);
  EXPECT_EQ(std::vector<uint16_t>(castle.garrison, castle.garrison + 3), (std::vector<uint16_t>{70, 65, NoCorps}));
  EXPECT_EQ(std::vector<uint16_t>(castle.attackers, castle.attackers + 3), (std::vector<uint16_t>{90, 80, NoCorps}));
}

TEST_F(ModelRules, TroopCountsOverCorpsCastleAndHouse) {
  MakeCorps(64, 2, 0, {10, NoGeneral, 11});
  MakeCorps(65, 2, 2, {12});
  MakeCorps(66, 3, 0, {13});
  Generals[10].soldiers = 40000;
  Generals[11].soldiers = 30000;
  Generals[12].soldiers = 5;
  Generals[13].soldiers = 40000;
  Generals[10].guns = 7;
  Generals[12].guns = 3;
  Houses[1].corpsList[0] = 64;
  Houses[1].corpsList[3] = 66;

  EXPECT_EQ(CountCorpsMembers(64), 2);
  EXPECT_EQ(CountCorpsMembers(NoCorps), 0);
  EXPECT_EQ(CountCorpsSoldiers(64), (40000 + 30000) % 65536);  // a 16-bit sum
  EXPECT_EQ(CountCorpsSoldiers(NoCorps), 0);
  EXPECT_EQ(CountCorpsGuns(64), 7);
  EXPECT_EQ(CountCastleSoldiers(2), (40000 + 30000 + 5) % 65536);
  EXPECT_EQ(CountCastleGuns(2), 10);
  EXPECT_EQ(CountHouseSoldiers(1), (40000u + 30000u) % 65536 + 40000u);  // corps sums add in 32 bits
  // Wherever the entries stand, and not for ids that are no corps.
  for (std::size_t slot = 0; slot < CorpsListSlots; ++slot) {
    SCOPED_TRACE(slot);
    std::fill(std::begin(Houses[1].corpsList), std::end(Houses[1].corpsList), NoCorps);
    Houses[1].corpsList[slot] = 66;
    Houses[1].corpsList[(slot + 9) % CorpsListSlots] = CorpsCount;
    EXPECT_EQ(CountHouseSoldiers(1), 40000u);
  }
  EXPECT_EQ(CountHouseSoldiers(HouseCount), 0u);
}

// --- provinces, relations, links ---

TEST_F(ModelRules, CastleProvinceIsTheFirstRangeHoldingIt) {
  Provinces[5].firstCastle = 0;  // overlaps province 0
  struct Case {
    uint16_t castle;
    uint8_t province;
  } const cases[] = {{2, 0}, {13, 2}, {407, 67}, {420, NoProvince}, {NoCastle, NoProvince}};
  for (const Case& c : cases) EXPECT_EQ(FindCastleProvince(c.castle), c.province) << c.castle;
  {
    const CastleProvinceKeeper kept;
    const CastleProvinceKeeper nested;
    for (const Case& c : cases) EXPECT_EQ(FindCastleProvince(c.castle), c.province) << "kept: " << c.castle;
  }
  Provinces[67].lastCastle = 420;  // no keeper lives: the table made before is not read
  EXPECT_EQ(FindCastleProvince(420), 67);
  {
    const CastleProvinceKeeper kept;  // nor is it by the next keeper, as a range changed
    EXPECT_EQ(FindCastleProvince(420), 67);
  }
  Provinces[0].firstCastle = 3;  // a range's first castle counts as much as its last
  const uint8_t plain = FindCastleProvince(2);
  ASSERT_NE(plain, 0);
  const CastleProvinceKeeper kept;
  EXPECT_EQ(FindCastleProvince(2), plain);
}

TEST_F(ModelRules, RelatedHouseAndAdjacency) {
  Houses[1].relatedHouses[4] = 2;
  EXPECT_EQ(FindRelatedHouse(1, 2), 4);
  EXPECT_EQ(FindRelatedHouse(2, 1), NoSlot);

  Castles[0].ownerHouse = Castles[1].ownerHouse = 1;
  Castles[9].ownerHouse = 2;
  Castles[1].links[3] = MakeLinkWord(9, 4, true);
  EXPECT_EQ(HousesNotAdjacent(1, 2), 0);
  EXPECT_EQ(HousesNotAdjacent(2, 1), 1);  // only the first house's own links count
  EXPECT_EQ(HousesNotAdjacent(1, 3), 1);
}

TEST_F(ModelRules, LinkDistanceAndTravelCost) {
  Castles[0].links[2] = MakeLinkWord(1, 10, false);
  Castles[0].links[4] = MakeLinkWord(2, 7, true);
  Houses[1].mobilisation = 60;
  EXPECT_EQ(LinkCastle(Castles[0].links[4]), 2);
  EXPECT_EQ(LinkCastle(NoLink), NoLink);

  struct Case {
    uint16_t a, b;
    uint8_t hitA, hitB;
    uint8_t house;
    uint16_t distance, cost;
  } const cases[] = {
      {0, 1, 0, 0, 1, 10, 20},            // 10 x (120 - 60) / 30
      {0, 1, 1, 0, 1, 30, 60},            // a disaster at either end triples the distance
      {0, 1, 0, 2, 1, 30, 60},            //
      {0, 2, 0, 0, Independents, 7, 28},  // the independents move as if mobilisation were 0
      {1, 0, 0, 0, 1, 0, 0},              // castle 1 has no link back
      {0, 3, 0, 0, 1, 0, 0},              //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "->" << c.b << " hit " << int(c.hitA) << "/" << int(c.hitB));
    Castles[c.a].disasterHit = c.hitA;
    Castles[c.b].disasterHit = c.hitB;
    EXPECT_EQ(LinkDistance(c.a, c.b), c.distance);
    EXPECT_EQ(TravelCost(c.a, c.b, c.house), c.cost);
  }
}

TEST_F(ModelRules, SwapBytesExchangesWholeRecords) {
  Corps[64].members[0] = 10;
  Corps[64].castle = 2;
  Corps[65].members[0] = 20;
  Corps[65].flags = CorpsFlag::Acted;
  SwapBytes(&Corps[64], &Corps[65], sizeof(CorpsRecord));
  EXPECT_EQ(Corps[64].members[0], 20);
  EXPECT_EQ(Corps[64].castle, NoCastle);
  EXPECT_EQ(Corps[64].flags, CorpsFlag::Acted);
  EXPECT_EQ(Corps[65].members[0], 10);
  EXPECT_EQ(Corps[65].castle, 2);
  EXPECT_EQ(Corps[65].flags, 0);
}

// --- control, koku, limits, titles ---

TEST_F(ModelRules, ProvinceControlAndOwner) {
  // Province 0 narrowed to castles 0 and 1, whose weights are terrain + level + 2.
  Provinces[0].lastCastle = 1;
  Castles[0].terrain = 50;
  Castles[0].level = 28;  // weight 80
  Castles[1].terrain = 18;
  Castles[1].level = 0;  // weight 20
  struct Case {
    uint8_t owner0, owner1;
    uint8_t control1;  // of house 1
    uint8_t provinceOwner;
  } const cases[] = {
      {1, 1, 100, 1},
      {1, 2, 80, 1},  // 80 is enough
      {2, 1, 20, 2},
      {Independents, 1, 20, NoHouse},  // the independents never own a province
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.owner0) << "/" << int(c.owner1));
    Castles[0].ownerHouse = c.owner0;
    Castles[1].ownerHouse = c.owner1;
    Provinces[0].ownerHouse = 7;
    EXPECT_EQ(ProvinceControl(0, 1), c.control1);
    UpdateProvinceOwner(0);
    EXPECT_EQ(Provinces[0].ownerHouse, c.provinceOwner);
  }
  EXPECT_EQ(ProvinceControl(0, Independents), 80);
}

TEST_F(ModelRules, ProvinceSplit79To21HasNoOwner) {
  Provinces[0].lastCastle = 1;
  Castles[0].terrain = 77;  // weight 79
  Castles[1].terrain = 19;  // weight 21
  Castles[0].ownerHouse = 1;
  Castles[1].ownerHouse = 2;
  EXPECT_EQ(ProvinceControl(0, 1), 79);
  UpdateProvinceOwner(0);
  EXPECT_EQ(Provinces[0].ownerHouse, NoHouse);
}

// A province's owner is the house of its first castle, in id order, that holds at least 80 of its
// weight, on worlds where most provinces are mostly one house's and some castles are the
// independents'.
TEST_F(ModelRules, ProvinceOwnerIsTheFirstCastlesHouseHoldingEightyOfTheWeight) {
  int owned = 0, unowned = 0;
  for (unsigned world = 0; world < 16; ++world) {
    SCOPED_TRACE(testing::Message() << "world " << world);
    BuildTinyWorld(1560);
    RuntimeSrand(world);
    for (uint8_t p = 0; p < ProvinceCount; ++p)
      for (uint16_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle; ++c) {
        // Mostly one house's, else the next province's house, house 3's or the independents'.
        const uint8_t others[] = {static_cast<uint8_t>((p + 1) % 3 * 8), 3, Independents};
        Castles[c].ownerHouse = Random(9) < 7 ? static_cast<uint8_t>(p % 3 * 8) : others[Random(2)];
        Castles[c].terrain = static_cast<uint8_t>(Random(40));
        Castles[c].level = static_cast<uint8_t>(Random(30));
      }
    for (uint8_t p = 0; p < ProvinceCount; ++p) {
      uint8_t expected = NoHouse;
      for (uint16_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle && expected == NoHouse; ++c) {
        const uint8_t owner = Castles[c].ownerHouse;
        if (owner != Independents && ProvinceControl(p, owner) >= 80) expected = owner;
      }
      ASSERT_EQ(ProvinceOwnerByControl(p), expected) << "province " << int(p);
      ++(expected == NoHouse ? unowned : owned);
    }
  }
  EXPECT_GT(owned, 50);
  EXPECT_GT(unowned, 50);
}

// Every province's owner taken in one sweep is the one each province's own recount gives: with
// castles shared between two ranges, a range past the last castle, and owners close to 80.
TEST_F(ModelRules, EveryProvinceOwnerAtOnceMatchesEachProvinceOnItsOwn) {
  Provinces[1].firstCastle = 3;  // shares castles 3 to 5 with province 0
  Provinces[2].lastCastle = 20;  // and 12 to 17 with provinces 2 and 3
  Provinces[ProvinceCount - 1].lastCastle = CastleCount + 4;
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const uint8_t owners[] = {1, 1, 1, 2, 3, Independents};
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    for (CastleRecord& castle : Castles) {
      castle.ownerHouse = owners[next(std::size(owners))];
      castle.terrain = static_cast<uint8_t>(next(40));
      castle.level = static_cast<uint8_t>(next(30));
    }
    uint8_t expected[ProvinceCount];
    for (uint8_t p = 0; p < ProvinceCount; ++p) expected[p] = ProvinceOwnerByControl(p);
    for (ProvinceRecord& province : Provinces) province.ownerHouse = 7;
    UpdateProvinceOwners();
    for (uint8_t p = 0; p < ProvinceCount; ++p) EXPECT_EQ(Provinces[p].ownerHouse, expected[p]) << int(p);
  }
}

TEST_F(ModelRules, HouseKokuTruncatesEachProvinceOnItsOwn) {
  for (uint8_t p : {0, 1}) {
    Provinces[p].koku = 99;
    for (uint16_t c = Provinces[p].firstCastle; c < Provinces[p].firstCastle + 3; ++c) Castles[c].ownerHouse = 1;
  }
  Provinces[2].koku = 500;
  for (uint16_t c = 12; c <= 17; ++c) Castles[c].ownerHouse = 1;
  HouseKoku(1);
  EXPECT_EQ(Houses[1].totalKoku, 49 + 49 + 500);  // not 99 x 100 / 100
}

// The table and a house's row, each taken in one pass, answer exactly as ProvinceControl for every
// province and every house byte, on worlds with mixed owners, heavy and light castles, an empty
// province, ranges that overlap (or not) and a range running past the last castle; the row also
// while a castle-province table is kept, which it then sweeps. The row's and the table's walks over
// a house's shares meet every share that is not 0, in province order, and the koku taken over the
// row is the table's.
TEST_F(ModelRules, TheControlTableAndRowsAnswerAsProvinceControlForEveryPair) {
  for (unsigned world = 0; world < 12; ++world) {
    SCOPED_TRACE(testing::Message() << "world " << world);
    BuildTinyWorld(1560);
    RuntimeSrand(world);
    const uint8_t owners[] = {0, 1, 2, 60, Independents, 0x80};
    for (CastleRecord& castle : Castles) {
      castle.ownerHouse = owners[Random(world < 3 ? 2 : 5)];
      castle.terrain = static_cast<uint8_t>(Random(world % 2 ? 255 : 40));
      castle.level = static_cast<uint8_t>(Random(world % 2 ? 255 : 30));
    }
    Provinces[3].firstCastle = 20;  // empty: nothing to control
    Provinces[3].lastCastle = 19;
    if (world % 4 < 2) Provinces[4].lastCastle = Provinces[5].firstCastle + 2;  // shares three castles with province 5
    Provinces[67].lastCastle = CastleCount + 5;
    std::optional<CastleProvinceKeeper> keeper;
    if (world >= 6) keeper.emplace();
    const ProvinceControlTable table;
    for (unsigned h = 0; h < 256; ++h) {
      const HouseControlRow row(static_cast<uint8_t>(h));
      for (uint8_t p = 0; p < ProvinceCount; ++p) {
        ASSERT_EQ(table(p, static_cast<uint8_t>(h)), ProvinceControl(p, static_cast<uint8_t>(h)))
            << "province " << int(p) << ", house " << h;
        ASSERT_EQ(row(p), ProvinceControl(p, static_cast<uint8_t>(h))) << "province " << int(p) << ", house " << h;
      }
      std::vector<std::pair<int, int>> visited, held;
      row.ForEachShare([&](uint8_t p, uint8_t share) { visited.emplace_back(p, share); });
      for (uint8_t p = 0; p < ProvinceCount; ++p)
        if (row(p) != 0) held.emplace_back(p, row(p));
      ASSERT_EQ(visited, held) << "house " << h;
      visited.clear();
      table.ForEachShare(static_cast<uint8_t>(h), [&](uint8_t p, uint8_t share) { visited.emplace_back(p, share); });
      ASSERT_EQ(visited, held) << "the table's walk, house " << h;
      if (h >= HouseCount) continue;
      HouseKoku(static_cast<uint8_t>(h), table);
      ASSERT_EQ(KokuOfHouse(static_cast<uint8_t>(h)), Houses[h].totalKoku) << "house " << h;
    }
  }
}

// The table is kept while nothing it was taken from changes: a table taken after any one change of
// what control depends on (a castle's owner, terrain or level, a province's first or last castle)
// answers as ProvinceControl, and a table taken before the change keeps its answers.
TEST_F(ModelRules, TheControlTableFollowsEveryChangeOfWhatControlDependsOn) {
  struct Change {
    const char* what;
    void (*make)();
  } const changes[] = {
      {"owner", [] { Castles[Provinces[4].firstCastle].ownerHouse = 7; }},
      {"a house's only castle in the province", [] { Castles[Provinces[4].firstCastle + 2].ownerHouse = 3; }},
      {"owner to the independents", [] { Castles[Provinces[4].lastCastle].ownerHouse = Independents; }},
      {"terrain", [] { Castles[Provinces[4].firstCastle + 1].terrain += 9; }},
      {"level", [] { Castles[Provinces[4].firstCastle + 1].level += 9; }},
      {"first castle", [] { ++Provinces[4].firstCastle; }},
      {"last castle", [] { --Provinces[4].lastCastle; }},
      {"the last castle's owner",
       [] {
         uint8_t& owner = Castles[CastleCount - 1].ownerHouse;
         owner = owner == 7 ? 3 : 7;
       }},
  };
  constexpr uint8_t Asked[] = {3, 5, 7, 9, Independents};
  using Shares = std::vector<uint8_t>;
  const auto sharesOf = [&](const ProvinceControlTable& table) {
    Shares shares;
    for (uint8_t p = 0; p < ProvinceCount; ++p)
      for (uint8_t h : Asked) shares.push_back(table(p, h));
    return shares;
  };
  const auto sharesNow = [&] {
    Shares shares;
    for (uint8_t p = 0; p < ProvinceCount; ++p)
      for (uint8_t h : Asked) shares.push_back(ProvinceControl(p, h));
    return shares;
  };
  // Once with the table taken before each change gone by the time the next is taken, once with it
  // still in use.
  for (const bool beforeLives : {false, true}) {
    SCOPED_TRACE(beforeLives ? "the earlier table in use" : "the earlier table gone");
    BuildTinyWorld(1560);
    const uint16_t first = Provinces[4].firstCastle;
    ASSERT_GE(Provinces[4].lastCastle, first + 3);
    Provinces[ProvinceCount - 1].lastCastle = CastleCount - 1;
    for (uint16_t c = first; c <= Provinces[4].lastCastle; ++c) {
      Castles[c].ownerHouse = c % 2 ? 3 : 5;
      Castles[c].terrain = static_cast<uint8_t>(c % 7);
      Castles[c].level = static_cast<uint8_t>(c % 11);
    }
    Castles[first + 2].ownerHouse = 9;
    for (const Change& change : changes) {
      SCOPED_TRACE(change.what);
      std::optional<ProvinceControlTable> before;
      before.emplace();
      const Shares taken = sharesOf(*before);
      ASSERT_EQ(taken, sharesNow());
      if (!beforeLives) before.reset();
      change.make();
      ASSERT_NE(sharesNow(), taken) << "the change changes control";
      EXPECT_EQ(sharesOf(ProvinceControlTable()), sharesNow()) << "taken after the change";
      if (before) {
        EXPECT_EQ(sharesOf(*before), taken) << "a table taken before the change answers as it did";
      }
    }
  }
}

// The kept row serves only its keeper's house, and only until a change of control is announced;
// with no keeper every ask takes the row afresh.
TEST_F(ModelRules, KeptControlRowLastsUntilControlChanges) {
  BuildTinyWorld(1560);
  const uint8_t p = FindCastleProvince(0);
  const auto takeCastle = [](uint8_t house) {
    Castles[0].ownerHouse = house;
    Castles[0].level = 40;
  };
  takeCastle(2);
  const uint8_t held = ProvinceControl(p, 2);
  ASSERT_GT(held, 0);
  {
    const HouseControlKeeper keeper(2);
    EXPECT_EQ(KeptHouseControl(2)(p), held);
    takeCastle(1);  // unannounced: the kept row stands
    EXPECT_EQ(KeptHouseControl(2)(p), held);
    EXPECT_EQ(KeptHouseControl(1)(p), ProvinceControl(p, 1)) << "another house's row is taken afresh";
    ForgetHouseControl();
    EXPECT_EQ(KeptHouseControl(2)(p), ProvinceControl(p, 2));
  }
  takeCastle(2);
  EXPECT_EQ(KeptHouseControl(2)(p), held) << "no keeper: nothing is kept";
}

// A change announced for one castle retakes the share of each province whose range holds it (two
// when the ranges overlap), and the kept row then answers as a fresh one everywhere; so also while
// a castle-province table names the one province of each castle.
TEST_F(ModelRules, KeptControlRowRetakesTheProvincesOfAnAnnouncedCastle) {
  for (const bool overlap : {true, false}) {
    SCOPED_TRACE(overlap ? "overlapping ranges" : "a castle-province table");
    RetakeAnnouncedCastle(overlap);
  }
}

void ModelRules::RetakeAnnouncedCastle(bool overlap) {
  BuildTinyWorld(1560);
  if (overlap) Provinces[4].lastCastle = Provinces[5].firstCastle;
  const CastleProvinceKeeper provinces;
  ASSERT_EQ(CastleProvincesUnique(), !overlap);
  const uint16_t castle = Provinces[5].firstCastle;
  for (uint16_t c = Provinces[5].firstCastle; c <= Provinces[5].lastCastle; ++c) Castles[c].ownerHouse = 2;
  Castles[castle].ownerHouse = 1;
  const HouseControlKeeper keeper(1);
  const uint8_t before = KeptHouseControl(1)(5);
  Castles[castle].level = 200;
  ForgetHouseControlAt(castle);
  const HouseControlRow fresh(1);
  EXPECT_GT(fresh(5), before);
  for (uint8_t p = 0; p < ProvinceCount; ++p) EXPECT_EQ(KeptHouseControl(1)(p), fresh(p)) << "province " << int(p);
}

TEST_F(ModelRules, SoldierLimitFromKokuRankAndMobilisation) {
  struct Case {
    uint16_t koku;
    uint8_t rank, mobilisation;
    uint32_t limit;
  } const cases[] = {
      {100, 2, 50, 326}, {100, 0, 0, 498}, {100, 5, 100, 200}, {60000, 0, 0, 298800}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Houses[1].totalKoku = c.koku;
    Houses[1].rank = c.rank;
    Houses[1].mobilisation = c.mobilisation;
    EXPECT_EQ(HouseSoldierLimit(1), c.limit) << c.koku << " rank " << int(c.rank) << " m " << int(c.mobilisation);
  }
}

TEST(TitlePrestigeRequirement, TiersOfTheCourtTitles) {
  struct Case {
    uint8_t title, prestige;
  } const cases[] = {{0, 8},   {1, 9},   {4, 9},   {5, 10}, {8, 10}, {25, 15},
                     {28, 15}, {29, 16}, {38, 25}, {39, 0}, {40, 0}};
  for (const Case& c : cases) EXPECT_EQ(TitlePrestigeRequirement(c.title), c.prestige) << int(c.title);
}

// --- random numbers ---

TEST(Random, ScalesTheGeneratorsDrawsFromTheSeed) {
  RuntimeSrand(1);
  EXPECT_EQ(RuntimeRand(), 346);
  EXPECT_EQ(RuntimeRand(), 130);
  EXPECT_EQ(RuntimeRand(), 10982);
  EXPECT_EQ(RuntimeRand(), 1090);
  EXPECT_EQ(RuntimeRand(), 11656);

  // The same draws through Random: rand() x (n + 1) / 32768.
  struct Case {
    uint16_t n, value;
  } const cases[] = {{99, 1}, {99, 0}, {99, 33}, {65535, 2180}, {1023, 364}};
  RuntimeSrand(1);
  for (const Case& c : cases) EXPECT_EQ(Random(c.n), c.value) << c.n;
}

TEST(Random, ZeroDrawsNothing) {
  RuntimeSrand(1);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(RuntimeRand(), 346);
}

TEST(Random, CoversZeroToNInclusiveAndRepeatsFromTheSameSeed) {
  for (uint16_t n : {1, 3, 20}) {
    RuntimeSrand(7);
    std::vector<int> seen(n + 1, 0);
    std::vector<uint16_t> drawn;
    for (int i = 0; i < 2000; ++i) {
      const uint16_t r = Random(n);
      ASSERT_LE(r, n);
      ++seen[r];
      drawn.push_back(r);
    }
    for (uint16_t v = 0; v <= n; ++v) EXPECT_GT(seen[v], 0) << "n " << n << " never gave " << v;

    RuntimeSrand(7);
    for (uint16_t expected : drawn) ASSERT_EQ(Random(n), expected);
  }
}

}  // namespace
