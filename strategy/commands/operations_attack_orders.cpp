// 作戦行動: the player orders a corps of the focused province against a castle linked to its own, in
// two clicks: the corps in the list, then the castle on the province map. The order only records the
// target; the corps marches and fights in the battle phase, which also adds the march's fatigue. The
// order's price, a share of the corps' soldiers by the house's rank, is paid when it is given; the
// list's footer shows it while its corps is picked.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/castle_paths.h"
#include "model/castle_relations.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/operations_common.h"
#include "strategy/commands/operations_targets.h"
#include "strategy/commands/refusal_texts.h"


namespace {

constexpr uint8_t MostOrdersAgainstACastle = 3;
constexpr int MostFatigue = 100;
constexpr uint8_t TyphoonBit = 0x02;
constexpr uint8_t NoNeighbourToAttack = 1;

void ShowFormatted(TGxMDIClient& game, bool refusal, const char* format, const char* value) {
  char text[FormatSjisCap];
  FormatSjis(text, format, value);
  refusal ? game.ShowSystemMessage(text) : game.ShowMessage(text);
}

void PromptForTarget(TGxMDIClient& game, uint16_t corps) {
  ShowFormatted(game, false, "%12s軍団に、どの城を攻めさせますか", LeaderDisplayName(corps).text);
}

// The price of an order: the corps' soldiers by the rank's share, counted in 32 bits.
uint16_t OrderPrice(uint16_t corps) {
  return static_cast<uint16_t>(uint32_t{CountCorpsSoldiers(corps)} * RankFee(OpsCostPct, Player().rank) / 100);
}

// Why castle t cannot be attacked from castle s, tested in the order the player is told; nullptr when
// it can. The march's fatigue, doubled by sea, goes into fatigue either way.
const char* TargetRefusal(uint16_t s, uint16_t t, uint16_t corps, int& fatigue, char (&text)[FormatSjisCap]) {
  const CastleRecord& target = Castles[t];
  const auto named = [&](const char* format) {
    FormatSjis(text, format, NameText(Castles[t].name).text);
    return text;
  };
  const bool sea = SeaLinkMissing(s, t) == 0;
  fatigue = TravelCost(s, t, Game.playerHouse) * (sea ? 2 : 1);
  if (target.ownerHouse == Game.playerHouse) return named("%6s城は、我家の城です");
  if (CastleLinkMissing(s, t)) return named("%6s城は、隣接している城ではありません");
  if (target.relation == CastleRelation::Ally) return named("%6s城は、同盟大名の城です");
  if (target.relation == CastleRelation::Bound) return named("%6s城は、臣従大名の城です");
  if (sea && (Game.weatherFlags & TyphoonBit) && Castles[s].disasterHit == 1)
    return "台風の為、海上を通る事ができません";
  if (target.actionCount >= MostOrdersAgainstACastle) return named("%6s城は、すでに３軍団の目標です");
  if (fatigue + Corps[corps].fatigue > MostFatigue) {
    FormatSjis(text, "疲労が多すぎます（行軍疲労%3d）", fatigue);
    return text;
  }
  return nullptr;
}

}  // namespace

void TGxMDIClient::CmdAttackOrder() {
  Game.commandId = Id(CommandId::AttackOrder);
  std::strcpy(Game.cmdTitle, "［作戦：作戦行動］");
  Game.listPage = 0;
  Game.uiMode = 2;
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  Game.costTotal = Game.costUnit = Game.cpTotal = Game.cpUnit = 0;
  Windows().OpenCommandList();
  ShowMessage("どの軍団に命令しますか");
}

uint16_t TGxMDIClient::AttackOrderPick(int32_t entry) {
  ListRow* row = CorpsRow(entry);
  if (!row) return 1;
  const uint16_t price = OrderPrice(row->id);
  Game.costUnit = price;
  const char* refusal = nullptr;
  if (Corps[row->id].flags & CorpsFlag::Acted)
    refusal = RefusalTexts[Refusal::AlreadyActed];
  else if (Player().money < price)
    refusal = RefusalTexts[Refusal::NoMoney];
  else if ((row->state & ~RowPicked) == NoNeighbourToAttack)
    refusal = "攻撃可能な城に隣接していません";
  if (refusal) {
    ShowSystemMessage(refusal);
    return 1;
  }
  Game.costTotal = price;
  row->state |= RowPicked;
  Windows().ShowListEntry(ListKind::Corps, entry);
  Windows().ShowListFooters(ListKind::Corps);
  return 0;
}

void TGxMDIClient::AttackOrderChooseTarget() {
  ListRow* row = operations::PickedRow();
  if (!row || row->id >= CorpsCount) return;
  row->state &= static_cast<uint8_t>(~RowPicked);
  const uint16_t corps = row->id;
  const uint16_t castle = Corps[corps].castle;
  MarkAttackableCastles(castle);
  Windows().RedrawProvinceMapCastles();
  PromptForTarget(*this, corps);
  BattleWork.orderCastle = static_cast<int16_t>(castle);
  BattleWork.orderCorps = static_cast<int16_t>(corps);
}

uint16_t TGxMDIClient::AttackOrderExecute(int32_t clicked) {
  const auto corps = static_cast<uint16_t>(BattleWork.orderCorps);
  const auto s = static_cast<uint16_t>(BattleWork.orderCastle);
  if (clicked < 0 || clicked >= static_cast<int32_t>(CastleCount) || corps >= CorpsCount || s >= CastleCount) return 1;
  const auto t = static_cast<uint16_t>(clicked);
  int fatigue = 0;
  char text[FormatSjisCap];
  if (const char* refusal = TargetRefusal(s, t, corps, fatigue, text)) {
    ShowSystemMessage(refusal);
    return 1;
  }
  FormatSjis(text, "作戦行動時に、%3d疲労します", fatigue);
  ShowMessage(text);
  FormatSjis(text, "%12s軍団に、\n%6s城を攻めさせます", LeaderDisplayName(corps).text, NameText(Castles[t].name).text);
  ShowMessage("");
  if (Confirm(Windows().MessageOwner(), text, " 決定 ", " 中止 ") != 0) {
    PromptForTarget(*this, corps);
    return 1;
  }
  Corps[corps].flags |= CorpsFlag::Acted;
  Corps[corps].targetCastle = t;
  ++Castles[t].actionCount;
  HouseRecord& h = Player();
  h.money = h.money > Game.costTotal ? h.money - Game.costTotal : 0;
  Game.costTotal = 0;  // paid: the list's footer shows no order pending
  return 0;
}

// The corps taken back leaves no order pending, so the footer no longer shows its price.
uint16_t TGxMDIClient::AttackOrderUnpick(int32_t) {
  Game.costTotal = 0;
  return 1;
}
