#pragma once
// The field battle as the player commands it: the order dialogs (the whole army's, the column a
// reserve unit goes to, a unit's commands and an enemy unit's lines), the formation, deployment,
// roster and force palettes, the attack-target picker, and the roster drawing they share.

#include <cstdint>

#include "platform/dialog.h"
#include "platform/dib.h"
#include "platform/window.h"

class BattleClient;
class TDC;

// Shown in the roster and unit windows: 壱 弐 参 四 伍 別 予 負 死 敗.
extern const char* const RosterColumnWords[10];
// 当主 世継 家臣 臣従 独立.
extern const char* const RankWords[5];
// 負傷 戦死, by BattleUnit.generalState - 1.
extern const char* const CasualtyWords[2];

// The rank word of the unit's general (RankWords).
const char* UnitRankWord(int side, int unit);
// The three lines of a unit's window: label and rank, abilities and spirit, soldiers and guns;
// three empty lines for a unit without a general.
void UnitWindowLines(int side, int unit, char lines[3][160]);

// How a roster marks its units in red: those that acted, or those not in the reserve.
enum class RosterMarks { Acted, NotInReserve };
// The roster whose corner is cell (cx, cy) of 8 x 4 pixels: "%8s 武将一覧" with the side's name
// 8 pixels in, and the side's twelve units in cells of 136 x 44 from 28 pixels down.
void DrawForceRoster(TDC& dc, int cx, int cy, int side, RosterMarks marks);
// One roster cell with its top-left at (x, y).
void DrawRosterCell(TDC& dc, int x, int y, int side, int unit, RosterMarks marks);
// The unit's label with its rank word and its two lines of numbers at cell (cx, cy).
void DrawUnitInfo(TDC& dc, int side, int unit, int cx, int cy);

// Dialog 12: the whole army's orders, opened by a right click while the orders are open.
class AllGunCmdWindow : public TDialog {
 public:
  explicit AllGunCmdWindow(BattleClient* parent);
  void SetupWindow() override;
  bool EvCommand(int id) override;

 private:
  void CmEndOrders();
  void CmRetreatAll();
  void CmSortieReserve();
  void CmForceList();
  BattleClient* battle_;
};

// Dialog 13: the column, or the detached slot, a reserve unit goes to.
class SelectUnitWindow : public TDialog {
 public:
  SelectUnitWindow(TWindow* parent, BattleClient* battle);
  void SetupWindow() override;
  bool EvCommand(int id) override;
  // Puts the unit the roster pick left in UiChoice into the slot (0-4 a column, 5 detached).
  void PlaceChosenUnit(int slot);

 private:
  BattleClient* battle_;
};

// Dialog 14: an own unit's six commands; UiChoice gets the command 0-5, or stays -1.
class ComWin : public TDialog {
 public:
  explicit ComWin(TWindow* parent);
  void SetLine(int n, const char* text);
  void SetButtonEnabled(int n, bool on);
  void SetupWindow() override;
  bool EvCommand(int id) override;

 private:
  char lines_[3][160] = {};
  uint8_t buttonOn_[6] = {1, 1, 1, 1, 1, 1};
};

// Dialog 15: an enemy unit's three lines, closed by its close box.
class ComWin2 : public TDialog {
 public:
  explicit ComWin2(TWindow* parent);
  void SetLine(int n, const char* text);
  void SetupWindow() override;

 private:
  char lines_[3][160] = {};
};

// The first of the twelve roster cells whose rectangle (edges included) holds the point, -1 none.
int HitRosterCell(const TPoint& point, TRect (*cellRect)(int));
// Centres a frame of this window size on the parent's window rectangle.
TRect CentredOn(const TWindow* parent, TSize size);

// The formation palette: five formations, each with its pattern for the side's unit count; a
// formation button stores it and opens the deployment.
class SelZinClient : public TWindow {
 public:
  explicit SelZinClient(TWindow* parent);
  void SetSide(int side) { side_ = side; }
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvCommand(int id) override;
  void SetupWindow() override;

 private:
  TDib tiles_;
  int side_ = 0;
};

class SelZinPalette : public TFloatingFrame {
 public:
  explicit SelZinPalette(TWindow* parent);
  SelZinClient& Client() const { return *static_cast<SelZinClient*>(GetClientWindow()); }
  void SetupWindow() override;
};

// A roster of the player's twelve units, picked by a click on a unit and a second click to
// confirm; a right click drops the first.
class RosterPickClient : public TWindow {
 public:
  int SelectedCell() const { return selectedCell_; }
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvRButtonUp(unsigned modKeys, const TPoint& point) override;

 protected:
  RosterPickClient(TWindow* parent, TRect (*cellRect)(int)) : TWindow(parent, ""), cellRect_(cellRect) {}
  // The second click: what the roster does with the unit picked first, whose selection is dropped.
  virtual void ConfirmPick(int unit) = 0;
  // The picked unit's details over its cell.
  void DrawPickedUnitInfo(TDC& dc) const;

 private:
  TRect (*cellRect_)(int);
  int selectedCell_ = -1;
};

// The deployment: the formation's positions filled left to right with units of the roster.
class PostBClient : public RosterPickClient {
 public:
  explicit PostBClient(TWindow* parent);
  // Both rebuild the pattern and the column to fill next, so a click before any paint places by
  // this formation.
  void SetSide(int side);
  void SetFormation(int formation);
  int CurrentColumn() const { return currentColumn_; }
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  // The roster cell under the point, -1 none.
  static int HitTestCell(const TPoint& point);
  static TRect CellRect(int n);  // inclusive of its right and bottom edges

 private:
  // Places the unit at the next position, when it is in the reserve.
  void ConfirmPick(int unit) override;
  void RebuildPattern();
  int side_ = 0;
  // The pattern the clicks place by, kept from the last SetSide or SetFormation: the formation
  // palette's pictures rebuild the battle's own.
  uint8_t pattern_[5][3] = {};
  int formation_ = 0;
  TDib tiles_;
  int currentColumn_ = -1;
};

class PostBPalette : public TFloatingFrame {
 public:
  explicit PostBPalette(TWindow* parent);
  PostBClient& Client() const { return *static_cast<PostBClient*>(GetClientWindow()); }
  void SetupWindow() override;
};

// The roster pick of one reserve unit, for a column, the detached slot or a swap; UiChoice gets
// the unit, or stays -1 when the palette is closed.
class SelBClient : public RosterPickClient {
 public:
  static constexpr int SwapSlot = 6;
  explicit SelBClient(TWindow* parent);
  void SetSlot(int slot);
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  static int HitTestCell(const TPoint& point);
  static TRect CellRect(int n);

 private:
  // Takes a reserve unit with spirit that has not acted, and closes the roster with it.
  void ConfirmPick(int unit) override;
  int slot_ = 0;
};

class SelBPalette : public TFloatingFrame {
 public:
  explicit SelBPalette(TWindow* parent);
  SelBClient& Client() const { return *static_cast<SelBClient*>(GetClientWindow()); }
  void SetupWindow() override;
};

// Both sides' rosters, to read.
class ForceClient : public TWindow {
 public:
  explicit ForceClient(TWindow* parent);
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
};

class ForcePalette : public TFloatingFrame {
 public:
  ForcePalette(TWindow* parent, const char* title);
  void SetupWindow() override;
};

// The attack-target picker: the field as a board of tiles, the target under the mouse lit.
// UiChoice gets lane + 6 x row of the clicked target, or stays -1 when it is closed.
class MarkClient : public TWindow {
 public:
  explicit MarkClient(TWindow* parent);
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  void EvMouseMove(unsigned modKeys, const TPoint& point) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  // The tile shown in a cell (lanes 0-5, rows 0-7).
  uint8_t Shown(int lane, int row) const { return board_[lane * 8 + row]; }

 private:
  TDib tiles_;
  uint8_t board_[48];
};

class MarkPalette : public TFloatingFrame {
 public:
  MarkPalette(TWindow* parent, const char* title);
  void SetupWindow() override;
};
