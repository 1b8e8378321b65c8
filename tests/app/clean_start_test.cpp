// Every test begins from the run's state as the program starts with it, whatever the test before
// it left behind.

#include <gtest/gtest.h>

#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "strategy/turns/end_checks.h"
#include "platform/runtime_random.h"
#include "support/game_app.h"
#include "ui/event_picture.h"
#include "war/battle/battle_notices.h"
#include "windows/daim_list_palette.h"
#include "windows/info_corps_list.h"
#include "windows/info_general_list.h"
#include "windows/list_palette.h"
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
  int32_t listHover = ListClient::hoverRow;
  int32_t gridHover = DaimListClient::hoverCell;
  int32_t corpsHover = GunListClient::hoverEntry;
  int32_t generalHover = BListClient::hoverRow;
};
const RunGlobalsRunAtStart RunAtStart;

// What a run may leave behind: a message shown, a game that ended, an event cut off mid-way, a
// battle text of the second side, an organisation window and a parked list that were open, lines
// the pointer left framed in the lists, a random generator drawn from. (The event picture's window
// forgets itself as it goes.)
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
    ListClient::hoverRow = 3;
    DaimListClient::hoverCell = 4;
    GunListClient::hoverEntry = 5;
    BListClient::hoverRow = 6;
    RuntimeSrand(77);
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
  EXPECT_EQ(ListClient::hoverRow, RunAtStart.listHover);
  EXPECT_EQ(DaimListClient::hoverCell, RunAtStart.gridHover);
  EXPECT_EQ(GunListClient::hoverEntry, RunAtStart.corpsHover);
  EXPECT_EQ(BListClient::hoverRow, RunAtStart.generalHover);
  EXPECT_EQ(RuntimeRand(), 346) << "the random generator draws as the run-time library starts it";
}

}  // namespace
