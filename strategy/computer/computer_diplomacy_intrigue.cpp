// A computer house's intrigue in its politics turn: its clever corps lure generals from the castles
// around them (not at 初級), and at 上級 one corps stirs up a neighbouring province of a house it
// dislikes. The attempts are the player's (PoachGeneralResolve, SubvertProvinceResolve), paid for
// here; the player hears of those that concern him.

#include <algorithm>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/actions/corps_experience.h"
#include "strategy/computer/computer_diplomacy.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/computer/computer_turn.h"
#include "strategy/computer/small_stable_sort.h"

using namespace computer_diplomacy;

namespace {

using IntrigueOutcome = TGxMDIClient::IntrigueOutcome;
using IntrigueTeller = TGxMDIClient::IntrigueTeller;

constexpr uint8_t Expert = 2;  // 上級
constexpr uint8_t PoachingCp = 3, SubversionCp = 2;
constexpr uint16_t WantedScore = 250;
constexpr int SettledControl = 80;
constexpr int DislikedAttitude = 40;
constexpr uint8_t QuietResidents = 30;

bool Unacted(uint16_t corps) { return !(Corps[corps].flags & CorpsFlag::Acted); }

// The house's unacted corps the test accepts, by CorpsIntellectRating, highest first (stable).
template <class Where>
std::vector<uint16_t> ByIntellect(uint8_t h, Where where) {
  std::vector<uint16_t> out;
  for (uint16_t c : HouseCorpsIds(h))
    if (Unacted(c) && where(c)) out.push_back(c);
  SmallStableSort(out.begin(), out.end(),
                  [](uint16_t a, uint16_t b) { return CorpsIntellectRating(a) > CorpsIntellectRating(b); });
  return out;
}

// The castles not owned by the house in the province or linked to one of its castles, each once.
std::vector<uint16_t> CastlesAround(uint8_t province, uint8_t h) {
  std::vector<uint16_t> out;
  const auto add = [&](uint16_t k) {
    if (k < CastleCount && Castles[k].ownerHouse != h && std::find(out.begin(), out.end(), k) == out.end())
      out.push_back(k);
  };
  if (province >= ProvinceCount) return out;
  const ProvinceRecord& p = Provinces[province];
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) add(k);
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k)
    for (uint16_t link : Castles[k].links) add(LinkCastle(link));
  return out;
}

struct Candidate {
  uint16_t general;
  bool players;  // stands in one of the player's castles
};

// The highest PoachScore of at least 250, else the lowest loyalty of those the house can pay (the
// first on a tie); NoGeneral when none.
uint16_t Choose(const std::vector<Candidate>& candidates, bool playersOnly, uint16_t koku) {
  uint16_t best = NoGeneral;
  for (const Candidate& c : candidates)
    if ((!playersOnly || c.players) && computer::PoachScore(c.general) >= WantedScore &&
        (best == NoGeneral || computer::PoachScore(c.general) > computer::PoachScore(best)))
      best = c.general;
  if (best != NoGeneral) return best;
  for (const Candidate& c : candidates)
    if ((!playersOnly || c.players) && Generals[c.general].stipend * 50 <= koku &&
        (best == NoGeneral || Generals[c.general].loyalty < Generals[best].loyalty))
      best = c.general;
  return best;
}

uint8_t GeneralsCastleProvince(uint16_t general) {
  const uint16_t corps = Generals[general].corps;
  return corps < CorpsCount ? FindCastleProvince(Corps[corps].castle) : NoProvince;
}

bool AreNeighbours(uint8_t a, uint8_t b) {
  if (a >= ProvinceCount) return false;
  const uint8_t* n = Provinces[a].neighbours;
  return std::find(n, n + NeighbourSlots, b) != n + NeighbourSlots;
}

// The province to stir up: next to one the house holds with an unacted corps in it, none of it the
// house's, partly held by a house it dislikes, and restless enough; the most residents, then the
// larger koku, then the lower id. NoProvince when none.
uint8_t PickSubversionTarget(uint8_t h) {
  const HouseControlRow own(h);
  bool candidate[ProvinceCount] = {};
  for (uint16_t c : HouseCorpsIds(h)) {
    const uint8_t p = CorpsProvince(c);
    if (!Unacted(c) || p >= ProvinceCount || own(p) < SettledControl) continue;
    for (uint8_t n : Provinces[p].neighbours)
      if (n < ProvinceCount && own(n) == 0) candidate[n] = true;
  }
  // Held in part by a house it dislikes.
  const auto disliked = [h](const ProvinceRecord& province) {
    for (uint16_t k = province.firstCastle; k <= province.lastCastle && k < CastleCount; ++k) {
      const uint8_t owner = Castles[k].ownerHouse;
      if (owner < HouseCount && owner != h && Houses[h].attitude[owner] <= DislikedAttitude) return true;
    }
    return false;
  };
  uint8_t best = NoProvince;
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const ProvinceRecord& province = Provinces[p];
    if (!candidate[p] || province.residents <= QuietResidents || !disliked(province)) continue;
    if (best == NoProvince || province.residents > Provinces[best].residents ||
        (province.residents == Provinces[best].residents && province.koku > Provinces[best].koku))
      best = p;
  }
  return best;
}

}  // namespace

uint16_t computer::PoachScore(uint16_t general) {
  if (general >= GeneralCount) return 0;
  const GeneralRecord& g = Generals[general];
  return static_cast<uint16_t>(g.military + g.intellect + g.politics / 2);
}

uint16_t computer::PickPoachTarget(uint16_t corps) {
  const uint8_t h = ActingHouseId();
  std::vector<Candidate> candidates;
  for (uint16_t k : CastlesAround(CorpsProvince(corps), h))
    for (uint16_t c : Castles[k].garrison) {
      if (c >= CorpsCount || Corps[c].lenderHouse != NoHouse) continue;
      for (uint16_t g : Corps[c].members)
        if (g < GeneralCount && Generals[g].status == 0) candidates.push_back({g, IsPlayer(Castles[k].ownerHouse)});
    }
  const uint16_t koku = Houses[h].totalKoku;
  const uint16_t fromPlayer = Choose(candidates, true, koku);
  return fromPlayer != NoGeneral ? fromPlayer : Choose(candidates, false, koku);
}

void computer::TryPoachGeneral(TGxMDIClient& game, uint16_t corps, uint16_t general) {
  const uint8_t h = ActingHouseId();
  if (general >= GeneralCount || FindFreeCorpsSlot(h) == NoSlot || FindHouseCorpsSlot(h, NoCorps) == NoSlot) return;
  GainCorpsExperience(corps, Experience::Intellect, 50);
  const uint16_t from = Generals[general].corps;
  const bool players =
      from < CorpsCount && Corps[from].castle < CastleCount && IsPlayer(Castles[Corps[from].castle].ownerHouse);
  const bool led = from < CorpsCount && Corps[from].members[0] == general;
  const uint8_t province = GeneralsCastleProvince(general);
  const IntrigueOutcome outcome = game.PoachGeneralResolve(corps, general, IntrigueTeller::Computer);
  if (!players || outcome == IntrigueOutcome::Refused) return;
  FormatHouseName(Game.nameBuf, h);
  char text[FormatSjisCap];
  if (outcome == IntrigueOutcome::Succeeded)
    FormatSjis(text, "当家の%s%sが、%s家に引抜かれました", GeneralDisplayName(general).text, led ? "軍団" : "",
               Game.nameBuf);
  else
    FormatSjis(text, "%8s家の引き抜きで%14sが動揺しています", Game.nameBuf, GeneralDisplayName(general).text);
  PostNewsForPlayer(game, province, text);
}

void computer::PoachGeneralsForComputer(TGxMDIClient& game) {
  const uint8_t h = ActingHouseId();
  const HouseRecord& house = Houses[h];
  if (Game.difficulty == 0 || house.rank < 2) return;
  const auto roomAt = [](uint16_t c) { return HasFreeThirdSlot(Corps[c].castle); };
  // One attempt for each corps: an attempt costs no CP, so the envelope alone would never stop it.
  for (uint16_t c : ByIntellect(h, roomAt)) {
    if (house.aiPoliticsCp < PoachingCp || CountHouseCorps(h) >= CorpsListSlots) return;
    const uint16_t leader = Corps[c].members[0];
    if (leader >= GeneralCount || Generals[leader].status != 0 || !roomAt(c)) continue;
    const uint16_t general = PickPoachTarget(c);
    if (general != NoGeneral) TryPoachGeneral(game, c, general);
  }
}

void computer::SubvertNeighbourProvince(TGxMDIClient& game) {
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  if (Game.difficulty != Expert || house.rank < 2) return;
  if (Random(99) > house.aiCaution * 20 + 30) return;
  const uint32_t price = (house.rank + 1u) * (house.rank + 1u) * 10u;
  if (house.aiPoliticsCp < SubversionCp || house.money < price) return;
  const uint8_t target = PickSubversionTarget(h);
  if (target == NoProvince) return;
  const std::vector<uint16_t> near =
      ByIntellect(h, [target](uint16_t c) { return AreNeighbours(CorpsProvince(c), target); });
  if (near.empty()) return;
  const uint16_t corps = near.front();
  house.money -= price;
  house.aiPoliticsCp = static_cast<uint8_t>(house.aiPoliticsCp - SubversionCp);
  Corps[corps].flags |= CorpsFlag::Acted;
  GainCorpsExperience(corps, Experience::Intellect, 50);
  const IntrigueOutcome outcome = game.SubvertProvinceResolve(corps, target, IntrigueTeller::Computer);
  if (Game.playerHouse >= HouseCount || ProvinceControl(target, Game.playerHouse) == 0) return;
  FormatHouseName(Game.nameBuf, h);
  const NameText province(Provinces[target].name);
  char text[FormatSjisCap];
  if (outcome == IntrigueOutcome::Succeeded)
    FormatSjis(text, "%8s家は、%6s国へ隣国工作を仕掛けました", Game.nameBuf, province.text);
  else
    FormatSjis(text, "%6s国に対する%8s家の隣国工作を防ぎました", province.text, Game.nameBuf);
  PostNewsForPlayer(game, target, text);
}
