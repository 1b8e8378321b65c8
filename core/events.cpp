/*
 * Each display event's Run is called by the queue with tick 0, 1, 2, and so on until it returns 0.
 * Events that carry text copy it into their own 100-byte field when constructed. The message
 * events show their text at tick 0 and last until tick MessageTicks. KuniEvent1 returns 0 there
 * without calling End, while KuniEvent2 and KuniEvent3 call End to draw the province plain and
 * clear the line. Every other event does its drawing, colouring or sound in a single call and
 * returns 0.
 */
#include "core/events.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/game_windows.h"
#include "model/game_state.h"
#include "sound/sound.h"

namespace {

// Run returns 1 for ticks 0 to 19 and 0 at tick 20, so the event holds the queue for 21 ticks.
constexpr int32_t MessageTicks = 20;  // a message event ends on its tick 20
constexpr uint8_t Highlighted = 2;
constexpr uint8_t Plain = 4;

// strncpy leaves a long text unterminated, so the last byte is always set to NUL; a 150-byte text
// keeps its first 99 bytes.
void CopyText(char (&field)[100], const char* text) {
  std::strncpy(field, text, sizeof field - 1);
  field[sizeof field - 1] = '\0';
}

}  // namespace

KuniEvent1::KuniEvent1(int32_t province_, const char* text_, int32_t sound_) : province(province_), sound(sound_) {
  CopyText(text, text_);
}

void KuniEvent1::Begin(TGxMDIClient& client, bool highlight) {
  if (highlight) {
    client.DrawProvince(static_cast<uint8_t>(province), Highlighted);
    client.PlaySoundEffect(sound);
  }
  client.ShowMessage(text);
}

void KuniEvent1::End(TGxMDIClient& client, bool plain) {
  if (plain) client.DrawProvince(static_cast<uint8_t>(province), Plain);
  client.ShowMessage("");
}

int KuniEvent1::Run(TGxMDIClient& client, int32_t tick) {
  if (tick == 0) Begin(client, true);
  // This returns 0 at tick 20 without calling End, so the highlight and the text stay on screen.
  return tick < MessageTicks;
}

int KuniEvent2::Run(TGxMDIClient& client, int32_t tick) {
  if (tick == 0) Begin(client, false);
  if (tick < MessageTicks) return 1;
  End(client, true);
  return 0;
}

int KuniEvent3::Run(TGxMDIClient& client, int32_t tick) {
  if (tick == 0) Begin(client, true);
  if (tick < MessageTicks) return 1;
  End(client, true);
  return 0;
}

MsgEvent::MsgEvent(const char* text_, int32_t sound_) : sound(sound_) { CopyText(text, text_); }

int MsgEvent::Run(TGxMDIClient& client, int32_t tick) {
  if (tick == 0) {
    client.PlaySoundEffect(sound);
    client.ShowMessage(text);
  }
  if (tick < MessageTicks) return 1;
  client.ShowMessage("");
  return 0;
}

DispMsgEvent::DispMsgEvent(const char* text_) { CopyText(text, text_); }

// This shows the text and returns 0 at once, so the next event plays on the next tick and the text
// stays shown.
int DispMsgEvent::Run(TGxMDIClient& client, int32_t) {
  client.ShowMessage(text);
  return 0;
}

int KuniEvent::Run(TGxMDIClient& client, int32_t) {
  client.DrawProvince(static_cast<uint8_t>(province), static_cast<uint8_t>(code));
  return 0;
}

int KuniColorEvent::Run(TGxMDIClient& client, int32_t) {
  client.ColourMap(house, mode);
  return 0;
}

int DispNendoEvent::Run(TGxMDIClient&, int32_t) { return 0; }

int DispDaimyouEvent::Run(TGxMDIClient& client, int32_t) {
  client.RefreshDaimyoPalette();
  return 0;
}

// With count 3, ticks 0 to 2 return 1 and tick 3 returns 0. A count of 0 or less ends in tick 0.
int WaitEvent::Run(TGxMDIClient&, int32_t tick) { return tick < count; }

int PicEvent1::Run(TGxMDIClient& client, int32_t) {
  client.PlayMusic(music);
  client.ServiceWindows().OpenEventPicture(picture);
  return 0;
}

int PicEvent2::Run(TGxMDIClient& client, int32_t) {
  client.ServiceWindows().CloseEventPicture();
  client.ShowMessage("");
  client.ColourMap(Game.playerHouse, 3);
  client.PlayMusic(SeasonMusic);
  return 0;
}
