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

using namespace computer_diplomacy;

namespace {

constexpr int32_t MarkedProvince = 6, HighlightedProvince = 2;

}  // namespace

void TGxMDIClient::PostHouseProvinces(uint8_t house) {
  if (house >= HouseCount) return;
  const HouseControlRow control(house);
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    if (control(p) > 0) events->Post(new KuniEvent(p, MarkedProvince));
}

void TGxMDIClient::PostRelationNews(uint8_t other, const char* format) {
  const uint8_t h = ActingHouseId();
  FormatHouseName(Game.nameBuf, h);
  FormatHouseName(Game.nameBuf2, other);
  char text[FormatSjisCap];
  FormatSjis(text, format, Game.nameBuf, Game.nameBuf2);
  PostHouseProvinces(other);
  events->Post(new MsgEvent(text, -1));
  events->Post(new KuniColorEvent(h, MapForHouse));
}

void TGxMDIClient::PostNewsForPlayer(uint8_t province, const char* text) {
  const uint8_t h = ActingHouseId();
  FormatHouseName(Game.nameBuf, h);
  char thinking[FormatSjisCap];
  FormatSjis(thinking, "%8s家の政略思考中", Game.nameBuf);
  events->Post(new KuniColorEvent(h, MapForNews));
  if (province < ProvinceCount) events->Post(new KuniEvent(province, HighlightedProvince));
  events->Post(new DispMsgEvent(text));
  events->Post(new WaitEvent(NewsWait));
  events->Post(new DispMsgEvent(thinking));
  events->Post(new KuniColorEvent(h, MapForHouse));
}
