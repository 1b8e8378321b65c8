// 援軍要請, 大名従属, 大名臣従 and 同盟破棄: an envoy asks a vassal for a corps, demands that a
// house serve the player, absorbs a vassal house, or breaks a tie.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/actions/corps_experience.h"
#include "strategy/commands/diplomacy_commands.h"
#include "strategy/commands/refusal_texts.h"

using namespace diplomacy;

namespace {

void SpendCp(uint8_t amount) { Player().cp = static_cast<uint8_t>(std::max(0, Player().cp - amount)); }

void Pay(uint32_t fee) {
  const uint32_t money = Player().money;
  Player().money = money > fee ? money - fee : 0;
}

uint32_t PairFee(const RankFees& fees, uint8_t house) {
  return uint32_t{RankFee(fees, Player().rank)} + RankFee(fees, Houses[house].rank);
}

// Both houses' land counted afresh; the odds of 大名従属 and 大名臣従 weigh them.
void CountLand(uint8_t house) {
  HouseKoku(house);
  HouseKoku(Game.playerHouse);
}

// How hard the envoy finds it to win the house over: 250 - 3 x his skill + 1..200, which may be
// negative for a great envoy.
int64_t Resistance(const TGxMDIClient& game) { return 250 - 3 * EnvoySkill(game) + Random(199) + 1; }

void RaisePrestigeBelow(int draw, int limit) {
  if (Random(static_cast<uint16_t>(draw)) + Player().prestige < limit) ++Player().prestige;
}

// The envoy of 大名従属 or 大名臣従 sets out once the player agrees: the house is marked as dealt
// with, the fee and 1 CP are paid, both houses' land is counted and the lists are hidden.
struct EnvoyMission {
  uint16_t envoy;
  int64_t largestFactor;  // LargestHouseFactor, with the land just counted
};

bool SendEnvoyOnMission(TGxMDIClient& game, uint8_t house, uint32_t fee, EnvoyMission& mission) {
  if (!AskAboutHouse(game, house, "%8s家に使者を送ります(費用%4d)", static_cast<int>(fee))) return false;
  mission.envoy = EnvoyCorps(game);
  Houses[house].negotiated = 1;
  Pay(fee);
  SpendCp(1);
  CountLand(house);
  mission.largestFactor = LargestHouseFactor();
  HideLists(game);
  return true;
}

}  // namespace

// ---- 援軍要請

uint16_t TGxMDIClient::RequestReinforcementExecute(uint8_t house) {
  // Where the corps would go is known before anything changes: a full corps band refuses here.
  const uint16_t castle = BorrowingCastle(Game.playerHouse);
  if (castle == NoCastle) {
    Game.listRows[house].state &= static_cast<uint8_t>(~RowPicked);
    ShowSystemMessage(RefusalTexts[Refusal::CorpsAtMost]);
    return 1;
  }
  if (!AskAboutHouse(*this, house, "%8s家に使者を送ります")) return 1;
  Houses[house].negotiated = 1;
  SpendCp(1);
  const uint16_t lent = LendCorps(house, Game.playerHouse, PickLendableCorps(house));
  if (lent == NoCorps) {
    Tell(*this, "%8s家は、援軍要請を断わりました", house);
  } else {
    char name[16], text[FormatSjisCap];
    FormatHouseName(name, house);
    FormatSjis(text, "%8s家は、%14s軍団を援軍として送りました", name, LeaderDisplayName(lent).text);
    ShowResultMessage(text);
  }
  HideLists(*this);
  ShowWaitWindow(ResultWaitTicks);
  ChangeAttitudeBothWays(Game.playerHouse, house, -(5 + Random(5)));
  FinishExecute(*this);
  return 0;
}

// ---- 大名従属

uint16_t TGxMDIClient::SubordinateHouseExecute(uint8_t house) {
  EnvoyMission mission;
  if (!SendEnvoyOnMission(*this, house, PairFee(SubordinationFee, house), mission)) return 1;

  const int needed = PlayerRelationCode(house) == 1 ? 60 : 80;
  const bool agrees = mission.largestFactor * Houses[house].totalKoku * Resistance(*this) / 100 < Player().totalKoku &&
                      Player().attitude[house] > needed;
  if (agrees) {
    TellAndWait(*this, "%8s家は、当家に従属しました", house);
    MakeHouseSubordinate(Game.playerHouse, house);
  } else {
    TellAndWait(*this, "%8s家は、従属しませんでした", house);
  }
  ChangeAttitudeBothWays(Game.playerHouse, house, -(10 + Random(10)));
  RaisePrestigeBelow(9, 15);
  EnvoyReturns(mission.envoy);
  FinishExecute(*this);
  return 0;
}

// ---- 大名臣従

uint16_t TGxMDIClient::VassalizeHouseExecute(uint8_t house) {
  EnvoyMission mission;
  if (!SendEnvoyOnMission(*this, house, PairFee(VassalageFee, house), mission)) return 1;

  const bool agrees =
      Houses[house].totalKoku * 2 * mission.largestFactor * Resistance(*this) / 100 < Player().totalKoku &&
      Player().attitude[house] > 60;
  if (agrees && CanAbsorbVassalHouse(Game.playerHouse, house)) {
    TellAndWait(*this, "%8s家は、臣従しました", house);
    AbsorbVassalHouse(Game.playerHouse, house);
    // Every other house thinks less of him, a fallen one too: its heir may yet restore it.
    for (uint8_t other = 0; other < HouseCount; ++other)
      if (other != Game.playerHouse && other != house)
        ChangeAttitudeBothWays(other, Game.playerHouse, -(1 + Random(4)));
    RaisePrestigeBelow(14, 19);
  } else {
    TellAndWait(*this, "%8s家は、臣従しませんでした", house);
    ChangeAttitudeBothWays(Game.playerHouse, house, -(15 + Random(15)));
  }
  EnvoyReturns(mission.envoy);
  FinishExecute(*this);
  return 0;
}

// ---- 同盟破棄

uint16_t TGxMDIClient::BreakAllianceExecute(uint8_t house) {
  HouseRecord& player = Player();
  const uint32_t fee = RankFee(BreakFee, player.rank);
  if (!AskAboutHouse(*this, house, "%8s家との同盟を破棄します(費用%4d)", static_cast<int>(fee))) return 1;
  const uint16_t envoy = EnvoyCorps(*this);
  Houses[house].negotiated = 1;
  Pay(fee);
  SpendCp(2);
  HideLists(*this);
  BreakHouseRelation(Game.playerHouse, house);

  // Breaking faith with a house the player was close to costs prestige and his retainers' trust.
  const int attitude = player.attitude[house];
  const int h = std::max(attitude - 30, 0);
  player.prestige = static_cast<uint8_t>(std::max(0, player.prestige - h / (20 + Random(20))));
  ChangeAttitudeBothWays(Game.playerHouse, house, -(attitude * 10 / (15 + Random(15))));
  // Every other house cools toward him as far as it was warm, a fallen one too.
  for (uint8_t other = 0; other < HouseCount; ++other) {
    if (other == Game.playerHouse || other == house) continue;
    const int loss = std::max(0, player.attitude[other] - 30) / (10 + Random(10));
    ChangeAttitudeBothWays(Game.playerHouse, other, -loss);
  }
  LowerCorpsGeneralStat(envoy, Experience::Loyalty);
  for (uint16_t corps : player.corpsList) {
    if (corps >= CorpsCount) continue;
    for (uint16_t member : Corps[corps].members) {
      if (member >= GeneralCount || Generals[member].status != 0) continue;
      uint8_t& loyalty = Generals[member].loyalty;
      const int loss = h / (10 + Random(10));
      if (loss == 0) continue;
      loyalty = static_cast<uint8_t>(loss >= loyalty ? 1 : loyalty - loss);
    }
  }
  FinishExecute(*this);
  return 0;
}
