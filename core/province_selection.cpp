// Choosing the focused province on the national map.

#include "app/gx_mdi_client.h"
#include "core/game_windows.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"

namespace {

// Drawn on the focused province; mapColour keeps its real state, so the focus can be taken off
// later.
constexpr uint8_t Focused = 2;
constexpr uint8_t Plain = 4;

}  // namespace

void TGxMDIClient::SelectProvince(int x, int y) {
  if (!mapWindow) return;
  const int p = serviceWindows->ProvinceAt({x, y});
  // Every click is recorded, a click off every province as NoProvince, even when the focus does
  // not move.
  Game.pickProvince = static_cast<uint8_t>(p < 0 ? NoProvince : p);
  // Clicking the province already focused only refreshes the views.
  if (p >= 0 && p == Game.curProvince) {
    RefreshProvinceViews();
    return;
  }
  if (p < 0) return;
  // A province shown plain cannot take the focus.
  if (Provinces[p].mapColour != Plain) {
    if (Game.curProvince < ProvinceCount) DrawProvince(Game.curProvince, Provinces[Game.curProvince].mapColour);
    Game.curProvince = static_cast<uint8_t>(p);
    DrawProvince(Game.curProvince, Focused);
    // Each province's map record sits at its index times the record size in the file.
    sequencer.ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap, Game.curProvince * sizeof ProvinceMap);
    RefreshProvincePalette();
    OpenCommandPalette();
  }
  // An open province map is refreshed after any click on a province, whether the focus moved or
  // not.
  if (Ui.openFlags[OpenFlag::ProvinceMap]) RefreshProvinceViews();
}
