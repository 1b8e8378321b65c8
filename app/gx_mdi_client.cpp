#include "app/gx_mdi_client.h"

#include <utility>

#include "app/gx_mdi_child.h"
#include "app/gx_window.h"
#include "core/event_access.h"
#include "core/game_windows.h"
#include "core/sequencer_pause.h"
#include "gfx/palette.h"
#include "gfx/picture_needs.h"
#include "model/game_state.h"
#include "platform/bitmap_resources.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/dib.h"
#include "strategy/commands/command_lists.h"
#include "war/siege/siege_player.h"
#include "war/window/battle_window.h"
#include "windows/command_windows_on_screen.h"
#include "windows/game_windows_on_screen.h"

namespace {

constexpr unsigned MainTimer = 1;
constexpr unsigned MainTimerMs = 100;
// The workspace colour shown when the plain background is chosen.
constexpr TColor PlainBackground(128, 128, 128);

// The shared fonts live as long as the game object; every window reaches them through GameState.
std::unique_ptr<TFont> sharedFont16;
std::unique_ptr<TFont> sharedFont12;
std::unique_ptr<TPalette> sharedPalette;

}  // namespace

TGxMDIClient::TGxMDIClient() : serviceWindows(MakeGameWindowsOnScreen(*this)) {
  ListGameObject(*this);
  SetBkgndColor(PlainBackground);
  runBattleWindow = RunBattleWindow;
  SetSiegePlayer(&SiegeDialogsPlayer());
  try {
    Game.wallpaper = 0;
    wallpaperDib = std::make_unique<TDib>(sequencer.ReadPicture(".\\WALL01.BMP", AnyPicture));
    Ui.eventAbove = 0;
    events = std::make_unique<EventAccess>(*this);
    LastMessage = KeptMessage{};
    sharedFont16 = std::make_unique<TFont>("ＭＳ ゴシック", 16, true);
    sharedFont12 = std::make_unique<TFont>("ＭＳ ゴシック", 12, true);
    Game.font16 = sharedFont16.get();
    Game.font12 = sharedFont12.get();
    sharedPalette = std::make_unique<TPalette>(BuildSharedPalette(LoadBitmapResource(5)));
    Game.palette = sharedPalette.get();
  } catch (...) {
    MessageBox(nullptr, "構築に失敗しました", "GXMDICLIENTｺﾝｽﾄﾗｸﾀ", MB_OK);
    UnlistGameObject(*this);
    throw;
  }
}

TGxMDIClient::~TGxMDIClient() {
  Destroy();
  Game.font16 = nullptr;
  Game.font12 = nullptr;
  Game.palette = nullptr;
  sharedFont16.reset();
  sharedFont12.reset();
  sharedPalette.reset();
  UnlistGameObject(*this);
}

void TGxMDIClient::Create() {
  TMDIClient::Create();
  auto* child = new TGxMDIChild(*this);
  mapWindow = child->MapWindow();
  commandWindows = MakeCommandWindowsOnScreen(*this);
  child->Create();
  SetTimer(MainTimer, MainTimerMs);
}

void TGxMDIClient::SetCommandWindows(std::unique_ptr<CommandWindows> windows) { commandWindows = std::move(windows); }

void TGxMDIClient::Destroy() {
  TMDIClient::Destroy();
  KillTimer(MainTimer);
}

void TGxMDIClient::EvTimer(unsigned timerId) {
  if (timerId == MainTimer) Step();
}

// The wallpaper is tiled from the top-left corner at its own size, row by row.
// The wallpaper tiles the client from its corner; only the rectangle to repaint is filled, and the
// picture is converted for the screen once rather than once per tile.
void TGxMDIClient::Paint(TDC& dc, bool, const TRect& dirty) {
  if (!wallpaperDib) return;
  const TRect part = GetClientRect().Intersection(dirty);
  if (!part.IsEmpty()) dc.FillRectPattern(part, *wallpaperDib);
}

// With a wallpaper nothing is erased: the tiles cover everything.
bool TGxMDIClient::EvEraseBkgnd(TDC&) { return wallpaperDib != nullptr; }

bool TGxMDIClient::CanClose() {
  const bool childrenAllow = TMDIClient::CanClose();
  if (!Ui.running) return childrenAllow;
  const bool paletteOpen = Ui.openFlags[OpenFlag::Command];
  if (!childrenAllow || !Ui.inputEnabled || Ui.commandBusy || !paletteOpen) {
    // Refused because a command is running: the error sound says so.
    if (Ui.commandBusy) {
      SequencerPause pause(sequencer);
      PlaySoundEffect(ErrorSound);
    }
    return false;
  }

  SequencerPause pause(sequencer);
  ShowCommandPalette(false);
  const int answer = MessageBox(this, "ゲームを終了してもよろしいですか？", "Torvane～Talvena～ の終了", MB_OKCANCEL);
  if (answer != IDOK) {
    ShowCommandPalette(true);
    return false;
  }
  DestroyGamePalettes();
  sequencer.Reset();
  return true;
}
