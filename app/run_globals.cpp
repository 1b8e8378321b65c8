/*
 * Assigns each global a freshly built value or its starting constant and then reseeds the random
 * generator, so the game, the interface, the list hovers and the random draws all start over
 * together.
 */
#include "app/run_globals.h"

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "model/game_state.h"
#include "platform/runtime_random.h"
#include "strategy/turns/end_checks.h"
#include "ui/event_picture.h"
#include "war/battle/battle_notices.h"
#include "windows/daim_list_palette.h"
#include "windows/info_corps_list.h"
#include "windows/info_general_list.h"
#include "windows/list_palette.h"
#include "windows/organize_palette.h"
#include "windows/two_level_lists.h"

void ResetRunGlobals() {
  Game = GameState{};
  ResetUiState();
  UiChoice = 0;
  StartChoice = 0;
  LastMessage = KeptMessage{};
  EventTick = 0;
  GameOverFlag = 0;
  BattleMessageTone = ToneSide0;
  OrganizeShadowTables = OrganizeShadow{};
  OrganizeLastHover = -1;
  ParkedListRect = TRect();
  EventPictureWindow = nullptr;
  ListClient::hoverRow = -1;
  DaimListClient::hoverCell = -1;
  GunListClient::hoverEntry = -1;
  BListClient::hoverRow = -1;
  // Seeding with 1 makes the draws taken before a new game seeds its own repeat the same way in
  // every test.
  RuntimeSrand(1);  // as the run-time library starts it
}
