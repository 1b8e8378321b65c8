// Which commands the palette offers: the reason code of every command of each phase, and the CP
// digits of the labels whose price varies.

#include "strategy/commands/command_availability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "strategy/commands/refusal_texts.h"
#include "support/tiny_world.h"
#include "windows/command_tables.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace command_availability_test {

using namespace Refusal;

// Shorthands for the player's house and the focused province, both set up by BuildCheckWorld.
HouseRecord& Player() { return Houses[1]; }
ProvinceRecord& Focus() { return Provinces[0]; }

// The tiny world with province 0 wholly the player's (house 1): the head's corps 64 (generals 10 and
// 11) in castle 2, a second corps 66 (general 12) in castle 3, every castle with room to grow; castle
// 2 has a road to house 2's castle 6, which counts as another house's for the intrigues. Every
// command of every phase is available in it.
void BuildCheckWorld() {
  BuildTinyWorld(1565, 0);
  Game.playerHouse = 1;
  Game.curProvince = 0;
  // A soldierCap of 50 against 5 soldiers each leaves every general room to be supplied.
  Game.soldierCap = 50;
  HouseRecord& h = Player();
  h.cp = 20;
  h.money = 1000;
  h.rank = 3;
  h.mobilisation = 20;
  h.mobilisationStep = 10;
  h.prestige = 10;
  h.courtTitle = NoCourtTitle;
  h.totalKoku = 2000;
  h.corpsList[1] = 66;
  h.relatedHouses[0] = 2;
  h.relationKind[0] = 1;  // house 2 is the player's vassal
  Houses[2].overlord = 1;

  ProvinceRecord& q = Focus();
  q.recruits = 10;
  q.gunLevel = 4;
  q.gunStock = 3;
  q.kokuMax = 200;
  q.mine = 1;
  q.mineMax = 5;
  // Every castle of province 0, from firstCastle to lastCastle, becomes the player's with room to
  // grow in level, town and provisions.
  for (uint16_t c = q.firstCastle; c <= q.lastCastle; ++c) {
    CastleRecord& castle = Castles[c];
    castle.ownerHouse = 1;
    castle.level = 1;
    castle.levelMax = 5;
    castle.provisions = 50;
    castle.town = 10;
    castle.townMax = 50;
  }
  // The road to castle 6 goes in castle 2's second link slot, leaving slot 0 as built; the road
  // case below clears slot 0 of castles 2 and 3 to leave only this one.
  Castles[2].links[1] = MakeLinkWord(6, 9, false);
  Castles[6].relation = 1;

  // Corps 66 gets general 12, castle 3 and castle 3's first garrison slot; the general's corps
  // field is set to match at the end.
  Corps[66].members[0] = 12;
  Corps[66].castle = 3;
  Castles[3].garrison[0] = 66;
  // These values stay clear of the limits the cases below push them to: soldiers at the cap,
  // stipends of 250 and an age of 44.
  for (uint16_t g : {10, 11, 12}) {
    Generals[g].soldiers = 5;
    Generals[g].stipend = 100;
    Generals[g].age = 50;
  }
  Generals[12].corps = 66;
}

using Check = void (*)();

// One row: the check to run, the command whose reason code is read, the change made to a fresh
// world, and the code expected.
struct AvailabilityCase {
  const char* what;
  Check check;
  uint8_t command;
  std::function<void()> change;
  uint8_t code;
};

void RunCases(const std::vector<AvailabilityCase>& cases) {
  for (const AvailabilityCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case keeps one case's change from reaching the next.
    BuildCheckWorld();
    c.change();
    // 0xEE marks every code as unwritten, so a check that skips the command shows 0xEE rather than
    // a stale value from an earlier case.
    std::fill(std::begin(Game.reasonCodes), std::end(Game.reasonCodes), 0xEE);
    c.check();
    EXPECT_EQ(int(Game.reasonCodes[c.command]), int(c.code));
  }
}

// The change for a case that runs on the unchanged world.
void Nothing() {}

constexpr Check Military = CheckMilitaryCommands;
constexpr Check Politics = CheckPoliticsCommands;
constexpr Check Operations = CheckOperationsCommands;

// The commands with a check that the palette's tabs show in the phase.
std::vector<uint8_t> CheckedCommandsOfPhase(uint8_t phase) {
  std::vector<uint8_t> ids;
  // Walks the phase's tabs until TabGroup gives NoGroup, and keeps each id of each group, from
  // firstId to firstId + count - 1, that has an availability check.
  for (int tab = 0; TabGroup(phase, tab) != NoGroup; ++tab) {
    const CommandGroup& group = CommandGroups[TabGroup(phase, tab)];
    for (uint8_t id = group.firstId; id < group.firstId + group.count; ++id)
      if (CommandAvailabilityCheck(id)) ids.push_back(id);
  }
  return ids;
}

TEST(CommandAvailability, EveryCommandIsAvailableInTheWellFurnishedWorld) {
  struct PhaseCommands {
    Check check;
    uint8_t phase;
  };
  const PhaseCommands phases[] = {{Military, 2}, {Politics, 3}, {Operations, 4}};
  for (const PhaseCommands& phase : phases) {
    const std::vector<uint8_t> ids = CheckedCommandsOfPhase(phase.phase);
    ASSERT_FALSE(ids.empty()) << "phase " << int(phase.phase);
    BuildCheckWorld();
    std::fill(std::begin(Game.reasonCodes), std::end(Game.reasonCodes), 0xEE);
    phase.check();
    // Over all CommandCount ids, the phase's check must write 0 for each of its checked commands
    // and leave every other id at 0xEE, so it writes nothing outside its phase.
    for (uint8_t id = 0; id < CommandCount; ++id) {
      const bool written = std::find(ids.begin(), ids.end(), id) != ids.end();
      EXPECT_EQ(int(Game.reasonCodes[id]), written ? 0 : 0xEE) << "command " << int(id);
    }
  }
}

TEST(CommandAvailability, InformationAndStatusStayAvailableWithoutCpOrMoney) {
  BuildCheckWorld();
  Player().cp = 0;
  Player().money = 0;
  for (Check check : {Military, Politics, Operations}) check();
  // These ids stay at 0 though cp and money are both 0; recruiting, lacking both, reports NoCp, so
  // its cp test comes before its money test.
  for (uint8_t id : {8, 9, 10, 11, 56, 57, 58, 59, 5}) EXPECT_EQ(Game.reasonCodes[id], 0) << int(id);
  EXPECT_EQ(Game.reasonCodes[12], NoCp);
}

TEST(CommandAvailability, MilitaryCommands) {
  // Where a fee has both a refused and an accepted case, the pair pins its price: works are
  // refused at 10 and accepted at 11, provisions refused at 3 and accepted at 4.
  RunCases({
      {"recruit without cp", Military, 12, [] { Player().cp = 0; }, NoCp},
      {"recruit without money", Military, 12, [] { Player().money = 0; }, NoMoney},
      {"no recruits in the province", Military, 12, [] { Focus().recruits = 0; }, NoRecruits},
      {"the house's soldiers at its limit", Military, 12, [] { Generals[11].soldiers = 400; }, SoldierLimit},
      {"every general at the cap", Military, 12, [] { Game.soldierCap = 5; }, NoGeneralToSupply},
      {"no gun making", Military, 13, [] { Focus().gunLevel = 1; }, NoGunMaking},
      {"guns cost more cp", Military, 13, [] { Player().cp = 5; }, NoCp},
      {"guns cost more money", Military, 13, [] { Player().money = 29; }, NoMoney},
      {"guns bought already cost nothing more", Military, 13,
       [] {
         // With gunsBought already 1 the purchase is open even with no cp and no money.
         Focus().gunsBought = 1;
         Player().cp = 0;
         Player().money = 0;
       },
       Available},
      {"stock sold out", Military, 13, [] { Focus().gunStock = 0; }, NoGunsForSale},
      {"every general armed", Military, 13,
       [] {
         for (uint16_t g : {10, 11, 12}) Generals[g].guns = 5;
       },
       NoGeneralToSupply},
      {"organize without cp", Military, 16, [] { Player().cp = 0; }, NoCp},
      {"no castle with two generals", Military, 16, [] { Corps[64].members[1] = NoGeneral; }, NoCastleToOrganize},
      {"two corps of one general each in one castle", Military, 16,
       [] {
         // Corps 66 moves into castle 2's second garrison slot and corps 64 loses its second
         // member, leaving two one-general corps in one castle, which is enough to organize.
         Corps[64].members[1] = NoGeneral;
         Castles[3].garrison[0] = NoCorps;
         Castles[2].garrison[1] = 66;
       },
       Available},
      {"stipends at their highest", Military, 17,
       [] {
         for (uint16_t g : {11, 12}) Generals[g].stipend = 250;
       },
       NoGeneralToRaise},
      {"only family to exile", Military, 18,
       [] {
         for (uint16_t g : {11, 12}) Generals[g].status = 1;
       },
       NoGeneralToExile},
      {"nobody old enough to retire", Military, 19,
       [] {
         for (uint16_t g : {11, 12}) Generals[g].age = 44;
       },
       NoGeneralToRetire},
      {"newly submitted corps cannot retire", Military, 19,
       [] {
         // With both corps flagged as newly submitted, their generals' age of 50 no longer makes
         // anyone retirable.
         Corps[64].flags = CorpsFlag::NewVassal;
         Corps[66].flags = CorpsFlag::NewVassal;
       },
       NoGeneralToRetire},
      {"separation needs 5 cp", Military, 20, [] { Player().cp = 4; }, NoCp},
      {"separation at full mobilisation", Military, 20, [] { Player().mobilisation = 100; }, MobilisationFull},
      {"separation not for this house", Military, 20, [] { Player().mobilisationStep = 0; }, NoSeparation},
      {"separation done", Military, 20, [] { Player().reformDone = 1; }, AlreadyDone},
      {"goshi needs 2 cp", Military, 21, [] { Player().cp = 1; }, NoCp},
      {"goshi without mobilisation", Military, 21, [] { Player().mobilisation = 0; }, MobilisationNone},
      {"works without a garrison", Military, 24,
       [] {
         Castles[2].garrison[0] = NoCorps;
         Castles[3].garrison[0] = NoCorps;
       },
       NoGeneralInProvince},
      {"every castle built up or worked", Military, 24,
       [] {
         // Odd castles are built up, even ones already worked this turn.
         for (uint16_t c = 0; c < 6; ++c) {
           Castles[c].levelMax = c % 2 ? 1 : 5;
           Castles[c].actionCount = c % 2 ? 0 : 1;
         }
       },
       NoCastleToBuild},
      {"works cost level + terrain + 10", Military, 24, [] { Player().money = 10; }, NoMoneyToBuild},
      {"works affordable", Military, 24, [] { Player().money = 11; }, Available},
      {"provisions full or added", Military, 25,
       [] {
         // All castles are full at 100 except castle 2, which is at 50 but already flagged, so
         // none can take provisions.
         for (uint16_t c = 0; c < 6; ++c) Castles[c].provisions = 100;
         Castles[2].provisions = 50;
         Castles[2].actionFlag = 1;
       },
       NoCastleToProvision},
      // Castle 3 is the cheapest: (1 + 0) x (rank 3 + 1) = 4.
      {"provisions for the cheapest castle", Military, 25,
       [] {
         for (uint16_t c = 0; c < 6; ++c) Castles[c].level = 4;
         Castles[3].level = 1;
         Player().money = 4;
       },
       Available},
      {"provisions cost more", Military, 25, [] { Player().money = 3; }, NoMoneyToProvision},
  });
}

TEST(CommandAvailability, PoliticsCommands) {
  // Fees named in the rows, at rank 3 with prestige 10: irrigation 50, mine 20, subversion (3 + 1)
  // squared x 10 = 160, court gifts 10 squared x 10 = 1000 and court koku 11 squared x 10 = 1210,
  // each refused at one below.
  RunCases({
      {"irrigation needs 2 cp", Politics, 28, [] { Player().cp = 1; }, NoCp},
      {"irrigation needs 50", Politics, 28, [] { Player().money = 49; }, NoMoney},
      {"irrigation done", Politics, 28, [] { Focus().floodWorkDone = 1; }, AlreadyDone},
      {"koku at its most", Politics, 28, [] { Focus().kokuMax = 100; }, KokuAtMost},
      {"irrigation needs control", Politics, 28, [] { Castles[0].ownerHouse = Castles[1].ownerHouse = 2; },
       NotControlled},
      {"irrigation with every corps acted", Politics, 28, [] { Corps[64].flags = Corps[66].flags = CorpsFlag::Acted; },
       NoCorpsToAct},
      // Town 10, politics rating 0: a fee of 3.
      {"market fee payable", Politics, 29, [] { Player().money = 3; }, Available},
      {"market fee too high", Politics, 29, [] { Player().money = 2; }, NoMoneyForMarket},
      {"a good administrator pays at least 1", Politics, 29,
       [] {
         // All three generals at politics 100 bring the market fee down to its least, which must
         // still be 1.
         Generals[12].politics = Generals[10].politics = Generals[11].politics = 100;
         Player().money = 1;
       },
       Available},
      {"towns at their most", Politics, 29,
       [] {
         // Every townMax set to the town of 10 leaves no castle room to grow.
         for (uint16_t c = 0; c < 6; ++c) Castles[c].townMax = 10;
       },
       NoCastleForMarket},
      {"market with every corps acted", Politics, 29, [] { Corps[64].flags = Corps[66].flags = CorpsFlag::Acted; },
       NoCastleForMarket},
      {"mine needs 20", Politics, 30, [] { Player().money = 19; }, NoMoney},
      {"no mine", Politics, 30, [] { Focus().mineMax = 0; }, NoMine},
      {"mine at its most", Politics, 30, [] { Focus().mine = 5; }, MineAtMost},
      {"mine worked", Politics, 30, [] { Focus().mineWorkDone = 1; }, AlreadyDone},
      {"move fee by rank", Politics, 32, [] { Player().money = 4; }, NoMoney},
      {"no road to an own castle", Politics, 32,
       [] {
         // With both slot-0 roads gone, castle 2's only road leads to castle 6, which is house
         // 2's.
         Castles[2].links[0] = NoLink;
         Castles[3].links[0] = NoLink;
       },
       NoCorpsToMove},
      {"nobody left to move", Politics, 32, [] { Corps[64].flags = Corps[66].flags = CorpsFlag::Acted; }, NoCorpsToAct},
      {"no vassal to ask", Politics, 33, [] { Player().relationKind[0] = 0; }, NoVassalToAsk},
      {"vassal already asked", Politics, 33, [] { Houses[2].negotiated = 1; }, NoVassalToAsk},
      {"reinforcements need rank", Politics, 33, [] { Player().rank = 1; }, RankTooLow},
      {"corps list full", Politics, 33,
       [] {
         // Each NoCorps entry of the player's corps list becomes 100, filling it while 64 and 66
         // stay.
         for (uint16_t& c : Player().corpsList) c = c == NoCorps ? 100 : c;
       },
       CorpsAtMost},
      {"no free record in the player's corps band", Politics, 33,
       [] {
         // Each record from 0 to 63 with no first member gets general 900, so no record of that
         // band is free while the house's list still has room.
         for (uint16_t r = 0; r < 64; ++r)
           if (Corps[r].members[0] == NoGeneral) Corps[r].members[0] = 900;
       },
       CorpsAtMost},
      {"the head's castle full", Politics, 33,
       [] {
         // Corps 67 and 68 in slots 1 and 2 beside corps 64 leave the head's castle no room for
         // another corps.
         Castles[2].garrison[1] = 67;
         Castles[2].garrison[2] = 68;
       },
       HeadCastleFull},
      {"only the head's corps is free", Politics, 33, [] { Corps[66].flags = CorpsFlag::Acted; }, NoCorpsToAct},
      {"envoy with every rival negotiated, even without cp", Politics, 36,
       [] {
         // Every house marked negotiated, with cp also 0: the answer is NoHouseToNegotiate, so the
         // rival test comes before the cp test.
         for (HouseRecord& house : Houses) house.negotiated = 1;
         Player().cp = 0;
       },
       NoHouseToNegotiate},
      // Own rank 3 and the lowest open rank 0: 50 + 10.
      {"envoy fee", Politics, 36, [] { Player().money = 59; }, NoMoney},
      {"envoy fee paid", Politics, 36, [] { Player().money = 60; }, Available},
      {"a vassal subordinates nobody", Politics, 37, [] { Player().overlord = 2; }, VassalCannot},
      {"subordination needs rank", Politics, 37, [] { Player().rank = 1; }, RankTooLow},
      {"subordination fee", Politics, 37, [] { Player().money = 119; }, NoMoney},
      {"a vassal takes no vassal", Politics, 38, [] { Player().overlord = 2; }, VassalCannot},
      {"vassalage needs rank 3", Politics, 38, [] { Player().rank = 2; }, RankTooLow},
      {"vassalage needs 1000 koku", Politics, 38, [] { Player().totalKoku = 999; }, KokuTooLow},
      {"vassalage without a vassal", Politics, 38, [] { Player().relatedHouses[0] = NoHouse; }, NoVassalToAsk},
      // Own rank 3 and the vassal's rank 2: 100 + 60.
      {"vassalage fee", Politics, 38, [] { Player().money = 159; }, NoMoney},
      {"nothing to break", Politics, 39, [] { Player().relatedHouses[0] = NoHouse; }, NoHouseToNegotiate},
      {"breaking with the master", Politics, 39,
       [] {
         // With no vassal but house 2 as overlord there is still a bond to break.
         Player().relatedHouses[0] = NoHouse;
         Player().overlord = 2;
       },
       Available},
      {"breaking needs 2 cp", Politics, 39, [] { Player().cp = 1; }, NoCp},
      {"poaching needs 3 cp", Politics, 40, [] { Player().cp = 2; }, NoCp},
      {"nobody to poach", Politics, 40, [] { Castles[6].garrison[0] = NoCorps; }, NoGeneralToPoach},
      {"poaching in the province", Politics, 40,
       [] {
         // Removing the road to castle 6 and making castle 5 an independents' castle holding corps
         // 320 turns castle 5 into the place to poach from.
         Castles[2].links[1] = NoLink;
         Castles[5].ownerHouse = Independents;
         Castles[5].garrison[0] = 320;
       },
       Available},
      {"poaching with 64 corps", Politics, 40,
       [] {
         for (uint16_t& c : Player().corpsList) c = c == NoCorps ? 100 : c;
       },
       CorpsAtMost},
      {"poaching with the player's band of corps records full", Politics, 40,
       [] {
         // The same band-full state as in the reinforcement case, filled with general 100 instead.
         for (uint16_t c = 0; c < 64; ++c)
           if (Corps[c].members[0] == NoGeneral) Corps[c].members[0] = 100;
       },
       CorpsAtMost},
      {"poaching needs room beside the corps", Politics, 40,
       [] {
         // Filling castle 3's slots 1 and 2 leaves no room beside corps 66.
         Castles[3].garrison[1] = 67;
         Castles[3].garrison[2] = 68;
       },
       NoCorpsToAct},
      {"subversion fee (rank + 1) squared x 10", Politics, 41, [] { Player().money = 159; }, NoMoney},
      {"subversion needs control", Politics, 41, [] { Castles[0].ownerHouse = Castles[1].ownerHouse = 2; },
       NotControlled},
      {"the court has nothing more", Politics, 42,
       [] {
         // Prestige 25 with court title 38 leaves the court nothing more to offer.
         Player().prestige = 25;
         Player().courtTitle = 38;
       },
       PrestigeAtMost},
      {"court gifts cost prestige squared x 10", Politics, 42, [] { Player().money = 999; }, NoMoney},
      {"court needs (prestige + 1) squared x 10 koku", Politics, 42, [] { Player().totalKoku = 1209; }, KokuTooLow},
      {"the highest titles need the capital", Politics, 42,
       [] {
         // Prestige 25 at title 30, with money and koku far above any fee, fails only for want of
         // the capital.
         Player().prestige = 25;
         Player().courtTitle = 30;
         Player().money = 99999;
         Player().totalKoku = 9999;
       },
       NeedYamashiro},
      {"an untitled house at full prestige can still be given a title", Politics, 42,
       [] {
         Player().prestige = 25;
         Player().money = 99999;
         Player().totalKoku = 9999;
         // Owning province 33 is the only difference from the next case, and it turns
         // NeedYamashiro into Available.
         Provinces[33].ownerHouse = 1;
       },
       Available},
      {"an untitled house at full prestige without the capital", Politics, 42,
       [] {
         Player().prestige = 25;
         Player().money = 99999;
         Player().totalKoku = 9999;
       },
       NeedYamashiro},
      {"the court envoy is not the head", Politics, 42, [] { Corps[66].flags = CorpsFlag::Acted; }, NoCorpsToAct},
  });
}

TEST(CommandAvailability, OperationsCommands) {
  // The sabotage fee at rank 3 is 3 x 20 + 20 = 80, which its row refuses at 79.
  RunCases({
      {"operation with every corps acted", Operations, 44, [] { Corps[64].flags = Corps[66].flags = CorpsFlag::Acted; },
       NoCorpsForOperation},
      {"operation costs nothing", Operations, 44,
       [] {
         Player().cp = 0;
         Player().money = 0;
       },
       Available},
      {"mobilisation outside spring and summer", Operations, 48, [] { Game.season = 2; }, NotSpringOrSummer},
      {"mobilisation at 20 costs 5 cp", Operations, 48, [] { Player().cp = 4; }, NoCp},
      {"mobilised already", Operations, 48, [] { Player().mobilised = 1; }, AlreadyDone},
      {"mobilisation full", Operations, 48, [] { Player().mobilisation = 100; }, MobilisationFull},
      {"sabotage needs 3 cp", Operations, 52, [] { Player().cp = 2; }, NoCp},
      {"sabotage fee rank x 20 + 20", Operations, 52, [] { Player().money = 79; }, NoMoney},
      {"no corps for intrigue", Operations, 52,
       [] {
         // Clearing both garrisons of the province leaves no corps to send on an intrigue.
         Castles[2].garrison[0] = NoCorps;
         Castles[3].garrison[0] = NoCorps;
       },
       NoCorpsToSabotage},
      {"target already struck", Operations, 52, [] { Castles[6].actionFlag = 1; }, NoCastleToSabotage},
      {"target not another house's", Operations, 52, [] { Castles[6].relation = 2; }, NoCastleToSabotage},
      {"only the acted corps is next to it", Operations, 52, [] { Corps[64].flags = CorpsFlag::Acted; },
       NoCastleToSabotage},
      {"provisions follow sabotage", Operations, 53, [] { Castles[6].actionFlag = 1; }, NoCastleToSabotage},
      {"confusion needs a garrisoned target", Operations, 54, [] { Castles[6].garrison[0] = NoCorps; },
       NoCastleToSabotage},
      {"sabotage needs no garrison", Operations, 52, [] { Castles[6].garrison[0] = NoCorps; }, Available},
      {"unchanged world", Operations, 54, Nothing, Available},
  });
}

// A check asked on its own (as the catalogue's rows are) while no province is in focus reads nothing
// past the province table, and the commands that work in the focused province are refused.
TEST(CommandAvailability, NoProvinceInFocusRefusesTheProvincesCommands) {
  BuildCheckWorld();
  Game.curProvince = NoProvince;
  struct Refused {
    uint8_t command, code;
  };
  const Refused refused[] = {
      {12, NoRecruits},       {13, NoGunMaking},   {28, NotControlled}, {30, NotControlled},
      {40, NoGeneralToPoach}, {41, NotControlled}, {32, NoCorpsToAct},
  };
  for (const Refused& r : refused) {
    // Each command's check is fetched on its own and called directly, and its return value is the
    // reason code compared.
    const AvailabilityCheck check = CommandAvailabilityCheck(r.command);
    ASSERT_NE(check, nullptr) << int(r.command);
    EXPECT_EQ(int(check()), int(r.code)) << "command " << int(r.command);
  }
}

std::string Label(uint8_t command) { return CommandLabels[command]; }

TEST(CommandAvailability, LabelsShowTheCurrentCpCost) {
  BuildCheckWorld();
  CheckMilitaryCommands();
  // At gun level 4 the purchase label shows 6 cp; level 1 turns the digits into a dash, and level
  // 12 brings the price down to 3.
  EXPECT_EQ(Label(13), "鉄炮購入 6");
  Focus().gunLevel = 1;
  CheckMilitaryCommands();
  EXPECT_EQ(Label(13), "鉄炮購入 -");
  EXPECT_EQ(Game.reasonCodes[13], NoGunMaking);
  Focus().gunLevel = 12;
  CheckMilitaryCommands();
  EXPECT_EQ(Label(13), "鉄炮購入 3");

  CheckOperationsCommands();
  // The operations label shows 5 cp for mobilisation at 20.
  EXPECT_EQ(Label(48), " 総動員  5");
  // Full mobilisation costs nothing, and autumn is still the first reason given.
  Player().mobilisation = 100;
  Game.season = 2;
  CheckOperationsCommands();
  EXPECT_EQ(Label(48), " 総動員  -");
  EXPECT_EQ(Game.reasonCodes[48], NotSpringOrSummer);
}

TEST(CommandAvailability, RecruitCheckRefreshesTheHousesKoku) {
  BuildCheckWorld();
  // Starting totalKoku at 0 shows the military check recomputes it; the house's total in the tiny
  // world comes to 100.
  Player().totalKoku = 0;
  CheckMilitaryCommands();
  EXPECT_EQ(Player().totalKoku, 100);
}

// Only codes 0, 8 and 57 may have an empty text; every other refusal must give one.
TEST(RefusalTexts, EmptyOnlyWhereNoReasonIsGiven) {
  for (int code = 0; code < RefusalCount; ++code)
    EXPECT_EQ(RefusalTexts[code][0] == '\0', code == 0 || code == 8 || code == 57) << code;
  // The expected text includes its two trailing spaces, so the padding is part of what is checked.
  EXPECT_EQ(std::string(RefusalTexts[NoRecruits]), "募集兵が、いません  ");
}

}  // namespace command_availability_test
}  // namespace
