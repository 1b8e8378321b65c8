/*
 * Formats the siege's texts and hands them to the siege screen last given to SetSiegeScreen, only
 * while SiegeWatched holds; otherwise each call returns before formatting. Notices repaint the
 * siege view and then go through BattleNotice. Captions set both caption slots, repaint and pause.
 */
#include "war/siege/siege_texts.h"

#include <cstdarg>
#include <cstdio>

#include "model/battle_work.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "war/battle/battle_notices.h"
#include "war/battle/battle_view.h"
#include "war/siege/siege_groups.h"
#include "war/siege/siege_screen.h"

namespace {

// A general of this status, or of StatusNeverLeaves, is told as dispersed instead of killed when
// his unit falls.
constexpr uint8_t StatusLeaderA = 2;
constexpr uint8_t StatusNeverLeaves = 9;
// The caption panel: its title line, its second line, and where a verdict goes.
constexpr int CaptionLeft = 184, TitleTop = 176, LineTop = 204, VerdictTop = 192;

// A text formatted as FormatSjis formats, from the caller's arguments.
struct Text {
  // vsnprintf cuts an overlong text to fit FormatSjisCap, always ending it with a terminator.
  Text(const char* format, va_list args) { std::vsnprintf(text, sizeof text, format, args); }
  char text[FormatSjisCap];
};

SiegeScreen* shownScreen = nullptr;

// Null when no one watches or no screen is set, so callers skip drawing.
SiegeScreen* Watched() { return SiegeWatched() ? shownScreen : nullptr; }

void ShowCaptions(SiegeScreen& screen, int x0, int y0, const char* first, int x1, int y1, const char* second) {
  screen.SetCaption(0, x0, y0, first);
  screen.SetCaption(1, x1, y1, second);
  screen.RepaintSiegeView();
  // Each caption change is followed by a battle pause, so the player reads the result before the
  // siege goes on.
  BattlePause();
}

}  // namespace

void SetSiegeScreen(SiegeScreen* screen) { shownScreen = screen; }

const char* const HoldRetreatWords[3] = {"篭城", "退却", "－－"};

bool SiegeWatched() { return BattleWork.viewMode != ViewNoHumanSide && BattleView::Active() != nullptr; }

bool PlayerAttacksSiege() { return BattleWork.viewMode == ViewPlayerAttacks; }

uint8_t ToneOf(uint8_t side) { return side == 1 ? ToneSide1 : ToneSide0; }

void SiegeNotice(uint8_t tone, const char* format, ...) {
  SiegeScreen* screen = Watched();
  if (!screen) return;
  va_list args;
  va_start(args, format);
  const Text text(format, args);
  va_end(args);
  screen->RepaintSiegeView();
  BattleNotice(text.text, tone);
}

void SiegeCaptions(const char* title, const char* format, ...) {
  SiegeScreen* screen = Watched();
  if (!screen) return;
  va_list args;
  va_start(args, format);
  const Text text(format, args);
  va_end(args);
  ShowCaptions(*screen, CaptionLeft, TitleTop, title, CaptionLeft, LineTop, text.text);
}

void SiegeVerdict(int x, const char* text) {
  // The verdict takes caption 0, and caption 1 is emptied at (0, 0).
  if (SiegeScreen* screen = Watched()) ShowCaptions(*screen, x, VerdictTop, text, 0, 0, "");
}

void TellFallen(uint8_t side, const BattleUnit& unit) {
  // Checked here before the record is read, so an unwatched siege formats nothing.
  if (!SiegeWatched()) return;
  const GeneralRecord& g = GeneralOf(unit);
  const bool gone = g.status == StatusLeaderA || g.status == StatusNeverLeaves;
  SiegeNotice(ToneOf(side), gone ? "%12sは退散しました" : "%12s様、討ち死に", NameText(g.name).text);
}

void TellSpiritLost(uint8_t side, int group) {
  if (!SiegeWatched()) return;
  char title[FormatSjisCap];
  FormatSjis(title, "%12s軍団は、", NameText(GeneralOf(GroupLeader(side, group)).name).text);
  if (IsGaijiFamilyName(title)) FormatFamilyName(title);  // the title has the room
  SiegeCaptions(title, "戦意を失いました");
}

void ShowSiegeView() {
  if (SiegeWatched()) BattleView::Active()->ShowSiegeScene();
}

void RefreshSiegeView() {
  if (SiegeScreen* screen = Watched()) {
    screen->DrawSiegeCorpsPanels();
    screen->RepaintSiegeView();
  }
}
