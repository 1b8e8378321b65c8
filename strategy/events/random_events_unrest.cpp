// Uprisings: peasants of a discontented province rise, and a local man may take a castle for the
// independents; from 1550 to 1585 the temple followers of their provinces rise and may seize one.

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/ikko_tables.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/events/random_events.h"

namespace {

constexpr uint16_t GunLimit = 250;
constexpr uint16_t TripleGunsGeneral = 470;
constexpr char FollowersName[] = " 一向一揆   ";  // the name of the followers' placeholder generals
constexpr std::size_t NameBytes = 12;
// The check ties NameBytes to the name's length, so memcmp compares exactly the whole name.
static_assert(sizeof FollowersName - 1 == NameBytes);

using Client = TGxMDIClient;

// The first waiting local man of the province who may lead its peasants.
uint16_t LocalLeader(uint8_t province) {
  // The lowest id wins: a general with no corps and no house, who appears in this province and has
  // already appeared.
  for (uint16_t id = 0; id < GeneralCount; ++id) {
    const GeneralRecord& g = Generals[id];
    if (g.corps == NoCorps && g.appearProvince == province && g.appearHouse == NoHouse && HasAppeared(g)) return id;
  }
  return NoGeneral;
}

void RaiseLevel(CastleRecord& castle) {
  castle.level = static_cast<uint8_t>(std::min(castle.level + 5, static_cast<int>(castle.levelMax)));
}

// A local man takes a castle of the owner for the independents.
void LeaderRises(EventNews& news, uint8_t s, uint8_t owner) {
  const uint16_t r =
      StrongestCastle(s, [owner](uint16_t c) { return Castles[c].ownerHouse == owner && !HasGarrison(c); });
  const uint16_t g = LocalLeader(s);
  // A rising needs an empty castle of the owner, a local man and a province marked restless.
  if (r == NoCastle || g == NoGeneral || Provinces[s].indepFlag == 0) return;
  const uint16_t corps = FindFreeCorpsSlot(Independents);
  if (corps == NoSlot) return;
  // Against the player's house the man rises on a draw of 50 or more, against others only above
  // 74.
  if (owner == Game.playerHouse ? Random(99) < 50 : Random(99) <= 74) return;
  char text[FormatSjisCap];
  FormatSjis(text, "%12sが、%6s城で蜂起しました", GeneralDisplayName(g).text, NameText(Castles[r].name).text);
  news.Announce(text);
  StartCorps(corps, g, r);
  GiveCastleToIndependents(r, corps);
  RaiseLevel(Castles[r]);
  ArmIndependentLeader(g, s);
  news.Pause();
}

void PeasantUprising(EventNews& news, uint8_t s) {
  ProvinceRecord& p = Provinces[s];
  UpdateProvinceOwner(s);
  if (p.ownerHouse == NoHouse) return;
  // With residents at 40, n is 21: a must fall below 21 and b may be at most 21 - a, so a = 5
  // allows b up to 16.
  const int n = 61 - p.residents;
  const int a = 1 + Random(29);
  const int b = 1 + Random(59);
  if (a >= n || b > n - a) return;
  news.Open();
  char text[FormatSjisCap];
  FormatSjis(text, "%6s国で、一揆が起きました", NameText(p.name).text);
  news.Announce(text);
  news.Mark(s);
  // The raised residents make the next uprising here less likely, as n shrinks.
  p.residents = static_cast<uint8_t>(std::min(p.residents + 1 + Random(9), 100));
  Client::ScaleProvince(s, 100 - Random(20), 100, 100);
  ForEachCastle(s, [](uint16_t c) {
    const int level = 100 - Random(20);
    Client::ScaleCastle(c, level, 100, 80 - Random(20));
  });
  news.Pause();
  // LeaderRises gets the owner as refreshed by UpdateProvinceOwner above.
  LeaderRises(news, s, p.ownerHouse);
}

bool IsFollowerPlaceholder(const GeneralRecord& g) {
  return g.status == 2 && g.corps == NoCorps && std::memcmp(g.name, FollowersName, NameBytes) == 0;
}

// Up to unrest generals for the followers' force: their leader first from unrest 2, then the
// placeholders in id order. Returns how many.
int GatherFollowers(int unrest, uint16_t (&force)[MemberSlots]) {
  int count = 0;
  const uint16_t leader = Game.eventIds[0];
  // The event's leader joins only at unrest 2 or more and only while he has no corps.
  if (unrest >= 2 && leader < GeneralCount && Generals[leader].corps == NoCorps) force[count++] = leader;
  // The walk stops when unrest or MemberSlots generals are found, whichever comes first.
  for (uint16_t id = 0; id < GeneralCount && count < unrest && count < static_cast<int>(MemberSlots); ++id)
    if (id != leader && IsFollowerPlaceholder(Generals[id])) force[count++] = id;
  return count;
}

// The followers' guns come from the province's gun trade.
void ArmFollower(uint16_t general, uint8_t province) {
  ArmIndependentLeader(general, province);
  GeneralRecord& g = Generals[general];
  const int level = Provinces[province].gunLevel;
  // Gun level 4 gives 3 guns, levels 0 and 1 give none; TripleGunsGeneral gets three times as
  // many.
  const int guns = (level < 2 ? 0 : level - 1) * (general == TripleGunsGeneral ? 3 : 1);
  g.guns = static_cast<uint16_t>(std::min({guns, static_cast<int>(g.soldiers), static_cast<int>(GunLimit)}));
}

}  // namespace

uint8_t TGxMDIClient::IkkoUprising(uint8_t province, uint8_t first, int list) {
  ProvinceRecord& p = Provinces[province];
  UpdateProvinceOwner(province);
  // Returning first unchanged keeps the caller's record of whether the news is open.
  if (p.ownerHouse == NoHouse) return first;
  const int unrest = IkkoUnrest(list, Game.year);
  if (unrest == 0) return first;
  const int calm = Random(49) + Random(49);
  // At unrest 3 the uprising needs 120 to reach the two calm draws, Random(119) and the residents
  // together.
  if (unrest * 10 + 90 < calm + Random(119) + p.residents) return first;

  EventNews news(*events, RandomEventPicture::IkkoUprising, BadNewsMusic);
  // Only the first uprising of the pass opens the news; later ones announce in the window already
  // open.
  if (first == 1) {
    news.Open();
    first = 0;
  }
  char text[FormatSjisCap];
  FormatSjis(text, "%6s国で、一向一揆が起きました", NameText(p.name).text);
  news.Announce(text);
  news.Mark(province);
  p.residents = static_cast<uint8_t>(std::min(p.residents + 1 + Random(9), 100));
  ScaleProvince(province, 100 - Random(20), 100, 100);
  p.harvest = ReducedBy(p.harvest, 10 + Random(20));
  uint16_t target = NoCastle;
  ForEachCastle(province, [&](uint16_t c) {
    ScaleCastle(c, 100, 100, 80 - Random(20));
    ForEachGarrisonMember(c, [](GeneralRecord& g) {
      g.soldiers = ReducedBy(g.soldiers, 10 + Random(10));
      // Guns are trimmed to the reduced soldiers.
      g.guns = std::min(g.guns, g.soldiers);
    });
    // The target is the first castle of the owner with no garrison.
    if (target == NoCastle && Castles[c].ownerHouse == p.ownerHouse && !HasGarrison(c)) target = c;
  });
  news.Pause();

  // The seizure chance is unrest*10 + 20: unrest 3 gives 50 in 100.
  if (target == NoCastle || Random(99) >= unrest * 10 + 20) return first;
  const uint16_t corps = FindFreeCorpsSlot(Independents);
  if (corps == NoSlot) return first;
  uint16_t force[MemberSlots] = {NoGeneral, NoGeneral, NoGeneral, NoGeneral};
  const int count = GatherFollowers(unrest, force);
  if (count == 0) return first;
  // StartCorps sets up the corps under force[0]; the loop then fills every member slot, the
  // leader's included.
  StartCorps(corps, force[0], target);
  for (int i = 0; i < count; ++i) {
    Corps[corps].members[i] = force[i];
    Generals[force[i]].corps = corps;
    ArmFollower(force[i], province);
  }
  GiveCastleToIndependents(target, corps);
  Castles[target].provisions = 100;
  FormatSjis(text, "%6s城は、一向一揆に占領されました", NameText(Castles[target].name).text);
  news.Announce(text);
  news.Pause();
  return first;
}

void UprisingEvents(TGxMDIClient& game) {
  EventNews peasants(game.Events(), RandomEventPicture::Uprising, BadNewsMusic);
  // Only provinces with fewer than 60 residents are tried, so n in PeasantUprising is at least 2.
  for (uint8_t s = 0; s < ProvinceCount; ++s)
    if (Provinces[s].residents < 60) PeasantUprising(peasants, s);
  peasants.Close();

  // Follower uprisings come only from 1550 through 1585, both years included.
  if (Game.year < 1550 || Game.year > 1585) return;
  uint8_t first = 1;
  // The two province lists are told apart by the list index given to IkkoUnrest.
  for (uint8_t p : IkkoProvincesA) first = game.IkkoUprising(p, first, 0);
  for (uint8_t p : IkkoProvincesB) first = game.IkkoUprising(p, first, 1);
  // first is 0 only if some follower uprising took place.
  if (first == 0) game.Events().Post(new PicEvent2());
}
