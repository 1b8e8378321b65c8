// Every test begins from the run's state as the program starts with it, whatever the test before
// it left behind.

#include <gtest/gtest.h>

#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "strategy/end_checks.h"
#include "support/game_app.h"
#include "ui/event_picture.h"
#include "war/battle_notices.h"
#include "windows/organize_palette.h"
#include "windows/two_level_lists.h"

namespace {

// The globals as the program starts with them, copied before any test runs.
struct RunGlobalsRunAtStart {
  KeptMessage lastMessage = LastMessage;
  int startChoice = StartChoice;
  int32_t eventTick = EventTick;
  uint8_t gameOver = GameOverFlag;
  uint8_t battleTone = BattleMessageTone;
  int32_t organizeHover = OrganizeLastHover;
  TRect parkedList = ParkedListRect;
  EvPalette* eventPicture = EventPictureWindow;
};
const RunGlobalsRunAtStart RunAtStart;

// What a run may leave behind: a message shown, a game that ended, an event cut off mid-way, a
// battle text of the second side, an organisation window and a parked list that were open. (The
// event picture's window forgets itself as it goes.)
class CleanStart : public GameAppTest {
 protected:
  static void SetUpTestSuite() {
    std::strcpy(LastMessage.text, "left behind");
    LastMessage.colour = 255;
    StartChoice = 1;
    EventTick = 7;
    GameOverFlag = 1;
    BattleMessageTone = ToneSide1;
    OrganizeShadowTables.castles[3].level = 9;
    OrganizeLastHover = 5;
    ParkedListRect = TRect(1, 2, 3, 4);
  }
};

TEST_F(CleanStart, FindsTheRunStateAsTheProgramStartsWithIt) {
  EXPECT_EQ(std::memcmp(&LastMessage, &RunAtStart.lastMessage, sizeof LastMessage), 0);
  EXPECT_EQ(StartChoice, RunAtStart.startChoice);
  EXPECT_EQ(EventTick, RunAtStart.eventTick);
  EXPECT_EQ(GameOverFlag, RunAtStart.gameOver);
  EXPECT_EQ(BattleMessageTone, RunAtStart.battleTone);
  static const OrganizeShadow empty{};
  EXPECT_EQ(std::memcmp(&OrganizeShadowTables, &empty, sizeof empty), 0);
  EXPECT_EQ(OrganizeLastHover, RunAtStart.organizeHover);
  EXPECT_EQ(ParkedListRect, RunAtStart.parkedList);
  EXPECT_EQ(EventPictureWindow, RunAtStart.eventPicture);
}

}  // namespace
