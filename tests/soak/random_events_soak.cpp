/*
 * Tallies a soak's random events and checks the world's ranges between seasons.
 * RandomEventTally::Take walks an event list and counts each picture event by its picture index
 * into 26 counters, which Line prints in KindNames order. Missing names the kinds a run must have
 * shown at least once, grouping summer weather and autumn harvest so that any one kind of a group
 * will do. SeasonRangeProblems reports each province, castle, general and headed house whose
 * values leave their ranges, plus season-bound flags and an event picture left open.
 */
#include "soak/random_events_soak.h"

#include <cstdlib>

#include "core/event_access.h"
#include "core/events.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "strategy/events/random_events.h"
#include "ui/event_picture.h"

namespace {

// The kinds by picture, as the soak prints them.
const char* const KindNames[26] = {
    "earthquake", "rain",         "drought",   "typhoon",   "snow",           "bad harvest",  "good harvest",
    "famine",     "epidemic",     "uprising",  "ikko",      "mine found",     "ships",        "castle building",
    "court",      "refugee",      "rebellion", "physician", "defection",      "independence", "restoration",
    "quarrel",    "sword master", "scholar",   "books",     "mine exhausted",
};

// Builds a line such as "province 4: harvest 0" from a place, a field and its value.
std::string Text(const std::string& where, const std::string& what, long value) {
  return where + ": " + what + " " + std::to_string(value);
}

}  // namespace

void RandomEventTally::Take(const EventAccess& events) {
  // Only PicEvent1 events count, and an index outside 0 to 25 is skipped rather than read past
  // counts_; counts add up over calls.
  for (const Event* e = events.Head(); e; e = e->next)
    if (auto* picture = dynamic_cast<const PicEvent1*>(e))
      if (picture->picture >= 0 && picture->picture < 26) ++counts_[picture->picture];
}

std::string RandomEventTally::Line() const {
  std::string line;
  // The first entry has no leading comma, as "earthquake 0, rain 2, ...".
  for (int i = 0; i < 26; ++i) line += (i ? ", " : "") + std::string(KindNames[i]) + " " + std::to_string(counts_[i]);
  return line;
}

std::vector<std::string> RandomEventTally::Missing() const {
  using namespace RandomEventPicture;
  std::vector<std::string> missing;
  // Each of these kinds must appear at least once on its own.
  for (int kind : {Physician, SwordMaster, Scholar, ForeignBooks, MineFound, MineExhausted, CastleBuilding})
    if (counts_[kind] == 0) missing.push_back(KindNames[kind]);
  // Any one of the three is enough: two typhoons with no rain or drought still pass.
  if (counts_[HeavyRain] + counts_[Drought] + counts_[Typhoon] == 0) missing.push_back("summer weather");
  if (counts_[BadHarvest] + counts_[GoodHarvest] == 0) missing.push_back("autumn harvest");
  return missing;
}

std::vector<std::string> SeasonRangeProblems() {
  std::vector<std::string> out;
  for (std::size_t p = 0; p < ProvinceCount; ++p) {
    const ProvinceRecord& r = Provinces[p];
    const std::string where = "province " + std::to_string(p);
    // The harvest must lie from 1 to 100, both ends allowed.
    if (r.harvest < 1 || r.harvest > 100) out.push_back(Text(where, "harvest", r.harvest));
    if (r.koku > r.kokuMax) out.push_back(Text(where, "koku above its maximum", r.koku));
    if (r.mine > r.mineMax || r.mineMax > 250) out.push_back(Text(where, "mine", r.mine));
    if (r.residents > 100) out.push_back(Text(where, "residents", r.residents));
    // In seasons 0 and 3 no province may still carry the bad harvest mark.
    if ((Game.season == 3 || Game.season == 0) && r.badHarvest)
      out.push_back(where + ": a bad harvest after the winter");
  }
  for (std::size_t c = 0; c < CastleCount; ++c) {
    const CastleRecord& k = Castles[c];
    const std::string where = "castle " + std::to_string(c);
    if (k.town > k.townMax) out.push_back(Text(where, "town above its maximum", k.town));
    // The level may not pass its maximum, and the maximum itself may not pass 50.
    if (k.level > k.levelMax || k.levelMax > 50) out.push_back(Text(where, "level", k.level));
    if (k.provisions > 100) out.push_back(Text(where, "provisions", k.provisions));
  }
  for (std::size_t g = 0; g < GeneralCount; ++g) {
    const GeneralRecord& r = Generals[g];
    const std::string where = "general " + std::to_string(g);
    // Guns may pass neither 250 nor the general's soldiers: 120 guns with 100 soldiers is
    // reported.
    if (r.guns > 250 || r.guns > r.soldiers) out.push_back(Text(where, "guns", r.guns));
    if (r.military > 200 || r.intellect > 200 || r.politics > 200) out.push_back(where + ": an ability above 200");
  }
  for (std::size_t h = 0; h < HouseCount; ++h) {
    const HouseRecord& r = Houses[h];
    // A house with no head general is not checked.
    if (r.headGeneral == NoGeneral) continue;
    const std::string where = "house " + std::to_string(h);
    // Attitudes are not held mirrored here: a captured castle sours only the attacker's.
    if (r.prestige > 25) out.push_back(Text(where, "prestige", r.prestige));
  }
  // The autumn's events forget the summer's weather.
  if ((Game.season == 2 || Game.season == 3) && Game.weatherFlags != 0)
    out.push_back(Text("game", "weatherFlags in winter", Game.weatherFlags));
  // The picture window must be closed once a season has ended.
  if (EventPictureWindow) out.push_back("an event picture is still open");
  return out;
}
