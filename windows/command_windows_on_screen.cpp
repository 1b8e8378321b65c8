/*
 * Implements the CommandWindows interface over a TGxMDIClient, so command code can drive the
 * national map, the province map, the command list, the information lists and the house grids
 * without touching the windows. Most calls forward to the game object or to a palette it holds.
 * Each first checks the Ui.openFlags entry and the palette pointer, so a closed window makes the
 * call do nothing or return a default such as 0, NoCorps or the game itself as owner. An
 * information list is created by its Open call, filled by its Set calls and destroyed after its
 * Run call. House grids nest: each opened grid is pushed on a stack with the grid it covered, and
 * RunHouseGrid runs the top one and makes the covered one current again.
 */
#include "windows/command_windows_on_screen.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/game_windows.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/world_tables.h"
#include "windows/command_list_clients.h"
#include "windows/daim_list_clients.h"
#include "windows/info_corps_list.h"
#include "windows/info_general_list.h"
#include "windows/info_house_palette.h"
#include "windows/list_palette.h"
#include "windows/organize_palette.h"
#include "windows/province_map_palette.h"

namespace {

class CommandWindowsOnScreen : public CommandWindows {
 public:
  explicit CommandWindowsOnScreen(TGxMDIClient& game) : game(game) {}

  // The national map counts as present whenever the game holds a map window; unlike the province
  // map and the lists below, no open flag is checked.
  bool HasNationalMap() const override { return game.MapWindow() != nullptr; }
  // The national map is reached through the services' seam, as the services reach it.
  void SetMapClickModes(int left, int right) override { game.ServiceWindows().SetMapClickModes(left, right); }
  void SetMapLeftClickMode(int left) override { game.ServiceWindows().SetMapLeftClickMode(left); }
  int ProvinceAt(const TPoint& mapPoint) const override { return game.ServiceWindows().ProvinceAt(mapPoint); }

  // ProvinceMap gives null unless the province map palette is open, so this call and the two after
  // it do nothing while it is closed.
  void SetProvinceMapMarkMode(int32_t mode) override {
    if (SenClient* map = ProvinceMap()) map->SetMarkMode(mode);
  }
  void RedrawProvinceMapCastles() override {
    if (SenClient* map = ProvinceMap()) map->RedrawCastles();
  }
  void ReloadProvinceMap() override {
    if (SenClient* map = ProvinceMap()) map->ReloadMap();
  }
  // The palette lives only for this call: Execute runs it and it is destroyed on return.
  void RunProvinceInfoView(const char* title) override {
    InfoSenPalette view(&game, title);
    view.Execute();
  }

  // Every list call below checks this first, so each is harmless while the list is closed or its
  // palette is gone.
  bool ListIsOpen() const override { return Ui.openFlags[OpenFlag::CommandList] && game.listPalette; }
  void SetListMapFollow(bool follow) override {
    if (ListIsOpen()) game.listPalette->Client().SetMapFollow(follow);
  }
  // Returns the client's scrollMax, or 0 while the list is closed.
  int32_t ListLastTop() const override { return ListIsOpen() ? game.listPalette->Client().scrollMax : 0; }
  void ScrollListTo(int entry) override {
    if (ListIsOpen()) game.listPalette->Client().SetTop(entry);
  }
  // Only the palette pointer is tested here, not the open flag, so a hidden list palette still
  // owns the messages.
  TWindow* MessageOwner() const override {
    return game.listPalette ? static_cast<TWindow*>(game.listPalette) : static_cast<TWindow*>(&game);
  }
  void HideList() override {
    if (!ListIsOpen()) return;
    // When the list owns the map, the province map palette is hidden with it, but only if that
    // palette is open.
    if (game.listPalette->ownsMap && Ui.openFlags[OpenFlag::ProvinceMap] && game.senPalette)
      game.senPalette->Show(false);
    game.listPalette->Show(false);
  }

  void OpenCommandList() override { game.OpenCommandList(); }
  void OpenCorpsCommandList(uint8_t commandId, const char* title, const char* prompt) override {
    game.OpenCorpsCommandList(commandId, title, prompt);
  }
  void HideCommandLists() override { game.HideCommandLists(); }
  // The four list calls look up the kind's formatter table and call one of its member functions on
  // the game; a kind for which KindFormatters gives null does nothing.
  void BuildList(int kind) override { Call(kind, &ListFormatters::build); }
  void BuildNeighbourCastleList(uint16_t castle) override { game.BuildNeighbourCastleList(castle); }
  void ShowList(int kind) override { Call(kind, &ListFormatters::showList); }
  void ShowListRows(int kind) override { Call(kind, &ListFormatters::showRows); }
  // Draws the entry only when it is on screen: with listTop 20 and entry 23 the line is 3, drawn
  // if below ListVisibleLines; an entry above the top gives a negative line and is skipped.
  void ShowListEntry(int kind, int32_t entry) override {
    const int32_t line = entry - Game.listTop;
    const ListFormatters* formatters = KindFormatters(kind);
    if (formatters && line >= 0 && line < ListVisibleLines) (game.*formatters->showLine)(line);
  }
  void ShowListFooters(int kind) override { Call(kind, &ListFormatters::showFooters); }

  // The organisation palette is built per call and given the castle before it runs.
  void RunOrganisationWindow(uint16_t castle) override {
    OrganizePalette palette(&game, "軍団編成");
    palette.Client().SetCastle(castle);
    palette.Execute();
  }

  // Opening a new list replaces, and so destroys, any list still held from before.
  void OpenCorpsInfoList(const char* title) override { corpsList = std::make_unique<GunListPalette>(&game, title); }
  bool CorpsInfoListIsOpen() const override { return Ui.openFlags[OpenFlag::CorpsList] && corpsList; }
  // The Set and Run calls dereference corpsList without a check, so they must come between
  // OpenCorpsInfoList and RunCorpsInfoList.
  void SetCorpsInfoCount(int count) override { corpsList->Client().SetCount(count); }
  void SetCorpsInfoItem(int entry, int line, const char* text, int colourType) override {
    corpsList->Client().SetItem(entry, line, text, colourType);
  }
  void RunCorpsInfoList() override {
    corpsList->Execute();
    corpsList.reset();
  }
  // Same life as the corps list: made here and reset after RunGeneralInfoList.
  void OpenGeneralInfoList(const char* title) override { generalList = std::make_unique<BListPalette>(&game, title); }
  bool GeneralInfoListIsOpen() const override { return Ui.openFlags[OpenFlag::GeneralList] && generalList; }
  void SetGeneralInfoCount(int count) override { generalList->Client().SetCount(count); }
  void SetGeneralInfoItem(int row, const char* text) override { generalList->Client().SetItem(row, text); }
  void RunGeneralInfoList() override {
    generalList->Execute();
    generalList.reset();
  }

  void OpenHouseInfoGrid(const char* title) override {
    // This grid is pushed with nothing under it, so when it is run and popped game.daimListPalette
    // is left null.
    OpenHouseGrid(std::make_unique<Com08DaimListPalette>(&game, title, new Com08DaimListClient), nullptr);
  }
  // Each diplomatic command gets its own palette and grid class pair; any other command falls to
  // the Com39 pair.
  void OpenEnvoyGrid(CommandId command, const char* title, uint16_t envoy) override {
    switch (command) {
      case CommandId::RequestReinforcement:
        OpenEnvoyGrid<Com33DaimListPalette, Com33DaimListClient>(title, envoy);
        break;
      case CommandId::SendEnvoy: OpenEnvoyGrid<Com36DaimListPalette, Com36DaimListClient>(title, envoy); break;
      case CommandId::SubordinateHouse: OpenEnvoyGrid<Com37DaimListPalette, Com37DaimListClient>(title, envoy); break;
      case CommandId::VassalizeHouse: OpenEnvoyGrid<Com38DaimListPalette, Com38DaimListClient>(title, envoy); break;
      default: OpenEnvoyGrid<Com39DaimListPalette, Com39DaimListClient>(title, envoy); break;
    }
  }
  // The current grid is hidden and recorded as the one under the result grid; when the result grid
  // is run and popped it becomes current again, but is not shown again here.
  void OpenEnvoyResultGrid(const char* title) override {
    if (game.daimListPalette) game.daimListPalette->Show(false);
    auto* grid = new Com36InfoDaimListClient;
    grid->SetHideLevelButtons(true);
    OpenHouseGrid(std::make_unique<Com36InfoDaimListPalette>(&game, title, grid), game.daimListPalette);
  }
  void FillCommandHouseGrid() override {
    game.BuildDaimyoList();
    game.ShowDaimyoList();
  }
  void FillHouseGrid(uint8_t mode, uint8_t filter) override { game.FillHouseGrid(mode, filter); }
  bool HouseGridIsOpen() const override { return Ui.openFlags[OpenFlag::HouseList] && game.daimListPalette; }
  // An envoy is read only from an envoy grid: a closed grid, a grid of another class, or a corps
  // id of CorpsCount or more all give NoCorps.
  uint16_t HouseGridEnvoy() const override {
    if (!HouseGridIsOpen()) return NoCorps;
    const auto* grid = dynamic_cast<const EnvoyGridClient*>(&game.daimListPalette->Client());
    return grid && grid->Corps() < CorpsCount ? static_cast<uint16_t>(grid->Corps()) : NoCorps;
  }
  void RunHouseGrid() override {
    // With no grid pushed this does nothing. The covered grid is read before pop_back, which
    // destroys the top palette after Execute has returned.
    if (houseGrids.empty()) return;
    houseGrids.back().palette->Execute();
    DaimListPalette* under = houseGrids.back().under;
    houseGrids.pop_back();
    // Closing the grid cleared the flag the grid under it still holds.
    game.daimListPalette = under;
    if (under) Ui.openFlags[OpenFlag::HouseList] = 1;
  }
  void HideHouseGrid() override {
    if (HouseGridIsOpen()) game.daimListPalette->Show(false);
  }
  TWindow* HouseGridOwner() const override {
    return game.daimListPalette ? static_cast<TWindow*>(game.daimListPalette) : static_cast<TWindow*>(&game);
  }
  // Shrinks the open grid to zero size at its top-left and keeps its old rectangle in gridPlace;
  // with no open grid gridAside is null and PutHouseGridBack has nothing to restore.
  void MoveHouseGridAside() override {
    gridAside = HouseGridIsOpen() ? static_cast<DaimListPalette*>(game.daimListPalette) : nullptr;
    if (!gridAside) return;
    gridPlace = gridAside->GetWindowRect();
    gridAside->MoveWindow(TRect(gridPlace.TopLeft(), TSize(0, 0)));
  }
  void PutHouseGridBack() override {
    // The rectangle is put back only while a grid is still open; gridAside is cleared either way.
    if (gridAside && HouseGridIsOpen()) gridAside->MoveWindow(gridPlace);
    gridAside = nullptr;
  }

  void RunHouseReport(const HouseReport& report) override {
    // The report is parented to the open grid when there is one, else to the game window.
    DaimInfoPalette palette(HouseGridIsOpen() ? static_cast<TWindow*>(game.daimListPalette) : &game, "大名情報");
    for (int line = 0; line < HouseReportLines; ++line) palette.Client().SetLine(line, report.lines[line]);
    palette.Client().SetHasMaster(report.hasOverlord);
    palette.Execute();
  }

 private:
  // member points into ListFormatters at a field that is itself a pointer to a TGxMDIClient member
  // function: ->* picks that field from the kind's table and .* calls it on the game.
  void Call(int kind, void (TGxMDIClient::*ListFormatters::*member)()) {
    if (const ListFormatters* formatters = KindFormatters(kind)) (game.*(formatters->*member))();
  }
  SenClient* ProvinceMap() const {
    return Ui.openFlags[OpenFlag::ProvinceMap] && game.senPalette ? &game.senPalette->Client() : nullptr;
  }

  template <class Palette, class Grid>
  void OpenEnvoyGrid(const char* title, uint16_t envoy) {
    auto* grid = new Grid;
    grid->SetCorps(envoy);
    grid->SetHideLevelButtons(true);
    OpenHouseGrid(std::make_unique<Palette>(&game, title, grid), nullptr);
  }
  // The grid in the game object's hands, and the one it covers back there once it is let go.
  void OpenHouseGrid(std::unique_ptr<DaimListPalette> palette, DaimListPalette* under) {
    // The raw pointer is taken before ownership moves into the stack; moving the unique_ptr does
    // not move the palette, so the pointer stays valid.
    game.daimListPalette = palette.get();
    houseGrids.push_back({std::move(palette), under});
  }

  TGxMDIClient& game;
  // The information list being filled or run, none outside its command.
  std::unique_ptr<GunListPalette> corpsList;
  std::unique_ptr<BListPalette> generalList;
  // The house grids opened and not yet let go, the last one on top, each with the grid it covers.
  struct HouseGrid {
    std::unique_ptr<DaimListPalette> palette;
    DaimListPalette* under;
  };
  std::vector<HouseGrid> houseGrids;
  // The grid the house report stands in, and where it stood.
  DaimListPalette* gridAside = nullptr;
  TRect gridPlace;
};

}  // namespace

// The game must outlive the result, which keeps a reference to it.
std::unique_ptr<CommandWindows> MakeCommandWindowsOnScreen(TGxMDIClient& game) {
  return std::make_unique<CommandWindowsOnScreen>(game);
}
