/*
 * Shows a castle's picture, four summary lines and one button per garrison corps. A corps button
 * opens a modal palette that lists that corps' members and totals. SetCastle and SetCorps format
 * everything into fixed buffers through CopyShorter, and Paint only draws those buffers on the
 * relation-coloured background. SetupWindow copies the stored corps lines into the buttons'
 * captions and enable states, so SetCastle must run before it for the buttons to show them. A
 * click on the castle picture opens the castle's profile, and a click on a member line opens that
 * general's profile, both through the game object found from the window.
 */
#include "windows/castle_info_palette.h"

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/bitmap_resources.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "ui/palette_places.h"

namespace {

constexpr int CastlePicturesResource = 7;
// Castle pictures sit side by side in one bitmap, 64 px each, so Paint reads picture 3 from x 192.
constexpr TSize CastlePictureSize{64, 56};
constexpr TPoint CastlePicturePlace{4, 4};
constexpr TPoint CastleLinePlaces[4] = {{88, 4}, {88, 26}, {88, 48}, {16, 70}};
constexpr TSize CastleClientSize{250, 170};
constexpr TSize CorpsClientSize{392, 128};
constexpr int CorpsLineHeight = 20;

// Own navy, another house's dark red, an ally's dark green, an overlord's or vassal's olive.
constexpr TColor RelationColours[4] = {TColor(0x800000u), TColor(0x000080u), TColor(0x008000u), TColor(0x009292u)};

// A relation with no colour of its own leaves the window's background as it was.
void SetRelationBackground(TWindow& window, uint16_t castle) {
  const uint8_t relation = Castles[castle].relation;
  if (relation < std::size(RelationColours)) window.SetBkgndColor(RelationColours[relation]);
}

template <size_t N>
bool CopyShorter(char (&out)[N], const char* text) {
  // Copies only when the text and its terminator fit. Otherwise out keeps its old contents and
  // false is returned, so an over-long line leaves the previous one showing.
  if (std::strlen(text) >= N) return false;
  std::strcpy(out, text);
  return true;
}

}  // namespace

// ---- the castle palette ----

SiroDataClient::SiroDataClient() : TWindow(nullptr), castlePictures(LoadBitmapResource(CastlePicturesResource)) {
  // Placeholder captions, which SetupWindow replaces with the formatted corps lines. The buttons
  // sit below the four text lines, from y 96 in 24 px steps.
  static const char* const Captions[CorpsButtons] = {"g1", "g2", "g3"};
  for (int s = 0; s < CorpsButtons; ++s)
    corpsButtons[s] =
        new TButton(this, FirstCorpsButton + s, Captions[s], TRect(TPoint(2, 96 + 24 * s), TSize(248, 24)));
}

void SiroDataClient::SetCastle(uint16_t c) {
  if (c >= CastleCount) return;
  castle = c;
  const CastleRecord& record = Castles[c];
  SetRelationBackground(*this, c);
  picture = record.picture;

  // Kept when the formatted house text does not fit these 16 bytes.
  char owner[16] = "独立勢力";
  if (record.ownerHouse != Independents) {
    char house[16];
    FormatHouseName(house, record.ownerHouse);
    char text[FormatSjisCap];
    FormatSjis(text, "%6s家", house);
    CopyShorter(owner, text);
  }
  char text[FormatSjisCap];
  FormatSjis(text, "%6s城 %8s", NameText(record.name).text, owner);
  SetLine(0, text);
  FormatSjis(text, "Lv %2d/%2d  地形 +%2d", record.level, record.levelMax, record.terrain);
  SetLine(1, text);
  FormatSjis(text, "町%3d/%-3d 兵糧 %3d", record.town, record.townMax, record.provisions);
  SetLine(2, text);
  FormatSjis(text, "兵士数 %5u   鉄炮数 %5u", CountCastleSoldiers(c) * 10u, CountCastleGuns(c) * 10u);
  SetLine(3, text);

  for (int s = 0; s < CorpsButtons; ++s) {
    const uint16_t k = record.garrison[s];
    // An empty garrison slot gets a dashed line and a disabled button.
    if (k >= CorpsCount) {
      SetCorpsLine(s, "------------------ --- --   ", false);
      continue;
    }
    const CorpsRecord& corps = Corps[k];
    const NameText leader = GeneralNameOf(corps.members[0]);
    if (record.ownerHouse == Independents) {
      FormatSjis(text, "%12s勢力 %3d %2d", leader.text, corps.morale, corps.fatigue);
    } else {
      // The new-vassal mark wins over the lender-house mark when a corps has both.
      const char* mark = (corps.flags & CorpsFlag::NewVassal) ? "臣" : corps.lenderHouse != NoHouse ? "援" : "  ";
      FormatSjis(text, "%12s軍団 %3d %2d %2s", leader.text, corps.morale, corps.fatigue, mark);
    }
    FormatFamilyName(text);
    SetCorpsLine(s, text, true);
  }
}

void SiroDataClient::SetLine(int line, const char* text) {
  if (line >= 0 && line < 4) CopyShorter(lines[line], text);
}

void SiroDataClient::SetCorpsLine(int slot, const char* text, bool enabled) {
  // The enabled flag changes only when the text was stored, so a rejected line keeps both its old
  // text and its old state.
  if (slot < 0 || slot >= CorpsButtons || !CopyShorter(corpsLines[slot].text, text)) return;
  corpsLines[slot].enabled = enabled;
}

// Reads the lines SetCastle stored; a later SetCastle call changes only the stored lines, not the
// buttons.
void SiroDataClient::SetupWindow() {
  for (int s = 0; s < CorpsButtons; ++s) {
    corpsButtons[s]->SetFont(*Game.font16);
    corpsButtons[s]->SetCaption(corpsLines[s].text);
    corpsButtons[s]->EnableWindow(corpsLines[s].enabled);
  }
}

// Paint covers the client with the relation's colour, so nothing is erased before it.
bool SiroDataClient::EvEraseBkgnd(TDC&) { return true; }

void SiroDataClient::Paint(TDC& dc, bool, const TRect&) {
  EraseBackground(dc);
  dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor::White());
  const TPoint source(CastlePictureSize.cx * picture, 0);
  dc.DrawDib(CastlePicturePlace.x, CastlePicturePlace.y, castlePictures, TRect(source, CastlePictureSize));
  for (int i = 0; i < 4; ++i) dc.TextOut(CastleLinePlaces[i].x, CastleLinePlaces[i].y, lines[i]);
}

void SiroDataClient::EvLButtonUp(unsigned, const TPoint& point) {
  // The bounds are the 64 by 56 picture drawn at (4, 4), both edges included: 4 + 63 = 67 and 4 +
  // 55 = 59.
  const bool onPicture = point.x >= 4 && point.x <= 67 && point.y >= 4 && point.y <= 59;
  if (!onPicture) return;
  if (TGxMDIClient* game = FindGameObject(this)) game->ShowCastleProfile(castle);
}

bool SiroDataClient::EvCommand(int id) {
  // Ids outside the corps-button range go to the base handler; a corps button maps to its garrison
  // slot, id minus FirstCorpsButton.
  if (id < FirstCorpsButton || id >= FirstCorpsButton + CorpsButtons) return TWindow::EvCommand(id);
  ShowCorps(id - FirstCorpsButton);
  return true;
}

// The corps palette runs modally with the sequencer paused, so main-loop ticks meanwhile run no steps.
void SiroDataClient::ShowCorps(int slot) {
  const uint16_t corps = Castles[castle].garrison[slot];
  TGxMDIClient* game = FindGameObject(this);
  if (corps >= CorpsCount || !game) return;
  // The pause lasts until this function returns, which is after the modal Execute has ended.
  SequencerPause pause(game->Sequencer());
  GunDataPalette palette(this, "軍団情報");
  palette.Client().SetCorps(castle, corps);
  palette.Execute();
}

namespace {

// Where the castle palette goes until it is moved: where the province-info palette stands when it
// is open, else where the province map stands (or would stand, never placed).
TPoint CastleSlotSeed() {
  PalettePos& pos = Ui.palettePos[PaletteSlot::CastleInfo];
  // Only a never-placed slot is seeded; once the palette has a position, it is not overwritten
  // here.
  if (pos.x == PalettePos::NeverPlaced)
    pos = Ui.palettePos[Ui.openFlags[OpenFlag::ProvinceInfo] ? PaletteSlot::ProvinceInfo : PaletteSlot::ProvinceMap];
  return PalettePlace::ProvinceMap;
}

}  // namespace

SiroDataPalette::SiroDataPalette(TWindow* parent, const char* title, SiroDataClient* client)
    : PaletteFrame(parent, title, client ? client : new SiroDataClient, CastleClientSize, OpenFlag::CastleInfo,
                   PaletteSlot::CastleInfo, CastleSlotSeed()) {}

// ---- the corps palette ----

void GunDataClient::SetCorps(uint16_t castle, uint16_t k) {
  if (castle >= CastleCount || k >= CorpsCount) return;
  SetRelationBackground(*this, castle);
  const CorpsRecord& corps = Corps[k];
  SetLine(0, "    武将名     年 忠 軍 知 政 俸禄 兵士数 鉄炮数", 7);

  // The head is that of the house owning the corps' castle; when the castle or the house is out of
  // range, no house head is looked up.
  const uint16_t standsAt = corps.castle < CastleCount ? Castles[corps.castle].ownerHouse : NoHouse;
  const uint16_t head = standsAt < HouseCount ? Houses[standsAt].headGeneral : NoGeneral;
  char text[FormatSjisCap];
  for (int i = 0; i < 4; ++i) {
    const uint16_t g = corps.members[i];
    // Every member slot is stored, empty ones included, so EvLButtonUp can map line i straight to
    // members[i].
    members[i] = g;
    if (g >= GeneralCount) {
      SetLine(1 + i, "-------------- -- -- -- -- -- ---- ------ ------", 7);
      continue;
    }
    const GeneralRecord& general = Generals[g];
    char age[8], loyalty[8], stipend[8];
    FormatSjis(age, "%2d", general.age);
    // Status 0 shows loyalty and stipend; status 1 dashes those but keeps the age; any other
    // status dashes all three.
    if (general.status == 0) {
      FormatSjis(loyalty, "%2d", general.loyalty / 10);
      FormatSjis(stipend, "%4d", general.stipend);
    } else {
      std::strcpy(loyalty, "--");
      std::strcpy(stipend, "----");
      if (general.status != 1) std::strcpy(age, "--");
    }
    FormatSjis(text, "%12s %2s %2s %2d %2d %2d %4s %6u %6u", NameText(general.name).text, age, loyalty,
               general.military / 10, general.intellect / 10, general.politics / 10, stipend, general.soldiers * 10u,
               general.guns * 10u);
    FormatFamilyName(text);
    // Colour type 5 marks the house head and 6 a general of status 1; SetLine turns any other type
    // into white.
    SetLine(1 + i, text, g == head ? 5 : general.status == 1 ? 6 : 7);
  }
  // The totals line under the members, with the corps' three ratings and its soldier and gun
  // counts shown times ten.
  FormatSjis(text, "   士気%3u   疲労%3u %2d %2d %2d ---- %6u %6u", corps.morale, corps.fatigue, CorpsMilitaryRating(k),
             CorpsIntellectRating(k), CorpsPoliticsRating(k), CountCorpsSoldiers(k) * 10u, CountCorpsGuns(k) * 10u);
  SetLine(5, text, 7);
}

void GunDataClient::SetLine(int line, const char* text, int colourType) {
  if (line < 0 || line >= LineCount || !CopyShorter(lines[line], text)) return;
  colours[line] = colourType == 5 ? TColor(0xFFFF00u) : colourType == 6 ? TColor(0x00FFFFu) : TColor::White();
}

bool GunDataClient::EvEraseBkgnd(TDC&) { return true; }

void GunDataClient::Paint(TDC& dc, bool, const TRect&) {
  EraseBackground(dc);
  dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < LineCount; ++i) {
    dc.SetTextColor(colours[i]);
    dc.TextOut(4, 6 + CorpsLineHeight * i, lines[i]);
  }
}

void GunDataClient::EvLButtonUp(unsigned, const TPoint& point) {
  // Clicks left of 4, right of 387, or above y 26 where the header line sits, are ignored.
  if (point.x < 4 || point.x > 387 || point.y < 26) return;
  // Member lines are 20 px tall from y 26: y 70 gives (70 - 26) / 20 = 2, which is members[2].
  // Index 4 and up is the totals line and is ignored.
  const int line = (point.y - 26) / CorpsLineHeight;
  if (line >= 4) return;
  if (TGxMDIClient* game = FindGameObject(this)) game->ShowGeneralProfile(members[line]);
}

// Below the castle palette whose button opened it, moved in as far as it must to stay inside the
// game's window: the castle palette opens at the top of the column right of the house and province
// palettes, where a corps' palette, wider than the column, would run off the window or over them.
GunDataPalette::GunDataPalette(TWindow* parent, const char* title, GunDataClient* client)
    : TFloatingFrame(parent, title, client ? client : new GunDataClient) {
  SetClientSize(CorpsClientSize);
  const TSize size = WindowSizeFor(CorpsClientSize);
  // With the castle client as parent, its own parent is the castle palette's frame; without a
  // grandparent, the parent itself is used.
  TWindow* castlePalette = parent && parent->Parent() ? parent->Parent() : parent;
  TPoint corner =
      castlePalette ? TPoint(castlePalette->GetWindowRect().left, castlePalette->GetWindowRect().bottom) : TPoint();
  if (const TGxMDIClient* game = parent ? FindGameObject(parent) : nullptr) {
    const TRect area = game->GetWindowRect();
    // Clamped so the whole window stays inside the game window. With area right 800 and width 400,
    // a corner at x 500 moves to 400; the max keeps it from passing the left or top edge.
    corner.x = std::max(area.left, std::min(corner.x, area.right - size.cx));
    corner.y = std::max(area.top, std::min(corner.y, area.bottom - size.cy));
  }
  MoveWindow(TRect(corner, size));
}
