// The attempts of 武将引抜, 隣国工作 and 朝廷使者: what they cost, how they are drawn and what they
// change. 武将引抜 and 隣国工作 serve any house; the player's attempt pays here and shows its
// result, the computer's is paid for by its caller and tells nothing.

#include <algorithm>
#include <cstdint>

#include "app/gx_mdi_client.h"
#include "model/corps_rules.h"
#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/refusal_texts.h"

namespace {

constexpr uint8_t MaxPrestige = 25;
constexpr uint8_t StipendCap = 250;
constexpr int32_t SuccessSound = 1, FailureSound = 2;
constexpr int32_t ResultWaitTicks = 10;

const char* ResultWord(bool success) { return success ? "成功" : "失敗"; }

uint8_t CastleOwner(uint16_t castle) { return castle < CastleCount ? Castles[castle].ownerHouse : NoHouse; }
uint8_t CorpsOwner(uint16_t corps) { return corps < CorpsCount ? CastleOwner(Corps[corps].castle) : NoHouse; }
bool IsHouse(uint8_t house) { return house < HouseCount; }

// value - amount, not below 0 (the records are packed, so fields are passed by value).
template <class T>
T Less(T value, int amount) {
  return static_cast<T>(std::max<int64_t>(0, int64_t{value} - amount));
}

// Attitudes fall by the drop both ways; one that would reach 0 or below stays at 1.
void SourBothWays(uint8_t a, uint8_t b, int drop) {
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
    uint8_t& attitude = Houses[from].attitude[to];
    attitude = drop >= attitude ? 1 : static_cast<uint8_t>(attitude - drop);
  }
}

// Shows a result to the player: the message, the lists hidden, its sound and a wait.
void TellResult(TGxMDIClient& game, const char* text, bool success) {
  game.ShowResultMessage(text);
  game.Windows().HideCommandLists();
  game.PlaySoundEffect(success ? SuccessSound : FailureSound);
  game.ShowWaitWindow(ResultWaitTicks);
}

void TellNews(TGxMDIClient& game, const char* text) {
  game.ShowResultMessage(text);
  game.ShowWaitWindow(ResultWaitTicks);
}

// The garrison entry the newcomers' corps takes: the third of the castle, then closed up.
void Garrison(uint16_t corps, uint16_t castle) {
  Castles[castle].garrison[2] = corps;
  CompactCastleCorps(castle);
}

// The poached general's corps L comes over whole into the free record n of house a.
void TakeWholeCorps(uint16_t l, uint16_t n, uint8_t t, uint16_t castle) {
  const uint16_t from = Corps[l].castle;
  DetachCorps(t, l, from);  // the independents keep no corps list, so only the castle loses it
  if (from < CastleCount) CompactCastleCorps(from);
  SwapBytes(&Corps[l], &Corps[n], sizeof(CorpsRecord));
  Garrison(n, castle);
}

// The general g alone leaves his corps l for the free record n of house a.
void TakeGeneral(uint16_t g, uint16_t l, uint16_t n, uint16_t castle) {
  CorpsRecord& band = Corps[n];
  std::fill(std::begin(band.members), std::end(band.members), NoGeneral);
  band.members[0] = g;
  band.morale = Corps[l].morale;
  band.fatigue = Corps[l].fatigue;
  band.lenderHouse = NoHouse;
  Garrison(n, castle);
  for (uint16_t& member : Corps[l].members)
    if (member == g) member = NoGeneral;
  SortCorpsMembers(l);
}

}  // namespace

uint16_t TGxMDIClient::GeneralWorth(uint16_t general) {
  if (general >= GeneralCount) return 0;
  const GeneralRecord& g = Generals[general];
  return static_cast<uint16_t>((g.military + g.intellect + g.politics + g.soldiers + g.guns) / 50);
}

void TGxMDIClient::LowerRelationAfterSubversion(uint16_t corps, uint8_t province) {
  if (province >= ProvinceCount) return;
  const uint8_t a = CorpsOwner(corps);
  const ProvinceRecord& p = Provinces[province];
  if (!IsHouse(a) || !IsHouse(p.ownerHouse)) return;
  SourBothWays(a, p.ownerHouse, p.controlPct * p.residents / 10);
}

// A general of house T (or of the independents, T = 255) is lured into house A's service by the
// corps K of A. The house needs a free corps record and corps-list entry for the newcomers, which
// is checked before anything is paid or drawn.
TGxMDIClient::IntrigueOutcome TGxMDIClient::PoachGeneralResolve(uint16_t k, uint16_t general, IntrigueTeller teller) {
  const bool players = teller == IntrigueTeller::Player;
  const uint8_t a = CorpsOwner(k);
  GeneralRecord& g = Generals[general];
  const uint16_t l = g.corps;
  const uint8_t t = CorpsOwner(l);
  const uint16_t n = IsHouse(a) ? FindFreeCorpsSlot(a) : NoSlot;
  const uint16_t entry = IsHouse(a) ? FindHouseCorpsSlot(a, NoCorps) : NoSlot;
  if (n == NoSlot || entry == NoSlot || l >= CorpsCount) {
    if (players) ShowSystemMessage(RefusalTexts[Refusal::CorpsAtMost]);
    return IntrigueOutcome::Refused;
  }
  HouseRecord& house = Houses[a];
  if (players) house.cp = Less(house.cp, 3);

  const int wit = CorpsIntellectRating(k);
  const int loss = wit + Random(static_cast<uint16_t>(wit));
  g.loyalty = loss < g.loyalty ? static_cast<uint8_t>(g.loyalty - loss) : 1;

  const bool leads = Corps[l].members[0] == general;
  const int o = leads ? 100 + 15 * CountCorpsMembers(l) : 100;
  int draw = 0, standing = 0, land = 0;
  if (!IsHouse(t)) {
    draw = Random(50);
  } else {
    draw = Random(80);
    const HouseRecord& rival = Houses[t];
    standing = house.prestige + 10 < rival.prestige ? 0 : house.prestige - rival.prestige + 10;
    // A living house may hold no land at all.
    land = house.totalKoku * 10 / std::max<int>(1, rival.totalKoku);
  }
  const bool success = o * g.loyalty / 100 < draw + standing + land;
  if (players) {
    char text[FormatSjisCap];
    FormatSjis(text, "%12sの引き抜きに %4s しました", GeneralDisplayName(general).text, ResultWord(success));
    TellResult(*this, text, success);
  }
  if (!success) return IntrigueOutcome::Failed;

  const uint16_t castle = Corps[k].castle;
  if (leads)
    TakeWholeCorps(l, n, t, castle);
  else
    TakeGeneral(general, l, n, castle);
  CorpsRecord& band = Corps[n];
  band.castle = castle;
  band.targetCastle = NoCastle;
  band.flags = CorpsFlag::Acted;
  house.corpsList[entry] = n;

  int drop = 0;
  for (uint16_t member : band.members) {
    if (member >= GeneralCount) continue;
    GeneralRecord& newcomer = Generals[member];
    newcomer.corps = n;
    // A former head keeps a loyalty above 200, which leaves nothing to draw.
    newcomer.loyalty =
        static_cast<uint8_t>(30 + Random(static_cast<uint16_t>(std::max(0, (200 - newcomer.loyalty) / 2))));
    const int worth = GeneralWorth(member);
    newcomer.stipend = static_cast<uint8_t>(std::min<int>(StipendCap, newcomer.stipend + worth * (house.rank + 1)));
    drop += worth / 2;
  }
  if (IsHouse(t)) SourBothWays(a, t, drop);
  return IntrigueOutcome::Succeeded;
}

// The corps K stirs up the province P against its lord; the residents never fall below 30 by it.
TGxMDIClient::IntrigueOutcome TGxMDIClient::SubvertProvinceResolve(uint16_t k, uint8_t province,
                                                                   IntrigueTeller teller) {
  const uint8_t a = CorpsOwner(k);
  if (!IsHouse(a) || province >= ProvinceCount) return IntrigueOutcome::Refused;
  const bool players = teller == IntrigueTeller::Player;
  HouseRecord& house = Houses[a];
  if (players) {
    house.cp = Less(house.cp, 2);
    house.money = Less(house.money, (house.rank + 1) * (house.rank + 1) * 10);
  }
  const int wit = CorpsIntellectRating(k);
  const bool success = Random(30) < wit;
  ProvinceRecord& p = Provinces[province];
  char text[FormatSjisCap];
  if (players) {
    FormatSjis(text, "%6s国への工作は%4sしました", NameText(p.name).text, ResultWord(success));
    TellResult(*this, text, success);
  }
  if (!success) return IntrigueOutcome::Failed;
  LowerRelationAfterSubversion(k, province);
  const int residents = p.residents - (Random(20) + wit);
  p.residents = static_cast<uint8_t>(std::max(residents, std::min<int>(p.residents, 30)));
  if (players) {
    FormatSjis(text, "%6s国の住民感情は、%3dになりました", NameText(p.name).text, p.residents);
    TellNews(*this, text);
  }
  return IntrigueOutcome::Succeeded;
}

// The player's corps K courts the court: prestige, and a title of the new prestige's tier.
TGxMDIClient::IntrigueOutcome TGxMDIClient::CourtEnvoyResolve(uint16_t k) {
  const uint8_t h = CorpsOwner(k);
  if (!IsHouse(h)) return IntrigueOutcome::Refused;
  HouseRecord& house = Houses[h];
  house.cp = Less(house.cp, 1);
  house.money = Less(house.money, house.prestige * house.prestige * 10);
  const bool success = Random(50) < CorpsIntellectRating(k) + CorpsPoliticsRating(k);
  char text[FormatSjisCap];
  FormatSjis(text, "朝廷への工作は%4sしました", ResultWord(success));
  TellResult(*this, text, success);
  if (!success) return IntrigueOutcome::Failed;

  if (house.prestige < MaxPrestige) ++house.prestige;
  const uint8_t old = house.courtTitle;
  house.courtTitle = CourtTitleGranted(h);

  char family[16];
  FormatHouseName(family, h);
  FormatSjis(text, "%8s家の威信は、%2dになりました", family, house.prestige);
  TellNews(*this, text);
  if (house.courtTitle != old) {
    FormatSjis(text, "%8s家は朝廷から %s の官位を与えられました", family, CourtTitles[house.courtTitle]);
    TellNews(*this, text);
  }
  return IntrigueOutcome::Succeeded;
}
