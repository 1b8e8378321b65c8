// Famous visitors to a garrisoned province: a physician lengthens the garrison's lives, a sword
// master, a military scholar and books from abroad raise their abilities.

#include <algorithm>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/events/random_events.h"

namespace {

constexpr int LifespanLimit = 99;
constexpr int AbilityLimit = 200;

// The visit to a random garrisoned province: its picture, mark and note (written by note into its
// text for the province), then each garrison member is changed.
template <typename Write, typename Change>
void Visit(EventAccess& events, int32_t picture, Write write, Change change) {
  if (Random(99) >= 50) return;
  const uint8_t p = RandomGarrisonedProvince();
  if (p == NoProvince) return;
  EventNews news(events, picture, GoodNewsMusic);
  news.Open();
  news.Mark(p);
  char text[FormatSjisCap];
  write(text, NameText(Provinces[p].name).text);
  news.Note(text);
  ForEachCastle(p, [&](uint16_t c) { ForEachGarrisonMember(c, change); });
  news.Close();
}

void RaiseAbility(uint8_t& ability) { ability = static_cast<uint8_t>(std::min(ability + 1 + Random(4), AbilityLimit)); }

// One of the three masters of the age: before 1571, to 1590, from 1591.
const char* SwordMaster() {
  const int age = Game.year < 1571 ? 0 : Game.year <= 1590 ? 1 : 2;
  return SwordMasterNames[age * 3 + Random(2)];
}

}  // namespace

void PhysicianEvent(EventAccess& events) {
  Visit(
      events, RandomEventPicture::Physician,
      [](char* text, const char* province) { FormatSjis(text, "名医が、%6s国を訪れました", province); },
      [](GeneralRecord& g) { g.lifespan = static_cast<uint8_t>(std::min(g.lifespan + 2 + Random(5), LifespanLimit)); });
}

void VisitorEvents(EventAccess& events) {
  Visit(
      events, RandomEventPicture::SwordMaster,
      [](char* text, const char* province) {
        FormatSjis(text, "剣聖の%10sが、%6s国を訪れました", SwordMaster(), province);
      },
      [](GeneralRecord& g) { RaiseAbility(g.military); });
  Visit(
      events, RandomEventPicture::Scholar,
      [](char* text, const char* province) { FormatSjis(text, "軍学者が、%6s国で武経七書を講じました", province); },
      [](GeneralRecord& g) { RaiseAbility(g.intellect); });
  Visit(
      events, RandomEventPicture::ForeignBooks,
      [](char* text, const char* province) { FormatSjis(text, "%6s国に、明や南蛮の書物が渡来しました", province); },
      [](GeneralRecord& g) { RaiseAbility(g.politics); });
}
