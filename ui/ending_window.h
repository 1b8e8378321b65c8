#pragma once
// The ending: a full-screen window, run modally, that plays one of five endings on its own 10 ms
// timer. Pictures fade by scaling the palette they are shown through; the Kampaku and unification
// endings open sliding doors on their picture, reveal three vertical title lines and scroll a
// narrative; the unification and history-only endings then replay the history log on the national
// map, season by season, with the notable battles told in between.

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "gfx/palette.h"
#include "model/ending_variants.h"
#include "model/history_log.h"
#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/memory_dc.h"
#include "platform/window.h"
#include "ui/ending_music.h"

class TGxMDIClient;
struct PictureNeeds;

// The states of the sequence, one action each timer tick. No state 9; the titles' reveal (6)
// runs after the doors half open (7).
namespace EndingState {
enum : int {
  Idle = 0,
  Wait = 1,  // counts `wait` down, then goes to `nextState`
  FadeOut = 2,
  Close = 3,
  // The Kampaku and unification endings: the doors, the titles, the narrative.
  DoorsFadeIn = 4,
  DoorsZoom = 5,
  TitlesReveal = 6,
  DoorsHalfOpen = 7,
  DoorsOpen = 8,
  NarrativeScroll = 10,
  NarrativeEnd = 11,  // also where the history-only ending starts
  // The history replay.
  ReplayMusic = 12,
  ReplayHeading = 13,
  ReplayEntry = 14,
  ReplayEnd = 15,
  ReplayHold = 16,
  // The house destroyed.
  FallenCastleFadeIn = 17,
  FallenCastleShown = 18,
  FallenCastleHold = 19,
  // The final year.
  FinalYearMap = 20,
  ClosingSentence = 21,
  ClosingEnd = 22,
};
}

class TEndingWin : public TWindow {
 public:
  static constexpr int SurfaceWidth = 640;
  static constexpr int SurfaceHeight = 400;
  static constexpr unsigned TimerId = 1;
  static constexpr unsigned TickMs = 10;
  // The doors and the ending picture show in this window of the surface.
  static constexpr int PictureLeft = 128;
  static constexpr int PictureTop = 64;
  static constexpr int PictureWidth = 384;
  static constexpr int PictureHeight = 267;
  static constexpr int DoorWidth = 192;
  static constexpr int NarrativeLines = 10;

  // The client is the game object: its map window holds the national map surface the replay draws.
  TEndingWin(TGxMDIClient* client, const char* title);
  ~TEndingWin() override;
  void SetupWindow() override;
  void CleanupWindow() override;

  // Prepares a variant (EndingVariant) before Execute. A picture of the variant that is missing or
  // does not fit where it is shown throws FileError after its message.
  void SelectEnding(int variant);
  // Back to idle: the history closed, the palettes and pictures freed.
  void ReleasePictures();

  void EvTimer(unsigned timerId) override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  // The system close command (Alt+F4) ends the window with 2.
  bool EvSysCommand(int command) override;

  // ---- ending_texts.cpp
  // Title lines 1 and 2: the western year in kanji, then "<family>家の<family><given>が".
  void ComposeEndingTitle();
  void ComposeKampakuText();
  void ComposeUnificationText();

  // ---- ending_replay.cpp: the history replay, NarrativeEnd to ReplayHold
  // One replay step; false at the end of the log.
  bool ReadHistoryEntry();
  // The next season and its snapshot; false at the end of the log.
  bool ShowSeasonSnapshot();
  // The 68 provinces coloured from the snapshot, the map copied in and the season captioned.
  void DrawHistoryMap();
  // Reads a battle record and starts telling it; false at the end of the log.
  bool ReadBattleRecord();
  // One step of telling the battle record.
  void ShowBattleRecord();

  // The state of the sequence, in plain terms.
  TGxMDIClient* client;
  unsigned timerId = 0;
  std::unique_ptr<TMemoryDC> memDC;
  uint32_t tickCount = 0;
  int variant = 0;
  int state = EndingState::Idle;
  int nextState = EndingState::Idle;
  int wait = 0;      // ticks left in EndingState::Wait
  uint8_t hold = 0;  // 1: a click fades out and closes
  uint8_t clearOnPaint = 0;
  int doorOpening = 0;  // 0-192
  int zoom = 256;       // 256 is 1:1
  int reveal = 0;       // title reveal width in TitlesReveal, narrative scroll in NarrativeScroll
  std::unique_ptr<TPalette> basePalette;
  std::unique_ptr<TPalette> workPalette;
  std::array<uint8_t, 4> greys{};  // the entries nearest 202020, 606060, A0A0A0, E0E0E0
  int brightness = 999;            // as applied to the working palette, 0-1000
  int brightnessTarget = 1000;
  int brightnessStep = 0;
  std::unique_ptr<TDib> doors;
  std::unique_ptr<TDib> picture;  // the ending picture, or the fallen castle
  std::unique_ptr<TDib> darkPicture;
  char titles[3][64] = {};
  std::array<std::string, NarrativeLines> narrative;

  // The replay.
  std::ifstream history;
  int ticksPerEntry = 10;
  uint16_t replayYear = 0;
  uint8_t replaySeason = 0;
  uint8_t snapshotBuffer[68] = {};
  int recordPhase = 0;  // 0 no battle being told, 1-4 its phases
  int recordTick = 0;
  HistoryRecord record{};
  uint32_t blinkCounter = 0;
  int snapshotsShown = 0;

  TEndingMidi music;

 private:
  // A picture read through the game object's file operations.
  std::unique_ptr<TDib> ReadPicture(const char* name, const PictureNeeds& needs);
  void WaitThen(int ticks, int next);
  void RunState();
  void StepBrightness();
  // Base and working palettes from a picture's colour table, and the four greys.
  void TakePalettes(const TDib& colours);
  uint8_t Nearest(TColor colour) const;
  const TDib& MapSurface() const;
  void SelectVerticalFont();
  void SelectHorizontalFont();
  // running: the state whose action draws (the state may already be a wait).
  void DrawDoors(int running);
  void DrawNarrative();
  void DrawFallenCastle();
  void DrawClosingSentence();
  // Fills the surface black from y to its bottom.
  void ClearFrom(int y);
  void StartReplay();
  void StartReplayMusic();
  void ShowReplayHeading();
  void ShowReplayEnd();
  void NextRecordPhase();
  void BattleSide(const char* name, uint16_t soldiers, uint8_t fallenCount, const char (*fallen)[20]);

  // The ending's music: every call the sequence makes to it goes through these two.
  void PlayMusic(const char* file, bool loop);
  void StopMusic();

  TFont verticalFont;
  TFont horizontalFont;
};

// The player's head general's full name for the ending's texts, a family of user-defined
// characters in its kanji form.
std::string EndingHeadName();

// out := the year in full-width digits, as many as it has (out holds 9 bytes); a damaged year past
// 0-9999 gives no digits, so that no blank ever reaches the digit table.
void FormatWesternYear(char* out, int year);

// Removes the trailing and leading blanks of a text in place.
void TrimSpaces(char* text);
