// The military, politics and operations phases as the program runs them: a game of the tiny world with four
// living houses, loaded and played on the virtual clock, the player's turns ended with 終了.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/list_world.h"
#include "support/tiny_world.h"
#include "support/turn_rows.h"
#include "support/turn_walk.h"
#include "tests/support/tiny_world_names.h"

namespace {

// One house's turn as the walk gave it: the phase byte, the acting house and the message line.
struct Turn {
  uint8_t phase;
  uint16_t house;
  std::string message;
};

class TurnPhases : public GameAppTest {
 protected:
  // The tiny world (houses 1 and 2) with houses 3 and 4 alive in provinces 2 and 3; house 1 plays.
  void SetUp() override {
    WriteTinyGame(folder);
    BuildTinyWorld(1565, 0);
    AddHouse(3, 30, 66, 12, "上杉  謙信");
    AddHouse(4, 40, 67, 18, "北条  氏康");
    Game.playerHouse = PlayerHouse;
    Game.phase = 7;  // at the start of a season
  }
  static void AddHouse(uint8_t h, uint16_t head, uint16_t corps, uint16_t castle, const char* name) {
    Houses[h].headGeneral = Houses[h].heirs[0] = head;
    Houses[h].corpsList[0] = corps;
    Houses[h].rank = 2;
    Corps[corps].members[0] = head;
    Corps[corps].castle = castle;
    Generals[head].corps = corps;
    Generals[head].status = 1;
    list_world::SetName(Generals[head].name, sizeof Generals[head].name, name);
    Castles[castle].ownerHouse = h;
    Castles[castle].garrison[0] = corps;
  }
  // Saves the world in slot 1 and loads it through the start and slot dialogs. Every other box is
  // closed and kept as a report.
  void Load() {
    WriteSavedFolder(folder, "D0");
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      reports.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
    ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  }
  // Runs tick by tick until done(step) for the step just run, recording each row once (a held row
  // once) and each house's turn; each(step) runs for every new row. The player's turns end with
  // 終了 (after Seasons().atPlayerTurn).
  void Walk(const std::function<bool(uint32_t)>& done, const std::function<void(uint32_t)>& each = {}) {
    bool pressed = false;
    for (int tick = 0; tick < 20000; ++tick) {
      const bool held = Client().Sequencer().IsState(4);
      Ticks(1);
      const uint32_t step = CurrentStep();
      if (!(held && !walked.empty() && step == walked.back())) {
        walked.push_back(step);
        pressed = false;
        if (step == 0x05020000 || step == 0x06020000 || step == 0x07020000)
          turns.push_back({static_cast<uint8_t>(step >> 24), Game.actingHouse, Game.msgText});
        if (each) each(step);
      }
      if (done(step)) return;
      if ((step == 0x05020001 || step == 0x06020001 || step == 0x07020001) && !pressed)
        pressed = Seasons().PressEndTurn();
    }
    FAIL() << "the walk did not end; last step " << std::hex << CurrentStep();
  }
  // The rows walked from the phase's head to the data check after it.
  std::vector<uint32_t> RowsOf(uint8_t phase) const {
    auto row = std::find(walked.begin(), walked.end(), uint32_t{phase} << 24);
    const auto check = std::find(row, walked.end(), 0x03000000u);
    return std::vector<uint32_t>(row, check == walked.end() ? check : check + 1);
  }
  std::vector<uint16_t> TurnsIn(uint8_t phase) const {
    std::vector<uint16_t> houses;
    for (const Turn& turn : turns)
      if (turn.phase == phase) houses.push_back(turn.house);
    return houses;
  }
  const Turn* TurnOf(uint8_t phase, uint16_t house) const {
    for (const Turn& turn : turns)
      if (turn.phase == phase && turn.house == house) return &turn;
    return nullptr;
  }
  bool Reported(const std::string& caption) const {
    for (const std::string& report : reports)
      if (report.rfind(caption, 0) == 0) return true;
    return false;
  }

  std::vector<uint32_t> walked;
  std::vector<Turn> turns;
  std::vector<std::string> reports;
};

// A turn order by its first entries and its last; the dead houses not named fill the middle.
struct OrderCase {
  const char* name;
  std::vector<uint8_t> front;
  uint8_t last;
  std::vector<uint16_t> turns;  // the houses that get a turn, in order
};

class TurnOrders : public TurnPhases, public ::testing::WithParamInterface<OrderCase> {
 protected:
  static void Arrange(const OrderCase& order) {
    std::vector<uint8_t> entries = order.front;
    for (uint8_t h = 0; h < HouseCount; ++h)
      if (h != order.last && std::find(entries.begin(), entries.end(), h) == entries.end()) entries.push_back(h);
    entries.push_back(order.last);
    ASSERT_EQ(entries.size(), HouseCount);
    std::copy(entries.begin(), entries.end(), Game.houseOrder);
  }
};

// The season update shuffles the order; the case's order is put in place once the military head
// has run, before the first pick.
TEST_P(TurnOrders, GiveExactlyTheLivingHousesOneTurnEachInEveryPhase) {
  const OrderCase& order = GetParam();
  Load();
  Walk([](uint32_t step) { return step == 0x08000000; },
       [&](uint32_t step) {
         if (step == MilitaryHead) Arrange(order);
       });
  EXPECT_EQ(TurnsIn(0x05), order.turns);
  EXPECT_EQ(TurnsIn(0x06), order.turns);
  EXPECT_EQ(TurnsIn(0x07), order.turns);
  EXPECT_EQ(RowsOf(0x05), ExpectedTurnWalk(0x05, Game.houseOrder, PlayerHouse)) << "a dead house takes no tick";
  EXPECT_EQ(RowsOf(0x06), ExpectedTurnWalk(0x06, Game.houseOrder, PlayerHouse));
  EXPECT_EQ(RowsOf(0x07), ExpectedTurnWalk(0x07, Game.houseOrder, PlayerHouse));
  EXPECT_EQ(Seasons().militaryTurns, 1);
  EXPECT_EQ(Seasons().politicsTurns, 1);
  EXPECT_EQ(Seasons().operationsTurns, 1);
  for (uint16_t house : order.turns) {
    if (house == PlayerHouse) continue;
    const char* family = house == 2 ? "武田" : house == 3 ? "上杉" : "北条";
    const Turn* military = TurnOf(0x05, house);
    const Turn* politics = TurnOf(0x06, house);
    const Turn* operations = TurnOf(0x07, house);
    ASSERT_TRUE(military && politics && operations);
    // The family name in its display form, then the phase's thinking.
    EXPECT_EQ(military->message, "  " + std::string(family) + "  家の軍備思考中");
    EXPECT_EQ(politics->message, "  " + std::string(family) + "  家の政略思考中");
    EXPECT_EQ(operations->message, "  " + std::string(family) + "  家の作戦思考中");
  }
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnOrders,
                         ::testing::Values(OrderCase{"DeadHousesFirst", {0, 5, 6, 7, 8, 2, 1, 3, 4}, 60, {2, 1, 3, 4}},
                                           OrderCase{"DeadLastEntry", {2, 1, 3, 4}, 0, {2, 1, 3, 4}},
                                           OrderCase{"PlayerLast", {0, 3, 2, 4}, PlayerHouse, {3, 2, 4, 1}}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// A game saved in the player's politics turn: the houses before him had theirs, so after the load
// they do not act again, his per-turn flags stay as saved, and the houses after him act once.
TEST_F(TurnPhases, ALoadInThePlayersPoliticsTurnResumesAtThePlayer) {
  const uint8_t order[] = {2, 3, PlayerHouse, 4};
  std::copy(std::begin(order), std::end(order), Game.houseOrder);
  for (uint8_t h = 0, i = 4; h < HouseCount; ++h)
    if (std::find(std::begin(order), std::end(order), h) == std::end(order)) Game.houseOrder[i++] = h;
  Game.phase = 3;  // saved in the politics phase
  Provinces[0].floodWorkDone = 1;
  Provinces[0].mineWorkDone = 1;
  Houses[3].negotiated = 1;
  Castles[4].actionCount = 2;
  Corps[64].flags |= CorpsFlag::Acted;
  Load();
  bool checked = false;
  Seasons().atPlayerTurn = [&](PlayerPhase phase) {
    if (checked) return;
    checked = true;
    EXPECT_EQ(phase, PlayerPhase::Politics);
    EXPECT_EQ(Provinces[0].floodWorkDone, 1);
    EXPECT_EQ(Provinces[0].mineWorkDone, 1);
    EXPECT_EQ(Houses[3].negotiated, 1);
    EXPECT_EQ(Castles[4].actionCount, 2);
    EXPECT_EQ(Corps[64].flags & CorpsFlag::Acted, CorpsFlag::Acted);
  };
  Walk([](uint32_t step) { return step == 0x07000000; });
  EXPECT_TRUE(checked);
  EXPECT_EQ(TurnsIn(0x05), std::vector<uint16_t>{}) << "the military phase was over when the game was saved";
  EXPECT_EQ(TurnsIn(0x06), (std::vector<uint16_t>{PlayerHouse, 4}));
  EXPECT_EQ(Game.resetArmed, 1);
  EXPECT_EQ(reports, std::vector<std::string>{});
}

// A game saved in the player's operations turn: the orders he gave and the mobilisation he paid
// for stay as saved, nothing is charged again, and only the houses after him act.
TEST_F(TurnPhases, ALoadInThePlayersOperationsTurnKeepsHisOrders) {
  const uint8_t order[] = {2, 3, PlayerHouse, 4};
  std::copy(std::begin(order), std::end(order), Game.houseOrder);
  for (uint8_t h = 0, i = 4; h < HouseCount; ++h)
    if (std::find(std::begin(order), std::end(order), h) == std::end(order)) Game.houseOrder[i++] = h;
  Game.phase = 4;  // saved in the operations phase
  Corps[64].flags |= CorpsFlag::Acted;
  Corps[64].targetCastle = 4;
  Castles[4].actionCount = 1;
  Castles[6].actionFlag = 1;
  Houses[PlayerHouse].mobilised = 1;
  Houses[PlayerHouse].money = 1234;
  Houses[PlayerHouse].cp = 7;
  Load();
  bool checked = false;
  Seasons().atPlayerTurn = [&](PlayerPhase phase) {
    if (checked) return;
    checked = true;
    EXPECT_EQ(phase, PlayerPhase::Operations);
    EXPECT_EQ(Corps[64].flags & CorpsFlag::Acted, CorpsFlag::Acted);
    EXPECT_EQ(Corps[64].targetCastle, 4);
    EXPECT_EQ(Castles[4].actionCount, 1);
    EXPECT_EQ(Castles[6].actionFlag, 1);
    EXPECT_EQ(Houses[PlayerHouse].mobilised, 1);
    EXPECT_EQ(+Houses[PlayerHouse].money, 1234u);
    EXPECT_EQ(Houses[PlayerHouse].cp, 7);
  };
  Walk([](uint32_t step) { return step == 0x08000000; });
  EXPECT_TRUE(checked);
  EXPECT_EQ(TurnsIn(0x06), std::vector<uint16_t>{});
  EXPECT_EQ(TurnsIn(0x07), (std::vector<uint16_t>{PlayerHouse, 4})) << "house 4 thinks once, houses 2 and 3 not again";
  EXPECT_EQ(Seasons().operationsTurns, 1);
  EXPECT_EQ(reports, std::vector<std::string>{});
}

// At the start of the player's operations turn every castle's orders and sabotage marks of the
// last turn are gone, he is not mobilised and none of his corps has acted.
TEST_F(TurnPhases, ThePlayersOperationsTurnStartsWithNoOrders) {
  Load();
  Walk([](uint32_t step) { return step == 0x07000000; });
  for (uint16_t castle : {2, 4, 6, 402}) Castles[castle].actionCount = 3, Castles[castle].actionFlag = 1;
  Houses[PlayerHouse].mobilised = 1;
  Corps[64].flags |= CorpsFlag::Acted;
  Corps[65].flags |= CorpsFlag::Acted;
  Castles[4].relation = 0;
  bool checked = false;
  Seasons().atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Operations) return;
    checked = true;
    for (const CastleRecord& castle : Castles) {
      EXPECT_EQ(castle.actionCount, 0);
      EXPECT_EQ(castle.actionFlag, 0);
    }
    EXPECT_EQ(Houses[PlayerHouse].mobilised, 0);
    EXPECT_EQ(Corps[64].flags & CorpsFlag::Acted, 0);
    EXPECT_EQ(Corps[65].flags & CorpsFlag::Acted, CorpsFlag::Acted) << "only the player's corps";
    EXPECT_EQ(Castles[4].relation, 1) << "the castles' relations marked for him afresh";
  };
  Walk([](uint32_t step) { return step == 0x08000000; });
  EXPECT_TRUE(checked);
}

// An order that does not hold the player has no turn to resume after a load: the phase ends at
// once, and the next season gives every house its turn again.
TEST_F(TurnPhases, ALoadWithoutThePlayerInTheOrderEndsThePhase) {
  for (uint8_t i = 0; i < HouseCount; ++i) Game.houseOrder[i] = i == PlayerHouse ? 0 : i;
  Game.phase = 3;
  Load();
  Walk([](uint32_t step) { return step == 0x07000000; });
  EXPECT_EQ(TurnsIn(0x06), std::vector<uint16_t>{});
  EXPECT_EQ(RowsOf(0x06), (std::vector<uint32_t>{0x06000000, 0x06010000, 0x03000000}));
  EXPECT_EQ(Game.resetArmed, 0);
}

// At the start of the player's military turn everything he may do again is on offer again; the
// recruits follow his control, the land and the people with one draw for every province.
TEST_F(TurnPhases, ThePlayersMilitaryTurnStartsWithEverythingOnOfferAgain) {
  Castles[6 * 67].ownerHouse = PlayerHouse;  // a castle of the last province too
  Load();
  constexpr unsigned Seed = 4321;
  Walk([](uint32_t step) { return step == 0x05000000; });
  // Marks of a turn already taken, and a pinned generator, just before the walk begins.
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    Provinces[p].recruitDone = 1;
    Provinces[p].gunsBought = 1;
    Provinces[p].gunStock = 999;
    Provinces[p].gunLevel = p % GunLevelCount;
    Provinces[p].residents = static_cast<uint8_t>(40 + p % 60);
    Provinces[p].koku = static_cast<uint16_t>(100 + 7 * p);
  }
  for (uint16_t castle : {2, 3, 402}) Castles[castle].actionCount = Castles[castle].actionFlag = 3;
  Castles[6].actionFlag = 1;  // house 2's
  Houses[PlayerHouse].reformDone = 1;
  Corps[64].flags |= CorpsFlag::Acted;
  Corps[65].flags |= CorpsFlag::Acted;
  // The player moves first, so no computer house draws from the pinned generator before his turn.
  std::rotate(Game.houseOrder, std::find(Game.houseOrder, Game.houseOrder + HouseCount, PlayerHouse),
              Game.houseOrder + HouseCount);
  RuntimeSrand(Seed);
  bool checked = false;
  Seasons().atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Military) return;
    checked = true;
    RuntimeSrand(Seed);
    for (uint8_t p = 0; p < ProvinceCount; ++p) {
      const ProvinceRecord& province = Provinces[p];
      const uint32_t recruits = uint32_t{ProvinceControl(p, PlayerHouse)} * province.koku * (50u + Random(50)) *
                                province.residents / 1000000u;
      EXPECT_EQ(province.recruits, recruits) << "province " << int(p);
      EXPECT_EQ(province.recruitDone, 0);
      EXPECT_EQ(province.gunsBought, 0);
      EXPECT_EQ(province.gunStock, GunTable[province.gunLevel].count);
    }
    EXPECT_GT(Provinces[0].recruits, 0);
    EXPECT_GT(Provinces[67].recruits, 0) << "the last province's draw";
    for (uint16_t castle : {2, 3, 402}) {
      EXPECT_EQ(Castles[castle].actionCount, 0);
      EXPECT_EQ(Castles[castle].actionFlag, 0);
    }
    EXPECT_EQ(Castles[6].actionFlag, 1) << "another house's castle keeps its mark";
    EXPECT_EQ(Houses[PlayerHouse].reformDone, 0);
    EXPECT_EQ(Corps[64].flags & CorpsFlag::Acted, 0);
    EXPECT_EQ(Corps[65].flags & CorpsFlag::Acted, CorpsFlag::Acted) << "only the player's corps";
  };
  Walk([](uint32_t step) { return step == 0x06000000; });
  EXPECT_TRUE(checked);
}

// The politics turn holds the script until the player presses 終了; then the season goes on to
// the next one, and the data check finds nothing wrong.
TEST_F(TurnPhases, ThePoliticsTurnHoldsUntilEndTurnAndTheNextSeasonBegins) {
  Load();
  Walk([](uint32_t step) { return step == 0x06020001; });
  Ticks(50);
  EXPECT_EQ(CurrentStep(), 0x06020001u) << "nothing but 終了 ends the turn";
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 1);
  const int year = Game.year;
  const int season = Game.season;
  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == 0x04020000; })) << Seasons().problem();
  EXPECT_EQ(Game.season, (season + 1) % 4);
  EXPECT_EQ(Game.year, season == 3 ? year + 1 : year);
  EXPECT_EQ(Seasons().politicsTurns, 1);
  EXPECT_FALSE(Reported("Data Check")) << testing::PrintToString(reports);
}

// House 2 holds all of province 10. When the largest house grows from 900 to 5,200 thousand koku the
// age moves on two stages in one season, and the weakly held goals are dropped, that once.
TEST_F(TurnPhases, TheStageOfTheAgeRisesWithTheLargestHouseAndDropsWeakGoalsOnce) {
  // From this seed, set after the first and the second season, no random event shrinks province 10.
  constexpr unsigned QuietSeed = 6;
  for (uint16_t castle = 60; castle < 66; ++castle) Castles[castle].ownerHouse = 2;
  Provinces[10].koku = Provinces[10].kokuMax = 900;
  const uint8_t goals[4] = {10, 0, 5, 10};  // home; a sixth held; not held; wholly held
  std::memcpy(Houses[2].aiProvinces, goals, sizeof goals);
  Load();
  std::vector<int> stages;
  std::vector<std::vector<uint8_t>> goalsAfter;
  Seasons().afterSeason = [&] {
    stages.push_back(Game.eraStage);
    goalsAfter.emplace_back(std::begin(Houses[2].aiProvinces), std::end(Houses[2].aiProvinces));
    if (stages.size() == 1) {
      Provinces[10].koku = Provinces[10].kokuMax = 5200;
      RuntimeSrand(QuietSeed);
    }
    if (stages.size() == 2) {
      Houses[2].aiProvinces[1] = 0;  // weakly held again
      RuntimeSrand(QuietSeed);
    }
  };
  const SeasonPlayer::Outcome outcome = Seasons().Play(3);
  ASSERT_EQ(outcome.seasons, 3) << outcome.problem;
  EXPECT_EQ(stages, (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(goalsAfter[0], (std::vector<uint8_t>{10, 0, 5, 10}));
  EXPECT_EQ(goalsAfter[1], (std::vector<uint8_t>{10, NoProvince, NoProvince, 10}));
  EXPECT_EQ(goalsAfter[2], (std::vector<uint8_t>{10, 0, NoProvince, 10})) << "dropped only as the stage left 0";
  EXPECT_GE(Houses[2].totalKoku, 5200);
  EXPECT_EQ(Seasons().militaryTurns, 3);
  EXPECT_EQ(Seasons().politicsTurns, 3);
}

// Playing on stops when the end checks end the game, here after the winter before the last year;
// the autumn before it is one season played.
TEST_F(TurnPhases, PlayingOnStopsWhenTheEndChecksEndTheGame) {
  Game.year = 1599;
  Game.season = 1;
  Game.lastYear = 1600;
  Load();
  int seasons = 0;
  Seasons().afterSeason = [&] { ++seasons; };
  const SeasonPlayer::Outcome outcome = Seasons().Play(8);
  EXPECT_TRUE(outcome.gameEnded);
  EXPECT_EQ(outcome.problem, "");
  EXPECT_EQ(outcome.seasons, 1);
  EXPECT_EQ(seasons, 1) << "no call after the game's end";
  EXPECT_EQ(Seasons().militaryTurns, 2);
  EXPECT_EQ(Seasons().politicsTurns, 2);
}

}  // namespace
