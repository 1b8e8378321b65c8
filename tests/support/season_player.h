#pragma once
// Plays the whole program season after season on the virtual clock, as a player would: each of the
// player's turns ends with the command palette's own 終了 button, after the test's commands if it
// gives any. Modal questions go to the test's ModalScript, whose rules are the test's answers.

#include <cstdint>
#include <functional>
#include <string>

class TApplication;
class TGxMDIClient;

enum class PlayerPhase { Military, Politics, Operations };

class SeasonPlayer {
 public:
  explicit SeasonPlayer(TApplication& app);

  // Called with the palette open at each of the player's turns, before 終了 is pressed.
  std::function<void(PlayerPhase)> atPlayerTurn;
  // Called after each season's end checks, once the script has moved on (not after a game's end).
  std::function<void()> afterSeason;

  // Runs the program until done() holds, ending every player's turn on the way; false when the
  // program closed, time ran out or a turn could not end (problem() says which) before done().
  bool RunUntil(const std::function<bool()>& done, uint64_t maxMs = 600'000);

  struct Outcome {
    int seasons = 0;         // seasons whose end checks ran and let the game go on
    bool gameEnded = false;  // the end checks ended the game (the program still runs)
    std::string problem;     // why play stopped early otherwise; empty when it did not
  };
  // Plays from a running game until `seasons` seasons have ended or the game has; each season may
  // take maxMsPerSeason of clock time.
  Outcome Play(int seasons, uint64_t maxMsPerSeason = 3'600'000);

  // For tests that step the clock themselves: when the script holds on the player's turn with the
  // palette open, gives the test's commands, presses 終了 and lets the palette go (one pass of the
  // program's loop); the next tick leaves the hold. False when no turn is held or 終了 does not
  // close the palette.
  bool PressEndTurn();

  const std::string& problem() const { return problem_; }
  // The player's turns ended so far, by phase.
  int militaryTurns = 0;
  int politicsTurns = 0;
  int operationsTurns = 0;

 private:
  TGxMDIClient* Client() const;
  // Presses 終了 on the open palette and runs until the script has left the hold.
  bool EndTurn(uint32_t holdStep);

  TApplication& app_;
  std::string problem_;
};
