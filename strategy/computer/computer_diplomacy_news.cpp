// What the player is shown of a computer house's diplomacy and intrigue: display events that play
// once the house's politics turn is over.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/computer/computer_diplomacy.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"

using namespace computer_diplomacy;

namespace {

// MarkedProvince tags each province a house holds any part of (PostHouseProvinces);
// HighlightedProvince tags the one province a piece of news concerns.
constexpr int32_t MarkedProvince = 6, HighlightedProvince = 2;

}  // namespace

// Posts one KuniEvent for each province where the house's control is above 0; an out-of-range
// house posts nothing.
void computer::PostHouseProvinces(TGxMDIClient& game, uint8_t house) {
  if (house >= HouseCount) return;
  const HouseControlRow control(house);
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    if (control(p) > 0) game.Events().Post(new KuniEvent(p, MarkedProvince));
}

// The acting house's name fills nameBuf and the other's nameBuf2, so the format's first %s is the
// acting house. The other house's provinces are posted first, so callers call this before a change
// moves those provinces, then the map returns to the acting house's control.
void computer::PostRelationNews(TGxMDIClient& game, uint8_t other, const char* format) {
  const uint8_t h = ActingHouseId();
  FormatHouseName(Game.nameBuf, h);
  FormatHouseName(Game.nameBuf2, other);
  char text[FormatSjisCap];
  FormatSjis(text, format, Game.nameBuf, Game.nameBuf2);
  PostHouseProvinces(game, other);
  game.Events().Post(new MsgEvent(text, -1));
  game.Events().Post(new KuniColorEvent(h, MapForHouse));
}

// The map switches to MapForNews and back to MapForHouse around the news. The thinking line is
// shown again after the wait. A province of NoProvince skips the highlight.
void computer::PostNewsForPlayer(TGxMDIClient& game, uint8_t province, const char* text) {
  const uint8_t h = ActingHouseId();
  FormatHouseName(Game.nameBuf, h);
  char thinking[FormatSjisCap];
  FormatSjis(thinking, "%8s家の政略思考中", Game.nameBuf);
  game.Events().Post(new KuniColorEvent(h, MapForNews));
  if (province < ProvinceCount) game.Events().Post(new KuniEvent(province, HighlightedProvince));
  game.Events().Post(new DispMsgEvent(text));
  game.Events().Post(new WaitEvent(NewsWait));
  game.Events().Post(new DispMsgEvent(thinking));
  game.Events().Post(new KuniColorEvent(h, MapForHouse));
}
