/*
 * Runs the house information palette. SetLine holds four lines: Paint draws the first three, and
 * the fourth only prefixes the text sent to the message palette. SetupWindow starts in the
 * own-territory view. Each of the three buttons asks the game to show the provinces of one castle
 * relation and writes the fourth line with that view's label. hasMaster chooses the third button's
 * caption and label, and SetupWindow reads it, so it must be set before the window is created.
 */
#include "windows/info_house_palette.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "ui/palette_places.h"

namespace {

constexpr TColor Navy(0x800000u);
// A house with a master shows that master's lands under this button; any other house shows its
// vassals.
const char* BoundView(bool master) { return master ? "   [主家国]" : "   [従属国]"; }

}  // namespace

DaimInfoClient::DaimInfoClient()
    : TWindow(nullptr),
      ownButton(new TButton(this, OwnButtonId, "自国領", TRect(TPoint(220, 64), TSize(100, 24)))),
      allyButton(new TButton(this, AllyButtonId, "同盟国", TRect(TPoint(324, 64), TSize(100, 24)))),
      vassalButton(new TButton(this, VassalButtonId, "従属国", TRect(TPoint(428, 64), TSize(100, 24)))) {
  SetBkgndColor(Navy);
}

void DaimInfoClient::SetLine(int line, const char* text) {
  // A bad line or a text that is too long is dropped without a message box, unlike the list
  // windows.
  if (line < 0 || line >= 4 || std::strlen(text) >= LineBytes) return;
  std::strcpy(lines[line], text);
  // The lines share the client area, so all of it is repainted.
  if (created) Invalidate(false);
}

void DaimInfoClient::SetupWindow() {
  created = 1;
  char text[FormatSjisCap];
  FormatSjis(text, "%s   [自国領]", lines[3]);
  if (TGxMDIClient* game = FindGameObject(this)) game->ShowMessage(text);
  vassalButton->SetCaption(hasMaster ? "[主家国]" : "[従属国]");
}

// Paint covers the client with the pattern, so nothing is erased before it.
bool DaimInfoClient::EvEraseBkgnd(TDC&) { return true; }

void DaimInfoClient::Paint(TDC& dc, bool, const TRect& rect) {
  // Only the rectangle being painted is filled.
  dc.FillRectPattern(rect, PaletteBrush());
  if (Game.font16) dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor::Black());
  for (int i = 0; i < 3; ++i) dc.TextOut(0, 20 * i, lines[i]);
}

bool DaimInfoClient::EvCommand(int id) {
  switch (id) {
    case OwnButtonId: ShowView(CastleRelation::Own, "   [自国領]"); return true;
    case AllyButtonId: ShowView(CastleRelation::Ally, "   [同盟国]"); return true;
    // The third view's label follows hasMaster, as the button's caption does.
    case VassalButtonId: ShowView(CastleRelation::Bound, BoundView(hasMaster)); return true;
    default: return TWindow::EvCommand(id);
  }
}

void DaimInfoClient::ShowView(uint8_t kind, const char* view) {
  TGxMDIClient* game = FindGameObject(this);
  // Without a game object, neither the provinces nor the message change.
  if (!game) return;
  game->ShowRelationProvinces(kind);
  char text[FormatSjisCap];
  FormatSjis(text, "%s%s", lines[3], view);
  game->ShowMessage(text);
}

DaimInfoPalette::DaimInfoPalette(TWindow* parent, const char* title, DaimInfoClient* client)
    : PaletteFrame(parent, title, client ? client : new DaimInfoClient, DaimInfoClient::Size, OpenFlag::HouseInfo,
                   PaletteSlot::HouseInfo, PalettePlace::HouseReport) {}
