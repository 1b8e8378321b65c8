/*
 * Puts the GameWindows interface onto the game object's palette pointers, its map window and the
 * modal windows of ui/. Most calls turn an open flag into the matching palette member, or pass
 * straight on to that palette's client. Map calls do nothing, or give null or -1, while the game
 * has no map window. Palettes open through Open and close through DestroyIfOpen, which reads
 * Ui.openFlags. The object keeps a reference to the game, so the game must outlive it.
 */
#include "windows/game_windows_on_screen.h"

#include <memory>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "gfx/main_dib.h"
#include "model/game_state.h"
#include "ui/confirm.h"
#include "ui/ending_window.h"
#include "ui/event_picture.h"
#include "ui/info_palettes.h"
#include "ui/inform.h"
#include "ui/msg_palette.h"
#include "windows/cmd_palette.h"
#include "windows/command_tables.h"
#include "windows/daim_list_palette.h"
#include "windows/list_palette.h"
#include "windows/profile_palette.h"
#include "windows/province_map_palette.h"

namespace {

// Stores a new palette in the game's pointer and then creates its window; a palette the pointer
// held before is not deleted here.
template <class Palette>
void Open(TGxMDIClient& game, WindowPtr<Palette>& palette) {
  palette = new Palette(&game);
  palette->Create();
}

// Deletes only when the open flag is set and the pointer is not null, but clears the pointer in
// every case, so Palette gives null afterwards.
template <class Palette>
void DestroyIfOpen(int openFlag, WindowPtr<Palette>& palette) {
  if (Ui.openFlags[openFlag] && palette) delete palette;
  palette = nullptr;
}

class GameWindowsOnScreen : public GameWindows {
 public:
  explicit GameWindowsOnScreen(TGxMDIClient& game) : game(game) {}

  // Seven flags have a palette; any other flag, the province map's among them, gives null.
  TWindow* Palette(int openFlag) const override {
    switch (openFlag) {
      case OpenFlag::House: return game.daimPalette;
      case OpenFlag::Province: return game.kuniPalette;
      case OpenFlag::Message: return game.msgPalette;
      case OpenFlag::Profile: return game.profilePalette;
      case OpenFlag::Command: return game.cmdPalette;
      case OpenFlag::CommandList: return game.listPalette;
      case OpenFlag::HouseList: return game.daimListPalette;
      default: return nullptr;
    }
  }
  // Only these four palettes open here; the command palette needs its tabs and opens through
  // OpenCommandPalette, and any other flag does nothing.
  void OpenPalette(int openFlag) override {
    switch (openFlag) {
      case OpenFlag::House: return Open(game, game.daimPalette);
      case OpenFlag::Province: return Open(game, game.kuniPalette);
      case OpenFlag::Message: return Open(game, game.msgPalette);
      case OpenFlag::Profile: return Open(game, game.profilePalette);
      default: return;
    }
  }
  // Five palettes can be destroyed here; the list palettes that Palette returns cannot, and their
  // flags fall to the default and do nothing.
  void DestroyPalette(int openFlag) override {
    switch (openFlag) {
      case OpenFlag::Command: return DestroyIfOpen(openFlag, game.cmdPalette);
      case OpenFlag::House: return DestroyIfOpen(openFlag, game.daimPalette);
      case OpenFlag::Province: return DestroyIfOpen(openFlag, game.kuniPalette);
      case OpenFlag::Message: return DestroyIfOpen(openFlag, game.msgPalette);
      case OpenFlag::Profile: return DestroyIfOpen(openFlag, game.profilePalette);
      default: return;
    }
  }

  // The message palette must already be open: its pointer is used with no null check, as in
  // SetMessageClosable.
  void ShowMessageLine(const char* speaker, const char* text, uint32_t colour) override {
    game.msgPalette->Client().ShowMessage(speaker, text, colour);
  }
  void SetMessageClosable(bool closable) override { game.msgPalette->Client().SetClosable(closable); }

  // Only the House and Province palettes have info clients to refresh; any other flag does
  // nothing, as in RedrawInfoPalette.
  void RefreshInfoPalette(int openFlag) override {
    if (openFlag == OpenFlag::House) game.daimPalette->Client().Refresh();
    if (openFlag == OpenFlag::Province) game.kuniPalette->Client().Refresh();
  }
  void RedrawInfoPalette(int openFlag) override {
    if (openFlag == OpenFlag::House) game.daimPalette->Client().Redraw();
    if (openFlag == OpenFlag::Province) game.kuniPalette->Client().Redraw();
  }

  Profile ShownProfile() const override {
    const InfoTextClient& profile = game.profilePalette->Client();
    return {profile.shownKind, profile.shownIndex};
  }
  void LoadProfile(int kind, uint16_t index) override { game.profilePalette->Client().LoadProfile(kind, index); }

  // Adds one tab for each group that PhaseTabs gives for the phase, labelled from CommandGroups,
  // before the window is created.
  void OpenCommandPalette(uint8_t phase) override {
    game.cmdPalette = new CmdPalette(&game, "命令");
    for (uint8_t group : PhaseTabs(phase)) game.cmdPalette->Client().AddTab(CommandGroups[group].label);
    game.cmdPalette->Create();
  }
  void RefreshCommandButtons() override { game.cmdPalette->Client().RefreshButtons(); }

  // The mark mode is set before Create, so the map opens showing castle information marks.
  void OpenProvinceMap() override {
    game.senPalette = new SenPalette(&game);
    game.senPalette->Client().SetMarkMode(MarkMode::CastleInfo);
    game.senPalette->Create();
  }
  void RefreshProvinceMap() override { game.senPalette->Client().Refresh(); }

  void RepeatListPress() override { game.listPalette->Client().RepeatTick(); }

  // Null while the game has no map window.
  MainDib* NationalMapSurface() const override {
    TGxWindow* map = game.MapWindow();
    return map ? &map->Surface() : nullptr;
  }
  void RepaintNationalMap() override {
    if (TGxWindow* map = game.MapWindow()) map->Invalidate(false);
  }
  int ProvinceAt(const TPoint& mapPoint) const override {
    TGxWindow* map = game.MapWindow();
    return map ? map->ProvinceAt(mapPoint) : -1;
  }
  // Both modes are set together, and only when a map window exists.
  void SetMapClickModes(int left, int right) override {
    if (TGxWindow* map = game.MapWindow()) {
      map->leftMode = left;
      map->rightMode = right;
    }
  }
  void SetMapLeftClickMode(int left) override {
    if (TGxWindow* map = game.MapWindow()) map->leftMode = left;
  }

  // Only IDOK counts as yes; any other way the dialog ends gives false.
  bool RunConfirm(TWindow* owner, const char* message, const char* first, const char* second) override {
    Confirm dialog(owner);
    dialog.SetTexts("確認", message, first, second);
    return dialog.Execute() == IDOK;
  }
  void RunWaitWindow(int32_t ticks) override { ::RunWaitWindow(game, ticks); }
  void RunEnding(int variant) override {
    TEndingWin ending(&game, "Ending");
    ending.SelectEnding(variant);
    ending.Execute();
  }

  void OpenEventPicture(int32_t picture) override { ::OpenEventPicture(game, picture); }
  void CloseEventPicture() override { ::CloseEventPicture(); }

 private:
  // A reference only: the game is neither owned nor deleted here.
  TGxMDIClient& game;
};

}  // namespace

// The caller owns the returned object.
std::unique_ptr<GameWindows> MakeGameWindowsOnScreen(TGxMDIClient& game) {
  return std::make_unique<GameWindowsOnScreen>(game);
}
