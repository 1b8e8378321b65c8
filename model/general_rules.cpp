/*
 * Works on the global general, house, corps and castle tables when a general leaves play: counts
 * and scores for succession, upkeep of a house's family list, removal from a corps, and refilling
 * a record as a new man copied from a random model. The model marks that a refill sets make later
 * draws refuse those models once.
 */
#include "model/general_rules.h"

#include <cstring>

#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

// A name field holds the six-byte family name first, so the given name is the six bytes after it.
constexpr std::size_t GivenNameOffset = 6;
constexpr std::size_t GivenNameBytes = 6;

// An heir in service in a corps that stands in one of the house's castles; the head's own entry 0
// is not looked at.
bool HasHeirInPlace(uint8_t house) {
  for (std::size_t i = 1; i < HeirSlots; ++i) {
    const uint16_t heir = Houses[house].heirs[i];
    if (heir >= GeneralCount) continue;
    const uint16_t corps = Generals[heir].corps;
    if (corps >= CorpsCount) continue;
    const uint16_t castle = Corps[corps].castle;
    // An heir with no corps, in a corps at no castle, or at another house's castle does not count.
    if (castle < CastleCount && Castles[castle].ownerHouse == house) return true;
  }
  return false;
}

// Draws until an ordinary or family general other than the one being refilled comes up. A general
// who has already served as a model is refused once, so that the same few men are not copied over
// and over.
uint16_t DrawModel(uint16_t general) {
  bool refused = false;
  for (;;) {
    const uint16_t model = Random(GeneralCount - 1);
    // Only status 0 or 1 qualifies; the loop ends only when such a general, other than the one
    // refilled, is drawn.
    if (model == general || Generals[model].status > 1) continue;
    if (Generals[model].modelMark != 0 && !refused) {
      refused = true;
      continue;
    }
    return model;
  }
}

// Example: ability 80 at age 18 gives 80 x 80 / 100 = 64; at age 38 it gives the full 80.
uint8_t Scaled(uint8_t ability, uint8_t age) { return static_cast<uint8_t>((age + 62u) * ability / 100u); }

}  // namespace

uint32_t CountHouseGenerals(uint8_t house) {
  if (house >= HouseCount) return 0;
  uint32_t count = 0;
  for (uint16_t corps : Houses[house].corpsList) count += CountCorpsMembers(corps);
  return count;
}

uint32_t CountHouseCastles(uint8_t house) {
  uint32_t count = 0;
  for (const CastleRecord& castle : Castles) count += castle.ownerHouse == house;
  return count;
}

bool ServesHouse(uint8_t house, uint16_t general) {
  return house < HouseCount && general < GeneralCount && Generals[general].corps < CorpsCount &&
         FindHouseCorpsSlot(house, Generals[general].corps) != NoSlot;
}

uint16_t FindHeirSlot(uint8_t house, uint16_t general) {
  if (house >= HouseCount) return NoSlot;
  for (uint16_t i = 0; i < HeirSlots; ++i)
    if (Houses[house].heirs[i] == general) return i;
  return NoSlot;
}

void CompactHeirSlots(uint8_t house) {
  if (house >= HouseCount) return;
  uint16_t* heirs = Houses[house].heirs;
  std::size_t used = 0;
  // Keeps the order of used entries: {A, -, B, -, -, C} becomes {A, B, C, -, -, -}.
  for (std::size_t i = 0; i < HeirSlots; ++i)
    if (heirs[i] != NoGeneral) heirs[used++] = heirs[i];
  while (used < HeirSlots) heirs[used++] = NoGeneral;
}

uint16_t SuccessionScore(uint16_t general) {
  if (general >= GeneralCount) return 0;
  const GeneralRecord& g = Generals[general];
  // Each ability is divided before weighting: intellect 87, politics 64, military 95 give 8 x 2 +
  // 6 x 3 + 9 = 43.
  return static_cast<uint16_t>(g.intellect / 10 * 2 + g.politics / 10 * 3 + g.military / 10);
}

void RemoveGeneral(uint16_t general) {
  if (general >= GeneralCount) return;
  GeneralRecord& g = Generals[general];
  if (g.corps >= CorpsCount) return;
  for (uint16_t& member : Corps[g.corps].members)
    if (member == general) member = NoGeneral;
  g.corps = NoCorps;
  g.soldiers = g.guns = 0;
  g.appearYear = 0xFF;
  g.appearProvince = NoProvince;
  g.appearHouse = NoHouse;
}

uint8_t RollNoSuccessor(uint8_t house, uint16_t general) {
  uint8_t result = 1;
  if (house < HouseCount) {
    const HouseRecord& h = Houses[house];
    // Example: a house of rank 2 with three generals has a count of 3, not above rank + 1 = 3, so
    // the result is 0.
    if (CountHouseGenerals(house) <= h.rank + 1u) result = 0;
    if (general == h.headGeneral && !HasHeirInPlace(house)) result = 0;
  }
  if (Random(100) < 80) result = 0;
  return result;
}

void MakeRandomGeneral(uint16_t general) {
  const uint16_t model = DrawModel(general);
  GeneralRecord& g = Generals[general];
  GeneralRecord& m = Generals[model];
  std::memcpy(g.name + GivenNameOffset, m.name + GivenNameOffset, GivenNameBytes);
  g.age = static_cast<uint8_t>(18 + Random(20));
  const uint16_t first = Random(25);
  g.lifespan = static_cast<uint8_t>(30 + first + Random(25));
  // Example: a stipend of 45 is halved to 22 by integer division.
  if (g.status == 0) {
    g.loyalty = static_cast<uint8_t>(50 + Random(50));
    g.stipend /= 2;
  }
  g.military = Scaled(m.military, g.age);
  g.intellect = Scaled(m.intellect, g.age);
  g.politics = Scaled(m.politics, g.age);
  // Both marks are set, so DrawModel refuses either of them once in later refills.
  g.modelMark = 1;
  m.modelMark = 1;
}
