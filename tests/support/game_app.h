#pragma once
// The whole program in a test: a fresh game folder, fresh global state, scripted answers to modal
// windows and the application object, run on the virtual clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gx_app.h"
#include "app/gx_mdi_client.h"
#include "support/game_folder.h"
#include "support/modal_script.h"
#include "support/season_player.h"

// Tests leave the player's battles to the computer, unseen, as the soaks do; a test that fights
// one through the battle window sets Ui.computerFightsPlayerBattles to 0. Every test starts so.
void LeavePlayersBattlesToTheComputer();

class ProvinceClick;

// How a new game started by GameAppTest::StartNewGameAs answers its modal runs, from the start dialog
// to the game's end. Every run the hooks leave is answered 決定, but the battle window, which runs on
// its own.
struct NewGameAnswers {
  // Sees every run first, before it is answered (a picture of a question, a count of them).
  std::function<void(ModalRun&)> look;
  // Answers a run other than the battle window itself when it returns true (a list the test works
  // in, a policy's answers to questions).
  std::function<bool(ModalRun&)> take;
  // Where the data check's reports are kept; null leaves them unkept.
  std::vector<std::string>* dataCheckReports = nullptr;
};

class GameAppTest : public ::testing::Test {
 protected:
  GameAppTest();
  ~GameAppTest() override;

  // Builds the application and its main window without running a step.
  void Build();
  // Runs the main loop until done() or the program has ended; false when time ran out first.
  bool RunUntil(const std::function<bool()>& done, uint64_t maxMs = 60'000);
  // Plays the program, ending every turn of the player with 終了 (made with the program on first use).
  SeasonPlayer& Seasons();
  // Runs n ticks of the main timer.
  void Ticks(int n);
  // One pass of the program's own loop, which deletes the windows closed before it.
  void OneLoopPass();

  TDecoratedMDIFrame& Frame() const;
  TGxMDIClient& Client() const;
  // The code of the step that ran last.
  uint32_t CurrentStep() const;
  // A game of the tiny world that `player` saved in slot 1 at the start of a season (the last year
  // 1600), loaded through the start and slot dialogs and run to the data check before the end checks,
  // the player's turns ended with 終了.
  void PlayTinySaveToTheEndChecks(uint8_t player);
  // A new game of the first scenario as the house of `province`, picked on the map as the player
  // would, at the first difficulty, run until its first season begins; false when time ran out first.
  // `answers` stays with the modal script for the rest of the test.
  bool StartNewGameAs(uint8_t province, NewGameAnswers answers = {});

  GameFolder folder;
  ModalScript modals;
  std::unique_ptr<TGxApp> app;
  std::unique_ptr<SeasonPlayer> seasonPlayer;
  std::unique_ptr<ProvinceClick> newGameClick;
};
