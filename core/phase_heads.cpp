// The phase heads: the first step of each phase decides whether the phase runs this time. A saved
// game stores the phase byte one back, so after a load every head before the saved phase skips to
// the data check in front of the next phase, and the saved phase starts again from its head.

#include "app/gx_mdi_client.h"
#include "model/game_state.h"

namespace {

struct PhaseHead {
  uint8_t phaseByte;
  uint8_t number;       // written into GameState.phase when the head runs
  uint8_t phaseBefore;  // the phase byte the head needs; 0 when any will do
  bool needsGame;       // needs GameState.flowGame
};

constexpr PhaseHead Heads[] = {
    {0x04, 1, 6, false},  // season update
    {0x05, 2, 1, true},   // military
    {0x06, 3, 2, true},   // politics
    {0x07, 4, 3, true},   // operations
    {0x08, 5, 0, true},   // independents
    {0x09, 6, 0, true},   // battles
    {0x0B, 0, 0, true},   // end checks: only needs a game
};

}  // namespace

bool TGxMDIClient::EnterPhase(uint8_t phaseByte) {
  for (const PhaseHead& head : Heads) {
    if (head.phaseByte != phaseByte) continue;
    const bool runs =
        (!head.needsGame || Game.flowGame == 1) && (head.phaseBefore == 0 || Game.phase == head.phaseBefore);
    if (!runs) {
      // The battle and end-check heads only do nothing; the others skip to the next data check.
      if (phaseByte < 0x09) sequencer.JumpTo(0x03000000);
      return false;
    }
    if (head.number != 0) Game.phase = head.number;
    if (phaseByte == 0x04) Game.resetArmed = 1;
    return true;
  }
  return false;
}
