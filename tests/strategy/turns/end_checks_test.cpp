// The end-of-game checks as the program runs them after a season's battles: the endings they show,
// the court titles they grant, the question after 関白, and the way back to the title.

#include "strategy/turns/end_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/court_titles.h"
#include "model/ending_variants.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/recording_audio.h"
#include "support/tiny_world.h"
#include "tests/support/tiny_world_names.h"
#include "ui/ending_window.h"

namespace {

// The house used throughout as the other party: vassal, rival for the court, or the computer house
// given a title; its head's name appears in the expected news below.
constexpr uint8_t Rival = 2;
// The province given to whoever is to be made 関白; the CapitalBelow80 case takes castles 198 and
// 199 from the player and that alone withholds the title.
constexpr uint8_t Capital = 33;
// Matched exactly against a box's text in Watch, so any change to the wording makes the question
// go unanswered and uncounted.
constexpr const char* ContinueQuestion = "全国統一の野望を達成するために、さらに続けますか？";

// Every castle of the province to the house, the province yielding koku.
void GiveProvince(uint8_t house, uint8_t province, uint16_t koku) {
  // Sets the province's yield and hands over castles firstCastle through lastCastle, both ends
  // included; the castles of other provinces keep their owners.
  ProvinceRecord& p = Provinces[province];
  p.koku = koku;
  for (uint16_t c = p.firstCastle; c <= p.lastCastle; ++c) Castles[c].ownerHouse = house;
}

// The player's house fit to be made 関白 but for what a case changes: the capital held, rank 5,
// prestige 18 and 12000 koku (12000 + 500 x 18 > 20000), no rival worth a third of it.
void CourtWorld() {
  // All koku is zeroed first so only the provinces given here count: strength 12000 plus 500 x 18
  // prestige = 21000, just past 20000.
  for (ProvinceRecord& p : Provinces) p.koku = 0;
  GiveProvince(PlayerHouse, Capital, 12000);
  Houses[PlayerHouse].rank = 5;
  Houses[PlayerHouse].prestige = 18;
  // 30 is the title the player keeps when a case withholds 関白; NeedsEveryCondition compares
  // against it.
  Houses[PlayerHouse].courtTitle = 30;
}

// The player's house as 関白 with 500 x 10 of prestige and the given strength.
void KampakuWorld(uint16_t koku) {
  // Prestige 10 adds 5000, so koku 20000 totals exactly 25000, which is not enough for 太閤, and
  // 20001 totals 25001, which is.
  for (ProvinceRecord& p : Provinces) p.koku = 0;
  GiveProvince(PlayerHouse, 40, koku);
  Houses[PlayerHouse].courtTitle = Kampaku;
  Houses[PlayerHouse].prestige = 10;
  // Marks the 関白 as already granted; the KampakuNotYetShown case clears it again.
  Game.kampakuDone = 1;
}

// The rival house as the capital's master.
void RivalCourtWorld(uint8_t title) {
  // Mirrors CourtWorld for the rival; with every koku zeroed the player counts as no rival unless
  // a case gives him land.
  for (ProvinceRecord& p : Provinces) p.koku = 0;
  GiveProvince(Rival, Capital, 12000);
  Houses[Rival].rank = 5;
  Houses[Rival].prestige = 18;
  Houses[Rival].courtTitle = title;
}

void AllCastlesTo(uint8_t house) {
  for (CastleRecord& castle : Castles) castle.ownerHouse = house;
}

// Writes only relation slot 0, replacing whatever was there; kind 1 counts as a subordinate and
// kind 0 as an ally, as HouseStrength's test shows.
void MakeVassal(uint8_t master, uint8_t vassal, uint8_t kind) {
  Houses[master].relatedHouses[0] = vassal;
  Houses[master].relationKind[0] = kind;
}

// Samples a province's map state every 20 ms and keeps each change.
class MapProbe : public TWindow {
 public:
  // The 20 ms timer runs on the virtual clock, so the samples follow the envoy's blinks during the
  // single tick of RunEndChecks.
  explicit MapProbe(uint8_t province) : TWindow(nullptr), province_(province) { SetTimer(1, 20); }
  ~MapProbe() override { KillTimer(1); }
  void EvTimer(unsigned) override {
    const uint8_t state = Provinces[province_].mapColour;
    // Only changes are kept: the first sample always goes in, and repeated equal samples collapse
    // into one entry.
    if (states.empty() || states.back() != state) states.push_back(state);
  }
  std::vector<int> states;

 private:
  uint8_t province_;
};

class EndChecks : public GameAppTest {
 protected:
  // A game of house 1 loaded from slot 1, run to the data check just before the end checks.
  void SetUp() override { PlayTinySaveToTheEndChecks(PlayerHouse); }

  // The endings are closed at once unless letRun, the question is answered, and what the player
  // saw at each is kept.
  void Watch(int answer = IDYES, bool letRun = false) {
    // answer and letRun are captured by value, so each test's choice holds for every box the end
    // checks open.
    modals.Always([this, answer, letRun](ModalRun& run) {
      if (auto* ending = dynamic_cast<TEndingWin*>(&run.window)) {
        endings.push_back(ending->variant);
        frameShownAtEnding.push_back(Frame().IsWindowVisible());
        // Overwritten at every ending, so it holds the sequencer state at the last one.
        sequencerPausedAtEnding = Client().Sequencer().IsState(1);
        // Closing at once keeps the end checks short; letRun lets the ending window run on its
        // own.
        if (!letRun) run.window.CloseWindow(1);
      } else if (run.text == ContinueQuestion) {
        asked.push_back(run.caption);
        frameShownAtQuestion = Frame().IsWindowVisible();
        titleAtQuestion = Houses[PlayerHouse].courtTitle;
        run.window.CloseWindow(answer);
      }
    });
  }

  // Runs the end-check step after the world has been set up for it.
  void RunEndChecks(const std::function<void()>& setUp) {
    // setUp runs after the save has been loaded to the end checks, so it changes the world the
    // checks will see.
    setUp();
    // Read after setUp, so a case that sets kampakuDone itself is compared against its own value.
    kampakuDoneBefore = Game.kampakuDone;
    startMs = NowMs();
    // One tick runs the whole end-check step, with its boxes and waits, so NowMs() - startMs
    // measures the time the checks took.
    Ticks(1);
  }

  // After an ended game the next step is the title's.
  void ExpectBackAtTitle() {
    EXPECT_EQ(Game.flowGame, 0);
    EXPECT_EQ(Game.flowSession, 0);
    EXPECT_EQ(GameOverFlag, 0);
    EXPECT_FALSE(Frame().IsWindowVisible());
    EXPECT_EQ(Ui.openFlags[OpenFlag::House] + Ui.openFlags[OpenFlag::Province] + Ui.openFlags[OpenFlag::Message], 0)
        << "the information palettes are closed";
    // Leaving the start dialog with cancel must lead to step 0x0D000000, which proves the title
    // was reached.
    modals.Press(DialogStart, IDCANCEL);
    Ticks(1);
    EXPECT_EQ(CurrentStep(), 0x0D000000u);
  }

  void ExpectGameGoesOn() {
    EXPECT_EQ(Game.flowGame, 1);
    EXPECT_TRUE(Frame().IsWindowVisible());
    EXPECT_EQ(Ui.openFlags[OpenFlag::Message], 1);
    Ticks(1);
    // After one more tick the script must have moved to step 0x0C000000.
    EXPECT_EQ(CurrentStep(), 0x0C000000u) << "on to the next season";
  }

  RecordingAudio audio;
  std::vector<int> endings;
  std::vector<bool> frameShownAtEnding;
  std::vector<std::string> asked;
  bool frameShownAtQuestion = false;
  bool sequencerPausedAtEnding = false;
  uint8_t titleAtQuestion = 0;
  uint8_t kampakuDoneBefore = 0;
  uint64_t startMs = 0;
};

// Checks that end the game, and near misses that do not.
struct EndingCase {
  const char* name;
  std::function<void()> setUp;
  // An empty list means no ending is expected and the test checks that the game goes on instead.
  std::vector<int> endings;  // shown, in order; none: the game goes on
};

class GameEndings : public EndChecks, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(GameEndings, ShowTheirEndingAndReturnToTheTitle) {
  Watch();
  RunEndChecks(GetParam().setUp);
  EXPECT_EQ(endings, GetParam().endings);
  if (GetParam().endings.empty()) {
    ExpectGameGoesOn();
    return;
  }
  // Every ending, not only the first, must have found the frame hidden.
  EXPECT_EQ(std::count(frameShownAtEnding.begin(), frameShownAtEnding.end(), true), 0)
      << "the frame is hidden behind every ending";
  EXPECT_TRUE(sequencerPausedAtEnding);
  ExpectBackAtTitle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameEndings,
    ::testing::Values(
        // A house without corps is destroyed even while it holds castles; nothing else is checked then.
        EndingCase{"DestroyedWithCastles",
                   [] {
                     // The winter of 1599 alone would bring FinalYear, yet only HouseDestroyed is
                     // expected: once the house falls nothing else is checked.
                     Houses[PlayerHouse].corpsList[0] = NoCorps;
                     Game.season = 3;
                     Game.year = 1599;
                   },
                   {EndingVariant::HouseDestroyed}},
        EndingCase{"UnifiedWithVassals",
                   [] {
                     AllCastlesTo(PlayerHouse);
                     // The one castle not held by the player belongs to a house tied to him by
                     // kind 1, which is enough for unification.
                     Castles[6].ownerHouse = Rival;
                     MakeVassal(PlayerHouse, Rival, 1);
                   },
                   {EndingVariant::Unification}},
        EndingCase{"AnAllyIsNoVassal",
                   [] {
                     AllCastlesTo(PlayerHouse);
                     Castles[6].ownerHouse = Rival;
                     // The same castle held by a kind 0 ally keeps the game going.
                     MakeVassal(PlayerHouse, Rival, 0);
                   },
                   {}},
        EndingCase{"OneIndependentCastleLeft",
                   [] {
                     AllCastlesTo(PlayerHouse);
                     // A single castle of the independents keeps the game going.
                     Castles[430].ownerHouse = Independents;
                   },
                   {}},
        EndingCase{"WinterOfTheYearBeforeTheLast",
                   [] {
                     Game.season = 3;
                     Game.year = 1599;
                   },
                   {EndingVariant::FinalYear}},
        EndingCase{"WinterPastTheLastYear",
                   [] {
                     Game.season = 3;
                     // Any winter from 1599 on ends the game, as do the winter cases both before
                     // and after the last year.
                     Game.year = 1603;
                   },
                   {EndingVariant::FinalYear}},
        EndingCase{"AutumnOfTheYearBeforeTheLast",
                   [] {
                     // Autumn of the same year, and winter a year earlier, end nothing.
                     Game.season = 2;
                     Game.year = 1599;
                   },
                   {}},
        EndingCase{"WinterTwoYearsBefore",
                   [] {
                     Game.season = 3;
                     Game.year = 1598;
                   },
                   {}}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(EndChecks, DestroyedHouseEndingNamesTheHouse) {
  Watch();
  RunEndChecks([] { Houses[PlayerHouse].corpsList[0] = NoCorps; });
  // The house name is padded as in the season's news, not trimmed.
  EXPECT_STREQ(Game.msgText, "織田  家は、滅亡しました") << "as a house's fall reads in the season's news";
}

TEST_F(EndChecks, UnificationBringsTheEnvoyBeforeItsEnding) {
  Watch();
  RunEndChecks([] { AllCastlesTo(PlayerHouse); });
  EXPECT_EQ(endings, std::vector<int>{EndingVariant::Unification}) << "no history replay of its own after it";
  // At least 4000 ms of virtual time pass between the start of the check and the ending.
  EXPECT_GE(NowMs() - startMs, 4000u) << "the envoy's three blinks and pause";
  const std::vector<std::string> opened = audio.Opened();
  EXPECT_NE(std::find(opened.begin(), opened.end(), "ERROR.WAV"), opened.end()) << "the envoy's sound";
  ExpectBackAtTitle();
}

// The court's conditions for the player's 関白: each case breaks or keeps one of them.
struct KampakuCase {
  const char* name;
  std::function<void()> setUp;
  bool appointed;
};

class PlayerKampaku : public EndChecks, public ::testing::WithParamInterface<KampakuCase> {};

TEST_P(PlayerKampaku, NeedsEveryCondition) {
  Watch(IDYES);
  RunEndChecks([] {
    CourtWorld();
    GetParam().setUp();
  });
  // On failure the title stays 30 and kampakuDone keeps the value it had before the checks.
  EXPECT_EQ(Houses[PlayerHouse].courtTitle, GetParam().appointed ? Kampaku : 30);
  EXPECT_EQ(endings, GetParam().appointed ? std::vector<int>{EndingVariant::Kampaku} : std::vector<int>{});
  EXPECT_EQ(Game.kampakuDone, GetParam().appointed ? 1 : kampakuDoneBefore);
  ExpectGameGoesOn();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerKampaku,
    ::testing::Values(KampakuCase{"AllHold", [] {}, true},
                      KampakuCase{"NoCastleCanReachLevel30", [] { Castles[198].levelMax = 29; }, true},
                      KampakuCase{"ACastleAtLevel30",
                                  [] {
                                    Castles[198].levelMax = 40;
                                    Castles[199].level = 30;
                                    Castles[199].levelMax = 30;
                                  },
                                  true},
                      KampakuCase{"ACastleCouldReachLevel30", [] { Castles[198].levelMax = 30; }, false},
                      KampakuCase{"CapitalBelow80",
                                  [] { Castles[198].ownerHouse = Castles[199].ownerHouse = Independents; }, false},
                      KampakuCase{"Prestige17", [] { Houses[PlayerHouse].prestige = 17; }, false},
                      KampakuCase{"Rank4", [] { Houses[PlayerHouse].rank = 4; }, false},
                      KampakuCase{"StrengthNotAbove20000", [] { Provinces[Capital].koku = 11000; }, false},
                      KampakuCase{"VassalsCountToTheStrength",
                                  [] {
                                    // 11000 + 9000 is exactly 20000 and fails alone; the vassal's
                                    // 1000 brings it to 21000.
                                    Provinces[Capital].koku = 11000;  // 20000 with the prestige: not enough alone
                                    GiveProvince(Rival, 40, 1000);
                                    MakeVassal(PlayerHouse, Rival, 1);
                                  },
                                  true},
                      KampakuCase{"ARivalOfMoreThanAThird", [] { GiveProvince(Rival, 40, 4001); }, false},
                      KampakuCase{"ARivalOfAThird", [] { GiveProvince(Rival, 40, 4000); }, true},
                      KampakuCase{"OnceAGame", [] { Game.kampakuDone = 1; }, false}),
    [](const ::testing::TestParamInfo<KampakuCase>& info) { return std::string(info.param.name); });

TEST_F(EndChecks, KampakuEndingRunsWithTheFrameHiddenThenAsksWithItShown) {
  // letRun lets the ending play out, so the check covers its whole run with the frame hidden.
  Watch(IDYES, true);
  RunEndChecks(CourtWorld);
  EXPECT_EQ(endings, std::vector<int>{EndingVariant::Kampaku});
  EXPECT_EQ(frameShownAtEnding, std::vector<bool>{false});
  EXPECT_TRUE(sequencerPausedAtEnding);
  EXPECT_EQ(asked, std::vector<std::string>{"Torvane ～Talvena～"});
  EXPECT_TRUE(frameShownAtQuestion);
  // The title is already 関白 when the question comes.
  EXPECT_EQ(titleAtQuestion, Kampaku);
  ExpectGameGoesOn();
}

TEST_F(EndChecks, DecliningToGoOnAfterKampakuReplaysTheHistoryAndEnds) {
  Watch(IDNO);
  RunEndChecks(CourtWorld);
  // Answering IDNO adds the history replay after the 関白 ending, then the game ends.
  EXPECT_EQ(endings, (std::vector<int>{EndingVariant::Kampaku, EndingVariant::HistoryOnly}));
  EXPECT_EQ(Game.kampakuDone, 1);
  ExpectBackAtTitle();
}

TEST_F(EndChecks, KampakuAndTheFinalWinterInOneSeason) {
  Watch(IDYES);
  RunEndChecks([] {
    CourtWorld();
    Game.season = 3;
    Game.year = 1599;
  });
  // Both endings come in one season, 関白 first, and the final year still ends the game after the
  // player chose to go on.
  EXPECT_EQ(endings, (std::vector<int>{EndingVariant::Kampaku, EndingVariant::FinalYear}));
  ExpectBackAtTitle();
}

// 太閤 for a house that holds 関白: strength + 500 x prestige must pass 25000.
struct TaikoCase {
  const char* name;
  std::function<void()> setUp;
  bool granted;
};

class Taiko : public EndChecks, public ::testing::WithParamInterface<TaikoCase> {};

TEST_P(Taiko, ComesWithoutAnEnding) {
  Watch();
  RunEndChecks(GetParam().setUp);
  EXPECT_EQ(Houses[PlayerHouse].courtTitle, GetParam().granted ? ::Taiko : Kampaku);
  EXPECT_TRUE(endings.empty());
  if (GetParam().granted) {
    EXPECT_STREQ(LastMessage.text, "  織田  信長は太閤となりました");
    // The envoy and the five seconds of news together take at least 9000 ms.
    EXPECT_GE(NowMs() - startMs, 9000u) << "the envoy, then the news stays five seconds";
  }
  ExpectGameGoesOn();
}

INSTANTIATE_TEST_SUITE_P(Cases, Taiko,
                         ::testing::Values(TaikoCase{"Exactly25000", [] { KampakuWorld(20000); }, false},
                                           TaikoCase{"OneKokuMore", [] { KampakuWorld(20001); }, true},
                                           TaikoCase{"ASpecialLeaderInAGarrison",
                                                     [] {
                                                       KampakuWorld(20001);
                                                       // General 20 with status 9 withholds 太閤 even at
                                                       // 25001.
                                                       Generals[20].status = 9;
                                                     },
                                                     false},
                                           TaikoCase{"KampakuNotYetShown",
                                                     [] {
                                                       KampakuWorld(20001);
                                                       // 太閤 still comes without an ending even though 関白
                                                       // was never marked shown.
                                                       Game.kampakuDone = 0;
                                                     },
                                                     true}),
                         [](const ::testing::TestParamInfo<TaikoCase>& info) { return std::string(info.param.name); });

TEST_F(EndChecks, TheEnvoyBlinksThePlayersProvincesSixTimes) {
  Watch();
  // The world is set before the probe so its first sample reads the plain colour 4; the end-check
  // setUp is then empty.
  KampakuWorld(20001);
  Provinces[40].mapColour = 4;
  MapProbe probe(40);
  RunEndChecks([] {});
  // Plain (4) before, highlighted (2) while the envoy is announced, plain for each blink and at the end.
  std::vector<int> expected = {4, 2};
  // Six blinks of {4, 2} after the first {4, 2}, then 4: fifteen entries in all.
  for (int blink = 0; blink < 6; ++blink) expected.insert(expected.end(), {4, 2});
  expected.push_back(4);
  EXPECT_EQ(probe.states, expected);
}

TEST_F(EndChecks, AComputerHouseBecomesTaikoWithoutTheEnvoy) {
  Watch();
  RunEndChecks([] {
    RivalCourtWorld(Kampaku);
    // 20001 koku plus 500 x 10 prestige = 25001, past 25000.
    Provinces[Capital].koku = 20001;
    Houses[Rival].prestige = 10;
  });
  EXPECT_EQ(Houses[Rival].courtTitle, ::Taiko);
  EXPECT_STREQ(LastMessage.text, "  武田  信玄は太閤となりました");
  // Under 6000 ms: no envoy for a computer house, only the five-second news.
  EXPECT_LT(NowMs() - startMs, 6000u) << "only the news waits";
  ExpectGameGoesOn();
}

// A computer house made 関白: news on the message line, no ending, and the game goes on.
struct ComputerKampakuCase {
  const char* name;
  std::function<void()> setUp;
  uint8_t title;  // the rival's title afterwards
};

class ComputerKampaku : public EndChecks, public ::testing::WithParamInterface<ComputerKampakuCase> {};

TEST_P(ComputerKampaku, IsAnnouncedWithoutAnEnding) {
  Watch();
  RunEndChecks(GetParam().setUp);
  EXPECT_EQ(Houses[Rival].courtTitle, GetParam().title);
  EXPECT_TRUE(endings.empty());
  if (GetParam().title == Kampaku) {
    EXPECT_STREQ(Game.msgText, "  武田  信玄は関白となりました");
    // The message line keeps the news in Game.msgText while LastMessage.text is cleared.
    EXPECT_STREQ(LastMessage.text, "") << "the news is cleared after five seconds";
    EXPECT_GE(NowMs() - startMs, 5000u);
    EXPECT_EQ(Provinces[Capital].mapColour, 4) << "its provinces shown plain again";
  }
  ExpectGameGoesOn();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerKampaku,
    ::testing::Values(ComputerKampakuCase{"WithALowerTitle", [] { RivalCourtWorld(30); }, Kampaku},
                      ComputerKampakuCase{"WithoutATitle", [] { RivalCourtWorld(NoCourtTitle); }, Kampaku},
                      ComputerKampakuCase{"ThePlayerCountsAsARival",
                                          [] {
                                            RivalCourtWorld(30);
                                            // A player with 4001 koku is more than a third of the
                                            // rival's 12000, so the rival keeps title 30.
                                            GiveProvince(PlayerHouse, 40, 4001);
                                          },
                                          30},
                      ComputerKampakuCase{"ATaikoStaysTaiko", [] { RivalCourtWorld(::Taiko); }, ::Taiko}),
    [](const ::testing::TestParamInfo<ComputerKampakuCase>& info) { return std::string(info.param.name); });

TEST(HouseStrength, AddsTheKokuOfSubordinatesButNotOfAllies) {
  // A plain test: the tiny world is built directly, with no game run.
  BuildTinyWorld();
  for (ProvinceRecord& p : Provinces) p.koku = 0;
  GiveProvince(1, 10, 300);
  GiveProvince(2, 11, 200);
  GiveProvince(3, 12, 100);
  Houses[1].relatedHouses[0] = 2;
  Houses[1].relationKind[0] = 1;
  Houses[1].relatedHouses[1] = 3;
  Houses[1].relationKind[1] = 0;
  Houses[1].totalKoku = 9999;  // stale: recomputed
  // 300 of its own plus 200 of the kind 1 house; the kind 0 house's 100 is left out.
  EXPECT_EQ(HouseStrength(1), 500u);
  // The stale 9999 is replaced by the house's own koku only, without the subordinate's 200.
  EXPECT_EQ(Houses[1].totalKoku, 300);
}

}  // namespace
