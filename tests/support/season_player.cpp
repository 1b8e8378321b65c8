/*
 * Drives the running program through the player's turns on the virtual clock. RunUntil keeps the
 * application's loop going, stopping at each hold of the player's phase while the command palette
 * is open. EndTurn and PressEndTurn end that turn by pressing 終了 and waiting for the script to
 * leave the hold. Play wraps RunUntil to count seasons through the end-checks phase. Every failure
 * leaves its reason in problem_, which RunUntil clears when it starts.
 */
#include "support/season_player.h"

#include <utility>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "platform/application.h"
#include "platform/event_loop.h"
#include "platform/mdi.h"
#include "support/turn_rows.h"
#include "windows/cmd_palette.h"

namespace {

// The phase is the script code's top byte.
uint8_t PhaseOf(uint32_t step) { return static_cast<uint8_t>(step >> 24); }

bool IsPlayerHold(uint32_t step) { return step == MilitaryHold || step == PoliticsHold || step == OperationsHold; }

PlayerPhase PhaseOfHold(uint32_t step) {
  if (step == MilitaryHold) return PlayerPhase::Military;
  return step == PoliticsHold ? PlayerPhase::Politics : PlayerPhase::Operations;
}

}  // namespace

SeasonPlayer::SeasonPlayer(TApplication& app) : app_(app) {}

TGxMDIClient* SeasonPlayer::Client() const {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(app_.GetMainWindow());
  return frame ? static_cast<TGxMDIClient*>(&frame->GetMDIClient()) : nullptr;
}

bool SeasonPlayer::PressEndTurn() {
  TGxMDIClient* client = Client();
  const uint32_t step = client ? client->Sequencer().MaskedCode(WholeCodeMask) : NoStep;
  // A missing client yields NoStep, so IsPlayerHold fails first and client is never dereferenced
  // while null.
  if (!IsPlayerHold(step) || !Ui.openFlags[OpenFlag::Command] || !client->cmdPalette) {
    problem_ = "no turn of the player holds the script";
    return false;
  }
  // The test's commands may close the palette or leave a command running, so the state is checked
  // again before pressing.
  if (atPlayerTurn) atPlayerTurn(PhaseOfHold(step));
  if (!Ui.openFlags[OpenFlag::Command] || !client->cmdPalette || Ui.commandBusy) {
    problem_ = Ui.commandBusy ? "終了 is disabled while a command runs" : "the commands closed the palette";
    return false;
  }
  client->cmdPalette->Client().PressButton(UsrCmd::EndTurnButton);
  // The closed palette goes in the next pass of the program's loop, and its end releases the hold.
  bool passed = false;
  // The predicate answers false when first asked and true after, so the loop runs until it has
  // checked twice, letting the closed palette go.
  app_.RunUntil([&] { return std::exchange(passed, true); }, 1000);
  if (Ui.openFlags[OpenFlag::Command]) {
    problem_ = "終了 did not close the command palette";
    return false;
  }
  // The phase counted is the hold's, taken before the press.
  switch (PhaseOfHold(step)) {
    case PlayerPhase::Military: ++militaryTurns; break;
    case PlayerPhase::Politics: ++politicsTurns; break;
    case PlayerPhase::Operations: ++operationsTurns; break;
  }
  return true;
}

bool SeasonPlayer::EndTurn(uint32_t holdStep) {
  if (!PressEndTurn()) return false;
  // The turn has ended once the masked code differs from the hold, or once the program has closed.
  const auto left = [&] { return !Client() || Client()->Sequencer().MaskedCode(WholeCodeMask) != holdStep; };
  if (!app_.RunUntil(left, 1000)) {
    problem_ = "the turn did not end with 終了";
    return false;
  }
  return true;
}

bool SeasonPlayer::RunUntil(const std::function<bool()>& done, uint64_t maxMs) {
  problem_.clear();
  const uint64_t end = NowMs() + maxMs;
  for (;;) {
    uint32_t hold = NoStep;
    // Sets hold only when a player's phase holds with the palette open; a closed program also
    // stops the run, leaving hold at NoStep.
    const auto stop = [&] {
      if (done()) return true;
      TGxMDIClient* client = Client();
      if (!client) return true;
      const uint32_t step = client->Sequencer().MaskedCode(WholeCodeMask);
      if (IsPlayerHold(step) && Ui.openFlags[OpenFlag::Command]) hold = step;
      return hold != NoStep;
    };
    const uint64_t now = NowMs();
    // The remaining time falls to 0 once the deadline has passed, never wrapping below it.
    app_.RunUntil(stop, end > now ? end - now : 0);
    if (done()) return true;
    if (hold == NoStep) {
      problem_ = NowMs() >= end ? "time ran out" : "the program closed";
      return false;
    }
    // After a turn ends, the loop resumes with the same deadline.
    if (!EndTurn(hold)) return false;
  }
}

SeasonPlayer::Outcome SeasonPlayer::Play(int seasons, uint64_t maxMsPerSeason) {
  Outcome outcome;
  while (outcome.seasons < seasons) {
    bool inEndChecks = false;
    // The season ends on the first code outside the end-checks phase after entering it; a game no
    // longer running (flowGame not 1) ends it at once.
    const auto seasonOver = [&] {
      TGxMDIClient* client = Client();
      if (!client) return false;
      if (PhaseOf(client->Sequencer().MaskedCode(WholeCodeMask)) == EndChecksPhase) inEndChecks = true;
      if (Game.flowGame != 1) return true;
      return inEndChecks && PhaseOf(client->Sequencer().MaskedCode(WholeCodeMask)) != EndChecksPhase;
    };
    if (!RunUntil(seasonOver, maxMsPerSeason)) {
      outcome.problem = problem_;
      return outcome;
    }
    // Only the end checks end a game while the program runs on; they start the script again at
    // the title within their tick.
    if (Game.flowGame != 1) {
      outcome.gameEnded = true;
      return outcome;
    }
    ++outcome.seasons;
    if (afterSeason) afterSeason();
  }
  return outcome;
}
