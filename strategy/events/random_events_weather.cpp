// The season's natural events: earthquakes, heavy rain, drought, typhoons and snow, then the autumn
// harvests, the famine of the winter after a bad one, and epidemics.

#include <algorithm>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/events/random_events.h"

namespace {

// Game.season values as the events test them: rain, drought and typhoons only in summer, snow in
// spring and winter, harvests in autumn, famine in winter.
constexpr uint8_t Spring = 0, Summer = 1, Autumn = 2, Winter = 3;
// Bits of Game.weatherFlags: RainOrDrought is set by a summer in which a region was struck and is
// read by the autumn harvests; TyphoonFlag makes the reach search skip sea links.
constexpr uint8_t RainOrDrought = 0x01, TyphoonFlag = 0x02;
// Region ids as Provinces[p].region holds them; only these are singled out by the chance functions
// below, and every other region takes the default.
constexpr uint8_t Tohoku = 0, Kanto = 1, Tokai = 2, Hokuriku = 4, Kinki = 5, Shikoku = 8, Kyushu = 9;

using Client = TGxMDIClient;

// Visits one region's provinces in id order by testing all ProvinceCount provinces.
template <typename Visit>
void ForEachProvinceOf(uint8_t region, Visit visit) {
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    if (Provinces[p].region == region) visit(p);
}

void Announce(EventNews& news, const char* format, const char* name) {
  char text[FormatSjisCap];
  FormatSjis(text, format, name);
  news.Announce(text);
}

// Each region struck with its chance in 100 (one draw per region): the news, then the harm to each of
// its provinces. True when any region was struck.
template <typename Chance, typename Harm>
bool StrikeRegions(EventNews& news, const char* format, Chance chance, Harm harm) {
  // Every region makes its draw, even one whose chance is 0, so the number of draws does not
  // depend on the chances.
  for (uint8_t r = 0; r < RegionNameCount; ++r) {
    if (Random(99) >= chance(r)) continue;
    news.Open();
    Announce(news, format, RegionName(r));
    ForEachProvinceOf(r, [&](uint8_t p) {
      news.Mark(p);
      harm(p);
    });
    news.Pause();
  }
  // Read before Close: only a struck region opens the news, so this tells whether any was struck.
  const bool struck = news.Opened();
  news.Close();
  return struck;
}

void Earthquake(EventAccess& events) {
  // A rare event: only the draws 0 and 1 pass.
  if (Random(99) >= 2) return;
  EventNews news(events, RandomEventPicture::Earthquake, BadNewsMusic);
  news.Open();
  const uint8_t p = static_cast<uint8_t>(Random(ProvinceCount - 1));
  // Each draw in its own statement: the rule draws from left to right.
  {
    // The epicentre takes the heaviest factors: a draw of 5 gives a = 85 and b = 75, against 95
    // and 85 for the rest of its region at the same draw.
    const int a = 90 - Random(20), b = 80 - Random(20);
    const int c = 90 - Random(20);
    Client::ScaleProvince(p, a, b, c);
    ForEachCastle(p, [](uint16_t castle) {
      const int l = 90 - Random(20), v = 80 - Random(20);
      const int t = 80 - Random(20);
      Client::ScaleCastle(castle, l, v, t);
    });
  }
  news.Mark(p);
  Announce(news, "%6s国で、地震が起きました", NameText(Provinces[p].name).text);
  news.Pause();
  Announce(news, "%4s地方全域も、被害をうけました", RegionName(Provinces[p].region));
  // The rest of the region is struck once each; the test below keeps the epicentre from being
  // struck twice.
  ForEachProvinceOf(Provinces[p].region, [&](uint8_t s) {
    if (s == p) return;
    news.MarkLightly(s);
    const int a = 100 - Random(10), b = 90 - Random(10);
    const int c = 100 - Random(10);
    Client::ScaleProvince(s, a, b, c);
    ForEachCastle(s, [](uint16_t castle) {
      const int l = 100 - Random(10), v = 90 - Random(10);
      const int t = 90 - Random(10);
      Client::ScaleCastle(castle, l, v, t);
    });
  });
  news.Pause();
  news.Close();
}

// Rain and drought share the summer: a summer with rain has no drought.
void RainAndDrought(EventAccess& events) {
  if (Game.season != Summer) return;
  bool rained = false;
  // Rain needs two passes: the summer's gate of 20, then each region's own 30.
  if (Random(99) < 20) {
    EventNews news(events, RandomEventPicture::HeavyRain, BadNewsMusic);
    rained = StrikeRegions(
        news, "%4s地方が、大雨の被害をうけました", [](uint8_t) { return 30; },
        [](uint8_t p) {
          Client::ScaleProvince(p, 100 - Random(10), 100, 100);
          Provinces[p].harvest = ReducedBy(Provinces[p].harvest, 5 + Random(10));
          ForEachCastle(p,
                        [](uint16_t c) { Castles[c].provisions = ReducedBy(Castles[c].provisions, 5 + Random(10)); });
        });
    if (rained) Game.weatherFlags |= RainOrDrought;
  }
  // Rain that struck no region leaves rained false, so drought may still follow; when rain struck,
  // the short circuit skips the drought's gate draw entirely.
  if (rained || Random(99) >= 20) return;
  EventNews news(events, RandomEventPicture::Drought, BadNewsMusic);
  const bool dry = StrikeRegions(
      news, "%4s地方が、旱魃になりました", [](uint8_t) { return 30; },
      [](uint8_t p) {
        Client::ScaleProvince(p, 100 - Random(5), 100, 100);
        Provinces[p].harvest = ReducedBy(Provinces[p].harvest, 10 + Random(20));
        ForEachCastle(p, [](uint16_t c) {
          Client::ScaleCastle(c, 100, 100, 100 - Random(5));
          // Garrison entries at or past CorpsCount are empty and skipped; fatigue rises by at
          // least 5 and stops at 99.
          for (uint16_t corps : Castles[c].garrison)
            if (corps < CorpsCount)
              Corps[corps].fatigue = static_cast<uint8_t>(std::min(Corps[corps].fatigue + 5 + Random(5), 99));
        });
      });
  if (dry) Game.weatherFlags |= RainOrDrought;
}

// Only these five regions face typhoons; the others still draw in StrikeRegions, but with 0 they
// are never struck.
int TyphoonChance(uint8_t region) {
  switch (region) {
    case Kanto:
    case Tokai:
    case Kinki: return 10;
    case Shikoku: return 15;
    case Kyushu: return 20;
    default: return 0;
  }
}

void Typhoon(EventAccess& events) {
  if (Game.season != Summer) return;
  EventNews news(events, RandomEventPicture::Typhoon, BadNewsMusic);
  const bool struck = StrikeRegions(news, "%4s地方を、台風が襲いました", TyphoonChance, [](uint8_t p) {
    Client::ScaleProvince(p, 100 - Random(10), 100, 100);
    Provinces[p].harvest = ReducedBy(Provinces[p].harvest, 5 + Random(10));
    ForEachCastle(p, [](uint16_t c) {
      // Drawn in its own statement, so level's draw always comes before the third factor's.
      const int level = 100 - Random(5);
      Client::ScaleCastle(c, level, 100, 90 - Random(10));
      Castles[c].disasterHit = 1;
    });
  });
  // Sea links stay closed to route searches until the autumn's events.
  if (struck) Game.weatherFlags |= TyphoonFlag;
}

void Snow(EventAccess& events) {
  if (Game.season != Spring && Game.season != Winter) return;
  EventNews news(events, RandomEventPicture::Snow, BadNewsMusic);
  // The result is unused: snow sets no weather flag.
  StrikeRegions(
      news, "%4s地方に、大雪が降りました",
      [](uint8_t r) { return r == Tohoku     ? 50
                             : r == Hokuriku ? (Game.season == Spring ? 25 : 75)
                                             : 0; },
      [](uint8_t p) { ForEachCastle(p, [](uint16_t c) { Castles[c].disasterHit = 1; }); });
}

// True when some region had a bad harvest.
bool BadHarvest(EventAccess& events) {
  // A failed gate returns false, which lets GoodHarvest try its own chance.
  if (Game.season != Autumn || Random(99) >= 15) return false;
  const bool wet = (Game.weatherFlags & RainOrDrought) != 0;
  EventNews news(events, RandomEventPicture::BadHarvest, BadNewsMusic);
  return StrikeRegions(
      news, "%4s地方が、凶作になりました",
      [wet](uint8_t r) {
        const int chance = r == Tohoku ? 50 : 20;
        // After a summer of rain or drought, chances rise by half: Tohoku 50 to 75, other regions
        // 20 to 30.
        return wet ? chance * 3 / 2 : chance;
      },
      [](uint8_t p) {
        Provinces[p].harvest = ReducedBy(Provinces[p].harvest, 20 + Random(20));
        // This mark is what lets Famine strike the province in the coming winter.
        Provinces[p].badHarvest = 1;
      });
}

void GoodHarvest(EventAccess& events) {
  // The flag is tested before the draw, so an autumn after rain or drought makes no draw here.
  if (Game.season != Autumn || (Game.weatherFlags & RainOrDrought) != 0 || Random(99) >= 40) return;
  EventNews news(events, RandomEventPicture::GoodHarvest, GoodNewsMusic);
  StrikeRegions(
      news, "%4s地方が、豊作になりました", [](uint8_t) { return 50; },
      [](uint8_t p) {
        // The harvest may pass 100 here; the season's own step brings it back in range.
        Provinces[p].harvest = static_cast<uint8_t>(std::min(Provinces[p].harvest + 20 + Random(20), 255));
        ForEachCastle(p, [](uint16_t c) {
          // Provisions rise by at least 1 and stop at 100, while the harvest above is held only to
          // its byte.
          Castles[c].provisions = static_cast<uint8_t>(std::min(Castles[c].provisions + 1 + Random(19), 100));
        });
      });
}

// Only a province whose harvest failed in the autumn may starve in the winter.
void Famine(EventAccess& events) {
  if (Game.season != Winter) return;
  EventNews news(events, RandomEventPicture::Famine, BadNewsMusic);
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    ProvinceRecord& province = Provinces[p];
    if (province.badHarvest == 0) continue;
    // Cleared before the draw, so one bad harvest gives exactly one chance of famine, whether or
    // not it comes.
    province.badHarvest = 0;
    // Tohoku starves with 50, elsewhere 25; each starving province gets its own opening and pause
    // of the news.
    if (Random(99) >= (province.region == Tohoku ? 50 : 25)) continue;
    news.Open();
    Announce(news, "%4s国が、飢饉になりました", NameText(province.name).text);
    news.Mark(p);
    Client::ScaleProvince(p, 90 - Random(10), 100, 100);
    province.residents = ReducedBy(province.residents, 10 + Random(20));
    province.harvest = ReducedBy(province.harvest, 10 + Random(10));
    ForEachCastle(p, [](uint16_t c) { Client::ScaleCastle(c, 100, 100, 80 - Random(20)); });
    news.Pause();
  }
  news.Close();
}

void StrikeWithPlague(EventNews& news, uint8_t d, bool first) {
  if (first)
    news.Mark(d);
  else
    news.MarkLightly(d);
  // The first province is marked fully and announced as the outbreak; its neighbours are marked
  // lightly and told of the contagion.
  Announce(news, first ? "%6s国に、疫病が発生しました" : "%6s国に、伝染しました", NameText(Provinces[d].name).text);
  Client::ScaleProvince(d, 80 - Random(20), 100, 100);
  Provinces[d].harvest = ReducedBy(Provinces[d].harvest, 10 + Random(10));
  ForEachCastle(d, [](uint16_t c) {
    Client::ScaleCastle(c, 100, 100, 70 - Random(20));
    ForEachGarrisonMember(c, [](GeneralRecord& g) {
      g.soldiers = ReducedBy(g.soldiers, 10 + Random(20));
      // Guns follow soldiers down: after the loss, no general keeps more guns than soldiers.
      g.guns = std::min(g.guns, g.soldiers);
      g.lifespan = ReducedBy(g.lifespan, Random(5));
    });
  });
  news.Pause();
}

void Epidemic(EventAccess& events) {
  if (Random(99) >= 5) return;
  EventNews news(events, RandomEventPicture::Epidemic, BadNewsMusic);
  news.Open();
  const uint8_t p = static_cast<uint8_t>(Random(ProvinceCount - 1));
  StrikeWithPlague(news, p, true);
  // Only the origin's direct neighbours may catch the plague, each with its own draw, and it
  // spreads no further; entries at or past ProvinceCount are skipped.
  for (uint8_t neighbour : Provinces[p].neighbours)
    if (neighbour < ProvinceCount && Random(99) <= 49) StrikeWithPlague(news, neighbour, false);
  news.Close();
}

}  // namespace

void WeatherEvents(EventAccess& events) {
  // This order fixes the sequence of random draws; each event tests its own season, and the flags
  // set here are read by the autumn events.
  Earthquake(events);
  RainAndDrought(events);
  Typhoon(events);
  Snow(events);
}

void HarvestAndPlagueEvents(EventAccess& events) {
  // GoodHarvest runs only when no region had a bad harvest; in autumn Famine returns at once, so
  // that autumn's marks wait for the winter.
  if (!BadHarvest(events)) GoodHarvest(events);
  Famine(events);
  Epidemic(events);
}
