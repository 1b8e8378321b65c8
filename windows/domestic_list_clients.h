#pragma once
// The corps lists of the domestic commands: 治水開墾, 楽市楽座 and 鉱山開発 carry out the corps picked
// and close; 領内移動 moves the corps picked to a castle picked on the province map, as many times
// as the player likes until the list closes.

#include <cstdint>

#include "windows/command_list_clients.h"

// A taken pick is asked about and carried out at once; once carried out, the list closes.
class CloseAfterActionListClient : public CloseOnlyRulesClient {
 public:
  // Throws std::out_of_range for a command without an execute here.
  explicit CloseAfterActionListClient(uint8_t commandId);
  int32_t OnRowLeft(int32_t entry) override;

 private:
  uint16_t (TGxMDIClient::*execute_)();
};

// 領内移動: a castle in another reachable province brings that province up and keeps the corps
// picked; any other castle ends the attempt (moved, refused or declined) and the list starts over
// in the province the command began in.
class MoveCorpsListClient : public CorpsThenCastleClient {
 public:
  explicit MoveCorpsListClient(uint8_t commandId) : CorpsThenCastleClient(commandId) {}
  // The national map selects provinces again, the marks go and the focus returns home.
  ~MoveCorpsListClient() override;

 protected:
  bool TakeCastle(TGxMDIClient& game, int32_t castle) override;
  void StartOver(TGxMDIClient& game) override;
};

using Com28ListClient = ComListClient<28, CloseAfterActionListClient>;  // 治水開墾
using Com29ListClient = ComListClient<29, CloseAfterActionListClient>;  // 楽市楽座
using Com30ListClient = ComListClient<30, CloseAfterActionListClient>;  // 鉱山開発
using Com32ListClient = ComListClient<32, MoveCorpsListClient>;         // 領内移動
