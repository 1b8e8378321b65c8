#pragma once
// The battle being fought: one record read and written by every battle step and battle window. Only
// one battle runs at a time and it always ends inside one call, so nothing here is saved. Between
// battles a few commands borrow its first fields as scratch.

#include <cstdint>

struct BattleWorkArea {
  uint8_t savedProvince;  // 国情報: the focused province while others are inspected
  int16_t moveProvince;   // 領内移動: the province the command started in
  int16_t moveCastle;     // 領内移動: the moving corps' castle
  int16_t moveCorps;      // 領内移動: the moving corps
  int16_t orderCastle;    // 作戦行動: the castle of the corps whose order is pending
  int16_t orderCorps;     // 作戦行動: the corps whose order is pending
};

extern BattleWorkArea BattleWork;
