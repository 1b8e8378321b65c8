// The court's envoy and the end of a game.

#include "app/gx_mdi_client.h"
#include "model/ending_variants.h"
#include "model/game_state.h"
#include "platform/event_loop.h"
#include "strategy/turns/end_checks.h"
#include "strategy/turns/turns.h"

namespace {

// Six rounds of 400 ms in mode 1 and 100 ms in mode 3, then 1 s more: about 4 s before the message
// clears.
constexpr int EnvoyBlinks = 6;

}  // namespace

void turns::ShowCourtEnvoy(TGxMDIClient& game) {
  game.ColourMap(Game.playerHouse, 1);
  game.ShowMessage("朝廷から特別な使者が来ました");
  game.PlaySoundEffect(CourtEnvoySound);
  for (int i = 0; i < EnvoyBlinks; ++i) {
    WaitMilliseconds(400);
    game.ColourMap(Game.playerHouse, 3);
    WaitMilliseconds(100);
    game.ColourMap(Game.playerHouse, 1);
  }
  WaitMilliseconds(1000);
  game.ShowMessage("");
  game.ColourMap(Game.playerHouse, 3);
}

void turns::EndGame(TGxMDIClient& game, bool withReplay) {
  const uint8_t uiMode = Game.uiMode;
  Game.uiMode = 0;
  // uiMode is 0 only while the replay runs and is restored after; MarkGameOver leaves it at 0.
  if (withReplay) game.RunEnding(EndingVariant::HistoryOnly);
  Game.uiMode = uiMode;
  // The same flags as MarkGameOver, so CheckGameEnd tears the game down.
  Game.flowGame = 0;
  Game.flowSession = 0;
  GameOverFlag = 1;
}
