// The season's random events on small worlds: the scaling bounds, the weather and harvests, ships,
// uprisings, the followers, the refugee heir, rebellions, defections, independence, restorations,
// quarrels and visitors, their pictures and tracks, and the cases where nothing may change.
// Each event's draw is found by trying seeds until the rule's own draws come out as the case needs.

#include "strategy/events/random_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/list_world.h"
#include "support/seed_search.h"
#include "support/tables_only.h"
#include "support/tiny_world.h"
#include "support/world_snapshot.h"

namespace {

// What a step queued: its texts, the pictures with their tracks, and whether each opening was closed.
struct Posted {
  // Each MsgEvent and DispMsgEvent text, in queue order, so the tests can search them for a word.
  std::vector<std::string> texts;
  // One entry per PicEvent1, in the order opened, kept as a pair so it compares directly with
  // std::make_pair(picture, track).
  std::vector<std::pair<int, int>> pictures;  // (picture, music)
  // Counts PicEvent2 events, which Balanced compares with the number of pictures opened.
  int closes = 0;
  bool nested = false;  // a picture opened while another was open
  // The province of each KuniEvent, split on its code: code 2 goes to strongMarks, any other code
  // to lightMarks.
  std::vector<int> strongMarks, lightMarks;
  // True only when no picture opened over another and closes equal opens: two pictures with two
  // closes gives true, and two pictures with one close gives false.
  bool Balanced() const { return !nested && closes == static_cast<int>(pictures.size()); }
};

// Empties the queue from its head, sorting each event by its dynamic type. Events of any other
// type are popped without a record, and the queue is empty afterwards, so the next step's events
// are read alone.
Posted Drain(EventAccess& events) {
  Posted posted;
  // Whether the last picture still waits for its close; any PicEvent2 resets it.
  bool open = false;
  // Ends when Head returns null; the Pop at the bottom of each pass is what moves Head on.
  while (const Event* e = events.Head()) {
    if (auto* pic = dynamic_cast<const PicEvent1*>(e)) {
      // Set before open is raised, so it records a PicEvent1 arriving while the previous picture
      // has no close yet.
      posted.nested |= open;
      open = true;
      posted.pictures.emplace_back(pic->picture, pic->music);
    } else if (dynamic_cast<const PicEvent2*>(e)) {
      ++posted.closes;
      open = false;
    } else if (auto* m = dynamic_cast<const MsgEvent*>(e)) {
      posted.texts.push_back(m->text);
    } else if (auto* d = dynamic_cast<const DispMsgEvent*>(e)) {
      posted.texts.push_back(d->text);
    } else if (auto* k = dynamic_cast<const KuniEvent*>(e)) {
      (k->code == 2 ? posted.strongMarks : posted.lightMarks).push_back(k->province);
    }
    // The event is read in full above, since e is not used after the pop.
    events.Pop();
  }
  return posted;
}

// The world of the events: every province and castle with room to grow and to shrink.
void RandomEventsWorld() {
  // The loops below overwrite the tiny world's province and castle values, so every test starts
  // from the same middle values.
  BuildTinyWorld(1560, 1);
  for (ProvinceRecord& p : Provinces) {
    p.kokuMax = 200;
    p.harvest = 50;
    // The famine test expects every untouched province to keep these 80 residents.
    p.residents = 80;
  }
  for (CastleRecord& c : Castles) {
    // Each castle value sits between 1 and its maximum, so scaling and events can move it either
    // way.
    c.levelMax = 10;
    c.level = 5;
    c.townMax = 50;
    c.town = 20;
    c.provisions = 50;
  }
  // Runs for each house once the tables are set, as the refugee and title tests do again after
  // changing castle owners.
  for (uint8_t h = 0; h < HouseCount; ++h) HouseKoku(h);
}

// Runs the whole program on the tiny game written to the folder; the event functions post to the
// client's queue, which Drain reads.
class RandomEventsTest : public GameAppTest {
 protected:
  // The order matters: the game is written before Build reads it, and RandomEventsWorld runs last
  // so its values stand whatever Build set.
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    RandomEventsWorld();
  }
  // The client's event queue: each event function takes it to post into, and Drain empties it.
  EventAccess& Events() { return Client().Events(); }
};

// The rules of the events that read and write only the tables, on the same world and without the
// program.
class RandomEventsTables : public TablesOnlyTest {
 protected:
  // Only the tables are set up; these cases call the scaling rules directly, with no client.
  void SetUp() override { RandomEventsWorld(); }
};

// The three arguments act as percents: a on koku, b on mine, c on residents (castle: level,
// provisions, town). In "shrinks", 100 at 90 gives 90, 50 at 80 gives 40 and 80 at 50 gives 40.
// Koku and mine never drop below 1 unless the maximum is 0, while residents may reach 0.
TEST_F(RandomEventsTables, ScalingKeepsEveryValueWithinItsBounds) {
  struct Case {
    const char* name;
    uint16_t koku, kokuMax;
    uint8_t mine, mineMax, residents;
    int a, b, c;
    uint16_t wantKoku;
    uint8_t wantMine, wantResidents;
  };
  const Case provinces[] = {
      {"shrinks", 100, 200, 50, 100, 80, 90, 80, 50, 90, 40, 40},
      {"at least 1", 1, 200, 1, 100, 1, 10, 10, 10, 1, 1, 0},
      {"residents reach 0", 100, 200, 50, 100, 5, 100, 100, 0, 100, 50, 0},
      {"never past the maximum", 300, 200, 250, 245, 100, 100, 100, 100, 200, 245, 100},
      {"a maximum of 0 holds", 100, 0, 50, 0, 50, 90, 90, 90, 0, 0, 45},
  };
  for (const Case& c : provinces) {
    // Province 5 is reused for every case, with each field set anew on each pass.
    ProvinceRecord& p = Provinces[5];
    p.koku = c.koku, p.kokuMax = c.kokuMax, p.mine = c.mine, p.mineMax = c.mineMax, p.residents = c.residents;
    // Static, so it is called without the program's client.
    TGxMDIClient::ScaleProvince(5, c.a, c.b, c.c);
    EXPECT_EQ(p.koku, c.wantKoku) << c.name;
    EXPECT_EQ(p.mine, c.wantMine) << c.name;
    EXPECT_EQ(p.residents, c.wantResidents) << c.name;
  }
  struct CastleCase {
    const char* name;
    uint8_t level, levelMax, provisions, town, townMax;
    int a, b, c;
    uint8_t wantLevel, wantProvisions, wantTown;
  };
  // In "shrinks", level 10 at 90 gives 9, provisions 100 at 80 give 80 and town 40 at 50 gives 20;
  // provisions have no maximum here, so 100 at 100 stays 100.
  const CastleCase castles[] = {
      {"shrinks", 10, 20, 100, 40, 50, 90, 80, 50, 9, 80, 20},
      {"at least 1", 1, 20, 1, 1, 50, 10, 10, 10, 1, 1, 1},
      {"never past the maximum", 30, 20, 100, 60, 50, 100, 100, 100, 20, 100, 50},
      {"a town maximum of 0 holds", 5, 20, 50, 5, 0, 100, 100, 100, 5, 50, 0},
  };
  for (const CastleCase& c : castles) {
    // Castle 30 is reused for every case.
    CastleRecord& k = Castles[30];
    k.level = c.level, k.levelMax = c.levelMax, k.provisions = c.provisions, k.town = c.town, k.townMax = c.townMax;
    TGxMDIClient::ScaleCastle(30, c.a, c.b, c.c);
    EXPECT_EQ(k.level, c.wantLevel) << c.name;
    EXPECT_EQ(k.provisions, c.wantProvisions) << c.name;
    EXPECT_EQ(k.town, c.wantTown) << c.name;
  }
}

// Regions 0-9 over the provinces in blocks of seven, as the country spreads them.
void SpreadRegions() {
  // Provinces 0-6 are region 0, 7-13 region 1, and so on; every province from 63 up falls in
  // region 9.
  for (uint8_t p = 0; p < ProvinceCount; ++p) Provinces[p].region = static_cast<uint8_t>(std::min(p / 7, 9));
}

TEST_F(RandomEventsTest, ARainySummerHasNoDroughtAndSpoilsTheAutumn) {
  // The regions must be spread before the seed is drawn, since the weather rule draws per region.
  SpreadRegions();
  // Rain strikes: the summer's chance, then region 0's.
  FirstSeedWhere([] { return Random(99) >= 2 && Random(99) < 20 && Random(99) < 30; });  // no earthquake; rain in 東北
  WeatherEvents(Events());
  Posted summer = Drain(Events());
  // Bit 1 of the weather flags marks the rain that the autumn case then sets by hand.
  ASSERT_TRUE(Game.weatherFlags & 1);
  EXPECT_EQ(summer.pictures.front(), std::make_pair(int(RandomEventPicture::HeavyRain), 13));
  // A rainy summer may post other pictures, but never a drought.
  for (const auto& pic : summer.pictures) EXPECT_NE(pic.first, RandomEventPicture::Drought);
  EXPECT_TRUE(summer.Balanced());

  // In the autumn no seed gives a good harvest, and the bad harvest's chances rise by half.
  Game.season = 2;
  // Counts the bad-harvest texts over 400 seeds, once with the rain bit set and once with it
  // cleared.
  int bad = 0, badDry = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    // Cleared on each seed so that no mark left by an earlier seed carries into this one.
    for (ProvinceRecord& p : Provinces) p.badHarvest = 0;
    // The same seed is used for both runs, so only the weather flag differs between them.
    RuntimeSrand(seed);
    Game.weatherFlags = 1;
    HarvestAndPlagueEvents(Events());
    Posted autumn = Drain(Events());
    for (const auto& pic : autumn.pictures) ASSERT_NE(pic.first, RandomEventPicture::GoodHarvest) << seed;
    bad += std::count_if(autumn.texts.begin(), autumn.texts.end(),
                         [](const std::string& t) { return t.find("凶作") != std::string::npos; });
    RuntimeSrand(seed);
    Game.weatherFlags = 0;
    HarvestAndPlagueEvents(Events());
    Posted dry = Drain(Events());
    badDry += std::count_if(dry.texts.begin(), dry.texts.end(),
                            [](const std::string& t) { return t.find("凶作") != std::string::npos; });
  }
  // Brackets the rise by half: with badDry 40, bad must be above 50 and below 70, so 51 to 69.
  EXPECT_GT(bad, badDry * 5 / 4);
  EXPECT_LT(bad, badDry * 7 / 4);
}

TEST_F(RandomEventsTest, ATyphoonClosesTheSeaUntilTheAutumnsEvents) {
  SpreadRegions();
  // No rain or drought, then 関東's typhoon chance (regions 0 and 1 draw).
  FirstSeedWhere(
      [] { return Random(99) >= 2 && Random(99) >= 20 && Random(99) >= 20 && (Random(99), Random(99) < 10); });
  Client().RandomEvents();
  // Bit 2 of the weather flags marks the typhoon.
  EXPECT_TRUE(Game.weatherFlags & 2);
  // After SpreadRegions, provinces 7-13 form region 1, and each one's first castle must carry the
  // disaster mark.
  for (int p = 7; p < 14; ++p) EXPECT_EQ(Castles[Provinces[p].firstCastle].disasterHit, 1) << p;
  EXPECT_TRUE(Drain(Events()).Balanced());
  Game.season = 2;
  Client().RandomEvents();
  // The autumn's events clear every weather bit.
  EXPECT_EQ(Game.weatherFlags, 0);
  // Drained so the queue is left empty.
  Drain(Events());
}

TEST_F(RandomEventsTest, FamineStrikesOnlyAProvinceWhoseHarvestFailed) {
  Game.season = 3;
  // Only province 20 has a failed harvest, so it alone can starve.
  Provinces[20].badHarvest = 1;
  FirstSeedWhere([] { return Random(99) < 25; });
  const uint8_t residents = Provinces[20].residents;
  HarvestAndPlagueEvents(Events());
  Posted winter = Drain(Events());
  EXPECT_EQ(std::count_if(winter.texts.begin(), winter.texts.end(),
                          [](const std::string& t) { return t.find("飢饉") != std::string::npos; }),
            1);
  EXPECT_LT(Provinces[20].residents, residents);
  // The famine consumes the bad-harvest mark.
  EXPECT_EQ(Provinces[20].badHarvest, 0);
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    if (p != 20) {
      EXPECT_EQ(Provinces[p].residents, 80) << int(p);
    }
}

TEST_F(RandomEventsTest, ForeignShipsComeOnlyFrom1546) {
  struct Case {
    uint16_t year;
    bool possible;
  };
  // The pair 1545 and 1546 brackets the first possible year.
  for (const Case& c : {Case{1540, false}, Case{1545, false}, Case{1546, true}, Case{1551, true}}) {
    Game.year = c.year;
    int arrivals = 0;
    // Stops at the first arrival; for a year where none is possible, all 20000 seeds must post no
    // ship picture.
    for (uint32_t seed = 1; seed <= 20000 && arrivals == 0; ++seed) {
      RuntimeSrand(seed);
      MineAndShipEvents(Events());
      for (const auto& pic : Drain(Events()).pictures) arrivals += pic.first == RandomEventPicture::ForeignShips;
    }
    EXPECT_EQ(arrivals > 0, c.possible) << c.year;
  }
}

TEST_F(RandomEventsTest, PeasantsRiseOnlyBelowSixtyResidentsInAnOwnedProvince) {
  Game.season = 0;
  // Castles 0-5 go to house 1, which the comment below counts as owning province 0.
  for (uint16_t c = 0; c < 6; ++c) Castles[c].ownerHouse = 1;
  for (ProvinceRecord& p : Provinces) p.residents = 80;
  // Exactly 60 is not below sixty, so no seed may raise it.
  Provinces[0].residents = 60;  // owned by house 1
  Provinces[1].residents = 10;  // without an owner
  // Neither province may rise on any of 300 seeds.
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    RuntimeSrand(seed);
    UprisingEvents(Client());
    EXPECT_TRUE(Drain(Events()).pictures.empty()) << seed;
  }
  // Below sixty the owned province does rise, with a seed for it.
  Provinces[0].residents = 10;
  // Mirrors the rule's two draws: a is 1-30 and b is 1-60, so a of 20 lets b run up to 31.
  FirstSeedWhere([] {
    const int a = 1 + Random(29), b = 1 + Random(59);
    return a < 51 && b <= 51 - a;
  });
  UprisingEvents(Client());
  Posted posted = Drain(Events());
  ASSERT_EQ(posted.pictures.size(), 1u);
  EXPECT_EQ(posted.texts.front().find("一揆が起きました") != std::string::npos, true);
}

// A province of the followers held by house 1, with the placeholders waiting.
void FollowersProvince(uint8_t province, uint8_t gunLevel) {
  // Every castle of the province and the province itself go to house 1.
  for (uint16_t c = Provinces[province].firstCastle; c <= Provinces[province].lastCastle; ++c)
    Castles[c].ownerHouse = 1;
  Provinces[province].ownerHouse = 1;
  Provinces[province].residents = 0;
  Provinces[province].gunLevel = gunLevel;
  // The three placeholders share a name, status 2 and 40 soldiers; the uprising below is expected
  // to send 470 first.
  for (uint16_t id : {470, 471, 472}) {
    GeneralRecord& g = Generals[id];
    list_world::SetName(g.name, sizeof g.name, " 一向一揆   ");
    g.status = 2;
    g.soldiers = 40;
  }
}

TEST_F(RandomEventsTest, TheFollowersRiseFrom1550To1585AndUnrestOneSendsOnePlaceholder) {
  FollowersProvince(15, 4);  // list A: unrest 1 from 1551
  // One year on each side of the 1550-1585 span named by the test.
  for (uint16_t year : {1549, 1586}) {
    Game.year = year;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      RuntimeSrand(seed);
      UprisingEvents(Client());
      for (const auto& pic : Drain(Events()).pictures) EXPECT_NE(pic.first, RandomEventPicture::IkkoUprising) << year;
    }
  }
  Game.year = 1551;
  Game.eventIds[0] = NoGeneral;  // no leader: the mend keeps 0xFFFF from being taken as one
  // The uprising and the seizure: calm below 100, then the seizure's draw below 30.
  FirstSeedWhere([] {
    // The draws must follow the rule's order: calm plus a third draw must stay at or below 100,
    // then twelve draws whose values do not matter, then the seizure's draw.
    const int calm = Random(49) + Random(49);
    if (calm + Random(119) > 100) return false;
    Random(9), Random(20), Random(20);
    for (int c = 0; c < 6; ++c) Random(20);
    return Random(99) < 30;
  });
  // Set again just before the call, so the rising sees no residents.
  Provinces[15].residents = 0;
  // Called directly with the province, house 1 and unrest 1.
  const uint8_t first = Client().IkkoUprising(15, 1, 0);
  EXPECT_EQ(first, 0);
  Posted posted = Drain(Events());
  ASSERT_EQ(posted.pictures.size(), 1u);
  EXPECT_EQ(posted.pictures[0], std::make_pair(int(RandomEventPicture::IkkoUprising), 13));
  const uint16_t castle = Provinces[15].firstCastle;
  ASSERT_EQ(Castles[castle].ownerHouse, Independents);
  const uint16_t corps = Castles[castle].garrison[0];
  ASSERT_LT(corps, CorpsCount);
  // An independents' corps index minus 320 gives its band: corps 325 would give band 5.
  EXPECT_EQ(Castles[castle].indepBand, corps - 320);
  // Unrest 1 sends a single placeholder, the first of the three.
  EXPECT_EQ(CountCorpsMembers(corps), 1);
  EXPECT_EQ(Corps[corps].members[0], 470);
  EXPECT_EQ(Generals[470].guns, 9);  // gun level 4 gives 3, tripled for him
  EXPECT_EQ(Castles[castle].provisions, 100);
}

// House 3, the largest, holds province 10 with its head's corps in castle 60.
void HostHouse(uint8_t house, uint16_t castle, uint16_t head, uint16_t corps) {
  // The head is also the first heir.
  Houses[house].headGeneral = Houses[house].heirs[0] = head;
  // Links run both ways: house to corps, corps to head and castle, general back to corps, and
  // castle garrison slot 0 to corps.
  Houses[house].corpsList[0] = corps;
  Houses[house].rank = 1;
  Houses[house].money = 1000;
  Corps[corps].members[0] = head;
  Corps[corps].castle = castle;
  Generals[head].corps = corps;
  Generals[head].status = 1;
  Castles[castle].ownerHouse = house;
  Castles[castle].garrison[0] = corps;
}

class RefugeeTest : public RandomEventsTest {
 protected:
  void SetUp() override {
    RandomEventsTest::SetUp();
    // A year the refugee case can run in.
    Game.year = 1561;
    // Province 10's castles go to house 3 before its head and corps are placed in castle 60.
    for (uint16_t c = Provinces[10].firstCastle; c <= Provinces[10].lastCastle; ++c) Castles[c].ownerHouse = 3;
    HostHouse(3, 60, 30, 66);
    Game.eventHouse = 7;  // fallen: no head
    // The heir and his retainers; slot 3 is left empty, and the test expects 103 to become the
    // retainer corps' second member past that gap.
    Game.eventIds[1] = 100;
    Game.eventIds[2] = 101;
    Game.eventIds[3] = NoGeneral;
    Game.eventIds[4] = 103;
    // Each of them starts at 60; the heir's becomes 50 once he arrives.
    for (uint16_t id : {100, 101, 103}) Generals[id].appearYear = 60;
    for (uint8_t h = 0; h < HouseCount; ++h) HouseKoku(h);
  }
  static uint32_t Draw() {
    return FirstSeedWhere([] { return Random(99) >= 25 && Random(99) < 10; });  // no envoys, the heir comes
  }
};

TEST_F(RefugeeTest, TheHeirComesOnceWithTwoCorpsInOneCastle) {
  Draw();
  CourtAndRefugeeEvents(Events());
  Posted posted = Drain(Events());
  ASSERT_EQ(posted.pictures.size(), 1u);
  EXPECT_EQ(posted.pictures[0], std::make_pair(int(RandomEventPicture::Refugee), 12));
  EXPECT_NE(posted.texts[0].find("家を頼って落ち延びて来ました"), std::string::npos) << posted.texts[0];
  // The heir and the retainers each get a corps of house 3, both placed in castle 60.
  const uint16_t heirCorps = Generals[100].corps, retainerCorps = Generals[101].corps;
  ASSERT_LT(heirCorps, CorpsCount);
  ASSERT_LT(retainerCorps, CorpsCount);
  EXPECT_EQ(Corps[heirCorps].castle, 60);
  EXPECT_EQ(Corps[retainerCorps].castle, 60);
  // Only the heir's corps is marked as newly submitted.
  EXPECT_EQ(Corps[heirCorps].flags, CorpsFlag::NewVassal);
  EXPECT_EQ(Corps[retainerCorps].flags, 0);
  EXPECT_EQ(Corps[retainerCorps].members[1], 103);
  EXPECT_EQ(Generals[103].corps, retainerCorps);
  // The heir's corps takes garrison slot 1, after the host's corps 66 in slot 0.
  EXPECT_EQ(Castles[60].garrison[1], heirCorps);
  // The host's 1000 falls to 500.
  EXPECT_EQ(uint32_t{Houses[3].money}, 500u);
  EXPECT_EQ(Generals[100].appearYear, 50);
  // He never comes again.
  for (uint32_t seed = 1; seed < 50; ++seed) {
    RuntimeSrand(seed);
    CourtAndRefugeeEvents(Events());
    for (const auto& pic : Drain(Events()).pictures) EXPECT_NE(pic.first, RandomEventPicture::Refugee);
  }
}

TEST_F(RefugeeTest, AFullHostBandGivesNoEventAndChangesNothing) {
  // Every record of the houses' band but one is taken.
  for (uint16_t c = 64; c < 320; ++c)
    if (Corps[c].members[0] == NoGeneral && c != 300) Corps[c].members[0] = 900;
  // With only record 300 of the band free, the heir and his retainer cannot both get a corps.
  Draw();
  // Taken after the seed is drawn, so the comparison covers only what the event step writes.
  const WorldSnapshot before;
  CourtAndRefugeeEvents(Events());
  EXPECT_TRUE(Drain(Events()).pictures.empty());
  EXPECT_TRUE(before.Unchanged());
}

TEST_F(RandomEventsTest, ATitleLessHouseAtTopPrestigeCountsBelowEveryTitle) {
  HostHouse(3, 60, 30, 66);
  // Prestige 25 with title 0xFF: the house holds no title, and money and koku are far beyond any
  // need.
  Houses[3].prestige = 25;
  Houses[3].courtTitle = 0xFF;
  Houses[3].money = 999999;
  Provinces[10].koku = Provinces[10].kokuMax = 10000;
  for (uint16_t c = Provinces[10].firstCastle; c <= Provinces[10].lastCastle; ++c) Castles[c].ownerHouse = 3;
  HouseKoku(3);
  // No fallen house waits, so the refugee part of this step has nothing to do.
  Game.eventHouse = NoHouse;
  // Without the capital the court passes it over, and nothing changes.
  FirstSeedWhere([] { return Random(99) < 25; });
  const WorldSnapshot before;
  CourtAndRefugeeEvents(Events());
  EXPECT_TRUE(Drain(Events()).pictures.empty());
  EXPECT_TRUE(before.Unchanged());
  // With the capital it is not at the top yet: the envoy brings the highest title of its tier.
  for (uint16_t c = Provinces[33].firstCastle; c <= Provinces[33].lastCastle; ++c) Castles[c].ownerHouse = 3;
  Provinces[33].ownerHouse = 3;
  HouseKoku(3);
  FirstSeedWhere([] { return Random(99) < 25; });
  CourtAndRefugeeEvents(Events());
  Posted posted = Drain(Events());
  ASSERT_EQ(posted.pictures.size(), 1u);
  EXPECT_EQ(posted.pictures[0], std::make_pair(int(RandomEventPicture::CourtEnvoy), 12));
  // Title 38 arrives while prestige stays at 25.
  EXPECT_EQ(Houses[3].courtTitle, 38);
  EXPECT_EQ(Houses[3].prestige, 25);
}

TEST_F(RandomEventsTest, AVassalAsLargeAsItsOverlordAlwaysBreaksAwayButThePlayersHouseNever) {
  // House 1 serves house 2, which lists it; house 2 is smaller.
  Houses[1].overlord = 2;
  Houses[2].relatedHouses[0] = 1;
  Houses[2].relationKind[0] = 1;
  // Equal koku, which the test names as large as the overlord.
  Houses[1].totalKoku = 300;
  Houses[2].totalKoku = 300;
  FirstSeedWhere([] { return Random(100) < 50; });
  IndependenceEvents(Events());
  Posted posted = Drain(Events());
  // An overlord equal to the house's own index marks house 1 as free.
  EXPECT_EQ(Houses[1].overlord, 1);
  // The overlord's slot for the vassal is cleared to NoHouse.
  EXPECT_EQ(Houses[2].relatedHouses[0], NoHouse);
  ASSERT_EQ(posted.pictures.size(), 1u);
  EXPECT_NE(posted.texts[0].find("家から独立しました"), std::string::npos);

  Houses[1].overlord = 2;
  Houses[2].relatedHouses[0] = 1;
  Houses[2].relationKind[0] = 1;
  // The same link again, but now house 1 is the player's, so no seed may free it.
  Game.playerHouse = 1;
  for (uint32_t seed = 1; seed < 50; ++seed) {
    RuntimeSrand(seed);
    IndependenceEvents(Events());
    EXPECT_TRUE(Drain(Events()).pictures.empty());
    EXPECT_EQ(Houses[1].overlord, 2);
  }
}

TEST_F(RandomEventsTest, AVassalWhoseOverlordLacksItsSlotLeavesEveryOtherSlotAlone) {
  Houses[1].overlord = 2;
  Houses[2].relatedHouses[0] = 5;  // an ally, not the vassal
  Houses[2].relationKind[0] = 0;
  Houses[1].totalKoku = Houses[2].totalKoku = 300;
  FirstSeedWhere([] { return Random(100) < 50; });
  IndependenceEvents(Events());
  Drain(Events());
  // The vassal still breaks free even though house 2 lists no slot for it.
  EXPECT_EQ(Houses[1].overlord, 1);
  // The ally's slot and its kind stay as written.
  EXPECT_EQ(Houses[2].relatedHouses[0], 5);
  EXPECT_EQ(Houses[2].relationKind[0], 0);
}

TEST_F(RandomEventsTest, ARestoredHouseLivesWithItsHeadLeadingACorpsInItsOwnCastle) {
  // House 7 fell; its son 200 waits. Province 12 is held by house 2 (rank 2).
  Houses[7].heirs[0] = 200;
  Houses[7].aiProvinces[0] = 12;
  GeneralRecord& son = Generals[200];
  son.status = 1;
  son.appearYear = 50;
  son.appearHouse = 7;
  son.appearProvince = NoProvince;
  // Province 12 and all its castles belong to house 2 and have no residents.
  for (uint16_t c = Provinces[12].firstCastle; c <= Provinces[12].lastCastle; ++c) Castles[c].ownerHouse = 2;
  Provinces[12].ownerHouse = 2;
  Provinces[12].residents = 0;
  FirstSeedWhere([] { return Random(99) < 10 && Random(99) < 12; });
  RestorationEvents(Events());
  Posted posted = Drain(Events());
  ASSERT_EQ(posted.pictures.size(), 1u);
  EXPECT_EQ(posted.pictures[0], std::make_pair(int(RandomEventPicture::Restoration), 13));
  // The son becomes the head, leads a corps listed first by house 7, and stands in a castle that
  // house 7 now owns.
  EXPECT_EQ(Houses[7].headGeneral, 200);
  const uint16_t corps = son.corps;
  ASSERT_LT(corps, CorpsCount);
  EXPECT_EQ(Houses[7].corpsList[0], corps);
  EXPECT_EQ(Castles[Corps[corps].castle].ownerHouse, 7);
  EXPECT_EQ(Castles[Corps[corps].castle].indepBand, NoHouse);
  // He leads at least half the soldier cap.
  EXPECT_GE(son.soldiers, Game.soldierCap / 2);
}

TEST_F(RandomEventsTest, NoRestorationWithoutAProvinceOrAnOwner) {
  Houses[7].heirs[0] = 200;
  GeneralRecord& son = Generals[200];
  son.status = 1;
  son.appearYear = 50;
  son.appearHouse = 7;
  son.appearProvince = NoProvince;
  for (uint8_t aim : {uint8_t(NoProvince), uint8_t(12)}) {  // 12 has no owner
    Houses[7].aiProvinces[0] = aim;
    // The seed is drawn anew for each aim, so both runs start from the same draw.
    FirstSeedWhere([] { return Random(99) < 10; });
    const WorldSnapshot before;
    RestorationEvents(Events());
    EXPECT_TRUE(Drain(Events()).pictures.empty());
    // The snapshot is taken after the draw, so the comparison covers only the event step's writes.
    EXPECT_TRUE(before.Unchanged()) << int(aim);
  }
}

// House 1's corps 64 is newly submitted and its leader disloyal; house 1 is the only living house.
class DefectionTest : public RandomEventsTest {
 protected:
  void SetUp() override {
    RandomEventsTest::SetUp();
    // With no head in house 2, house 1 is the only living house, as the class comment says.
    Houses[2].headGeneral = NoGeneral;
    Corps[64].flags = CorpsFlag::NewVassal;
    // Corps 64's leader, general 10, gets status 0 and loyalty 0, while house 1's head is general
    // 11.
    Generals[10].status = 0;
    Houses[1].headGeneral = 11;
    Generals[10].loyalty = 0;
    Houses[1].rank = 0;
  }
  static void Draw() {
    FirstSeedWhere([] { return Random(99) < 10; });  // the one living house draws nothing
  }
};

TEST_F(DefectionTest, TheCorpsTakesItsCastleForTheIndependents) {
  Draw();
  DefectionEvents(Events());
  Posted posted = Drain(Events());
  ASSERT_EQ(posted.pictures.size(), 1u);
  // Castle 2, where corps 64 stands, passes to the independents.
  EXPECT_EQ(Castles[2].ownerHouse, Independents);
  const uint16_t corps = Castles[2].garrison[0];
  // The new corps lies in the independents' records from 320 up, and its band follows by
  // subtracting 320.
  ASSERT_GE(corps, 320);
  EXPECT_EQ(Castles[2].indepBand, corps - 320);
  EXPECT_EQ(Generals[10].corps, corps);
  // House 1's list no longer holds the corps in slot 0.
  EXPECT_EQ(Houses[1].corpsList[0], NoCorps);
  // The province of castle 2 gets the independents' flag.
  EXPECT_EQ(Provinces[0].indepFlag, 1);
}

TEST_F(DefectionTest, ATightIndependentsBandLetsNothingDefect) {
  // A second corps in the castle and only one free record of the independents.
  Castles[2].garrison[1] = 67;
  Corps[67].members[0] = 12;
  Corps[67].castle = 2;
  Generals[12].corps = 67;
  Houses[1].corpsList[1] = 67;
  // Records 320-574 are marked with general 900, so the castle's corps find too few free records.
  for (uint16_t c = 320; c < 575; ++c) Corps[c].members[0] = 900;
  Draw();
  const WorldSnapshot before;
  DefectionEvents(Events());
  EXPECT_TRUE(Drain(Events()).pictures.empty());
  EXPECT_TRUE(before.Unchanged());
}

TEST_F(RandomEventsTest, ADrawnHouseWithoutRebelsLosesNoPrestige) {
  // Provinces without the independents' flag give no rebel a castle. Above 40 the prestige draw
  // (1 to 40) would take one whichever house and draw came: only the rule keeps it.
  Houses[1].prestige = Houses[2].prestige = 41;
  FirstSeedWhere([] { return Random(99) < 30; });  // 1560: a chance of 30
  const WorldSnapshot before;
  RebellionEvents(Events());
  EXPECT_TRUE(Drain(Events()).pictures.empty());
  EXPECT_TRUE(before.Unchanged());
}

TEST_F(RandomEventsTest, NoLivingHouseSkipsTheHouseEvents) {
  // No house has a head.
  for (HouseRecord& h : Houses) h.headGeneral = NoGeneral;
  // None of 39 seeds may post a castle-building or rebellion picture.
  for (uint32_t seed = 1; seed < 40; ++seed) {
    RuntimeSrand(seed);
    MineAndShipEvents(Events());
    RebellionEvents(Events());
    DefectionEvents(Events());
    for (const auto& pic : Drain(Events()).pictures) {
      EXPECT_NE(pic.first, RandomEventPicture::CastleBuilding);
      EXPECT_NE(pic.first, RandomEventPicture::Rebellion);
    }
  }
}

TEST_F(RandomEventsTest, ARichMineNeverPassesTwoHundredAndFifty) {
  // Every mine already sits at 245, so any rise would pass 250 unless the rule stops it.
  for (ProvinceRecord& p : Provinces) p.mine = p.mineMax = 245;
  FirstSeedWhere([] { return Random(99) < 25; });
  MineAndShipEvents(Events());
  Drain(Events());
  bool found = false;
  for (const ProvinceRecord& p : Provinces) {
    EXPECT_LE(p.mineMax, 250);
    EXPECT_LE(p.mine, p.mineMax);
    // At least one mine must have risen exactly to the cap.
    found |= p.mineMax == 250;
  }
  EXPECT_TRUE(found);
}

TEST_F(RandomEventsTest, AQuarrelingHeadKeepsNoFamilyEntryOfAFullList) {
  // House 1: old head 10 beside an abler son 11 in the same corps; the family list is full.
  Generals[10].age = 60;
  Generals[10].lifespan = 90;
  Generals[11].status = 1;
  Generals[11].intellect = Generals[11].politics = Generals[11].military = 200;
  const uint16_t family[HeirSlots] = {11, 12, 13, 14, 15, 16};  // the old head is not among them
  // All six heir slots are filled, none with the old head.
  std::copy(std::begin(family), std::end(family), Houses[1].heirs);
  // With no head in house 2, only house 1 can quarrel.
  Houses[2].headGeneral = NoGeneral;
  FirstSeedWhere([] { return Random(99) < 25 && Random(100) <= 20; });
  FamilyQuarrelEvents(Events());
  Posted posted = Drain(Events());
  ASSERT_EQ(posted.pictures.size(), 1u);
  // The son takes the headship while the heir list stays exactly as it was.
  EXPECT_EQ(Houses[1].headGeneral, 11);
  const uint16_t want[HeirSlots] = {11, 12, 13, 14, 15, 16};
  EXPECT_TRUE(std::equal(std::begin(want), std::end(want), Houses[1].heirs));
  // The old head stays at status 1.
  EXPECT_EQ(Generals[10].status, 1);
}

TEST_F(RandomEventsTest, EveryPictureClosesInItsSeasonWithTheRightTrack) {
  // A world where much can happen: the tiny houses, mines, restless low-resident provinces.
  SpreadRegions();
  // Mines, 30 residents and the independents' flag in every province, so the mine, uprising and
  // rebel rules all have something to act on.
  for (ProvinceRecord& p : Provinces) p.mine = p.mineMax = 50, p.residents = 30, p.indepFlag = 1;
  // Pictures in this list must carry track 12 and all others track 13.
  const int goodNews[] = {RandomEventPicture::GoodHarvest,  RandomEventPicture::MineFound,
                          RandomEventPicture::ForeignShips, RandomEventPicture::CastleBuilding,
                          RandomEventPicture::CourtEnvoy,   RandomEventPicture::Refugee,
                          RandomEventPicture::Physician,    RandomEventPicture::SwordMaster,
                          RandomEventPicture::Scholar,      RandomEventPicture::ForeignBooks};
  // Counts each picture id; 26 slots are enough for every id these events post.
  std::vector<int> seen(26, 0);
  // Provinces 20-29's castles go to house 1, giving it low-resident land.
  for (uint8_t p = 20; p < 30; ++p)
    for (uint16_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle; ++c) Castles[c].ownerHouse = 1;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    // The season cycles 0 to 3 with the seed, so each season's events get 150 seeds.
    Game.season = static_cast<uint8_t>(seed % 4);
    RuntimeSrand(seed);
    Client().RandomEvents();
    Posted posted = Drain(Events());
    EXPECT_TRUE(posted.Balanced()) << seed;
    for (const auto& [picture, music] : posted.pictures) {
      const bool good = std::count(std::begin(goodNews), std::end(goodNews), picture) > 0;
      // A MineFound picture must carry 12, a Snow picture 13.
      EXPECT_EQ(music, good ? 12 : 13) << picture;
      ++seen[picture];
    }
  }
  // Each of these pictures must appear at least once across the 600 seeds.
  for (int picture : {RandomEventPicture::Uprising, RandomEventPicture::MineFound, RandomEventPicture::Physician,
                      RandomEventPicture::SwordMaster, RandomEventPicture::Scholar, RandomEventPicture::ForeignBooks,
                      RandomEventPicture::MineExhausted, RandomEventPicture::Snow})
    EXPECT_GT(seen[picture], 0) << picture;
}

}  // namespace
