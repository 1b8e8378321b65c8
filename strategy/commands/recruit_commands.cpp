// 兵の募集 and 鉄炮購入: the player raises the focused province's recruits or buys its guns once a
// turn, paying at the first start, and hands them out to his generals one unit (10 men or 10 guns)
// per pick; 決定 gives them, and what is not handed out stays in the province.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "sound/sound.h"
#include "strategy/actions/military_prices.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/refusal_texts.h"

namespace {

constexpr uint16_t MostSoldiers = 500;  // units of 10 a general may lead at most
constexpr uint16_t MostGuns = 250;

// The row of a listed general, nullptr for an entry that names none.
ListRow* GeneralRow(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(ListRowCount)) return nullptr;
  ListRow& row = Game.listRows[entry];
  return row.id < GeneralCount ? &row : nullptr;
}

// No more recruits than the house has room for under its soldier limit, but always one.
void LimitRecruitsByRoom(ProvinceRecord& q) {
  const uint32_t limit = HouseSoldierLimit(Game.playerHouse);
  const uint32_t soldiers = CountHouseSoldiers(Game.playerHouse);
  const auto room = static_cast<uint16_t>(limit - soldiers);
  if (limit <= soldiers)
    q.recruits = 1;
  else if (room < q.recruits)
    q.recruits = room;
}

// A taken pick or unpick shows on its line, when visible, and in the footers.
void ShowGeneralPick(TGxMDIClient& game, int32_t entry) {
  game.Windows().ShowListEntry(ListKind::Generals, entry);
  game.Windows().ShowListFooters(ListKind::Generals);
}

// The counters and the list of a command that hands out units, as its starter sets them.
void SetUnitCounters(uint16_t units, uint16_t cpTotal, uint16_t cpUnit) {
  Game.costTotal = units;
  Game.costUnit = 1;
  Game.cpTotal = cpTotal;
  Game.cpUnit = cpUnit;
  Game.listPage = 0;
  Game.uiMode = 2;
}

}  // namespace

void TGxMDIClient::CmdRecruit() {
  Game.commandId = Id(CommandId::Recruit);
  std::strcpy(Game.cmdTitle, "［軍備：兵の募集］");
  // No province in focus (only a start the palette would refuse): the command ends here.
  ProvinceRecord* focused = FocusedProvince();
  if (!focused) return EndCommand();
  ProvinceRecord& q = *focused;
  char text[FormatSjisCap];
  if (q.recruitDone == 0) {
    ShowMessage("");
    FormatSjis(text, "%6s国で兵を集めますか(CP 1)", NameText(q.name).text);
    if (ConfirmOnClient(text, " 決定 ", " 中止 ") != 0) {
      EndCommand();
      return;
    }
    q.recruitDone = 1;
    LevyResidents(q, q.recruits);
    q.koku = static_cast<uint16_t>(q.koku - q.recruits / 10);
    HouseKoku(Game.playerHouse);
    LimitRecruitsByRoom(q);
    Player().cp = static_cast<uint8_t>(Player().cp - 1);
  }
  // Nothing to hand out (only a start the palette would refuse): the command ends here.
  if (q.recruits == 0) {
    EndCommand();
    return;
  }
  const auto cpUnit = static_cast<uint16_t>(Player().rank + 1);
  SetUnitCounters(q.recruits, static_cast<uint16_t>(20 - cpUnit), cpUnit);
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  Windows().OpenCommandList();
  FormatSjis(text, "募集兵は、%d0人います。武将に兵を与えて下さい。", q.recruits);
  ShowMessage(text);
}

// The money accumulator cpTotal gains rank + 1 per unit and is paid in twentieths.
uint16_t TGxMDIClient::RecruitPick(int32_t entry) {
  ListRow* row = GeneralRow(entry);
  if (Game.listPage == 1 || !row) {
    PlaySoundEffect(ErrorSound);
    return 1;
  }
  const GeneralRecord& g = Generals[row->id];
  const uint32_t given = g.soldiers + row->amount;
  if (Game.costTotal == 0) {
    ShowSystemMessage("募集兵が、いません");
    return 1;
  }
  if (Player().money < static_cast<uint32_t>(Game.cpTotal + Game.cpUnit) / 20) {
    ShowSystemMessage(RefusalTexts[Refusal::NoMoney]);
    return 1;
  }
  if (given >= MostSoldiers) {
    ShowSystemMessage("兵数が、最大です");
    return 1;
  }
  if (given >= Game.soldierCap) {
    ShowSystemMessage("現在の年度では、これ以上配分することはできません");
    return 1;
  }
  ++row->amount;
  row->state |= RowPicked;
  Game.costTotal = static_cast<uint16_t>(Game.costTotal - Game.costUnit);
  Game.cpTotal = static_cast<uint16_t>(Game.cpTotal + Game.cpUnit);
  ShowGeneralPick(*this, entry);
  return 0;
}

// One unit back from a general (兵の募集 and 鉄炮購入 alike); on page 1 or with none given, only
// the error sound.
uint16_t TGxMDIClient::RecruitUnpick(int32_t entry) {
  ListRow* row = GeneralRow(entry);
  if (Game.listPage != 0 || !row || row->amount == 0) {
    PlaySoundEffect(ErrorSound);
    return 1;
  }
  if (--row->amount == 0) row->state &= static_cast<uint8_t>(~RowPicked);
  Game.costTotal = static_cast<uint16_t>(Game.costTotal + Game.costUnit);
  Game.cpTotal = static_cast<uint16_t>(Game.cpTotal - Game.cpUnit);
  ShowGeneralPick(*this, entry);
  return 0;
}

void TGxMDIClient::RecruitExecute() {
  ProvinceRecord* focused = FocusedProvince();
  if (!focused) return;
  ProvinceRecord& q = *focused;
  q.recruits = Game.costTotal;
  Player().money -= Game.cpTotal / 20u;
  for (const ListRow& row : Game.listRows) {
    if (!(row.state & RowPicked) || row.id >= GeneralCount) continue;
    GeneralRecord& g = Generals[row.id];
    if (g.corps < CorpsCount) {
      // The new men bring the province's quality into the corps' morale, weighted by numbers.
      CorpsRecord& c = Corps[g.corps];
      const uint32_t before = CountCorpsSoldiers(g.corps);
      c.morale = static_cast<uint8_t>((before * c.morale + row.amount * q.troopQuality) / (before + row.amount));
    }
    g.soldiers = static_cast<uint16_t>(g.soldiers + row.amount);
  }
  Game.uiMode = 1;
  RefreshDaimyoPalette();
  RefreshProvincePalette();
}

void TGxMDIClient::CmdBuyGuns() {
  Game.commandId = Id(CommandId::BuyGuns);
  std::strcpy(Game.cmdTitle, "［軍備：鉄炮購入］");
  ProvinceRecord* focused = FocusedProvince();
  if (!focused) return EndCommand();
  ProvinceRecord& q = *focused;
  char text[FormatSjisCap];
  if (q.gunsBought == 0) {
    const GunRow& price = GunRowOf(q.gunLevel);
    FormatSjis(text, "鉄炮は、%d0丁購入可能です", price.count);
    ShowMessage(text);
    FormatSjis(text, "鉄炮を購入しますか(CP %d,費用 %2d)", price.cp, price.money);
    if (ConfirmOnClient(text, " 決定 ", " 中止 ") != 0) {
      EndCommand();
      return;
    }
    // The price buys the right to hand out the province's whole stock this turn.
    q.gunsBought = 1;
    Player().cp = static_cast<uint8_t>(Player().cp - price.cp);
    Player().money -= price.money;
  }
  // A stock used up by an earlier purchase this turn opens no list, and the command ends.
  if (q.gunStock == 0) {
    EndCommand();
    return;
  }
  SetUnitCounters(q.gunStock, 0, 0);
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  Windows().OpenCommandList();
  FormatSjis(text, "鉄炮は、%d0丁配分可能です", q.gunStock);
  ShowMessage(text);
  ShowMessage("武将に鉄炮を与えて下さい");
}

// A general takes guns up to his soldiers, and never more than MostGuns.
uint16_t TGxMDIClient::BuyGunsPick(int32_t entry) {
  ListRow* row = GeneralRow(entry);
  if (Game.listPage == 1 || !row) {
    PlaySoundEffect(ErrorSound);
    return 1;
  }
  if (Game.costTotal == 0) {
    ShowSystemMessage("残鉄炮が、ありません");
    return 1;
  }
  const GeneralRecord& g = Generals[row->id];
  const uint32_t armed = g.guns + row->amount;
  if (armed >= g.soldiers || armed >= MostGuns) {
    ShowSystemMessage("鉄炮が、多過ぎます");
    return 1;
  }
  ++row->amount;
  row->state |= RowPicked;
  --Game.costTotal;
  ShowGeneralPick(*this, entry);
  return 0;
}

uint16_t TGxMDIClient::BuyGunsUnpick(int32_t entry) { return RecruitUnpick(entry); }

void TGxMDIClient::BuyGunsExecute() {
  ProvinceRecord* focused = FocusedProvince();
  if (!focused) return;
  ProvinceRecord& q = *focused;
  for (const ListRow& row : Game.listRows) {
    if (!(row.state & RowPicked) || row.id >= GeneralCount) continue;
    GeneralRecord& g = Generals[row.id];
    g.guns = static_cast<uint16_t>(g.guns + row.amount);
    q.gunStock = static_cast<uint16_t>(q.gunStock - row.amount);
  }
  Game.uiMode = 1;
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  ResetMap();
}
