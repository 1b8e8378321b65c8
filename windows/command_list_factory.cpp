// The factory of the command lists: for the current command, its own palette around its own client
// beside the province map, the map told how to mark the list's lines, and the rows built and drawn.
// Called again while the list is open, it only refills the list.

#include <cstdint>

#include "app/gx_mdi_client.h"
#include "model/command_catalogue.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "windows/command_list_clients.h"
#include "windows/daim_list_clients.h"
#include "windows/domestic_list_clients.h"
#include "windows/list_palette.h"
#include "windows/operations_list_clients.h"

namespace {

// A command's list palette: nothing beyond ListPalette, but a class of its own per command
// (Com12ListPalette is ComListPalette<12>).
template <uint8_t CommandId>
class ComListPalette final : public ListPalette {
 public:
  using ListPalette::ListPalette;
};

template <uint8_t CommandId>
ListPalette* MakePalette(TWindow* parent, const char* title, ListClient* client) {
  return new ComListPalette<CommandId>(parent, title, client);
}

template <class Client>
ListClient* MakeClient() {
  return new Client;
}

struct CommandList {
  uint8_t commandId;
  ListPalette* (*makePalette)(TWindow* parent, const char* title, ListClient* client);
  ListClient* (*makeClient)();  // nullptr for a command whose list this factory does not build
  const char* title;
  int kind;  // ListKind: the map's marks, the builder and the formatters
};

// The catalogue's listClient column: a client class, or one of these for a command whose list
// this factory does not build.
struct NoList;
struct TwoLevel;  // opened by its starter (windows/two_level_lists.cpp)

template <uint8_t CommandId, class Client>
struct FactoryRow {
  static constexpr CommandList Of(const char* title, int kind) {
    return {CommandId, MakePalette<CommandId>, MakeClient<Client>, title, kind};
  }
};
template <uint8_t CommandId>
struct FactoryRow<CommandId, NoList> {
  static constexpr CommandList Of(const char* title, int kind) { return {CommandId, nullptr, nullptr, title, kind}; }
};
template <uint8_t CommandId>
struct FactoryRow<CommandId, TwoLevel> : FactoryRow<CommandId, NoList> {};

const CommandList CommandLists[] = {
#define COMMAND_LIST_ROW(name, id, label, starter, check, listTitle, listKind, listClient, costFooters) \
  FactoryRow<id, listClient>::Of(listTitle, ListKind::listKind),
    COMMAND_CATALOGUE(COMMAND_LIST_ROW)
#undef COMMAND_LIST_ROW
};

const CommandList* FindCommandList(uint8_t commandId) {
  for (const CommandList& list : CommandLists)
    if (list.commandId == commandId && list.makeClient) return &list;
  return nullptr;
}

}  // namespace

const ListFormatters* KindFormatters(int kind) {
  using G = TGxMDIClient;
  static constexpr ListFormatters generals{&G::BuildGeneralList, &G::ShowGeneralList, &G::ShowGeneralRows,
                                           &G::SetGeneralListItem, &G::ShowGeneralFooter};
  static constexpr ListFormatters castles{&G::BuildCastleList, &G::ShowCastleList, &G::ShowCastleRows,
                                          &G::SetCastleListItem, &G::ShowCastleFooter};
  static constexpr ListFormatters corps{&G::BuildCorpsList, &G::ShowCorpsList, &G::ShowCorpsRows, &G::SetCorpsListItem,
                                        &G::ShowCorpsFooter};
  static constexpr ListFormatters provinces{&G::BuildProvinceList, &G::ShowProvinceList, &G::ShowProvinceRows,
                                            &G::SetProvinceListItem, &G::ShowProvinceFooter};
  switch (kind) {
    case ListKind::Generals: return &generals;
    case ListKind::Castles: return &castles;
    case ListKind::Corps: return &corps;
    case ListKind::Provinces: return &provinces;
    default: return nullptr;
  }
}

const ListFormatters* CommandListFormatters(uint8_t commandId) {
  const CommandList* list = FindCommandList(commandId);
  return list ? KindFormatters(list->kind) : nullptr;
}

void TGxMDIClient::OpenCommandList() {
  const CommandList* list = FindCommandList(Game.commandId);
  if (!Ui.openFlags[OpenFlag::CommandList]) {
    // A command this table builds no list for ends here, rather than leave the palette busy.
    if (!list) {
      EndCommand();
      return;
    }
    listPalette = list->makePalette(this, list->title, list->makeClient());
    listPalette->Create();
  }
  if (!list || !listPalette) return;
  listPalette->Client().SetMapMode(list->kind);
  const ListFormatters* formatters = KindFormatters(list->kind);
  if (!formatters) return;
  (this->*formatters->build)();
  (this->*formatters->showList)();
}

bool TGxMDIClient::RefillCommandList() {
  if (!Ui.openFlags[OpenFlag::CommandList] || !listPalette) return false;
  OpenCommandList();
  return true;
}
