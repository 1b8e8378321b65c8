// Mines found and worked out, the foreign ships that bring guns to the ports, and a house whose
// castle building advances.

#include <algorithm>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/events/random_events.h"

namespace {

// Caps mine and mineMax; both are stored as bytes.
constexpr int MineLimit = 250;
constexpr int ByteLimit = 255;
constexpr uint16_t GunLimit = 250;
// A visit raises a province's gun level by one step at most, never past this.
constexpr uint8_t ShipGunLevel = 4;  // the ships raise a province's gun level up to here
constexpr int LevelMaxLimit = 50;

// One or two random provinces, on a chance of 25 in 100: each with a mine is hit, its picture open,
// with a tenth of its capacity (at least 10).
template <typename Hit>
void MineDraws(EventNews& news, Hit hit) {
  if (Random(99) >= 25) return;
  const int draws = 1 + Random(2);
  for (int i = 0; i < draws; ++i) {
    // Each draw is independent, so the same province may be hit twice.
    const uint8_t s = static_cast<uint8_t>(Random(ProvinceCount - 1));
    ProvinceRecord& p = Provinces[s];
    if (p.mineMax == 0) continue;
    news.Open();
    // The amount is a tenth of mineMax, at least 10: 150 gives 15, 40 gives 10.
    hit(s, p, std::max(p.mineMax / 10, 10));
  }
  news.Close();
}

void FindMines(EventAccess& events) {
  EventNews news(events, RandomEventPicture::MineFound, GoodNewsMusic);
  MineDraws(news, [&news](uint8_t s, ProvinceRecord& p, int g) {
    char text[FormatSjisCap];
    FormatSjis(text, "%4s国で、鉱山が発見されました", NameText(p.name).text);
    news.Announce(text);
    news.Mark(s);
    // A find raises both the current output and its ceiling by the same amount, each capped at
    // MineLimit.
    p.mine = static_cast<uint8_t>(std::min(p.mine + g, MineLimit));
    p.mineMax = static_cast<uint8_t>(std::min(p.mineMax + g, MineLimit));
    news.Pause();
  });
}

void ForeignShips(EventAccess& events) {
  // Signed: no ships before 1546.
  const int w = Game.year >= 1546 ? (Game.year - 1541) / 5 : 0;
  // In 1566 w is (1566-1541)/5 = 5, so a draw below 5 lets ships come at all.
  if (Random(99) >= w) return;
  EventNews news(events, RandomEventPicture::ForeignShips, GoodNewsMusic);
  for (int i = 0; i < NanbanPortCount; ++i) {
    // Each port then has its own odds, w times its weight, against Random(999).
    if (Random(999) >= w * NanbanPortWeight(i)) continue;
    const uint8_t s = NanbanPorts[i];
    ProvinceRecord& p = Provinces[s];
    news.Open();
    char text[FormatSjisCap];
    FormatSjis(text, "%6s国に、南蛮船が来港しました", NameText(p.name).text);
    news.Announce(text);
    news.Mark(s);
    if (p.gunLevel < ShipGunLevel) ++p.gunLevel;
    ForEachCastle(s, [](uint16_t c) {
      CastleRecord& castle = Castles[c];
      castle.town = static_cast<uint8_t>(std::min(castle.town + 1, ByteLimit));
      // The town ceiling grows faster than the town itself, by 1 to 1 + Random(4), both capped at
      // a byte.
      castle.townMax = static_cast<uint8_t>(std::min(castle.townMax + 1 + Random(4), ByteLimit));
      ForEachGarrisonMember(c, [](GeneralRecord& g) {
        // Guns rise by 1 + Random(4) but never past GunLimit or the general's soldiers.
        g.guns = std::min<uint16_t>({static_cast<uint16_t>(g.guns + 1 + Random(4)), GunLimit, g.soldiers});
      });
    });
    news.Pause();
  }
  news.Close();
}

void CastleBuilding(EventAccess& events) {
  if (Random(99) >= 10) return;
  const uint8_t h = RandomLivingHouse();
  if (h == NoHouse) return;
  EventNews news(events, RandomEventPicture::CastleBuilding, GoodNewsMusic);
  news.Open();
  char text[FormatSjisCap];
  FormatSjis(text, "%6s家の、築城法が進歩しました", HouseName(h).stored);
  news.Announce(text);
  news.MarkHouse(h);
  for (CastleRecord& castle : Castles) {
    // Castles whose levelMax is 1 are left as they are.
    if (castle.ownerHouse != h || castle.levelMax == 1) continue;
    // The level is raised from its old value and then capped by the new ceiling.
    const int level = castle.level + 1;
    castle.levelMax = static_cast<uint8_t>(std::min(castle.levelMax + 1 + Random(2), LevelMaxLimit));
    castle.level = static_cast<uint8_t>(std::min<int>(level, castle.levelMax));
  }
  news.Pause();
  news.Close();
}

void ExhaustMines(EventAccess& events) {
  EventNews news(events, RandomEventPicture::MineExhausted, BadNewsMusic);
  MineDraws(news, [&news](uint8_t s, ProvinceRecord& p, int g) {
    news.Mark(s);
    char text[FormatSjisCap];
    FormatSjis(text, "%6s国の鉱山が、廃鉱になりました", NameText(p.name).text);
    news.Note(text);
    // Taking the max with 0 before narrowing keeps a small mine from wrapping round.
    p.mineMax = static_cast<uint8_t>(std::max(p.mineMax - g, 0));
    p.mine = static_cast<uint8_t>(std::max(p.mine - g, 0));
  });
}

}  // namespace

void MineAndShipEvents(EventAccess& events) {
  FindMines(events);
  ForeignShips(events);
  CastleBuilding(events);
}

void MineExhaustionEvents(EventAccess& events) { ExhaustMines(events); }
