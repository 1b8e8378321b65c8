/*
 * Looks up each command's row of rules by id and routes the list's clicks to those member
 * functions of the game object. A client's rules are fixed at construction. Each call finds the
 * game object again, and once there is none it does nothing or reports the pick as refused. The
 * page switch and scroll redraw through the formatters of the command's list kind.
 */
#include "windows/command_list_clients.h"

#include <stdexcept>

#include "app/gx_mdi_client.h"
#include "model/command_ids.h"
#include "model/game_state.h"

namespace {

// CarryOut does nothing for a row whose execute is nullptr.
const CommandListRules RulesTable[] = {
    {Id(CommandId::Recruit), &TGxMDIClient::RecruitPick, &TGxMDIClient::RecruitUnpick, &TGxMDIClient::RecruitExecute},
    {Id(CommandId::BuyGuns), &TGxMDIClient::BuyGunsPick, &TGxMDIClient::BuyGunsUnpick, &TGxMDIClient::BuyGunsExecute},
    {Id(CommandId::OrganizeCorps), &TGxMDIClient::OrganizeCorpsPick, &TGxMDIClient::OrganizeCorpsUnpick,
     &TGxMDIClient::OpenOrganizePalette},
    {Id(CommandId::RaiseStipend), &TGxMDIClient::RaiseStipendPick, &TGxMDIClient::RaiseStipendUnpick,
     &TGxMDIClient::RaiseStipendExecute},
    {Id(CommandId::Exile), &TGxMDIClient::ExilePick, &TGxMDIClient::ExileUnpick, &TGxMDIClient::ExileExecute},
    {Id(CommandId::Retire), &TGxMDIClient::RetirePick, &TGxMDIClient::RetireUnpick, &TGxMDIClient::RetireExecute},
    {Id(CommandId::CastleWorks), &TGxMDIClient::CastleWorksPick, &TGxMDIClient::CastleWorksUnpick,
     &TGxMDIClient::CastleWorksExecute},
    {Id(CommandId::AddProvisions), &TGxMDIClient::AddProvisionsPick, &TGxMDIClient::AddProvisionsUnpick,
     &TGxMDIClient::AddProvisionsExecute},
    // The executes of 治水開墾, 楽市楽座 and 鉱山開発 tell whether they carried the command out
    // (domestic_list_clients.cpp); 領内移動 carries its move out on the castle picked on the map.
    {Id(CommandId::Irrigation), &TGxMDIClient::IrrigationPick, &TGxMDIClient::IrrigationUnpick, nullptr},
    {Id(CommandId::FreeMarket), &TGxMDIClient::FreeMarketPick, &TGxMDIClient::FreeMarketUnpick, nullptr},
    {Id(CommandId::MineDevelopment), &TGxMDIClient::MineDevelopmentPick, &TGxMDIClient::MineDevelopmentUnpick, nullptr},
    {Id(CommandId::MoveCorps), &TGxMDIClient::MoveCorpsPick, &TGxMDIClient::MoveCorpsUnpick, nullptr},
    // 作戦行動: a taken corps goes on to its target, picked on the map (AttackOrderExecute).
    {Id(CommandId::AttackOrder), &TGxMDIClient::AttackOrderPick, &TGxMDIClient::AttackOrderUnpick,
     &TGxMDIClient::AttackOrderChooseTarget},
};

const CommandListRules& RulesOf(uint8_t commandId) {
  for (const CommandListRules& rules : RulesTable)
    if (rules.commandId == commandId) return rules;
  // Reached only for a command id absent from the table; the client's constructor lets the
  // exception through.
  throw std::out_of_range("no list rules for the command");
}

}  // namespace

CommandRulesClient::CommandRulesClient(uint8_t commandId) : rules_(RulesOf(commandId)) {}

TGxMDIClient* CommandRulesClient::GameObject() { return FindGameObject(this); }

uint16_t CommandRulesClient::Pick(int32_t entry) {
  TGxMDIClient* game = GameObject();
  // Without a game object the result is 1, which the hooks treat as a refused pick.
  return game ? (game->*rules_.pick)(entry) : 1;
}

uint16_t CommandRulesClient::Unpick(int32_t entry) {
  TGxMDIClient* game = GameObject();
  return game ? (game->*rules_.unpick)(entry) : 1;
}

void CommandRulesClient::CarryOut() {
  if (TGxMDIClient* game = GameObject(); game && rules_.execute) (game->*rules_.execute)();
}

void CommandRulesClient::OnPageSwitch() {
  // Flips between the two pages: page 1 becomes (1+1)%2 = 0, page 0 becomes 1.
  Game.listPage = static_cast<uint8_t>((Game.listPage + 1) % 2);
  const ListFormatters* formatters = CommandListFormatters(rules_.commandId);
  // A page switch redraws the header, lines and footers; a scroll redraws only the ten lines.
  if (TGxMDIClient* game = GameObject(); game && formatters) (game->*formatters->showList)();
}

void CommandRulesClient::OnScroll() {
  const ListFormatters* formatters = CommandListFormatters(rules_.commandId);
  if (TGxMDIClient* game = GameObject(); game && formatters) (game->*formatters->showRows)();
}

DecideListClient::DecideListClient(uint8_t commandId) : CommandRulesClient(commandId) { autoRepeat = 1; }

CloseOnlyRulesClient::CloseOnlyRulesClient(uint8_t commandId) : CommandRulesClient(commandId) { SetCloseOnly(true); }

int32_t CloseOnlyRulesClient::OnRowRight(int32_t entry) {
  Unpick(entry);
  return 1;
}

int32_t CheckThenActListClient::OnRowLeft(int32_t entry) {
  // Only a pick its rule took, by returning 0, is carried out at once.
  if (Pick(entry) == 0) CarryOut();
  return 1;
}

int32_t PickThenExecuteListClient::OnRowLeft(int32_t entry) {
  Pick(entry);
  // Carried out even after a refused pick.
  CarryOut();
  return 1;
}

CorpsThenCastleClient::CorpsThenCastleClient(uint8_t commandId) : CommandRulesClient(commandId) { SetCloseOnly(true); }

int32_t CorpsThenCastleClient::OnRowLeft(int32_t entry) {
  TGxMDIClient* game = GameObject();
  // Ignored while waiting for a castle, without a game object, or when the rule refuses the corps.
  if (!waitingForCorps || !game || Pick(entry) != 0) return 1;
  CorpsTaken(*game);
  // After CorpsTaken, the map switches to castle picking and the client stops waiting for a corps.
  SetMapMode(ListKind::CastlePick);
  waitingForCorps = 0;
  return 1;
}

int32_t CorpsThenCastleClient::OnRowRight(int32_t entry) {
  // From either stage, a right click unpicks and returns the list to waiting for a corps.
  Unpick(entry);
  if (TGxMDIClient* game = GameObject()) WaitForCorps(*game);
  return 1;
}

void CorpsThenCastleClient::OnMapCastle(int32_t castle) {
  TGxMDIClient* game = GameObject();
  if (waitingForCorps || !game) return;
  // Inert while the rule runs: its confirmation must not let another castle in.
  SetMapMode(ListKind::Provinces);
  // True keeps the corps picked and the map on castle picking; false starts the list over.
  if (TakeCastle(*game, castle))
    SetMapMode(ListKind::CastlePick);
  else
    WaitForCorps(*game);
}

void CorpsThenCastleClient::WaitForCorps(TGxMDIClient& game) {
  // The list is rebuilt before the flag is raised and the map set to follow.
  StartOver(game);
  waitingForCorps = 1;
  SetMapFollow(true);
}
