// The game object's music and effects. Music plays only while the application is active and the
// サウンド option is on; effects play whenever the application is active.

#include <string>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"

namespace {

std::string ProgramFile(const char* name) { return std::string(ProgramDirectory) + name; }

}  // namespace

void TGxMDIClient::PlayMusic(int32_t track) {
  if (track < 0 || track >= MusicTrackCount) return;
  Ui.musicTrack = track;
  if (Ui.appActive == 0 || Game.musicOn == 0) return;  // only remembered
  SilenceMusic();
  {
    // Let the notices of the track just closed pass before the next one opens; the windows waiting
    // for a paint are painted by the loop's next pass, as they would be without the music change.
    SequencerPause pause(sequencer);
    const uint8_t input = Ui.inputEnabled;
    Ui.inputEnabled = 0;
    PumpWaitingMessagesWithoutPaints();
    Ui.inputEnabled = input;
  }
  music.Open(ProgramFile(MusicFiles[track]).c_str());
  music.Play();
}

void TGxMDIClient::StopMusic() {
  if (Ui.musicTrack != -1) SilenceMusic();
  Ui.musicTrack = -1;
}

void TGxMDIClient::SilenceMusic() {
  music.Stop();
  music.Close();
}

int32_t TGxMDIClient::MapMusicTrack() const {
  if (Game.playerHouse >= HouseCount) return -1;
  return Houses[Game.playerHouse].rank + 2;
}

void TGxMDIClient::PlaySoundEffect(int32_t effect) {
  if (Ui.appActive == 0 || effect < 0 || effect >= SoundEffectCount) return;
  effects.Open(ProgramFile(SoundFiles[effect]).c_str());
  effects.Play();
}
