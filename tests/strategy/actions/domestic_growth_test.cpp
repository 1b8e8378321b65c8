// The growth of the domestic works and the corps' experience, as the player's commands and the
// computer houses' works share them: each value stays within its cap, however near its byte's end.

#include "strategy/actions/domestic_growth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "strategy/actions/corps_experience.h"
#include "support/tiny_world.h"

namespace {

constexpr uint8_t Province = 0;
constexpr uint16_t Castle = 2;  // of province 0

// The next draws of Random(n) after a seed, to foresee what a rule will draw.
std::vector<int> DrawsAfter(unsigned seed, std::initializer_list<int> ranges) {
  // Seeds, takes one Random(n) for each range in order, then seeds again with the same value, so
  // the rule called next draws exactly these numbers; the ranges must match the rule's own draws
  // in count and order.
  RuntimeSrand(seed);
  std::vector<int> draws;
  for (int n : ranges) draws.push_back(Random(static_cast<uint16_t>(n)));
  RuntimeSrand(seed);
  return draws;
}

class DomesticGrowth : public ::testing::Test {
 protected:
  void SetUp() override { BuildTinyWorld(); }
};

TEST_F(DomesticGrowth, IrrigationGrowsKokuThenResidentsWithinTheirCaps) {
  struct Case {
    const char* name;
    uint16_t koku, kokuMax;
    uint8_t residents, politics;
    int room;  // the share of the growth still open, in %
  };
  const Case cases[] = {
      {"well below half", 100, 400, 40, 10, 50},
      {"exactly half", 200, 400, 40, 10, 50},
      {"just above half", 201, 400, 40, 10, 49},
      {"one below the cap", 399, 400, 40, 20, 0},
      {"near the cap, able corps", 380, 400, 40, 20, 5},
      {"residents near 100", 100, 400, 99, 20, 50},
      {"a large cap", 998, 999, 60, 20, 0},
  };
  for (const Case& c : cases) {
    for (unsigned seed : {1u, 7u, 12345u}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      ProvinceRecord& p = Provinces[Province];
      p.koku = c.koku, p.kokuMax = c.kokuMax, p.residents = c.residents;
      const std::vector<int> draws = DrawsAfter(seed, {20, 20});
      // For "exactly half" with a first draw of 5: 50 x 10 x 2 x 15 / 1000 = 15, so koku goes from
      // 200 to 215.
      const int gain = c.room * c.politics * 2 * (10 + draws[0]) / 1000;
      bool betweenSawKoku = false;
      // The callback stands for the rule's wait and records the state at that moment.
      const int got = GrowByIrrigation(Province, c.politics, [&] {
        betweenSawKoku = p.koku == std::min<int>(c.koku + gain, c.kokuMax) && p.residents == c.residents;
      });
      EXPECT_EQ(got, gain);
      EXPECT_TRUE(betweenSawKoku) << "the koku grows before the wait, the residents after";
      EXPECT_EQ(p.koku, std::min<int>(c.koku + gain, c.kokuMax));
      EXPECT_LE(p.koku, p.kokuMax);
      // With gain 15 and a second draw of 0 the residents grow by 15 x 10 / 100 + 1 = 2; the min
      // keeps the case starting at 99 from passing 100.
      EXPECT_EQ(p.residents, std::min(100, c.residents + gain * (10 + draws[1]) / 100 + 1));
    }
  }
}

TEST_F(DomesticGrowth, TheMarketPriceFallsWithPoliticsAndIsNeverZero) {
  struct Case {
    uint8_t town, politics;
    uint16_t price;
  };
  const Case cases[] = {{30, 4, 3}, {30, 5, 1}, {30, 6, 1},    {31, 4, 3},  {27, 4, 2},
                        {21, 4, 1}, {0, 0, 1},  {250, 20, 50}, {255, 0, 85}};
  // The unary plus prints the byte fields as numbers rather than as characters.
  for (const Case& c : cases)
    EXPECT_EQ(FreeMarketPrice(c.town, c.politics), c.price) << "town " << +c.town << " politics " << +c.politics;
}

// A town of 250 growing by 7 must end at its cap of 255, not wrap round to 1.
TEST_F(DomesticGrowth, AFreedMarketNeverPassesTheTownCap) {
  struct Case {
    const char* name;
    uint8_t town, townMax, politics, residents;
  };
  const Case cases[] = {
      {"a town near the byte's end", 250, 255, 20, 50},
      {"a modest town", 88, 90, 8, 99},
      {"one below the cap, weak corps", 89, 90, 1, 100},
      {"no castle town", 0, 0, 20, 50},
  };
  for (const Case& c : cases) {
    bool reachedCap = false;
    // Thirty seeds 7919 apart give different draws; reachedCap then asserts that at least one of
    // them hit the cap, so the clamp is exercised and not only the ordinary growth.
    for (unsigned seed = 17; seed <= 30 * 7919; seed += 7919) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      CastleRecord& k = Castles[Castle];
      k.town = c.town, k.townMax = c.townMax;
      Provinces[Province].residents = c.residents;
      const std::vector<int> draws = DrawsAfter(seed, {10, 2});
      GrowByFreeMarket(Castle, c.politics);
      // For the modest town at politics 8: a first draw of 0 gives 10 x 8 / 50 = 1, to 89; a draw
      // of 9 gives 19 x 8 / 50 = 3, clamped from 91 to 90.
      const int gain = std::max(1, (10 + draws[0]) * c.politics / 50);
      EXPECT_EQ(k.town, std::min<int>(c.town + gain, c.townMax));
      // The second draw is added to the one resident always gained, capped at 100.
      EXPECT_EQ(Provinces[Province].residents, std::min(100, c.residents + 1 + draws[1]));
      reachedCap |= k.town == c.townMax;
    }
    EXPECT_TRUE(reachedCap) << c.name;
  }
}

TEST_F(DomesticGrowth, AMineGrowsByOneAtLeastAndNeverPassesItsCap) {
  struct Case {
    const char* name;
    uint8_t mine, mineMax, politics;
    int room;
  };
  const Case cases[] = {
      {"an empty mine, weak corps", 0, 10, 1, 50},
      {"one below the cap", 9, 10, 20, 10},
      {"near the byte's end", 254, 255, 20, 0},
      {"half way, able corps", 100, 200, 20, 50},
      {"above half", 150, 200, 20, 25},
  };
  for (const Case& c : cases)
    for (unsigned seed : {3u, 99u}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      ProvinceRecord& p = Provinces[Province];
      p.mine = c.mine, p.mineMax = c.mineMax;
      const std::vector<int> draws = DrawsAfter(seed, {20});
      GrowByMineDevelopment(Province, c.politics);
      // With a weak corps the product rounds down to 0, as 50 x 1 x 10 / 1000 at a draw of 0, and
      // the max lifts it to 1; room 0 near the byte's end still gains 1, to 255.
      const int gain = std::max(1, c.room * c.politics * (10 + draws[0]) / 1000);
      EXPECT_EQ(p.mine, std::min<int>(c.mine + gain, c.mineMax));
      EXPECT_GT(p.mine, c.mine);
    }
}

// Corps 64 of the tiny world: generals 10 (the head, family) and 11.
TEST_F(DomesticGrowth, GeneralsLearnOnlyBelow200AndOnlyOrdinaryOnesGrowLoyal) {
  GeneralRecord& head = Generals[10];
  GeneralRecord& retainer = Generals[11];
  head.status = 1, retainer.status = 0;
  head.politics = 200, retainer.politics = 150;
  head.intellect = 80, retainer.intellect = 199;
  head.loyalty = 100, retainer.loyalty = 120;

  // A chance of 100 makes each gain certain, so every expected value below is exact; chance 0 at
  // the end must leave the stat untouched.
  GainCorpsExperience(64, Experience::Politics, 100);
  EXPECT_EQ(head.politics, 200) << "200 is the most";
  EXPECT_EQ(retainer.politics, 151);
  GainCorpsExperience(64, Experience::Intellect, 100);
  EXPECT_EQ(head.intellect, 81);
  EXPECT_EQ(retainer.intellect, 200);
  GainCorpsExperience(64, Experience::Loyalty, 100);
  EXPECT_EQ(head.loyalty, 100) << "the family's loyalty does not grow";
  EXPECT_EQ(retainer.loyalty, 121);
  const uint8_t military = retainer.military;
  GainCorpsExperience(64, Experience::Military, 0);
  EXPECT_EQ(retainer.military, military) << "no chance, no gain";
}

TEST_F(DomesticGrowth, ServiceWearsDownOnlyOrdinaryGeneralsAboveOneLoyalty) {
  GeneralRecord& head = Generals[10];
  GeneralRecord& retainer = Generals[11];
  head.status = 1, head.loyalty = 100;
  int drops = 0;
  // Forty seeds 7919 apart; for each, the same seed tells whether Random(100) falls below 50, and
  // the rule must lower loyalty by 1 exactly when it does.
  for (unsigned seed = 17; seed <= 40 * 7919; seed += 7919) {
    retainer.status = 0, retainer.loyalty = 50;
    RuntimeSrand(seed);
    const bool drops_now = Random(100) < 50;
    RuntimeSrand(seed);
    LowerCorpsGeneralStat(64, Experience::Loyalty);
    EXPECT_EQ(retainer.loyalty, drops_now ? 49 : 50) << "seed " << seed;
    drops += drops_now;
  }
  // Some drops and some keeps show the outcome follows the draw rather than always or never
  // happening.
  EXPECT_GT(drops, 0);
  EXPECT_LT(drops, 40);
  EXPECT_EQ(head.loyalty, 100);

  for (unsigned seed = 1; seed <= 10; ++seed) {
    retainer.loyalty = 1;
    RuntimeSrand(seed);
    LowerCorpsGeneralStat(64, Experience::Loyalty);
    EXPECT_EQ(retainer.loyalty, 1) << "1 is the least";
    retainer.loyalty = 50;
    // Both calls of one round share the seed; this second one, for politics, must still leave
    // loyalty alone.
    LowerCorpsGeneralStat(64, Experience::Politics);
    EXPECT_EQ(retainer.loyalty, 50) << "only loyalty wears";
  }
}

}  // namespace
