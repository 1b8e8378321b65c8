// The grid of the houses on the screen: each house's cell from its row.

#include "app/gx_mdi_client.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/commands/house_grid_rows.h"
#include "windows/daim_list_palette.h"
#include "windows/house_words.h"
#include "windows/list_rows.h"

void TGxMDIClient::ShowDaimyoList() {
  if (!Ui.openFlags[OpenFlag::HouseList] || !daimListPalette) return;
  DaimListClient& cells = daimListPalette->Client();
  for (int h = 0; h < static_cast<int>(HouseCount); ++h) {
    const ListRow& row = Game.listRows[h];
    char text[FormatSjisCap];
    switch (row.state & 0x7F) {
      case HouseRowState::Destroyed: FormatSjis(text, "%s", "-------- ---- --"); break;
      case HouseRowState::OwnHouse: FormatHouseCell(text, static_cast<uint8_t>(h), "----", "--"); break;
      default: FormatHouseCell(text, static_cast<uint8_t>(h), AttitudeWord(row.tag), RelationMark(row.amount)); break;
    }
    cells.SetItem(h, text, row.extraA);
  }
  // Destroyed houses show red dashes; the ids past the last house with a head show nothing.
  ClearCellsPastTheLastHouse(cells);
}
