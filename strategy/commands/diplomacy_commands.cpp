// 援軍要請, 使者派遣, 大名従属, 大名臣従 and 同盟破棄: what they share. Each starts with the list of
// the focused province's corps; a picked corps is the envoy and opens the house grid modally; a
// house picked there is asked about and dealt with by the command's execute.

#include "strategy/commands/diplomacy_commands.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/command_ids.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/actions/corps_experience.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/refusal_texts.h"

namespace diplomacy {

namespace {

// The second argument of ColourMap: 1 colours the map for the house being asked about, 0 puts back
// the player's colouring.
constexpr int16_t MapForHouse = 1, MapForPlayer = 0;
constexpr uint8_t Highlighted = 2;
// The upper bound for the head general's politics when EnvoyReturns raises it.
constexpr uint8_t PoliticsCap = 200;

const char* const EnvoyPrompt = "どの軍団を使者にしますか";

uint16_t EntryCorps(int32_t entry) {
  const ListRow* row = CorpsRow(entry);
  return row ? row->id : NoCorps;
}

// The first picked row whose id is a corps, or NoCorps when none is picked.
uint16_t PickedCorps() {
  for (const ListRow& row : Game.listRows)
    if ((row.state & RowPicked) && row.id < CorpsCount) return row.id;
  return NoCorps;
}

}  // namespace

uint16_t EnvoyCorps(const TGxMDIClient& game) { return game.Windows().HouseGridEnvoy(); }

// The envoy corps' politics rating plus a tenth of the head general's politics, rounded down: a
// rating of 30 with a head of politics 85 gives 30 + 8 = 38, and without a head the rating stands
// alone.
int EnvoySkill(const TGxMDIClient& game) {
  const uint16_t head = Player().headGeneral;
  return CorpsPoliticsRating(EnvoyCorps(game)) + (head < GeneralCount ? Generals[head].politics / 10 : 0);
}

// Returns false when the player declines: the house's row (listRows is indexed by house here) is
// unpicked and the map and palettes are put back. On a yes the envoy is marked Acted, so PickEnvoy
// refuses that corps while the flag stays set.
bool AskAboutHouse(TGxMDIClient& game, uint8_t house, const char* format, int fee) {
  FormatHouseName(Game.nameBuf2, house);
  game.ColourMap(house, MapForHouse);
  char text[FormatSjisCap];
  FormatSjis(text, format, Game.nameBuf2, fee);
  if (!game.AskAboutPick(text)) {
    Game.listRows[house].state &= static_cast<uint8_t>(~RowPicked);
    FinishExecute(game);
    return false;
  }
  const uint16_t envoy = EnvoyCorps(game);
  if (envoy != NoCorps) Corps[envoy].flags |= CorpsFlag::Acted;
  return true;
}

// Shows the result with the house name formatted into the text; unlike AskAboutHouse it leaves
// Game.nameBuf2 untouched.
void Tell(TGxMDIClient& game, const char* format, uint8_t house) {
  char name[16], text[FormatSjisCap];
  FormatHouseName(name, house);
  FormatSjis(text, format, name);
  game.ShowResultMessage(text);
}

void TellAndWait(TGxMDIClient& game, const char* format, uint8_t house) {
  Tell(game, format, house);
  game.ShowWaitWindow(ResultWaitTicks);
}

// Hides both the corps list and the house grid; the grid stays the owner of questions until it is
// let go.
void HideLists(TGxMDIClient& game) {
  game.Windows().HideList();
  game.Windows().HideHouseGrid();
}

// The returning envoy gains 75 politics experience and loses loyalty; when Random(99) is below 25
// the head general's politics also rises by one, held at PoliticsCap.
void EnvoyReturns(uint16_t envoy) {
  GainCorpsExperience(envoy, Experience::Politics, 75);
  LowerCorpsGeneralStat(envoy, Experience::Loyalty);
  const uint16_t head = Player().headGeneral;
  if (Random(99) < 25 && head < GeneralCount)
    Generals[head].politics = std::min<uint8_t>(Generals[head].politics + 1, PoliticsCap);
}

// Undoes what AskAboutHouse changed on screen: the map goes back to the player's colouring, the
// focused province is redrawn highlighted, and both palettes are refreshed.
void FinishExecute(TGxMDIClient& game) {
  game.ColourMap(Game.playerHouse, MapForPlayer);
  game.DrawProvince(Game.curProvince, Highlighted);
  game.RefreshDaimyoPalette();
  game.RefreshProvincePalette();
}

namespace {

// Each pick costs cp command points and no koku; the corps list opens from page 0 with uiMode 2.
void StartEnvoyCommand(TGxMDIClient& game, uint8_t id, const char* title, uint8_t cp) {
  Game.commandId = id;
  std::strcpy(Game.cmdTitle, title);
  Game.listPage = 0;
  Game.costTotal = Game.costUnit = 0;
  Game.cpTotal = Game.cpUnit = cp;
  Game.uiMode = 2;
  game.RefreshDaimyoPalette();
  game.RefreshProvincePalette();
  game.Windows().OpenCommandList();
  game.ShowPrompt(EnvoyPrompt);
}

// The one envoy pick of all five commands: an acted corps or the head's own is refused.
uint16_t PickEnvoy(TGxMDIClient& game, int32_t entry) {
  // No envoy can be picked while a house grid is already open.
  if (game.Windows().HouseGridIsOpen()) return 1;
  const uint16_t corps = EntryCorps(entry);
  if (corps == NoCorps) return 1;
  if (Corps[corps].flags & CorpsFlag::Acted) {
    game.ShowSystemMessage(RefusalTexts[Refusal::AlreadyActed]);
    return 1;
  }
  if (Corps[corps].members[0] == Player().headGeneral) {
    game.ShowSystemMessage(RefusalTexts[Refusal::HeadInCorps]);
    return 1;
  }
  Game.listRows[entry].state |= RowPicked;
  if (game.Windows().ListIsOpen()) {
    game.Windows().ShowListEntry(ListKind::Corps, entry);
    game.Windows().ShowListFooters(ListKind::Corps);
  }
  return 0;
}

// Runs the command's grid around the picked envoy modally: UiChoice, 0 when a house was dealt with.
uint16_t OpenHouseGrid(TGxMDIClient& game, CommandId command, const char* title, const char* prompt) {
  // Returns 1 without opening anything while the house list's open flag is set.
  if (Ui.openFlags[OpenFlag::HouseList]) return 1;
  // The envoy is taken before the grid's rows take the corps list's place.
  game.Windows().OpenEnvoyGrid(command, title, PickedCorps());
  game.Windows().FillCommandHouseGrid();
  game.ShowPrompt(prompt);
  // Preset to 1, which is the answer when the grid closes without any house being dealt with.
  UiChoice = 1;
  {
    // The sequencer stays paused only while the grid runs; the pause ends as the block closes,
    // before UiChoice is read.
    SequencerPause pause(game.Sequencer());
    game.Windows().RunHouseGrid();
  }
  return static_cast<uint16_t>(UiChoice);
}

// Shared by the four commands other than 同盟破棄, which asks its own question.
const char* const HousePrompt = "どの大名家に使者を送りますか";

}  // namespace

}  // namespace diplomacy

using namespace diplomacy;

void TGxMDIClient::CmdRequestReinforcement() {
  StartEnvoyCommand(*this, Id(CommandId::RequestReinforcement), "［政略：援軍要請］", 1);
}
uint16_t TGxMDIClient::RequestReinforcementPick(int32_t entry) { return PickEnvoy(*this, entry); }
// Unpicking an envoy is always refused, here and in the four commands below.
uint16_t TGxMDIClient::RequestReinforcementUnpick(int32_t) { return 1; }
uint16_t TGxMDIClient::RequestReinforcementOpenHouses() {
  return OpenHouseGrid(*this, CommandId::RequestReinforcement, "大名一覧(援軍要請)", HousePrompt);
}

void TGxMDIClient::CmdSendEnvoy() { StartEnvoyCommand(*this, Id(CommandId::SendEnvoy), "［政略：使者派遣］", 1); }
uint16_t TGxMDIClient::SendEnvoyPick(int32_t entry) { return PickEnvoy(*this, entry); }
uint16_t TGxMDIClient::SendEnvoyUnpick(int32_t) { return 1; }
uint16_t TGxMDIClient::SendEnvoyOpenHouses() {
  return OpenHouseGrid(*this, CommandId::SendEnvoy, "大名一覧(使者派遣)", HousePrompt);
}

void TGxMDIClient::CmdSubordinateHouse() {
  StartEnvoyCommand(*this, Id(CommandId::SubordinateHouse), "［政略：大名従属］", 1);
}
uint16_t TGxMDIClient::SubordinateHousePick(int32_t entry) { return PickEnvoy(*this, entry); }
uint16_t TGxMDIClient::SubordinateHouseUnpick(int32_t) { return 1; }
uint16_t TGxMDIClient::SubordinateHouseOpenHouses() {
  return OpenHouseGrid(*this, CommandId::SubordinateHouse, "大名一覧(大名従属)", HousePrompt);
}

void TGxMDIClient::CmdVassalizeHouse() {
  StartEnvoyCommand(*this, Id(CommandId::VassalizeHouse), "［政略：大名臣従］", 1);
}
uint16_t TGxMDIClient::VassalizeHousePick(int32_t entry) { return PickEnvoy(*this, entry); }
uint16_t TGxMDIClient::VassalizeHouseUnpick(int32_t) { return 1; }
uint16_t TGxMDIClient::VassalizeHouseOpenHouses() {
  return OpenHouseGrid(*this, CommandId::VassalizeHouse, "大名一覧(大名臣従)", HousePrompt);
}

// Breaking an alliance costs 2 CP per envoy; the other four commands cost 1.
void TGxMDIClient::CmdBreakAlliance() {
  StartEnvoyCommand(*this, Id(CommandId::BreakAlliance), "［政略：同盟破棄］", 2);
}
uint16_t TGxMDIClient::BreakAlliancePick(int32_t entry) { return PickEnvoy(*this, entry); }
uint16_t TGxMDIClient::BreakAllianceUnpick(int32_t) { return 1; }
uint16_t TGxMDIClient::BreakAllianceOpenHouses() {
  return OpenHouseGrid(*this, CommandId::BreakAlliance, "大名一覧(同盟破棄)", "どの大名家との同盟を破棄しますか");
}
