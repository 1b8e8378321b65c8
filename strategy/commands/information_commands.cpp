// 国情報 and the map views 自国領, 同盟国, 従属国 (主家) and 鉄炮国: looking at provinces on the
// national map. A province where the player holds nothing costs 1 CP and a fee to inspect.

#include "strategy/commands/information_commands.h"

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/castle_relations.h"
#include "model/click_modes.h"
#include "model/game_state.h"
#include "model/names.h"
#include "model/province_map.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/commands/command_lists.h"

namespace information {

// Formats the title into a local buffer first, then copies at most sizeof cmdTitle − 1 bytes and
// terminates it, so a long title is cut instead of running past cmdTitle. A phase of 7 or more
// fills %4s with an empty name.
void SetPhaseTitle(const char* format) {
  char text[FormatSjisCap];
  FormatSjis(text, format, Game.phase < 7 ? PhaseNames[Game.phase] : "");
  const size_t n = std::min(std::strlen(text), sizeof Game.cmdTitle - 1);
  std::memcpy(Game.cmdTitle, text, n);
  Game.cmdTitle[n] = '\0';
}

// The fee is looked up again on every call. CanPayEspionage and PayEspionage therefore agree only
// while the player's rank stays the same between them.
uint16_t EspionageFee() { return RankFee(InfoFees, Houses[Game.playerHouse].rank); }

// CP is checked before money. With neither CP nor money, only the CP message shows. Each failed
// check returns right after its message.
bool CanPayEspionage(TGxMDIClient& game) {
  const HouseRecord& player = Houses[Game.playerHouse];
  if (player.cp == 0) {
    game.ShowSystemMessage("ＣＰが足りません（必要ＣＰ  1）");
    return false;
  }
  if (player.money < EspionageFee()) {
    char text[FormatSjisCap];
    FormatSjis(text, "費用が足りません（必要費用 %3d）", EspionageFee());
    game.ShowSystemMessage(text);
    return false;
  }
  return true;
}

void PayEspionage() {
  HouseRecord& player = Houses[Game.playerHouse];
  const uint32_t money = player.money;
  // Takes min(money, fee), so the unsigned money stops at zero instead of wrapping. For example,
  // money 30 with a fee of 50 leaves 0.
  player.money = money - std::min<uint32_t>(money, EspionageFee());
  if (player.cp > 0) --player.cp;
}

}  // namespace information

using namespace information;

namespace {

// Colour codes for DrawProvince and Provinces[].mapColour. ProvinceInfoPick charges for a look at
// a province whose mapColour is Plain.
constexpr uint8_t Highlighted = 2, Partly = 3, Plain = 4;
constexpr int16_t MapForPlayer = 0, MapOfPlayersShare = 4;
constexpr uint8_t GunProvinceLevel = 2;

const char* const ProvincePrompt = "情報を見たい国を選択して下さい(全国地図内で右ｸﾘｯｸ:ｷｬﾝｾﾙ)";

// Reads one fixed-size record at offset province × sizeof ProvinceMap into the single ProvinceMap
// buffer, so the buffer holds whichever province was read last.
void ReadProvinceMap(TGxMDIClient& game, uint8_t province) {
  game.Sequencer().ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap, province * sizeof ProvinceMap);
}

// A map view's start: its title and prompt, the map drawn, the right click to end it.
void StartStatusView(TGxMDIClient& game, const char* title, const char* prompt, int rightMode) {
  SetPhaseTitle(title);
  game.ShowMessage(prompt);
  game.Windows().SetMapClickModes(MapClickMode::None, rightMode);
}

// Shared by the four Cancel methods. It puts back the player's colouring, the highlight on the
// current province and the left click's province selection, then ends the command.
void EndStatusView(TGxMDIClient& game) {
  game.ColourMap(Game.playerHouse, MapForPlayer);
  game.DrawProvince(Game.curProvince, Highlighted);
  game.Windows().SetMapClickModes(MapClickMode::SelectProvince, MapClickMode::None);
  game.EndCommand();
}

}  // namespace

// ---- 国情報

void TGxMDIClient::CmdProvinceInfo() {
  SetPhaseTitle("［%4s： 国情報 ］");
  ColourMap(Game.playerHouse, MapOfPlayersShare);
  // Both ProvinceInfoPick and ProvinceInfoCancel restore the current province from this saved
  // value after each look.
  BattleWork.savedProvince = Game.curProvince;
  ShowPrompt(ProvincePrompt);
  Windows().SetMapClickModes(MapClickMode::ProvinceInfo, MapClickMode::ProvinceInfo);
  Windows().SetProvinceMapMarkMode(MarkMode::Inert);
}

// Clicks made without the national map, or that miss every province, change nothing. The range
// check comes before the narrowing to uint8_t, so a hit of 300 cannot wrap into a valid province.
void TGxMDIClient::ProvinceInfoPick(int x, int y) {
  if (!Windows().HasNationalMap()) return;
  const int hit = Windows().ProvinceAt({x, y});
  if (hit < 0 || hit >= static_cast<int>(ProvinceCount)) return;
  const uint8_t p = static_cast<uint8_t>(hit);
  Game.pickProvince = p;
  DrawProvince(p, Highlighted);
  char text[FormatSjisCap];
  bool accepted = false, refused = false;
  // A Plain province is checked for payment before the question, and paid for only after a yes. A
  // refusal from CanPayEspionage skips the question entirely. Any other province is asked about at
  // no cost.
  if (Provinces[p].mapColour == Plain) {
    refused = !CanPayEspionage(*this);
    if (!refused) {
      FormatSjis(text, "%s国の情報を見るには、\nＣＰ(1)、費用(%3d)\nが必要です", NameText(Provinces[p].name).text,
                 EspionageFee());
      accepted = AskAboutPick(text);
      if (accepted) PayEspionage();
    }
  } else {
    FormatSjis(text, "%s国の情報を、見ますか？", NameText(Provinces[p].name).text);
    accepted = AskAboutPick(text);
  }
  if (accepted) {
    // The picked province becomes current only while its palette runs, with its map record loaded
    // for it.
    Game.curProvince = p;
    ReadProvinceMap(*this, p);
    OpenProvinceInfoPalette();
  }
  // Runs whether or not the look was accepted. Afterwards ProvinceMap still holds the picked
  // province until ProvinceInfoCancel reads the saved one again.
  DrawProvince(p, Provinces[p].mapColour);
  Game.curProvince = BattleWork.savedProvince;
  RefreshProvincePalette();
  // A refusal stays on the message line for the player to read; the next click may try again.
  if (!refused) ShowMessage(ProvincePrompt);
}

// The view's castle palettes take the castle palette's place and open flag while it runs, so the
// one the province map may show keeps both.
void TGxMDIClient::OpenProvinceInfoPalette() {
  Game.uiMode = 1;
  RefreshDaimyoPalette();
  ShowMessage("城を指定して、情報を見て下さい");
  // When the province info view is already open, only the message is shown and no second view
  // runs.
  if (Ui.openFlags[OpenFlag::ProvinceInfo]) return;
  const PalettePos castlePlace = Ui.palettePos[PaletteSlot::CastleInfo];
  const uint8_t castleOpen = Ui.openFlags[OpenFlag::CastleInfo];
  Ui.palettePos[PaletteSlot::CastleInfo].x = PalettePos::NeverPlaced;
  Windows().RunProvinceInfoView("国情報(諜報)");
  Ui.palettePos[PaletteSlot::CastleInfo] = castlePlace;
  Ui.openFlags[OpenFlag::CastleInfo] = castleOpen;
}

void TGxMDIClient::ProvinceInfoCancel() {
  Game.pickProvince = Game.curProvince = BattleWork.savedProvince;
  RefreshProvincePalette();
  ColourMap(Game.playerHouse, MapForPlayer);
  DrawProvince(Game.curProvince, Highlighted);
  // The guard keeps ReadFileAt from seeking past the file's records when the saved value is no
  // valid province.
  if (Game.curProvince < ProvinceCount) ReadProvinceMap(*this, Game.curProvince);
  Windows().SetMapClickModes(MapClickMode::SelectProvince, MapClickMode::None);
  // Undoes the Inert mark mode set by CmdProvinceInfo.
  Windows().SetProvinceMapMarkMode(MarkMode::CastleInfo);
  EndCommand();
}

// ---- 自国領, 同盟国, 従属国 (主家), 鉄炮国

void TGxMDIClient::CmdShowOwnProvinces() {
  StartStatusView(*this, "［%4s： 自国領 ］", "全国地図内で右ｸﾘｯｸ:ｷｬﾝｾﾙ", MapClickMode::OwnProvincesView);
  ShowRelationProvinces(CastleRelation::Own);
}

void TGxMDIClient::CmdShowAlliedProvinces() {
  StartStatusView(*this, "［%4s： 同盟国 ］", "全国地図内で右ｸﾘｯｸ：ｷｬﾝｾﾙ", MapClickMode::AlliedProvincesView);
  ShowRelationProvinces(CastleRelation::Ally);
}

void TGxMDIClient::CmdShowVassalProvinces() {
  const uint8_t overlord = Houses[Game.playerHouse].overlord;
  // A house whose overlord is itself or no valid house is not a vassal. Either way the same Bound
  // relation is drawn; only the title changes.
  const bool vassal = overlord != Game.playerHouse && overlord < HouseCount;
  StartStatusView(*this, vassal ? "［%4s：  主家  ］" : "［%4s： 従属国 ］", "全国地図内で右ｸﾘｯｸ：ｷｬﾝｾﾙ",
                  MapClickMode::VassalProvincesView);
  ShowRelationProvinces(CastleRelation::Bound);
}

void TGxMDIClient::CmdShowGunProvinces() {
  StartStatusView(*this, "［%4s： 鉄炮国 ］", "全国地図内で右ｸﾘｯｸ：ｷｬﾝｾﾙ", MapClickMode::GunProvincesView);
  // Unlike ShowRelationProvinces, this only draws and leaves each province's mapColour as it was.
  if (!Windows().HasNationalMap()) return;
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    DrawProvince(p, Provinces[p].gunLevel >= GunProvinceLevel ? Highlighted : Plain);
}

void TGxMDIClient::CancelOwnProvincesView() { EndStatusView(*this); }
void TGxMDIClient::CancelAlliedProvincesView() { EndStatusView(*this); }
void TGxMDIClient::CancelVassalProvincesView() { EndStatusView(*this); }
void TGxMDIClient::CancelGunProvincesView() { EndStatusView(*this); }

void TGxMDIClient::ShowRelationProvinces(uint8_t kind) {
  if (!Windows().HasNationalMap()) return;
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const uint8_t share = ProvinceShareByMark(p, kind);
    // The colour is stored as well as drawn, so later redraws from mapColour keep it. A share of 0
    // is Plain, 1–79 is Partly and 80 or more is Highlighted; for example, 50 gives Partly.
    Provinces[p].mapColour = share == 0 ? Plain : share < 80 ? Partly : Highlighted;
    DrawProvince(p, Provinces[p].mapColour);
  }
}

// Returns the percentage of the province's castle weight (level + terrain) whose relation equals
// kind. Castles weighing 30 and 10 with only the first marked give 100 × 30 / 40 = 75. No castles,
// or zero total weight, give 0 rather than a division by zero.
uint8_t TGxMDIClient::ProvinceShareByMark(uint8_t province, uint8_t kind) {
  if (province >= ProvinceCount) return 0;
  const ProvinceRecord& p = Provinces[province];
  uint32_t marked = 0, all = 0;
  // Stops at lastCastle or at CastleCount, whichever comes first.
  for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c) {
    const uint32_t weight = uint32_t{Castles[c].level} + Castles[c].terrain;
    all += weight;
    if (Castles[c].relation == kind) marked += weight;
  }
  return all == 0 ? 0 : static_cast<uint8_t>(100 * marked / all);
}

void TGxMDIClient::FocusProvince(uint8_t province) {
  if (province >= ProvinceCount) return;
  // pickProvince is set even when the province is already current. In that case nothing is redrawn
  // or reread, but the map still opens.
  Game.pickProvince = province;
  if (province != Game.curProvince) {
    // The old current province goes back to its stored mapColour before the new one is
    // highlighted.
    if (Game.curProvince < ProvinceCount) DrawProvince(Game.curProvince, Provinces[Game.curProvince].mapColour);
    Game.curProvince = province;
    DrawProvince(province, Highlighted);
    ReadProvinceMap(*this, province);
    RefreshProvincePalette();
  }
  OpenProvinceMap();
}
