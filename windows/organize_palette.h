#pragma once
// The corps organisation window of 軍団編成: the (up to three) corps of one castle as three groups
// of four general rows. Two clicks move a general: onto another general (they swap), onto an empty
// row of a corps (he joins it) or onto an empty corps slot (he founds a corps). Every move changes
// the world at once; 終了 keeps the moves and charges the command's CP, 中止 or the close box puts
// the four tables back as they were when the window opened.

#include <cstdint>

#include "model/world_tables.h"
#include "platform/geometry.h"
#include "platform/window.h"

class TButton;
class TDC;
class TGxMDIClient;

// The tables as they were when the window opened.
struct OrganizeShadow {
  CastleRecord castles[CastleCount];
  HouseRecord houses[HouseCount];
  CorpsRecord corps[CorpsCount];
  GeneralRecord generals[GeneralCount];
};
extern OrganizeShadow OrganizeShadowTables;

// The last cell a hover was moved to, in any organisation window; never reset.
extern int32_t OrganizeLastHover;

class OrganizeClient : public TWindow {
 public:
  static constexpr int CellCount = 12;
  static constexpr int DoneButtonId = 100;
  static constexpr int CancelButtonId = 101;
  static constexpr TSize Size{376, 384};
  static constexpr TColor Navy{0, 0, 128};

  // Takes the snapshot of the tables.
  OrganizeClient();
  // Puts the castle-list prompt back; undoes every move unless 終了 was pressed.
  ~OrganizeClient() override;

  void SetCastle(uint16_t castleId) { castle = castleId; }
  // Cell n: general row n of the grid (corps slot n / 4, member n % 4).
  static TRect GetCellRect(int cell);
  // The cell under a point, -1 for none.
  static int HitTestCell(const TPoint& point);

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvCommand(int id) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvRButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvMouseMove(unsigned modKeys, const TPoint& point) override;

  void CmDone();
  void CmCancel();

  TButton* doneButton;
  TButton* cancelButton;
  uint16_t castle = 0;
  int32_t hoverCell = -1;
  int32_t prevHoverCell = -1;  // its frame is erased at the next paint
  int32_t stage = 0;           // 0 picking the general, 1 picking his destination
  uint8_t committed = 0;       // 終了 was pressed
  uint8_t moved = 0;           // a move was carried out
  struct Pending {
    uint16_t row = 0;
    uint16_t general = NoGeneral;
    uint16_t corps = NoCorps;
  } pending;

 private:
  // Rows 4g + m of GameState.listRows: the general in member slot m of garrison corps g, and the
  // row's state: 0 normal, 1 picked, 2 destination, 3 a corps that cannot be organised.
  void FillGrid();
  void DrawCorpsRows(TDC& dc);
  void DrawGeneralRow(TDC& dc, int row);
  void DrawHoverFrame(TDC& dc);
  void SetHoverCell(int cell);
  void PickGeneral(int row);
  void MoveTo(int row);
  void Swap(uint16_t destination, uint16_t toCorps, int row);
  void Join(uint16_t toCorps);
  bool Found(int row);
  // The grid afresh and the first pick awaited, with its prompt unless a refusal is to stay shown.
  void Restart(bool prompt = true);
  void ShowRefusal(const char* text);
  void ShowMessage(const char* text);
  static void SnapshotTables();
  static void RestoreTables();
  TGxMDIClient* GameObject() const;
};

// A modal tool window centred on its parent, around an organisation client.
class OrganizePalette : public TFloatingFrame {
 public:
  // Builds an OrganizeClient when no client is given.
  OrganizePalette(TWindow* parent, const char* title, OrganizeClient* client = nullptr);
  OrganizeClient& Client() const { return *static_cast<OrganizeClient*>(GetClientWindow()); }
};
