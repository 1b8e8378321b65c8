#pragma once
// The battle window: the frame "合戦" and its client, the battle's view, which steps the battle's
// script on its 100 ms timer until the last step closes the window. The client is also the
// battle's drawing surface: the field, the centre panel's pictures, the label lines and captions.

#include <cstdint>
#include <memory>

#include "platform/dib.h"
#include "platform/window.h"
#include "war/battle/battle_view.h"
#include "war/field/field_player.h"
#include "war/field/field_screen.h"
#include "war/siege/siege_screen.h"

class FieldDib;
class SiegePlayer;
class TDib;
class TGxMDIClient;

class BattleClient : public TWindow,
                     public BattleView,
                     public FieldPlayer,
                     public FieldScreen,
                     public SiegeScreen {
 public:
  static constexpr int Width = 640;
  static constexpr int Height = 400;
  static constexpr int FieldHeight = 520;  // the field and, below it, the area that saves backgrounds
  static constexpr int LabelLines = 10;
  static constexpr int LabelBytes = 50;
  static constexpr int CaptionBytes = 160;
  static constexpr unsigned TimerId = 1;  // steps the battle
  static constexpr unsigned TimerMs = 100;

  // Throws FileError when the centre panel's picture cannot be read.
  BattleClient(TWindow* parent, const char* title);
  ~BattleClient() override;
  void Create() override;
  void Destroy() override;
  void EvTimer(unsigned timerId) override;
  // The field surface covers the client.
  bool EvEraseBkgnd(TDC&) override { return true; }

  // ---- What the player is told (war/window/battle_notices.cpp).
  void ShowWaitWindow() override;
  void ShowMessage(const char* text) override;
  void PlaySoundEffect(int32_t effect) override;
  // ---- The battle's view (war/battle/battle_view.h). The province view in
  // war/window/battle_province_view.cpp; the player's sortie (dialog 9) and withdrawal (dialog 10) in
  // war/window/battle_sortie_dialogs.cpp.
  void AnnounceInvasion() override;
  void EndInvasionMessage() override;
  void ShowBattleProvince() override;
  void RestoreShownProvince() override;
  int16_t AskPlayerSortie() override;
  void TellPlayerWithdraw() override;
  // ---- war/window/siege_player*.cpp: the player's assault order and his siege.
  // The besieging player gives each of his corps with troops its place in the assault, one click
  // on its panel a place; then the siege runs its method.
  void AskAssaultOrder() override;
  // The corps and caption panels drawn afresh on the field surface, so the picks' marks go.
  void DrawSiegeCorpsPanels() override;
  void RepaintSiegeView() override { Invalidate(false); }
  void ClearSiegeCaptions();
  // ---- The field as the player sees it, and his orders there (war/window/field_view*.cpp). Nothing
  // here draws in view mode 0, and no drawing changes the battle.
  // Draws or erases the unit of a cell byte in a grid cell of the field surface, and invalidates it.
  void DrawUnitAt(int lane, int row, uint8_t cell);
  void EraseUnitAt(int lane, int row, uint8_t cell);
  // Label line n (0-4 side 1's columns, 5-9 side 0's): taken only when shorter than 50 bytes.
  void SetMessageLine(int n, const char* text, uint32_t colour);
  // The centre panel: kind 0 attack, 1 charge, 2 guns, -1 hidden; and the unit of each side shown.
  void ShowCentrePanel(int16_t kind);
  void SetCentrePanelUnits(uint16_t unit0, uint16_t unit1);
  // The strike of a side's column entry at the enemy's, in the centre panel (side 0's unit first).
  void ShowStrikePanel(uint8_t side, uint8_t column, uint8_t enemySide, uint8_t enemyColumn, uint8_t type) override;
  void ShowStrikeUnits(uint8_t side, uint8_t column, uint8_t enemySide, uint8_t enemyColumn);
  void HideStrikePanel() override;
  // The strip of a formation column (0-4): its label line and bars; the detached unit has none.
  void DrawColumn(uint8_t side, int column) override;
  // Draws the grid's units where they differ from the shown grid (every one when forced), fog and
  // the enemy's detached unit hidden, and invalidates only the sprites that changed.
  void RedrawField(int force) override;
  // Paint's part in the field view: the label lines, then the centre panel while it is shown.
  void PaintFieldView(TDC& dc);
  void DrawUnitPanels(TDC& dc);

  // The battle window open now, null when none is: the field's rules hand the player's choices
  // to it.
  static BattleClient* Active() { return static_cast<BattleClient*>(BattleView::Active()); }
  // The formation palette for the side over the weather's field, the sequencer paused meanwhile if
  // it ran; then the field with every unit placed.
  void AskFormation(uint8_t side) override;
  // The weather's backdrop into the picture band of the palette and onto the field.
  void LoadBackdrop() override;
  // The player's half-round: the clicks open and the battle waits on its orders row.
  void BeginPlayerOrders(uint8_t side) override;
  void WaitForOrders() override;
  void EndPlayerOrders() override;
  // A click on a unit (side x 128 + column entry): its window until a command is carried out or
  // the window is closed; a cancelled target pick opens it again.
  void PlayerUnitCommand(uint8_t cell);
  // The detached unit that charged, shown riding along its lane from its cell to lastRow and off
  // the field.
  void RideOffAlongLane(int lane, int row, uint8_t cell, int lastRow) override;
  void OpenUnitWindow(uint8_t cell);
  // BattleWork.commandOff for the unit's six commands.
  void SetCommandEnables(uint8_t cell);
  // BattleWork.neighbourCells around a grid cell: 0 empty, 1 side 0, 2 side 1, 3 off the field.
  void FillNeighbourCells(int lane, int row);
  // 1 when the target pick was cancelled, else 0 once the command is carried out.
  int ExecuteUnitCommand(uint8_t cell, int order);
  // The target's formation column for side 0's column entry, -1 when none was picked.
  int PickTarget(uint8_t column, int type);
  // The field branches of the click handlers, while the orders are open.
  void FieldLeftClick(const TPoint& point);
  void FieldRightClick();
  // ---- What the player sees of a battle, and his siege (war/window/battle_view*.cpp, war/window/siege_view*.cpp).
  // Paints the field surface, then the field view's texts or the siege view's panels and captions.
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  // The left click takes a unit while the field orders are open, and a corps in the assault pick.
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  // The right click opens the army's orders while the field orders are open.
  void EvRButtonUp(unsigned modKeys, const TPoint& point) override;
  // 0 the field view, 1 the siege view; nothing is invalidated.
  void SetDisplayMode(int32_t mode) { displayMode = mode; }
  int32_t DisplayMode() const override { return displayMode; }
  // Caption n (0 or 1) moves to (x, y) in any case, and takes the text when shorter than 160 bytes.
  void SetCaption(int n, int x, int y, const char* text) override;
  const char* CaptionText(int n) const { return captions[n].text; }
  // Which clicks are taken: the field orders take both, the assault pick only the left one.
  void SetClicksTaken(uint8_t left, uint8_t right) {
    leftClickOn = left;
    rightClickOn = right;
  }
  // The attacking corps group the assault pick took, -1 while none; the siege step clears it.
  int32_t PickedCorps() const { return pickedCorps; }
  void ClearPickedCorps() { pickedCorps = -1; }
  // The siege view on the field surface: the rank's pattern, the castle and the camp, the corps
  // and caption panels; then the window switches to it and shows itself.
  void ShowSiegeScene() override;
  void ShowFrame() override;
  void ShrinkFrame() override;
  // The field surface, made at its first use: a battle nobody watches draws on none.
  FieldDib& Field();
  const char* LabelText(int n) const { return labels[n].text; }
  uint32_t LabelColour(int n) const { return labels[n].colour; }
  int16_t PanelKind() const override { return panelShown ? panelKind : -1; }

 private:
  TGxMDIClient& Game() override;
  void CloseView(bool finished) override;
  // The siege view's parts of Paint.
  void DrawHeader(TDC& dc);
  void DrawCorpsPanels(TDC& dc);
  void DrawCorpsPanel(TDC& dc, int x, int base, uint8_t side, int group);
  void DrawCaptions(TDC& dc);
  // A click in the assault pick: the attacking corps group under it, once per pick.
  void SiegeLeftClick(const TPoint& point);

  uint8_t leftClickOn = 0;
  uint8_t rightClickOn = 0;
  int32_t displayMode = 0;  // 0 the field, 1 the siege
  std::unique_ptr<FieldDib> field;
  // The shared palette's colours as the window opened, the colours a field made later starts with.
  TDib openingColours{1, 1};
  // The centre panel's three 320 x 128 action pictures, kept for the program by the file reads.
  const TDib* panelPicture = nullptr;
  uint8_t panelShown = 0;
  struct Label {
    char text[LabelBytes];
    uint32_t colour;
  } labels[LabelLines];
  int16_t panelKind = -1;
  uint16_t panelUnit0 = 0;
  uint16_t panelUnit1 = 0;
  struct Caption {
    int32_t x, y;
    char text[CaptionBytes];
  } captions[2];
  int32_t pickedCorps = -1;
};

// The frame of the battle window: a captioned tool window without a close box, hidden until the
// battle shows itself, that keeps its place in the battle slot of the palette positions. Only the
// battle's own end closes it: the window system's close is refused, since a battle cut short would
// leave its soldiers in the units and the attackers at the castle.
class BattlePalette : public TFloatingFrame {
 public:
  BattlePalette(TWindow* parent, const char* title, BattleClient* client = nullptr);
  void EvMove(const TPoint& topLeft) override;
  bool EvSysCommand(int command) override;
  BattleClient& Client() const { return *static_cast<BattleClient*>(GetClientWindow()); }
};

// The battle for BattleWork.castle in its modal window, for the game object's runBattleWindow.
void RunBattleWindow(TGxMDIClient& game);
// The player's siege choices asked in the battle's dialogs (war/window/siege_player.cpp), for
// SetSiegePlayer.
SiegePlayer& SiegeDialogsPlayer();
