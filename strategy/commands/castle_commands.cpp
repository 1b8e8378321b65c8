// 城の普請 and 兵糧増加: the player picks castles of the focused province in their list, a level of
// works (up to three a castle) or a tenth of provisions at a time, and 決定 pays and builds. Each
// castle picked costs 1 CP; each castle may be built on and provisioned once a turn.

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "sound/sound.h"
#include "strategy/actions/military_prices.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/refusal_texts.h"

namespace {

constexpr uint8_t MostLevelsAtOnce = 3;
constexpr uint8_t FullProvisions = 100;
constexpr uint8_t ProvisionStep = 10;

uint16_t ProvisionsPrice(const CastleRecord& castle) { return ProvisionsPrice(castle, Player().rank); }

// A taken pick or unpick shows on its line, when visible, and in the footers.
void ShowCastlePick(TGxMDIClient& game, int32_t entry) {
  game.Windows().ShowListEntry(ListKind::Castles, entry);
  game.Windows().ShowListFooters(ListKind::Castles);
}

// The starter's part both commands share: 1 CP a castle, the money summed in costTotal.
void StartCastleSpending(TGxMDIClient& game, uint8_t commandId, const char* title) {
  Game.commandId = commandId;
  std::strcpy(Game.cmdTitle, title);
  Game.costTotal = 0;
  Game.costUnit = 1;
  Game.cpTotal = 0;
  Game.cpUnit = 1;
  Game.listPage = 0;
  Game.uiMode = 2;
  game.RefreshDaimyoPalette();
  game.RefreshProvincePalette();
  game.Windows().OpenCommandList();
}

// The execute's part both commands share: the picked castles' costs paid, the views redrawn.
void PayCastleSpending(TGxMDIClient& game) {
  HouseRecord& h = Player();
  h.money -= Game.costTotal;
  h.cp = static_cast<uint8_t>(h.cp - Game.cpTotal);
  Game.uiMode = 1;
  game.RefreshDaimyoPalette();
  game.RefreshProvincePalette();
  game.ResetMap();
}

}  // namespace

void TGxMDIClient::CmdCastleWorks() {
  StartCastleSpending(*this, Id(CommandId::CastleWorks), "［軍備：城の普請］");
  ShowMessage("普請する城を選択して下さい");
}

// Each pick adds one level of works to its castle; the first level of a castle takes its CP.
uint16_t TGxMDIClient::CastleWorksPick(int32_t entry) {
  ListRow* row = CastleRow(entry);
  if (!row) return 1;
  const CastleRecord& castle = Castles[row->id];
  const uint8_t k = row->tag;
  const uint16_t price = WorksPrice(castle, k);
  const char* refusal = nullptr;
  if (castle.actionCount != 0)
    refusal = "この城は、普請済みです";
  else if (castle.level + k >= castle.levelMax)
    refusal = "これ以上の普請は、できません";
  else if (k >= MostLevelsAtOnce)
    refusal = "一回の普請は、３レベルまでです";
  else if (Player().money < static_cast<uint32_t>(Game.costTotal) + price)
    refusal = RefusalTexts[Refusal::NoMoney];
  else if (k == 0 && Player().cp < Game.cpTotal + Game.cpUnit)
    refusal = RefusalTexts[Refusal::NoCp];
  if (refusal) {
    ShowSystemMessage(refusal);
    return 1;
  }
  if (k == 0) {
    Game.cpTotal = static_cast<uint16_t>(Game.cpTotal + Game.cpUnit);
    row->state |= RowPicked;
  }
  row->tag = static_cast<uint8_t>(k + 1);
  Game.costTotal = static_cast<uint16_t>(Game.costTotal + price);
  ShowCastlePick(*this, entry);
  return 0;
}

// Takes back the last level picked; the castle's CP goes with its last level.
uint16_t TGxMDIClient::CastleWorksUnpick(int32_t entry) {
  ListRow* row = CastleRow(entry);
  if (!row || row->tag == 0) {
    PlaySoundEffect(ErrorSound);
    return 1;
  }
  --row->tag;
  Game.costTotal = static_cast<uint16_t>(Game.costTotal - WorksPrice(Castles[row->id], row->tag));
  if (row->tag == 0) {
    Game.cpTotal = static_cast<uint16_t>(Game.cpTotal - Game.cpUnit);
    row->state &= static_cast<uint8_t>(~RowPicked);
  }
  ShowCastlePick(*this, entry);
  return 0;
}

void TGxMDIClient::CastleWorksExecute() {
  for (const ListRow& row : Game.listRows) {
    if (!(row.state & RowPicked) || row.id >= CastleCount) continue;
    CastleRecord& castle = Castles[row.id];
    castle.level = static_cast<uint8_t>(castle.level + row.tag);
    castle.actionCount = 1;
  }
  PayCastleSpending(*this);
}

void TGxMDIClient::CmdAddProvisions() {
  StartCastleSpending(*this, Id(CommandId::AddProvisions), "［軍備：兵糧加増］");
  ShowSpeakerMessage(Game.cmdTitle, "兵糧を増やす城を選択して下さい");
}

// One pick a castle: a tenth more provisions, or what is left up to full.
uint16_t TGxMDIClient::AddProvisionsPick(int32_t entry) {
  ListRow* row = CastleRow(entry);
  if (!row) return 1;
  const CastleRecord& castle = Castles[row->id];
  const uint16_t price = ProvisionsPrice(castle);
  const char* refusal = nullptr;
  if (castle.actionFlag != 0)
    refusal = "この城は、加増済みです";
  else if (row->tag != 0)
    refusal = "一回の加増は、10％までです";
  else if (castle.provisions >= FullProvisions)
    refusal = "これ以上の加増は、できません";
  else if (Player().money < static_cast<uint32_t>(Game.costTotal) + price)
    refusal = RefusalTexts[Refusal::NoMoney];
  else if (Player().cp < Game.cpTotal + Game.cpUnit)
    refusal = RefusalTexts[Refusal::NoCp];
  if (refusal) {
    ShowSystemMessage(refusal);
    return 1;
  }
  Game.costTotal = static_cast<uint16_t>(Game.costTotal + price);
  Game.cpTotal = static_cast<uint16_t>(Game.cpTotal + Game.cpUnit);
  row->tag = castle.provisions >= FullProvisions - ProvisionStep
                 ? static_cast<uint8_t>(FullProvisions - castle.provisions)
                 : ProvisionStep;
  row->state |= RowPicked;
  ShowCastlePick(*this, entry);
  return 0;
}

uint16_t TGxMDIClient::AddProvisionsUnpick(int32_t entry) {
  ListRow* row = CastleRow(entry);
  if (!row || row->tag == 0) {
    PlaySoundEffect(ErrorSound);
    return 1;
  }
  row->state &= static_cast<uint8_t>(~RowPicked);
  row->tag = 0;
  Game.costTotal = static_cast<uint16_t>(Game.costTotal - ProvisionsPrice(Castles[row->id]));
  Game.cpTotal = static_cast<uint16_t>(Game.cpTotal - Game.cpUnit);
  ShowCastlePick(*this, entry);
  return 0;
}

void TGxMDIClient::AddProvisionsExecute() {
  for (const ListRow& row : Game.listRows) {
    if (!(row.state & RowPicked) || row.id >= CastleCount) continue;
    CastleRecord& castle = Castles[row.id];
    castle.provisions = static_cast<uint8_t>(std::min<int>(FullProvisions, castle.provisions + row.tag));
    castle.actionFlag = 1;
  }
  PayCastleSpending(*this);
}
