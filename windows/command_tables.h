#pragma once
// The palette's layout: the command groups its tabs show, and the groups of each phase. The
// commands themselves, their labels among them, are rows of model/command_catalogue.h.

#include <cstdint>
#include <vector>

#include "model/command_facts.h"

// A tab: its caption and the consecutive command ids from firstId it holds.
struct CommandGroup {
  char label[9];
  uint8_t firstId;
  uint8_t count;  // 1-4
  uint8_t unused[5];
};
static_assert(sizeof(CommandGroup) == 16);
constexpr int CommandGroupCount = 18;
extern const CommandGroup CommandGroups[CommandGroupCount];
constexpr uint8_t StatusGroup = 17;  // 状況

// The groups of each GameState.phase 0-5, ended by NoGroup; group 0 never shows as a tab.
constexpr int PhaseCount = 6;
constexpr uint8_t NoGroup = 0xFF;
extern const uint8_t PhaseCommandGroups[PhaseCount][8];

// The groups that give the phase's tabs their captions, in tab order.
std::vector<uint8_t> PhaseTabs(uint8_t phase);
// The group whose commands the given tab of the phase shows, NoGroup when there is no such tab.
uint8_t TabGroup(uint8_t phase, int tab);
