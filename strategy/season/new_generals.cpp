// Generals who wait out of service come into play: heirs and retainers join their house at its
// head's castle, others turn up in a castle of their province. The player decides on each retainer
// offered to him; a computer house takes one while it has soldiers for him, or when he is excellent.

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/season/season_news.h"
#include "strategy/season/season_update.h"

namespace {

constexpr int EntryChance = 25;    // in 100, each season
constexpr uint8_t EventYear = 50;  // the year the refugee-heir event gives its four generals
constexpr uint8_t Highlighted = 2;
constexpr uint8_t Plain = 4;

struct Placement {
  uint16_t castle = NoCastle;
  uint8_t owner = Independents;
  uint16_t corps = NoCorps;  // the free record he will lead
};

bool HasFreeListSlot(uint8_t house) { return house >= HouseCount || FindHouseCorpsSlot(house, NoCorps) != NoSlot; }

// The castle of the house head's corps, or the first of its linked castles of the house with room.
uint16_t HouseCastleFor(uint8_t house) {
  const uint16_t head = Houses[house].headGeneral;
  if (head >= GeneralCount || Generals[head].corps >= CorpsCount) return NoCastle;
  const uint16_t castle = Corps[Generals[head].corps].castle;
  if (castle >= CastleCount || Castles[castle].ownerHouse != house) return NoCastle;
  if (HasFreeThirdSlot(castle)) return castle;
  for (uint16_t link : Castles[castle].links) {
    const uint16_t next = LinkCastle(link);
    if (next < CastleCount && Castles[next].ownerHouse == house && HasFreeThirdSlot(next)) return next;
  }
  return NoCastle;
}

// Where the general would enter play this season; castle NoCastle when he cannot.
Placement Place(const GeneralRecord& g) {
  Placement place;
  const uint8_t house = g.appearHouse;
  if (house < HouseCount && Houses[house].headGeneral != NoGeneral) {
    place.castle = HouseCastleFor(house);
    place.owner = house;
  } else if (g.appearProvince < ProvinceCount) {
    const ProvinceRecord& p = Provinces[g.appearProvince];
    const uint16_t castle = static_cast<uint16_t>(p.firstCastle + Random(p.lastCastle - p.firstCastle));
    if (castle >= CastleCount) return Placement{};
    place.owner = Castles[castle].ownerHouse;
    const bool welcome = place.owner == Independents ? p.indepFlag != 0 : place.owner < HouseCount;
    if (g.status == 0 && HasFreeThirdSlot(castle) && welcome) place.castle = castle;
  }
  if (place.castle == NoCastle || !HasFreeListSlot(place.owner)) return Placement{};
  place.corps = FindFreeCorpsSlot(place.owner);
  if (place.corps == NoSlot) return Placement{};
  return place;
}

uint8_t BestAbility(const GeneralRecord& g) { return std::max({g.military, g.intellect, g.politics}); }
uint32_t AbilitySum(const GeneralRecord& g) { return g.military + g.intellect + g.politics; }

// A computer house takes him while it has more soldiers than generals to lead them, up to half as
// many again for a good man, and beyond that only for a great one.
bool ComputerHouseTakes(uint8_t house, const GeneralRecord& g) {
  const uint32_t cap = std::max<uint32_t>(Game.soldierCap, 1);
  const uint32_t limit = HouseSoldierLimit(house);
  const uint32_t generals = CountHouseGenerals(house);
  if (generals < limit / cap) return true;
  if (2 * generals < 3 * limit / cap && BestAbility(g) >= 100 && AbilitySum(g) >= 200) return true;
  return BestAbility(g) >= 150 && AbilitySum(g) >= 250;
}

void Join(uint16_t general, const Placement& place) {
  StartCorps(place.corps, general, place.castle);
  if (place.owner < HouseCount)
    Houses[place.owner].corpsList[FindHouseCorpsSlot(place.owner, NoCorps)] = place.corps;
  else
    Generals[general].stipend = 0;
}

void LeavePlay(GeneralRecord& g) {
  g.soldiers = g.guns = 0;
  g.appearYear = 0xFF;
  g.appearHouse = NoHouse;
  g.appearProvince = NoProvince;
}

// What a man does with his life once he gives up the sword: what he is best at.
const char* NewLife(const GeneralRecord& g) {
  if (g.military >= g.intellect && g.military >= g.politics) return "シャムに渡り";
  if (g.intellect > g.military && g.intellect >= g.politics) return "軍学者になり";
  return "商人になり";
}

// A province of the region, where the two provinces 46 and 47 change places.
uint8_t ProvinceOfRegion(uint8_t region) {
  const ProvinceRange& range = RegionProvinceRanges[region < RegionCount ? region : 0];
  const uint8_t drawn = static_cast<uint8_t>(range.first + Random(range.count - 1));
  if (drawn == 46) return 47;
  if (drawn == 47) return 46;
  return drawn;
}

}  // namespace

void season::IntroduceNewGenerals(TGxMDIClient& game) {
  for (uint16_t id = 0; id < GeneralCount; ++id) {
    GeneralRecord& g = Generals[id];
    if (g.corps != NoCorps || g.appearYear == 0xFF || Game.year - 1500 < g.appearYear) continue;
    if (Random(99) >= EntryChance) continue;
    // The refugee heir and his retainers come only through their event, which sets their year.
    if (std::count(Game.eventIds + 1, Game.eventIds + 5, id) && g.appearYear != EventYear) continue;
    const Placement place = Place(g);
    if (place.castle == NoCastle) continue;
    const uint8_t province = FindCastleProvince(place.castle);
    game.Events().Post(new KuniEvent(province, Highlighted));

    const NameText name(g.name);
    const NameText shown = name.InDisplayForm();
    char text[FormatSjisCap];
    FormatSjis(text, "%6s城に%14sが登場しました", NameText(Castles[place.castle].name).text, shown.text);

    bool joins = false;
    bool playerDeclined = false;
    if (g.status != 0) {
      char house[16];
      FormatHouseName(house, place.owner);
      char heirText[FormatSjisCap];
      FormatSjis(heirText, "%8s家に世継の%14sが登場しました", house, shown.text);
      game.Events().Post(new MsgEvent(heirText, NewsSound));
      joins = true;
    } else if (place.owner == Independents) {
      joins = true;
    } else if (place.owner == Game.playerHouse) {
      game.PlaySoundEffect(NewsSound);
      char question[FormatSjisCap];
      FormatSjis(question, "%s\n%12sを家臣に加えますか？", text, name.text);
      if (game.MapWindow()) game.DrawProvince(province, Highlighted);
      joins = game.ConfirmShowingProfile(id, question, " 決定 ", " 中止 ") == 0;
      if (game.MapWindow()) game.DrawProvince(province, Plain);
      playerDeclined = !joins;
    } else if (ComputerHouseTakes(place.owner, g)) {
      game.Events().Post(new MsgEvent(text, NewsSound));
      joins = true;
    }

    if (joins) {
      Join(id, place);
      if (place.owner == Game.playerHouse) game.RedrawInfoPalettes();  // his corps is counted at once
    } else if (playerDeclined) {
      if (g.age >= g.lifespan) {
        FormatSjis(text, "%12sは、武士を捨て、%sました", name.text, "出家し");
        LeavePlay(g);
        game.Events().Post(new MsgEvent(text, -1));
      } else if (Random(100) < 20) {
        FormatSjis(text, "%12sは、武士を捨て、%sました", name.text, NewLife(g));
        LeavePlay(g);
        game.Events().Post(new DispMsgEvent(text));
      } else {
        // He waits a few years more, at a later stage of the age perhaps somewhere else.
        const uint16_t wait = Random(4);
        g.appearYear = static_cast<uint8_t>(g.appearYear + wait + 1);
        g.age = static_cast<uint8_t>(g.age + wait);
        if (Game.eraStage == 1) {
          g.appearProvince = ProvinceOfRegion(province < ProvinceCount ? Provinces[province].region : 0);
          g.appearHouse = NoHouse;
        } else if (Game.eraStage == 2) {
          const uint16_t drawn = Random(74);
          g.appearProvince = static_cast<uint8_t>(drawn >= ProvinceCount ? 33 : drawn);
          g.appearHouse = NoHouse;
        }
      }
    }
    game.Events().Post(new KuniEvent(province, Plain));
  }
}
