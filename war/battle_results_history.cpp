// The history record of a notable battle, and the attitude wear a battle brings.
#include "app/gx_mdi_client.h"
#include "war/battle_results.h"

void BeginHistoryRecord() {}

void RecordFallenGenerals() {}

void AppendHistory(TGxMDIClient& game) { (void)game; }

void PenaliseAttackOnFriend(uint8_t attacker, uint8_t defender) {
  (void)attacker;
  (void)defender;
}
