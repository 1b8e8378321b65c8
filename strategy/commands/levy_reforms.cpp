// 兵農分離 and 郷士制度: once a turn the player may raise the house's mobilisation by its step or
// lower it by ten. Neither opens a list: a question, then the news, then the command ends.

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"

namespace {

constexpr int FullMobilisation = 100;
constexpr uint8_t GoshiDrop = 10;

// The reform's answer: the new mobilisation told under the command's title, a pause to read it.
void TellMobilisation(TGxMDIClient& game, const char* format, uint8_t mobilisation) {
  char text[FormatSjisCap];
  FormatSjis(text, format, mobilisation);
  game.ShowSpeakerMessage(Game.cmdTitle, text);
  game.RefreshDaimyoPalette();
  game.ShowWaitWindow(10);
}

}  // namespace

void TGxMDIClient::CmdSeparateFarmers() {
  std::strcpy(Game.cmdTitle, "［軍備：兵農分離］");
  if (ConfirmOnClient("兵農分離を行ないますか(CP 5)", " 決定 ", " 中止 ") == 0) {
    HouseRecord& h = Houses[Game.playerHouse];
    h.cp = static_cast<uint8_t>(h.cp - 5);
    h.reformDone = 1;
    h.mobilisation = static_cast<uint8_t>(std::min(FullMobilisation, h.mobilisation + h.mobilisationStep));
    TellMobilisation(*this, "動員率が、%3d％に上がりました", h.mobilisation);
  }
  EndCommand();
}

// The command has its own title, so that its news does not go out untitled.
void TGxMDIClient::CmdGoshiSystem() {
  std::strcpy(Game.cmdTitle, "［軍備：郷士制度］");
  if (ConfirmOnClient("郷士制度を行ないますか(CP 2)", " 決定 ", " 中止 ") == 0) {
    HouseRecord& h = Houses[Game.playerHouse];
    h.cp = static_cast<uint8_t>(h.cp - 2);
    h.reformDone = 1;
    h.mobilisation = h.mobilisation < GoshiDrop ? 0 : static_cast<uint8_t>(h.mobilisation - GoshiDrop);
    TellMobilisation(*this, "動員率が、%3d％に下がりました", h.mobilisation);
  }
  EndCommand();
}
