/*
 * Drives the corps list and its second list of targets for the corps commands. Each CorpsCommand
 * row gives a command's pick, unpick and execute hooks, its cost setter and its two palette
 * factories. OpenCorpsCommandList builds the corps list from that row. An accepted corps pick
 * either carries the command out or parks the corps list at zero size and opens the target list.
 * The target client's destructor then restores or closes the corps list. The two lists share state
 * through Game (listPage, commandId, costs), the Ui open flags and palette place, the game
 * object's listPalette and parkedListPalette pair, and ParkedListRect.
 */
#include "windows/two_level_lists.h"

#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "app/gx_mdi_client.h"
#include "model/command_facts.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "strategy/commands/operations_sabotage.h"
#include "windows/province_map_palette.h"

namespace {

// Both helpers return 0 when playerHouse is not a valid house index, so the cost setters never
// read past Houses.
uint8_t PlayerRank() { return Game.playerHouse < HouseCount ? Houses[Game.playerHouse].rank : 0; }
uint8_t PlayerPrestige() { return Game.playerHouse < HouseCount ? Houses[Game.playerHouse].prestige : 0; }

void SetCosts(uint16_t costTotal, uint16_t cpTotal) {
  Game.costTotal = costTotal;
  Game.cpTotal = cpTotal;
}

void PoachCosts() { SetCosts(0, 3); }
// For example, rank 2 gives (2+1)*(2+1)*10 = 90 as the cost, with 2 CP.
void SubvertCosts() { SetCosts(static_cast<uint16_t>((PlayerRank() + 1) * (PlayerRank() + 1) * 10), 2); }
// For example, prestige 3 gives 3*3*10 = 90 with 1 CP, and prestige 0 gives a cost of 0.
void CourtCosts() { SetCosts(static_cast<uint16_t>(PlayerPrestige() * PlayerPrestige() * 10), 1); }

// Only CourtEnvoy has executeCorps and no target fields, so its corps pick carries the command out
// directly. Every other row names a target title, so a pick there opens a second list. Each row's
// template argument gives its list classes their own types.
const CorpsCommand CorpsCommands[] = {
    {Id(CommandId::PoachGeneral), &TGxMDIClient::PoachGeneralPick, &TGxMDIClient::PoachGeneralUnpick, PoachCosts,
     nullptr, "武将一覧(武将引抜)", ListKind::Generals, &TGxMDIClient::PoachGeneralListGenerals,
     &TGxMDIClient::PoachGeneralPickTarget, &TGxMDIClient::PoachGeneralUnpickTarget, &TGxMDIClient::PoachGeneralExecute,
     MakeCorpsList<40>, MakeTargetList<40>},
    {Id(CommandId::SubvertProvince), &TGxMDIClient::SubvertProvincePick, &TGxMDIClient::SubvertProvinceUnpick,
     SubvertCosts, nullptr, "国一覧(隣国工作)", ListKind::Provinces, &TGxMDIClient::SubvertProvinceListProvinces,
     &TGxMDIClient::SubvertProvincePickTarget, &TGxMDIClient::SubvertProvinceUnpickTarget,
     &TGxMDIClient::SubvertProvinceExecute, MakeCorpsList<41>, MakeTargetList<41>},
    {Id(CommandId::CourtEnvoy), &TGxMDIClient::CourtEnvoyPick, &TGxMDIClient::CourtEnvoyUnpick, CourtCosts,
     &TGxMDIClient::CourtEnvoyExecute, nullptr, 0, nullptr, nullptr, nullptr, nullptr, MakeCorpsList<42>, nullptr},
    {Id(CommandId::DestroyCastle), &TGxMDIClient::DestroyCastlePick, &TGxMDIClient::DestroyCastleUnpick,
     SetSabotageCosts, nullptr, "城一覧(城の破壊)", ListKind::Castles, &TGxMDIClient::DestroyCastleListCastles,
     &TGxMDIClient::DestroyCastlePickTarget, &TGxMDIClient::DestroyCastleUnpickTarget,
     &TGxMDIClient::DestroyCastleExecute, MakeCorpsList<52>, MakeTargetList<52>},
    {Id(CommandId::ReduceProvisions), &TGxMDIClient::ReduceProvisionsPick, &TGxMDIClient::ReduceProvisionsUnpick,
     SetSabotageCosts, nullptr, "城一覧(兵糧減少)", ListKind::Castles, &TGxMDIClient::ReduceProvisionsListCastles,
     &TGxMDIClient::ReduceProvisionsPickTarget, &TGxMDIClient::ReduceProvisionsUnpickTarget,
     &TGxMDIClient::ReduceProvisionsExecute, MakeCorpsList<53>, MakeTargetList<53>},
    {Id(CommandId::ConfuseEnemy), &TGxMDIClient::ConfuseEnemyPick, &TGxMDIClient::ConfuseEnemyUnpick, SetSabotageCosts,
     nullptr, "城一覧(敵の混乱)", ListKind::Castles, &TGxMDIClient::ConfuseEnemyListCastles,
     &TGxMDIClient::ConfuseEnemyPickTarget, &TGxMDIClient::ConfuseEnemyUnpickTarget, &TGxMDIClient::ConfuseEnemyExecute,
     MakeCorpsList<54>, MakeTargetList<54>},
};

// Unlike FindCorpsCommand, this throws std::out_of_range for an id without a row. It is used where
// a row must exist: the constructors and OpenCorpsCommandList.
const CorpsCommand& CommandOf(uint8_t commandId) {
  if (const CorpsCommand* command = FindCorpsCommand(commandId)) return *command;
  throw std::out_of_range("no corps command row for the command");
}

// How each kind of list is built and drawn, by ListKind.
struct KindFormatters {
  int kind;
  void (TGxMDIClient::*showList)();
  void (TGxMDIClient::*showRows)();
};
// If a kind has no entry here, SwitchPage and ShowRows redraw nothing for it.
const KindFormatters Formatters[] = {
    {ListKind::Generals, &TGxMDIClient::ShowGeneralList, &TGxMDIClient::ShowGeneralRows},
    {ListKind::Castles, &TGxMDIClient::ShowCastleList, &TGxMDIClient::ShowCastleRows},
    {ListKind::Corps, &TGxMDIClient::ShowCorpsList, &TGxMDIClient::ShowCorpsRows},
    {ListKind::Provinces, &TGxMDIClient::ShowProvinceList, &TGxMDIClient::ShowProvinceRows},
};

const KindFormatters* FormattersOf(int kind) {
  for (const KindFormatters& f : Formatters)
    if (f.kind == kind) return &f;
  return nullptr;
}

void SwitchPage(TWindow* list, int kind) {
  // The page alternates 0, 1, 0, and so on. It changes even when no game object or formatter is
  // found.
  Game.listPage = static_cast<uint8_t>((Game.listPage + 1) % 2);
  TGxMDIClient* game = FindGameObject(list);
  if (const KindFormatters* f = FormattersOf(kind); game && f) (game->*f->showList)();
}

void ShowRows(TWindow* list, int kind) {
  TGxMDIClient* game = FindGameObject(list);
  if (const KindFormatters* f = FormattersOf(kind); game && f) (game->*f->showRows)();
}

// Where the list palettes stand now (the second list keeps the place up to date as it moves).
TPoint ListPlace() {
  // Both lists read this one slot, so each list opens where the other stood.
  const PalettePos& pos = Ui.palettePos[PaletteSlot::CommandList];
  return {pos.x, pos.y};
}

}  // namespace

// Written only when a target list opens. Only its size is used when the corps list comes back.
TRect ParkedListRect;

const CorpsCommand* FindCorpsCommand(uint8_t commandId) {
  for (const CorpsCommand& command : CorpsCommands)
    if (command.commandId == commandId) return &command;
  return nullptr;
}

void TGxMDIClient::OpenCorpsCommandList(uint8_t commandId, const char* title, const char* prompt) {
  // A call while a command list is already open does nothing.
  if (Ui.openFlags[OpenFlag::CommandList]) return;
  const CorpsCommand& command = CommandOf(commandId);
  // The palette's title comes from CommandListTitle. The title argument only fills Game.cmdTitle.
  ListPalette* palette = command.makeCorpsList(this, CommandListTitle(commandId));
  palette->Client().SetMapMode(ListKind::Corps);
  listPalette = palette;
  Game.commandId = commandId;
  // A longer title is cut short, and the next line keeps it NUL-terminated.
  std::strncpy(Game.cmdTitle, title, sizeof Game.cmdTitle - 1);
  Game.cmdTitle[sizeof Game.cmdTitle - 1] = '\0';
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  BuildCorpsList();
  // The page and the costs are set before ShowCorpsList so that the first drawing shows page 0 and
  // the starter's costs.
  Game.listPage = 0;
  command.setCosts();
  ShowCorpsList();
  palette->Create();
  ShowPrompt(prompt);
}

void TGxMDIClient::HideCommandLists() {
  // While a target list is open, the corps list is the parked palette, not listPalette.
  ListPalette* corpsList = parkedListPalette ? parkedListPalette : listPalette;
  if (corpsList && corpsList->ownsMap && Ui.openFlags[OpenFlag::ProvinceMap] && senPalette) senPalette->Show(false);
  // Either pointer may be null, and each non-null one is hidden.
  for (ListPalette* list : {listPalette, parkedListPalette})
    if (list) list->Show(false);
}

// ---- the corps list

CorpsCommandListClient::CorpsCommandListClient(uint8_t commandId) : command_(CommandOf(commandId)) {
  SetCloseOnly(true);
}

int32_t CorpsCommandListClient::OnRowLeft(int32_t entry) {
  TGxMDIClient* game = FindGameObject(this);
  // TargetListPalette sets the SubList flag, so corps clicks are ignored while a target list
  // stands in this list's place.
  if (!game || Ui.openFlags[OpenFlag::SubList]) return 1;
  if ((game->*command_.pickCorps)(entry) != 0) return 1;
  // A non-null targetTitle chooses the two-level path. Otherwise the command ends only when
  // executeCorps returns 0.
  if (command_.targetTitle) {
    OpenTargetList();
  } else if ((game->*command_.executeCorps)(entry) == 0) {
    CmDecide();
  }
  return 1;
}

int32_t CorpsCommandListClient::OnRowRight(int32_t entry) {
  if (TGxMDIClient* game = FindGameObject(this); game && !Ui.openFlags[OpenFlag::SubList])
    (game->*command_.unpickCorps)(entry);
  return 1;
}

void CorpsCommandListClient::OnPageSwitch() { SwitchPage(this, ListKind::Corps); }

void CorpsCommandListClient::OnScroll() { ShowRows(this, ListKind::Corps); }

// The corps list shrinks to nothing where it stands, without being raised or activated, and the
// second list opens in its place.
void CorpsCommandListClient::OpenTargetList() {
  TGxMDIClient* game = FindGameObject(this);
  // Without a ListPalette parent, no target list opens, even though the pick was taken.
  auto* corpsList = dynamic_cast<ListPalette*>(Parent());
  if (!game || !corpsList) return;
  // The rectangle is saved before shrinking, because the restore needs the original size.
  ParkedListRect = corpsList->GetWindowRect();
  // The list is shrunk rather than closed, because it stays alive as the target palette's parent
  // and owner.
  corpsList->MoveWindow(TRect(ListPlace(), TSize(0, 0)));
  HighlightRow(-1, false);
  // parkedListPalette must be set before listPalette is replaced, because both destructors read
  // this pair.
  game->parkedListPalette = corpsList;
  ListPalette* targets = command_.makeTargetList(corpsList, command_.targetTitle);
  ListClient& client = targets->Client();
  client.SetMapMode(command_.targetKind);
  game->listPalette = targets;
  // The cast holds because every makeTargetList factory builds a TargetListClient. The returned
  // corps is kept for executeTarget.
  static_cast<TargetListClient&>(client).SetCorps((game->*command_.listTargets)());
  targets->Create();
}

// ---- the second list

TargetListClient::TargetListClient(uint8_t commandId) : command_(CommandOf(commandId)) {
  std::strcpy(finishCaption, "閉じる");
  SetCloseOnly(true);
  // A list of one page has no second set of columns.
  if (command_.targetKind == ListKind::Provinces) EnablePageButton(false);
}

int32_t TargetListClient::OnRowLeft(int32_t entry) {
  TGxMDIClient* game = FindGameObject(this);
  // A refused pick, or an execute that returns nonzero, leaves the target list open.
  if (!game || (game->*command_.pickTarget)(entry) != 0) return 1;
  // corps_ is narrowed to 16 bits. It stays 0xFFFF if SetCorps was never called.
  if ((game->*command_.executeTarget)(static_cast<uint16_t>(corps_), entry) != 0) return 1;
  // The palette goes once this hook has returned, so its destruction sees the flag.
  CmDecide();
  // The destructor reads this flag to choose between closing both lists and bringing the corps
  // list back.
  done_ = 1;
  return 1;
}

int32_t TargetListClient::OnRowRight(int32_t entry) {
  if (TGxMDIClient* game = FindGameObject(this)) (game->*command_.unpickTarget)(entry);
  return 1;
}

void TargetListClient::OnPageSwitch() { SwitchPage(this, command_.targetKind); }

void TargetListClient::OnScroll() { ShowRows(this, command_.targetKind); }

// Runs after both palette destructors (the open flags of both lists are clear by now).
TargetListClient::~TargetListClient() {
  TGxMDIClient* game = FindGameObject(this);
  if (!game) return;
  ListPalette* corpsList = game->parkedListPalette;
  game->parkedListPalette = nullptr;
  // The corps list becomes the active list palette again, and the parked slot is emptied.
  game->listPalette = corpsList;
  // The slot is null when ~CorpsListPalette already cleared it before deleting this list.
  if (!corpsList) return;  // the corps list is going too
  // The corps list is rebuilt with no row picked, redrawn on page 0 with the starter's costs, and
  // marked open again.
  game->BuildCorpsList();
  Game.listPage = 0;
  command_.setCosts();
  game->ShowCorpsList();
  Ui.openFlags[OpenFlag::CommandList] = 1;
  corpsList->Client().SetMapMode(ListKind::Corps);
  if (done_) {
    // This palette still hangs below the corps list's: it leaves it first, then the corps list
    // closes through the loop, once this deletion is over. Its client ends the command.
    if (TWindow* palette = Parent()) palette->DetachFromParent();
    corpsList->CloseWindow(0);
    // Stops here if CloseWindow destroyed the window. Otherwise the corps list is still moved
    // back.
    if (!corpsList->IsCreated()) return;
  }
  // The corps list is restored at the list palettes' current place, at the size it had before it
  // was parked.
  corpsList->MoveWindow(TRect(ListPlace(), ParkedListRect.Size()));
}

CorpsListPalette::~CorpsListPalette() {
  TGxMDIClient* game = FindGameObject(this);
  // This acts only when this palette is the parked one. Clearing the slot first makes the target
  // client's destructor return early, before deleting the target palette.
  if (!game || game->parkedListPalette != this) return;
  game->parkedListPalette = nullptr;
  delete game->listPalette;
}
