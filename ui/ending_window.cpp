#include "ui/ending_window.h"

#include <algorithm>
#include <cstdio>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "gfx/main_dib.h"
#include "gfx/picture_needs.h"
#include "ui/ending_palette.h"

namespace {

const char* const EndingPictures[2] = {".\\ENDING\\SGNINMEI.BMP", ".\\ENDING\\ZENTOITU.BMP"};
constexpr const char* DoorsPicture = ".\\ENDING\\FUSUMA.BMP";
constexpr const char* FallenCastlePicture = ".\\ENDING\\RAKUJYO.BMP";
const char* const TitleLine3[2] = {"関白に任命されました", "全国を統一しました"};

// The doors and the ending picture are shown through the picture window; the fallen castle is
// centred on the surface.
constexpr PictureNeeds DoorPictureNeeds = AtLeast(TEndingWin::PictureWidth, TEndingWin::PictureHeight);
constexpr PictureNeeds FallenCastleNeeds = FittingIn(TEndingWin::SurfaceWidth, TEndingWin::SurfaceHeight, 1);

}  // namespace

TEndingWin::TEndingWin(TGxMDIClient* gameClient, const char* title)
    : TWindow(gameClient, title),
      client(gameClient),
      verticalFont("@ＭＳ ゴシック", 19, true, true),
      horizontalFont("ＭＳ ゴシック", 16, true, true) {
  Attr().popup = true;
  Attr().topmost = true;
  Attr().visible = true;
}

TEndingWin::~TEndingWin() {
  StopMusic();
  ReleasePictures();
}

void TEndingWin::SetupWindow() {
  MoveWindow(DesktopWindowRect());
  memDC = std::make_unique<TMemoryDC>(SurfaceWidth, SurfaceHeight);
  SelectHorizontalFont();
  SetTimer(TimerId, TickMs);
  timerId = TimerId;
}

void TEndingWin::CleanupWindow() {
  if (timerId) KillTimer(timerId);
  timerId = 0;
  memDC.reset();
}

void TEndingWin::SelectEnding(int which) {
  ReleasePictures();
  clearOnPaint = 1;
  variant = which;
  switch (variant) {
    case EndingVariant::Kampaku:
    case EndingVariant::Unification: {
      ComposeEndingTitle();
      std::snprintf(titles[2], sizeof titles[2], "%s", TitleLine3[variant]);
      variant == EndingVariant::Kampaku ? ComposeKampakuText() : ComposeUnificationText();
      picture = ReadPicture(EndingPictures[variant], DoorPictureNeeds);
      doors = ReadPicture(DoorsPicture, DoorPictureNeeds);
      darkPicture = std::make_unique<TDib>(DarkenedCopy(*picture));
      TakePalettes(*picture);
      // Drawn through the ending picture's palette, the darkened copy takes its nearest colours.
      MapToPalette(*doors, *basePalette);
      MapToPalette(*picture, *basePalette);
      MapToPalette(*darkPicture, *basePalette);
      WaitThen(10, 4);
      break;
    }
    case EndingVariant::HouseDestroyed:
      picture = ReadPicture(FallenCastlePicture, FallenCastleNeeds);
      TakePalettes(*picture);
      MapToPalette(*picture, *basePalette);
      WaitThen(10, 17);
      break;
    case EndingVariant::FinalYear:
      if (client && client->MapWindow()) {
        TakePalettes(MapSurface());
        WaitThen(10, 20);
      }
      break;
    default: state = 11; break;
  }
}

std::unique_ptr<TDib> TEndingWin::ReadPicture(const char* name, const PictureNeeds& needs) {
  return std::make_unique<TDib>(client->Sequencer().ReadPicture(name, needs));
}

void TEndingWin::ReleasePictures() {
  state = nextState = 0;
  hold = 0;
  recordPhase = 0;
  if (history.is_open()) history.close();
  basePalette.reset();
  workPalette.reset();
  doors.reset();
  picture.reset();
  darkPicture.reset();
}

void TEndingWin::TakePalettes(const TDib& colours) {
  basePalette = std::make_unique<TPalette>(colours);
  workPalette = std::make_unique<TPalette>(colours);
  const TColor greyLevels[4] = {TColor(0x202020), TColor(0x606060), TColor(0xA0A0A0), TColor(0xE0E0E0)};
  for (int i = 0; i < 4; ++i) greys[i] = Nearest(greyLevels[i]);
}

uint8_t TEndingWin::Nearest(TColor colour) const { return basePalette ? NearestPaletteIndex(*basePalette, colour) : 0; }

const TDib& TEndingWin::MapSurface() const { return client->MapWindow()->Surface(); }

void TEndingWin::WaitThen(int ticks, int next) {
  wait = ticks;
  nextState = next;
  state = 1;
}

void TEndingWin::EvTimer(unsigned id) {
  TWindow::EvTimer(id);
  if (id != TimerId) return;
  RunState();
  StepBrightness();
  Invalidate(false);
  ++tickCount;
}

void TEndingWin::RunState() {
  const int running = state;
  switch (running) {
    case 1:
      if (--wait < 1) state = nextState;
      break;
    case 2:
      brightnessStep = -100;
      brightnessTarget = 1000;
      WaitThen(30, 3);
      break;
    case 3: CloseWindow(); break;
    case 4:
      PlayMusic(".\\SOUND\\CHOUTEI.MID", false);
      brightnessStep = 25;
      brightnessTarget = 0;
      doorOpening = 0;
      zoom = 192;
      WaitThen(10, 5);
      DrawDoors(running);
      break;
    case 5:
      zoom = zoom * 193 / 191;
      if (zoom >= 256) {
        zoom = 256;
        WaitThen(85, 7);
      }
      DrawDoors(running);
      break;
    case 7:
      doorOpening += 2;
      if (doorOpening >= 96) {
        doorOpening = 96;
        reveal = 48;
        WaitThen(1, 6);
        SelectVerticalFont();
      }
      DrawDoors(running);
      break;
    case 6:
      reveal += 2;
      if (reveal > 160) {
        WaitThen(10, 8);
        SelectHorizontalFont();
      }
      DrawDoors(running);
      break;
    case 8:
      doorOpening += 4;
      if (doorOpening >= 176) {
        doorOpening = 192;
        reveal = 0;
        WaitThen(5, 10);
      }
      DrawDoors(running);
      break;
    case 10:
      reveal += 1;
      if (reveal / 4 > 224) {
        brightnessStep = -50;
        brightnessTarget = 1000;
        WaitThen(30, 11);
      }
      DrawNarrative();
      break;
    case 11:
      StopMusic();
      if (variant == EndingVariant::Kampaku)
        state = 3;
      else
        StartReplay();
      break;
    case 12: StartReplayMusic(); break;
    case 13: ShowReplayHeading(); break;
    case 14:
      if (ReadHistoryEntry())
        WaitThen(ticksPerEntry, 14);
      else
        state = 15;
      break;
    case 15: ShowReplayEnd(); break;
    case 16:
      hold = 1;
      WaitThen(200, 2);
      break;
    case 17:
      PlayMusic(".\\SOUND\\MAKE.MID", true);
      brightnessStep = 50;
      brightnessTarget = 0;
      WaitThen(10, 18);
      DrawFallenCastle();
      break;
    case 18:
      zoom = 256;
      WaitThen(100, 19);
      break;
    case 19:
      hold = 1;
      WaitThen(500, 0);
      break;
    case 20:
      SelectHorizontalFont();
      memDC->DrawDib(0, 0, MapSurface(), TRect(0, 0, SurfaceWidth, SurfaceHeight));
      zoom = 256;
      brightnessStep = 50;
      brightnessTarget = 0;
      WaitThen(10, 21);
      break;
    case 21:
      DrawClosingSentence();
      WaitThen(120, 22);
      break;
    case 22: WaitThen(1, 2); break;
    default: break;  // 0 idle, 9 and above 22 nothing
  }
}

void TEndingWin::StepBrightness() {
  if (brightnessStep != 0) brightnessTarget = std::clamp(brightnessTarget + brightnessStep, 0, 1000);
  if (brightnessTarget == brightness || !basePalette || !workPalette || !memDC) return;
  brightness = brightnessTarget;
  ScalePalette(*basePalette, brightness, *workPalette);
  ApplyPalette(*workPalette, memDC->Bitmap());
  if (brightnessStep < 0 && brightness == 0)
    memDC->FillRect(TRect(0, 0, SurfaceWidth, SurfaceHeight), Nearest(TColor::Black()));
}

bool TEndingWin::EvEraseBkgnd(TDC&) { return true; }

// The middle of the surface, enlarged by the zoom, fills a 640 x 400 rectangle in the middle of
// the screen.
void TEndingWin::Paint(TDC& dc, bool, const TRect&) {
  if (!memDC || !workPalette || state == 0) return;
  const TRect area = GetClientRect();
  if (clearOnPaint) {
    dc.FillRect(area, TColor::Black());
    clearOnPaint = 0;
  }
  const int halfWidth = 320 * zoom / 256;
  const int halfHeight = 200 * zoom / 256;
  const TRect source(320 - halfWidth, 200 - halfHeight, 320 + halfWidth, 200 + halfHeight);
  const TPoint at((area.Width() - SurfaceWidth) / 2, (area.Height() - SurfaceHeight) / 2);
  dc.StretchDib(TRect(at, TSize(SurfaceWidth, SurfaceHeight)), memDC->Bitmap(), source);
}

void TEndingWin::EvLButtonUp(unsigned modKeys, const TPoint& point) {
  TWindow::EvLButtonUp(modKeys, point);
  if (hold) {
    hold = 0;
    state = nextState = 2;
    return;
  }
  const bool replayWait = state == 1 && nextState == 14;
  if (modKeys & MK_CONTROL) {
    if (state == 14 || replayWait) {
      state = nextState = 15;
      return;
    }
    switch (state) {
      case 1: wait = 1; break;
      case 6: reveal = 192; break;
      case 7: doorOpening = 96; break;
      case 8: doorOpening = 192; break;
      case 10: reveal = 960; break;
      default: break;
    }
    return;
  }
  if (nextState == 14) {
    state = 14;
    if (recordPhase > 0) NextRecordPhase();
  }
}

bool TEndingWin::EvSysCommand(int command) {
  if ((command & 0xFFF0) != SC_CLOSE) return false;
  CloseWindow(IDCANCEL);
  return true;
}

// A file that cannot be opened plays nothing and the sequence goes on.
void TEndingWin::PlayMusic(const char* file, bool loop) {
  music.Open(file);
  music.Play(loop);
}

void TEndingWin::StopMusic() {
  music.Stop();
  music.Close();
}
