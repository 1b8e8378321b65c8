// Step 0x03, between the phases: reports every broken link between generals, corps, castles and
// houses in a box, and repairs nothing.

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/format_sjis.h"

namespace {

// A corps whose first member slot is NoGeneral counts as unused, and every check below skips it.
bool CorpsInUse(const CorpsRecord& corps) { return corps.members[0] != NoGeneral; }

template <size_t N>
bool Lists(const uint16_t (&ids)[N], uint16_t id) {
  for (uint16_t entry : ids)
    if (entry == id) return true;
  return false;
}

}  // namespace

void TGxMDIClient::CheckData() {
  char text[FormatSjisCap];
  // Each box holds the script only while it is open, so several reports come one after another.
  auto report = [&] {
    SequencerPause pause(sequencer);
    MessageBox(this, text, "Data Check", MB_OK);
  };
  // First pass: a member whose general record names another corps; member ids of GeneralCount or
  // more are skipped.
  for (uint16_t c = 0; c < CorpsCount; ++c) {
    if (!CorpsInUse(Corps[c])) continue;
    for (uint16_t member : Corps[c].members) {
      if (member >= GeneralCount || Generals[member].corps == c) continue;
      FormatSjis(text, "武将データ内の軍団番号が正しくありません[%4X]", member);
      report();
    }
  }
  // Second pass: a corps whose castle is out of range, or whose castle's garrison does not list
  // it.
  for (uint16_t c = 0; c < CorpsCount; ++c) {
    if (!CorpsInUse(Corps[c])) continue;
    const uint16_t castle = Corps[c].castle;
    if (castle >= CastleCount) {
      FormatSjis(text, "軍団データ内の地点情報が正しくありません[%4x:%4x]", c, castle);
      report();
    } else if (!Lists(Castles[castle].garrison, c)) {
      FormatSjis(text, "城データの軍団情報と軍団データの城情報が一致しません[%4x]", c);
      report();
    }
  }
  // Third pass: a general whose in-range corps does not list it among its members; corps ids of
  // CorpsCount or more are not checked.
  for (uint16_t g = 0; g < GeneralCount; ++g) {
    const uint16_t corps = Generals[g].corps;
    if (corps >= CorpsCount || Lists(Corps[corps].members, g)) continue;
    FormatSjis(text, "武将[%3d]データの軍団情報が正しくありません", g);
    report();
  }
  for (uint8_t h = 0; h < HouseCount; ++h) {
    const HouseRecord& house = Houses[h];
    // Houses with no head, or whose head has no corps, are skipped; for the rest, each corps of
    // the house standing in a castle owned by another house is reported.
    if (house.headGeneral == NoGeneral || Generals[house.headGeneral].corps == NoCorps) continue;
    for (uint16_t corps : house.corpsList) {
      if (corps >= CorpsCount) continue;
      const uint16_t castle = Corps[corps].castle;
      if (castle >= CastleCount || Castles[castle].ownerHouse == h) continue;
      FormatSjis(text, "大名[%2d]の軍団[%4x]が正しい城[%3d]にいません", h, corps, castle);
      report();
    }
  }
}
