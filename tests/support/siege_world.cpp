/*
 * Builds a small two-house world for one siege and fills the battle work area from it.
 * BuildSiegeWorld starts from the empty world and sets houses, castles and links. AddCorps places
 * corps in a castle's garrison. March moves a corps into the battle castle's attacker slots.
 * SetUpBattle then turns every general of the garrison and attackers into a battle unit.
 * SetUpBattle reads the attacking house from the first attacker slot, so at least one corps must
 * have marched before it is called.
 */
#include "support/siege_world.h"

#include <algorithm>
#include <cstring>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "platform/runtime_random.h"
#include "support/tiny_world.h"
#include "war/battle/battle_results.h"

namespace {

// Each castle gets the other in its first free link slot, so a link always runs both ways.
void Link(uint16_t a, uint16_t b) {
  *std::find(std::begin(Castles[a].links), std::end(Castles[a].links), NoLink) = MakeLinkWord(b, 3, false);
  *std::find(std::begin(Castles[b].links), std::end(Castles[b].links), NoLink) = MakeLinkWord(a, 3, false);
}

// The head is also the first heir; attitude 50 is written for every house alike.
void MakeHouse(uint8_t house, uint16_t head) {
  HouseRecord& h = Houses[house];
  h.headGeneral = h.heirs[0] = head;
  h.rank = 2;
  h.prestige = 5;
  h.money = 10000;
  h.mobilisation = 50;
  h.aiCaution = 2;
  h.totalKoku = 5000;
  std::fill(std::begin(h.attitude), std::end(h.attitude), 50);
}

// Lifts the four castles in use above the level 1 that BuildSiegeWorld gives every castle.
void MakeCastle(uint16_t castle, uint8_t owner) {
  CastleRecord& c = Castles[castle];
  c.ownerHouse = owner;
  c.level = 5;
  c.levelMax = 10;
  c.terrain = 2;
  c.provisions = 60;
  c.town = 40;
}

// Unit slot is group × BattleGroupMembers + member, so group 1 member 2 lands in slot
// BattleGroupMembers + 2. The general's soldiers and guns move into the unit and are zeroed on
// him. An attacker with no soldiers gets one borrowed soldier, counted in the side's totals.
void TakeIntoUnits(uint8_t side, const uint16_t (&garrison)[GarrisonSlots], bool attacking) {
  BattleSide& s = BattleWork.sides[side];
  for (int g = 0; g < BattleGroupCount; ++g) {
    if (garrison[g] == NoCorps) continue;
    for (int m = 0; m < BattleGroupMembers; ++m) {
      const uint16_t general = Corps[garrison[g]].members[m];
      if (general == NoGeneral) continue;
      BattleUnit& u = BattleWork.units[side][g * BattleGroupMembers + m];
      GeneralRecord& gen = Generals[general];
      u.general = static_cast<int16_t>(general);
      u.soldiers = gen.soldiers;
      u.guns = gen.guns;
      gen.soldiers = gen.guns = 0;
      if (attacking && u.soldiers == 0) {
        u.soldiers = 1;
        u.borrowedSoldier = 1;
      }
      u.spirit = u.maxSpirit = 100;
      u.column = UnitColumnReserve;
      ++s.unitCount;
      s.soldiers = static_cast<uint16_t>(s.soldiers + u.soldiers);
      s.guns = static_cast<uint16_t>(s.guns + u.guns);
    }
  }
}

}  // namespace

void SiegeTables::BuildSiegeWorld() {
  BuildEmptyWorld();
  Game.year = 1560;
  Game.season = 0;
  Game.soldierCap = 50;
  // With no player house, SetUpBattle puts the attacker on side 0.
  Game.playerHouse = NoHouse;
  for (ProvinceRecord& p : Provinces) p.troopQuality = 50;
  for (CastleRecord& c : Castles) c.level = c.levelMax = 1;
  MakeHouse(Attacker, AttackerHead);
  MakeHouse(Defender, DefenderHead);
  MakeCastle(Home, Attacker);
  MakeCastle(HomeNeighbour, Attacker);
  MakeCastle(BattleCastleId, Defender);
  MakeCastle(Refuge, Defender);
  Link(Home, HomeNeighbour);
  Link(BattleCastleId, Refuge);
  Link(Home, BattleCastleId);
  // The generator restarts at the same point on every build.
  Seed(1);
}

void SiegeTables::AddCorps(uint8_t house, uint16_t corps, uint16_t castle, const std::vector<TestGeneral>& generals,
                           uint8_t morale, uint8_t fatigue) {
  CorpsRecord& c = Corps[corps];
  c.morale = morale;
  c.fatigue = fatigue;
  c.castle = castle;
  c.lenderHouse = NoHouse;
  c.targetCastle = NoCastle;
  // Members fill from slot 0 in the order given, so the first general leads.
  for (std::size_t i = 0; i < generals.size(); ++i) {
    const TestGeneral& t = generals[i];
    c.members[i] = t.id;
    GeneralRecord& g = Generals[t.id];
    std::snprintf(g.name, sizeof g.name, "Gen%u", t.id);
    g.soldiers = t.soldiers;
    g.guns = t.guns;
    g.status = t.status;
    g.loyalty = t.loyalty;
    g.military = t.military;
    g.intellect = t.intellect;
    g.politics = t.politics;
    g.corps = corps;
    g.lifespan = 60;
  }
  // A house outside the house table gets no corps-list entry; the corps still joins the castle
  // garrison.
  if (house < HouseCount)
    *std::find(std::begin(Houses[house].corpsList), std::end(Houses[house].corpsList), NoCorps) = corps;
  *std::find(std::begin(Castles[castle].garrison), std::end(Castles[castle].garrison), NoCorps) = corps;
}

// The corps keeps its castle field, so SetUpBattle can still find its house through its home
// castle. CompactCastleCorps closes the gap its removal leaves in the garrison.
void SiegeTables::March(uint16_t corps) {
  CastleRecord& home = Castles[Corps[corps].castle];
  std::replace(std::begin(home.garrison), std::end(home.garrison), corps, NoCorps);
  CompactCastleCorps(Corps[corps].castle);
  *std::find(std::begin(Castles[BattleCastleId].attackers), std::end(Castles[BattleCastleId].attackers), NoCorps) =
      corps;
}

void SiegeTables::SetUpBattle(int16_t viewMode) {
  // After zeroing, every unit is marked empty (general -1, no column), so only filled slots count
  // as units.
  std::memset(&BattleWork, 0, sizeof BattleWork);
  for (auto& side : BattleWork.units)
    for (BattleUnit& u : side) {
      u.general = -1;
      u.column = UnitColumnNone;
    }
  const CastleRecord& castle = Castles[BattleCastleId];
  BattleWork.castle = BattleCastleId;
  BattleWork.province = FindCastleProvince(BattleCastleId);
  // When the player owns the battle castle, the defender takes side 0 and the attacker side 1.
  const bool playerDefends = castle.ownerHouse == Game.playerHouse;
  BattleWork.attackerSide = playerDefends ? 1 : 0;
  BattleWork.defenderSide = playerDefends ? 0 : 1;
  BattleWork.viewMode = viewMode;
  // The attacking house is the owner of the first attacking corps's home castle.
  const uint8_t attacker = Castles[Corps[castle.attackers[0]].castle].ownerHouse;
  BattleSide& a = BattleWork.sides[BattleWork.attackerSide];
  BattleSide& d = BattleWork.sides[BattleWork.defenderSide];
  a.house = attacker;
  d.house = castle.ownerHouse;
  std::strcpy(a.name, attacker < HouseCount ? "Attack" : "Indep");
  std::strcpy(d.name, castle.ownerHouse < HouseCount ? "Defend" : "Indep");
  // The defenders' units are filled first, then the attackers'.
  TakeIntoUnits(BattleWork.defenderSide, castle.garrison, false);
  TakeIntoUnits(BattleWork.attackerSide, castle.attackers, true);
  BattleWork.result = ResultSiege;
  BattleWork.siegeMethod = SiegeNoMethod;
  BeginHistoryRecord();
}

// Nearby seeds give nearby first draws; spreading them makes a run of seeds a fair sample.
void SiegeTables::Seed(unsigned seed) { RuntimeSrand(seed * 2654435761u); }
