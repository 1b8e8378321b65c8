/*
 * Implements the click handlers of the house grids and of the diplomatic commands' corps lists.
 * Each handler finds the game object from its window and calls a member-function rule held for its
 * command, chosen at compile time from the command id.
 */
#include "windows/daim_list_clients.h"

#include "app/gx_mdi_client.h"
#include "model/game_state.h"

// A nonzero explanation result stops the click there. Only when the command's execute rule also
// returns 0 is UiChoice cleared and the grid asked to close, which DaimListClient carries out
// after this hook returns.
void EnvoyGridClient::OnPick(int house) {
  TGxMDIClient* game = FindGameObject(this);
  if (!game || game->ExplainDaimyoRow(static_cast<uint8_t>(house)) != 0) return;
  if ((game->*execute_)(static_cast<uint8_t>(house)) != 0) return;
  UiChoice = 0;
  ClosePalette();
}

void Com08DaimListClient::OnPick(int house) {
  if (TGxMDIClient* game = FindGameObject(this)) game->HouseInfoPick(static_cast<uint8_t>(house));
}

// The corps list is made close-only at construction.
EnvoyListClient::EnvoyListClient(const Rules& rules) : rules_(rules) { SetCloseOnly(true); }

// Always returns 1. With no game, with the house grid open, or when the pick rule fails, nothing
// more happens; otherwise openHouses returning 0 decides the list, and a nonzero result reopens
// the command list if its flag is set.
int32_t EnvoyListClient::OnRowLeft(int32_t entry) {
  TGxMDIClient* game = FindGameObject(this);
  if (!game || Ui.openFlags[OpenFlag::HouseList] || (game->*rules_.pick)(entry) != 0) return 1;
  if ((game->*rules_.openHouses)() == 0) {
    CmDecide();
  } else if (Ui.openFlags[OpenFlag::CommandList]) {
    game->OpenCommandList();
  }
  return 1;
}

int32_t EnvoyListClient::OnRowRight(int32_t entry) {
  if (TGxMDIClient* game = FindGameObject(this)) (game->*rules_.unpick)(entry);
  return 1;
}

// Flips listPage between 0 and 1 and redraws the whole list, headers included, since each page has
// its own headers.
void EnvoyListClient::OnPageSwitch() {
  Game.listPage = static_cast<uint8_t>((Game.listPage + 1) % 2);
  if (TGxMDIClient* game = FindGameObject(this)) game->ShowCorpsList();
}

void EnvoyListClient::OnScroll() {
  if (TGxMDIClient* game = FindGameObject(this)) game->ShowCorpsRows();
}

namespace {

// The primary template is value-initialised, so all three rules are null; only ids 33, 36, 37, 38
// and 39 are specialised.
template <uint8_t CommandId>
constexpr EnvoyListClient::Rules EnvoyRules{};
template <>
constexpr EnvoyListClient::Rules EnvoyRules<33>{&TGxMDIClient::RequestReinforcementPick,
                                                &TGxMDIClient::RequestReinforcementUnpick,
                                                &TGxMDIClient::RequestReinforcementOpenHouses};
template <>
constexpr EnvoyListClient::Rules EnvoyRules<36>{&TGxMDIClient::SendEnvoyPick, &TGxMDIClient::SendEnvoyUnpick,
                                                &TGxMDIClient::SendEnvoyOpenHouses};
template <>
constexpr EnvoyListClient::Rules EnvoyRules<37>{&TGxMDIClient::SubordinateHousePick,
                                                &TGxMDIClient::SubordinateHouseUnpick,
                                                &TGxMDIClient::SubordinateHouseOpenHouses};
template <>
constexpr EnvoyListClient::Rules EnvoyRules<38>{&TGxMDIClient::VassalizeHousePick, &TGxMDIClient::VassalizeHouseUnpick,
                                                &TGxMDIClient::VassalizeHouseOpenHouses};
template <>
constexpr EnvoyListClient::Rules EnvoyRules<39>{&TGxMDIClient::BreakAlliancePick, &TGxMDIClient::BreakAllianceUnpick,
                                                &TGxMDIClient::BreakAllianceOpenHouses};

}  // namespace

template <uint8_t CommandId>
ComEnvoyListClient<CommandId>::ComEnvoyListClient() : EnvoyListClient(EnvoyRules<CommandId>) {}

// The constructor is defined in this file, so these explicit instantiations are what the header's
// aliases link against.
template class ComEnvoyListClient<33>;
template class ComEnvoyListClient<36>;
template class ComEnvoyListClient<37>;
template class ComEnvoyListClient<38>;
template class ComEnvoyListClient<39>;
