// 武将引抜, 隣国工作 and 朝廷使者: the player's intrigue and court commands, each carried out by one
// of his corps in the focused province. 武将引抜 and 隣国工作 then pick their target in a second
// list (windows/two_level_lists.h); the costs are paid in the attempt, so a refused target or
// 中止 costs nothing.

#include "app/gx_mdi_client.h"
#include "model/command_ids.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/actions/corps_experience.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/refusal_texts.h"

namespace {

const char* const CorpsPrompt = "どの軍団に実行させますか";

// The id of a list entry's row, NoListId for an entry outside the table or without one.
constexpr uint16_t NoListId = 0xFFFF;
uint16_t EntryId(int32_t entry, uint16_t limit) {
  if (entry < 0 || entry >= static_cast<int32_t>(ListRowCount)) return NoListId;
  const uint16_t id = Game.listRows[entry].id;
  return id < limit ? id : NoListId;
}

// The id of the first picked row, NoListId when none is.
uint16_t PickedId() {
  for (const ListRow& row : Game.listRows)
    if (row.state & RowPicked) return row.id;
  return NoListId;
}

void Mark(int32_t entry) { Game.listRows[entry].state |= RowPicked; }
void Unmark(int32_t entry) { Game.listRows[entry].state &= static_cast<uint8_t>(~RowPicked); }

bool LedByPlayersHead(uint16_t corps) { return Corps[corps].members[0] == Houses[Game.playerHouse].headGeneral; }
bool HasActed(uint16_t corps) { return Corps[corps].flags & CorpsFlag::Acted; }

// The corps pick of 隣国工作 and 朝廷使者, as the envoys have it: an idle corps not led by the head.
uint16_t EnvoyCorpsPick(TGxMDIClient& game, int32_t entry) {
  const uint16_t corps = EntryId(entry, CorpsCount);
  if (corps == NoListId) return 1;
  const char* refusal = nullptr;
  if (HasActed(corps))
    refusal = RefusalTexts[Refusal::AlreadyActed];
  else if (LedByPlayersHead(corps))
    refusal = RefusalTexts[Refusal::HeadInCorps];
  if (refusal) {
    game.ShowSystemMessage(refusal);
    return 1;
  }
  Mark(entry);
  return 0;
}

// The work every intrigue leaves its corps: the experience rolls, the loyalty it costs, and the
// corps counted as having acted.
void FinishCorpsWork(uint16_t corps, int experienceRolls) {
  for (int i = 0; i < experienceRolls; ++i) GainCorpsExperience(corps, Experience::Intellect, 50);
  LowerCorpsGeneralStat(corps, Experience::Loyalty);
  Corps[corps].flags |= CorpsFlag::Acted;
}

}  // namespace

// ---- 武将引抜

void TGxMDIClient::CmdPoachGeneral() {
  Windows().OpenCorpsCommandList(Id(CommandId::PoachGeneral), "［政略：武将引抜］", CorpsPrompt);
}

// A poached general needs room beside the corps in its castle.
uint16_t TGxMDIClient::PoachGeneralPick(int32_t entry) {
  const uint16_t corps = EntryId(entry, CorpsCount);
  if (corps == NoListId) return 1;
  const uint16_t castle = Corps[corps].castle;
  const char* refusal = nullptr;
  if (HasActed(corps))
    refusal = RefusalTexts[Refusal::AlreadyActed];
  else if (castle < CastleCount && Castles[castle].garrison[2] != NoCorps)
    refusal = "城に３軍団います";
  else if (LedByPlayersHead(corps))
    refusal = RefusalTexts[Refusal::HeadInCorps];
  if (refusal) {
    ShowSystemMessage(refusal);
    return 1;
  }
  Mark(entry);
  return 0;
}

uint16_t TGxMDIClient::PoachGeneralUnpick(int32_t) { return 1; }

uint16_t TGxMDIClient::PoachGeneralListGenerals() {
  const uint16_t corps = PickedId();
  Windows().BuildList(ListKind::Generals);
  Game.costTotal = 0;
  Game.cpTotal = 3;
  Game.listPage = 0;
  Windows().ShowList(ListKind::Generals);
  ShowPrompt("どの武将を引抜きますか");
  return corps;
}

uint16_t TGxMDIClient::PoachGeneralPickTarget(int32_t entry) {
  const uint16_t general = EntryId(entry, GeneralCount);
  if (general == NoListId) return 1;
  const GeneralRecord& g = Generals[general];
  const char* refusal = nullptr;
  if (g.status == 1)
    refusal = "当主・世継は引抜けません";
  else if (g.status == 2 || g.status == 9)
    refusal = "特殊な独立勢力は引抜けません";
  else if (g.corps < CorpsCount && Corps[g.corps].lenderHouse != NoHouse)
    refusal = "援軍は引抜けません";
  if (refusal) {
    ShowSystemMessage(refusal);
    return 1;
  }
  Mark(entry);
  return 0;
}

uint16_t TGxMDIClient::PoachGeneralUnpickTarget(int32_t) { return 1; }

uint16_t TGxMDIClient::PoachGeneralExecute(uint16_t corps, int32_t entry) {
  const uint16_t general = EntryId(entry, GeneralCount);
  if (general == NoListId || corps >= CorpsCount) return 1;
  char text[FormatSjisCap];
  FormatSjis(text, "%12sを引抜きます", GeneralDisplayName(general).text);
  if (!AskAboutPick(text) || PoachGeneralResolve(corps, general) == IntrigueOutcome::Refused) {
    Unmark(entry);
    if (Windows().ListIsOpen()) Windows().ShowListRows(ListKind::Generals);
    return 1;
  }
  FinishCorpsWork(corps, CountCorpsMembers(Generals[general].corps));
  return 0;
}

// ---- 隣国工作

void TGxMDIClient::CmdSubvertProvince() {
  Windows().OpenCorpsCommandList(Id(CommandId::SubvertProvince), "［政略：隣国工作］", CorpsPrompt);
}

uint16_t TGxMDIClient::SubvertProvincePick(int32_t entry) { return EnvoyCorpsPick(*this, entry); }

uint16_t TGxMDIClient::SubvertProvinceUnpick(int32_t) { return 1; }

uint16_t TGxMDIClient::SubvertProvinceListProvinces() {
  const uint16_t corps = PickedId();
  Windows().BuildList(ListKind::Provinces);
  const uint16_t rank = Houses[Game.playerHouse].rank;
  Game.costTotal = static_cast<uint16_t>((rank + 1) * (rank + 1) * 10);
  Game.cpTotal = 2;
  Game.listPage = 0;
  Windows().ShowList(ListKind::Provinces);
  ShowPrompt("どの国に工作しますか");
  return corps;
}

uint16_t TGxMDIClient::SubvertProvincePickTarget(int32_t entry) {
  const uint16_t province = EntryId(entry, ProvinceCount);
  if (province == NoListId) return 1;
  const char* refusal = nullptr;
  if (province == Game.curProvince)
    refusal = "この国には工作できません";
  else if (Provinces[province].residents <= 30)
    refusal = "住民感情３０以下の国には工作できません";
  if (refusal) {
    ShowSystemMessage(refusal);
    return 1;
  }
  Mark(entry);
  return 0;
}

uint16_t TGxMDIClient::SubvertProvinceUnpickTarget(int32_t) { return 1; }

uint16_t TGxMDIClient::SubvertProvinceExecute(uint16_t corps, int32_t entry) {
  const uint16_t province = EntryId(entry, ProvinceCount);
  if (province == NoListId || corps >= CorpsCount) return 1;
  char text[FormatSjisCap];
  FormatSjis(text, "%6s国に工作します", NameText(Provinces[province].name).text);
  if (!AskAboutPick(text) ||
      SubvertProvinceResolve(corps, static_cast<uint8_t>(province)) == IntrigueOutcome::Refused) {
    Unmark(entry);
    if (Windows().ListIsOpen()) Windows().ShowListRows(ListKind::Provinces);
    return 1;
  }
  FinishCorpsWork(corps, 1);
  return 0;
}

// ---- 朝廷使者

void TGxMDIClient::CmdCourtEnvoy() {
  Windows().OpenCorpsCommandList(Id(CommandId::CourtEnvoy), "［政略：朝廷使者］", CorpsPrompt);
}

uint16_t TGxMDIClient::CourtEnvoyPick(int32_t entry) { return EnvoyCorpsPick(*this, entry); }

uint16_t TGxMDIClient::CourtEnvoyUnpick(int32_t) { return 1; }

uint16_t TGxMDIClient::CourtEnvoyExecute(int32_t entry) {
  const uint16_t corps = EntryId(entry, CorpsCount);
  if (corps == NoListId) return 1;
  char text[FormatSjisCap];
  FormatSjis(text, "%12s軍団に、実行させます", LeaderDisplayName(corps).text);
  if (!AskAboutPick(text)) {
    Unmark(entry);
    if (Windows().ListIsOpen()) Windows().ShowList(ListKind::Corps);
    return 1;
  }
  CourtEnvoyResolve(corps);
  FinishCorpsWork(corps, 1);
  return 0;
}
