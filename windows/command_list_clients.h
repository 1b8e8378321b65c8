#pragma once
// The list clients of the commands that work on one list of the player's generals or castles. A
// client holds no game logic: each hook hands the player's click to its command's rule, a member of
// the game object, and decides from the result what the list does next. However the list closes,
// the command ends (CommandListClient).
//
// A command's client is its behaviour (how clicks reach the rules) and its row of rules, by id:
// Com12ListClient is ComListClient<12, DecideListClient>. A new command names its alias in its row
// of model/command_catalogue.h and adds a row of rules here.

#include <cstdint>

#include "windows/list_palette.h"

class TGxMDIClient;

// The builder and formatters of a kind of command list (ListKind::Generals, Castles, Corps or
// Provinces).
struct ListFormatters {
  void (TGxMDIClient::*build)();
  void (TGxMDIClient::*showList)();  // the header, the ten lines and the footers
  void (TGxMDIClient::*showRows)();  // the ten lines from the top
  void (TGxMDIClient::*showLine)(int line);  // one visible line, 0-9
  void (TGxMDIClient::*showFooters)();
};
// The formatters of a kind; nullptr for a kind without them.
const ListFormatters* KindFormatters(int kind);
// The formatters of a command's list, by its kind in the factory's table; nullptr for a command
// the factory builds no list for.
const ListFormatters* CommandListFormatters(uint8_t commandId);

// The rules a command's list hands its clicks to; entries index GameState.listRows and the rules
// return 0 when they took the pick.
struct CommandListRules {
  uint8_t commandId;
  uint16_t (TGxMDIClient::*pick)(int32_t entry);
  uint16_t (TGxMDIClient::*unpick)(int32_t entry);
  void (TGxMDIClient::*execute)();
};

// What every command's client shares: its rules, and the page switch and scroll that redraw its
// kind of list.
class CommandRulesClient : public CommandListClient {
 public:
  // Throws std::out_of_range for a command without a row of rules.
  explicit CommandRulesClient(uint8_t commandId);
  void OnPageSwitch() override;
  void OnScroll() override;

 protected:
  // The game object the list belongs to; nullptr once it has none.
  TGxMDIClient* GameObject();
  uint16_t Pick(int32_t entry);
  uint16_t Unpick(int32_t entry);
  void CarryOut();

 private:
  const CommandListRules& rules_;
};

// 決定 and 中止; lines act on the press and repeat while it is held. Each taken pick adds a unit to
// its row and an unpick takes one back; 決定 carries them out, 中止 leaves the world as it was.
class DecideListClient : public CommandRulesClient {
 public:
  explicit DecideListClient(uint8_t commandId);
  int32_t OnRowLeft(int32_t entry) override { return Pick(entry); }
  int32_t OnRowRight(int32_t entry) override { return Unpick(entry); }
  void OnDecide() override { CarryOut(); }
};

// 終了 only; clicks act on release and never repeat. An unpick only calls its rule.
class CloseOnlyRulesClient : public CommandRulesClient {
 public:
  explicit CloseOnlyRulesClient(uint8_t commandId);
  int32_t OnRowRight(int32_t entry) override;
};

// A taken pick is carried out at once; the list stays open (the rule refreshes it).
class CheckThenActListClient : public CloseOnlyRulesClient {
 public:
  using CloseOnlyRulesClient::CloseOnlyRulesClient;
  int32_t OnRowLeft(int32_t entry) override;
};

// The execute follows every left click, taken or not; it acts only on a row the pick marked.
class PickThenExecuteListClient : public CloseOnlyRulesClient {
 public:
  using CloseOnlyRulesClient::CloseOnlyRulesClient;
  int32_t OnRowLeft(int32_t entry) override;
};

// A corps picked in the list, then a castle for it on the province map. While waiting for a corps,
// a taken pick sends the map's castle clicks to the list; while waiting for a castle, row left
// clicks do nothing and the map is inert while the castle's rule runs. A right click on any row
// takes the pick back. The command says what a castle click did and how its list starts over.
class CorpsThenCastleClient : public CommandRulesClient {
 public:
  explicit CorpsThenCastleClient(uint8_t commandId);
  int32_t OnRowLeft(int32_t entry) override;
  int32_t OnRowRight(int32_t entry) override;
  void OnMapCastle(int32_t castle) override;

  uint8_t waitingForCorps = 1;

 protected:
  // After a taken corps pick, before castle clicks reach the list.
  virtual void CorpsTaken(TGxMDIClient&) {}
  // The command's rule for a castle clicked: true when the corps stays picked and another castle
  // may be clicked.
  virtual bool TakeCastle(TGxMDIClient& game, int32_t castle) = 0;
  // The list back to picking a corps: the marks cleared, the rows rebuilt, the prompt again.
  virtual void StartOver(TGxMDIClient& game) = 0;

 private:
  void WaitForCorps(TGxMDIClient& game);
};

// One class per command, told apart by its id.
template <uint8_t CommandId, class Behaviour>
class ComListClient final : public Behaviour {
 public:
  ComListClient() : Behaviour(CommandId) {}
};

using Com12ListClient = ComListClient<12, DecideListClient>;           // 兵の募集
using Com13ListClient = ComListClient<13, DecideListClient>;           // 鉄炮購入
using Com16ListClient = ComListClient<16, CheckThenActListClient>;     // 軍団編成
using Com17ListClient = ComListClient<17, PickThenExecuteListClient>;  // 俸禄加増
using Com18ListClient = ComListClient<18, CheckThenActListClient>;     // 武将追放
using Com19ListClient = ComListClient<19, CheckThenActListClient>;     // 武将隠居
using Com24ListClient = ComListClient<24, DecideListClient>;           // 城の普請
using Com25ListClient = ComListClient<25, DecideListClient>;           // 兵糧増加
