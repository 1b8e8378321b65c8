// 使者派遣: an envoy improves the relation with a house, which may then offer an alliance; the
// houses' new attitudes are shown in a result grid.

#include <algorithm>
#include <cstdint>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/diplomacy_commands.h"

using namespace diplomacy;

int diplomacy::AllianceFactor(int playerKoku, int comparedKoku) {
  if (comparedKoku == 0) return MaxRise;
  return std::min((playerKoku - comparedKoku) * 10 / (2 * comparedKoku) + 10, MaxRise);
}

namespace {

// Whether no house stands higher in the house's attitudes than the player. A fallen house counts:
// the goodwill toward it is kept for the day its heir restores it.
bool LikesPlayerBest(uint8_t house) {
  const HouseRecord& h = Houses[house];
  for (uint8_t other = 0; other < HouseCount; ++other)
    if (other != house && other != Game.playerHouse && h.attitude[other] > h.attitude[Game.playerHouse]) return false;
  return true;
}

// Whether the house offers an alliance, weighing the player's size against its own (or its
// overlord's) and how it feels toward him.
bool OffersAlliance(uint8_t house) {
  const HouseRecord& h = Houses[house];
  HouseKoku(Game.playerHouse);
  HouseKoku(house);
  int compared, reluctance;
  if (h.overlord == house) {
    compared = h.totalKoku;
    reluctance = LikesPlayerBest(house) ? 60 : 80;
  } else {
    HouseKoku(h.overlord);
    compared = Houses[h.overlord].totalKoku;
    reluctance = h.attitude[Game.playerHouse] > h.attitude[h.overlord] ? 100 : 200;
  }
  const int factor = AllianceFactor(Player().totalKoku, compared);
  if (FreeRelationSlot(Game.playerHouse) == NoSlot || FreeRelationSlot(house) == NoSlot) return false;
  return Random(100) + 5 * reluctance < 5 * (factor + Player().attitude[house]);
}

// The alliance asked for, and its fee paid again; the last news is shown once more.
void AnswerOffer(TGxMDIClient& game, uint8_t house, uint32_t fee) {
  char question[FormatSjisCap], name[16];
  FormatHouseName(name, house);
  FormatSjis(question, "%8s家が、不戦同盟を求めてきました\n不戦同盟を結びますか？", name);
  if (game.Confirm(game.Windows().HouseGridOwner(), question, " 決定 ", " 中止 ") != 0) {
    ChangeAttitudeBothWays(Game.playerHouse, house, -(5 + Random(10)));
    Tell(game, "%8s家との関係が、悪化しました", house);
    return;
  }
  MakeAlliance(Game.playerHouse, house);
  TellAndWait(game, "当家は、%8s家と不戦同盟を結びました", house);
  char last[FormatSjisCap];
  if (Player().money < fee) {
    FormatSjis(last, "%s", "同盟締結費用が払えませんでした");
    game.ShowResultMessage(last);
    game.ShowWaitWindow(ResultWaitTicks);
    ChangeAttitudeBothWays(Game.playerHouse, house, -(15 + Random(15)));
  } else {
    Player().money -= fee;
    FormatSjis(last, "同盟締結費用、%4dを払いました", static_cast<int>(fee));
    game.ShowResultMessage(last);
    game.ShowWaitWindow(ResultWaitTicks);
  }
  game.ShowMessage(last);
  game.ShowWaitWindow(ResultWaitTicks);
}

// The houses' attitudes as they are now, in a grid only to be read, in place of the envoy grid;
// the house palette beside it shows what the envoy cost.
void ShowResultGrid(TGxMDIClient& game) {
  game.RedrawInfoPalettes();
  game.Windows().OpenEnvoyResultGrid("大名一覧(使者派遣結果)");
  game.Windows().FillCommandHouseGrid();
  SequencerPause pause(game.Sequencer());
  game.Windows().RunHouseGrid();
}

}  // namespace

uint16_t TGxMDIClient::SendEnvoyExecute(uint8_t house) {
  HouseRecord& player = Player();
  HouseRecord& target = Houses[house];
  const uint32_t fee = uint32_t{RankFee(EnvoyFee, player.rank)} + RankFee(EnvoyFee, target.rank);
  if (!AskAboutHouse(*this, house, "%8s家に使者を送ります(費用%4d)", static_cast<int>(fee))) return 1;
  const uint16_t envoy = EnvoyCorps(*this);
  HideLists(*this);
  target.negotiated = 1;
  player.money = player.money > fee ? player.money - fee : 0;
  player.cp = static_cast<uint8_t>(std::max(0, player.cp - 1));

  const int gain = std::max((EnvoySkill(*this) + player.prestige) * 10 / (30 + Random(30)), 1);
  ChangeAttitudeBothWays(Game.playerHouse, house, std::min(gain, MaxRise));
  Tell(*this, "%8s家との関係が、改善されました", house);

  if (player.overlord == Game.playerHouse && HouseRelationCode(house) == 0 && OffersAlliance(house))
    AnswerOffer(*this, house, fee);

  EnvoyReturns(envoy);
  ShowResultGrid(*this);
  HideLists(*this);
  FinishExecute(*this);
  return 0;
}
