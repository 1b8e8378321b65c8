/*
 * Expands the command catalogue into a table of id, label, list title and cost footers. It answers
 * lookups by id with a linear search over that table, and fills CommandLabels while static
 * variables are initialised.
 */
#include "model/command_facts.h"

#include <cstring>

namespace {

struct CommandFact {
  uint8_t id;
  const char* label;
  const char* listTitle;
  uint8_t costFooters;
};

constexpr CommandFact Facts[] = {
#define COMMAND_FACT_ROW(name, id, label, starter, check, listTitle, listKind, listClient, costFooters) \
  {id, label, listTitle, costFooters},
    COMMAND_CATALOGUE(COMMAND_FACT_ROW)
#undef COMMAND_FACT_ROW
};

// Returns nullptr for an empty palette slot or for an id past the last row.
const CommandFact* FactOf(uint8_t commandId) {
  for (const CommandFact& fact : Facts)
    if (fact.id == commandId) return &fact;
  return nullptr;
}

// The labels as the program starts: every slot empty, then each row's label in its slot.
bool FillLabels() {
  // strncpy fills each 14-byte slot and pads past the text with zeros. Every slot gets the filler
  // first, so ids without a row keep it.
  for (char* label : CommandLabels) std::strncpy(label, "**********", sizeof CommandLabels[0]);
  for (const CommandFact& fact : Facts) std::strncpy(CommandLabels[fact.id], fact.label, sizeof CommandLabels[0]);
  return true;
}

}  // namespace

char CommandLabels[CommandCount][14];
// The constant exists to run FillLabels before main.
[[maybe_unused]] const bool LabelsFilled = FillLabels();

bool IsCommand(uint8_t commandId) { return FactOf(commandId) != nullptr; }

const char* CommandListTitle(uint8_t commandId) {
  const CommandFact* fact = FactOf(commandId);
  return fact ? fact->listTitle : nullptr;
}

uint8_t CommandCostFooters(uint8_t commandId) {
  const CommandFact* fact = FactOf(commandId);
  return fact ? fact->costFooters : CostFooter::None;
}
