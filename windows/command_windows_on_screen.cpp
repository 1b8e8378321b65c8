#include "windows/command_windows_on_screen.h"

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "model/game_state.h"
#include "windows/list_palette.h"
#include "windows/organize_palette.h"
#include "windows/province_map_palette.h"

namespace {

class CommandWindowsOnScreen : public CommandWindows {
 public:
  explicit CommandWindowsOnScreen(TGxMDIClient& game) : game(game) {}

  bool HasNationalMap() const override { return game.MapWindow() != nullptr; }
  void SetMapClickModes(int left, int right) override {
    if (TGxWindow* map = game.MapWindow()) {
      map->leftMode = left;
      map->rightMode = right;
    }
  }
  void SetMapLeftClickMode(int left) override {
    if (TGxWindow* map = game.MapWindow()) map->leftMode = left;
  }
  int ProvinceAt(const TPoint& mapPoint) const override {
    TGxWindow* map = game.MapWindow();
    return map ? map->ProvinceAt(mapPoint) : -1;
  }

  void SetProvinceMapMarkMode(int32_t mode) override {
    if (SenClient* map = ProvinceMap()) map->SetMarkMode(mode);
  }
  void RedrawProvinceMapCastles() override {
    if (SenClient* map = ProvinceMap()) map->RedrawCastles();
  }
  void ReloadProvinceMap() override {
    if (SenClient* map = ProvinceMap()) map->ReloadMap();
  }
  void RunProvinceInfoView(const char* title) override {
    InfoSenPalette view(&game, title);
    view.Execute();
  }

  bool ListIsOpen() const override { return Ui.openFlags[OpenFlag::CommandList] && game.listPalette; }
  void SetListMapFollow(bool follow) override {
    if (ListIsOpen()) game.listPalette->Client().SetMapFollow(follow);
  }
  int32_t ListLastTop() const override { return ListIsOpen() ? game.listPalette->Client().scrollMax : 0; }
  void ScrollListTo(int entry) override {
    if (ListIsOpen()) game.listPalette->Client().SetTop(entry);
  }
  TWindow* MessageOwner() const override {
    return game.listPalette ? static_cast<TWindow*>(game.listPalette) : static_cast<TWindow*>(&game);
  }
  void HideList() override {
    if (!ListIsOpen()) return;
    if (game.listPalette->ownsMap && Ui.openFlags[OpenFlag::ProvinceMap] && game.senPalette) game.senPalette->Show(false);
    game.listPalette->Show(false);
  }

  void RunOrganisationWindow(uint16_t castle) override {
    OrganizePalette palette(&game, "軍団編成");
    palette.Client().SetCastle(castle);
    palette.Execute();
  }

 private:
  SenClient* ProvinceMap() const {
    return Ui.openFlags[OpenFlag::ProvinceMap] && game.senPalette ? &game.senPalette->Client() : nullptr;
  }

  TGxMDIClient& game;
};

}  // namespace

std::unique_ptr<CommandWindows> MakeCommandWindowsOnScreen(TGxMDIClient& game) {
  return std::make_unique<CommandWindowsOnScreen>(game);
}
