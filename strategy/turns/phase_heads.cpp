// The phase heads: the first step of each phase decides whether the phase runs this time. A saved
// game stores the phase byte one back, so after a load every head before the saved phase skips to
// the data check in front of the next phase, and the saved phase starts again from its head.

#include "app/gx_mdi_client.h"
#include "core/main_steps.h"
#include "model/game_state.h"
#include "sound/sound.h"
#include "strategy/turns/turns.h"

namespace {

struct PhaseHead {
  uint8_t phaseByte;
  uint8_t number;             // written into GameState.phase when the head runs
  uint8_t phaseBefore;        // the phase byte the head needs; 0 when any will do
  bool needsGame;             // needs GameState.flowGame
  int32_t music;              // the track started when the head runs, -1 none
  void (*enter)() = nullptr;  // the phase's own start, if any
};

constexpr uint8_t MilitaryHead = 0x05;

constexpr PhaseHead Heads[] = {
    {0x04, 1, 6, false, SeasonMusic},                     // season update
    {0x05, 2, 1, true, -1, turns::EnterMilitaryPhase},    // military: the map music, below
    {0x06, 3, 2, true, -1, turns::EnterPoliticsPhase},    // politics
    {0x07, 4, 3, true, -1, turns::EnterOperationsPhase},  // operations
    {0x08, 5, 0, true, -1},                               // independents
    {0x09, 6, 0, true, BattleMusic},                      // battles
    {0x0B, 0, 0, true, -1},                               // end checks: only needs a game
};

}  // namespace

bool TGxMDIClient::EnterPhase(uint8_t phaseByte) {
  for (const PhaseHead& head : Heads) {
    if (head.phaseByte != phaseByte) continue;
    // The house's music starts whenever a game runs, also when a loaded game then skips the phase.
    if (phaseByte == MilitaryHead && Game.flowGame == 1) PlayMusic(MapMusicTrack());
    const bool runs =
        (!head.needsGame || Game.flowGame == 1) && (head.phaseBefore == 0 || Game.phase == head.phaseBefore);
    if (!runs) {
      // The battle and end-check heads only do nothing; the others skip to the next data check.
      if (phaseByte < 0x09) sequencer.JumpTo(MainStep::DataCheck);
      return false;
    }
    if (head.number != 0) Game.phase = head.number;
    if (phaseByte == 0x04) Game.resetArmed = 1;
    PlayMusic(head.music);
    if (head.enter) head.enter();
    return true;
  }
  return false;
}
