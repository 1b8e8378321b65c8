// 城の破壊, 兵糧減少 and 敵の混乱: a corps of the focused province works against a castle linked to its
// own, of a house that is neither the player's ally nor bound to him. The corps is picked in its list,
// the castle in a second list; each attempt costs 3 CP and (rank + 1) x 20 money, succeeds or fails
// by the corps' intellect, and spends the corps and the castle for this turn. The three differ only in
// their texts and their effect, so each is one row of Sabotages.

#include "strategy/commands/operations_sabotage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/castle_relations.h"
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
#include "strategy/commands/operations_common.h"
#include "strategy/commands/refusal_texts.h"


namespace {

constexpr int32_t SuccessSound = 1, FailureSound = 2;
constexpr int32_t ResultWaitTicks = 10;
constexpr uint8_t NoTargetNearby = 2;
constexpr uint8_t SabotageCp = 3;
constexpr int MostFatigue = 99;

enum class Kind { Destroy, Provisions, Confuse };

struct Sabotage {
  uint8_t commandId;
  const char* title;
  const char* result;  // "%6s城の…に %4s しました"
};

constexpr Sabotage Sabotages[] = {
    {Id(CommandId::DestroyCastle), "［作戦：城の破壊］", "%6s城の破壊に %4s しました"},
    {Id(CommandId::ReduceProvisions), "［作戦：兵糧減少］", "%6s城の兵糧減少に %4s しました"},
    {Id(CommandId::ConfuseEnemy), "［作戦：敵の混乱］", "%6s城の兵の混乱に %4s しました"},
};

const Sabotage& Of(Kind kind) { return Sabotages[static_cast<int>(kind)]; }

void Start(TGxMDIClient& game, Kind kind) {
  game.Windows().OpenCorpsCommandList(Of(kind).commandId, Of(kind).title, "どの軍団に実行させますか");
}

uint16_t PickCorps(TGxMDIClient& game, int32_t entry) {
  ListRow* row = CorpsRow(entry);
  if (!row) return 1;
  const char* refusal = nullptr;
  if (Corps[row->id].flags & CorpsFlag::Acted)
    refusal = RefusalTexts[Refusal::AlreadyActed];
  else if ((row->state & ~RowPicked) == NoTargetNearby)
    refusal = RefusalTexts[Refusal::NoEnemyAdjacent];
  if (refusal) {
    game.ShowSystemMessage(refusal);
    return 1;
  }
  row->state |= RowPicked;
  game.Windows().ShowListEntry(ListKind::Corps, entry);
  return 0;
}

// The castles linked to the picked corps' castle that are not the player's, in the corps list's place.
uint16_t ListCastles(TGxMDIClient& game) {
  const ListRow* row = operations::PickedRow();
  const uint16_t corps = row && row->id < CorpsCount ? row->id : NoCorps;
  game.Windows().BuildNeighbourCastleList(corps != NoCorps ? Corps[corps].castle : NoCastle);
  SetSabotageCosts();
  Game.listPage = 0;
  game.Windows().ShowList(ListKind::Castles);
  char text[FormatSjisCap];
  FormatSjis(text, "%12s軍団に、どの城を工作させますか", LeaderDisplayName(corps).text);
  game.ShowPrompt(text);
  return corps;
}

uint16_t PickCastle(TGxMDIClient& game, Kind kind, int32_t entry) {
  ListRow* row = CastleRow(entry);
  if (!row) return 1;
  const CastleRecord& castle = Castles[row->id];
  const char* refusal = nullptr;
  if (castle.actionFlag != 0)
    refusal = RefusalTexts[Refusal::AlreadySabotaged];
  else if (castle.relation == CastleRelation::Other)
    refusal = kind == Kind::Confuse && castle.garrison[0] == NoCorps ? "敵軍団がいません" : nullptr;
  else if (castle.relation == CastleRelation::Ally)
    refusal = "この城は同盟大名の城です";
  else
    refusal = "この城は従属大名の城です";
  if (refusal) {
    game.ShowSystemMessage(refusal);
    return 1;
  }
  row->state |= RowPicked;
  return 0;
}

// Asks; on 決定 the attempt, then what the work leaves the corps, and the castle is spent this turn.
uint16_t AskAndAttempt(TGxMDIClient& game, uint16_t corps, int32_t entry,
                       void (TGxMDIClient::*resolve)(uint16_t, uint16_t)) {
  ListRow* row = CastleRow(entry);
  if (!row || corps >= CorpsCount) return 1;
  const uint16_t castle = row->id;
  char text[FormatSjisCap];
  FormatSjis(text, "%6s城に工作します", NameText(Castles[castle].name).text);
  if (!game.AskAboutPick(text)) {
    row->state &= static_cast<uint8_t>(~RowPicked);
    if (game.Windows().ListIsOpen()) game.Windows().ShowListRows(ListKind::Castles);
    return 1;
  }
  (game.*resolve)(corps, castle);
  GainCorpsExperience(corps, Experience::Intellect, 50);
  LowerCorpsGeneralStat(corps, Experience::Loyalty);
  Corps[corps].flags |= CorpsFlag::Acted;
  Castles[castle].actionFlag = 1;
  return 0;
}

void Tell(TGxMDIClient& game, const char* text) {
  game.ShowResultMessage(text);
  game.ShowWaitWindow(ResultWaitTicks);
}

// The attempt's outcome: the message, the lists hidden, its sound and a wait.
void TellOutcome(TGxMDIClient& game, Kind kind, uint16_t castle, bool success) {
  char text[FormatSjisCap];
  FormatSjis(text, Of(kind).result, NameText(Castles[castle].name).text, success ? "成功" : "失敗");
  game.ShowResultMessage(text);
  game.Windows().HideCommandLists();
  game.PlaySoundEffect(success ? SuccessSound : FailureSound);
  game.ShowWaitWindow(ResultWaitTicks);
}

void PaySabotage() {
  HouseRecord& h = Player();
  h.cp = static_cast<uint8_t>(std::max(0, h.cp - SabotageCp));
  h.money = static_cast<uint32_t>(std::max<int64_t>(0, int64_t{h.money} - Game.costTotal));
}

// A loss of (r + R(n)) / divisor from a value, leaving at least 1; signed, so a value of 0 or 1 loses
// nothing. 0 when the attempt fails.
int Loss(uint16_t corps, int value, int divisor) {
  const int r = CorpsIntellectRating(corps);
  const int loss = std::min((r + Random(20)) / divisor, value - 1);
  return loss > 0 && value > 0 && Random(50) < r + 20 ? loss : 0;
}

}  // namespace

void SetSabotageCosts() {
  const uint8_t rank = Game.playerHouse < HouseCount ? Player().rank : 0;
  Game.costTotal = static_cast<uint16_t>((rank + 1) * 20);
  Game.cpTotal = SabotageCp;
}

// ---- 城の破壊

void TGxMDIClient::CmdDestroyCastle() { Start(*this, Kind::Destroy); }
uint16_t TGxMDIClient::DestroyCastlePick(int32_t entry) { return PickCorps(*this, entry); }
uint16_t TGxMDIClient::DestroyCastleUnpick(int32_t) { return 1; }
uint16_t TGxMDIClient::DestroyCastleListCastles() { return ListCastles(*this); }
uint16_t TGxMDIClient::DestroyCastlePickTarget(int32_t entry) { return PickCastle(*this, Kind::Destroy, entry); }
uint16_t TGxMDIClient::DestroyCastleUnpickTarget(int32_t) { return 1; }
uint16_t TGxMDIClient::DestroyCastleExecute(uint16_t corps, int32_t entry) {
  return AskAndAttempt(*this, corps, entry, &TGxMDIClient::DestroyCastleResolve);
}

void TGxMDIClient::DestroyCastleResolve(uint16_t corps, uint16_t castle) {
  PaySabotage();
  CastleRecord& c = Castles[castle];
  const int loss = Loss(corps, c.level, 6);
  c.level = static_cast<uint8_t>(c.level - loss);
  TellOutcome(*this, Kind::Destroy, castle, loss > 0);
  if (loss == 0) return;
  char text[FormatSjisCap];
  FormatSjis(text, "%6s城のレベルは、%2d になりました", NameText(Castles[castle].name).text, c.level);
  Tell(*this, text);
}

// ---- 兵糧減少

void TGxMDIClient::CmdReduceProvisions() { Start(*this, Kind::Provisions); }
uint16_t TGxMDIClient::ReduceProvisionsPick(int32_t entry) { return PickCorps(*this, entry); }
uint16_t TGxMDIClient::ReduceProvisionsUnpick(int32_t) { return 1; }
uint16_t TGxMDIClient::ReduceProvisionsListCastles() { return ListCastles(*this); }
uint16_t TGxMDIClient::ReduceProvisionsPickTarget(int32_t entry) { return PickCastle(*this, Kind::Provisions, entry); }
uint16_t TGxMDIClient::ReduceProvisionsUnpickTarget(int32_t) { return 1; }
uint16_t TGxMDIClient::ReduceProvisionsExecute(uint16_t corps, int32_t entry) {
  return AskAndAttempt(*this, corps, entry, &TGxMDIClient::ReduceProvisionsResolve);
}

void TGxMDIClient::ReduceProvisionsResolve(uint16_t corps, uint16_t castle) {
  PaySabotage();
  CastleRecord& c = Castles[castle];
  const int loss = Loss(corps, c.provisions, 2);
  c.provisions = static_cast<uint8_t>(c.provisions - loss);
  TellOutcome(*this, Kind::Provisions, castle, loss > 0);
  if (loss == 0) return;
  char text[FormatSjisCap];
  FormatSjis(text, "%6s城の兵糧は、%3d になりました", NameText(Castles[castle].name).text, c.provisions);
  Tell(*this, text);
}

// ---- 敵の混乱

void TGxMDIClient::CmdConfuseEnemy() { Start(*this, Kind::Confuse); }
uint16_t TGxMDIClient::ConfuseEnemyPick(int32_t entry) { return PickCorps(*this, entry); }
uint16_t TGxMDIClient::ConfuseEnemyUnpick(int32_t) { return 1; }
uint16_t TGxMDIClient::ConfuseEnemyListCastles() { return ListCastles(*this); }
uint16_t TGxMDIClient::ConfuseEnemyPickTarget(int32_t entry) { return PickCastle(*this, Kind::Confuse, entry); }
uint16_t TGxMDIClient::ConfuseEnemyUnpickTarget(int32_t) { return 1; }
uint16_t TGxMDIClient::ConfuseEnemyExecute(uint16_t corps, int32_t entry) {
  return AskAndAttempt(*this, corps, entry, &TGxMDIClient::ConfuseEnemyResolve);
}

// Each corps of the garrison tires by r + R(20), to at most 99 (a fatigue of 100 comes down to 99).
void TGxMDIClient::ConfuseEnemyResolve(uint16_t corps, uint16_t castle) {
  PaySabotage();
  const int r = CorpsIntellectRating(corps);
  const bool success = Random(50) < r + 20;
  std::vector<uint16_t> confused;
  if (success)
    for (uint16_t enemy : Castles[castle].garrison) {
      if (enemy >= CorpsCount) continue;
      Corps[enemy].fatigue = static_cast<uint8_t>(std::min(MostFatigue, Corps[enemy].fatigue + r + Random(20)));
      confused.push_back(enemy);
    }
  TellOutcome(*this, Kind::Confuse, castle, success);
  for (uint16_t enemy : confused) {
    char text[FormatSjisCap];
    FormatSjis(text, "%12s軍団の疲労度が、%3d になりました", LeaderDisplayName(enemy).text, Corps[enemy].fatigue);
    Tell(*this, text);
  }
}
