// The military, politics and operations phases: every house in the season's turn order gets one
// turn. The player's turn holds the script on the input step until the command palette's 終了; a
// computer house thinks within its tick. The walks share one shape.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/era_stage.h"
#include "strategy/living_houses.h"

namespace {

constexpr uint32_t DataCheck = 0x03000000;
constexpr int32_t TurnOrderEntries = 61;
constexpr int16_t PlayerGarrisons = 0;
constexpr int16_t HouseControl = 1;
constexpr int16_t EveryProvincePlain = 3;
constexpr uint8_t Focused = 2;

// Where each walk stands in GameState.houseOrder; not saved, so a load starts again from the head.
int32_t MilitaryTurnCursor = 0;
int32_t PoliticsTurnCursor = 0;
int32_t OperationsTurnCursor = 0;

struct TurnWalk {
  uint32_t phaseCode;  // the head's step code; the walk's steps are 01, 02 and 03 under it
  int32_t& cursor;
  const char* thinkingText;
  uint32_t afterComputerTurn;  // where a computer house's turn goes on
  void (TGxMDIClient::*think)();
  void (TGxMDIClient::*playerTurn)();
};

const TurnWalk MilitaryWalk = {
    0x05000000, MilitaryTurnCursor,           "%8s家の軍備思考中",
    0x05030000, &TGxMDIClient::ThinkMilitary, &TGxMDIClient::BeginPlayerMilitaryTurn,
};
// The politics thinking posts news, which plays before the next house.
const TurnWalk PoliticsWalk = {
    0x06000000,     PoliticsTurnCursor,           "%8s家の政略思考中",
    StepPlayEvents, &TGxMDIClient::ThinkPolitics, &TGxMDIClient::BeginPlayerPoliticsTurn,
};
// So does the operations thinking (a sabotage of the player's castle).
const TurnWalk OperationsWalk = {
    0x07000000,     OperationsTurnCursor,           "%8s家の作戦思考中",
    StepPlayEvents, &TGxMDIClient::ThinkOperations, &TGxMDIClient::BeginPlayerOperationsTurn,
};

bool PlayersTurn() { return Game.actingHouse == Game.playerHouse; }

// The map and the focus for the player: his garrisoned provinces marked, the focus on the province
// where his head's corps stands.
void ShowPlayerTurn(TGxMDIClient& game) {
  game.ShowMessage("");
  game.ColourMap(Game.playerHouse, PlayerGarrisons);
  if (Game.playerHouse < HouseCount) {
    const uint16_t head = Houses[Game.playerHouse].headGeneral;
    const uint16_t corps = head < GeneralCount ? Generals[head].corps : NoCorps;
    const uint8_t province = corps < CorpsCount ? FindCastleProvince(Corps[corps].castle) : NoProvince;
    if (province < ProvinceCount) Game.curProvince = province;
  }
  game.DrawProvince(Game.curProvince, Focused);
}

void ShowComputerTurn(TGxMDIClient& game, const TurnWalk& walk) {
  FormatHouseName(Game.nameBuf, Game.actingHouse);
  char text[FormatSjisCap];
  FormatSjis(text, walk.thinkingText, Game.nameBuf);
  std::strncpy(Game.msgText, text, sizeof Game.msgText - 1);
  Game.msgText[sizeof Game.msgText - 1] = '\0';
  game.ShowMessage(Game.msgText);
  game.ColourMap(static_cast<uint8_t>(Game.actingHouse), HouseControl);
}

// Picks the house whose turn it is, skipping the dead ones within the tick. After a load the houses
// before the player had their turn before the save, so the walk resumes at the player.
void PickHouse(TGxMDIClient& game, const TurnWalk& walk) {
  int32_t& cursor = walk.cursor;
  for (;;) {
    if (Game.resetArmed == 1) {
      Game.actingHouse = Game.houseOrder[cursor];
    } else {
      while (cursor < TurnOrderEntries && Game.houseOrder[cursor] != Game.playerHouse) ++cursor;
      // An order without the player has no turn to resume.
      if (cursor >= TurnOrderEntries) return game.Sequencer().JumpTo(DataCheck);
      Game.actingHouse = Game.playerHouse;
    }
    if (PlayersTurn()) return ShowPlayerTurn(game);
    if (!IsLivingHouse(static_cast<uint8_t>(Game.actingHouse))) {
      if (Game.flowGame == 1 && ++cursor < TurnOrderEntries) continue;
      return game.Sequencer().JumpTo(DataCheck);
    }
    return ShowComputerTurn(game, walk);
  }
}

void TakeTurn(TGxMDIClient& game, const TurnWalk& walk) {
  if (PlayersTurn()) return (game.*walk.playerTurn)();
  if (Game.resetArmed == 1 && IsLivingHouse(static_cast<uint8_t>(Game.actingHouse))) (game.*walk.think)();
  game.Sequencer().JumpTo(walk.afterComputerTurn);
}

void AfterHouse(TGxMDIClient& game, const TurnWalk& walk) {
  if (PlayersTurn() || (Game.resetArmed == 1 && IsLivingHouse(static_cast<uint8_t>(Game.actingHouse))))
    game.ColourMap(Game.playerHouse, EveryProvincePlain);
  if (Game.flowGame != 1) return;
  if (++walk.cursor >= TurnOrderEntries) return game.ShowMessage("");
  game.Sequencer().JumpTo(walk.phaseCode | 0x010000);
}

void WalkStep(TGxMDIClient& game, const TurnWalk& walk) {
  switch (game.Sequencer().MaskedCode(StepMask) - walk.phaseCode) {
    case 0x000000: game.EnterPhase(static_cast<uint8_t>(walk.phaseCode >> 24)); break;
    case 0x010000: PickHouse(game, walk); break;
    case 0x020000: TakeTurn(game, walk); break;
    case 0x030000: AfterHouse(game, walk); break;
    default: break;
  }
}

// The player's turn: the per-turn reset (kept on the first turn after a load, whose flags were
// saved), the focused province's map block, then the palette; the hold; the map's clicks off.
void PlayerTurn(TGxMDIClient& game, const TurnWalk& walk, void (TGxMDIClient::*reset)()) {
  switch (game.Sequencer().MaskedCode(WholeCodeMask) - walk.phaseCode) {
    case 0x020000:
      if (Game.resetArmed == 1) (game.*reset)();
      Game.resetArmed = 1;
      game.Sequencer().ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap,
                                  Game.curProvince * sizeof ProvinceMap);
      Game.uiMode = 0;
      game.RefreshInfoPalettes();
      game.BeginCommandInput();
      break;
    case 0x020001: game.HoldForCommands(); break;
    case 0x020002: game.EndCommandInput(); break;
    default: break;
  }
}

}  // namespace

void TGxMDIClient::MilitaryPhase() { WalkStep(*this, MilitaryWalk); }
void TGxMDIClient::PoliticsPhase() { WalkStep(*this, PoliticsWalk); }
void TGxMDIClient::OperationsPhase() { WalkStep(*this, OperationsWalk); }

void TGxMDIClient::EnterMilitaryPhase() {
  Game.phase = 2;
  Game.uiMode = 0;
  MilitaryTurnCursor = 0;
  UpdateEraStage();
}

void TGxMDIClient::EnterPoliticsPhase() {
  Game.phase = 3;
  Game.uiMode = 0;
  PoliticsTurnCursor = 0;
}

void TGxMDIClient::EnterOperationsPhase() {
  Game.phase = 4;
  Game.uiMode = 0;
  OperationsTurnCursor = 0;
}

void TGxMDIClient::BeginPlayerMilitaryTurn() {
  PlayerTurn(*this, MilitaryWalk, &TGxMDIClient::ResetPlayerMilitaryTurn);
}
void TGxMDIClient::BeginPlayerPoliticsTurn() {
  PlayerTurn(*this, PoliticsWalk, &TGxMDIClient::ResetPlayerPoliticsTurn);
}
void TGxMDIClient::BeginPlayerOperationsTurn() {
  PlayerTurn(*this, OperationsWalk, &TGxMDIClient::ResetPlayerOperationsTurn);
}
