/*
 * Builds a field unit's 16-byte display name from its general's 12-byte record name. The family
 * part is reshaped for display, or, for a split-off half of a general whose status is neither 2
 * nor 9, the name is cut to 8 bytes and takes a suffix chosen by the side.
 */
#include "war/field/unit_label.h"

#include <cstring>

#include "model/battle_work.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"

bool IsIndependentSide(int side) { return BattleWork.sides[side].house == Independents; }

void UnitLabel(int side, int unit, char* text) {
  const BattleUnit& u = BattleWork.units[side][unit];
  text[0] = '\0';
  if (u.general < 0) return;
  const GeneralRecord& g = Generals[u.general];
  // Sixteen zeroed bytes, so the 12 copied name bytes end in a terminator and strcat finds its
  // place after the cut at byte 8.
  char name[16] = {};
  std::memcpy(name, g.name, 12);
  const bool plain = g.status == 2 || g.status == 9;
  if (u.splitOff && !plain) {
    name[8] = '\0';
    std::strcat(name, IsIndependentSide(side) ? "一門衆" : "寄騎衆");
  } else {
    FormatFamilyName(name);  // a copy: the record keeps its 12 bytes
  }
  std::memcpy(text, name, 16);
  text[15] = '\0';
}
