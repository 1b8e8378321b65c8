// 俸禄加増, 武将追放 and 武将隠居: the general list commands that act on one general (or one corps)
// at a time. A pick marks the row and counts its CP; the execute asks, acts and refills the list,
// which stays open for the next pick.

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/castle_relations.h"
#include "model/command_ids.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/actions/military_prices.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/refusal_texts.h"

namespace {

constexpr uint8_t StipendCap = 250;
constexpr int32_t ResultSound = 0;  // the exile and retirement results play the error effect
constexpr int32_t ResultWaitTicks = 10;

const char* const StipendPrompt = "加増する武将を選択して下さい(CP 1)";
const char* const ExilePrompt = "追放する武将を選択して下さい(CP 1)";
const char* const RetirePrompt = "隠居させる武将を選択して下さい(CP 1)";

uint8_t PlayerRank() { return std::min<uint8_t>(Player().rank, RankCount - 1); }

bool HasCp() { return Player().cp >= Game.cpTotal + Game.cpUnit; }

// The general of a list entry, NoGeneral for an entry outside the table or without one.
uint16_t EntryGeneral(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(ListRowCount)) return NoGeneral;
  const uint16_t id = Game.listRows[entry].id;
  return id < GeneralCount ? id : NoGeneral;
}

bool IsNewVassal(uint16_t corps) { return corps < CorpsCount && (Corps[corps].flags & CorpsFlag::NewVassal); }

// The refusals that 武将追放 and 武将隠居 share, in their order; nullptr when none holds.
const char* RetainerRefusal(const GeneralRecord& g, const char* vassalText, const char* familyText) {
  if (!HasCp()) return RefusalTexts[Refusal::NoCp];
  if (IsNewVassal(g.corps)) return vassalText;
  if (g.status != 0) return familyText;
  return nullptr;
}

// The first picked entry of the list, -1 when none is.
int32_t FirstPickedEntry() {
  for (std::size_t i = 0; i < ListRowCount; ++i)
    if (Game.listRows[i].state & RowPicked) return static_cast<int32_t>(i);
  return -1;
}

void UnpickAll() {
  for (ListRow& row : Game.listRows) row.state &= static_cast<uint8_t>(~RowPicked);
}

void SpendCp(uint8_t amount) { Player().cp = static_cast<uint8_t>(std::max(0, Player().cp - amount)); }

void LowerPrestige() {
  if (Player().prestige > 1) --Player().prestige;
}

// A general who leaves service for good: his troops go to the house's other corps and he waits,
// with one unit of soldiers and a stipend from his abilities, to be taken on again.
void MakeRonin(uint16_t general) {
  GeneralRecord& g = Generals[general];
  g.corps = NoCorps;
  DistributeTroops(Game.playerHouse, g.soldiers, g.guns);
  g.soldiers = 1;
  g.guns = 0;
  g.appearHouse = NoHouse;
  g.stipend = static_cast<uint8_t>((g.military + g.intellect + g.politics + 1) / 20);
  TGxMDIClient::LowerPlayerGeneralsLoyalty(g.loyalty);
}

void LeaveCorps(uint16_t corps, uint16_t general) {
  for (uint16_t& member : Corps[corps].members)
    if (member == general) member = NoGeneral;
}

// Takes the corps out of the house's list and its castle, closing up the castle's slots.
void WithdrawCorps(uint16_t corps) {
  const uint16_t castle = Corps[corps].castle;
  DetachCorps(Game.playerHouse, corps, castle);
  if (castle < CastleCount) CompactCastleCorps(castle);
}

// A record no one uses any more: without members or target, so it is free to be used again.
void ReleaseCorps(uint16_t corps) {
  CorpsRecord& c = Corps[corps];
  std::fill(std::begin(c.members), std::end(c.members), NoGeneral);
  c.targetCastle = NoCastle;
}

// The first castle of the focused province that the player owns with no corps in it.
uint16_t FindRefugeCastle() {
  const ProvinceRecord& province = Provinces[Game.curProvince];
  for (uint16_t c = province.firstCastle; c <= province.lastCastle && c < CastleCount; ++c)
    if (Castles[c].ownerHouse == Game.playerHouse && Castles[c].garrison[0] == NoCorps) return c;
  return NoCastle;
}

void Notify(TGxMDIClient& game, const char* format, uint16_t general) {
  char text[FormatSjisCap];
  FormatSjis(text, format, GeneralDisplayName(general).text);
  game.ShowMessage(text);
  game.PlaySoundEffect(ResultSound);
}

// The question about the general picked.
bool Confirmed(TGxMDIClient& game, const char* format, uint16_t general) {
  char text[FormatSjisCap];
  FormatSjis(text, format, GeneralDisplayName(general).text);
  return game.AskAboutPick(text);
}

// Sets a general list command going: title, counters, list and prompt.
void StartGeneralCommand(TGxMDIClient& game, uint8_t id, const char* title, uint8_t page, const char* prompt) {
  Game.commandId = id;
  std::strcpy(Game.cmdTitle, title);
  Game.costTotal = Game.costUnit = 0;
  Game.cpTotal = 0;
  Game.cpUnit = 1;
  Game.listPage = page;
  Game.uiMode = 2;
  game.RefreshDaimyoPalette();
  game.RefreshProvincePalette();
  game.Windows().OpenCommandList();
  game.ShowPrompt(prompt);
}

// Redraws an entry's line, when it is on screen, and the footers.
void RedrawEntry(TGxMDIClient& game, int32_t entry) {
  if (!game.Windows().ListIsOpen()) return;
  game.Windows().ShowListEntry(ListKind::Generals, entry);
  game.Windows().ShowListFooters(ListKind::Generals);
}

void RedrawList(TGxMDIClient& game) {
  if (game.Windows().ListIsOpen()) game.Windows().ShowList(ListKind::Generals);
}

// Builds the list again from the world, scrolled where it was.
void RebuildListKeepingTop(TGxMDIClient& game) {
  if (!game.Windows().ListIsOpen()) return;
  const uint16_t top = Game.listTop;
  game.Windows().OpenCommandList();
  if (!game.Windows().ListIsOpen()) return;
  Game.listTop = static_cast<uint16_t>(std::min<int32_t>(top, game.Windows().ListLastTop()));
  game.Windows().ScrollListTo(Game.listTop);
  game.Windows().ShowListRows(ListKind::Generals);
}

void FinishExecute(TGxMDIClient& game) {
  Game.uiMode = 1;
  game.RefreshDaimyoPalette();
  game.RefreshProvincePalette();
  game.ResetMap();
}

}  // namespace

void TGxMDIClient::LowerPlayerGeneralsLoyalty(uint8_t amount) {
  if (Game.playerHouse >= HouseCount) return;
  const uint8_t loss = amount / 10;
  for (uint16_t corps : Player().corpsList) {
    if (corps >= CorpsCount) continue;
    for (uint16_t member : Corps[corps].members) {
      if (member >= GeneralCount) continue;
      uint8_t& loyalty = Generals[member].loyalty;
      loyalty = loyalty > loss ? static_cast<uint8_t>(loyalty - loss) : 1;
    }
  }
}

// ---- 俸禄加増

void TGxMDIClient::CmdRaiseStipend() {
  StartGeneralCommand(*this, Id(CommandId::RaiseStipend), "［軍備：俸禄加増］", 1, StipendPrompt);
}

// Answers 1 in every case: the execute that follows every click finds the mark or not.
uint16_t TGxMDIClient::RaiseStipendPick(int32_t entry) {
  if (Game.listPage != 1) {
    PlaySoundEffect(ErrorSound);
    return 1;
  }
  const uint16_t general = EntryGeneral(entry);
  if (general == NoGeneral) return 1;
  const GeneralRecord& g = Generals[general];
  if (g.status != 0) {
    ShowSystemMessage("当主・世継は、できません");
  } else if (!HasCp()) {
    ShowSystemMessage(RefusalTexts[Refusal::NoCp]);
  } else if (g.stipend >= StipendCap) {
    ShowSystemMessage("これ以上、俸禄を上げることはできません");
  } else {
    Game.listRows[entry].state |= RowPicked;
    Game.cpTotal = static_cast<uint16_t>(Game.cpTotal + Game.cpUnit);
    RedrawEntry(*this, entry);
  }
  return 1;
}

uint16_t TGxMDIClient::RaiseStipendUnpick(int32_t) { return 1; }

void TGxMDIClient::RaiseStipendExecute() {
  const int32_t entry = FirstPickedEntry();
  if (entry < 0) return;
  Game.listRows[entry].state &= static_cast<uint8_t>(~RowPicked);
  const uint16_t general = EntryGeneral(entry);
  if (general != NoGeneral && Confirmed(*this, "%12sの俸禄を加増しますか", general)) {
    GeneralRecord& g = Generals[general];
    RaiseStipend(g, PlayerRank());
    SpendCp(1);
  }
  Game.cpTotal = 0;
  RedrawList(*this);
  FinishExecute(*this);
}

// ---- 武将追放

void TGxMDIClient::CmdExile() {
  StartGeneralCommand(*this, Id(CommandId::Exile), "［軍備：武将追放］", 0, ExilePrompt);
}

// A corps leader takes his whole corps with him: his row and the rows after it of the same corps.
uint16_t TGxMDIClient::ExilePick(int32_t entry) {
  const uint16_t general = EntryGeneral(entry);
  if (general == NoGeneral) return 1;
  const GeneralRecord& g = Generals[general];
  if (const char* refusal = RetainerRefusal(g, "臣従武将は、追放できません", "当主・世継武将は、追放できません")) {
    ShowSystemMessage(refusal);
    return 1;
  }
  Game.cpTotal = static_cast<uint16_t>(Game.cpTotal + Game.cpUnit);
  const bool leads = g.corps < CorpsCount && Corps[g.corps].members[0] == general;
  // Rows past the table's end hold no general, so the look-ahead stops there.
  const int32_t last = leads ? entry + 3 : entry;
  for (int32_t i = entry; i <= last; ++i) {
    const uint16_t member = EntryGeneral(i);
    if (member == NoGeneral || Generals[member].corps != g.corps) continue;
    Game.listRows[i].state |= RowPicked;
    RedrawEntry(*this, i);
  }
  return 0;
}

uint16_t TGxMDIClient::ExileUnpick(int32_t) { return 1; }

void TGxMDIClient::ExileExecute() {
  const int32_t entry = FirstPickedEntry();
  const uint16_t general = EntryGeneral(entry);
  if (general == NoGeneral || Generals[general].corps >= CorpsCount) return;
  const uint16_t corps = Generals[general].corps;
  const bool wholeCorps = Corps[corps].members[0] == general;
  if (!Confirmed(*this, wholeCorps ? "%12s軍団を追放しますか" : "%12sを追放しますか", general)) {
    Game.cpTotal = 0;
    UnpickAll();
    RedrawList(*this);
    return;
  }
  SpendCp(1);
  Game.cpTotal = 0;  // the pick's CP is spent: the next pick counts from none

  const uint16_t refuge = FindRefugeCastle();
  const uint16_t rebels = FindFreeCorpsSlot(Independents);
  const bool rebellion = refuge != NoCastle && rebels != NoSlot && Random(1999) + 1 < 200 - Generals[general].loyalty;

  // Who goes: the whole corps behind its leader, or the general alone.
  uint16_t members[MemberSlots] = {general, NoGeneral, NoGeneral, NoGeneral};
  if (wholeCorps) std::copy(std::begin(Corps[corps].members), std::end(Corps[corps].members), members);

  if (!rebellion) {
    Notify(*this, wholeCorps ? "%12s軍団は、浪人になりました" : "%12sは、浪人になりました", general);
    if (wholeCorps) {
      WithdrawCorps(corps);
      ReleaseCorps(corps);
    } else {
      LeaveCorps(corps, general);
    }
    for (uint16_t member : members)
      if (member < GeneralCount) MakeRonin(member);
    if (!wholeCorps) SortCorpsMembers(corps);
    if (Random(99) < 50) LowerPrestige();
  } else {
    Notify(*this, wholeCorps ? "%12s軍団は、叛乱を起こしました" : "%12sは、叛乱を起こしました", general);
    if (wholeCorps) {
      PassCorpsToIndependents(Game.playerHouse, corps, rebels, refuge);
    } else {
      LeaveCorps(corps, general);
      SortCorpsMembers(corps);
      StartCorps(rebels, general, refuge);  // the refuge stands empty
    }
    GiveCastleToIndependents(refuge, rebels);
    for (uint16_t member : members) {
      if (member >= GeneralCount) continue;
      Generals[member].corps = rebels;
      Generals[member].stipend = 0;
      LowerPlayerGeneralsLoyalty(Generals[member].loyalty);
    }
    LowerPrestige();
  }

  MarkCastleRelations(Game.playerHouse);
  RebuildListKeepingTop(*this);
  RedrawInfoPalettes();
  ShowWaitWindow(ResultWaitTicks);
  ShowPrompt(ExilePrompt);
  FinishExecute(*this);
}

// ---- 武将隠居

void TGxMDIClient::CmdRetire() {
  StartGeneralCommand(*this, Id(CommandId::Retire), "［軍備：武将隠居］", 0, RetirePrompt);
}

uint16_t TGxMDIClient::RetirePick(int32_t entry) {
  const uint16_t general = EntryGeneral(entry);
  if (general == NoGeneral) return 1;
  const GeneralRecord& g = Generals[general];
  const char* refusal = RetainerRefusal(g, "臣従武将は、隠居できません", "当主・世継武将は、隠居できません");
  if (!refusal && g.age <= 44) refusal = "隠居可能な武将は、４５歳以上です";
  if (refusal) {
    ShowSystemMessage(refusal);
    return 1;
  }
  Game.cpTotal = static_cast<uint16_t>(Game.cpTotal + Game.cpUnit);
  Game.listRows[entry].state |= RowPicked;
  RedrawEntry(*this, entry);
  return 0;
}

uint16_t TGxMDIClient::RetireUnpick(int32_t) { return 1; }

void TGxMDIClient::RetireExecute() {
  const int32_t entry = FirstPickedEntry();
  const uint16_t general = EntryGeneral(entry);
  if (general == NoGeneral) return;
  if (!Confirmed(*this, "%sに、隠居を命じますか", general)) {
    Game.cpTotal = 0;
    UnpickAll();
    RedrawList(*this);
    return;
  }
  SpendCp(1);
  Game.cpTotal = 0;
  Notify(*this, "%sは、隠居しました", general);

  GeneralRecord& g = Generals[general];
  if (RollNoSuccessor(Game.playerHouse, general)) {
    const uint16_t soldiers = g.soldiers, guns = g.guns, corps = g.corps;
    RemoveGeneral(general);
    SortCorpsMembers(corps);
    if (corps < CorpsCount && Corps[corps].members[0] == NoGeneral) {
      WithdrawCorps(corps);
      ReleaseCorps(corps);
    }
    DistributeTroops(Game.playerHouse, soldiers, guns);
    Notify(*this, "%12sの跡継ぎは、いませんでした", general);
    RebuildListKeepingTop(*this);
    MarkCastleRelations(Game.playerHouse);
    RedrawInfoPalettes();
    ShowWaitWindow(ResultWaitTicks);
    ShowPrompt(RetirePrompt);
  } else {
    MakeRandomGeneral(general);
    char text[FormatSjisCap];
    FormatSjis(text, "代わりに%sが、あとを継ぎました", GeneralDisplayName(general).text);
    ShowMessage(text);
    Game.listRows[entry].state = 0;
    RebuildListKeepingTop(*this);
    PlaySoundEffect(ResultSound);
  }
  FinishExecute(*this);
}
