#pragma once
// What a command asks of the windows it works in: the national map's click modes and the province
// under a point, the province map's marks, the command lists and their rows, the house grid and the
// house report. The rules call this seam and never a window: the windows implement it
// (windows/command_windows_on_screen.h), the game object holds it (TGxMDIClient::Windows), and a
// test of a rule may stand in its own.

#include <cstdint>

#include "model/command_ids.h"
#include "platform/geometry.h"

class TWindow;

class CommandWindows {
 public:
  virtual ~CommandWindows() = default;

  // ---- the national map (MapClickMode); without the map window, nothing and no province
  virtual bool HasNationalMap() const = 0;
  virtual void SetMapClickModes(int left, int right) = 0;
  virtual void SetMapLeftClickMode(int left) = 0;
  // The province (0-67) under a point of the map, -1 on the sea.
  virtual int ProvinceAt(const TPoint& mapPoint) const = 0;

  // ---- the province map palette (MarkMode); nothing while it is not open
  virtual void SetProvinceMapMarkMode(int32_t mode) = 0;
  // The castle icons only, for a command that changed the castles' marks.
  virtual void RedrawProvinceMapCastles() = 0;
  // The focused province's map and icons drawn afresh.
  virtual void ReloadProvinceMap() = 0;
  // The province information view "国情報(諜報)" of the focused province, run modally over the game.
  virtual void RunProvinceInfoView(const char* title) = 0;

  // ---- the open command list
  virtual bool ListIsOpen() const = 0;
  // Whether the list's highlighted line is marked on the province map; nothing without a list.
  virtual void SetListMapFollow(bool follow) = 0;
  // The last entry the open list can scroll to the top (0 without a list).
  virtual int32_t ListLastTop() const = 0;
  // Scrolls the open list to an entry and highlights its first line.
  virtual void ScrollListTo(int entry) = 0;
  // The window a question about the command's pick stands over: the open list, else the game.
  virtual TWindow* MessageOwner() const = 0;
  // The open list out of sight, and first the province map when the list opened it.
  virtual void HideList() = 0;

  // ---- the command lists' rows, for a list of a kind (ListKind::Generals, Castles, Corps,
  // Provinces; another kind asks nothing). The rows are built into GameState.listRows for the
  // current command; drawing draws nothing while no list is open.
  // Opens the current command's list beside the province map, or refills it when it is open.
  virtual void OpenCommandList() = 0;
  // A corps command's own corps list opened as the command list with the command's id, title and
  // costs, its rows drawn and the prompt shown; nothing while a command list is open.
  virtual void OpenCorpsCommandList(uint8_t commandId, const char* title, const char* prompt) = 0;
  // The command list and the corps list parked behind a second list out of sight, and first the
  // province map when the corps list opened it.
  virtual void HideCommandLists() = 0;
  virtual void BuildList(int kind) = 0;
  // The castles linked by road to the castle that the player does not own, at most five.
  virtual void BuildNeighbourCastleList(uint16_t castle) = 0;
  // The header of the current page, the ten lines and the footers.
  virtual void ShowList(int kind) = 0;
  virtual void ShowListRows(int kind) = 0;
  // The line of a list entry (of GameState.listRows) when it is in sight, for a pick or unpick.
  virtual void ShowListEntry(int kind, int32_t entry) = 0;
  virtual void ShowListFooters(int kind) = 0;

  // ---- the command's own windows, run modally over the game
  // The corps organisation window "軍団編成" on a castle's corps.
  virtual void RunOrganisationWindow(uint16_t castle) = 0;

  // ---- the information lists of 軍団情報 and 武将情報: each is built, filled while it is open,
  // then run modally over the game and let go
  static constexpr int CorpsInfoEntries = 8;  // of two lines each
  static constexpr int GeneralInfoRows = 15;
  virtual void OpenCorpsInfoList(const char* title) = 0;
  virtual bool CorpsInfoListIsOpen() const = 0;
  virtual void SetCorpsInfoCount(int count) = 0;
  virtual void SetCorpsInfoItem(int entry, int line, const char* text, int colourType) = 0;
  virtual void RunCorpsInfoList() = 0;
  virtual void OpenGeneralInfoList(const char* title) = 0;
  virtual bool GeneralInfoListIsOpen() const = 0;
  virtual void SetGeneralInfoCount(int count) = 0;
  virtual void SetGeneralInfoItem(int row, const char* text) = 0;
  virtual void RunGeneralInfoList() = 0;

  // ---- the house grid "大名一覧" the house commands pick from, run modally over the game. A grid is
  // opened, filled by the command (the list's rows), then run and let go; the one opened over
  // another hides it until it is let go.
  // 大名情報's grid: a pick asks about the house and shows its report.
  virtual void OpenHouseInfoGrid(const char* title) = 0;
  // A diplomatic command's grid, without the level buttons: a pick the command can reach is handed
  // to its execute rule with the envoy corps.
  virtual void OpenEnvoyGrid(CommandId command, const char* title, uint16_t envoy) = 0;
  // The houses' attitudes after an envoy, only to be read.
  virtual void OpenEnvoyResultGrid(const char* title) = 0;
  // The open grid's cells for the current diplomatic command: each house's row judged by the
  // command's rules into GameState.listRows and drawn in its verdict's colour.
  virtual void FillCommandHouseGrid() = 0;
  // The open grid's cells without a command's verdicts: every living house (mode 0; a filter of
  // level + 1 keeps that level only), or (mode 1) the player's house and the filter's level in red.
  virtual void FillHouseGrid(uint8_t mode, uint8_t filter) = 0;
  virtual bool HouseGridIsOpen() const = 0;
  // The envoy of the open grid's command, NoCorps without one.
  virtual uint16_t HouseGridEnvoy() const = 0;
  virtual void RunHouseGrid() = 0;
  // The grid out of sight; it stays the owner of the questions until it is let go.
  virtual void HideHouseGrid() = 0;
  // The window a question about a house stands over: the house grid, shown or not, else the game.
  virtual TWindow* HouseGridOwner() const = 0;
  // The open grid shrunk to nothing where it stands while the house report takes its place, and
  // put back afterwards if it is still open.
  virtual void MoveHouseGridAside() = 0;
  virtual void PutHouseGridBack() = 0;

  // ---- the house report "大名情報", run modally over the house grid (else the game): three lines
  // of one house's figures, a fourth the message line shows before the map's view, and whether the
  // house has an overlord (the third button then shows the overlord's share)
  static constexpr int HouseReportLines = 4;
  struct HouseReport {
    const char* lines[HouseReportLines];
    bool hasOverlord;
  };
  virtual void RunHouseReport(const HouseReport& report) = 0;
};
