#pragma once
// What the season's random events share: the news of one kind of event with its picture, the small
// rules every kind uses, and the groups of steps, each in its own file, that RandomEvents runs in order.

#include <cstdint>

#include "model/world_tables.h"
#include "sound/sound.h"

class EventAccess;
class TGxMDIClient;

namespace RandomEventPicture {
// The event pictures, by what happened.
enum : int32_t {
  Earthquake,
  HeavyRain,
  Drought,
  Typhoon,
  Snow,
  BadHarvest,
  GoodHarvest,
  Famine,
  Epidemic,
  Uprising,
  IkkoUprising,
  MineFound,
  ForeignShips,
  CastleBuilding,
  CourtEnvoy,
  Refugee,
  Rebellion,
  Physician,
  Defection,
  Independence,
  Restoration,
  FamilyQuarrel,
  SwordMaster,
  Scholar,
  ForeignBooks,
  MineExhausted,
};
}  // namespace RandomEventPicture

// The news of one kind of event this season: its picture opens before the first hit and closes once
// after the last. The texts are queued as display events for the event row that follows the step.
class EventNews {
 public:
  EventNews(EventAccess& events, int32_t picture, int32_t music);
  // Opens the picture unless it is open already.
  void Open();
  // Closes the picture when it was opened.
  void Close();
  bool Opened() const { return opened_; }

  void Announce(const char* text);  // shown until the next text
  void Note(const char* text);      // shown for a while, without sound
  void Pause();
  void Mark(uint8_t province);
  void MarkLightly(uint8_t province);
  void MarkHouse(uint8_t house);
  EventAccess& events;

 private:
  int32_t picture_;
  int32_t music_;
  bool opened_ = false;
};

// The event names of the game, each for its "%4s" or "%6s".
constexpr int RegionNameCount = 10;
extern const char RegionNames[RegionNameCount][6];
constexpr int NanbanPortCount = 21;
extern const uint8_t NanbanPorts[NanbanPortCount];
// The weight of port i in the draw of the ships.
uint8_t NanbanPortWeight(int port);
constexpr int SwordMasterCount = 9;
extern const char SwordMasterNames[SwordMasterCount][14];

// A house's name: the stored family name for a "%6s", the display form for a "%8s".
struct HouseName {
  explicit HouseName(uint8_t house);
  char stored[7];
  char display[16];
};

// Reduced by y: x - y while x is greater, else 1.
template <typename T>
T ReducedBy(T x, int y) {
  return x > y ? static_cast<T>(x - y) : T{1};
}
// The name of a region, of a province or a castle, for the texts.
const char* RegionName(uint8_t region);
// Whether the general has entered the game by his year (appearYear reached, never 0xFF).
bool HasAppeared(const GeneralRecord& g);
// The soldiers and guns of a general who leads a new independents' corps: soldiers at least half the
// soldier cap and a third of the province's koku, at most 500, no stipend; guns at most his soldiers.
void ArmIndependentLeader(uint16_t general, uint8_t province);
// The least guns such a leader has: one more for every five years from 1546, none before.
uint16_t LeaderGunMinimum();
void RaiseToLeaderGuns(uint16_t general);
// Of the province's castles that pass the test, the one with the greatest level + terrain, the first
// on a tie; NoCastle when none does.
template <typename Qualifies>
uint16_t StrongestCastle(uint8_t province, Qualifies qualifies) {
  uint16_t best = NoCastle;
  int bestValue = -1;
  const ProvinceRecord& p = Provinces[province];
  for (uint16_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c) {
    if (!qualifies(c)) continue;
    const int value = Castles[c].level + Castles[c].terrain;
    if (value > bestValue) best = c, bestValue = value;
  }
  return best;
}
bool HasGarrison(uint16_t castle);
template <typename Visit>
void ForEachCastle(uint8_t province, Visit visit) {
  const ProvinceRecord& p = Provinces[province];
  for (uint16_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c) visit(c);
}
// Every member of every garrison corps of the castle.
template <typename Visit>
void ForEachGarrisonMember(uint16_t castle, Visit visit) {
  for (uint16_t corps : Castles[castle].garrison) {
    if (corps >= CorpsCount) continue;
    for (uint16_t member : Corps[corps].members)
      if (member < GeneralCount) visit(Generals[member]);
  }
}
// p = Random(67): p when one of its castles has a garrison, else NoProvince.
uint8_t RandomGarrisonedProvince();
// The (1 + Random(count - 1))-th house with a head in id order; NoHouse, without a draw, when none has.
uint8_t RandomLivingHouse();

// The groups of steps, in the order RandomEvents runs them.
void WeatherEvents(EventAccess& events);           // earthquake, rain, drought, typhoon, snow
void HarvestAndPlagueEvents(EventAccess& events);  // bad and good harvests, famine, epidemic
void UprisingEvents(TGxMDIClient& game);           // peasants and the temple followers
void MineAndShipEvents(EventAccess& events);       // mines found, foreign ships, castle building
void CourtAndRefugeeEvents(EventAccess& events);
void RebellionEvents(EventAccess& events);
void PhysicianEvent(EventAccess& events);
void DefectionEvents(EventAccess& events);
void IndependenceEvents(EventAccess& events);
void RestorationEvents(EventAccess& events);
void FamilyQuarrelEvents(EventAccess& events);
void VisitorEvents(EventAccess& events);  // sword master, scholar, books
void MineExhaustionEvents(EventAccess& events);
