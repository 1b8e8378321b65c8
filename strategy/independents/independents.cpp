// The independent forces' phase (独立勢力): every band grows, recruits and arms, raises its castle
// and its provisions, then chooses a target in its own province, alone or, where the province's
// independents act together, in groups of three that gather next to their targets. The battle
// phase marches them.

#include <algorithm>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "core/main_steps.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/independents/independents_rules.h"

namespace {

constexpr uint8_t Beginner = 0;
constexpr uint8_t Expert = 2;
constexpr uint8_t JointControlMax = 40;
constexpr uint16_t SoldierLimit = 500;
constexpr uint8_t ProvisionsLimit = 100;
constexpr int32_t Highlighted = 3;
constexpr int32_t Plain = 4;

bool SpringOrSummer() { return Game.season < 2; }

uint8_t LeaderStatus(uint16_t corps) {
  const uint16_t leader = Corps[corps].members[0];
  return leader < GeneralCount ? Generals[leader].status : 0;
}

// The province marks of the phase's head: who acts together, and who may attack this season (in
// autumn and winter everyone; in spring and summer none at 初級, all at 上級, half at 中級).
void MarkProvinces() {
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    ProvinceRecord& province = Provinces[p];
    const uint8_t control = ProvinceControl(p, Independents);
    if (control <= JointControlMax || control == 100) province.indepFlag = 1;
    if (!SpringOrSummer())
      province.mark = 1;
    else if (Game.difficulty == Beginner)
      province.mark = 0;
    else if (Game.difficulty == Expert)
      province.mark = 1;
    else
      province.mark = Random(99) < 50 ? 1 : 0;
  }
}

uint16_t Raised(uint16_t value, int by, uint16_t limit) {
  return value >= limit ? value : static_cast<uint16_t>(std::min<int>(limit, value + by));
}

// One general's recruits and guns for the season. An ordinary general recruits once a phase while
// below what the province can feed or below half the soldier cap; a special one always.
void GrowGeneral(GeneralRecord& g, const ProvinceRecord& province) {
  const int gunLevel = province.gunLevel;
  int gunsFrom;
  if (g.status != 0) {
    g.soldiers = Raised(g.soldiers, 20, SoldierLimit);
    gunsFrom = 3;
  } else {
    const int fed = province.koku * (Game.year - 1510) / 100;
    if (g.soldiers < fed || g.soldiers < Game.soldierCap / 2) g.soldiers = Raised(g.soldiers, 10, SoldierLimit);
    if (gunLevel > 2 && g.guns == 0) g.guns = 1;
    gunsFrom = 6;
  }
  if (gunLevel >= gunsFrom && g.guns < g.soldiers * 2 / 10) ++g.guns;
}

// The castle's works once a phase (actionCount) while behind the age, its provisions once a phase
// (routeCost).
void ImproveCastle(CastleRecord& castle, bool specialLeader) {
  if (castle.actionCount == 0 && castle.level < castle.levelMax &&
      castle.level * 100 / castle.levelMax < Game.year - 1496) {
    ++castle.level;
    castle.actionCount = 1;
  }
  if (castle.routeCost == 0) {
    const int by = castle.provisions > 50 ? (specialLeader ? 5 : 3) : (specialLeader ? 10 : 5);
    castle.provisions = static_cast<uint8_t>(std::min<int>(ProvisionsLimit, castle.provisions + by));
    castle.routeCost = 1;
  }
}

// The phase's steps: the head, every band's growth, the joint operations, the end.
const StepHandler IndependentsRows[] = {
    {MainStep::Independents,
     [](TGxMDIClient& game) {
       if (!game.EnterPhase(static_cast<uint8_t>(MainStep::Independents >> 24))) return;
       Game.uiMode = 0;
       Game.cmdTitle[0] = '\0';
       MarkProvinces();
       for (CastleRecord& castle : Castles) castle.actionCount = castle.routeCost = 0;
     }},
    {MainStep::IndependentsGrowth,
     [](TGxMDIClient& game) {
       game.ShowMessage("独立勢力思考中");
       for (uint16_t c : Game.indepCorps) {
         if (c >= CorpsCount) continue;
         Corps[c].flags &= static_cast<uint8_t>(~(CorpsFlag::Acted | CorpsFlag::Assembling));
         if (Corps[c].members[0] < GeneralCount && Corps[c].castle < CastleCount) game.GrowIndependentCorps(c);
       }
     }},
    {MainStep::IndependentsJoint,
     [](TGxMDIClient& game) {
       game.ShowMessage("独立勢力思考中（共同作戦）");
       for (uint16_t c : Game.indepCorps)
         if (c < CorpsCount && (Corps[c].flags & CorpsFlag::Assembling) && Corps[c].castle < CastleCount)
           game.PlanIndependentJointOperation(c);
     }},
    {MainStep::IndependentsEnd,
     [](TGxMDIClient& game) {
       for (CastleRecord& castle : Castles) castle.routeCost = 0;
       game.ShowMessage("");
     }},
};

}  // namespace

const StepHandlers IndependentsStepHandlers = HandlersOf(IndependentsRows);

void TGxMDIClient::IndependentsPhase() { IndependentsStepHandlers.Run(sequencer.MaskedCode(StepMask), *this); }

void TGxMDIClient::GrowIndependentCorps(uint16_t corps) {
  CorpsRecord& k = Corps[corps];
  const uint8_t p = FindCastleProvince(k.castle);
  if (p >= ProvinceCount) return;
  events->Post(new KuniEvent(p, Highlighted));
  for (uint16_t g : k.members)
    if (g < GeneralCount) GrowGeneral(Generals[g], Provinces[p]);
  const uint8_t status = LeaderStatus(corps);
  ImproveCastle(Castles[k.castle], status != 0);
  if (!LedByStatusNine(corps)) {
    if (Provinces[p].indepFlag)
      k.flags |= CorpsFlag::Assembling;
    else
      ChooseIndependentTarget(corps);
  }
  events->Post(new KuniEvent(p, Plain));
}
