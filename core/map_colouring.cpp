// Colouring the national map: each province's state byte, and its piece drawn to match.

#include "app/gx_mdi_client.h"
#include "core/game_windows.h"
#include "gfx/main_dib.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

// The state bytes kept in mapColour and handed to DrawProvince; ResetMap draws every province as
// Plain, and province selection refuses the focus to a province whose stored state is Plain.
constexpr uint8_t Highlighted = 2;
constexpr uint8_t Partly = 3;
constexpr uint8_t Plain = 4;
constexpr uint8_t Marked = 6;

// The state of a province by the player's relations of one kind (0 allies, 1 vassals).
uint8_t RelatedHousesState(uint8_t province, uint8_t kind) {
  // Highlighted, once reached, is never lowered: a later related house with less than 80 cannot
  // turn it back to Partly. For example, an ally holding 90 and then one holding 30 gives
  // Highlighted, in either order.
  uint8_t state = Plain;
  // With no valid player house every province stays Plain.
  if (Game.playerHouse >= HouseCount) return state;
  const HouseRecord& player = Houses[Game.playerHouse];
  for (size_t i = 0; i < RelatedHouseSlots; ++i) {
    const uint8_t house = player.relatedHouses[i];
    if (house >= HouseCount || player.relationKind[i] != kind) continue;
    const uint8_t control = ProvinceControl(province, house);
    if (control >= 80)
      state = Highlighted;
    else if (control > 0 && state != Highlighted)
      state = Partly;
  }
  return state;
}

// Mode 0 marks provinces where the house owns a garrisoned castle, mode 1 grades the house's
// control (0, under 80, 80 and up), modes 2 and 5 go by allies and vassals, mode 4 marks any
// control, and any other mode, 3 included, gives Plain.
uint8_t StateFor(uint8_t province, uint8_t house, int16_t mode) {
  switch (mode) {
    case 0: return house < HouseCount && !TGxMDIClient::LacksGarrison(province, house) ? Marked : Plain;
    case 1: {
      const uint8_t control = ProvinceControl(province, house);
      return control == 0 ? Plain : control < 80 ? Partly : Highlighted;
    }
    case 2: return RelatedHousesState(province, 0);
    case 4: return ProvinceControl(province, house) > 0 ? Marked : Plain;
    case 5: return RelatedHousesState(province, 1);
    default: return Plain;
  }
}

}  // namespace

void TGxMDIClient::DrawProvince(uint8_t province, uint8_t code) {
  if (province >= ProvinceCount) return;
  if (MainDib* map = serviceWindows->NationalMapSurface()) map->DrawProvince(province, code);
}

void TGxMDIClient::FillMapPattern() {
  if (MainDib* map = serviceWindows->NationalMapSurface()) map->TileRankPattern();
}

// The bare map: the base picture inside the frame, every province plain.
void TGxMDIClient::ResetMap() {
  // Only in UI mode 0 and with a map window; the base picture is drawn at (8, 8) without taking
  // its colours.
  if (Game.uiMode != 0 || !mapWindow) return;
  serviceWindows->NationalMapSurface()->LoadPicture(".\\MAP000.BMP", 8, 8, false);
  serviceWindows->RepaintNationalMap();
  for (uint8_t p = 0; p < ProvinceCount; ++p) DrawProvince(p, Plain);
}

void TGxMDIClient::ColourMap(uint8_t house, int16_t mode) {
  if (!mapWindow) return;
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    // Storing the state first lets SelectProvince redraw a province in its own colour when the
    // focus leaves it.
    Provinces[p].mapColour = StateFor(p, house, mode);
    DrawProvince(p, Provinces[p].mapColour);
  }
}

bool TGxMDIClient::LacksGarrison(uint8_t province, uint8_t house) {
  const ProvinceRecord& p = Provinces[province];
  // The castle range is inclusive at both ends and cut at CastleCount; an empty range (firstCastle
  // past lastCastle) gives true.
  for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c)
    if (Castles[c].ownerHouse == house && Castles[c].garrison[0] != NoCorps) return false;
  return true;
}
