/*
 * Draws the province map palettes and links them both ways with castle information and the open
 * list. A SenClient owns a MapDib that loads the focused province's map and draws its castle icons
 * at setup and on ReloadMap. Paint copies the dirty part of that picture, adds a double white
 * frame at the marker and, in the information mode, the three-line strip below the map. A click
 * finds the castle under the point and, depending on the mark mode, opens its information palette,
 * hands it to the open list or scrolls that list to it. MarkRow runs the other way, framing the
 * castle of a list line; FormatProvinceInfo fills the strip's lines.
 */
#include "windows/province_map_palette.h"

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "platform/sjis_text.h"
#include "ui/palette_places.h"
#include "windows/castle_info_palette.h"
#include "windows/list_palette.h"

namespace {

constexpr uint16_t NoEntry = 0xFFFF;

// The castle a list line stands for in a mark mode, or NoCastle.
uint16_t CastleOfListEntry(int32_t mode, uint16_t id) {
  switch (mode) {
    case MarkMode::ListGenerals: {
      // A general's castle is the castle of his corps; an out-of-range id or a general with no
      // corps gives NoCastle.
      const uint16_t corps = id < GeneralCount ? Generals[id].corps : NoCorps;
      return corps < CorpsCount ? Corps[corps].castle : NoCastle;
    }
    case MarkMode::ListCastles: return id;
    case MarkMode::ListCorps: return id < CorpsCount ? Corps[id].castle : NoCastle;
    default: return NoCastle;
  }
}

// The open list, when there is one.
ListClient* OpenList(TWindow* window) {
  // No list is returned while the command list's open flag is off, whatever listPalette holds.
  if (!Ui.openFlags[OpenFlag::CommandList]) return nullptr;
  TGxMDIClient* game = FindGameObject(window);
  return game && game->listPalette ? &game->listPalette->Client() : nullptr;
}

// Copies as much of the text as fits the field, never half of a double-byte character.
template <size_t N>
void CopyWhole(char (&out)[N], const char* text) {
  size_t n = 0;
  while (text[n] != '\0') {
    // A lead byte counts as two bytes with its trail byte, unless the text ends right after it,
    // where it counts as one.
    const size_t width = IsSjisLeadByte(static_cast<unsigned char>(text[n])) && text[n + 1] != '\0' ? 2 : 1;
    // Stops before the first character that would leave no room for the NUL: with N = 40, 38 bytes
    // copied and a double-byte character next, 38 + 2 > 39 ends the copy at 38.
    if (n + width > N - 1) break;
    n += width;
  }
  std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace

SenClient::SenClient() : TWindow(nullptr), mapDib(std::make_unique<MapDib>(MapSize, MapSize)) {}

SenClient::~SenClient() = default;

void SenClient::SetupWindow() {
  mapDib->LoadProvinceMap(FindGameObject(this)->Sequencer());
  mapDib->DrawCastles();
}

// Each picture paints only its part of the dirty rectangle: a repaint of the strip alone gives the
// map an empty rectangle, which paints nothing.
void SenClient::Paint(TDC& dc, bool, const TRect& rect) {
  // Clipped to the map square, so the picture never paints over the strip below it.
  mapDib->PaintRect(dc, rect.Intersection(TRect(0, 0, MapSize, MapSize)));
  if (markerX != -1) {
    // Two white frames, 20 and 16 pixels square, inset 2 and 4 pixels from the marker's corner.
    dc.FrameRect(TRect(markerX + 2, markerY + 2, markerX + 22, markerY + 22), TColor::White());
    dc.FrameRect(TRect(markerX + 4, markerY + 4, markerX + 20, markerY + 20), TColor::White());
  }
  if (markMode == MarkMode::ProvinceInfo && !rect.Intersection(InfoStripRect()).IsEmpty()) PaintInfoStrip(dc);
}

void SenClient::PaintInfoStrip(TDC& dc) {
  dc.FillRectPattern(InfoStripRect(), PaletteBrush());
  // The font is selected only once it has been made.
  if (Game.font16) dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor::Black());
  // With MapSize 352 the lines sit at y = 354, 374 and 394.
  for (int i = 0; i < 3; ++i) dc.TextOut(36, MapSize + 2 + 20 * i, infoLines[i]);
}

// The picture covers the whole client: nothing is erased.
bool SenClient::EvEraseBkgnd(TDC&) { return true; }

void SenClient::EvLButtonUp(unsigned, const TPoint& point) {
  // lastCastle keeps the -1 of a miss, which Refresh tests before reopening a palette.
  lastCastle = mapDib->CastleAt(point.x, point.y);
  if (lastCastle == -1) return;
  switch (markMode) {
    case MarkMode::CastleInfo:
    case MarkMode::ProvinceInfo: OpenCastleInfo(lastCastle); break;
    case MarkMode::ListCastle: ForwardCastleToList(lastCastle); break;
    case MarkMode::ListGenerals: ScrollGeneralListTo(lastCastle); break;
    case MarkMode::ListCastles: ScrollCastleListTo(lastCastle); break;
    case MarkMode::ListCorps: ScrollCorpsListTo(lastCastle); break;
    default: break;
  }
}

TRect SenClient::MarkerSquare() const {
  return TRect(markerX, markerY, markerX + MapDib::IconSize, markerY + MapDib::IconSize);
}

void SenClient::ClearMarker() {
  if (markerX == -1) return;
  // The old square is invalidated while its coordinates are still known, so the next paint redraws
  // the map there without the frames.
  InvalidateRect(MarkerSquare(), false);
  markerX = markerY = -1;
}

void SenClient::MarkRow(int line) {
  if (line == -1) {
    ClearMarker();
    return;
  }
  // In the other mark modes a line leaves any marker as it is; only -1 clears it.
  if (markMode != MarkMode::ListGenerals && markMode != MarkMode::ListCastles && markMode != MarkMode::ListCorps)
    return;
  ClearMarker();
  const uint32_t entry = Game.listTop + static_cast<uint32_t>(line);
  if (entry >= ListRowCount) return;
  const uint16_t id = Game.listRows[entry].id;
  if (id == NoEntry) return;
  int x = 0, y = 0;
  // When CastlePosition returns nonzero, no marker is set, and the old one has already been
  // cleared.
  if (mapDib->CastlePosition(CastleOfListEntry(markMode, id), x, y) != 0) return;
  markerX = x;
  markerY = y;
  InvalidateRect(MarkerSquare(), false);
}

void SenClient::ReloadMap() {
  mapDib->LoadProvinceMap(FindGameObject(this)->Sequencer());
  mapDib->DrawCastles();
  Invalidate(false);
}

void SenClient::RedrawCastles() {
  mapDib->DrawCastles();
  Invalidate(false);
}

void SenClient::Refresh() {
  ReloadMap();
  // The palette is reopened only while it is open and the map is in castle-information mode.
  if (lastCastle != -1 && Ui.openFlags[OpenFlag::CastleInfo] && markMode == MarkMode::CastleInfo)
    OpenCastleInfo(lastCastle);
}

void SenClient::OpenCastleInfo(int32_t castle) {
  if (Ui.openFlags[OpenFlag::CastleInfo]) {
    // A modal window (the corps palette) is up: the castle palette under it must stay.
    TGxMDIClient* game = FindGameObject(this);
    // Outside sequencer state 2 the click is ignored, and the open palette stays.
    if (!game || !game->Sequencer().IsState(2)) return;
    const auto& children = Children();
    // The palette this map made last is deleted only while it is still one of this window's
    // children.
    if (std::find(children.begin(), children.end(), castlePalette) != children.end()) delete castlePalette;
  }
  // The new palette is a child of this map, which is what the check above looks for.
  castlePalette = new SiroDataPalette(this, "城情報");
  castlePalette->Client().SetCastle(castle);
  castlePalette->Create();
}

void SenClient::ForwardCastleToList(int32_t castle) {
  if (ListClient* list = OpenList(this)) list->PickMapCastle(castle);
}

void SenClient::ScrollGeneralListTo(int32_t castle) { ScrollListTo(MarkMode::ListGenerals, castle); }
void SenClient::ScrollCastleListTo(int32_t castle) { ScrollListTo(MarkMode::ListCastles, castle); }
void SenClient::ScrollCorpsListTo(int32_t castle) { ScrollListTo(MarkMode::ListCorps, castle); }

// The list's own scroll hook writes its lines from the new top, as after a scroll by the bar.
void SenClient::ScrollListTo(int32_t mode, int32_t castle) {
  ListClient* list = OpenList(this);
  if (!list || list->InHook()) return;
  // The search runs from entry 0, not from the current top, and stops at the first match.
  for (uint32_t entry = 0; entry < ListRowCount; ++entry) {
    const uint16_t id = Game.listRows[entry].id;
    if (id == NoEntry || CastleOfListEntry(mode, id) != castle) continue;
    // The game's top and the list's own top are set to the same entry before OnScroll writes the
    // lines.
    Game.listTop = static_cast<uint16_t>(entry);
    list->SetTop(static_cast<int>(entry));
    list->OnScroll();
    return;
  }
}

SenPalette::SenPalette(TWindow* parent)
    : PaletteFrame(parent, "国内地図", new SenClient, {SenClient::MapSize, SenClient::MapSize}, OpenFlag::ProvinceMap,
                   PaletteSlot::ProvinceMap, PalettePlace::ProvinceMap) {}

InfoSenPalette::InfoSenPalette(TWindow* parent, const char* title)
    : PaletteFrame(parent, title, new SenClient, {SenClient::MapSize, SenClient::MapSize + SenClient::InfoStripHeight},
                   OpenFlag::ProvinceInfo, PaletteSlot::ProvinceInfo, PalettePlace::ProvinceView) {
  // The mode is set before the lines are filled, so Paint draws the strip.
  Client().SetMarkMode(MarkMode::ProvinceInfo);
  FormatProvinceInfo(Client());
}

void FormatProvinceInfo(SenClient& client) {
  const uint8_t p = Game.curProvince;
  if (p >= ProvinceCount) return;
  ProvinceRecord& province = Provinces[p];
  int own = 0;
  // Counts the player's castles among firstCastle..lastCastle, capped at CastleCount, while total
  // uses the whole range: castles 10 to 14 with two owned give 2/5.
  for (uint32_t c = province.firstCastle; c <= province.lastCastle && c < CastleCount; ++c)
    own += Castles[c].ownerHouse == Game.playerHouse;
  const int total = province.lastCastle - province.firstCastle + 1;

  // The owner is brought up to date before it is read for the first line.
  UpdateProvinceOwner(p);
  char owner[FormatSjisCap] = "勢力混在";
  if (province.ownerHouse != NoHouse) {
    char name[16];
    FormatHouseName(name, province.ownerHouse);
    FormatSjis(owner, "%8s家", name);
  }
  // controlPct is stored for the acting house, where the province list shows the player's house.
  province.controlPct = ProvinceControl(p, static_cast<uint8_t>(Game.actingHouse));

  char text[FormatSjisCap];
  FormatSjis(text, "%6s国  %10s  石高  %2d/%2d", NameText(province.name).text, owner, province.koku / 10,
             province.kokuMax / 10);
  // Each line is cut at a character boundary to InfoLineBytes - 1 = 39 bytes.
  CopyWhole(client.infoLines[0], text);
  FormatSjis(text, "支配 %3d   収穫 %3d   鉱山  %2d/%2d", province.controlPct, province.harvest, province.mine / 10,
             province.mineMax / 10);
  CopyWhole(client.infoLines[1], text);
  FormatSjis(text, "住民 %3d   兵質 %3d   城数  %2d/%2d", province.residents, province.troopQuality, own, total);
  CopyWhole(client.infoLines[2], text);
}
