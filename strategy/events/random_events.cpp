// The season's random events: disasters and harvests, plagues, uprisings, mines and ships, the
// court, rebellions and defections, fallen houses, quarrels and famous visitors, in a fixed order,
// each changing the world at once and queuing its news with its picture.

#include "strategy/events/random_events.h"

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"

namespace {

// Season indices compared with Game.season: autumn clears the weather flags, winter the
// bad-harvest marks.
constexpr uint8_t Autumn = 2, Winter = 3;
// Caps on a general's soldiers and guns when arming independents or raising leader guns.
constexpr uint16_t SoldierLimit = 500;
constexpr uint16_t GunLimit = 250;
constexpr int32_t PauseTicks = 20;
constexpr int32_t NoSound = -1;
// The two KuniEvent styles posted by Mark and MarkLightly.
constexpr int16_t StrongMark = 2, LightMark = 3;

}  // namespace

const char RegionNames[RegionNameCount][6] = {
    "東北", "関東", "東海", "甲信", "北陸", "近畿", "山陰", "山陽", "四国", "九州",
};

// The first four ports see the ships most often, the last seven seldom.
const uint8_t NanbanPorts[NanbanPortCount] = {61, 60, 63, 67, 18, 37, 39, 52, 53, 58, 59,
                                              64, 65, 66, 7,  11, 12, 13, 14, 15, 16};

// Ports 0–3 weigh 10, ports 4–13 weigh 5, and ports 14–20 weigh 1.
uint8_t NanbanPortWeight(int port) { return port < 4 ? 10 : port < 14 ? 5 : 1; }

// Three masters for each age: before 1571, to 1590, from 1591.
const char SwordMasterNames[SwordMasterCount][14] = {
    "塚原卜伝", "上泉信綱", "富田勢源", "柳生宗厳", "伊藤一刀斎", "丸目長恵", "柳生宗矩", "小野忠明", "宮本武蔵",
};

EventNews::EventNews(EventAccess& events, int32_t picture, int32_t music)
    : events(events), picture_(picture), music_(music) {}

void EventNews::Open() {
  // Repeated Open calls post a single PicEvent1, and Close without Open posts nothing, so the
  // picture events stay paired.
  if (opened_) return;
  events.Post(new PicEvent1(picture_, music_));
  opened_ = true;
}

void EventNews::Close() {
  if (!opened_) return;
  events.Post(new PicEvent2());
  opened_ = false;
}

void EventNews::Announce(const char* text) { events.Post(new DispMsgEvent(text)); }
void EventNews::Note(const char* text) { events.Post(new MsgEvent(text, NoSound)); }
void EventNews::Pause() { events.Post(new WaitEvent(PauseTicks)); }
void EventNews::Mark(uint8_t province) { events.Post(new KuniEvent(province, StrongMark)); }
void EventNews::MarkLightly(uint8_t province) { events.Post(new KuniEvent(province, LightMark)); }
void EventNews::MarkHouse(uint8_t house) { events.Post(new KuniColorEvent(house, 1)); }

HouseName::HouseName(uint8_t house) {
  CopyHouseFamilyName(stored, house);
  FormatHouseName(display, house);
}

// An out-of-range region falls back to the first name instead of reading past the table.
const char* RegionName(uint8_t region) { return RegionNames[region < RegionNameCount ? region : 0]; }

// appearYear is counted from 1500, and 0xFF means never. In 1560, an appearYear of 55 passes,
// since 60 >= 55.
bool HasAppeared(const GeneralRecord& g) { return g.appearYear != 0xFF && Game.year - 1500 >= g.appearYear; }

void ArmIndependentLeader(uint16_t general, uint8_t province) {
  GeneralRecord& g = Generals[general];
  const int koku = province < ProvinceCount ? Provinces[province].koku : 0;
  // The largest of his current soldiers, half the cap and a third of the koku is taken. For
  // example, 200 soldiers, cap 600 and koku 900 give 300. An unknown province counts as koku 0.
  const int soldiers = std::max({static_cast<int>(g.soldiers), Game.soldierCap / 2, koku / 3});
  g.soldiers = static_cast<uint16_t>(std::min<int>(soldiers, SoldierLimit));
  // Guns are trimmed after the soldiers are set, so they never exceed the new count.
  g.guns = std::min(g.guns, g.soldiers);
  g.stipend = 0;
}

uint16_t LeaderGunMinimum() {
  const int least = (Game.year - 1546) / 5 + 1;
  // In 1560 the least is 14/5 + 1 = 3, and in 1546 it is 1. Any year before 1546 gives 0.
  return static_cast<uint16_t>(Game.year >= 1546 ? std::max(least, 0) : 0);
}

void RaiseToLeaderGuns(uint16_t general) {
  GeneralRecord& g = Generals[general];
  // Guns below the minimum are raised to it, but the result never passes his soldiers or 250.
  g.guns = std::min({std::max(g.guns, LeaderGunMinimum()), g.soldiers, GunLimit});
}

bool HasGarrison(uint16_t castle) {
  // Every slot is scanned, and any entry other than NoCorps counts.
  for (uint16_t corps : Castles[castle].garrison)
    if (corps != NoCorps) return true;
  return false;
}

uint8_t RandomGarrisonedProvince() {
  // One draw only; a province without a garrisoned castle yields NoProvince rather than a second
  // draw.
  const uint8_t p = static_cast<uint8_t>(Random(ProvinceCount - 1));
  for (uint16_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle && c < CastleCount; ++c)
    if (HasGarrison(c)) return p;
  return NoProvince;
}

uint8_t RandomLivingHouse() {
  int count = 0;
  // The first pass counts the houses with a head so the draw ranges over them only. The second
  // pass walks to the chosen one; for example, nth 2 returns the second such house in id order.
  for (const HouseRecord& h : Houses) count += h.headGeneral != NoGeneral;
  if (count == 0) return NoHouse;
  int nth = 1 + Random(static_cast<uint16_t>(count - 1));
  for (uint8_t h = 0; h < HouseCount; ++h)
    if (Houses[h].headGeneral != NoGeneral && --nth == 0) return h;
  return NoHouse;
}

void TGxMDIClient::ScaleProvince(uint8_t province, int a, int b, int c) {
  ProvinceRecord& p = Provinces[province];
  // a, b and c are percentages, so koku 300 at a = 80 becomes 240. Koku and mine keep at least 1
  // and stay within their maxima, while residents only stop at 100.
  p.koku = static_cast<uint16_t>(std::min(std::max(p.koku * a / 100, 1), static_cast<int>(p.kokuMax)));
  p.mine = static_cast<uint8_t>(std::min(std::max(p.mine * b / 100, 1), static_cast<int>(p.mineMax)));
  p.residents = static_cast<uint8_t>(std::min(p.residents * c / 100, 100));
}

void TGxMDIClient::ScaleCastle(uint16_t castle, int a, int b, int c) {
  CastleRecord& k = Castles[castle];
  // The ceiling is at least 1, so a castle with levelMax 0 still keeps level 1. Provisions stay
  // within 1..100.
  k.level = static_cast<uint8_t>(std::min(std::max(k.level * a / 100, 1), std::max<int>(k.levelMax, 1)));
  k.provisions = static_cast<uint8_t>(std::clamp(k.provisions * b / 100, 1, 100));
  k.town = static_cast<uint8_t>(std::min(std::max(k.town * c / 100, 1), static_cast<int>(k.townMax)));
}

void TGxMDIClient::RandomEvents() {
  // Each season's steps start with no castle marked as hit.
  for (CastleRecord& castle : Castles) castle.disasterHit = 0;
  WeatherEvents(*events);
  HarvestAndPlagueEvents(*events);
  // This group takes the client itself; every other group takes only the event queue.
  UprisingEvents(*this);
  MineAndShipEvents(*events);
  CourtAndRefugeeEvents(*events);
  RebellionEvents(*events);
  PhysicianEvent(*events);
  DefectionEvents(*events);
  IndependenceEvents(*events);
  RestorationEvents(*events);
  FamilyQuarrelEvents(*events);
  VisitorEvents(*events);
  MineExhaustionEvents(*events);
  // These marks are cleared after all the steps, so this season's steps still see them.
  if (Game.season == Autumn) Game.weatherFlags = 0;
  if (Game.season == Winter)
    for (ProvinceRecord& p : Provinces) p.badHarvest = 0;
}
