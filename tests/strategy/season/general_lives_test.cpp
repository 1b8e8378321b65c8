// The generals' lives on tiny worlds: ageing, illness and sons, new names for generals and castles,
// new retainers and heirs, successions and the drift of loyalty.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "strategy/season/season_update.h"
#include "support/game_app.h"
#include "support/list_world.h"
#include "support/tables_only.h"
#include "support/tiny_world.h"

namespace {

using Texts = std::vector<std::string>;

// A name as a %Ns field shows it: blanks in front up to the width.
std::string Field(const std::string& text, std::size_t width) {
  // Pads on the left with blanks up to the width and never cuts: Field("abc", 6) gives "   abc",
  // and a text already at or past the width comes back unchanged, since the width test keeps the
  // subtraction from wrapping below zero. Sizes are std::string byte counts, not characters.
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

// A general waiting out of service, in play since 1510.
void MakeWaiting(uint16_t id, const char* name, uint8_t status, uint8_t house, uint8_t province) {
  // ClearGeneral runs first so nothing left from the tiny world survives in the record. appearYear
  // is counted from 1500 against a world built in 1560, so 10 means long in play and 60 means this
  // year. Age 30 against lifespan 60 leaves him thirty years short of it unless a test changes
  // either one.
  GeneralRecord& g = Generals[id];
  ClearGeneral(g);
  list_world::SetName(g.name, sizeof g.name, name);
  g.status = status;
  g.appearYear = 10;
  g.appearHouse = house;
  g.appearProvince = province;
  g.age = 30;
  g.lifespan = 60;
  g.military = g.intellect = g.politics = 50;
}

// Puts a serving general into a new corps of the house at a castle.
void MakeCorps(uint16_t corps, uint16_t general, uint8_t house, uint16_t castle) {
  // Fills only member slot 0 and takes the first NoCorps slot of the house's corps list and of the
  // castle's garrison, so each of them must still have a free slot. A house of HouseCount or
  // above, such as NoHouse, gets no list entry.
  Corps[corps].members[0] = general;
  Corps[corps].castle = castle;
  Generals[general].corps = corps;
  if (house < HouseCount)
    *std::find(Houses[house].corpsList, Houses[house].corpsList + CorpsListSlots, NoCorps) = corps;
  *std::find(Castles[castle].garrison, Castles[castle].garrison + GarrisonSlots, NoCorps) = corps;
}

// The world of the lives.
void GeneralLivesWorld() {
  // The world is set in 1560, season 0, with soldierCap 100. Castles 2 and 3 are named because the
  // expected news texts quote those names.
  BuildTinyWorld(1560, 0);
  Game.soldierCap = 100;
  list_world::SetName(Castles[2].name, sizeof Castles[2].name, "清洲");
  list_world::SetName(Castles[3].name, sizeof Castles[3].name, "那古野");
  // With every event slot at NoGeneral, no general is held back for an event unless a test puts
  // one there, as the refugee-heir test does with slot 3.
  std::fill(std::begin(Game.eventIds), std::end(Game.eventIds), NoGeneral);
  // A fixed seed means each Reset starts the same run of draws; tests that need other draws reseed
  // after Reset.
  RuntimeSrand(7);
}

// Reset is virtual so each derived fixture adds its own setup on top of the lives world and can
// rerun it between cases.
class GeneralLives : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    folder.Write("BINFO.BIN", std::vector<uint8_t>(432 * 64, 'b'));  // a profile for every general offered
    Build();
    // Reset comes after Build, so the world the tests read is the lives world, set last.
    Reset();
  }
  virtual void Reset() { GeneralLivesWorld(); }
  // Plays the queued display events and returns the texts they showed, in order.
  Texts News() {
    Texts texts;
    std::string last;
    // Clearing the last message first keeps a text shown before this call from being counted as
    // news.
    LastMessage.text[0] = '\0';
    while (Client().Events().IsPending()) {
      Client().Events().Tick();
      const std::string shown = LastMessage.text;
      // Keeping only a nonempty text that differs from the previous tick's counts a message once
      // however many ticks it stays up; two identical messages in a row would also collapse into
      // one.
      if (shown != last && !shown.empty()) texts.push_back(shown);
      last = shown;
    }
    return texts;
  }
  // Runs a chance step until done() or 200 tries.
  template <typename Step, typename Done>
  bool RunUntil(Step step, Done done) {
    // Calls the step at most 200 times and stops early once done() holds. The result is done()
    // checked afterwards, so a case already done returns true with no step, and false means 200
    // tries never got there, which the tests read as "never happens".
    for (int i = 0; i < 200 && !done(); ++i) step();
    return done();
  }
};

// The steps of the lives that read and write only the tables, on the same world and without the
// program.
class GeneralLivesTables : public TablesOnlyTest {
 protected:
  // No program is built here; SetUp only lays out the world, so these tests reach nothing but the
  // tables.
  void SetUp() override { Reset(); }
  static void Reset() { GeneralLivesWorld(); }
};

// The table pins each rule: age rises by one only in spring (season 0) and only once the
// appearance year, 60 here, has come. Statuses 2 and 9 never age. A man out of service who turns
// 100 leaves, with appearYear 0xFF and his soldiers at 0, while one serving at 100 stays.
TEST_F(GeneralLivesTables, GeneralsInPlayAgeInSpringAndTheOldLeaveUnlessTheyServe) {
  struct Case {
    const char* what;
    uint8_t season, status, appearYear;
    bool serves;
    uint8_t age, expectedAge;
    bool leaves;
  } const cases[] = {
      {"in play, spring", 0, 0, 10, true, 40, 41, false},        {"summer", 1, 0, 10, true, 40, 40, false},
      {"not yet appeared", 0, 0, 61, false, 40, 40, false},      {"appears this year", 0, 0, 60, false, 40, 41, false},
      {"rising's leader", 0, 2, 10, true, 40, 40, false},        {"temple leader", 0, 9, 10, false, 99, 99, false},
      {"out of service at 100", 0, 0, 10, false, 99, 100, true}, {"serving at 100", 0, 1, 10, true, 99, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset per case drops the corps 66 an earlier serving case made.
    Reset();
    Game.season = c.season;
    GeneralRecord& g = Generals[30];
    MakeWaiting(30, "前田  利家", c.status, 1, 0);
    g.appearYear = c.appearYear;
    g.age = c.age;
    g.soldiers = 20;
    // A serving case puts him in corps 66 of house 1 at castle 3; the others leave him waiting
    // with no corps.
    if (c.serves) MakeCorps(66, 30, 1, 3);
    season::AgeGenerals();
    EXPECT_EQ(g.age, c.expectedAge);
    EXPECT_EQ(g.appearYear == 0xFF, c.leaves);
    EXPECT_EQ(g.soldiers == 0, c.leaves);
  }
}

// A case that must die needs only one seed, while a survivor is tried on 30 seeds so that any
// chance death would show. For example, 40 at lifespan 40 lives, 60 at lifespan 40 dies, and at
// 100 he dies even with lifespan 250.
TEST_F(GeneralLives, IllnessTakesTheOldAndEveryoneAt100) {
  struct Case {
    uint8_t age, lifespan;
    bool dies;
  } const cases[] = {{99, 120, false}, {40, 40, false}, {60, 40, true}, {100, 250, true}, {100, 60, true}};
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= (c.dies ? 1u : 30u); ++seed) {
      Reset();
      RuntimeSrand(seed);
      Generals[11].age = c.age;
      Generals[11].lifespan = c.lifespan;
      season::ApplyGeneralDeaths(Client());
      const Texts news = News();
      // House 1 (rank 3, two generals) always finds him a son.
      EXPECT_EQ(!news.empty(), c.dies) << int(c.age) << " " << int(c.lifespan) << " seed " << seed;
      if (!c.dies) continue;
      const GeneralRecord& son = Generals[11];
      // One line tells of the death and a second names the son who takes over in the same record
      // 11.
      ASSERT_EQ(news.size(), 2u);
      EXPECT_EQ(news[0], "  柴田  勝家が病のため死亡しました");
      // The takeover line right-aligns the son's name to a width of 12 bytes, which is what Field
      // builds.
      EXPECT_EQ(news[1], Field(son.name, 12) + "が代わりに兵を引き継ぎます");
      // The son keeps the first six bytes of the name, the family part and its blanks, and stays
      // in corps 64 with an age from 18 to 38.
      EXPECT_EQ(std::string(son.name, 6), "柴田  ");
      EXPECT_EQ(son.corps, 64);
      EXPECT_GE(son.age, 18);
      EXPECT_LE(son.age, 38);
    }
  }
}

// A second serving general, 30 in corps 66, dies at 100. The seed loop runs until both outcomes
// have shown, with at most 40 seeds, so one run checks both an ended line and one a son continues.
TEST_F(GeneralLives, ALineThatEndsDissolvesItsLeaderlessCorpsAndHandsOnItsTroops) {
  bool ended = false;
  bool continued = false;
  for (unsigned seed = 1; seed <= 40 && !(ended && continued); ++seed) {
    Reset();
    Houses[1].rank = 0;  // three generals: more than rank + 1, so the line may end
    MakeWaiting(30, "前田  利家", 0, 1, 0);
    MakeCorps(66, 30, 1, 3);
    Generals[30].age = 100;
    Generals[30].soldiers = 30;
    Generals[30].guns = 4;
    Generals[10].soldiers = Generals[11].soldiers = 50;
    RuntimeSrand(seed);
    season::ApplyGeneralDeaths(Client());
    const Texts news = News();
    ASSERT_GE(news.size(), 2u);
    // Whichever way the line goes, the tables must keep every world invariant.
    EXPECT_EQ(WorldInvariantProblems(), Texts{}) << "seed " << seed;
    if (Generals[30].corps == NoCorps) {
      ended = true;
      EXPECT_EQ(news[1], "  前田  利家の跡継ぎは、いませんでした");
      EXPECT_EQ(Generals[30].appearYear, 0xFF);
      EXPECT_EQ(Corps[66].castle, NoCastle);
      EXPECT_EQ(FindHouseCorpsSlot(1, 66), NoSlot);
      EXPECT_EQ(Castles[3].garrison[0], NoCorps);
      // In the ended case the 30 soldiers and 4 guns of 30 are split between generals 10 and 11,
      // who started with 50 soldiers each, so the two totals reach 130 and 4.
      EXPECT_EQ(Generals[10].soldiers + Generals[11].soldiers, 130) << "his soldiers go to the other corps";
      EXPECT_EQ(Generals[10].guns + Generals[11].guns, 4);
    } else {
      continued = true;
      EXPECT_EQ(Generals[30].corps, 66);
      EXPECT_EQ(Generals[30].soldiers, 30) << "the son keeps his father's troops";
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(continued);
}

// Family member 11 sits in heirs slot 1. When he dies his son moves to the end of the heirs,
// turning {10, 11, 12} into {10, 12, 11}, and keeps family status 1.
TEST_F(GeneralLives, AFamilySonGoesToTheEndOfTheFamilyAndAnOutsiderBecomesOrdinary) {
  Houses[1].heirs[1] = 11;
  Houses[1].heirs[2] = 12;
  Generals[11].status = 1;
  Generals[11].age = 100;
  season::ApplyGeneralDeaths(Client());
  EXPECT_EQ(std::vector<uint16_t>(Houses[1].heirs, Houses[1].heirs + 3), (std::vector<uint16_t>{10, 12, 11}));
  EXPECT_EQ(Generals[11].status, 1);

  // Without the heirs entry, the same death leaves a son of ordinary status 0 and heirs slot 1
  // empty.
  Reset();
  Generals[11].status = 1;
  Generals[11].age = 100;
  season::ApplyGeneralDeaths(Client());
  EXPECT_EQ(Generals[11].status, 0);
  EXPECT_EQ(Houses[1].heirs[1], NoGeneral);
}

// Worked cases: an odd age of 51 with lifespan 90 costs one point, and even ages 50 and 52 cost
// none. Age 49 costs nothing with lifespan 90 but one with lifespan 50, and 51 with lifespan 52
// costs two. An ability of 0 stays 0 rather than wrapping in its uint8_t.
TEST_F(GeneralLives, OldAgeCostsAbilitiesInOddYears) {
  struct Case {
    uint8_t age, lifespan, ability, expected;
  } const cases[] = {
      {51, 90, 50, 49}, {52, 90, 50, 50}, {49, 90, 50, 50}, {49, 50, 50, 49},
      {51, 52, 50, 48}, {51, 90, 0, 0},   {50, 52, 50, 50},
  };
  for (const Case& c : cases) {
    Reset();
    GeneralRecord& g = Generals[20];
    g.age = c.age;
    g.lifespan = c.lifespan;
    g.military = g.intellect = g.politics = c.ability;
    season::ApplyGeneralDeaths(Client());
    // All three abilities must move by the same amount.
    for (uint8_t ability : {g.military, g.intellect, g.politics})
      EXPECT_EQ(ability, c.expected) << int(c.age) << " " << int(c.lifespan);
  }
}

// A rename entry names its general and year, the old name he must still bear and the new name.
// Every other entry is cleared, so only slot 3 can fire. The entry for general 30, who is waiting,
// must not rename 11 even though 11 bears the old name.
TEST_F(GeneralLives, ARenameHappensOnceFromItsYearToTheManWhoStillBearsTheOldName) {
  struct Case {
    const char* what;
    uint16_t general, year;
    const char* current;
    bool applies;
  } const cases[] = {
      {"due", 11, 1560, "柴田  勝家", true},
      {"not yet", 11, 1561, "柴田  勝家", false},
      {"out of service", 30, 1560, "柴田  勝家", false},
      {"renamed otherwise", 11, 1560, "柴田  勝豊", false},
      {"spent", NoGeneral, 1560, "柴田  勝家", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    MakeWaiting(30, c.current, 0, 1, 0);
    list_world::SetName(Generals[11].name, sizeof Generals[11].name, c.current);
    GeneralRename& entry = Renames.generals[3];
    entry = GeneralRename{c.general, c.year, {}, {}};
    list_world::SetName(entry.oldName, sizeof entry.oldName, "柴田  勝家");
    list_world::SetName(entry.newName, sizeof entry.newName, "柴田  勝政");
    for (GeneralRename& other : Renames.generals)
      if (&other != &entry) other.general = NoGeneral;
    // The rename is drawn by chance, so the step is retried until 11 bears the new name; false
    // after 200 tries means it never applies.
    const bool applied = RunUntil([&] { season::RenameGenerals(Client()); },
                                  [&] { return std::string(Generals[11].name) == "柴田  勝政"; });
    EXPECT_EQ(applied, c.applies);
    if (!c.applies) continue;
    // An applied entry is spent: its general becomes NoGeneral, so it cannot fire a second time.
    EXPECT_EQ(entry.general, NoGeneral);
    EXPECT_EQ(News(), Texts{"    柴田  勝家が名を改め、    柴田  勝政と名乗りました"});
  }
}

TEST_F(GeneralLives, ACastleIsRebuiltOnceUnderItsNewNameAndNeverShrinks) {
  struct Case {
    const char* what;
    uint16_t castle, year;
    const char* current;
    uint8_t levelMax, townMax;
    bool applies;
    uint8_t expectedLevelMax, expectedTownMax;
  } const cases[] = {
      {"raised", 2, 1560, "清洲", 30, 5, true, 50, 10},
      {"kept where higher", 2, 1560, "清洲", 80, 90, true, 80, 90},
      {"not yet", 2, 1561, "清洲", 30, 5, false, 30, 5},
      {"already so named", 2, 1560, "安土", 30, 5, false, 30, 5},
      {"spent", NoCastle, 1560, "清洲", 30, 5, false, 30, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    CastleRecord& castle = Castles[2];
    list_world::SetName(castle.name, sizeof castle.name, c.current);
    castle.levelMax = c.levelMax;
    castle.townMax = c.townMax;
    // Only slot 24 is live. The entry carries the castle, the year, the new name and the new level
    // and town maxima of 50 and 10.
    for (CastleRename& other : Renames.castles) other.castle = NoCastle;
    CastleRename& entry = Renames.castles[24];
    entry = CastleRename{c.castle, c.year, "安土", 50, 10, 0};
    // The second half of the check keeps the "spent" case, whose entry starts at NoCastle, from
    // counting as done before any step.
    const bool applied = RunUntil([&] { season::RebuildCastles(Client()); },
                                  [&] { return entry.castle == NoCastle && c.castle != NoCastle; });
    EXPECT_EQ(applied, c.applies);
    // Maxima only rise: 30 and 5 become 50 and 10, while 80 and 90 are kept, and a castle already
    // bearing the new name keeps all its values.
    EXPECT_EQ(castle.levelMax, c.expectedLevelMax);
    EXPECT_EQ(castle.townMax, c.expectedTownMax);
    if (!c.applies) continue;
    EXPECT_STREQ(castle.name, "安土");
    EXPECT_EQ(News(), Texts{"  清洲城が取り壊され、  安土城が築かれました"});
  }
}

// Family status 1 with no province makes general 30 an heir. The case runs once with room at the
// head's castle 2 and once with two more corps placed there, where he is expected at castle 3
// instead.
TEST_F(GeneralLives, AnHeirJoinsAtTheHeadsCastleWithoutAQuestion) {
  for (bool headCastleFull : {false, true}) {
    SCOPED_TRACE(headCastleFull ? "the head's castle is full" : "room at the head's castle");
    Reset();
    Game.playerHouse = 1;
    MoveCorpsToPlayerBand(1);  // as a game of house 1 has them
    MakeWaiting(30, "織田  信忠", 1, 1, NoProvince);
    // Province 0's troop quality 70 becomes the new corps' morale.
    Provinces[0].troopQuality = 70;
    if (headCastleFull) {
      MakeWaiting(31, "佐久間信盛", 0, 1, 0);
      MakeWaiting(32, "丹羽  長秀", 0, 1, 0);
      MakeCorps(1, 31, 1, 2);
      MakeCorps(2, 32, 1, 2);
    }
    ASSERT_TRUE(
        RunUntil([&] { season::IntroduceNewGenerals(Client()); }, [] { return Generals[30].corps != NoCorps; }));
    const uint16_t corps = Generals[30].corps;
    const uint16_t castle = headCastleFull ? 3 : 2;
    // Corps numbers below 64 are the player's band, where MoveCorpsToPlayerBand put house 1's
    // corps.
    EXPECT_LT(corps, 64) << "the player's band of corps records";
    EXPECT_EQ(Corps[corps].castle, castle);
    EXPECT_EQ(Corps[corps].morale, 70);
    EXPECT_NE(FindHouseCorpsSlot(1, corps), NoSlot);
    EXPECT_NE(FindCorpsSlotInCastle(corps), NoSlot);
    EXPECT_EQ(News(), Texts{"  織田  家に世継の    織田  信忠が登場しました"});
    // No dialog opens: an heir joins the player without being asked.
    EXPECT_EQ(modals.Captions(), Texts{});
    EXPECT_EQ(WorldInvariantProblems(), Texts{});
  }
}

// General 30 waits to serve the player's house 1.
class OfferedRetainer : public GeneralLives {
 protected:
  // He waits for house 1 with no province, so the player is the one offered him.
  void Reset() override {
    GeneralLives::Reset();
    Game.playerHouse = 1;
    MoveCorpsToPlayerBand(1);  // as a game of house 1 has them
    MakeWaiting(30, "前田  利家", 0, 1, NoProvince);
  }
  // Answers every offer with the button and returns the texts asked.
  void Answer(int button) {
    // Every dialog must be the confirm dialog; its control 1000 text is recorded before the given
    // button answers it.
    modals.Always([this, button](ModalRun& run) {
      ASSERT_EQ(run.resourceId, DialogConfirm);
      asked.push_back(static_cast<TDialog&>(run.window).ControlText(1000));
      static_cast<TDialog&>(run.window).PressButton(button);
    });
  }
  Texts asked;
};

TEST_F(OfferedRetainer, ThePlayerIsAskedAndTakesHimOn) {
  Answer(IDOK);
  ASSERT_TRUE(RunUntil([&] { season::IntroduceNewGenerals(Client()); }, [] { return Generals[30].corps != NoCorps; }));
  EXPECT_EQ(asked, Texts{"  清洲城に    前田  利家が登場しました\n  前田  利家を家臣に加えますか？"});
  EXPECT_EQ(Corps[Generals[30].corps].castle, 2);
  EXPECT_EQ(WorldInvariantProblems(), Texts{});
}

// At age 60 he has reached his lifespan of 60, so a refusal sends him to a temple: no corps,
// appearYear 0xFF and no house.
TEST_F(OfferedRetainer, RefusedAtHisLifespanHeBecomesAMonk) {
  Answer(IDCANCEL);
  Generals[30].age = 60;
  ASSERT_TRUE(RunUntil([&] { season::IntroduceNewGenerals(Client()); }, [&] { return !asked.empty(); }));
  const GeneralRecord& g = Generals[30];
  EXPECT_EQ(g.corps, NoCorps);
  EXPECT_EQ(g.appearYear, 0xFF);
  EXPECT_EQ(g.appearHouse, NoHouse);
  EXPECT_EQ(News(), Texts{"  前田  利家は、武士を捨て、出家しました"});
}

// A refusal below his lifespan either ends his career, which of the three lives depending on his
// abilities, or puts his appearance off. Sixty seeds must show both outcomes and every wait from
// one to five years.
TEST_F(OfferedRetainer, RefusedYoungerHeLeavesForANewLifeOrWaitsOneToFiveYears) {
  Answer(IDCANCEL);
  const Texts lives = {"  前田  利家は、武士を捨て、シャムに渡りました",
                       "  前田  利家は、武士を捨て、軍学者になりました",
                       "  前田  利家は、武士を捨て、商人になりました"};
  struct Case {
    uint8_t military, intellect, politics;
    std::size_t life;
  } const cases[] = {{80, 80, 80, 0}, {60, 80, 80, 1}, {60, 70, 80, 2}, {80, 40, 80, 0}};
  for (const Case& c : cases) {
    std::set<int> waits;
    bool left = false;
    for (unsigned seed = 1; seed <= 60; ++seed) {
      Reset();
      asked.clear();
      GeneralRecord& g = Generals[30];
      g.military = c.military;
      g.intellect = c.intellect;
      g.politics = c.politics;
      RuntimeSrand(seed);
      ASSERT_TRUE(RunUntil([&] { season::IntroduceNewGenerals(Client()); }, [&] { return !asked.empty(); }));
      const Texts news = News();
      if (g.appearYear == 0xFF) {
        left = true;
        EXPECT_EQ(news, Texts{lives[c.life]});
        continue;
      }
      EXPECT_EQ(news, Texts{});
      // A wait of w years moves appearYear from 10 to 10 + w, so the set collects the waits
      // themselves.
      waits.insert(g.appearYear - 10);
      // The age grows by one year less than the wait: waiting 5 years makes him 34, and waiting 1
      // year leaves him 30.
      EXPECT_EQ(g.age - 30, g.appearYear - 11) << "a year older for every year but the first";
      EXPECT_EQ(g.appearHouse, 1) << "at the first stage of the age he waits for the same house";
    }
    EXPECT_TRUE(left);
    EXPECT_EQ(waits, (std::set<int>{1, 2, 3, 4, 5}));
  }
}

// Once eraStage is 1, a refused man loses his house and reappears in a province drawn from his
// region's list: region 6 gives 40 to 45 and 47, region 7 gives 46 and 48 to 53, and region 0
// gives 0 to 3.
TEST_F(OfferedRetainer, LaterInTheAgeARefusedManTurnsUpElsewhere) {
  Answer(IDCANCEL);
  struct Case {
    uint8_t eraStage, region;
    std::set<int> allowed;
  } const cases[] = {
      {1, 6, {40, 41, 42, 43, 44, 45, 47}},  // 46 and 47 change places
      {1, 7, {46, 48, 49, 50, 51, 52, 53}},
      {1, 0, {0, 1, 2, 3}},
  };
  // 150 seeds per region must show every allowed province and nothing else; the cases where he
  // leaves for good are skipped.
  for (const Case& c : cases) {
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 150; ++seed) {
      Reset();
      asked.clear();
      Game.eraStage = c.eraStage;
      Provinces[0].region = c.region;
      RuntimeSrand(seed);
      ASSERT_TRUE(RunUntil([&] { season::IntroduceNewGenerals(Client()); }, [&] { return !asked.empty(); }));
      News();
      if (Generals[30].appearYear == 0xFF) continue;
      seen.insert(Generals[30].appearProvince);
      EXPECT_EQ(Generals[30].appearHouse, NoHouse);
    }
    EXPECT_EQ(seen, c.allowed) << "region " << int(c.region);
  }
  // At eraStage 2 the draw spreads wider: over 300 seeds every province seen stays below 68 and 33
  // must appear.
  std::set<int> seen;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    Reset();
    asked.clear();
    Game.eraStage = 2;
    RuntimeSrand(seed);
    ASSERT_TRUE(RunUntil([&] { season::IntroduceNewGenerals(Client()); }, [&] { return !asked.empty(); }));
    News();
    if (Generals[30].appearYear != 0xFF) seen.insert(Generals[30].appearProvince);
  }
  EXPECT_LT(*seen.rbegin(), 68);
  EXPECT_TRUE(seen.count(33));
}

// A computer house asks no question. It takes the man only when the table's conditions on its koku
// and his abilities hold, and otherwise leaves him waiting for it.
TEST_F(GeneralLives, AComputerHouseTakesRetainersWhileItHasSoldiersForThemOrForAGreatMan) {
  // House 2 (rank 2, one general): its soldier limit is 3.92 x its koku.
  struct Case {
    uint16_t koku;
    uint8_t military, intellect, politics;
    bool joins;
  } const cases[] = {
      {100, 10, 10, 10, true},   // room for three generals
      {50, 100, 60, 40, true},   // room for one, but a good man within half as many again
      {50, 99, 61, 60, false},   // no ability of 100
      {50, 100, 60, 39, false},  // short of 200
      {0, 150, 50, 50, true},    // a great man is always welcome
      {0, 149, 100, 100, false}, {0, 100, 60, 40, false},
  };
  for (const Case& c : cases) {
    Reset();
    Houses[2].totalKoku = c.koku;
    MakeWaiting(30, "山本  勘助", 0, 2, NoProvince);
    GeneralRecord& g = Generals[30];
    g.military = c.military;
    g.intellect = c.intellect;
    g.politics = c.politics;
    const bool joined = RunUntil([&] { season::IntroduceNewGenerals(Client()); }, [&] { return g.corps != NoCorps; });
    EXPECT_EQ(joined, c.joins) << c.koku << " " << int(c.military) << " " << int(c.intellect) << " " << int(c.politics);
    if (!joined) {
      EXPECT_EQ(g.appearHouse, 2) << "a computer house's refusal changes nothing";
      continue;
    }
    // He is expected at castle 6 in a corps numbered 64 or above, outside the player's band.
    EXPECT_EQ(Corps[g.corps].castle, 6);
    EXPECT_GE(g.corps, 64);
    const Texts news = News();
    ASSERT_FALSE(news.empty());
    EXPECT_EQ(news.back(), "      城に    山本  勘助が登場しました");
  }
}

// A waiting man of no house in province 5 joins the independents only when the province's
// indepFlag is 1. The loop bands each castle there with its own number first.
TEST_F(GeneralLives, AManOfNoHouseJoinsTheIndependentsWhereTheProvinceLetsThem) {
  for (uint8_t indepFlag : {0, 1}) {
    Reset();
    MakeWaiting(30, "雑賀  孫一", 0, NoHouse, 5);
    // As in a scenario, each castle of the independents names the band that holds it.
    for (uint16_t k = Provinces[5].firstCastle; k <= Provinces[5].lastCastle; ++k)
      Castles[k].indepBand = static_cast<uint8_t>(k);
    Generals[30].stipend = 40;
    Provinces[5].indepFlag = indepFlag;
    const bool joined =
        RunUntil([&] { season::IntroduceNewGenerals(Client()); }, [] { return Generals[30].corps != NoCorps; });
    EXPECT_EQ(joined, indepFlag == 1);
    if (!joined) continue;
    // Corps 320 and above are the independents' band; the new corps must stand in province 5, and
    // his stipend is cleared to 0.
    EXPECT_GE(Generals[30].corps, 320);
    EXPECT_EQ(FindCastleProvince(Corps[Generals[30].corps].castle), 5);
    EXPECT_EQ(Generals[30].stipend, 0);
    EXPECT_EQ(WorldInvariantProblems(), Texts{});
  }
}

// With event slot 3 holding general 30, the test expects appearance year 10 never to bring him in
// within 200 tries, and year 50 to bring him in.
TEST_F(GeneralLives, TheRefugeeHeirsMenComeOnlyThroughTheirEvent) {
  for (uint8_t year : {10, 50}) {
    Reset();
    MakeWaiting(30, "里見  義堯", 0, NoHouse, 5);
    Provinces[5].indepFlag = 1;
    Generals[30].appearYear = year;
    Game.eventIds[3] = 30;
    const bool joined =
        RunUntil([&] { season::IntroduceNewGenerals(Client()); }, [] { return Generals[30].corps != NoCorps; });
    EXPECT_EQ(joined, year == 50) << int(year);
  }
  // Kept back, he still has his chance drawn, so the draws of the others stay where they were.
  Reset();
  // The check replays seed 11: after one Random(99) call the next draw is saved, then the season
  // step must consume exactly the same draws as that single call, so the following Random(1000)
  // matches.
  MakeWaiting(30, "里見  義堯", 0, NoHouse, 5);
  Game.eventIds[3] = 30;
  RuntimeSrand(11);
  Random(99);
  const uint16_t next = Random(1000);
  RuntimeSrand(11);
  season::IntroduceNewGenerals(Client());
  EXPECT_EQ(Random(1000), next);
}

// House 1: head 10 gone, 11 (ordinary) left in corps 64, 12 of the family in corps 66 at castle 3.
class Succession : public GeneralLives {
 protected:
  // The house starts with prestige 10 and court title 12, and family member 12 becomes heirs slot
  // 1 in corps 66 at castle 3. Removing head 10 is what forces a succession.
  void Reset() override {
    GeneralLives::Reset();
    Houses[1].prestige = 10;
    Houses[1].courtTitle = 12;
    MakeWaiting(12, "織田  信忠", 1, 1, 0);
    MakeCorps(66, 12, 1, 3);
    Houses[1].heirs[1] = 12;
    RemoveGeneral(10);
  }
};

// The heir has abilities 50, 40 and 30 and age 30. The test checks the news line, the loyalty of
// the ordinary retainer 11 and the attitudes toward house 1. The attitude toward house 2 changes
// on both sides to 47, while 3 drops to 1 and 100 to 97.
TEST_F(Succession, TheFirstServingFamilyMemberSucceedsAndTheRetainersWeighHim) {
  GeneralRecord& heir = Generals[12];
  heir.military = 50;
  heir.intellect = 40;
  heir.politics = 30;
  heir.age = 30;
  Generals[11].loyalty = 100;
  Houses[1].attitude[2] = 50;
  Houses[1].attitude[3] = 3;
  Houses[1].attitude[4] = 100;
  season::ResolveSuccessions(Client());
  EXPECT_EQ(Houses[1].headGeneral, 12);
  EXPECT_EQ(News(), Texts{"  織田  家は、    織田  信忠が継ぎました"});
  EXPECT_EQ(Generals[11].loyalty, 85) << "+15 for his abilities, -30 for the change";
  EXPECT_EQ(Houses[1].attitude[2], 47) << "+6 for politics, then less the bar of 9";
  EXPECT_EQ(Houses[2].attitude[1], 47);
  // Prestige falls by one because the old head stays listed in heirs slot 0, and the court title
  // is kept because the successor is family.
  EXPECT_EQ(Houses[1].attitude[3], 1);
  EXPECT_EQ(Houses[1].attitude[4], 97);
  EXPECT_EQ(Houses[1].prestige, 9) << "the old head still stands in the family";
  EXPECT_EQ(Houses[1].courtTitle, 12);
  EXPECT_EQ(Generals[10].status, 1);
}

// Worked cases: 240 is brought down to 200, 10 stops at 0 rather than wrapping, 200 becomes 185,
// and a 15-year-old heir instead of a 30-year-old turns 200 into 160.
TEST_F(Succession, LoyaltyIsCappedAndAYoungHeadCostsMore) {
  struct Case {
    uint8_t age, loyalty, expected;
  } const cases[] = {{30, 240, 200}, {30, 10, 0}, {30, 200, 185}, {15, 200, 160}};
  for (const Case& c : cases) {
    Reset();
    Generals[12].military = 50;
    Generals[12].intellect = 40;
    Generals[12].politics = 30;
    Generals[12].age = c.age;
    Generals[11].loyalty = c.loyalty;
    season::ResolveSuccessions(Client());
    EXPECT_EQ(Generals[11].loyalty, c.expected) << int(c.age) << " " << int(c.loyalty);
  }
}

// If the old head has left the family list, prestige rises by one up to 15 and no further, so 14
// becomes 15 while 15 and 20 stay. If he is still listed, it falls by one, and 5 and 3 stay as
// they are.
TEST_F(Succession, PrestigeRisesWhenTheOldHeadLeftTheFamilyAndFallsWhenHeStaysInIt) {
  struct Case {
    bool oldHeadInFamily;
    uint8_t prestige, expected;
  } const cases[] = {{false, 10, 11}, {false, 14, 15}, {false, 15, 15}, {false, 20, 20},
                     {true, 10, 9},   {true, 5, 5},    {true, 3, 3}};
  for (const Case& c : cases) {
    Reset();
    if (!c.oldHeadInFamily) {
      // Moving 12 to slot 0 and emptying slot 1 takes the old head off the family list.
      Houses[1].heirs[0] = 12;
      Houses[1].heirs[1] = NoGeneral;
    }
    Houses[1].prestige = c.prestige;
    season::ResolveSuccessions(Client());
    EXPECT_EQ(Houses[1].headGeneral, 12);
    EXPECT_EQ(Houses[1].prestige, c.expected) << c.oldHeadInFamily << " " << int(c.prestige);
  }
}

// With the family heir removed, ordinary retainer 11 succeeds and gains status 1. Titles 12 and 0
// are lost and become 0xFF, while 39 and 40 are kept; prestige goes 10 to 8, 5 to 4, 2 to 1, and 1
// stays 1.
TEST_F(Succession, AnOutsiderCostsPrestigeAndEveryCourtTitleButKampakuAndTaiko) {
  struct Case {
    uint8_t title, expectedTitle, prestige, expectedPrestige;
  } const cases[] = {{12, 0xFF, 10, 8}, {0, 0xFF, 5, 4}, {39, 39, 2, 1}, {40, 40, 1, 1}};
  for (const Case& c : cases) {
    Reset();
    RemoveGeneral(12);
    Houses[1].courtTitle = c.title;
    Houses[1].prestige = c.prestige;
    season::ResolveSuccessions(Client());
    EXPECT_EQ(Houses[1].headGeneral, 11);
    EXPECT_EQ(Generals[11].status, 1);
    EXPECT_EQ(Houses[1].courtTitle, c.expectedTitle) << int(c.title);
    EXPECT_EQ(Houses[1].prestige, c.expectedPrestige) << int(c.title);
  }
}

// With the family gone, the ablest retainer is chosen, and a retainer in a corps marked NewVassal
// is passed over while another remains. 31 and 32 tie on politics 90, and 31 is expected to win
// the tie.
TEST_F(Succession, TheAblestRetainerIsPreferredOutsideNewlySubmittedCorps) {
  struct Case {
    const char* what;
    bool newVassal30, newVassal31;
    uint16_t expected;
  } const cases[] = {
      {"ablest", false, false, 31},
      {"ablest is newly submitted", false, true, 30},
      {"all newly submitted", true, true, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    RemoveGeneral(12);
    RemoveGeneral(11);
    MakeWaiting(30, "滝川  一益", 0, 1, 0);
    MakeWaiting(31, "明智  光秀", 0, 1, 0);
    MakeWaiting(32, "羽柴  秀吉", 0, 1, 0);
    MakeCorps(67, 30, 1, 2);
    MakeCorps(68, 31, 1, 3);
    Corps[68].members[1] = 32;  // as able as 31, found later
    Generals[32].corps = 68;
    Generals[31].politics = Generals[32].politics = 90;
    Corps[67].flags = c.newVassal30 ? CorpsFlag::NewVassal : 0;
    Corps[68].flags = c.newVassal31 ? CorpsFlag::NewVassal : 0;
    season::ResolveSuccessions(Client());
    EXPECT_EQ(Houses[1].headGeneral, c.expected);
    // Only a successor taken from a newly submitted corps for want of others takes it out of that state.
    EXPECT_EQ(Corps[67].flags, c.newVassal30 ? CorpsFlag::NewVassal : 0);
    // Corps 68 loses its mark only when both corps are newly submitted, since 31 is then chosen
    // from it for want of others.
    EXPECT_EQ(Corps[68].flags, c.newVassal31 && !c.newVassal30 ? CorpsFlag::NewVassal : 0);
  }
}

TEST_F(Succession, AServingHeadStaysUnlessAFamilyMemberStandsBeforeHim) {
  struct Case {
    uint16_t first, second, expected;
  } const cases[] = {{10, 12, 10}, {12, 10, 12}};
  for (const Case& c : cases) {
    // The base Reset is used so head 10 stays in service; the heirs order alone decides whether 10
    // stays or family member 12 replaces him.
    GeneralLives::Reset();
    MakeWaiting(12, "織田  信忠", 1, 1, 0);
    MakeCorps(66, 12, 1, 3);
    Houses[1].heirs[0] = c.first;
    Houses[1].heirs[1] = c.second;
    season::ResolveSuccessions(Client());
    EXPECT_EQ(Houses[1].headGeneral, c.expected);
  }
}

// House 1's head 10 is not of its family; its heir 12 succeeds him. An old head still in the house's
// service becomes an ordinary retainer; one taken into house 2's service, whose head he has become,
// is house 2's business.
TEST_F(Succession, TheOldHeadLosesHisStatusOnlyInTheHousesOwnService) {
  struct Case {
    const char* what;
    bool headsHouse2;
    uint8_t status;
  } const cases[] = {{"still serving house 1", false, 0}, {"heading house 2", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GeneralLives::Reset();
    MakeWaiting(12, "織田  信忠", 1, 1, 0);
    MakeCorps(66, 12, 1, 3);
    Houses[1].heirs[0] = 12;
    // General 20 is removed and 10 is moved into corps 65 as house 2's head, so only 11 is left in
    // corps 64.
    if (c.headsHouse2) {
      RemoveGeneral(20);
      Corps[64].members[0] = 11;
      Corps[64].members[1] = NoGeneral;
      Corps[65].members[0] = 10;
      Generals[10].corps = 65;
      Houses[2].headGeneral = Houses[2].heirs[0] = 10;
    }
    season::ResolveSuccessions(Client());
    EXPECT_EQ(Houses[1].headGeneral, 12);
    EXPECT_EQ(Generals[10].status, c.status);
    // House 2's head is left alone either way, and the only news is house 1's succession.
    EXPECT_EQ(Houses[2].headGeneral, c.headsHouse2 ? 10 : 20);
    EXPECT_EQ(News(), Texts{"  織田  家は、    織田  信忠が継ぎました"}) << "house 2 keeps its head";
  }
}

TEST_F(GeneralLives, AHouseWithoutGeneralsFallsOnlyWithItsLastCastle) {
  // House 2 loses its only general; it is allied to 3, overlord of 4 and vassal of 5.
  RemoveGeneral(20);
  HouseRecord& h = Houses[2];
  h.relatedHouses[0] = 3;
  h.relationKind[0] = 0;
  Houses[3].relatedHouses[2] = 2;
  Houses[3].relationKind[2] = 0;
  h.relatedHouses[1] = 4;
  h.relationKind[1] = 1;
  Houses[4].overlord = 2;
  Houses[4].relatedHouses[0] = 2;
  Houses[4].relationKind[0] = 1;
  h.relatedHouses[2] = 5;
  h.relationKind[2] = 1;
  h.overlord = 5;
  Houses[5].relatedHouses[4] = 2;
  Houses[5].relationKind[4] = 1;
  // 6 stands as its vassal too, though its own record names 7 as its overlord.
  h.relatedHouses[3] = 6;
  h.relationKind[3] = 1;
  Houses[6].overlord = 7;

  // The house is still standing while it holds castles 4 and 6, even with no general.
  season::ResolveSuccessions(Client());
  EXPECT_EQ(h.headGeneral, 20) << "its castles keep it standing";
  EXPECT_EQ(News(), Texts{});

  // Handing both of house 2's castles to the independents leaves it with no castle, so the next
  // pass ends the house.
  Castles[4].ownerHouse = Castles[6].ownerHouse = Independents;
  season::ResolveSuccessions(Client());
  EXPECT_EQ(h.headGeneral, NoGeneral);
  EXPECT_EQ(News(), Texts{"武田  家は、滅亡しました"});
  EXPECT_EQ(FindRelatedHouse(3, 2), NoSlot);
  EXPECT_EQ(FindRelatedHouse(2, 3), NoSlot);
  // The freed vassal 4 becomes its own overlord, and so does house 2 once its tie to 5 is gone.
  EXPECT_EQ(Houses[4].overlord, 4);
  EXPECT_EQ(FindRelatedHouse(2, 4), NoSlot);
  EXPECT_EQ(FindRelatedHouse(4, 2), NoSlot);
  EXPECT_EQ(FindRelatedHouse(5, 2), NoSlot);
  EXPECT_EQ(h.overlord, 2);
  EXPECT_EQ(FindRelatedHouse(2, 6), NoSlot) << "every vassal slot is freed";
  EXPECT_EQ(Houses[6].overlord, 7) << "a vassal keeps the overlord its own record names";
  // A freed slot keeps no kind.
  for (uint8_t house : {2, 3, 4, 5})
    for (std::size_t slot = 0; slot < RelatedHouseSlots; ++slot) {
      if (Houses[house].relatedHouses[slot] != NoHouse) continue;
      EXPECT_EQ(Houses[house].relationKind[slot], NoHouse) << int(house) << " " << slot;
    }
}

// Only ordinary serving generals drift: each draw moves loyalty by minus ten, zero or plus ten,
// held between 0 and 200. So 195 can reach 200 but not 205, and 5 can drop to 0 but not below.
// Family member 10 and general 30 out of service keep their loyalty.
TEST_F(GeneralLivesTables, OrdinaryServingGeneralsDriftInLoyaltyByTen) {
  struct Case {
    uint8_t loyalty;
    std::set<int> allowed;
  } const cases[] = {{100, {90, 100, 110}}, {195, {185, 195, 200}}, {5, {0, 5, 15}}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 200; ++seed) {
      Reset();
      RuntimeSrand(seed);
      Generals[11].loyalty = c.loyalty;
      Generals[10].loyalty = c.loyalty;  // family
      Generals[30].loyalty = c.loyalty;  // out of service
      season::DriftGeneralLoyalty();
      seen.insert(Generals[11].loyalty);
      EXPECT_EQ(Generals[10].loyalty, c.loyalty);
      EXPECT_EQ(Generals[30].loyalty, c.loyalty);
    }
    // 200 seeds must show all three outcomes and no other value.
    EXPECT_EQ(seen, c.allowed) << int(c.loyalty);
  }
}

}  // namespace
