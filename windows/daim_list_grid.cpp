// The house grid's cells for the level buttons and the house information command: every living
// house in its normal colours, or the houses of one level in red. Ids past the last house stay
// empty in every grid.

#include "app/gx_mdi_client.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "windows/daim_list_palette.h"
#include "windows/house_words.h"

namespace {

constexpr int Red = 2, Yellow = 6, White = 7;

}  // namespace

void FormatHouseCell(char* out, uint8_t house, const char* attitudeWord, const char* relationMark) {
  char name[16];
  FormatHouseName(name, house);
  FormatSjis(out, "%8s家 %4s %2s", name, attitudeWord, relationMark);
}

void ClearCellsPastTheLastHouse(DaimListClient& grid) {
  int last = static_cast<int>(HouseCount) - 1;
  while (last >= 0 && Houses[last].headGeneral == NoGeneral) --last;
  for (int h = last + 1; h < DaimListClient::CellCount; ++h) grid.SetItem(h, "", White);
}

void TGxMDIClient::FillHouseGrid(uint8_t mode, uint8_t filter) {
  if (!Ui.openFlags[OpenFlag::HouseList] || !daimListPalette || Game.playerHouse >= HouseCount) return;
  DaimListClient& grid = daimListPalette->Client();
  ClearCellsPastTheLastHouse(grid);
  HouseRecord& player = Houses[Game.playerHouse];
  for (uint8_t h = 0; h < HouseCount; ++h) {
    const HouseRecord& house = Houses[h];
    if (house.headGeneral == NoGeneral) continue;
    const bool own = h == Game.playerHouse;
    const bool ofLevel = house.rank + 1 == filter;
    int colour;
    if (mode == 0) {
      if (filter > 0 && !ofLevel) continue;
      colour = own ? Yellow : White;
    } else {
      if (!ofLevel && !own) continue;
      colour = ofLevel ? Red : White;
    }
    if (player.attitude[h] == 0) player.attitude[h] = 1;
    char text[FormatSjisCap];
    const char* word = own ? "----" : AttitudeWord(AttitudeLevel(player.attitude[h]));
    FormatHouseCell(text, h, word, RelationMark(HouseRelationCode(h)));
    grid.SetItem(h, text, colour);
  }
}
