/*
 * Holds the palette's group and phase tables and turns a phase's tab index into the group its
 * buttons show, with the phase's 諜報 tabs all mapped to group 1.
 */
#include "windows/command_tables.h"

const CommandGroup CommandGroups[CommandGroupCount] = {
    {"System", 0, 4, {}},  {" 諜報 ", 8, 4, {}},  {" 終了 ", 5, 1, {}},  {" 軍備 ", 12, 2, {}}, {" 軍団 ", 16, 4, {}},
    {" 動員 ", 20, 2, {}}, {"  城  ", 24, 2, {}}, {" 諜報 ", 8, 4, {}},  {" 戦略 ", 4, 1, {}},  {" 内政 ", 28, 3, {}},
    {" 配備 ", 32, 2, {}}, {" 外交 ", 36, 4, {}}, {" 工作 ", 40, 3, {}}, {" 作戦 ", 44, 1, {}}, {" 動員 ", 48, 1, {}},
    {" 謀略 ", 52, 3, {}}, {" 諜報 ", 8, 4, {}},  {" 状況 ", 56, 4, {}},
};

// Phases 1 and 5 list no groups, so they have no tabs.
const uint8_t PhaseCommandGroups[PhaseCount][8] = {
    {0, 1, 17, 2, NoGroup},           {NoGroup}, {0, 3, 4, 5, 6, 7, 17, NoGroup}, {0, 9, 10, 11, 12, 7, 17, NoGroup},
    {0, 13, 14, 15, 16, 17, NoGroup}, {NoGroup},
};

namespace {

// The 諜報 tabs of the phases all show the one intelligence group; their own entries only give the
// tab its caption.
constexpr uint8_t IntelligenceGroup = 1;
bool IsIntelligenceCaption(uint8_t group) { return group == 7 || group == 16; }

}  // namespace

std::vector<uint8_t> PhaseTabs(uint8_t phase) {
  std::vector<uint8_t> tabs;
  if (phase >= PhaseCount) return tabs;
  for (const uint8_t group : PhaseCommandGroups[phase]) {
    if (group == NoGroup) break;
    // Group 0 is skipped. Phase 2's row 0, 3, 4, 5, 6, 7, 17 gives tabs 3, 4, 5, 6, 7, 17, and
    // TabGroup turns its tab 4, group 7, into group 1.
    if (group != 0) tabs.push_back(group);
  }
  return tabs;
}

uint8_t TabGroup(uint8_t phase, int tab) {
  const std::vector<uint8_t> tabs = PhaseTabs(phase);
  if (tab < 0 || tab >= static_cast<int>(tabs.size())) return NoGroup;
  return IsIntelligenceCaption(tabs[tab]) ? IntelligenceGroup : tabs[tab];
}
