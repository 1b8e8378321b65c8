/*
 * Builds and draws the castle rows of the command lists: the player's own castles in the focused
 * province, or the castles not the player's that a given castle links to. Each row's state comes
 * from its command rule. The lines show on two pages chosen by Game.listPage, and the cost footers
 * show only for commands that ask for them.
 */
#include "app/gx_mdi_client.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/commands/list_row_rules.h"
#include "windows/list_palette.h"
#include "windows/list_rows.h"

void TGxMDIClient::BuildCastleList() {
  ListRowWriter rows;
  const CastleRange range = FocusedProvinceCastles();
  // The range includes last. A null row from Append means the list is full, so the loop stops.
  for (uint16_t c = range.first; c <= range.last; ++c) {
    if (!PlayerOwnsCastle(c)) continue;
    ListRow* row = rows.Append(c);
    if (!row) break;
    row->state = OwnCastleRowRefused(Castles[c], c);
  }
  FinishListRows(*this, rows, {7, 6, 2, 2});
}

void TGxMDIClient::BuildNeighbourCastleList(uint16_t castle) {
  ListRowWriter rows;
  // A castle out of range gives an empty list, which is still finished and drawn.
  if (castle < CastleCount) {
    for (uint16_t link : Castles[castle].links) {
      const uint16_t linked = LinkCastle(link);
      if (linked >= CastleCount || PlayerOwnsCastle(linked)) continue;
      rows.Append(linked)->state = NeighbourCastleRowRefused(Castles[linked]);
    }
  }
  FinishListRows(*this, rows, {7, 6, 6, 2});
}

void TGxMDIClient::ShowCastleList() {
  static const char* const headers[2] = {"  城   レベル 地形 兵糧 城下町", "  城   レベル 地形 兵糧  軍  将"};
  ShowWholeList(*this, headers, &TGxMDIClient::ShowCastleRows, &TGxMDIClient::ShowCastleFooter);
}

void TGxMDIClient::ShowCastleRows() { ShowListLines(*this, &TGxMDIClient::SetCastleListItem); }

void TGxMDIClient::SetCastleListItem(int line) {
  static const char* const dashed[2] = {"------  -----  ---  ---  -----", "------  -----  ---  ---  --  --"};
  const ListRow* row = RowToDraw(*this, line, CastleCount, dashed);
  if (!row) return;
  char text[FormatSjisCap];
  const CastleRecord& castle = Castles[row->id];
  const NameText name(castle.name);
  // The levels or provisions picked so far show before the command is carried out.
  const int level = castle.level + (Game.commandId == Id(CommandId::CastleWorks) ? row->tag : 0);
  const int provisions = castle.provisions + (Game.commandId == Id(CommandId::AddProvisions) ? row->tag : 0);
  // Page 0 ends with the town and its maximum, page 1 with the counts of corps and generals in the
  // castle.
  if (Game.listPage == 0)
    FormatSjis(text, "%6s  %2d/%2d  +%2d %3d%% %3d/%-3d", name.text, level, castle.levelMax, castle.terrain, provisions,
               castle.town, castle.townMax);
  else
    FormatSjis(text, "%6s  %2d/%2d  +%2d %3d%%  %2d  %2d", name.text, level, castle.levelMax, castle.terrain,
               provisions, CountCastleCorps(row->id), CountCastleGenerals(row->id));
  DrawListLine(*this, line, text, RowColourType(*row), false);
}

void TGxMDIClient::ShowCastleFooter() {
  ListClient* list = OpenListClient(*this);
  if (list && CommandShowsCostFooter(CostFooter::Castles)) ShowCpAndCostFooters(*list);
}
