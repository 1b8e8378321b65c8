#include "app/run_globals.h"

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "model/game_state.h"
#include "strategy/end_checks.h"
#include "ui/event_picture.h"
#include "war/battle_notices.h"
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
}
