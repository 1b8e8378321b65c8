// The military, politics and operations phases: every house in the season's turn order gets one
// turn. The player's turn holds the script on the input step until the command palette's 終了; a
// computer house thinks within its tick. The walks share one shape.

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/main_steps.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/turns/era_stage.h"
#include "strategy/turns/living_houses.h"
#include "strategy/turns/turns.h"

namespace {

constexpr int32_t TurnOrderEntries = 61;
constexpr int16_t PlayerGarrisons = 0;
constexpr int16_t HouseControl = 1;
constexpr int16_t EveryProvincePlain = 3;
constexpr uint8_t Focused = 2;

// Where each walk stands in GameState.houseOrder; not saved, so a load starts again from the head.
int32_t MilitaryTurnCursor = 0;
int32_t PoliticsTurnCursor = 0;
int32_t OperationsTurnCursor = 0;

// The military thinking asks nothing of the game object; the walks call every phase's thinking alike.
void ComputerMilitaryTurn(TGxMDIClient&) { computer::ThinkMilitary(); }

struct TurnWalk {
  uint32_t phaseCode;  // the head's step code; the walk's steps are 01, 02 and 03 under it
  int32_t& cursor;
  const char* thinkingText;
  uint32_t afterComputerTurn;  // where a computer house's turn goes on
  void (*think)(TGxMDIClient&);
  void (*playerTurn)(TGxMDIClient&);
  void (*resetPlayerTurn)();
};

constexpr TurnWalk MilitaryWalk = {
    MainStep::Military,
    MilitaryTurnCursor,
    "%8s家の軍備思考中",
    MainStep::Military | MainStep::WalkAfterHouse,
    ComputerMilitaryTurn,
    turns::BeginPlayerMilitaryTurn,
    turns::ResetPlayerMilitaryTurn,
};
// The politics thinking posts news, which plays before the next house.
constexpr TurnWalk PoliticsWalk = {
    MainStep::Politics,
    PoliticsTurnCursor,
    "%8s家の政略思考中",
    MainStep::PlayEvents,
    computer::ThinkPolitics,
    turns::BeginPlayerPoliticsTurn,
    turns::ResetPlayerPoliticsTurn,
};
// So does the operations thinking (a sabotage of the player's castle).
constexpr TurnWalk OperationsWalk = {
    MainStep::Operations,
    OperationsTurnCursor,
    "%8s家の作戦思考中",
    MainStep::PlayEvents,
    computer::ThinkOperations,
    turns::BeginPlayerOperationsTurn,
    turns::ResetPlayerOperationsTurn,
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
  const int written = FormatSjis(text, walk.thinkingText, Game.nameBuf);
  const std::size_t length = std::min(static_cast<std::size_t>(written), sizeof Game.msgText - 1);
  std::memcpy(Game.msgText, text, length);
  Game.msgText[length] = '\0';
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
      if (cursor >= TurnOrderEntries) return game.Sequencer().JumpTo(MainStep::DataCheck);
      Game.actingHouse = Game.playerHouse;
    }
    if (PlayersTurn()) return ShowPlayerTurn(game);
    if (!IsLivingHouse(static_cast<uint8_t>(Game.actingHouse))) {
      if (Game.flowGame == 1 && ++cursor < TurnOrderEntries) continue;
      return game.Sequencer().JumpTo(MainStep::DataCheck);
    }
    return ShowComputerTurn(game, walk);
  }
}

void TakeTurn(TGxMDIClient& game, const TurnWalk& walk) {
  if (PlayersTurn()) return walk.playerTurn(game);
  if (Game.resetArmed == 1 && IsLivingHouse(static_cast<uint8_t>(Game.actingHouse))) walk.think(game);
  game.Sequencer().JumpTo(walk.afterComputerTurn);
}

void AfterHouse(TGxMDIClient& game, const TurnWalk& walk) {
  if (PlayersTurn() || (Game.resetArmed == 1 && IsLivingHouse(static_cast<uint8_t>(Game.actingHouse))))
    game.ColourMap(Game.playerHouse, EveryProvincePlain);
  if (Game.flowGame != 1) return;
  if (++walk.cursor >= TurnOrderEntries) return game.ShowMessage("");
  game.Sequencer().JumpTo(walk.phaseCode | MainStep::WalkPick);
}

// A walk's steps, by phase and step.
template <const TurnWalk& walk>
constexpr StepHandler WalkRows[] = {
    {walk.phaseCode, [](TGxMDIClient& game) { game.EnterPhase(static_cast<uint8_t>(walk.phaseCode >> 24)); }},
    {walk.phaseCode | MainStep::WalkPick, [](TGxMDIClient& game) { PickHouse(game, walk); }},
    {walk.phaseCode | MainStep::WalkTurn, [](TGxMDIClient& game) { TakeTurn(game, walk); }},
    {walk.phaseCode | MainStep::WalkAfterHouse, [](TGxMDIClient& game) { AfterHouse(game, walk); }},
};

// The player's turn, by the whole code: the per-turn reset (kept on the first turn after a load,
// whose flags were saved), the focused province's map block, then the palette; the hold; the map's
// clicks off.
template <const TurnWalk& walk>
constexpr StepHandler PlayerTurnRows[] = {
    {walk.phaseCode | MainStep::WalkTurn,
     [](TGxMDIClient& game) {
       if (Game.resetArmed == 1) walk.resetPlayerTurn();
       Game.resetArmed = 1;
       game.Sequencer().ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap,
                                   Game.curProvince * sizeof ProvinceMap);
       Game.uiMode = 0;
       game.RefreshInfoPalettes();
       game.BeginCommandInput();
     }},
    {walk.phaseCode | MainStep::WalkHold, [](TGxMDIClient& game) { game.HoldForCommands(); }},
    {walk.phaseCode | MainStep::WalkInputEnd, [](TGxMDIClient& game) { game.EndCommandInput(); }},
};

}  // namespace

const StepHandlers MilitaryStepHandlers = HandlersOf(WalkRows<MilitaryWalk>);
const StepHandlers PoliticsStepHandlers = HandlersOf(WalkRows<PoliticsWalk>);
const StepHandlers OperationsStepHandlers = HandlersOf(WalkRows<OperationsWalk>);
const StepHandlers MilitaryTurnHandlers = HandlersOf(PlayerTurnRows<MilitaryWalk>);
const StepHandlers PoliticsTurnHandlers = HandlersOf(PlayerTurnRows<PoliticsWalk>);
const StepHandlers OperationsTurnHandlers = HandlersOf(PlayerTurnRows<OperationsWalk>);

void turns::MilitaryPhase(TGxMDIClient& game) { MilitaryStepHandlers.Run(game.Sequencer().MaskedCode(StepMask), game); }
void turns::PoliticsPhase(TGxMDIClient& game) { PoliticsStepHandlers.Run(game.Sequencer().MaskedCode(StepMask), game); }
void turns::OperationsPhase(TGxMDIClient& game) {
  OperationsStepHandlers.Run(game.Sequencer().MaskedCode(StepMask), game);
}

void turns::EnterMilitaryPhase() {
  Game.phase = 2;
  Game.uiMode = 0;
  MilitaryTurnCursor = 0;
  UpdateEraStage();
}

void turns::EnterPoliticsPhase() {
  Game.phase = 3;
  Game.uiMode = 0;
  PoliticsTurnCursor = 0;
}

void turns::EnterOperationsPhase() {
  Game.phase = 4;
  Game.uiMode = 0;
  OperationsTurnCursor = 0;
}

void turns::BeginPlayerMilitaryTurn(TGxMDIClient& game) {
  MilitaryTurnHandlers.Run(game.Sequencer().MaskedCode(WholeCodeMask), game);
}
void turns::BeginPlayerPoliticsTurn(TGxMDIClient& game) {
  PoliticsTurnHandlers.Run(game.Sequencer().MaskedCode(WholeCodeMask), game);
}
void turns::BeginPlayerOperationsTurn(TGxMDIClient& game) {
  OperationsTurnHandlers.Run(game.Sequencer().MaskedCode(WholeCodeMask), game);
}
