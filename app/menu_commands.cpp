// Menu 100: the game object's commands and their enablers. The command palette exists only during
// the player's turn, so saving, ending, leaving and the option switches are confined to it.

#include <memory>
#include <utility>

#include "app/gx_mdi_client.h"
#include "gfx/picture_needs.h"
#include "model/game_state.h"
#include "platform/dib.h"
#include "resources/resource_ids.h"

namespace {

const char* const WallpaperFiles[] = {".\\WALL01.BMP", ".\\WALL02.BMP", ".\\WALL03.BMP"};

bool CommandPaletteOpen() { return Ui.openFlags[OpenFlag::Command] != 0; }

int32_t WallpaperOf(int command) {
  switch (command) {
    case CmWallpaper1: return 0;
    case CmWallpaper2: return 1;
    case CmWallpaper3: return 2;
    default: return -1;
  }
}

}  // namespace

bool TGxMDIClient::EvCommand(int id) {
  switch (id) {
    case CmSaveScenario:
      ShowCommandPalette(false);
      SaveGame();
      ShowCommandPalette(true);
      return true;
    case CmEndScenario: EndScenario(); return true;
    case CmExit: Parent()->CloseWindow(); return true;
    case CmHousePalette: ToggleHousePalette(); return true;
    case CmProvincePalette: ToggleProvincePalette(); return true;
    case CmMessagePalette: ToggleMessagePalette(); return true;
    case CmSound: ToggleMusic(); return true;
    case CmBattlePictures: Game.battleAnim = Game.battleAnim == 1 ? 0 : 1; return true;
    case CmWallpaper1:
    case CmWallpaper2:
    case CmWallpaper3:
    case CmWallpaperPlain: SetWallpaper(WallpaperOf(id)); return true;
    case CmEventAbove: Ui.eventAbove = 1; return true;
    case CmEventBelow: Ui.eventAbove = 0; return true;
    default: return false;
  }
}

void TGxMDIClient::EvCommandEnable(TCommandEnabler& enabler) {
  switch (enabler.id) {
    case CmSaveScenario:
    case CmEndScenario:
    case CmExit: enabler.Enable(CommandPaletteOpen() && !Ui.commandBusy); break;
    case CmSound:
      enabler.SetCheck(Game.musicOn == 1);
      enabler.Enable(CommandPaletteOpen());
      break;
    case CmBattlePictures:
      enabler.SetCheck(Game.battleAnim == 1);
      enabler.Enable(CommandPaletteOpen());
      break;
    case CmHousePalette:
      enabler.SetCheck(Ui.openFlags[OpenFlag::House]);
      enabler.Enable(CommandPaletteOpen());
      break;
    case CmProvincePalette:
      enabler.SetCheck(Ui.openFlags[OpenFlag::Province]);
      enabler.Enable(CommandPaletteOpen());
      break;
    case CmMessagePalette:
      enabler.SetCheck(Ui.openFlags[OpenFlag::Message]);
      enabler.Enable(CommandPaletteOpen());
      break;
    case CmWallpaper1:
    case CmWallpaper2:
    case CmWallpaper3:
    case CmWallpaperPlain: enabler.SetCheck(Game.wallpaper == WallpaperOf(enabler.id)); break;
    case CmEventAbove: enabler.SetCheck(Ui.eventAbove == 1); break;
    case CmEventBelow: enabler.SetCheck(Ui.eventAbove == 0); break;
    default: break;
  }
}

// Off stops the music; on plays the map music of the player's present rank, whatever played before.
void TGxMDIClient::ToggleMusic() {
  if (Game.musicOn == 1) {
    Game.musicOn = 0;
    StopMusic();
  } else {
    Game.musicOn = 1;
    PlayMusic(MapMusicTrack());
  }
}

// Choosing the wallpaper already shown does nothing: no reload, no repaint.
void TGxMDIClient::SetWallpaper(int32_t wallpaper) {
  if (Game.wallpaper == wallpaper) return;
  // A wallpaper that cannot be read leaves the one shown as it was.
  std::unique_ptr<TDib> next;
  if (wallpaper >= 0) next = std::make_unique<TDib>(sequencer.ReadPicture(WallpaperFiles[wallpaper], AnyPicture));
  wallpaperDib = std::move(next);
  Game.wallpaper = wallpaper;
  Invalidate(true);
}
