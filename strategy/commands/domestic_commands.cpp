// 治水開墾, 楽市楽座 and 鉱山開発: the player picks one corps of the focused province in its list; it
// reclaims the province's land, frees the market of the castle town where it stands, or develops
// the province's mine. After the question each carries the command out and the list closes.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/actions/corps_experience.h"
#include "strategy/actions/domestic_growth.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/refusal_texts.h"

namespace {

constexpr int32_t ResultWaitTicks = 10;
const char* const CorpsPrompt = "どの軍団に実行させますか";

void StartWorks(TGxMDIClient& game, uint8_t id, const char* title, uint16_t costUnit, uint16_t cpUnit) {
  Game.commandId = id;
  std::strcpy(Game.cmdTitle, title);
  Game.costTotal = 0;
  Game.costUnit = costUnit;
  Game.cpTotal = 0;
  Game.cpUnit = cpUnit;
  Game.listPage = 0;
  game.RefreshDaimyoPalette();
  game.RefreshProvincePalette();
  game.Windows().OpenCommandList();
}

bool RefuseActed(TGxMDIClient& game, const ListRow& row) {
  if (!(Corps[row.id].flags & CorpsFlag::Acted)) return false;
  game.ShowSystemMessage(RefusalTexts[Refusal::AlreadyActed]);
  return true;
}

// A taken pick: the row marked, its costs counted, the row and the footers redrawn.
void TakeRow(TGxMDIClient& game, int32_t entry, uint16_t money) {
  Game.listRows[entry].state |= RowPicked;
  Game.costTotal = static_cast<uint16_t>(Game.costTotal + money);
  Game.cpTotal = static_cast<uint16_t>(Game.cpTotal + Game.cpUnit);
  game.Windows().ShowListEntry(ListKind::Corps, entry);
  game.Windows().ShowListFooters(ListKind::Corps);
}

// The pick of 治水開墾 and 鉱山開発: any corps that has not acted.
uint16_t PickIdleCorps(TGxMDIClient& game, int32_t entry) {
  const ListRow* row = CorpsRow(entry);
  if (!row || RefuseActed(game, *row)) return 1;
  TakeRow(game, entry, Game.costUnit);
  return 0;
}

// The picked entry of the list, -1 when none is.
int32_t PickedEntry() {
  for (std::size_t i = 0; i < ListRowCount; ++i)
    if ((Game.listRows[i].state & RowPicked) && Game.listRows[i].id < CorpsCount) return static_cast<int32_t>(i);
  return -1;
}

// The question about the picked corps. Declined: nothing paid, the row unpicked, the list as it was.
// Confirmed: the corps has acted and the house pays.
bool ConfirmedAndPaid(TGxMDIClient& game, const char* text, int32_t entry) {
  if (!game.AskAboutPick(text)) {
    Game.costTotal = 0;
    Game.cpTotal = 0;
    Game.listRows[entry].state &= static_cast<uint8_t>(~RowPicked);
    game.Windows().ShowList(ListKind::Corps);
    return false;
  }
  Corps[Game.listRows[entry].id].flags |= CorpsFlag::Acted;
  HouseRecord& h = Player();
  h.cp = static_cast<uint8_t>(h.cp - Game.cpTotal);
  h.money -= Game.costTotal;
  return true;
}

// The question of 治水開墾 and 鉱山開発 about the picked corps.
bool AskedAndPaid(TGxMDIClient& game, int32_t entry) {
  char text[FormatSjisCap];
  FormatSjis(text, "%12s軍団に、実行させます", LeaderDisplayName(Game.listRows[entry].id).text);
  return ConfirmedAndPaid(game, text, entry);
}

// After the result: the list (and the province map when the list opened it) out of sight for the
// wait, so the player sees the national map, and the palettes show what the work cost.
void HideAndWait(TGxMDIClient& game) {
  game.Windows().HideList();
  game.RedrawInfoPalettes();
  game.ShowWaitWindow(ResultWaitTicks);
}

// The end every carried-out work shares: the corps' generals learn and tire, the views refreshed.
void FinishWorks(TGxMDIClient& game, uint16_t corps, int chance) {
  GainCorpsExperience(corps, Experience::Politics, chance);
  LowerCorpsGeneralStat(corps, Experience::Loyalty);
  Game.uiMode = 1;
  game.RefreshDaimyoPalette();
  game.RefreshProvincePalette();
}

void ShowResult(TGxMDIClient& game, const char* format, const char* name, int value) {
  char text[FormatSjisCap];
  FormatSjis(text, format, name, value / 10, value % 10);
  game.ShowMessage(text);
}

}  // namespace

// ---- 治水開墾

void TGxMDIClient::CmdIrrigation() {
  StartWorks(*this, Id(CommandId::Irrigation), "［政略：治水開墾］", 50, 2);
  Game.uiMode = 2;
  ShowPrompt(CorpsPrompt);
}

uint16_t TGxMDIClient::IrrigationPick(int32_t entry) { return PickIdleCorps(*this, entry); }

uint16_t TGxMDIClient::IrrigationUnpick(int32_t) { return 1; }

uint16_t TGxMDIClient::IrrigationExecute() {
  const int32_t entry = PickedEntry();
  if (entry < 0 || !AskedAndPaid(*this, entry)) return 1;
  const uint16_t corps = Game.listRows[entry].id;
  const uint8_t politics = Game.listRows[entry].extraB;
  const uint8_t province = Game.curProvince;
  Provinces[province].floodWorkDone = 1;
  GrowByIrrigation(province, politics, [&] {
    const ProvinceRecord& p = Provinces[province];
    ShowResult(*this, "%6s国の石高は、%2d万%1d千石になりました", NameText(p.name).text, p.koku);
    HideAndWait(*this);
  });
  FinishWorks(*this, corps, 50);
  return 0;
}

// ---- 楽市楽座

void TGxMDIClient::CmdFreeMarket() {
  StartWorks(*this, Id(CommandId::FreeMarket), "［政略：楽市楽座］", 0, 1);
  Game.uiMode = 2;
  ShowPrompt(CorpsPrompt);
}

// The price is the corps' own: the abler its politics, the less the town's merchants ask.
uint16_t TGxMDIClient::FreeMarketPick(int32_t entry) {
  const ListRow* row = CorpsRow(entry);
  if (!row || RefuseActed(*this, *row)) return 1;
  const uint16_t castle = Corps[row->id].castle;
  if (castle >= CastleCount) return 1;
  const CastleRecord& k = Castles[castle];
  const uint16_t price = FreeMarketPrice(k.town, row->extraB);
  const NameText name(k.name);
  char text[FormatSjisCap] = "";
  const uint8_t rowClass = row->state & static_cast<uint8_t>(~RowPicked);
  if (Player().money < static_cast<uint32_t>(Game.costTotal) + price)
    std::strcpy(text, RefusalTexts[Refusal::NoMoney]);
  else if (rowClass == 1)
    FormatSjis(text, "%s城の楽市楽座は、実行済みです", name.text);
  else if (rowClass == 2)
    FormatSjis(text, k.townMax == 0 ? "%s城には、城下町がありません" : "%s城の町規模は、すでに最大です", name.text);
  if (text[0] != '\0') {
    ShowSystemMessage(text);
    return 1;
  }
  TakeRow(*this, entry, price);
  return 0;
}

uint16_t TGxMDIClient::FreeMarketUnpick(int32_t) { return 1; }

uint16_t TGxMDIClient::FreeMarketExecute() {
  const int32_t entry = PickedEntry();
  if (entry < 0) return 1;
  const uint16_t corps = Game.listRows[entry].id;
  const uint16_t castle = Corps[corps].castle;
  if (castle >= CastleCount) return 1;
  const uint8_t politics = Game.listRows[entry].extraB;
  const NameText castleName(Castles[castle].name);
  char text[FormatSjisCap];
  FormatSjis(text, "%12s軍団に%6s城で、\n実行させます", LeaderDisplayName(corps).text, castleName.text);
  if (!ConfirmedAndPaid(*this, text, entry)) return 1;
  Castles[castle].actionCount = 1;
  GrowByFreeMarket(castle, politics, [&] {
    FormatSjis(text, "%6s城の町規模は、%3dになりました", castleName.text, Castles[castle].town);
    ShowMessage(text);
    HideAndWait(*this);
  });
  FinishWorks(*this, corps, 50);
  return 0;
}

// ---- 鉱山開発

void TGxMDIClient::CmdMineDevelopment() {
  StartWorks(*this, Id(CommandId::MineDevelopment), "［政略：鉱山開発］", 20, 1);
  ShowPrompt(CorpsPrompt);
}

uint16_t TGxMDIClient::MineDevelopmentPick(int32_t entry) { return PickIdleCorps(*this, entry); }

uint16_t TGxMDIClient::MineDevelopmentUnpick(int32_t) { return 1; }

uint16_t TGxMDIClient::MineDevelopmentExecute() {
  const int32_t entry = PickedEntry();
  if (entry < 0 || !AskedAndPaid(*this, entry)) return 1;
  const uint16_t corps = Game.listRows[entry].id;
  const uint8_t province = Game.curProvince;
  ProvinceRecord& p = Provinces[province];
  p.mineWorkDone = 1;
  GrowByMineDevelopment(province, Game.listRows[entry].extraB);
  ShowResult(*this, "%6s国の鉱山は、%2d万%1d千になりました", NameText(p.name).text, p.mine);
  HideAndWait(*this);
  FinishWorks(*this, corps, 100);
  return 0;
}
