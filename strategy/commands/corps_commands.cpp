// 軍団編成: the player picks a castle of the focused province, then rearranges its corps in the
// organisation window.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/refusal_texts.h"

namespace {

// The castle id of the entry's row, or NoCastle when CastleRow gives no row; both callers then do
// nothing more.
uint16_t EntryCastle(int32_t entry) {
  const ListRow* row = CastleRow(entry);
  return row ? row->id : NoCastle;
}

}  // namespace

// Sets up the castle pick: no koku cost, one CP per castle picked (cpUnit 1, added to cpTotal on
// each pick), the list from page 1, and uiMode 2 while the list is up.
void TGxMDIClient::CmdOrganizeCorps() {
  Game.commandId = Id(CommandId::OrganizeCorps);
  std::strcpy(Game.cmdTitle, "［軍備：軍団編成］");
  Game.costTotal = 0;
  Game.costUnit = 1;
  Game.cpTotal = 0;
  Game.cpUnit = 1;
  Game.listPage = 1;
  Game.uiMode = 2;
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  Windows().OpenCommandList();
  ShowMessage("編成を行なう城を選んで下さい(CP 1)");
}

uint16_t TGxMDIClient::OrganizeCorpsPick(int32_t entry) {
  const uint16_t castle = EntryCastle(entry);
  if (castle == NoCastle) return 1;
  const char* refusal = nullptr;
  // The checks run in this order, so a castle with no corps reports that first; a castle then
  // needs at least two generals, and last the house needs any CP at all.
  if (CountCastleCorps(castle) == 0)
    refusal = "軍団が、いません";
  else if (CountCastleGenerals(castle) <= 1)
    refusal = "武将が、足りません";
  else if (Houses[Game.playerHouse].cp == 0)
    refusal = RefusalTexts[Refusal::NoCp];
  if (refusal) {
    ShowSystemMessage(refusal);
    return 1;
  }
  Game.cpTotal = static_cast<uint16_t>(Game.cpTotal + Game.cpUnit);
  Game.listRows[entry].state |= RowPicked;
  if (Windows().ListIsOpen()) {
    Windows().ShowListEntry(ListKind::Castles, entry);
    Windows().ShowListFooters(ListKind::Castles);
  }
  return 0;
}

// Unpicking is always refused, so a castle once picked stays picked.
uint16_t TGxMDIClient::OrganizeCorpsUnpick(int32_t) { return 1; }

void TGxMDIClient::OpenOrganizePalette() {
  int32_t entry = -1;
  // Only the first picked row counts; with none, entry stays -1 and the palette does not open.
  for (std::size_t i = 0; i < ListRowCount && entry < 0; ++i)
    if (Game.listRows[i].state & RowPicked) entry = static_cast<int32_t>(i);
  const uint16_t castle = EntryCastle(entry);
  if (castle == NoCastle) return;
  // Every flag of the row is cleared, not only RowPicked, before the window runs.
  Game.listRows[entry].state = 0;
  {
    SequencerPause pause(sequencer);
    Windows().RunOrganisationWindow(castle);
  }
  if (Windows().ListIsOpen()) Windows().OpenCommandList();
  Game.uiMode = 1;
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  ResetMap();
}
