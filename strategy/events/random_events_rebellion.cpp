// Disloyal men of a house: corps and single retainers who rise in a castle of their province for
// the independents, and newly submitted corps who break away with the castle they hold.

#include <algorithm>
#include <iterator>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/events/random_events.h"

namespace {

// The house's corps list as it stands, for walks that take corps out of it.
struct CorpsListCopy {
  // The copy is taken once, when the walk begins, so corps that PassCorpsToIndependents takes out
  // of the house during the walk do not shift the ids still to be visited.
  explicit CorpsListCopy(uint8_t house) {
    std::copy(std::begin(Houses[house].corpsList), std::end(Houses[house].corpsList), ids);
  }
  uint16_t ids[CorpsListSlots];
};

// An out-of-range castle gives NoProvince, which RestlessProvince then turns away, so callers need
// no check of their own.
uint8_t CastleProvince(uint16_t castle) { return castle < CastleCount ? FindCastleProvince(castle) : NoProvince; }

// Only a province whose indepFlag is set lets men rise; Defects sets it to 1 when a castle is
// taken.
bool RestlessProvince(uint8_t province) { return province < ProvinceCount && Provinces[province].indepFlag != 0; }

// Each member of the independents' record is armed and then raised to leader's guns; empty slots
// are skipped.
void ArmRebels(uint16_t corps, uint8_t province) {
  for (uint16_t member : Corps[corps].members) {
    if (member >= GeneralCount) continue;
    ArmIndependentLeader(member, province);
    RaiseToLeaderGuns(member);
  }
}

// The drawn value plus one must fall below the prestige, so the higher the prestige, the more
// often it loses a point.
void LosePrestigeByChance(HouseRecord& h) {
  if (Random(39) + 1 < h.prestige) --h.prestige;
}

// Whole corps led by ordinary retainers rise in the strongest empty castle of their province.
int CorpsRebellions(EventNews& news, uint8_t h) {
  int count = 0;
  const int rank = Houses[h].rank;
  for (uint16_t corps : CorpsListCopy(h).ids) {
    if (corps >= CorpsCount) continue;
    const uint16_t leader = Corps[corps].members[0];
    if (leader >= GeneralCount || Generals[leader].status != 0) continue;
    // Bigger corps, higher rank and loyalty all hold a rising back: four members in a house of
    // rank 2 with loyalty 50 give (4+2)*10+50 = 110, and the corps rises only if the two draws of
    // Random(80) sum above that.
    const int x = (CountCorpsMembers(corps) + rank) * 10 + Generals[leader].loyalty;
    const int urge = Random(80);
    if (x >= urge + Random(80)) continue;
    const uint8_t p = CastleProvince(Corps[corps].castle);
    if (!RestlessProvince(p)) continue;
    // Only a castle of this house with no garrison may be taken, even though the corps itself
    // stands elsewhere.
    const uint16_t castle =
        StrongestCastle(p, [h](uint16_t c) { return Castles[c].ownerHouse == h && !HasGarrison(c); });
    const uint16_t record = FindFreeCorpsSlot(Independents);
    // Without both a castle and a free record of the independents the corps stays loyal this turn.
    if (castle == NoCastle || record == NoSlot) continue;
    news.Open();
    char text[FormatSjisCap];
    FormatSjis(text, "%12s軍団が、%6s城で、謀叛を起こしました", GeneralDisplayName(leader).text,
               NameText(Castles[castle].name).text);
    news.Announce(text);
    news.Mark(p);
    // The corps is passed first, so GiveCastleToIndependents and ArmRebels work on the new record,
    // where its members now stand.
    PassCorpsToIndependents(h, corps, record, castle);
    GiveCastleToIndependents(castle, record);
    ArmRebels(record, p);
    news.Pause();
    ++count;
  }
  return count;
}

// Single retainers leave their corps for a random empty castle of the house in their province.
int RetainerRebellions(EventNews& news, uint8_t h) {
  int count = 0;
  const int rank = Houses[h].rank;
  for (uint16_t corps : CorpsListCopy(h).ids) {
    if (corps >= CorpsCount) continue;
    // Slot 0 is skipped; corps leaders are handled by CorpsRebellions.
    for (std::size_t slot = 1; slot < MemberSlots; ++slot) {
      const uint16_t general = Corps[corps].members[slot];
      if (general >= GeneralCount || Generals[general].status != 0) continue;
      // Unlike whole corps, size does not count here: loyalty 40 in a house of rank 3 gives 70.
      const int x = Generals[general].loyalty + rank * 10;
      const int urge = Random(80);
      if (x >= urge + Random(80)) continue;
      const uint8_t p = CastleProvince(Corps[corps].castle);
      if (!RestlessProvince(p)) continue;
      const ProvinceRecord& province = Provinces[p];
      // The castle is drawn from the province's range; if the drawn one is not the house's or is
      // garrisoned, this man does not rise this time.
      const uint16_t castle =
          static_cast<uint16_t>(province.firstCastle + Random(province.lastCastle - province.firstCastle));
      if (castle >= CastleCount || Castles[castle].ownerHouse != h || HasGarrison(castle)) continue;
      const uint16_t record = FindFreeCorpsSlot(Independents);
      if (record == NoSlot) continue;
      news.Open();
      char text[FormatSjisCap];
      FormatSjis(text, "%12sが、%6s城で、謀叛を起こしました", GeneralDisplayName(general).text,
                 NameText(Castles[castle].name).text);
      news.Announce(text);
      news.Mark(p);
      // The gap left in the old corps is closed by SortCorpsMembers after the walk, so slot
      // indexes stay fixed while the loop runs.
      Corps[corps].members[slot] = NoGeneral;
      StartCorps(record, general, castle);
      GiveCastleToIndependents(castle, record);
      ArmRebels(record, p);
      news.Pause();
      ++count;
    }
  }
  for (uint16_t corps : Houses[h].corpsList) SortCorpsMembers(corps);
  return count;
}

void Rebellions(EventAccess& events) {
  // In 1560 the chance is (1620-1560)/2 = 30; from 1617 on it stays 1.
  const int chance = Game.year < 1618 ? (1620 - Game.year) / 2 : 1;
  if (Random(99) >= chance) return;
  const uint8_t h = RandomLivingHouse();
  if (h == NoHouse) return;
  EventNews news(events, RandomEventPicture::Rebellion, BadNewsMusic);
  // Both kinds of rising fall on the same house, and their sum drives the penalties below.
  const int count = CorpsRebellions(news, h) + RetainerRebellions(news, h);
  // Nothing happened, so the news was never opened and is not closed.
  if (count == 0) return;
  for (uint8_t other = 0; other < HouseCount; ++other)
    if (other != h && Houses[other].headGeneral != NoGeneral) ChangeAttitudeBothWays(h, other, -(count / 2));
  LosePrestigeByChance(Houses[h]);
  news.Close();
}

// The except corps is ignored, so a defector's own leader does not block its castle; any other
// leader whose status is not 0 does.
bool OnlyOrdinaryLeaders(uint16_t castle, uint16_t except) {
  for (uint16_t corps : Castles[castle].garrison) {
    if (corps >= CorpsCount || corps == except) continue;
    const uint16_t leader = Corps[corps].members[0];
    if (leader < GeneralCount && Generals[leader].status != 0) return false;
  }
  return true;
}

// The castle a defecting corps takes: its own, unless a leader of the family stands there too; then
// the house's castle of the same province with room and only ordinary leaders, the one whose first
// two corps have the most soldiers.
uint16_t DefectorsCastle(uint8_t h, uint16_t corps) {
  const uint16_t own = Corps[corps].castle;
  if (own >= CastleCount) return NoCastle;
  if (OnlyOrdinaryLeaders(own, corps)) return own;
  const uint8_t p = FindCastleProvince(own);
  if (p >= ProvinceCount) return NoCastle;
  uint16_t best = NoCastle;
  int most = -1;
  ForEachCastle(p, [&](uint16_t c) {
    const CastleRecord& castle = Castles[c];
    // A castle needs its last garrison slot free and only ordinary leaders; among those, strict >
    // keeps the first one on a tie.
    if (castle.ownerHouse != h || castle.garrison[GarrisonSlots - 1] != NoCorps || !OnlyOrdinaryLeaders(c, NoCorps))
      return;
    const int soldiers = CountCorpsSoldiers(castle.garrison[0]) + CountCorpsSoldiers(castle.garrison[1]);
    if (soldiers > most) best = c, most = soldiers;
  });
  return best;
}

int FreeIndependentRecords() {
  const CorpsBand band = CorpsBandOf(Independents);
  int free = 0;
  for (uint16_t c = band.first; c < band.end; ++c) free += Corps[c].members[0] == NoGeneral;
  return free;
}

// The corps and every corps of the castle it takes go over to the independents.
bool Defects(EventNews& news, uint8_t h, uint16_t corps) {
  const uint16_t castle = DefectorsCastle(h, corps);
  if (castle == NoCastle) return false;
  // Corps already in the castle go along: two corps there and a defector coming from elsewhere
  // need three free records.
  const int going = CountCastleCorps(castle) + (Corps[corps].castle == castle ? 0 : 1);
  if (FreeIndependentRecords() < going) return false;
  const uint16_t leader = Corps[corps].members[0];
  const uint8_t p = FindCastleProvince(castle);
  news.Open();
  char text[FormatSjisCap];
  FormatSjis(text, "%12sが、%8s家を離反しました", GeneralDisplayName(leader).text, HouseName(h).display);
  news.Announce(text);
  news.Mark(p);
  news.Pause();
  FormatSjis(text, "%12sは、%6s城を占領しました", GeneralDisplayName(leader).text, NameText(Castles[castle].name).text);
  news.Note(text);
  // Marking the province restless lets later risings there pass RestlessProvince.
  Provinces[p].indepFlag = 1;
  CastleRecord& taken = Castles[castle];
  taken.level = static_cast<uint8_t>(std::min(taken.level + 5, static_cast<int>(taken.levelMax)));
  taken.provisions = 100;
  // The move comes before the garrison is copied, so the defector is among the corps passed on.
  if (Corps[corps].castle != castle) MoveCorpsBetweenCastles(corps, Corps[corps].castle, castle);
  uint16_t garrison[GarrisonSlots];
  // The garrison is copied because PassCorpsToIndependents changes it as each corps leaves.
  std::copy(std::begin(taken.garrison), std::end(taken.garrison), garrison);
  uint16_t first = NoSlot;
  for (uint16_t k : garrison) {
    if (k >= CorpsCount) continue;
    // The count of free records checked above is what leaves one for each corps passed here.
    const uint16_t record = FindFreeCorpsSlot(Independents);
    PassCorpsToIndependents(h, k, record, castle);
    for (uint16_t member : Corps[record].members)
      if (member < GeneralCount) ArmIndependentLeader(member, p);
    if (first == NoSlot) first = record;
  }
  // The first new record becomes the castle's holder.
  GiveCastleToIndependents(castle, first);
  return true;
}

void Defections(EventAccess& events) {
  if (Random(99) >= 10) return;
  const uint8_t h = RandomLivingHouse();
  if (h == NoHouse) return;
  EventNews news(events, RandomEventPicture::Defection, BadNewsMusic);
  const int rank = Houses[h].rank;
  bool any = false;
  for (uint16_t corps : CorpsListCopy(h).ids) {
    // Only corps flagged NewVassal, as RefugeeHeir marks its refugees, may defect.
    if (corps >= CorpsCount || (Corps[corps].flags & CorpsFlag::NewVassal) == 0) continue;
    const uint16_t leader = Corps[corps].members[0];
    if (leader >= GeneralCount) continue;
    // Loyalty 60 in a house of rank 2 gives 80, so the corps defects only when Random(150) + 50
    // exceeds 80.
    if (Generals[leader].loyalty + rank * 10 >= Random(150) + 50) continue;
    // any records whether at least one defection went through; a refused one returns false.
    any |= Defects(news, h, corps);
  }
  if (!any) return;
  LosePrestigeByChance(Houses[h]);
  news.Close();
}

}  // namespace

void RebellionEvents(EventAccess& events) { Rebellions(events); }
void DefectionEvents(EventAccess& events) { Defections(events); }
