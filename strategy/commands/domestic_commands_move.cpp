// 領内移動: a corps of the focused province moves to another castle of the house along the castle
// links, one corps at a time. The player picks the corps in the list, then its castle on the
// province map; the national map shows the provinces it can reach, and a click there brings
// another province's castles onto the province map. Each move costs 1 CP and the house's move fee,
// and tires the corps by the route.

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/castle_paths.h"
#include "model/click_modes.h"
#include "model/command_ids.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/refusal_texts.h"
#include "strategy/computer/computer_turn.h"

namespace {

constexpr uint8_t Focused = 2;
constexpr uint8_t Plain = 4;
constexpr uint8_t Reachable = 6;
const char* const CorpsPrompt = "どの軍団を移動させますか";
constexpr int32_t RefusalColour = 0x0000FF;  // the red of the system messages

// The focus on another province: the old one in its own colour, the new one highlighted and its
// map block read.
void MoveFocus(TGxMDIClient& game, uint8_t province) {
  if (Game.curProvince < ProvinceCount) game.DrawProvince(Game.curProvince, Provinces[Game.curProvince].mapColour);
  Game.curProvince = province;
  game.Sequencer().ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap, province * sizeof ProvinceMap);
  game.DrawProvince(province, Focused);
}

void FocusProvince(TGxMDIClient& game, uint8_t province) {
  MoveFocus(game, province);
  game.RefreshProvincePalette();
  game.Windows().ReloadProvinceMap();
}

// Why the corps cannot move to the castle, into text; false when it can.
bool MoveRefusal(uint16_t castle, uint16_t start, uint16_t corps, char* text) {
  const CastleRecord& k = Castles[castle];
  const NameText name(k.name);
  if (k.ownerHouse != Game.playerHouse)
    FormatSjis(text, "%s城は、我家の城ではありません", name.text);
  else if (castle == start)
    FormatSjis(text, "%s城は、移動元です", name.text);
  else if (k.routeCost == RouteCost::CutOffByTyphoon)
    std::strcpy(text, "台風のため海路が不通です");
  else if (k.routeCost >= RouteCost::Unreachable - Corps[corps].fatigue)
    FormatSjis(text, "%s城までの移動はできません", name.text);
  else if (k.garrison[GarrisonSlots - 1] != NoCorps)
    FormatSjis(text, "%s城には、すでに３軍団います", name.text);
  else
    return false;
  return true;
}

// The refusal, or the question: true when the player chose to move.
bool MoveConfirmed(TGxMDIClient& game, uint16_t to, uint16_t start, uint16_t corps) {
  char text[FormatSjisCap];
  if (MoveRefusal(to, start, corps, text)) {
    game.ShowSystemMessage(text);
    return false;
  }
  FormatSjis(text, "%s城に移動します(疲労%3d)", NameText(Castles[to].name).text, Castles[to].routeCost);
  return game.AskAboutPick(text);
}

}  // namespace

void TGxMDIClient::CmdMoveCorps() {
  Game.commandId = Id(CommandId::MoveCorps);
  std::strcpy(Game.cmdTitle, "［政略：領内移動］");
  Game.costUnit = Game.costTotal = HouseMoveFee(Game.playerHouse);
  Game.cpUnit = Game.cpTotal = 1;
  Game.listPage = 0;
  BattleWork.moveProvince = Game.curProvince;
  Windows().OpenCommandList();
  ShowPrompt(CorpsPrompt);
  Windows().SetMapLeftClickMode(MapClickMode::None);
}

uint16_t TGxMDIClient::MoveCorpsPick(int32_t entry) {
  ListRow* row = CorpsRow(entry);
  if (!row) return 1;
  const uint16_t corps = row->id;
  const char* refusal = nullptr;
  if (Corps[corps].flags & CorpsFlag::Acted)
    refusal = RefusalTexts[Refusal::AlreadyActed];
  else if (Player().cp < Game.cpTotal)
    refusal = RefusalTexts[Refusal::NoCp];
  else if (Player().money < Game.costTotal)
    refusal = RefusalTexts[Refusal::NoMoney];
  if (refusal) {
    ShowSystemMessage(refusal);
    return 1;
  }
  const uint16_t start = Corps[corps].castle;
  if (start >= CastleCount) return 1;
  row->state |= RowPicked;
  Windows().ShowListEntry(ListKind::Corps, entry);
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  FindCastlePath(start, Game.playerHouse);
  MarkUnreachableCastles(start);
  ColourReachableProvinces();
  Windows().RedrawProvinceMapCastles();
  char text[FormatSjisCap];
  FormatSjis(text, "%12s軍団を、どこに移動させますか", LeaderDisplayName(corps).text);
  ShowPrompt(text);
  BattleWork.moveCastle = static_cast<int16_t>(start);
  BattleWork.moveCorps = static_cast<int16_t>(corps);
  Windows().SetMapLeftClickMode(MapClickMode::MoveCorps);
  return 0;
}

uint16_t TGxMDIClient::MoveCorpsUnpick(int32_t) { return 1; }

void TGxMDIClient::ColourReachableProvinces() {
  for (ProvinceRecord& p : Provinces) p.mapColour = Plain;
  for (uint16_t c = 0; c < CastleCount; ++c) {
    if (Castles[c].mapMark != 0) continue;
    const uint8_t province = FindCastleProvince(c);
    if (province < ProvinceCount) Provinces[province].mapColour = Reachable;
  }
  for (uint8_t p = 0; p < ProvinceCount; ++p) DrawProvince(p, Provinces[p].mapColour);
  if (Game.curProvince < ProvinceCount) DrawProvince(Game.curProvince, Focused);
}

void TGxMDIClient::MoveCorpsSwitchProvince(const TPoint& point) {
  if (!Windows().HasNationalMap()) return;
  const int p = Windows().ProvinceAt(point);
  Game.pickProvince = static_cast<uint8_t>(p < 0 ? NoProvince : p);
  if (p < 0 || p == Game.curProvince || Provinces[p].mapColour == Plain) return;
  Windows().SetListMapFollow(p == BattleWork.moveProvince);
  ::FocusProvince(*this, static_cast<uint8_t>(p));
}

uint16_t TGxMDIClient::MoveCorpsExecute(int32_t castle) {
  if (castle < 0 || castle >= static_cast<int32_t>(CastleCount)) return 1;
  const uint16_t to = static_cast<uint16_t>(castle);
  const uint8_t province = FindCastleProvince(to);
  if (Castles[to].mapMark == 0 && province < ProvinceCount && province != Game.curProvince) {
    ::FocusProvince(*this, province);
    return MoveCorpsSwitched;
  }
  const uint16_t corps = static_cast<uint16_t>(BattleWork.moveCorps);
  const uint16_t start = static_cast<uint16_t>(BattleWork.moveCastle);
  if (corps < CorpsCount && start < CastleCount && MoveConfirmed(*this, to, start, corps)) {
    const uint8_t cost = Castles[to].routeCost;
    MoveCorpsBetweenCastles(corps, start, to);
    CorpsRecord& c = Corps[corps];
    c.fatigue = static_cast<uint8_t>(std::min(100, c.fatigue + cost));
    c.flags |= CorpsFlag::Acted;
    HouseRecord& h = Player();
    h.cp = static_cast<uint8_t>(h.cp - Game.cpTotal);
    h.money -= Game.costTotal;
    return 0;
  }
  ClearCastleMapMarks();
  Windows().RedrawProvinceMapCastles();
  return 1;
}

void TGxMDIClient::MoveCorpsRestoreProvince() {
  const uint8_t home = static_cast<uint8_t>(BattleWork.moveProvince);
  if (Game.curProvince != home && home < ProvinceCount) MoveFocus(*this, home);
  Windows().ReloadProvinceMap();
  RefreshProvincePalette();
}

// A refusal the castle click just gave stays on the message line in place of the prompt: the
// player must be able to read why the move was not made.
void TGxMDIClient::MoveCorpsRestart() {
  ClearCastleMapMarks();
  Windows().RedrawProvinceMapCastles();
  Windows().OpenCommandList();
  if (LastMessage.colour != RefusalColour) ShowMessage(CorpsPrompt);
  Windows().SetMapLeftClickMode(MapClickMode::None);
}

void TGxMDIClient::MoveCorpsEnd() {
  const uint8_t home = static_cast<uint8_t>(BattleWork.moveProvince);
  if (home < ProvinceCount) {
    Game.curProvince = home;
    Sequencer().ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap, home * sizeof ProvinceMap);
  }
  ColourMap(Game.playerHouse, 0);
  if (Game.curProvince < ProvinceCount) DrawProvince(Game.curProvince, Focused);
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  Windows().ReloadProvinceMap();
}
