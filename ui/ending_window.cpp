/*
 * Runs the ending on a 10 ms timer: each tick RunState performs the current state's action,
 * StepBrightness moves the working palette toward its target, and Paint stretches the memory
 * surface onto the screen. SelectEnding loads a variant's pictures and palettes and starts a wait
 * into its first state; states hand over after a delay through WaitThen. TakePalettes must run
 * before Nearest and fades mean anything. Clicks end a held screen, skip ahead with Ctrl, or hurry
 * the replay.
 */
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
  // The window covers the desktop; Paint centres the 640 x 400 surface inside it.
  MoveWindow(DesktopWindowRect());
  memDC = std::make_unique<TMemoryDC>(SurfaceWidth, SurfaceHeight);
  SelectHorizontalFont();
  SetTimer(TimerId, TickMs);
  // Recorded so CleanupWindow kills the timer only if it was set.
  timerId = TimerId;
}

void TEndingWin::CleanupWindow() {
  if (timerId) KillTimer(timerId);
  timerId = 0;
  memDC.reset();
}

void TEndingWin::SelectEnding(int which) {
  // Also returns the state to Idle and closes the history before anything new is loaded.
  ReleasePictures();
  // The surface covers only the centre, so the next Paint blacks the whole client area once.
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
      // The darkened copy is built from the picture's own colour table before any mapping.
      darkPicture = std::make_unique<TDib>(DarkenedCopy(*picture));
      // The palettes come from the ending picture, so the doors and both pictures are mapped onto
      // its colours.
      TakePalettes(*picture);
      // Drawn through the ending picture's palette, the darkened copy takes its nearest colours.
      MapToPalette(*doors, *basePalette);
      MapToPalette(*picture, *basePalette);
      MapToPalette(*darkPicture, *basePalette);
      WaitThen(10, EndingState::DoorsFadeIn);
      break;
    }
    case EndingVariant::HouseDestroyed:
      picture = ReadPicture(FallenCastlePicture, FallenCastleNeeds);
      TakePalettes(*picture);
      MapToPalette(*picture, *basePalette);
      WaitThen(10, EndingState::FallenCastleFadeIn);
      break;
    // Without a map window no wait starts and the state stays Idle from ReleasePictures, so no
    // tick acts and Paint draws nothing.
    case EndingVariant::FinalYear:
      if (client && client->MapWindow()) {
        TakePalettes(MapSurface());
        WaitThen(10, EndingState::FinalYearMap);
      }
      break;
    // Any other variant goes straight to NarrativeEnd, which starts the replay.
    default: state = EndingState::NarrativeEnd; break;
  }
}

std::unique_ptr<TDib> TEndingWin::ReadPicture(const char* name, const PictureNeeds& needs) {
  return std::make_unique<TDib>(client->Sequencer().ReadPicture(name, needs));
}

void TEndingWin::ReleasePictures() {
  // A tick arriving after this finds Idle and does nothing.
  state = nextState = EndingState::Idle;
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
  // Nearest already uses the base palette set just above.
  for (int i = 0; i < 4; ++i) greys[i] = Nearest(greyLevels[i]);
}

uint8_t TEndingWin::Nearest(TColor colour) const { return basePalette ? NearestPaletteIndex(*basePalette, colour) : 0; }

const TDib& TEndingWin::MapSurface() const { return client->MapWindow()->Surface(); }

void TEndingWin::WaitThen(int ticks, int next) {
  wait = ticks;
  nextState = next;
  state = EndingState::Wait;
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
  // Actions often switch to Wait through WaitThen before drawing, so the drawing is told which
  // state ran.
  const int running = state;
  switch (running) {
    case EndingState::Wait:
      // WaitThen(10, next) gives ten waiting ticks, and next's action runs on the eleventh.
      if (--wait < 1) state = nextState;
      break;
    case EndingState::FadeOut:
      // From full brightness a step of -100 reaches black in 10 ticks, well inside the 30-tick
      // wait before Close.
      brightnessStep = -100;
      brightnessTarget = 1000;
      WaitThen(30, EndingState::Close);
      break;
    case EndingState::Close: CloseWindow(); break;
    case EndingState::DoorsFadeIn:
      PlayMusic(".\\SOUND\\CHOUTEI.MID", false);
      // StepBrightness raises the target by 25 a tick, so the fade in takes 40 ticks.
      brightnessStep = 25;
      brightnessTarget = 0;
      doorOpening = 0;
      zoom = 192;
      WaitThen(10, EndingState::DoorsZoom);
      DrawDoors(running);
      break;
    case EndingState::DoorsZoom:
      // About 1 percent a tick in integers: 192, 194, 196, 198, until it is held at 256.
      zoom = zoom * 193 / 191;
      if (zoom >= 256) {
        zoom = 256;
        WaitThen(85, EndingState::DoorsHalfOpen);
      }
      DrawDoors(running);
      break;
    case EndingState::DoorsHalfOpen:
      doorOpening += 2;
      // Two a tick brings the doors to half their 192-pixel width in 48 ticks; the titles then
      // reveal from 48.
      if (doorOpening >= 96) {
        doorOpening = 96;
        reveal = 48;
        WaitThen(1, EndingState::TitlesReveal);
        SelectVerticalFont();
      }
      DrawDoors(running);
      break;
    case EndingState::TitlesReveal:
      reveal += 2;
      // From 48 by two, 160 is passed after 57 ticks.
      if (reveal > 160) {
        WaitThen(10, EndingState::DoorsOpen);
        SelectHorizontalFont();
      }
      DrawDoors(running);
      break;
    case EndingState::DoorsOpen:
      doorOpening += 4;
      if (doorOpening >= 176) {
        // From 96 by four, 176 is reached after 20 ticks, and the doors are then snapped fully
        // open at 192.
        doorOpening = 192;
        reveal = 0;
        WaitThen(5, EndingState::NarrativeScroll);
      }
      DrawDoors(running);
      break;
    case EndingState::NarrativeScroll:
      reveal += 1;
      // reveal/4 first exceeds 224 at 900, about 9 seconds of scrolling.
      if (reveal / 4 > 224) {
        brightnessStep = -50;
        brightnessTarget = 1000;
        WaitThen(30, EndingState::NarrativeEnd);
      }
      DrawNarrative();
      break;
    case EndingState::NarrativeEnd:
      StopMusic();
      // The Kampaku ending has no replay and closes here.
      if (variant == EndingVariant::Kampaku)
        state = EndingState::Close;
      else
        StartReplay();
      break;
    case EndingState::ReplayMusic: StartReplayMusic(); break;
    case EndingState::ReplayHeading: ShowReplayHeading(); break;
    case EndingState::ReplayEntry:
      // Each entry is followed by ticksPerEntry waiting ticks; StartReplayMusic sets them to 10.
      if (ReadHistoryEntry())
        WaitThen(ticksPerEntry, EndingState::ReplayEntry);
      else
        state = EndingState::ReplayEnd;
      break;
    case EndingState::ReplayEnd: ShowReplayEnd(); break;
    case EndingState::ReplayHold:
      // From here a click fades out at once instead of waiting the 200 ticks.
      hold = 1;
      WaitThen(200, EndingState::FadeOut);
      break;
    case EndingState::FallenCastleFadeIn:
      PlayMusic(".\\SOUND\\MAKE.MID", true);
      brightnessStep = 50;
      brightnessTarget = 0;
      WaitThen(10, EndingState::FallenCastleShown);
      DrawFallenCastle();
      break;
    case EndingState::FallenCastleShown:
      zoom = 256;
      WaitThen(100, EndingState::FallenCastleHold);
      break;
    case EndingState::FallenCastleHold:
      hold = 1;
      // After the wait the state is Idle, so the picture stays until a click, which hold turns
      // into a fade out.
      WaitThen(500, EndingState::Idle);
      break;
    case EndingState::FinalYearMap:
      SelectHorizontalFont();
      memDC->DrawDib(0, 0, MapSurface(), TRect(0, 0, SurfaceWidth, SurfaceHeight));
      zoom = 256;
      brightnessStep = 50;
      brightnessTarget = 0;
      WaitThen(10, EndingState::ClosingSentence);
      break;
    case EndingState::ClosingSentence:
      DrawClosingSentence();
      WaitThen(120, EndingState::ClosingEnd);
      break;
    case EndingState::ClosingEnd: WaitThen(1, EndingState::FadeOut); break;
    default: break;  // Idle does nothing
  }
}

void TEndingWin::StepBrightness() {
  // The target moves by the step and is clamped to 0-1000; the palette is rewritten only on ticks
  // when the target differs from what is applied.
  if (brightnessStep != 0) brightnessTarget = std::clamp(brightnessTarget + brightnessStep, 0, 1000);
  if (brightnessTarget == brightness || !basePalette || !workPalette || !memDC) return;
  brightness = brightnessTarget;
  ScalePalette(*basePalette, brightness, *workPalette);
  ApplyPalette(*workPalette, memDC->Bitmap());
  // Once a fade out reaches black the surface itself is blackened, so the old picture does not
  // return when the palette is next brightened.
  if (brightnessStep < 0 && brightness == 0)
    memDC->FillRect(TRect(0, 0, SurfaceWidth, SurfaceHeight), Nearest(TColor::Black()));
}

bool TEndingWin::EvEraseBkgnd(TDC&) { return true; }

// The middle of the surface, enlarged by the zoom, fills a 640 x 400 rectangle in the middle of
// the screen.
void TEndingWin::Paint(TDC& dc, bool, const TRect&) {
  // Nothing is drawn before SetupWindow, before palettes exist, or while Idle.
  if (!memDC || !workPalette || state == EndingState::Idle) return;
  const TRect area = GetClientRect();
  if (clearOnPaint) {
    dc.FillRect(area, TColor::Black());
    clearOnPaint = 0;
  }
  // At zoom 256 the source is the whole 640 x 400; at 192 it is the central 480 x 300, stretched
  // to full size.
  const int halfWidth = 320 * zoom / 256;
  const int halfHeight = 200 * zoom / 256;
  const TRect source(320 - halfWidth, 200 - halfHeight, 320 + halfWidth, 200 + halfHeight);
  const TPoint at((area.Width() - SurfaceWidth) / 2, (area.Height() - SurfaceHeight) / 2);
  dc.StretchDib(TRect(at, TSize(SurfaceWidth, SurfaceHeight)), memDC->Bitmap(), source);
}

void TEndingWin::EvLButtonUp(unsigned modKeys, const TPoint& point) {
  TWindow::EvLButtonUp(modKeys, point);
  // While holding, any click, with or without Ctrl, ends the screen.
  if (hold) {
    hold = 0;
    state = nextState = EndingState::FadeOut;
    return;
  }
  // The replay spends most ticks in the wait between entries, so that wait counts as the replay
  // too.
  const bool replayWait = state == EndingState::Wait && nextState == EndingState::ReplayEntry;
  if (modKeys & MK_CONTROL) {
    if (state == EndingState::ReplayEntry || replayWait) {
      state = nextState = EndingState::ReplayEnd;
      return;
    }
    switch (state) {
      // Ctrl skips the current step: wait 1 ends it on the next tick, 192 passes the reveal's 160,
      // 96 and 192 end the door movements, and 960/4 passes the scroll's 224.
      case EndingState::Wait: wait = 1; break;
      case EndingState::TitlesReveal: reveal = 192; break;
      case EndingState::DoorsHalfOpen: doorOpening = 96; break;
      case EndingState::DoorsOpen: doorOpening = 192; break;
      case EndingState::NarrativeScroll: reveal = 960; break;
      default: break;
    }
    return;
  }
  // A plain click during the replay wait reads the next entry on the next tick, and while a battle
  // is told it moves on to the next phase.
  if (nextState == EndingState::ReplayEntry) {
    state = EndingState::ReplayEntry;
    if (recordPhase > 0) NextRecordPhase();
  }
}

bool TEndingWin::EvSysCommand(int command) {
  // The low four bits of a system command are masked off before comparing.
  if ((command & 0xFFF0) != SC_CLOSE) return false;
  CloseWindow(IDCANCEL);
  return true;
}

// A file that cannot be opened plays nothing and the sequence goes on.
void TEndingWin::PlayMusic(const char* file, bool loop) {
  // If Open fails, Play starts nothing.
  music.Open(file);
  music.Play(loop);
}

void TEndingWin::StopMusic() {
  // Stop acts only on a track that is playing and not already stopped.
  music.Stop();
  music.Close();
}
