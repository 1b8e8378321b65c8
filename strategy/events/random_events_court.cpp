// The houses' fortunes: envoys of the court to rich houses, the heir of a fallen house who seeks
// refuge with the largest one, vassals who break away, and fallen houses restored by their family.

#include <algorithm>

#include "model/corps_rules.h"
#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/events/random_events.h"
#include "strategy/turns/living_houses.h"

namespace {

constexpr uint8_t MaxPrestige = 25;
constexpr uint8_t CapitalProvince = 33;
constexpr int MaxHostCorps = 62;  // the host needs room for two more corps
constexpr uint8_t RefugeeWaiting = 60, RefugeePlaced = 50;

void RaisePrestige(HouseRecord& h, int by) {
  h.prestige = static_cast<uint8_t>(std::min(h.prestige + by, +MaxPrestige));
}

// The house's attitude toward every other house moves by delta, both ways.
void ChangeAttitudesToAll(uint8_t house, int delta) {
  for (uint8_t other = 0; other < HouseCount; ++other)
    if (other != house) ChangeAttitudeBothWays(house, other, delta);
}

// A house at the top of the court is passed over: with every title it may hope for, or below the
// titles of the capital without holding it. No title at all counts below every title.
bool CourtPassesOver(uint8_t house) {
  const HouseRecord& h = Houses[house];
  if (h.prestige != MaxPrestige) return false;
  const int title = h.courtTitle == NoCourtTitle ? -1 : h.courtTitle;
  return title >= 38 || (title < 36 && Provinces[CapitalProvince].ownerHouse != house);
}

void CourtEnvoys(EventAccess& events) {
  if (Random(99) >= 25) return;
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!IsLivingHouse(h) || CourtPassesOver(h)) continue;
    HouseRecord& house = Houses[h];
    const uint32_t p = house.prestige;
    HouseKoku(h);
    if ((p + 1) * (p + 1) * 10 >= house.totalKoku || house.money <= 2 * p * p * 10) continue;
    EventNews news(events, RandomEventPicture::CourtEnvoy, GoodNewsMusic);
    news.Open();
    const HouseName name(h);
    char text[FormatSjisCap];
    FormatSjis(text, "%6s家に、朝廷からの特使が来ました", name.stored);
    news.Announce(text);
    news.MarkHouse(h);
    house.money -= p * p * 10;
    news.Pause();
    ChangeAttitudesToAll(h, 1);
    RaisePrestige(house, 1);
    const uint8_t old = house.courtTitle;
    house.courtTitle = CourtTitleGranted(h);
    if (house.courtTitle != old) {
      FormatSjis(text, "%6s家は朝廷から %s の官位を与えられました", name.stored, CourtTitles[house.courtTitle]);
      news.Note(text);
    }
    news.Close();
  }
}

// The largest house (by its koku afresh) whose head serves and that has room for two more corps.
uint8_t RefugeeHost() {
  uint8_t host = NoHouse;
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!IsLivingHouse(h) || CountHouseCorps(h) > MaxHostCorps) continue;
    HouseKoku(h);
    if (host == NoHouse || Houses[h].totalKoku > Houses[host].totalKoku) host = h;
  }
  return host;
}

bool HasTwoFreeEntries(uint16_t castle) { return castle < CastleCount && Castles[castle].garrison[1] == NoCorps; }

// The castle of the host head's corps, else the last castle linked to it that the host owns, with
// room for two corps.
uint16_t RefugeeCastle(uint8_t host) {
  const uint16_t home = Corps[Generals[Houses[host].headGeneral].corps].castle;
  if (home >= CastleCount) return NoCastle;
  if (HasTwoFreeEntries(home)) return home;
  uint16_t found = NoCastle;
  for (uint16_t link : Castles[home].links) {
    const uint16_t next = LinkCastle(link);
    if (next < CastleCount && Castles[next].ownerHouse == host && HasTwoFreeEntries(next)) found = next;
  }
  return found;
}

// The free records of the host's band, [first, second) or NoSlot; the second only when needed.
bool FindTwoFreeRecords(uint8_t host, bool needSecond, uint16_t& first, uint16_t& second) {
  const CorpsBand band = CorpsBandOf(host);
  first = second = NoSlot;
  for (uint16_t c = band.first; c < band.end; ++c) {
    if (Corps[c].members[0] != NoGeneral) continue;
    if (first == NoSlot)
      first = c;
    else if (second == NoSlot)
      second = c;
  }
  return first != NoSlot && (!needSecond || second != NoSlot);
}

void EnterHouse(uint8_t house, uint16_t corps) { Houses[house].corpsList[FindHouseCorpsSlot(house, NoCorps)] = corps; }

void RefugeeHeir(EventAccess& events) {
  const uint8_t patron = Game.eventHouse;
  const uint16_t heir = Game.eventIds[1];
  if (patron >= HouseCount || Houses[patron].headGeneral != NoGeneral || Game.year <= 1559) return;
  if (heir >= GeneralCount || Generals[heir].appearYear != RefugeeWaiting || Generals[heir].corps != NoCorps) return;
  if (Random(99) >= 10) return;
  const uint8_t host = RefugeeHost();
  if (host == NoHouse) return;
  const uint16_t castle = RefugeeCastle(host);
  if (castle == NoCastle) return;
  uint16_t retainers[MemberSlots - 1];
  int count = 0;
  for (int i = 2; i < 5; ++i) {
    const uint16_t id = Game.eventIds[i];
    if (id < GeneralCount && id != heir && Generals[id].corps == NoCorps) retainers[count++] = id;
  }
  uint16_t first, second;
  if (!FindTwoFreeRecords(host, count > 0, first, second)) return;

  EventNews news(events, RandomEventPicture::Refugee, GoodNewsMusic);
  news.Open();
  char text[FormatSjisCap];
  FormatSjis(text, "滅亡した家の遺児が、%8s家を頼って落ち延びて来ました", HouseName(host).display);
  news.Announce(text);
  news.MarkHouse(host);
  HouseRecord& h = Houses[host];
  h.money /= 2;
  RaisePrestige(h, 2);
  ChangeAttitudesToAll(host, 5);

  StartCorps(first, heir, castle);
  Corps[first].flags = CorpsFlag::NewVassal;
  EnterHouse(host, first);
  Generals[heir].appearYear = RefugeePlaced;
  if (count > 0) {
    StartCorps(second, retainers[0], castle);
    for (int i = 0; i < count; ++i) {
      Corps[second].members[i] = retainers[i];
      Generals[retainers[i]].corps = second;
      Generals[retainers[i]].appearYear = RefugeePlaced;
    }
    EnterHouse(host, second);
  }
  news.Pause();
  news.Close();
}

// A vassal breaks away when it has grown as large as its overlord, or by its feelings toward him.
void Independence(EventAccess& events) {
  if (Random(100) >= 50) return;
  for (uint8_t i = 0; i < HouseCount; ++i) {
    HouseRecord& vassal = Houses[i];
    const uint8_t o = vassal.overlord;
    if (vassal.headGeneral == NoGeneral || i == Game.playerHouse || o == i || o >= HouseCount) continue;
    if (vassal.totalKoku < Houses[o].totalKoku) {
      const int doubt = Random(50);
      if (doubt + Random(50) < vassal.attitude[o] + 50) continue;
    }
    EventNews news(events, RandomEventPicture::Independence, BadNewsMusic);
    news.Open();
    news.MarkHouse(i);
    char text[FormatSjisCap];
    FormatSjis(text, "%8s家は、%8s家から独立しました", HouseName(i).display, HouseName(o).display);
    news.Note(text);
    BreakHouseRelation(i, o);
    for (uint8_t other = 0; other < HouseCount; ++other) {
      if (other == i) continue;
      const int loss = other == o ? 5 + Random(5) : Random(5);
      ChangeAttitudeBothWays(i, other, -loss);
    }
    news.Close();
  }
}

bool WaitsToRestore(const GeneralRecord& g, uint16_t id) {
  const uint8_t h = g.appearHouse;
  return g.status == 1 && HasAppeared(g) && g.corps == NoCorps && g.appearProvince == NoProvince && h < HouseCount &&
         Houses[h].headGeneral == NoGeneral && FindHeirSlot(h, id) != NoSlot;
}

void TakeCastleForHouse(uint16_t castle, uint8_t house) {
  CastleRecord& c = Castles[castle];
  c.ownerHouse = house;
  c.indepBand = NoHouse;
  c.level = static_cast<uint8_t>(std::min(c.level + 5, static_cast<int>(c.levelMax)));
  c.provisions = 100;
}

// A son of a fallen house raises its banner in the province it aimed at, held by a middling house.
void Restorations(EventAccess& events) {
  if (Random(99) >= 10) return;
  EventNews news(events, RandomEventPicture::Restoration, BadNewsMusic);
  for (uint16_t id = 0; id < GeneralCount; ++id) {
    GeneralRecord& g = Generals[id];
    if (!WaitsToRestore(g, id)) continue;
    const uint8_t h = g.appearHouse;
    const uint8_t p = Houses[h].aiProvinces[0];
    if (p >= ProvinceCount) continue;
    const uint8_t owner = Provinces[p].ownerHouse;
    if (owner >= HouseCount || (Houses[owner].rank != 2 && Houses[owner].rank != 3)) continue;
    if (Random(99) >= (100 - Provinces[p].residents) / 8) continue;
    const uint16_t castle = StrongestCastle(p, [](uint16_t c) { return !HasGarrison(c); });
    const uint16_t corps = FindFreeCorpsSlot(h);
    if (castle == NoCastle || corps == NoSlot || FindHouseCorpsSlot(h, NoCorps) == NoSlot) continue;
    news.Open();
    char text[FormatSjisCap];
    FormatSjis(text, "%12sが、%6s城で、御家再興の旗を上げました", GeneralDisplayName(id).text,
               NameText(Castles[castle].name).text);
    news.Note(text);
    news.Mark(p);
    Houses[h].headGeneral = id;
    StartCorps(corps, id, castle);
    EnterHouse(h, corps);
    TakeCastleForHouse(castle, h);
    for (uint16_t link : Castles[castle].links) {
      const uint16_t next = LinkCastle(link);
      if (next < CastleCount && !HasGarrison(next) && Random(100) >= 50) TakeCastleForHouse(next, h);
    }
    ArmIndependentLeader(id, p);
    RaiseToLeaderGuns(id);
  }
  news.Close();
}

}  // namespace

void CourtAndRefugeeEvents(EventAccess& events) {
  CourtEnvoys(events);
  RefugeeHeir(events);
}

void IndependenceEvents(EventAccess& events) { Independence(events); }
void RestorationEvents(EventAccess& events) { Restorations(events); }
