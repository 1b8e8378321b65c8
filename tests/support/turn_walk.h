#pragma once
// The rows the military (0x05), politics (0x06) or operations (0x07) phase walks for a turn order, from its head to
// the data check after it, each row once (a held row counts once): per living house its pick, its
// turn (the player's with his input rows) and the row after it; the dead houses are skipped within
// a pick.

#include <cstdint>
#include <vector>

#include "core/gx_command.h"
#include "core/main_steps.h"
#include "strategy/turns/living_houses.h"

inline std::vector<uint32_t> ExpectedTurnWalk(uint8_t phaseByte, const uint8_t (&order)[61], uint8_t player) {
  const uint32_t phase = uint32_t{phaseByte} << 24;
  // The politics and operations thinking post news, played before the next house.
  const bool playsEvents = phaseByte == 0x06 || phaseByte == 0x07;
  std::vector<uint32_t> rows{phase};
  int last = -1;
  for (int i = 0; i < 61; ++i) {
    const uint8_t house = order[i];
    if (house != player && !IsLivingHouse(house)) continue;
    rows.insert(rows.end(), {phase | MainStep::WalkPick, phase | MainStep::WalkTurn});
    if (house == player) rows.insert(rows.end(), {phase | MainStep::WalkHold, phase | MainStep::WalkInputEnd});
    if (playsEvents) rows.push_back(StepPlayEvents);
    rows.push_back(phase | MainStep::WalkAfterHouse);
    last = i;
  }
  // A pick that finds only dead houses behind the last one goes straight to the data check.
  if (last < 60) rows.push_back(phase | MainStep::WalkPick);
  rows.push_back(MainStep::DataCheck);
  return rows;
}
