// The court's envoy and the end of a game.

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "platform/event_loop.h"
#include "strategy/turns/end_checks.h"

namespace {

constexpr int EnvoyBlinks = 6;

}  // namespace

void TGxMDIClient::ShowCourtEnvoy() {
  ColourMap(Game.playerHouse, 1);
  ShowMessage("朝廷から特別な使者が来ました");
  PlaySoundEffect(CourtEnvoySound);
  for (int i = 0; i < EnvoyBlinks; ++i) {
    WaitMilliseconds(400);
    ColourMap(Game.playerHouse, 3);
    WaitMilliseconds(100);
    ColourMap(Game.playerHouse, 1);
  }
  WaitMilliseconds(1000);
  ShowMessage("");
  ColourMap(Game.playerHouse, 3);
}

void TGxMDIClient::EndGame(bool withReplay) {
  const uint8_t uiMode = Game.uiMode;
  Game.uiMode = 0;
  if (withReplay) RunEnding(EndingVariant::HistoryOnly);
  Game.uiMode = uiMode;
  Game.flowGame = 0;
  Game.flowSession = 0;
  GameOverFlag = 1;
}
