/*
 * Fills the Houses table's relation slots, overlords and mirrored attitudes from each house's
 * allies, vassals and attitudes lists, and fails at the source line of any conflict. All alliances
 * and vassalages are written first, with their default attitudes. Every house that ended up with
 * an overlord is then checked to have no ties of its own. Written attitudes come last, so they
 * replace the defaults whatever order the houses are in.
 */
#include "tools/mkdata/house_relations.h"

#include <algorithm>

#include "model/world_tables.h"

namespace {

using Keys = std::vector<std::string>;

// Clamps to a byte: 300 becomes 255 and -5 becomes 0.
uint8_t Byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The source line behind each relation slot, by (holder, related house).
using RelationLines = std::map<std::pair<uint8_t, uint8_t>, const SourceLine*>;

// Fills the first empty slot of house a, with kind 0 for an ally and 1 for a vassal. Slots fill in
// order, so every filled slot is checked for a repeat of b before an empty one is reached. With no
// empty slot left, the house fails for having too many ties.
void AddRelation(uint8_t a, uint8_t b, uint8_t kind, const SourceLine& at, const Keys& keys, RelationLines& lines) {
  HouseRecord& house = Houses[a];
  for (std::size_t i = 0; i < RelatedHouseSlots; ++i) {
    if (house.relatedHouses[i] == b) at.Fail("houses " + keys[a] + " and " + keys[b] + " are related twice");
    if (house.relatedHouses[i] != NoHouse) continue;
    house.relatedHouses[i] = b;
    house.relationKind[i] = kind;
    lines[{a, b}] = &at;
    return;
  }
  at.Fail("house " + keys[a] + " has more than 8 related houses");
}

}  // namespace

void RelateHouses(const std::vector<const HouseSource*>& houses, const std::map<std::string, uint8_t>& ids) {
  // Keys by id, used only in error messages.
  Keys keys(HouseCount);
  for (const auto& [key, id] : ids) keys[id] = key;
  const auto houseId = [&](const SourceLine& at, const std::string& key) {
    const auto found = ids.find(key);
    if (found == ids.end()) at.Fail("house " + key + " is not in this scenario");
    return found->second;
  };
  RelationLines relationLines;
  // Keyed by the unordered pair, so a written attitude from a to b and one from b to a must agree.
  std::map<std::pair<int, int>, const SourceLine*> setBy;
  const auto setAttitude = [&](uint8_t a, uint8_t b, int value, const SourceLine& at, bool explicitValue) {
    const auto key = std::make_pair(std::min(a, b), std::max(a, b));
    if (explicitValue) {
      const auto prior = setBy.find(key);
      // The same value written from the other side is accepted; only a different value fails, and
      // the message names the earlier line.
      if (prior != setBy.end() && Houses[a].attitude[b] != value)
        at.Fail("attitude between " + keys[a] + " and " + keys[b] + " differs from " + prior->second->Where());
      setBy[key] = &at;
    }
    Houses[a].attitude[b] = Byte(value);
    Houses[b].attitude[a] = Byte(value);
  };
  for (std::size_t id = 0; id < houses.size(); ++id) {
    const uint8_t a = static_cast<uint8_t>(id);
    for (const auto& [at, key] : houses[id]->allies) {
      const uint8_t b = houseId(at, key);
      if (b == a) at.Fail("a house cannot ally with itself");
      // An alliance may be written on both sides.
      if (std::count(std::begin(Houses[a].relatedHouses), std::end(Houses[a].relatedHouses), b) &&
          std::count(std::begin(Houses[b].relatedHouses), std::end(Houses[b].relatedHouses), a))
        continue;
      AddRelation(a, b, 0, at, keys, relationLines);
      AddRelation(b, a, 0, at, keys, relationLines);
      // Not marked explicit, so a written attitude may later replace the 80 without a conflict.
      setAttitude(a, b, 80, at, false);
    }
    for (const auto& [at, key] : houses[id]->vassals) {
      const uint8_t b = houseId(at, key);
      // A house whose overlord is itself has no master yet; being named a vassal twice fails here.
      if (b == a || Houses[b].overlord != b) at.Fail("house " + key + " already has a master");
      AddRelation(a, b, 1, at, keys, relationLines);
      Houses[b].overlord = a;
      setAttitude(a, b, 70, at, false);
    }
  }
  // Subordination dissolves every tie of the new vassal, and a vassal sees the castles of others only
  // through its master's ties: a vassal has no allies or vassals of its own.
  for (std::size_t id = 0; id < houses.size(); ++id) {
    const HouseRecord& house = Houses[id];
    if (house.overlord == id) continue;
    // relationLines holds the line of every filled slot, so the error is blamed on the line that
    // created the tie.
    for (std::size_t i = 0; i < RelatedHouseSlots; ++i)
      if (house.relatedHouses[i] != NoHouse)
        relationLines.at({static_cast<uint8_t>(id), house.relatedHouses[i]})
            ->Fail("house " + keys[id] + " serves " + keys[house.overlord] + " and cannot have " +
                   (house.relationKind[i] == 0 ? "allies" : "vassals") + " of its own");
  }
  for (std::size_t id = 0; id < houses.size(); ++id)
    for (const auto& [key, value] : houses[id]->attitudes) {
      // All attitudes of one house are reported at the single line attitudesAt.
      const uint8_t b = houseId(houses[id]->attitudesAt, key);
      if (b == id) houses[id]->attitudesAt.Fail("a house's attitude toward itself is fixed");
      setAttitude(static_cast<uint8_t>(id), b, value, houses[id]->attitudesAt, true);
    }
}
