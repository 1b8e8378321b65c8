// What the player sees of his battle before and after it: the attack told on the message line, and
// the battle province's map shown for a moment over the national map.

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "war/battle/battle_notices.h"
#include "war/window/battle_window.h"
#include "windows/province_map_palette.h"

namespace {

constexpr uint8_t BattleProvinceLit = 2;

bool Watched() { return BattleWork.viewMode != ViewNoHumanSide; }

void ReadProvinceMap(TGxMDIClient& game, uint8_t province) {
  game.Sequencer().ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap, province * sizeof ProvinceMap);
}

// The battle province's map for the duration of `show`, then closed, the focused province and its
// castle positions the player's again.
template <class Show>
void ShowBattleProvinceMap(TGxMDIClient& game, Show show) {
  const uint8_t focused = Game.curProvince;
  const uint8_t province = static_cast<uint8_t>(BattleWork.province);
  Game.curProvince = province;
  ReadProvinceMap(game, province);
  show();
  if (Ui.openFlags[OpenFlag::ProvinceMap]) delete game.senPalette;
  game.senPalette = nullptr;
  Game.curProvince = focused;
  if (focused < ProvinceCount) ReadProvinceMap(game, focused);
}

// The open province map, its clicks doing nothing while the battle pauses over it.
void PauseOverMap(TGxMDIClient& game) {
  if (Ui.openFlags[OpenFlag::ProvinceMap]) game.senPalette->Client().SetMarkMode(MarkMode::Inert);
  BattlePause();
}

}  // namespace

void BattleClient::AnnounceInvasion() {
  if (!Watched()) return;
  char text[FormatSjisCap];
  FormatSjis(text, "%8sが、%6s城に攻め込みました", BattleWork.sides[BattleWork.attackerSide].name,
             NameText(Castles[BattleWork.castle].name).text);
  Game().ShowMessage(text);
  BattlePause();
}

void BattleClient::EndInvasionMessage() {
  if (Watched()) Game().ShowMessage("");
}

void BattleClient::ShowBattleProvince() {
  if (!Watched()) return;
  TGxMDIClient& game = Game();
  ShowBattleProvinceMap(game, [&] {
    ::Game.uiMode = 1;
    game.RefreshInfoPalettes();
    game.OpenProvinceMap();
    char text[FormatSjisCap];
    FormatSjis(text, BattleWork.viewMode == ViewPlayerAttacks ? "%6s城に攻め込みました" : "%6s城に攻め込まれました",
               NameText(Castles[BattleWork.castle].name).text);
    BattleNotice(text);
    PauseOverMap(game);
  });
}

void BattleClient::RestoreShownProvince() {
  if (!Watched()) return;
  TGxMDIClient& game = Game();
  game.FillMapPattern();
  ::Game.uiMode = 0;
  game.RefreshInfoPalettes();
  game.ResetMap();
  if (Ui.openFlags[OpenFlag::MapChild]) game.DrawProvince(static_cast<uint8_t>(BattleWork.province), BattleProvinceLit);
  MarkCastleRelations(::Game.playerHouse);
  ShowBattleProvinceMap(game, [&] {
    game.OpenProvinceMap();
    PauseOverMap(game);
  });
}
