// The game object's services run before the frame is built (the application makes the game object
// first): with no window yet they touch none and open none.

#include <gtest/gtest.h>

#include <functional>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "support/game_app.h"

namespace {

using ServicesBeforeTheFrame = GameAppTest;

bool AnyWindowOpen() {
  for (uint8_t flag : Ui.openFlags)
    if (flag) return true;
  return false;
}

TEST_F(ServicesBeforeTheFrame, TouchNoWindow) {
  struct Case {
    const char* service;
    std::function<void(TGxMDIClient&)> call;
  };
  const Case cases[] = {
      {"DrawProvince", [](TGxMDIClient& game) { game.DrawProvince(0, 2); }},
      {"FillMapPattern", [](TGxMDIClient& game) { game.FillMapPattern(); }},
      {"EndCommand", [](TGxMDIClient& game) { game.EndCommand(); }},
      {"EndCommandInput", [](TGxMDIClient& game) { game.EndCommandInput(); }},
      {"DestroyGamePalettes", [](TGxMDIClient& game) { game.DestroyGamePalettes(); }},
  };
  for (const Case& c : cases) {
    TGxMDIClient game;
    c.call(game);
    EXPECT_FALSE(AnyWindowOpen()) << c.service;
  }
}

}  // namespace
