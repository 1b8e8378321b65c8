// A family quarrel: an ageing head gives way to an abler son of the family, retires, and his place
// in the family goes to a new man; the house's retainers and neighbours think less of it.

#include <algorithm>
#include <iterator>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/events/random_events.h"

namespace {

// The corps of a serving general when it stands in one of the house's castles, else NoCorps.
uint16_t CorpsAtHome(uint8_t house, uint16_t general) {
  if (general >= GeneralCount) return NoCorps;
  const uint16_t corps = Generals[general].corps;
  if (corps >= CorpsCount) return NoCorps;
  const uint16_t castle = Corps[corps].castle;
  return castle < CastleCount && Castles[castle].ownerHouse == house ? corps : NoCorps;
}

bool HeadFailing(const GeneralRecord& head) { return head.age > 50 || head.lifespan < head.age + 3; }

// The ablest of the family at home besides the head; the first on a tie.
uint16_t Challenger(uint8_t house) {
  const HouseRecord& h = Houses[house];
  uint16_t best = NoGeneral;
  for (uint16_t g : h.heirs) {
    if (g >= GeneralCount || g == h.headGeneral || Generals[g].status != 1 || CorpsAtHome(house, g) == NoCorps)
      continue;
    if (best == NoGeneral || SuccessionScore(g) > SuccessionScore(best)) best = g;
  }
  return best;
}

void Note(EventNews& news, const char* format, uint16_t general) {
  char text[FormatSjisCap];
  FormatSjis(text, format, GeneralDisplayName(general).text);
  news.Note(text);
}

// The retired head keeps a family entry only where one is free.
void RetireHead(uint8_t house, uint16_t old) {
  HouseRecord& h = Houses[house];
  const uint16_t slot = FindHeirSlot(house, old);
  if (slot != NoSlot) {
    h.heirs[slot] = NoGeneral;
    CompactHeirSlots(house);
  }
  if (h.heirs[HeirSlots - 1] == NoGeneral) {
    h.heirs[HeirSlots - 1] = old;
    CompactHeirSlots(house);
  }
}

void Quarrel(EventAccess& events, uint8_t house, uint16_t k) {
  HouseRecord& h = Houses[house];
  const uint16_t old = h.headGeneral;
  EventNews news(events, RandomEventPicture::FamilyQuarrel, BadNewsMusic);
  news.Open();
  news.MarkHouse(house);
  char text[FormatSjisCap];
  FormatSjis(text, "%6s家で、御家騒動がありました", HouseName(house).stored);
  news.Note(text);
  h.headGeneral = k;
  RetireHead(house, old);
  Note(news, "%12sが新しい当主になりました", k);
  Note(news, "%12sは、隠居しました", old);
  Generals[old].status = 1;
  MakeRandomGeneral(old);
  Generals[old].status = 1;
  Note(news, "代わりに%14sが、登場しました", old);
  SortCorpsMembers(Generals[k].corps);
  SortCorpsMembers(Generals[old].corps);
  for (uint16_t corps : h.corpsList) {
    if (corps >= CorpsCount) continue;
    for (uint16_t member : Corps[corps].members)
      if (member < GeneralCount && Generals[member].status != 1)
        Generals[member].loyalty = ReducedBy(Generals[member].loyalty, 1 + Random(9));
  }
  for (uint8_t other = 0; other < HouseCount; ++other)
    if (other != house && Houses[other].headGeneral != NoGeneral)
      ChangeAttitudeBothWays(house, other, -(1 + Random(4)));
  news.Close();
}

void FamilyQuarrels(EventAccess& events) {
  if (Random(99) >= 25) return;
  for (uint8_t house = 0; house < HouseCount; ++house) {
    const uint16_t head = Houses[house].headGeneral;
    if (CorpsAtHome(house, head) == NoCorps || !HeadFailing(Generals[head])) continue;
    const uint16_t k = Challenger(house);
    if (k == NoGeneral || SuccessionScore(head) >= SuccessionScore(k) || Random(100) > 20) continue;
    Quarrel(events, house, k);
  }
}

}  // namespace

void FamilyQuarrelEvents(EventAccess& events) { FamilyQuarrels(events); }
