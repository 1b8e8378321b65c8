#pragma once
// The list clients of the operations commands that the list factory builds: 作戦行動 picks a corps
// in its list, then the castle to attack on the province map.

#include "windows/command_list_clients.h"

// A corps, then its target; the greyed castles of the map go when the list closes.
class AttackOrderClient : public CorpsThenCastleClient {
 public:
  explicit AttackOrderClient(uint8_t commandId) : CorpsThenCastleClient(commandId) {}
  ~AttackOrderClient() override;

 protected:
  void CorpsTaken(TGxMDIClient& game) override;
  bool TakeCastle(TGxMDIClient& game, int32_t castle) override;
  void StartOver(TGxMDIClient& game) override;
};

using Com44ListClient = ComListClient<44, AttackOrderClient>;  // 作戦行動
