/*
 * Deals a house's generals into planned corps and shares a corps budget among houses. PlaceGeneral
 * is called once per general and appends to the shared plans vector, which later calls read back
 * through the castle counts. ShareCorps yields the limit that each house's calls pass in.
 */
#include "tools/mkdata/corps_plan.h"

#include <algorithm>

#include "model/world_tables.h"

void PlaceGeneral(std::vector<CorpsPlan>& plans, const Geography& geo, const HouseSource& h, uint16_t general,
                  int castle, std::size_t limit, const SourceLine& at) {
  const auto corpsAt = [&](uint16_t c) {
    return static_cast<int>(
        std::count_if(plans.begin(), plans.end(), [&](const CorpsPlan& p) { return p.castle == c; }));
  };
  if (castle >= 0) {
    if (std::find(h.castles.begin(), h.castles.end(), castle) == h.castles.end())
      at.Fail("castle " + geo.castles[castle].key + " does not belong to the house");
    for (CorpsPlan& plan : plans)
      if (plan.castle == castle && plan.members.size() < MemberSlots) {
        plan.members.push_back(general);
        return;
      }
    // corpsAt counts the plans at the castle, so a named castle holds at most GarrisonSlots corps.
    // Reaching this line means every corps already there has MemberSlots members.
    if (corpsAt(static_cast<uint16_t>(castle)) >= static_cast<int>(GarrisonSlots)) at.Fail("no room in the castle");
    plans.push_back({static_cast<uint16_t>(castle), {general}});
    return;
  }
  if (plans.size() < limit)
    for (uint16_t c : h.castles)
      if (corpsAt(c) == 0) {
        plans.push_back({c, {general}});
        return;
      }
  // On a tie the earliest plan wins, since only a strictly smaller size replaces it.
  CorpsPlan* smallest = nullptr;
  for (CorpsPlan& plan : plans)
    if (plan.members.size() < MemberSlots && (!smallest || plan.members.size() < smallest->members.size()))
      smallest = &plan;
  if (smallest) {
    smallest->members.push_back(general);
    return;
  }
  for (uint16_t c : h.castles)
    if (corpsAt(c) < static_cast<int>(GarrisonSlots)) {
      plans.push_back({c, {general}});
      return;
    }
  at.Fail("the house's castles have no room for another corps");
}

std::vector<std::size_t> ShareCorps(const std::vector<const HouseSource*>& houses, std::size_t room) {
  std::vector<std::size_t> wanted;
  std::size_t total = 0;
  for (const HouseSource* h : houses) {
    std::size_t serving = 1 + static_cast<std::size_t>(h->inventedRetainers);
    for (const GeneralRef& ref : h->family) serving += ref.appearYear == 0;
    for (const GeneralRef& ref : h->retainers) serving += ref.appearYear == 0;
    // Serving counts the head, the invented retainers and those present from the start (appearYear
    // 0), halved and rounded up, then capped by the castle count; e.g. 5 serving with 4 castles
    // gives 3.
    wanted.push_back(std::min(h->castles.size(), (serving + 1) / 2));
    total += wanted.back();
  }
  for (std::size_t& w : wanted)
    if (total > room) w = std::max<std::size_t>(1, w * room / total);
  return wanted;
}
