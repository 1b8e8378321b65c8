// The computer house's sabotage at 上級: the castles it is about to attack, the most wanted first,
// are confused, broken or burnt by its cleverest corps next door while CP and money last. The
// player hears of every attempt on his castles.

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/actions/corps_experience.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"

namespace {

constexpr uint8_t Expert = 2;  // 上級
constexpr uint8_t SabotageCp = 3;
constexpr int GoalSlots = 5;
constexpr uint8_t FatigueCap = 99;
constexpr int32_t SabotagedProvince = 6;
constexpr int16_t HouseControl = 1;
constexpr int32_t NewsWait = 20;

enum class Sabotage { Confusion, Destruction, Burning };

uint32_t SabotageFee(const HouseRecord& house) { return house.rank * 20u + 20u; }

bool CanSabotage(const HouseRecord& house) { return house.cp >= SabotageCp && house.money >= SabotageFee(house); }

// CastleRecord.aiValue of every castle the house's corps have as targets: the goal rank of its
// province (5 the first goal .. 1 the fifth) x 1000 + its works x 10 + its soldiers; 0 elsewhere.
void RankSabotageTargets(uint8_t h) {
  for (ProvinceRecord& p : Provinces) p.mark = 0;
  for (int i = 0; i < GoalSlots; ++i) {
    const uint8_t goal = Houses[h].aiTargets[i];
    if (goal < ProvinceCount) Provinces[goal].mark = static_cast<uint8_t>(GoalSlots - i);
  }
  for (CastleRecord& castle : Castles) castle.aiValue = 0;
  for (uint16_t c : Houses[h].corpsList) {
    if (c >= CorpsCount || Corps[c].targetCastle >= CastleCount) continue;
    const uint16_t t = Corps[c].targetCastle;
    const uint8_t province = FindCastleProvince(t);
    const int mark = province < ProvinceCount ? Provinces[province].mark : 0;
    const int value = mark * 1000 + (Castles[t].level + Castles[t].terrain) * 10 + CountCastleSoldiers(t);
    Castles[t].aiValue = static_cast<uint16_t>(std::min(value, 0xFFFF));
  }
}

// The castle with the highest nonzero aiValue, the first on ties, its value spent; NoCastle when none.
uint16_t TakeNextTarget() {
  uint16_t best = NoCastle;
  for (uint16_t k = 0; k < CastleCount; ++k)
    if (Castles[k].aiValue != 0 && (best == NoCastle || Castles[k].aiValue > Castles[best].aiValue)) best = k;
  if (best != NoCastle) Castles[best].aiValue = 0;
  return best;
}

// The cleverest corps, the first on ties, that has neither acted nor a target in a castle of the
// house next to the target; NoCorps when none.
uint16_t PickSaboteur(uint16_t target, uint8_t h) {
  uint16_t best = NoCorps;
  for (uint16_t link : Castles[target].links) {
    const uint16_t k = LinkWordCastle(link);
    if (k >= CastleCount || Castles[k].ownerHouse != h) continue;
    for (uint16_t c : Castles[k].garrison) {
      if (c >= CorpsCount || (Corps[c].flags & CorpsFlag::Acted) || Corps[c].targetCastle != NoCastle) continue;
      if (best == NoCorps || CorpsIntellectRating(c) > CorpsIntellectRating(best)) best = c;
    }
  }
  return best;
}

// Carries out a successful sabotage of the kind with the saboteur's rating r. A level or provisions
// of 1 stay, and one below 1 is never raised.
void Succeed(Sabotage kind, CastleRecord& castle, int r) {
  switch (kind) {
    case Sabotage::Destruction: {
      const int loss = (r + Random(20)) / 6;
      if (castle.level > 1) castle.level = static_cast<uint8_t>(std::max(1, castle.level - loss));
      break;
    }
    case Sabotage::Burning: {
      const int loss = (r + Random(20)) / 2;
      if (castle.provisions > 1) castle.provisions = static_cast<uint8_t>(std::max(1, castle.provisions - loss));
      break;
    }
    case Sabotage::Confusion:
      // A fatigue of 100 comes down to the cap too.
      for (uint16_t c : castle.garrison)
        if (c < CorpsCount)
          Corps[c].fatigue = static_cast<uint8_t>(std::min<int>(FatigueCap, Corps[c].fatigue + r + Random(20)));
      break;
  }
}

const char* SuccessText(Sabotage kind) {
  switch (kind) {
    case Sabotage::Destruction: return "%8s家の謀略により%6s城が破壊されました";
    case Sabotage::Burning: return "%8s家の謀略により%6s城の兵糧が焼かれました";
    case Sabotage::Confusion: break;
  }
  return "%8s家の謀略により%6s城の軍団が混乱しました";
}

}  // namespace

void computer::ThinkSabotage(TGxMDIClient& game) {
  if (Game.difficulty != Expert || !HouseActs()) return;
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  if (!CanSabotage(house)) return;
  RankSabotageTargets(h);
  char houseName[16];
  FormatHouseName(houseName, h);
  while (CanSabotage(house)) {
    const uint16_t target = TakeNextTarget();
    if (target == NoCastle) break;
    const uint16_t saboteur = PickSaboteur(target, h);
    if (saboteur == NoCorps) continue;
    CastleRecord& castle = Castles[target];
    const Sabotage kind = castle.garrison[0] != NoCorps ? Sabotage::Confusion
                          : Random(100) <= 49           ? Sabotage::Destruction
                                                        : Sabotage::Burning;
    const int r = CorpsIntellectRating(saboteur);
    const bool success = Random(50) < r + 20;
    if (success) Succeed(kind, castle, r);

    if (Game.playerHouse < HouseCount && castle.ownerHouse == Game.playerHouse) {
      const NameText castleName(castle.name);
      char news[FormatSjisCap];
      char thinking[FormatSjisCap];
      if (success) {
        char family[8];
        CopyHouseFamilyName(family, h);
        FormatSjis(news, SuccessText(kind), houseName, castleName.text);
        FormatSjis(thinking, "%6s家の政略思考中", family);
      } else {
        FormatSjis(news, "%6s城に対する%8s家の謀略を防ぎました", castleName.text, houseName);
        FormatSjis(thinking, "%8s家の政略思考中", houseName);
      }
      game.Events().Post(new KuniEvent(FindCastleProvince(target), SabotagedProvince));
      game.Events().Post(new DispMsgEvent(news));
      game.Events().Post(new WaitEvent(NewsWait));
      game.Events().Post(new KuniColorEvent(h, HouseControl));
      game.Events().Post(new DispMsgEvent(thinking));
    }

    house.cp = static_cast<uint8_t>(house.cp - SabotageCp);
    house.money -= SabotageFee(house);
    Corps[saboteur].flags |= CorpsFlag::Acted;
    GainCorpsExperience(saboteur, Experience::Intellect, 50);
  }
}
