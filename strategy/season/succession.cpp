// A house whose head is gone, displaced or taken into another house's service: the family's first
// member serving the house takes over, or else the ablest retainer; a house left with neither
// generals nor castles is destroyed and its bonds undone.

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/season/season_news.h"
#include "strategy/season/season_update.h"

namespace {

constexpr uint8_t Family = 1;
constexpr uint8_t NoTitle = 0xFF;
constexpr uint8_t Kampaku = 39;
constexpr uint8_t Taiko = 40;
constexpr uint8_t FamilyPrestigeCap = 15;  // a family succession raises prestige up to here
// The map modes that show the house while its new head is announced, and the map afterwards.
constexpr int16_t ShowHouse = 1;
constexpr int16_t ShowAll = 3;

// The ablest general of the house's corps, first found on a tie; newly submitted corps only when
// allowed.
uint16_t AblestGeneral(uint8_t house, bool withNewVassals) {
  uint16_t best = NoGeneral;
  int32_t bestScore = -1;
  for (uint16_t corps : Houses[house].corpsList) {
    if (corps >= CorpsCount || (!withNewVassals && (Corps[corps].flags & CorpsFlag::NewVassal))) continue;
    for (uint16_t g : Corps[corps].members) {
      if (g >= GeneralCount || SuccessionScore(g) <= bestScore) continue;
      best = g;
      bestScore = SuccessionScore(g);
    }
  }
  return best;
}

uint16_t FindCandidate(uint8_t house) {
  for (uint16_t heir : Houses[house].heirs)
    if (ServesHouse(house, heir)) return heir;
  uint16_t candidate = AblestGeneral(house, false);
  if (candidate != NoGeneral) return candidate;
  candidate = AblestGeneral(house, true);
  if (candidate != NoGeneral) Corps[Generals[candidate].corps].flags &= static_cast<uint8_t>(~CorpsFlag::NewVassal);
  return candidate;
}

void DestroyHouse(EventAccess& events, uint8_t house) {
  char family[7];
  CopyHouseFamilyName(family, house);
  char text[FormatSjisCap];
  FormatSjis(text, "%6s家は、滅亡しました", family);
  events.Post(new MsgEvent(text, NewsSound));
  Houses[house].headGeneral = NoGeneral;
  DissolveHouseRelations(house);
}

// The head stays while he is family and no one of the family stands before him, or while he is the
// candidate himself.
bool HeadStays(uint8_t house, uint16_t candidate) {
  const uint16_t head = Houses[house].headGeneral;
  if (Generals[head].status == 0) return false;
  if (candidate == head) return true;
  const uint16_t candidateSlot = FindHeirSlot(house, candidate);
  const uint16_t headSlot = FindHeirSlot(house, head);
  return candidateSlot >= headSlot && ServesHouse(house, head);
}

// Retainers weigh the new head: an able one wins loyalty, a boy or an outsider loses it.
void RecomputeLoyalty(uint8_t house, const GeneralRecord& head, bool family) {
  const int32_t gain = head.military / 10 + head.intellect / 10 + 2 * (head.politics / 10);
  int32_t loss = 30;
  if (head.age < 20) loss += (20 - head.age) * 5;
  if (!family) loss += 20;
  for (uint16_t corps : Houses[house].corpsList) {
    if (corps >= CorpsCount) continue;
    for (uint16_t id : Corps[corps].members) {
      if (id >= GeneralCount || Generals[id].status != 0) continue;
      GeneralRecord& g = Generals[id];
      const int32_t raised = std::min(g.loyalty + gain, 250);
      g.loyalty = static_cast<uint8_t>(std::min(std::max(raised - loss, 0), 200));
    }
  }
}

// The other houses see the house afresh: a wise head is trusted, a strong or young one feared.
void RecomputeAttitudes(uint8_t house, const GeneralRecord& head) {
  const int32_t gain = 2 * (head.politics / 10);
  int32_t bar = head.military / 10 + head.intellect / 10;
  if (head.age < 20) bar += 20 - head.age;
  for (uint8_t other = 0; other < HouseCount; ++other) {
    const int32_t value = Houses[house].attitude[other] + gain;
    const uint8_t attitude = static_cast<uint8_t>(value > bar ? std::min(value - bar, 100) : 1);
    Houses[house].attitude[other] = attitude;
    Houses[other].attitude[house] = attitude;
  }
}

void AdjustPrestige(HouseRecord& h, bool family, bool oldHeadInFamily) {
  if (family && !oldHeadInFamily) {
    if (h.prestige < FamilyPrestigeCap) ++h.prestige;  // a prestige won otherwise stays
  } else if (family) {
    if (h.prestige > 5) --h.prestige;
  } else if (h.prestige > 5) {
    h.prestige = static_cast<uint8_t>(h.prestige - 2);
  } else if (h.prestige > 1) {
    --h.prestige;
  }
}

}  // namespace

void season::ResolveSuccessions(TGxMDIClient& game) {
  for (uint8_t house = 0; house < HouseCount; ++house) {
    HouseRecord& h = Houses[house];
    if (h.headGeneral >= GeneralCount) continue;
    const uint16_t candidate = FindCandidate(house);
    if (candidate == NoGeneral) {
      if (CountHouseCastles(house) == 0) DestroyHouse(game.Events(), house);
      continue;
    }
    if (HeadStays(house, candidate)) continue;

    const uint16_t oldHead = h.headGeneral;
    game.Events().Post(new KuniColorEvent(house, ShowHouse));
    char houseName[16];
    FormatHouseName(houseName, house);
    char text[FormatSjisCap];
    FormatSjis(text, "%8s家は、%14sが継ぎました", houseName, GeneralDisplayName(candidate).text);
    ShuffleGoalProvinces(house);
    game.Events().Post(new MsgEvent(text, NewsSound));

    const bool family = FindHeirSlot(house, candidate) != NoSlot;
    const bool oldHeadInFamily = FindHeirSlot(house, oldHead) != NoSlot;
    // An old head taken into another house's service is that house's man now, perhaps its head:
    // his record is left alone.
    const bool oldHeadServes = ServesHouse(house, oldHead);
    if (oldHeadServes && !oldHeadInFamily) Generals[oldHead].status = 0;
    h.headGeneral = candidate;
    Generals[candidate].status = Family;
    game.Events().Post(new KuniColorEvent(house, ShowAll));
    SortCorpsMembers(Generals[candidate].corps);
    if (oldHeadServes) SortCorpsMembers(Generals[oldHead].corps);

    const GeneralRecord& head = Generals[candidate];
    RecomputeLoyalty(house, head, family);
    RecomputeAttitudes(house, head);
    AdjustPrestige(h, family, oldHeadInFamily);
    if (!family && h.courtTitle != Kampaku && h.courtTitle != Taiko) h.courtTitle = NoTitle;
  }
}
