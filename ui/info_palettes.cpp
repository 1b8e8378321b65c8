/*
 * Builds the three text lines of the house and province palettes from the world tables and paints
 * them over the palette brush. Refresh and the constructors build with KeepFigures::Yes, which
 * also stores the house's soldier total, calls HouseKoku for the player's house, and writes the
 * province's owner and control. Redraw builds with KeepFigures::No and leaves those stored figures
 * alone.
 */
#include "ui/info_palettes.h"

#include <algorithm>
#include <cstring>

#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/names.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "ui/palette_places.h"

namespace {

// A line built by the formatter, kept only while it fits its field.
template <size_t N>
void SetLine(char (&line)[N], const char* text) {
  // Overlong text is cut to N - 1 bytes; for example, a 95-byte line in an 80-byte house field
  // keeps 79 bytes plus the terminator.
  const size_t length = std::min(std::strlen(text), N - 1);
  std::memcpy(line, text, length);
  line[length] = '\0';
}

// "なし" without a title; a title above the house's prestige shows as lapsed (前).
void TitleText(const HouseRecord& house, char* out) {
  if (house.courtTitle == NoCourtTitle || house.courtTitle >= CourtTitleCount) {
    std::strcpy(out, "なし");
    return;
  }
  const uint8_t need = TitlePrestigeRequirement(house.courtTitle);
  // A title needing less than 16 prestige never lapses. For example, with a need of 20, prestige
  // 12 prints 前 before the name, while prestige 20 prints two spaces in its place.
  const bool lapsed = need >= 16 && house.prestige < need;
  FormatSjis(out, lapsed ? "前%-10s" : "  %-10s", CourtTitles[house.courtTitle]);
}

}  // namespace

void InfoLinesClient::Refresh() {
  Rebuild();
  Invalidate(false);
}

void InfoLinesClient::Redraw() {
  Build(KeepFigures::No);
  Invalidate(false);
}

void InfoLinesClient::Paint(TDC& dc, bool, const TRect& rect) {
  dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  dc.FillRectPattern(rect, PaletteBrush());
  dc.SetTextColor(TColor::Black());
  // Lines sit 20 pixels apart from y = 2, at 2, 22 and 42, inside the 60-pixel-high clients.
  for (int i = 0; i < 3; ++i) dc.TextOut(4, 2 + 20 * i, Line(i));
}

bool InfoLinesClient::EvEraseBkgnd(TDC&) { return true; }

DaimClient::DaimClient() { Rebuild(); }

void DaimClient::Build(KeepFigures keep) {
  const uint8_t h = static_cast<uint8_t>(Game.actingHouse);
  // With no valid acting house, the lines keep their previous text and no figure is stored.
  if (h >= HouseCount) return;
  HouseRecord& house = Houses[h];
  uint32_t mines = 0;
  // Each province adds its mine weighted by the house's control percentage, and the sum is then
  // divided by 10; for example, mine 50 at 60% control adds 30 before that division.
  for (uint8_t p = 0; p < ProvinceCount; ++p) mines += Provinces[p].mine * ProvinceControl(p, h) / 100u;
  mines /= 10;
  uint32_t guns = 0;
  for (uint16_t corps : house.corpsList) {
    if (corps >= CorpsCount) continue;
    for (uint16_t member : Corps[corps].members)
      if (member < GeneralCount) guns += Generals[member].guns;
  }
  // When playerHouse is 0xFE, the lines and kept figures stay as they were.
  if (Game.playerHouse == 0xFE) return;
  const uint32_t soldiers = CountHouseSoldiers(h);
  const uint8_t corpsCount = CountHouseCorps(h);
  char name[16];
  FormatHouseName(name, h);
  char title[FormatSjisCap];
  TitleText(house, title);
  // A house whose mobilised is 1 shows 100, whatever its mobilisation figure.
  const uint8_t mobilisation = house.mobilised == 1 ? 100 : house.mobilisation;
  if (keep == KeepFigures::Yes) {
    house.totalSoldiers = soldiers;
    if (Game.playerHouse < HouseCount) HouseKoku(Game.playerHouse);
  }
  // The player's koku is taken anew (a rebuild has just kept it); another house shows what it kept.
  const bool freshKoku = h == Game.playerHouse && keep == KeepFigures::No;
  const uint16_t koku = freshKoku ? KokuOfHouse(h) : house.totalKoku;

  char text[FormatSjisCap];
  FormatSjis(text, "%8s家 %8s %-12s 威信 %2d", name, house.rank < 6 ? RankNames[house.rank] : "", title,
             house.prestige);
  SetLine(lines[0], text);
  FormatSjis(text, "総石%4d ＣＰ  %2d 残金 %7lu 総鉱山    %4ld", koku / 10, house.cp,
             static_cast<unsigned long>(house.money), static_cast<long>(mines));
  SetLine(lines[1], text);
  // Soldiers print with a literal trailing 0 and guns are multiplied by 10, so both show ten times
  // their stored count.
  FormatSjis(text, "動員 %3d 軍団 %3d 総兵 %6lu0 総鉄炮 %7lu", mobilisation, corpsCount,
             static_cast<unsigned long>(soldiers), static_cast<unsigned long>(guns * 10));
  SetLine(lines[2], text);
}

KuniClient::KuniClient() { Rebuild(); }

void KuniClient::Build(KeepFigures keep) {
  const uint8_t p = Game.curProvince;
  if (p >= ProvinceCount) return;
  ProvinceRecord& province = Provinces[p];
  int own = 0;
  for (uint32_t c = province.firstCastle; c <= province.lastCastle && c < CastleCount; ++c)
    if (Castles[c].ownerHouse == Game.playerHouse) ++own;
  const int total = province.lastCastle - province.firstCastle + 1;
  const uint8_t ownerHouse = ProvinceOwnerByControl(p);
  char owner[FormatSjisCap];
  // NoHouse from ProvinceOwnerByControl shows 勢力混在 in place of a house name.
  if (ownerHouse == NoHouse) {
    std::strcpy(owner, "勢力混在");
  } else {
    char name[16];
    FormatHouseName(name, ownerHouse);
    FormatSjis(owner, "%8s家", name);
  }
  const uint8_t control = ProvinceControl(p, static_cast<uint8_t>(Game.actingHouse));
  if (keep == KeepFigures::Yes) {
    // Only a rebuild writes the owner and control back into the province record.
    province.ownerHouse = ownerHouse;
    province.controlPct = control;
  }

  char text[FormatSjisCap];
  FormatSjis(text, "%6s国  %10s  石高  %2d/%2d", NameText(province.name).text, owner, province.koku / 10,
             province.kokuMax / 10);
  SetLine(lines[0], text);
  FormatSjis(text, "支配 %3d   収穫 %3d   鉱山  %2d/%2d", control, province.harvest, province.mine / 10,
             province.mineMax / 10);
  SetLine(lines[1], text);
  FormatSjis(text, "住民 %3d   兵質 %3d   城数  %2d/%2d", province.residents, province.troopQuality, own, total);
  SetLine(lines[2], text);
}

DaimPalette::DaimPalette(TWindow* parent)
    : PaletteFrame(parent, "大名情報", new DaimClient, {368, 60}, OpenFlag::House, PaletteSlot::House,
                   PalettePlace::House) {}

KuniPalette::KuniPalette(TWindow* parent)
    : PaletteFrame(parent, "国内情報", new KuniClient, {272, 60}, OpenFlag::Province, PaletteSlot::Province,
                   PalettePlace::Province) {}
