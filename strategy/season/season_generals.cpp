// The generals' season: temple followers rising where a strong house stands, training of the
// garrisons no house commands and of the generals who serve nobody, and newly submitted corps
// settling into ordinary service.

#include <cstring>
#include <initializer_list>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/season/season_news.h"
#include "strategy/season/season_update.h"

namespace {

// The four provinces of the great temples, in the order they are looked at.
constexpr uint8_t TempleProvinces[] = {18, 33, 35, 39};
constexpr uint8_t TempleFollower = 9;   // a followers' leader still at rest
constexpr uint8_t RisenFollower = 2;    // one who now leads a rising
constexpr uint8_t StrongHouseRank = 3;  // a house of this rank stirs the followers
constexpr uint8_t AbilityCap = 200;
constexpr uint16_t HouseCorpsEnd = 320;  // the independents' records follow

// Calls f(general) for every member of every garrison corps of the province's castles.
template <typename F>
void ForEachGarrisonGeneral(const ProvinceRecord& p, F f) {
  for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c)
    for (uint16_t corps : Castles[c].garrison) {
      if (corps >= CorpsCount) continue;
      for (uint16_t g : Corps[corps].members)
        if (g < GeneralCount) f(Generals[g]);
    }
}

bool StrongHouseHoldsCastleIn(const ProvinceRecord& p) {
  for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c) {
    const uint8_t owner = Castles[c].ownerHouse;
    if (owner < HouseCount && Houses[owner].rank >= StrongHouseRank) return true;
  }
  return false;
}

bool NoHouseHoldsCastleIn(const ProvinceRecord& p) {
  for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c)
    if (Castles[c].ownerHouse != Independents) return false;
  return true;
}

// Each ability separately: a draw of the given chance, and never past the cap.
template <typename Chance>
void Train(GeneralRecord& g, Chance passes) {
  for (uint8_t* ability : {&g.military, &g.intellect, &g.politics})
    if (passes() && *ability < AbilityCap) ++*ability;
}

}  // namespace

void season::WakeIkkoFollowers(TGxMDIClient& game) {
  for (uint8_t province : TempleProvinces) {
    const ProvinceRecord& p = Provinces[province];
    if (!StrongHouseHoldsCastleIn(p)) continue;
    bool risen = false;
    ForEachGarrisonGeneral(p, [&](GeneralRecord& g) {
      if (g.status != TempleFollower) return;
      g.status = RisenFollower;
      risen = true;
    });
    if (!risen) continue;
    char text[FormatSjisCap];
    FormatSjis(text, "%6s国の門徒衆が活動し始めました", NameText(p.name).text);
    game.Events().Post(new KuniEvent3(province, text, AlarmSound));
  }
}

void season::TrainIndependentGarrisons() {
  for (const ProvinceRecord& p : Provinces) {
    if (!NoHouseHoldsCastleIn(p)) continue;
    ForEachGarrisonGeneral(p, [](GeneralRecord& g) {
      if (g.status == 0) Train(g, [] { return Random(99) < 20; });
    });
  }
}

// The young learn fastest; from the age of 69 nobody learns any more.
void season::TrainRonin() {
  const int32_t yearsOfPlay = Game.year - 1500;
  for (GeneralRecord& g : Generals) {
    if (yearsOfPlay < g.appearYear || g.corps != NoCorps) continue;
    Train(g, [&] { return Random(100) + g.age < 69; });
  }
}

// A small corps settles sooner: the chance is 5 - members in 100. The general an event is about
// keeps his mark until it has played.
void season::NaturaliseVassalCorps(TGxMDIClient& game) {
  for (uint16_t k = 0; k < HouseCorpsEnd; ++k) {
    CorpsRecord& corps = Corps[k];
    if (corps.members[0] == NoGeneral || corps.castle >= CastleCount || !(corps.flags & CorpsFlag::NewVassal)) continue;
    if (Random(99) > 5 - CountCorpsMembers(k) || corps.members[0] == Game.eventIds[1]) continue;
    corps.flags &= static_cast<uint8_t>(~CorpsFlag::NewVassal);
    const uint8_t province = FindCastleProvince(corps.castle);
    if (Castles[corps.castle].ownerHouse != Game.playerHouse || province == NoProvince) continue;
    if (corps.members[0] >= GeneralCount) continue;
    const NameText leader = GeneralDisplayName(corps.members[0]);
    char text[FormatSjisCap];
    FormatSjis(text, "%12s軍団が、当家の譜代衆になりました", leader.text);
    game.Events().Post(new KuniEvent1(province, text, NewsSound));
    FormatSjis(text, "以後、%12s軍団は、普通の家臣となります", leader.text);
    game.Events().Post(new KuniEvent2(province, text, -1));
  }
}
