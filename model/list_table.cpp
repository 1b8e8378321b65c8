/*
 * Bounds the focused province's castles, tests the player's ownership, and turns a list entry into
 * its row only when the row's id names a corps or a castle.
 */
#include "model/list_table.h"

#include <algorithm>

#include "model/world_tables.h"

CastleRange FocusedProvinceCastles() {
  // {1, 0} is empty because first exceeds last; the clamp keeps last a valid castle index.
  if (Game.curProvince >= ProvinceCount) return {1, 0};
  const ProvinceRecord& province = Provinces[Game.curProvince];
  return {province.firstCastle, std::min<uint16_t>(province.lastCastle, CastleCount - 1)};
}

bool PlayerOwnsCastle(uint16_t castle) {
  return castle < CastleCount && Game.playerHouse < HouseCount && Castles[castle].ownerHouse == Game.playerHouse;
}

namespace {

ListRow* RowNaming(int32_t entry, unsigned idLimit) {
  if (entry < 0 || entry >= static_cast<int32_t>(ListRowCount)) return nullptr;
  ListRow& row = Game.listRows[entry];
  // Corps and castle rows share this test and differ only in the id limit.
  return row.id < idLimit ? &row : nullptr;
}

}  // namespace

ListRow* CorpsRow(int32_t entry) { return RowNaming(entry, CorpsCount); }
ListRow* CastleRow(int32_t entry) { return RowNaming(entry, CastleCount); }
