// The formation palette and the deployment: the player's formation, then his units placed one
// column after another, left to right.

#include <cstring>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "platform/bitmap_resources.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "war/field/field_battle.h"
#include "war/window/battle_window.h"
#include "war/window/field_view.h"

namespace {

// Lets the player pick a formation and then deploy his units into it. The formation palette
// previews every formation for the side's unit count. A button stores the chosen formation for the
// side and runs the deployment palette with that side and formation, then closes. The deployment
// copies the built pattern into pattern_ and fills its columns left to right. Each confirmed pick
// moves a reserve unit into the current column's position, records it in BattleWork.columns and
// the grid, and advances to the next column; when none is left the deployment closes.
constexpr TColor Navy(0, 0, 128);
constexpr int FormationTiles = 8;  // bitmap resource: four 16 x 16 tiles
constexpr int BoardTiles = 9;      // bitmap resource: twelve 32 x 32 tiles
constexpr int PromptTile = 2;
constexpr int FirstFormationButton = 100;
constexpr uint8_t PlayerSide = 0;
// A pattern cell with this value is a position to fill. A column's first such row is where its
// unit goes.
constexpr uint8_t PositionToFill = 1;

const char* const FormationButtonTexts[FormationCount] = {"横陣", "鶴翼の陣", "魚鱗の陣", "右斜陣", "左斜陣"};

void CopyTile(TDC& dc, int x, int y, const TDib& tiles, int kind, int size) {
  dc.DrawDib(x, y, tiles, TRect(TPoint(kind * size, 0), TSize(size, size)));
}

// The battle window a palette was opened over, found through its openers.
BattleClient* EnclosingBattle(TWindow* window) {
  for (TWindow* w = window; w; w = w->Parent()) {
    if (auto* battle = dynamic_cast<BattleClient*>(w)) return battle;
  }
  return nullptr;
}

using Pattern = uint8_t[FormationColumns][3];

// The first formation column from `from` whose position is to be filled, -1 when none is left.
int NextColumnToFill(const Pattern& pattern, int from) {
  for (int c = from; c < FormationColumns; ++c) {
    for (int r = 0; r < 3; ++r) {
      if (pattern[c][r] == PositionToFill) return c;
    }
  }
  return -1;
}

// Returns 0 for a column with nothing to fill, so it is only meaningful for a column
// NextColumnToFill returned.
int FilledRow(const Pattern& pattern, int column) {
  for (int r = 0; r < 3; ++r) {
    if (pattern[column][r] == PositionToFill) return r;
  }
  return 0;
}

}  // namespace

// ---- the formation palette

SelZinClient::SelZinClient(TWindow* parent) : TWindow(parent, ""), tiles_(LoadBitmapResource(FormationTiles)) {
  SetBkgndColor(Navy);
  for (int f = 0; f < FormationCount; ++f) {
    // Button ids run from 100 in formation order, and EvCommand subtracts the first id to recover
    // the formation. The third button (f = 2) starts at x 212.
    new TButton(this, FirstFormationButton + f, FormationButtonTexts[f],
                TRect(TPoint(4 + 104 * f, 84), TSize(100, 24)));
  }
}

void SelZinClient::SetupWindow() {
  for (TWindow* child : Children()) {
    if (auto* button = dynamic_cast<TButton*>(child)) button->SetFont(*Game.font16);
  }
}

void SelZinClient::Paint(TDC& dc, bool, const TRect&) {
  dc.FillRect(GetClientRect(), BkgndColor());
  dc.SelectFont(*Game.font16);
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(Navy);
  dc.SetTextColor(TColor::White());
  dc.TextOut(172, 4, "陣形を選んで下さい");
  // Each picture builds its pattern; the one the battle holds is put back afterwards.
  Pattern kept;
  // BuildFormationPattern writes into BattleWork.formationMap, so the battle's map is saved here
  // and restored after the five previews.
  std::memcpy(kept, BattleWork.formationMap, sizeof kept);
  for (int f = 0; f < FormationCount; ++f) {
    BuildFormationPattern(static_cast<uint8_t>(f), BattleWork.sides[side_].unitCount);
    for (int c = 0; c < FormationColumns; ++c) {
      for (int r = 0; r < 3; ++r)
        CopyTile(dc, 104 * f + 14 + 16 * c, 32 + 16 * r, tiles_, BattleWork.formationMap[c][r], 16);
    }
  }
  std::memcpy(BattleWork.formationMap, kept, sizeof kept);
}

bool SelZinClient::EvCommand(int id) {
  const int formation = id - FirstFormationButton;
  // Ids outside the formation buttons go to the base window.
  if (formation < 0 || formation >= FormationCount) return TWindow::EvCommand(id);
  // The chosen formation is the side's, so a computer attacker counters this one.
  BattleWork.sides[side_].formation = static_cast<uint8_t>(formation);
  PostBPalette deployment(this);
  deployment.Client().SetSide(side_);
  deployment.Client().SetFormation(formation);
  // The deployment runs modally, so the formation palette closes only after every column is filled
  // or the deployment is closed.
  deployment.Execute();
  TopWindow()->CloseWindow(IDOK);
  return true;
}

SelZinPalette::SelZinPalette(TWindow* parent) : TFloatingFrame(parent, "", new SelZinClient(nullptr), false) {
  SetClientSize(TSize(524, 112));
}

void SelZinPalette::SetupWindow() { MoveWindow(CentredOn(Parent(), WindowSizeFor(TSize(524, 112)))); }

// ---- the deployment

PostBClient::PostBClient(TWindow* parent)
    : RosterPickClient(parent, &PostBClient::CellRect), tiles_(LoadBitmapResource(BoardTiles)) {
  SetBkgndColor(Navy);
  // Builds from the current side_ and formation_. SetSide and SetFormation each rebuild, so the
  // pattern follows the last one set.
  RebuildPattern();
}

void PostBClient::SetSide(int side) {
  side_ = side;
  RebuildPattern();
}

void PostBClient::SetFormation(int formation) {
  formation_ = formation;
  RebuildPattern();
}

void PostBClient::RebuildPattern() {
  BuildFormationPattern(static_cast<uint8_t>(formation_), BattleWork.sides[side_].unitCount);
  std::memcpy(pattern_, BattleWork.formationMap, sizeof pattern_);
  // -1 when the pattern has nothing to fill. Paint then shows no prompt, and ConfirmPick places
  // nothing.
  currentColumn_ = NextColumnToFill(pattern_, 0);
}

TRect PostBClient::CellRect(int n) {
  // Four 136 x 44 cells per row; for example, n = 5 gives x 152, y 176.
  const int x = 16 + 136 * (n % 4);
  const int y = 132 + 44 * (n / 4);
  return TRect(x, y, x + 136, y + 44);
}

int PostBClient::HitTestCell(const TPoint& point) { return HitRosterCell(point, &PostBClient::CellRect); }

void PostBClient::Paint(TDC& dc, bool, const TRect&) {
  dc.FillRect(GetClientRect(), BkgndColor());
  dc.SelectFont(*Game.font12);
  DrawForceRoster(dc, 1, 26, side_, RosterMarks::NotInReserve);
  for (int c = 0; c < FormationColumns; ++c) {
    for (int r = 0; r < 3; ++r) CopyTile(dc, 216 + 32 * c, 24 + 32 * r, tiles_, pattern_[c][r], 32);
  }
  if (currentColumn_ >= 0) {
    char text[FormatSjisCap];
    FormatSjis(text, "第%2s部隊は誰にしますか？", RosterColumnWords[currentColumn_]);
    dc.SelectFont(*Game.font16);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TColor::White());
    dc.TextOut(216, 4, text);
    // The prompt tile covers the tile of the exact position being filled.
    CopyTile(dc, 216 + 32 * currentColumn_, 24 + 32 * FilledRow(pattern_, currentColumn_), tiles_, PromptTile, 32);
    dc.SelectFont(*Game.font12);
  }
  DrawPickedUnitInfo(dc);
}

void PostBClient::ConfirmPick(int u) {
  BattleUnit& unit = BattleWork.units[PlayerSide][u];
  // A unit already placed, or no column left, only causes a repaint.
  if (unit.column != UnitColumnReserve || currentColumn_ < 0) {
    Invalidate(true);
    return;
  }
  const int c = currentColumn_;
  // Pattern rows map to grid rows 5 to 7 and column c maps to lane c + 1; column 2, row 1 lands on
  // lane 3, row 6.
  const int row = FilledRow(pattern_, c) + 5;
  unit.column = static_cast<uint8_t>(c);
  unit.acted = 1;
  BattleWork.columns[PlayerSide][c] = {static_cast<uint8_t>(u), static_cast<uint8_t>(c + 1), static_cast<uint8_t>(row),
                                       0};
  BattleWork.grid[c + 1][row] = static_cast<uint8_t>(c);
  if (BattleClient* battle = EnclosingBattle(this)) battle->DrawColumn(PlayerSide, c);
  Invalidate(true);
  // The search resumes after c, so each column is filled at most once. When none is left, the
  // whole palette closes.
  currentColumn_ = NextColumnToFill(pattern_, c + 1);
  if (currentColumn_ < 0) TopWindow()->CloseWindow(IDOK);
}

PostBPalette::PostBPalette(TWindow* parent) : TFloatingFrame(parent, "", new PostBClient(nullptr), false) {
  SetClientSize(TSize(576, 296));
}

void PostBPalette::SetupWindow() { MoveWindow(CentredOn(Parent(), WindowSizeFor(TSize(576, 296)))); }
