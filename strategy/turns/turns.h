#pragma once
// The house walks of the military, politics and operations phases, with what the player may do
// again in each new turn, and the end-of-game checks after the battles. The steps that walk the
// script or show the player something take the game object; a phase's start and the player's
// resets read and write the game state only.

#include <cstdint>

class TGxMDIClient;

namespace turns {

// ---- turn_phases.cpp: the military, politics and operations phases, one turn for every living house
// One call per tick while the script stands in the phase; each acts on the current step code.
void MilitaryPhase(TGxMDIClient& game);
void PoliticsPhase(TGxMDIClient& game);
void OperationsPhase(TGxMDIClient& game);
void EnterMilitaryPhase();
void EnterPoliticsPhase();
void EnterOperationsPhase();
// The player's turn and its hold, told apart by the whole step code.
void BeginPlayerMilitaryTurn(TGxMDIClient& game);
void BeginPlayerPoliticsTurn(TGxMDIClient& game);
void BeginPlayerOperationsTurn(TGxMDIClient& game);

// ---- player_turn_resets.cpp: what the player may do again in a new turn
void ResetPlayerMilitaryTurn();
void ResetPlayerPoliticsTurn();
void ResetPlayerOperationsTurn();

// ---- end_checks.cpp: the end-of-game checks after the battles
// Step 0x0B: with the main timer stopped, each check in turn until one ends the game; an ended
// game closes its palettes, hides the frame and starts the script again at the title.
void CheckGameEnd(TGxMDIClient& game);
void CheckPlayerDestroyed(TGxMDIClient& game);
void CheckUnification(TGxMDIClient& game);
void CheckTaiko(TGxMDIClient& game);
// The player's head appointed 関白: at most once in a game.
void CheckPlayerKampaku(TGxMDIClient& game);
void CheckComputerKampaku(TGxMDIClient& game);
void CheckFinalYear(TGxMDIClient& game);

// ---- end_of_game.cpp: the court's envoy and the game's end
// The player's house blinks on the map while the envoy is announced.
void ShowCourtEnvoy(TGxMDIClient& game);
// Ends the game; with playReplay the history replay is shown first.
void EndGame(TGxMDIClient& game, bool playReplay);

}  // namespace turns
