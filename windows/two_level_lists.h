#pragma once
// The lists of the commands that one of the player's corps in the focused province carries out.
// The command's starter opens its corps list (TGxMDIClient::OpenCorpsCommandList). A command that
// needs no target carries the command out on a corps pick. A command that needs one opens, on an
// accepted corps pick, a second list of targets in the corps list's place: the corps list is parked
// (alive, at zero size, GameState's list work area handed to the second) until the second closes.
// 閉じる, or any close without the command carried out, brings the corps list back where the second
// stood, at its own size, with the command's starting costs and no row picked; a confirmed target
// closes both lists and ends the command, whatever its outcome.
//
// Adding a command: its row in model/command_catalogue.h, with its corps list's title, and one row
// of CorpsCommands in two_level_lists.cpp, naming its second list's title, its
// rules, the kind of its second list (the map's mark mode and the formatters) and the costs its
// starter shows, which the corps list gets back whenever the second list closes; its starter calls
// OpenCorpsCommandList. The aliases below only name the classes a row makes.

#include <cstdint>

#include "platform/geometry.h"
#include "windows/list_palette.h"

class TGxMDIClient;

// One command's row. Entries index GameState.listRows; picks and executes return 0 when taken or
// done, anything else when refused or cancelled.
struct CorpsCommand {
  uint8_t commandId;  // the corps list's title is the command's list title in its row
  uint16_t (TGxMDIClient::*pickCorps)(int32_t entry);
  uint16_t (TGxMDIClient::*unpickCorps)(int32_t entry);
  // GameState.costTotal and cpTotal as the starter shows them.
  void (*setCosts)();
  // A command without a second list: carries the command out on the picked corps.
  uint16_t (TGxMDIClient::*executeCorps)(int32_t entry);
  // A command with one: its title (nullptr for none) and ListKind.
  const char* targetTitle;
  int targetKind;
  // Builds and shows the second list over the rows of the corps list, whose picked row names the
  // corps; returns that corps.
  uint16_t (TGxMDIClient::*listTargets)();
  uint16_t (TGxMDIClient::*pickTarget)(int32_t entry);
  uint16_t (TGxMDIClient::*unpickTarget)(int32_t entry);
  // Asks, and carries the command out with the corps on the picked target.
  uint16_t (TGxMDIClient::*executeTarget)(uint16_t corps, int32_t entry);
  ListPalette* (*makeCorpsList)(TWindow* parent, const char* title);
  ListPalette* (*makeTargetList)(TWindow* parent, const char* title);
};

// The row of a command; nullptr for a command without one.
const CorpsCommand* FindCorpsCommand(uint8_t commandId);

// The corps list's window rectangle while it is parked behind a second list.
extern TRect ParkedListRect;

// The corps list: 終了 only, clicks act on release. However it closes, the command ends.
class CorpsCommandListClient : public CommandListClient {
 public:
  explicit CorpsCommandListClient(uint8_t commandId);
  // Ignored while a second list stands in this one's place.
  int32_t OnRowLeft(int32_t entry) override;
  int32_t OnRowRight(int32_t entry) override;
  void OnPageSwitch() override;
  void OnScroll() override;
  const CorpsCommand& Command() const { return command_; }

 private:
  void OpenTargetList();
  const CorpsCommand& command_;
};

// The second list: 閉じる only. Its closing brings the corps list back, or, once the command has
// been carried out, closes that too.
class TargetListClient : public ListClient {
 public:
  explicit TargetListClient(uint8_t commandId);
  ~TargetListClient() override;
  int32_t OnRowLeft(int32_t entry) override;
  int32_t OnRowRight(int32_t entry) override;
  void OnPageSwitch() override;
  void OnScroll() override;
  // The corps the corps list picked.
  void SetCorps(uint32_t corps) { corps_ = corps; }
  uint32_t Corps() const { return corps_; }
  bool Done() const { return done_ != 0; }

 private:
  const CorpsCommand& command_;
  uint32_t corps_ = 0xFFFF;
  uint8_t done_ = 0;
};

// A corps list's palette. Deleted while its second list stands in its place (the game's windows
// going), it takes the second list with it first.
class CorpsListPalette : public ListPalette {
 public:
  CorpsListPalette(TWindow* parent, const char* title, ListClient* client) : ListPalette(parent, title, client) {}
  ~CorpsListPalette() override;
};

// A second list's palette, owned by the corps list's palette; it opens at the list palettes' place.
class TargetListPalette : public ListPalette {
 public:
  TargetListPalette(TWindow* parent, const char* title, ListClient* client)
      : ListPalette(parent, title, client, OpenFlag::SubList) {}
};

// One class per command, told apart by its id.
template <uint8_t CommandId>
class ComCorpsListClient final : public CorpsCommandListClient {
 public:
  ComCorpsListClient() : CorpsCommandListClient(CommandId) {}
};
template <uint8_t CommandId>
class ComTargetListClient final : public TargetListClient {
 public:
  ComTargetListClient() : TargetListClient(CommandId) {}
};
template <uint8_t CommandId>
class ComCorpsListPalette final : public CorpsListPalette {
 public:
  using CorpsListPalette::CorpsListPalette;
};
template <uint8_t CommandId>
class ComTargetListPalette final : public TargetListPalette {
 public:
  using TargetListPalette::TargetListPalette;
};

template <uint8_t CommandId>
ListPalette* MakeCorpsList(TWindow* parent, const char* title) {
  return new ComCorpsListPalette<CommandId>(parent, title, new ComCorpsListClient<CommandId>);
}
template <uint8_t CommandId>
ListPalette* MakeTargetList(TWindow* parent, const char* title) {
  return new ComTargetListPalette<CommandId>(parent, title, new ComTargetListClient<CommandId>);
}

using Com40ListClient = ComCorpsListClient<40>;    // 武将引抜
using Com40bListClient = ComTargetListClient<40>;  //   its generals
using Com41ListClient = ComCorpsListClient<41>;    // 隣国工作
using Com41bListClient = ComTargetListClient<41>;  //   its provinces
using Com42ListClient = ComCorpsListClient<42>;    // 朝廷使者
using Com40ListPalette = ComCorpsListPalette<40>;
using Com40bListPalette = ComTargetListPalette<40>;
using Com41ListPalette = ComCorpsListPalette<41>;
using Com41bListPalette = ComTargetListPalette<41>;
using Com42ListPalette = ComCorpsListPalette<42>;
