// Single corps at the end of a battle: home, surrender, or scattered.
#include "war/battle/battle_results_corps.h"

#include <algorithm>
#include <iterator>

#include "model/corps_rules.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "war/battle/battle_results.h"
#include "war/battle/human_side.h"
#include "war/siege/siege_groups.h"
#include "war/siege/siege_player.h"
#include "war/siege/siege_texts.h"

namespace {

constexpr uint8_t StatusOrdinary = 0;
constexpr uint8_t StatusFamily = 1;
constexpr uint8_t StatusLeaderA = 2;
constexpr uint8_t StatusNeverLeaves = 9;
constexpr uint8_t StipendCap = 250;
// TakeSurrenders clears this bit on every attacker before it starts, so each attacker escorts at
// most one surrendered corps per battle; corps taken in get it as well, so they never serve as
// escorts.
constexpr uint8_t EscortFlag = CorpsFlag::Assembling;  // an attacking corps that already escorts one

bool HasFreeGarrisonSlot(uint16_t castle) {
  return std::find(std::begin(Castles[castle].garrison), std::end(Castles[castle].garrison), NoCorps) !=
         std::end(Castles[castle].garrison);
}

// Puts the corps into the castle's last garrison entry; the castle must have room.
void PlaceInGarrison(uint16_t corps, uint16_t castle) {
  // The garrison is compacted on both sides of the write; callers check for a free entry first.
  CompactCastleCorps(castle);
  Castles[castle].garrison[GarrisonSlots - 1] = corps;
  CompactCastleCorps(castle);
  Corps[corps].castle = castle;
}

// Whether a castle may take a corps of the owner: for the independents, of the same band.
bool BelongsTo(uint16_t castle, uint8_t house, uint8_t band) {
  const CastleRecord& c = Castles[castle];
  return c.ownerHouse == house && (IsHouse(house) || c.indepBand == band);
}

// Tries the home castle if it still belongs to the house (same band for independents) and has
// room, then the first linked castle open for retreat if the house still owns home, then any
// castle of the house and band with room. The band is read from the home castle as it stands now.
uint16_t FindHome(uint16_t home, uint8_t house) {
  if (home >= CastleCount) return NoCastle;
  const uint8_t band = Castles[home].indepBand;
  if (BelongsTo(home, house, band) && HasFreeGarrisonSlot(home)) return home;
  if (Castles[home].ownerHouse == house) {
    const uint16_t linked = FirstRetreatCastle(home);
    if (linked != NoCastle) return linked;
  }
  for (uint16_t c = 0; c < CastleCount; ++c)
    if (BelongsTo(c, house, band) && HasFreeGarrisonSlot(c)) return c;
  return NoCastle;
}

int SumOfParts(const GeneralRecord& g) { return int{g.military} + g.intellect + g.politics + g.soldiers + g.guns; }

bool StatusA(const GeneralRecord& g) { return g.status == StatusLeaderA || g.status == StatusNeverLeaves; }

// Rank weighs four times prestige; the independents have none.
int64_t StandingOf(uint8_t house) {
  return IsHouse(house) ? int64_t{Houses[house].rank} * 4 + Houses[house].prestige : 0;
}

// The chance in 100 that the corps' leader gives himself up.
int64_t SurrenderChance(const GeneralRecord& leader, uint8_t attacker, uint8_t defender) {
  if (leader.status != StatusFamily) return 100 - (leader.loyalty / 10) * 5;
  if (!IsHouse(attacker)) return 0;
  const int64_t j = StandingOf(defender);
  const int64_t p = StandingOf(attacker) + 20;
  if (IsHouse(defender) && CountGarrisonedCastles(defender) > 1) return 0;
  return j < p ? 2 * (p - j) : 0;
}

// The attacking corps whose home will take the surrendered corps, NoCorps if none.
uint16_t FindEscort() {
  for (uint16_t c : BattleCastle().attackers) {
    if (c == NoCorps || (Corps[c].flags & EscortFlag) != 0) continue;
    const uint16_t home = Corps[c].castle;
    if (home < CastleCount && HasFreeGarrisonSlot(home)) return c;
  }
  return NoCorps;
}

void RemoveFromList(uint8_t house, uint16_t corps) {
  if (!IsHouse(house)) return;
  for (uint16_t& entry : Houses[house].corpsList)
    if (entry == corps) entry = NoCorps;
}

void AddToList(uint8_t house, uint16_t corps) {
  if (!IsHouse(house)) return;
  // Does nothing when the list is full; TakeSurrenders stops before that through
  // FindHouseCorpsSlot.
  uint16_t* free = std::find(std::begin(Houses[house].corpsList), std::end(Houses[house].corpsList), NoCorps);
  if (free != std::end(Houses[house].corpsList)) *free = corps;
}

// The corps k joins the attacker under the free record f of the attacker's band, into the free
// attacker slot (slot) or the escort's home.
void TakeIn(uint16_t k, uint16_t f, uint16_t slot, uint16_t escort) {
  const uint8_t attacker = SideHouse(AttackerSide());
  const uint8_t defender = SideHouse(DefenderSide());
  CastleRecord& castle = BattleCastle();
  // Worked out before the swap, while the corps still sits in record k.
  const bool head = IsHouse(defender) && Corps[k].members[0] == Houses[defender].headGeneral;

  RemoveFromList(defender, k);
  for (uint16_t& entry : castle.garrison)
    if (entry == k) entry = NoCorps;
  // The corps leaves the garrison and the defender's list before its record is swapped into f.
  CompactCastleCorps(static_cast<uint16_t>(BattleWork.castle));
  // From here on the surrendered corps lives in record f, and k holds what f held.
  SwapBytes(&Corps[k], &Corps[f], sizeof(CorpsRecord));
  AddToList(attacker, f);

  CorpsRecord& corps = Corps[f];
  // NewVassal marks a corps led by the defender's head.
  corps.flags = static_cast<uint8_t>(EscortFlag | (head ? CorpsFlag::NewVassal : 0));
  corps.lenderHouse = NoHouse;
  // A free attacker slot comes first; only without one is the escort's home used, and the escort
  // gets marked.
  if (slot != NoSlot) {
    castle.attackers[slot] = f;
  } else {
    Corps[escort].flags |= EscortFlag;
    PlaceInGarrison(f, Corps[escort].castle);
  }

  const int64_t rank = IsHouse(attacker) ? Houses[attacker].rank : 0;
  for (uint16_t member : corps.members) {
    if (member >= GeneralCount) continue;
    GeneralRecord& g = Generals[member];
    g.corps = f;
    // Stipend from the general's parts and the attacker's rank: a sum of 300 at rank 2 gives
    // 300*3/40 = 22, capped at 250.
    g.stipend = IsHouse(attacker) ? ClampTo<uint8_t>(SumOfParts(g) * (rank + 1) / 40, 0, StipendCap) : 0;
    g.loyalty = static_cast<uint8_t>(50 + Random(50));
    // Half the soldiers, rounded up: 7 become 4; guns are then halved and held to no more than the
    // soldiers.
    g.soldiers = static_cast<uint16_t>((g.soldiers + 1) / 2);
    g.guns = std::min<uint16_t>(static_cast<uint16_t>((g.guns + 1) / 2), g.soldiers);
    if (g.status == StatusFamily) g.status = StatusOrdinary;
  }
}

}  // namespace

void SendCorpsHome(uint16_t corps, uint8_t house) {
  const uint16_t home = FindHome(Corps[corps].castle, house);
  if (home == NoCastle)
    DisbandAsTheRest(corps, house);
  else
    PlaceInGarrison(corps, home);
}

void DisbandAsTheRest(uint16_t corps, uint8_t house) {
  // The corps is detached from its house first; its members are copied because the loop below
  // clears their slots.
  DetachCorps(house, corps, static_cast<uint16_t>(BattleWork.castle));
  uint16_t members[MemberSlots];
  std::copy(std::begin(Corps[corps].members), std::end(Corps[corps].members), members);
  for (uint16_t member : members) {
    if (member >= GeneralCount) continue;
    GeneralRecord& g = Generals[member];
    const uint8_t tone = house == SideHouse(1) ? ToneOf(1) : ToneOf(0);
    // Generals of status 2 or 9 always go; others go when Random(99) falls below three times their
    // loyalty tens (loyalty 80 gives 24). Both kinds are removed, each with its own notice.
    if (StatusA(g) || Random(99) < (g.loyalty / 10) * 3) {
      SiegeNotice(tone, StatusA(g) ? "%12sは退散しました" : "%12sは切腹しました", NameText(g.name).text);
      RemoveGeneral(member);
      continue;
    }
    SiegeNotice(tone, "%12sは城から落ち延びました", NameText(g.name).text);
    // He escapes as a masterless general.
    for (uint16_t& slot : Corps[corps].members)
      if (slot == member) slot = NoGeneral;
    g.corps = NoCorps;
    // Family status is kept only while the house keeps an heir slot for him.
    if (g.status == StatusFamily && FindHeirSlot(house, member) == NoSlot) g.status = StatusOrdinary;
    // Only ordinary generals keep a stipend: parts summing to 300 give 15.
    g.stipend = g.status != StatusOrdinary ? 0 : ClampTo<uint8_t>(SumOfParts(g) / 20, 0, StipendCap);
    g.soldiers = 1;
    g.guns = 0;
  }
  // The corps itself stays as an empty record in no castle with no flags.
  Corps[corps].castle = NoCastle;
  Corps[corps].flags = 0;
}

void TakeSurrenders() {
  const uint8_t attacker = SideHouse(AttackerSide());
  const uint8_t defender = SideHouse(DefenderSide());
  CastleRecord& castle = BattleCastle();
  for (uint16_t c : castle.attackers)
    if (c != NoCorps) Corps[c].flags &= static_cast<uint8_t>(~EscortFlag);
  // Independent attackers take surrenders only in a province whose indepFlag is set.
  if (!IsHouse(attacker) && Provinces[BattleWork.province].indepFlag == 0) return;

  uint16_t garrison[GarrisonSlots];
  // A copy, because TakeIn removes corps from the garrison while the loop runs.
  std::copy(std::begin(castle.garrison), std::end(castle.garrison), garrison);
  for (uint16_t k : garrison) {
    if (k == NoCorps) continue;
    // The loop ends for good once the attacking house has no free list entry or its band has no
    // free record.
    if (IsHouse(attacker) && FindHouseCorpsSlot(attacker, NoCorps) == NoSlot) break;
    const uint16_t f = FindFreeCorpsSlot(attacker);
    if (f == NoSlot) break;
    const GeneralRecord& leader = Generals[Corps[k].members[0]];
    // Leaders of status 2 or 9 never give themselves up to a house.
    if (StatusA(leader) && IsHouse(attacker)) continue;
    if (SurrenderChance(leader, attacker, defender) < Random(99) + 1) continue;
    const uint16_t slot = FindAttackingCorpsSlot(static_cast<uint16_t>(BattleWork.castle), NoCorps);
    const uint16_t escort = slot == NoSlot ? FindEscort() : NoCorps;
    // With no free attacker slot and no escort, the corps stays in the castle.
    if (slot == NoSlot && escort == NoCorps) continue;
    // A banished corps stays and shares the fate of the rest.
    if (IsHumanSide(AttackerSide())) {
      if (!PlayerTakesSurrender(Corps[k].members[0])) continue;
    } else {
      SiegeNotice(ToneOf(DefenderSide()), "%12s軍団は降伏しました", NameText(leader.name).text);
    }
    TakeIn(k, f, slot, escort);
  }
}
