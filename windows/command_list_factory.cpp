// The factory of the command lists: for the current command, its own palette around its own client
// beside the province map, the map told how to mark the list's lines, and the rows built and drawn.
// Called again while the list is open, it only refills the list.

#include <cstdint>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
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
  ListClient* (*makeClient)();  // nullptr until the command's client is written
  const char* title;
  int kind;  // ListKind: the map's marks, the builder and the formatters
};

const CommandList CommandLists[] = {
    {12, MakePalette<12>, MakeClient<Com12ListClient>, "武将一覧(兵の募集)", ListKind::Generals},
    {13, MakePalette<13>, MakeClient<Com13ListClient>, "武将一覧(鉄炮購入)", ListKind::Generals},
    {16, MakePalette<16>, MakeClient<Com16ListClient>, "城一覧(軍団編成)", ListKind::Castles},
    {17, MakePalette<17>, MakeClient<Com17ListClient>, "武将一覧(俸禄加増)", ListKind::Generals},
    {18, MakePalette<18>, MakeClient<Com18ListClient>, "武将一覧(武将追放)", ListKind::Generals},
    {19, MakePalette<19>, MakeClient<Com19ListClient>, "武将一覧(武将隠居)", ListKind::Generals},
    {24, MakePalette<24>, MakeClient<Com24ListClient>, "城一覧(城の普請)", ListKind::Castles},
    {25, MakePalette<25>, MakeClient<Com25ListClient>, "城一覧(兵糧増加)", ListKind::Castles},
    {28, MakePalette<28>, MakeClient<Com28ListClient>, "軍団一覧(治水開墾)", ListKind::Corps},
    {29, MakePalette<29>, MakeClient<Com29ListClient>, "軍団一覧(楽市楽座)", ListKind::Corps},
    {30, MakePalette<30>, MakeClient<Com30ListClient>, "軍団一覧(鉱山開発)", ListKind::Corps},
    {32, MakePalette<32>, MakeClient<Com32ListClient>, "軍団一覧(領内移動)", ListKind::Corps},
    {33, MakePalette<33>, MakeClient<Com33ListClient>, "軍団一覧(援軍要請)", ListKind::Corps},
    {36, MakePalette<36>, MakeClient<Com36ListClient>, "軍団一覧(使者派遣)", ListKind::Corps},
    {37, MakePalette<37>, MakeClient<Com37ListClient>, "軍団一覧(大名従属)", ListKind::Corps},
    {38, MakePalette<38>, MakeClient<Com38ListClient>, "軍団一覧(大名臣従)", ListKind::Corps},
    {39, MakePalette<39>, MakeClient<Com39ListClient>, "軍団一覧(同盟破棄)", ListKind::Corps},
    {44, MakePalette<44>, MakeClient<Com44ListClient>, "作戦行動", ListKind::Corps},
};

// By ListKind: generals, castles, corps.
const ListFormatters KindFormatters[] = {
    {&TGxMDIClient::BuildGeneralList, &TGxMDIClient::ShowGeneralList, &TGxMDIClient::ShowGeneralRows},
    {&TGxMDIClient::BuildCastleList, &TGxMDIClient::ShowCastleList, &TGxMDIClient::ShowCastleRows},
    {&TGxMDIClient::BuildCorpsList, &TGxMDIClient::ShowCorpsList, &TGxMDIClient::ShowCorpsRows},
};

const CommandList* FindCommandList(uint8_t commandId) {
  for (const CommandList& list : CommandLists)
    if (list.commandId == commandId) return &list;
  return nullptr;
}

}  // namespace

const ListFormatters* CommandListFormatters(uint8_t commandId) {
  const CommandList* list = FindCommandList(commandId);
  return list ? &KindFormatters[list->kind] : nullptr;
}

void TGxMDIClient::OpenCommandList() {
  const CommandList* list = FindCommandList(Game.commandId);
  if (!Ui.openFlags[OpenFlag::CommandList]) {
    // A command this table builds no list for ends here, rather than leave the palette busy.
    if (!list || !list->makeClient) {
      EndCommand();
      return;
    }
    listPalette = list->makePalette(this, list->title, list->makeClient());
    listPalette->Create();
  }
  if (!list || !listPalette) return;
  listPalette->Client().SetMapMode(list->kind);
  const ListFormatters& formatters = KindFormatters[list->kind];
  (this->*formatters.build)();
  (this->*formatters.showList)();
}

bool TGxMDIClient::RefillCommandList() {
  if (!Ui.openFlags[OpenFlag::CommandList] || !listPalette) return false;
  OpenCommandList();
  return true;
}
