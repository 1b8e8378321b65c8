#pragma once
// The list clients of the operations commands. 作戦行動's, which the list factory builds, picks a
// corps in its list, then the castle to attack on the province map. The sabotage commands pick a
// corps, then a castle in a second list (rows 52-54 of windows/two_level_lists.cpp).

#include "windows/command_list_clients.h"
#include "windows/two_level_lists.h"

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

using Com52ListClient = ComCorpsListClient<52>;    // 城の破壊
using Com52bListClient = ComTargetListClient<52>;  //   its castles
using Com53ListClient = ComCorpsListClient<53>;    // 兵糧減少
using Com53bListClient = ComTargetListClient<53>;  //   its castles
using Com54ListClient = ComCorpsListClient<54>;    // 敵の混乱
using Com54bListClient = ComTargetListClient<54>;  //   its castles
using Com52ListPalette = ComCorpsListPalette<52>;
using Com52bListPalette = ComTargetListPalette<52>;
using Com53ListPalette = ComCorpsListPalette<53>;
using Com53bListPalette = ComTargetListPalette<53>;
using Com54ListPalette = ComCorpsListPalette<54>;
using Com54bListPalette = ComTargetListPalette<54>;
