#pragma once
// The command vocabulary: the button label of every command id, the command groups the palette's
// tabs show, and the groups of each phase.

#include <cstdint>
#include <vector>

constexpr int CommandCount = 60;
// Button labels by command id: the name padded to 8 bytes, a space and the CP cost as one digit
// (byte 9), which the availability checks rewrite for the commands whose cost varies.
extern char CommandLabels[CommandCount][14];
constexpr int LabelCpDigit = 9;

namespace CommandId {
constexpr uint8_t EndPhase = 5;
constexpr uint8_t BuyGuns = 13;
constexpr uint8_t TotalMobilisation = 48;
constexpr uint8_t VassalProvinces = 58;
}  // namespace CommandId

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
