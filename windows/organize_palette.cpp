/*
 * Runs the organisation window of one castle: three groups of four cells, each group a garrison
 * corps and each cell one member slot, which FillGrid fills into Game.listRows from the world. A
 * left click picks a general (stage 0). A second left click on a free cell swaps him with the
 * general there, adds him to that corps, or founds a new corps with him, and after every move the
 * grid is rebuilt from the tables; a right click drops the pick. The Castles, Houses, Corps and
 * Generals tables are copied into OrganizeShadowTables when the client is built and copied back
 * when it is destroyed, unless 終了 set committed, which also takes the CP when anything moved.
 */
#include "windows/organize_palette.h"

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"

// Holds the four tables as they stood when the window opened, for the destructor to put back on
// any close without 終了.
OrganizeShadow OrganizeShadowTables;
// Kept from one window to the next: EvMouseMove ignores the cell it names, so a new window frames
// nothing there until the pointer has been on another cell.
int32_t OrganizeLastHover = -1;

namespace {

// Row states of this grid; the colour entries FillGrid sets make them white, red, red and yellow.
constexpr uint8_t Normal = 0;
constexpr uint8_t PickedGeneral = 1;
constexpr uint8_t Destination = 2;
constexpr uint8_t Locked = 3;
constexpr int GroupHeight = 120;
constexpr int CellHeight = 20;
constexpr const char* MovePrompt = "どの武将を移動させますか？";

// Colour types: 2 red, 6 yellow, 7 white, any other green.
TColor RowColour(int colourType) {
  switch (colourType) {
    case 2: return TColor(255, 0, 0);
    case 6: return TColor(255, 255, 0);
    case 7: return TColor::White();
    default: return TColor(0, 255, 0);
  }
}

// The member slots of a corps other than one general: their soldiers summed.
uint32_t SoldiersWithout(uint16_t corps, uint16_t general) {
  uint32_t sum = 0;
  for (uint16_t g : Corps[corps].members)
    if (g < GeneralCount && g != general) sum += Generals[g].soldiers;
  return sum;
}

// The morale of a corps whose staying soldiers (at their morale) are joined by incoming ones (at
// theirs); with no soldiers on either side the morale stays.
uint8_t MixedMorale(uint8_t morale, uint32_t staying, uint8_t incomingMorale, uint32_t incoming) {
  // Keeps the divisor from being zero.
  if (staying + incoming == 0) return morale;
  // A weighted mean, truncated: 300 soldiers at 60 joined by 100 at 90 give (18000 + 9000) / 400 =
  // 67.
  return static_cast<uint8_t>((morale * staying + incoming * incomingMorale) / (incoming + staying));
}

// A corps leader of no family who is moved to another place loses 1-6 loyalty, keeping at least 1.
void DemoteIfLeader(uint16_t general, uint16_t corps) {
  GeneralRecord& g = Generals[general];
  // Only the leader's slot 0 counts, so this must run before his slot changes.
  if (Corps[corps].members[0] != general || g.status != 0) return;
  const int loss = Random(5) + 1;
  // Loyalty 4 with a loss of 6 leaves 1 instead of going below zero.
  g.loyalty = static_cast<uint8_t>(g.loyalty > loss ? g.loyalty - loss : 1);
}

void ClearMemberSlot(uint16_t corps, uint16_t general) {
  // Every slot holding him is emptied.
  for (uint16_t& member : Corps[corps].members)
    if (member == general) member = NoGeneral;
}

}  // namespace

// ---- the client ----

OrganizeClient::OrganizeClient()
    : TWindow(nullptr),
      doneButton(new TButton(this, DoneButtonId, "終了", TRect(TPoint(36, 356), TSize(144, 24)))),
      cancelButton(new TButton(this, CancelButtonId, "中止", TRect(TPoint(196, 356), TSize(144, 24)))) {
  SetBkgndColor(Navy);
  // Taken before any move, so a close without 終了 can put the world back.
  SnapshotTables();
}

OrganizeClient::~OrganizeClient() {
  // The message line goes back to the prompt for choosing a castle.
  ShowMessage("編成を行なう城を選んで下さい(CP 1)");
  // Without 終了 every move made here is undone.
  if (!committed) RestoreTables();
  Game.cpTotal = 0;
}

TGxMDIClient* OrganizeClient::GameObject() const { return FindGameObject(const_cast<OrganizeClient*>(this)); }

void OrganizeClient::ShowMessage(const char* text) {
  if (TGxMDIClient* game = GameObject()) game->ShowMessage(text);
}

void OrganizeClient::ShowRefusal(const char* text) {
  if (TGxMDIClient* game = GameObject()) game->ShowSystemMessage(text);
}

void OrganizeClient::SnapshotTables() {
  std::memcpy(OrganizeShadowTables.castles, Castles, sizeof Castles);
  std::memcpy(OrganizeShadowTables.houses, Houses, sizeof Houses);
  std::memcpy(OrganizeShadowTables.corps, Corps, sizeof Corps);
  std::memcpy(OrganizeShadowTables.generals, Generals, sizeof Generals);
}

void OrganizeClient::RestoreTables() {
  std::memcpy(Castles, OrganizeShadowTables.castles, sizeof Castles);
  std::memcpy(Houses, OrganizeShadowTables.houses, sizeof Houses);
  std::memcpy(Corps, OrganizeShadowTables.corps, sizeof Corps);
  std::memcpy(Generals, OrganizeShadowTables.generals, sizeof Generals);
}

TRect OrganizeClient::GetCellRect(int cell) {
  // Cells 0-3 are group 0's rows and 4-7 group 1's; cell 6 gives top 28 + 120 + 40 = 188, the
  // rectangle (8, 188, 368, 208).
  const int top = 28 + GroupHeight * (cell / 4) + CellHeight * (cell % 4);
  return TRect(8, top, 368, top + CellHeight);
}

int OrganizeClient::HitTestCell(const TPoint& point) {
  for (int cell = 0; cell < CellCount; ++cell)
    if (GetCellRect(cell).Contains(point)) return cell;
  return -1;
}

void OrganizeClient::SetupWindow() {
  FillGrid();
  ShowMessage(MovePrompt);
}

void OrganizeClient::FillGrid() {
  // Every row is reset, so rows past the castle's garrisons show empty and Normal.
  for (ListRow& row : Game.listRows) {
    row.id = NoGeneral;
    row.state = Normal;
  }
  if (castle < CastleCount) {
    for (std::size_t g = 0; g < GarrisonSlots; ++g) {
      const uint16_t corps = Castles[castle].garrison[g];
      // An empty garrison slot leaves its cells empty and Normal, which MoveTo takes as a place to
      // found a corps.
      if (corps >= CorpsCount) continue;
      for (std::size_t m = 0; m < MemberSlots; ++m) {
        // Cell 4g+m stands for member slot m of garrison slot g; PickGeneral, MoveTo and Swap rely
        // on this.
        ListRow& row = Game.listRows[4 * g + m];
        // A new vassal corps locks its cells, empty ones too, so nothing can be picked from them
        // or moved into them.
        if (Corps[corps].flags & CorpsFlag::NewVassal) row.state = Locked;
        if (Corps[corps].members[m] != NoGeneral) row.id = Corps[corps].members[m];
      }
    }
  }
  // The grid always starts at the table's first row, and EvMouseMove and the click handlers index
  // listRows by cell alone.
  Game.listTop = 0;
  // Colour entries by state: Normal white, PickedGeneral and Destination red, Locked yellow.
  const uint8_t colours[5] = {7, 2, 2, 6, 6};
  std::memcpy(Game.rowColours, colours, sizeof colours);
}

// ---- painting ----

// A repaint without erasing must still cover its whole area: the window layer keeps no old pixels
// under it, so the gaps between the lines would show black.
void OrganizeClient::Paint(TDC& dc, bool, const TRect& rect) {
  dc.FillRect(rect, Navy);
  if (Game.font16) dc.SelectFont(*Game.font16);
  DrawCorpsRows(dc);
  DrawHoverFrame(dc);
}

void OrganizeClient::DrawCorpsRows(TDC& dc) {
  dc.SetBkColor(Navy);
  // Opaque text, so each row covers what was painted under it.
  dc.SetBkMode(OPAQUE);
  for (int g = 0; g < 3; ++g) {
    dc.SetTextColor(TColor::White());
    dc.TextOut(132, GroupHeight * g + 8, "年 忠 軍 知 政 俸禄 兵士 鉄炮");
    dc.FrameRect(TRect(4, GroupHeight * g + 4, 372, GroupHeight * g + 112), TColor::White());
    for (int m = 0; m < 4; ++m) DrawGeneralRow(dc, 4 * g + m);
  }
}

void OrganizeClient::DrawGeneralRow(TDC& dc, int n) {
  const ListRow& row = Game.listRows[Game.listTop + n];
  // The state's low three bits pick the colour entry FillGrid set.
  dc.SetTextColor(RowColour(Game.rowColours[row.state & 7]));
  const TRect cell = GetCellRect(n);
  // An id past the general table, as in an empty cell, draws the dashed row.
  if (row.id >= GeneralCount) {
    dc.TextOut(cell.left + 4, cell.top + 2, "-------------- -- -- -- -- -- ---- ---- ----");
    return;
  }
  const GeneralRecord& g = Generals[row.id];
  char loyalty[8], stipend[8];
  // A status 1 general shows no loyalty and, in place of a stipend, 当主 when he heads the player's
  // house, else 世継.
  if (g.status == 1) {
    std::strcpy(loyalty, "--");
    const bool head = Game.playerHouse < HouseCount && Houses[Game.playerHouse].headGeneral == row.id;
    std::strcpy(stipend, head ? "当主" : "世継");
  } else {
    // Stored values are shown scaled: loyalty 85 reads 8, and 30 soldiers read 300.
    FormatSjis(loyalty, "%2d", g.loyalty / 10);
    FormatSjis(stipend, "%4d", g.stipend);
  }
  char text[FormatSjisCap];
  FormatSjis(text, "%12s %2d %2s %2d %2d %2d %4s %4d %4d", NameText(g.name).text, g.age, loyalty, g.military / 10,
             g.intellect / 10, g.politics / 10, stipend, g.soldiers * 10, g.guns * 10);
  FormatFamilyName(text);
  dc.TextOut(cell.left + 4, cell.top + 2, text);
}

void OrganizeClient::DrawHoverFrame(TDC& dc) {
  // Painting the old frame in the background colour removes it; SetHoverCell invalidated both
  // cells.
  if (prevHoverCell != -1) dc.FrameRect(GetCellRect(prevHoverCell), Navy);
  if (hoverCell != -1) dc.FrameRect(GetCellRect(hoverCell), TColor::White());
}

void OrganizeClient::SetHoverCell(int cell) {
  prevHoverCell = hoverCell;
  if (prevHoverCell != -1) InvalidateRect(GetCellRect(prevHoverCell), false);
  hoverCell = cell;
  InvalidateRect(GetCellRect(cell), false);
}

// ---- the mouse and the buttons ----

void OrganizeClient::EvMouseMove(unsigned, const TPoint& point) {
  const int cell = HitTestCell(point);
  if (cell == -1) return;
  const ListRow& row = Game.listRows[cell];
  // At stage 0 only cells with a general can be hovered; at stage 1 only Normal cells, empty ones
  // included, the same cells MoveTo accepts.
  const bool qualifies = stage == 0 ? row.id != NoGeneral : row.state == Normal;
  if (!qualifies || cell == OrganizeLastHover) return;
  OrganizeLastHover = cell;
  SetHoverCell(cell);
}

void OrganizeClient::EvRButtonUp(unsigned, const TPoint&) {
  // Going from stage 1 back to 0 rebuilds the grid, which drops the picked mark; at stage 0 the
  // grid is rebuilt as well.
  stage = std::max(0, stage - 1);
  if (stage == 0) Restart();
}

void OrganizeClient::EvLButtonUp(unsigned, const TPoint& point) {
  const int cell = HitTestCell(point);
  if (cell == -1) return;
  if (stage == 0)
    PickGeneral(cell);
  else
    MoveTo(cell);
}

void OrganizeClient::PickGeneral(int row) {
  ListRow& entry = Game.listRows[row];
  if (entry.id == NoGeneral) return;
  if (entry.state == Locked) {
    ShowRefusal("臣従軍団の編成はできません");
    return;
  }
  // Stays until Restart rebuilds the grid, and keeps MoveTo from taking his own cell as a
  // destination.
  entry.state = PickedGeneral;
  // His corps as the grid shows him: the slot a move empties is the one his row stands for.
  pending = {static_cast<uint16_t>(row), entry.id, Castles[castle].garrison[row / 4]};
  char text[FormatSjisCap];
  FormatSjis(text, "%12sをどこに移動させますか？", GeneralDisplayName(entry.id).text);
  ShowMessage(text);
  stage = 1;
  InvalidateRect(GetCellRect(row), false);
}

void OrganizeClient::MoveTo(int row) {
  ListRow& entry = Game.listRows[row];
  // His own cell, locked cells and marked cells are no destination; the click does nothing.
  if (entry.state != Normal) return;
  entry.state = Destination;
  InvalidateRect(GetCellRect(row), false);
  // What the cell holds decides the move: a general gives Swap, an empty slot of a corps gives
  // Join, and an empty garrison slot gives Found.
  const uint16_t destination = entry.id;
  const uint16_t toCorps = Castles[castle].garrison[row / 4];
  bool carriedOut = true;
  if (destination != NoGeneral)
    Swap(destination, toCorps, row);
  else if (toCorps != NoCorps)
    Join(toCorps);
  else
    carriedOut = Found(row);
  // A refusal stays on the message line in place of the prompt, so that it can be read.
  Restart(carriedOut);
}

// P and D change places; each corps' morale mixes in the newcomer's soldiers at his old corps' morale.
// Their member slots are the ones their grid rows stand for.
void OrganizeClient::Swap(uint16_t d, uint16_t b, int row) {
  const uint16_t p = pending.general, a = pending.corps;
  // Both run before the slots change, since DemoteIfLeader looks at slot 0.
  DemoteIfLeader(p, a);
  DemoteIfLeader(d, b);
  // Both morales are read before either is written, so B's new morale mixes in A's old one.
  const uint8_t moraleA = Corps[a].morale, moraleB = Corps[b].morale;
  const uint32_t stayA = SoldiersWithout(a, p), stayB = SoldiersWithout(b, d);
  Corps[a].morale = MixedMorale(moraleA, stayA, moraleB, Generals[d].soldiers);
  Corps[b].morale = MixedMorale(moraleB, stayB, moraleA, Generals[p].soldiers);
  // Each takes the other's slot before the sort: picking cell 2 and moving to cell 5 puts P in B's
  // slot 1 and D in A's slot 2.
  Corps[b].members[row % 4] = p;
  Corps[a].members[pending.row % 4] = d;
  Generals[p].corps = b;
  Generals[d].corps = a;
  SortCorpsMembers(a);
  SortCorpsMembers(b);
  moved = 1;
}

// P joins corps B; a corps left without a leader is dissolved.
void OrganizeClient::Join(uint16_t b) {
  const uint16_t p = pending.general, a = pending.corps;
  DemoteIfLeader(p, a);
  // B's soldiers are counted before P arrives, so they are the staying side.
  Corps[b].morale = MixedMorale(Corps[b].morale, CountCorpsSoldiers(b), Corps[a].morale, Generals[p].soldiers);
  ClearMemberSlot(a, p);
  // P goes into B's last slot, and SortCorpsMembers then orders the slots.
  Corps[b].members[MemberSlots - 1] = p;
  SortCorpsMembers(a);
  SortCorpsMembers(b);
  // After the sort, an empty slot 0 means A has no one left.
  if (Corps[a].members[0] == NoGeneral) {
    const uint16_t slot = FindHouseCorpsSlot(Game.playerHouse, a);
    if (slot != NoSlot && Game.playerHouse < HouseCount) Houses[Game.playerHouse].corpsList[slot] = NoCorps;
    // The corps leaves the house's list, the garrison slot the grid showed it in, and the castle.
    Castles[castle].garrison[pending.row / 4] = NoCorps;
    Corps[a].castle = NoCastle;
  }
  Generals[p].corps = b;
  CompactCastleCorps(castle);
  moved = 1;
}

// P leaves corps A to lead a corps of his own in the empty corps slot the player chose; false when
// refused.
bool OrganizeClient::Found(int row) {
  const uint16_t p = pending.general, a = pending.corps;
  const uint8_t house = Game.playerHouse;
  const uint16_t n = FindFreeCorpsSlot(house);
  // Refused when the house index is out of range, its corps list is full or no corps record is
  // free.
  if (house >= HouseCount || CountHouseCorps(house) >= CorpsListSlots || n == NoSlot) {
    ShowRefusal("これ以上軍団を増やすことはできません");
    return false;
  }
  // A lone leader cannot found a corps: his corps would only move to another slot.
  if (Corps[a].members[0] == p && Corps[a].members[1] == NoGeneral) {
    ShowRefusal("できません");
    return false;
  }
  ClearMemberSlot(a, p);
  uint16_t* list = Houses[house].corpsList;
  *std::find(list, list + CorpsListSlots, NoCorps) = n;
  CorpsRecord& founded = Corps[n];
  std::fill(std::begin(founded.members), std::end(founded.members), NoGeneral);
  founded.members[0] = p;
  // The new corps starts with A's morale and fatigue, in this castle, with no target and no flags.
  founded.morale = Corps[a].morale;
  founded.fatigue = Corps[a].fatigue;
  founded.castle = castle;
  founded.targetCastle = NoCastle;
  founded.flags = 0;
  founded.lenderHouse = NoHouse;
  Generals[p].corps = n;
  // The garrison slot is the one the clicked cell stands for.
  Castles[castle].garrison[row / 4] = n;
  SortCorpsMembers(a);
  SortCorpsMembers(n);
  CompactCastleCorps(castle);
  moved = 1;
  return true;
}

// The grid from the world again, no general picked.
void OrganizeClient::Restart(bool prompt) {
  FillGrid();
  Invalidate(false);
  // The house palette is refreshed after each move or refusal.
  if (TGxMDIClient* game = GameObject()) game->RefreshDaimyoPalette();
  if (prompt) ShowMessage(MovePrompt);
  stage = 0;
}

bool OrganizeClient::EvCommand(int id) {
  if (id == DoneButtonId)
    CmDone();
  else if (id == CancelButtonId)
    CmCancel();
  else
    return TWindow::EvCommand(id);
  return true;
}

void OrganizeClient::CmDone() {
  // CP is taken only when something moved, so an 終了 with no move costs nothing.
  if (moved && Game.playerHouse < HouseCount) {
    HouseRecord& house = Houses[Game.playerHouse];
    // Clamped at 0: 3 CP less a cost of 1 leaves 2, and 0 CP stays 0.
    house.cp = static_cast<uint8_t>(std::max(0, house.cp - Game.cpTotal));
    ShowMessage("ＣＰ 1を、使いました");
    if (TGxMDIClient* game = GameObject()) game->RefreshDaimyoPalette();
  }
  Game.cpTotal = 0;
  // Set before the close, so the destructor keeps the changed tables.
  committed = 1;
  CloseWindow(IDOK);
}

// Still uncommitted, so the destructor restores the snapshot.
void OrganizeClient::CmCancel() { CloseWindow(IDCANCEL); }

// ---- the window ----

OrganizePalette::OrganizePalette(TWindow* parent, const char* title, OrganizeClient* client)
    : TFloatingFrame(parent, title, client ? client : new OrganizeClient) {
  const TSize own = WindowSizeFor(OrganizeClient::Size);
  SetClientSize(OrganizeClient::Size);
  const TRect owner = parent ? parent->GetWindowRect() : TRect();
  // Centres the window on the owner: an owner at (100, 50) of 800 by 600 and a window of 400 by
  // 420 give the corner (300, 140).
  const TPoint corner(owner.left + owner.Width() / 2 - own.cx / 2, owner.top + owner.Height() / 2 - own.cy / 2);
  MoveWindow(TRect(corner, own));
}
