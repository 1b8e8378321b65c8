// How the battle window tells the player of his battle: its notices, pauses and sound effects.

#include "war/window/battle_window.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/text_helpers.h"
#include "ui/inform.h"
#include "war/battle/battle_notices.h"

namespace {

constexpr uint32_t NoticeText = 0x00FFFFFF;

TColor ToneBackground(uint8_t tone) {
  if (tone == ToneSide0) return TColor(0x800000u);
  if (tone == ToneSide1) return TColor(0x000080u);
  return TColor(0x008080u);
}

}  // namespace

void BattleClient::ShowWaitWindow() {
  SequencerPause pause(Command());
  RunWaitWindow(*this);
}

void BattleClient::ShowMessage(const char* text) {
  // The family name is widened in a copy: in place it would run over the caller's next field.
  char shown[CaptionBytes + 2] = {};
  std::strncpy(shown, text, CaptionBytes - 1);
  if (IsGaijiFamilyName(shown)) FormatFamilyName(shown);
  const char* start = shown;
  for (int dropped = 0; dropped < 2 && *start == ' '; ++dropped) ++start;
  // Over the siege view the notice stands on the caption panel: the panel is emptied first, so
  // the last result's lines do not show around it.
  if (displayMode == 1) {
    ClearSiegeCaptions();
    Invalidate(false);
  }
  SequencerPause pause(Command());
  KillTimer(TimerId);
  Inform popup(this, start, TColor(NoticeText), ToneBackground(BattleMessageTone));
  popup.Execute();
  SetTimer(TimerId, TimerMs);
}

void BattleClient::PlaySoundEffect(int32_t effect) { Game().PlaySoundEffect(effect); }
