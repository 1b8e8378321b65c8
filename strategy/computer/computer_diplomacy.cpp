// A computer house's dealings with other houses in its politics turn: a corps asked of a vassal,
// envoys down the peace list, and the alliances and vassals it makes, takes and breaks. The deals
// themselves are the ones the player's commands make (model/house_relations.h).

#include "strategy/computer/computer_diplomacy.h"

#include <algorithm>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/actions/corps_experience.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/computer/small_stable_sort.h"

using namespace computer_diplomacy;

namespace {

constexpr uint8_t HoldingStance = 2;
constexpr int LendingAttitude = 44;  // above it a vassal is asked for a corps
constexpr int EnvoyAttitude = 80;    // below it an envoy is sent
constexpr int MaxEnvoyGain = 20;
constexpr uint8_t PoliticsCap = 200;
constexpr int OffersToPlayer = 91, OffersToHouse = 81;
constexpr int TrustedAlly = 50;   // above it an ally is asked to submit, a vassal absorbed
constexpr int DoubtfulAlly = 30;  // above it an alliance may hold by the houses' sizes
constexpr uint8_t Decided = 0;    // ConfirmOnClient: the first button
constexpr uint8_t PrestigeBelow = 15;

bool Asks(TGxMDIClient& game, const char* question) {
  return game.ConfirmOnClient(question, " 決定 ", " 中止 ") == Decided;
}

// The houses in the acting house's relation slots of one kind, as they stand before any changes.
FixedList<uint8_t, RelatedHouseSlots> RelatedOfKind(uint8_t h, uint8_t kind) {
  FixedList<uint8_t, RelatedHouseSlots> out;
  const HouseRecord& house = Houses[h];
  for (std::size_t i = 0; i < RelatedHouseSlots; ++i)
    if (house.relatedHouses[i] < HouseCount && house.relationKind[i] == kind) out.push_back(house.relatedHouses[i]);
  return out;
}

bool Adjacent(uint8_t a, uint8_t b) { return HousesNotAdjacent(a, b) == 0; }

// A house's corps sent out as envoys, in the order they go.
struct EnvoyList {
  uint16_t corps[CorpsListSlots];
  std::size_t size = 0;
};

// The envoys SendComputerEnvoys left: neither acted, nor kept back, nor led by a head at work;
// the best politician first, then the most soldiers.
EnvoyList FreeEnvoys(uint8_t h) {
  struct Envoy {
    uint16_t corps;
    uint8_t rating;
    uint16_t soldiers;
  };
  const uint16_t head = Houses[h].headGeneral;
  Envoy envoys[CorpsListSlots];
  std::size_t n = 0;
  for (uint16_t c : HouseCorpsIds(h)) {
    const CorpsRecord& corps = Corps[c];
    const bool headAtWork = corps.members[0] == head && head < GeneralCount && Generals[head].status >= 1;
    if (!(corps.flags & (CorpsFlag::Acted | CorpsFlag::Assembling)) && !headAtWork)
      envoys[n++] = {c, CorpsPoliticsRating(c), CountCorpsSoldiers(c)};
  }
  SmallStableSort(envoys, envoys + n, [](const Envoy& a, const Envoy& b) {
    return a.rating != b.rating ? a.rating > b.rating : a.soldiers > b.soldiers;
  });
  EnvoyList sorted;
  for (std::size_t i = 0; i < n; ++i) sorted.corps[sorted.size++] = envoys[i].corps;
  return sorted;
}

}  // namespace

void computer::AskVassalForReinforcement(TGxMDIClient& game) {
  const uint8_t h = ActingHouseId();
  const HouseRecord& house = Houses[h];
  if (house.aiStance == HoldingStance || house.rank < 2 || house.aiTargets[0] == NoProvince) return;
  // The castle to take a corps in is looked for only at a vassal that may lend one: passing a house
  // over changes nothing, so the walk makes the same deals as one that looked first at every house.
  ForEachPeaceHouse(house, [&](uint8_t v) {
    if (Houses[v].overlord != h || house.attitude[v] <= LendingAttitude) return true;
    if (BorrowingCastle(h) == NoCastle) return false;
    if (!Adjacent(h, v)) return true;
    const uint16_t corps = PickLendableCorps(v);
    if (corps == NoCorps) return true;
    bool sends = true;
    if (IsPlayer(v)) {
      FormatHouseName(Game.nameBuf, h);
      char question[FormatSjisCap];
      FormatSjis(question, "%8s家が、援軍の要請をして来ました\n%14s軍団を送りますか？", Game.nameBuf,
                 LeaderDisplayName(corps).text);
      sends = Asks(game, question);
    }
    if (sends) LendCorps(v, h, corps);
    ChangeAttitudeBothWays(h, v, -(5 + Random(5)));
    return true;
  });
}

void computer::SendEnvoysToPeaceList(TGxMDIClient& game) {
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  // The envoys are listed when the first house worth an envoy is found: most turns send none.
  EnvoyList envoys;
  bool listed = false;
  std::size_t next = 0;
  ForEachPeaceHouse(house, [&](uint8_t v) {
    if (listed && next == envoys.size) return false;
    if (house.attitude[v] >= EnvoyAttitude) return true;
    const uint32_t fee = uint32_t{RankFee(EnvoyFee, house.rank)} + RankFee(EnvoyFee, Houses[v].rank);
    if (house.money < fee || house.cp == 0) return true;
    if (!listed) {
      envoys = FreeEnvoys(h);
      listed = true;
      if (envoys.size == 0) return false;
    }
    house.cp = static_cast<uint8_t>(house.cp - 1);
    house.money -= fee;
    const uint16_t envoy = envoys.corps[next++];
    Corps[envoy].flags |= CorpsFlag::Acted;
    GainCorpsExperience(envoy, Experience::Politics, 75);
    GeneralRecord* head = house.headGeneral < GeneralCount ? &Generals[house.headGeneral] : nullptr;
    if (Random(99) < 25 && head && head->politics < PoliticsCap) ++head->politics;
    const int skill = CorpsPoliticsRating(envoy) + (head ? head->politics / 10 : 0) + house.prestige;
    const int gain = std::clamp(skill * 10 / (30 + Random(30)), 1, MaxEnvoyGain);
    if (IsPlayer(v)) {
      FormatHouseName(Game.nameBuf, h);
      char news[FormatSjisCap], thinking[FormatSjisCap];
      FormatSjis(news, "%6s家の使者が来ました", Game.nameBuf);
      FormatSjis(thinking, "%6s家の政略思考中", Game.nameBuf);
      PostHouseProvinces(game, v);
      game.Events().Post(new DispMsgEvent(news));
      game.Events().Post(new WaitEvent(NewsWait));
      game.Events().Post(new KuniColorEvent(h, MapForHouse));
      game.Events().Post(new DispMsgEvent(thinking));
    }
    ChangeAttitudeBothWays(h, v, gain);
    return true;
  });
}

void computer::OfferAlliance(TGxMDIClient& game) {
#pragma GCC unroll 4
  for (HouseRecord& other : Houses) other.negotiated = 0;
  const uint8_t h = ActingHouseId();
  const HouseRecord& house = Houses[h];
  if (house.overlord != h) return;
  ForEachPeaceHouse(house, [&](uint8_t b) {
    if (FreeRelationSlot(h) == NoSlot) return false;
    const HouseRecord& other = Houses[b];
    if (other.overlord != b || FreeRelationSlot(b) == NoSlot || FindRelatedHouse(h, b) != NoSlot || other.negotiated)
      return true;
    if (house.attitude[b] < (IsPlayer(b) ? OffersToPlayer : OffersToHouse)) return true;
    if (IsPlayer(b)) {
      FormatHouseName(Game.nameBuf, h);
      char question[FormatSjisCap];
      FormatSjis(question, "%8s家から、同盟締結の申し込みがありました\n同盟を結びますか", Game.nameBuf);
      if (!Asks(game, question)) {
        ChangeAttitudeBothWays(h, b, -(5 + Random(10)));
        return true;
      }
    }
    Houses[b].negotiated = 1;
    MakeAlliance(h, b);
    PostRelationNews(game, b, "%8s家と%8s家は、同盟を締結しました");
    return true;
  });
}

void computer::DemandSubordination(TGxMDIClient& game) {
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  if (house.rank < 2) return;
  for (uint8_t a : RelatedOfKind(h, RelationKind::Alliance)) {
    HouseRecord& ally = Houses[a];
    const bool small = LargestHouseFactor() * ally.totalKoku * (150 + Random(200)) / 100 < house.totalKoku;
    if (!small || house.attitude[a] <= TrustedAlly || !HeadLeadsCorps(a) || ally.negotiated || !Adjacent(h, a))
      continue;
    if (IsPlayer(a)) {
      FormatHouseName(Game.nameBuf, h);
      char question[FormatSjisCap];
      FormatSjis(question, "%8s家から、我が家に従属せよとの使者が来ました\n従属しますか", Game.nameBuf);
      if (!Asks(game, question)) {
        ChangeAttitudeBothWays(h, a, -(10 + Random(10)));
        continue;
      }
    }
    ally.negotiated = 1;
    PostRelationNews(game, a, "%8s家は、%8s家を従属させました");
    MakeHouseSubordinate(h, a);
    if (Random(10) + house.prestige < PrestigeBelow) ++house.prestige;
  }
}

void computer::TakeVassal(TGxMDIClient& game) {
  const uint8_t h = ActingHouseId();
  const HouseRecord& house = Houses[h];
  if (Game.eraStage == 0 || house.rank < 3 || house.totalKoku < 1000) return;
  for (uint8_t s : RelatedOfKind(h, RelationKind::Subordinate)) {
    HouseRecord& vassal = Houses[s];
    if (vassal.overlord != h) continue;
    const bool small = LargestHouseFactor() * vassal.totalKoku * 2 * (150 + Random(200)) / 100 < house.totalKoku;
    if (!small || house.attitude[s] <= TrustedAlly || IsPlayer(s) || !HeadLeadsCorps(s) ||
        CorpsListSlots - CountHouseCorps(h) < CountHouseCorps(s) || vassal.negotiated || !Adjacent(h, s) ||
        !CanAbsorbVassalHouse(h, s))
      continue;
    vassal.negotiated = 1;
    PostRelationNews(game, s, "%8s家は、%8s家を臣従させました");  // the vassal's provinces, before they pass
    AbsorbVassalHouse(h, s);
  }
}

void computer::BreakAlliances(TGxMDIClient& game) {
  const uint8_t h = ActingHouseId();
  const HouseRecord& house = Houses[h];
  for (uint8_t a : RelatedOfKind(h, RelationKind::Alliance)) {
    HouseRecord& ally = Houses[a];
    if (ally.negotiated) continue;
    const int attitude = house.attitude[a];
    if (attitude > TrustedAlly) continue;
    if (attitude > DoubtfulAlly && (attitude + Random(100)) * ally.totalKoku / 100 >= house.totalKoku) continue;
    ally.negotiated = 1;
    PostRelationNews(game, a, "%8s家は、%8s家との同盟を破棄しました");
    BreakHouseRelation(h, a);
  }
}
