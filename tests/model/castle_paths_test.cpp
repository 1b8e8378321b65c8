#include "model/castle_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/tiny_world.h"

namespace {

constexpr uint8_t Typhoon = 0x02;
constexpr uint8_t X = RouteCost::Unreachable;
constexpr uint8_t Cut = RouteCost::CutOffByTyphoon;

struct Road {
  uint16_t a, b;
  uint8_t distance;
  bool sea;
};

struct Hit {
  uint16_t castle;
  uint8_t value;
};

// Castles 0-6 belong to house 1 (or the given owner); a road is a link at both ends, appended to
// each end's links in the order given, which is the order the search looks at them.
class CastlePaths : public testing::Test {
 protected:
  void SetUp() override { BuildEmptyWorld(); }

  static void Build(uint8_t owner, const std::vector<Road>& roads, const std::vector<Hit>& hits = {},
                    const std::vector<uint16_t>& foreign = {}) {
    BuildEmptyWorld();
    for (uint16_t c = 0; c < 7; ++c) Castles[c].ownerHouse = owner;
    for (uint16_t c : foreign) Castles[c].ownerHouse = 2;
    for (const Hit& h : hits) Castles[h.castle].disasterHit = h.value;
    for (const Road& r : roads) {
      AddLink(r.a, MakeLinkWord(r.b, r.distance, r.sea));
      AddLink(r.b, MakeLinkWord(r.a, r.distance, r.sea));
    }
    MarkCastleRelations(owner);
  }

  static std::vector<uint8_t> Costs() {
    std::vector<uint8_t> costs;
    for (uint16_t c = 0; c < 7; ++c) costs.push_back(Castles[c].routeCost);
    return costs;
  }

 private:
  static void AddLink(uint16_t castle, uint16_t word) {
    std::size_t slot = 0;
    while (Castles[castle].links[slot] != NoLink) ++slot;
    Castles[castle].links[slot] = word;
  }
};

TEST_F(CastlePaths, CheapestRouteThroughOwnCastles) {
  struct Case {
    const char* what;
    std::vector<Road> roads;
    std::vector<Hit> hits;
    std::vector<uint16_t> foreign;
    std::vector<uint8_t> costs;  // castles 0-6 from castle 0
  } const cases[] = {
      {"chain", {{0, 1, 10, false}, {1, 2, 20, false}}, {}, {}, {0, 10, 30, X, X, X, X}},
      {"more roads, less cost",
       {{0, 1, 50, false}, {0, 2, 10, false}, {2, 1, 10, false}},
       {},
       {},
       {0, 20, 10, X, X, X, X}},
      {"two equal routes",
       {{0, 1, 10, false}, {1, 3, 10, false}, {0, 2, 10, false}, {2, 3, 10, false}},
       {},
       {},
       {0, 10, 10, 20, X, X, X}},
      {"a foreign castle blocks the way",
       {{0, 1, 5, false}, {1, 2, 5, false}, {0, 3, 1, true}},
       {},
       {1, 3},
       {0, X, X, X, X, X, X}},
      {"sea link in fair weather", {{0, 1, 10, true}}, {}, {}, {0, 10, X, X, X, X, X}},
      {"a disaster at either end triples the road",
       {{0, 1, 10, false}, {1, 2, 10, false}},
       {{1, 1}},
       {},
       {0, 30, 60, X, X, X, X}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(1, c.roads, c.hits, c.foreign);
    Houses[1].mobilisation = 1;  // scale factor 100: costs are plain distances
    FindCastlePath(0, 1);
    EXPECT_EQ(Costs(), c.costs);
    EXPECT_EQ(Castles[430].routeCost, X);
  }
}

TEST_F(CastlePaths, TyphoonClosesTheSeaLinksOfStruckCastles) {
  struct Case {
    const char* what;
    uint8_t weather;
    std::vector<Road> roads;
    std::vector<Hit> hits;
    std::vector<uint8_t> costs;
  } const cases[] = {
      {"struck start: sea closed", Typhoon, {{0, 1, 10, true}, {1, 3, 5, false}}, {{0, 1}}, {0, Cut, X, X, X, X, X}},
      {"no typhoon: sea open, tripled", 0, {{0, 1, 10, true}}, {{0, 1}}, {0, 30, X, X, X, X, X}},
      {"only the struck end's sea links close",
       Typhoon,
       {{0, 1, 10, true}, {1, 2, 10, true}},
       {{1, 1}},
       {0, 30, Cut, X, X, X, X}},
      {"other disasters only triple", Typhoon, {{0, 1, 10, true}}, {{0, 2}}, {0, 30, X, X, X, X, X}},
      {"cut off, then reached by land",
       Typhoon,
       {{0, 1, 10, true}, {0, 2, 5, false}, {2, 1, 5, false}},
       {{0, 1}},
       {0, 20, 15, X, X, X, X}},
      // The struck castle 2 is looked at only after castle 4 was reached by land from castle 3, so its
      // sea link carries and even improves castle 3 on the way back.
      {"far shore reached first: the sea link carries",
       Typhoon,
       {{0, 1, 1, false}, {0, 3, 10, false}, {1, 2, 1, false}, {3, 4, 1, false}, {2, 4, 1, true}},
       {{2, 1}},
       {0, 1, 4, 8, 7, X, X}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(1, c.roads, c.hits);
    Houses[1].mobilisation = 1;
    Game.weatherFlags = c.weather;
    FindCastlePath(0, 1);
    EXPECT_EQ(Costs(), c.costs);
  }
}

TEST_F(CastlePaths, DistanceIsScaledByMobilisationAndCappedAt100) {
  struct Case {
    uint8_t owner, mobilisation;
    uint8_t first, second;  // the two roads 0-1 and 1-2
    uint8_t cost1, cost2;
  } const cases[] = {
      {1, 50, 10, 20, 5, 15},   // x 51 / 100
      {1, 100, 10, 20, 0, 0},   // x 1 / 100
      {1, 0, 49, 50, 49, 99},   // 99 x 101 / 100
      {1, 0, 50, 50, 50, 100},  // 101 is capped
      {1, 0, 63, 63, 63, 100}, {Independents, 0, 49, 50, 49, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "owner " << int(c.owner) << " m " << int(c.mobilisation));
    Build(c.owner, {{0, 1, c.first, false}, {1, 2, c.second, false}});
    if (c.owner < HouseCount) Houses[c.owner].mobilisation = c.mobilisation;
    FindCastlePath(0, c.owner);
    EXPECT_EQ(Costs(), (std::vector<uint8_t>{0, c.cost1, c.cost2, X, X, X, X}));
  }
}

// Castle 1 is cut off by the typhoon, castle 6 capped at 100 and castle 5 foreign; whatever the
// costs were before, the search's list names just the castles it gave a cost other than Unreachable
// and the capped one.
TEST_F(CastlePaths, TheReachedListNamesEveryCastleTheSearchGaveACost) {
  Build(1,
        {{0, 2, 10, false}, {2, 4, 5, false}, {4, 1, 10, true}, {0, 3, 60, false}, {3, 6, 60, false}, {2, 5, 1, false}},
        {{4, 1}}, {5});
  Houses[1].mobilisation = 1;
  Game.weatherFlags = Typhoon;
  for (CastleRecord& castle : Castles) castle.routeCost = 7;
  ReachedCastles reached;
  FindCastlePath(0, 1, reached);
  EXPECT_EQ(Costs(), (std::vector<uint8_t>{0, Cut, 10, 60, 25, X, X}));
  std::vector<uint16_t> listed(reached.begin(), reached.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<uint16_t>{0, 1, 2, 3, 4, 6}));
  for (uint16_t c = 7; c < CastleCount; ++c) ASSERT_EQ(Castles[c].routeCost, X) << c;
}

// A corps that stands in no castle starts from none: the search reaches nothing, and the marks
// name no start castle.
TEST_F(CastlePaths, FromNoCastleNothingIsReached) {
  Build(1, {{0, 2, 10, false}});
  for (CastleRecord& castle : Castles) castle.routeCost = 7;
  ReachedCastles reached;
  reached.size = 3;
  FindCastlePath(NoCastle, 1, reached);
  EXPECT_EQ(reached.size, 0u);
  for (uint16_t c = 0; c < CastleCount; ++c) ASSERT_EQ(Castles[c].routeCost, X) << c;
  MarkUnreachableCastles(NoCastle);
  for (uint16_t c = 0; c < CastleCount; ++c) ASSERT_EQ(Castles[c].mapMark, 1) << c;
}

// Every castle's route cost and the reached list after each search of a run, from costs of 7
// everywhere.
std::vector<std::vector<uint16_t>> SearchRun(const std::vector<std::pair<uint16_t, uint8_t>>& searches) {
  for (CastleRecord& castle : Castles) castle.routeCost = 7;
  std::vector<std::vector<uint16_t>> run;
  for (const auto& [start, house] : searches) {
    ReachedCastles reached;
    FindCastlePath(start, house, reached);
    std::vector<uint16_t> after(reached.begin(), reached.end());
    after.push_back(0xFFFF);
    for (const CastleRecord& castle : Castles) after.push_back(castle.routeCost);
    run.push_back(after);
  }
  return run;
}

// A memo answers the searches it has seen and clears only what the search before set: each step
// of a run, repeats, a start from no castle and another house's mobilisation among them, leaves
// what it leaves without one.
TEST_F(CastlePaths, AMemoWritesWhatEverySearchWrites) {
  // Castles 0, 1, 2 and 4 reach one another, castles 3 and 6 only each other past the foreign 5.
  Build(1, {{0, 2, 10, false}, {2, 4, 5, false}, {4, 1, 10, true}, {2, 5, 1, false}, {5, 3, 1, false}, {3, 6, 60, false}},
        {{4, 1}}, {5});
  Houses[1].mobilisation = 1;
  Houses[2].mobilisation = 60;
  Game.weatherFlags = Typhoon;
  const std::vector<std::pair<uint16_t, uint8_t>> searches = {
      {0, 1}, {0, 1}, {3, 1}, {0, 1}, {6, 2}, {3, 1}, {NoCastle, 1}, {3, 1}, {6, 1}, {6, 2}, {2, 1}, {2, 1}, {0, 1}};
  const auto fresh = SearchRun(searches);
  const CastlePathMemo memo;
  EXPECT_EQ(SearchRun(searches), fresh);
  {
    const CastlePathMemo inner;
    EXPECT_EQ(SearchRun(searches), fresh);
  }
  EXPECT_EQ(SearchRun(searches), fresh);
}

// What one memo found of the roads is not the next one's: between them a disaster strikes a castle
// and another changes hands, and the next memo's searches are fresh searches of the new map.
TEST_F(CastlePaths, AMemoSearchesTheMapAsItIsWhenItBegins) {
  Build(1, {{0, 2, 10, false}, {2, 4, 5, false}, {4, 1, 10, true}, {2, 5, 1, false}, {5, 3, 1, false}, {3, 6, 60, false}});
  const std::vector<std::pair<uint16_t, uint8_t>> searches = {{0, 1}, {6, 1}, {4, 1}};
  {
    const CastlePathMemo memo;
    SearchRun(searches);
  }
  Castles[2].disasterHit = 1;
  Castles[5].ownerHouse = 2;
  MarkCastleRelations(1);
  const auto fresh = SearchRun(searches);
  const CastlePathMemo memo;
  EXPECT_EQ(SearchRun(searches), fresh);
  EXPECT_EQ(Costs(), (std::vector<uint8_t>{45, 10, 15, X, 0, X, X}));
}

TEST_F(CastlePaths, UnreachableCastlesAreMarkedAndOthersKeepTheirMark) {
  const uint8_t costs[] = {0, X, Cut, 50, 30};
  const uint8_t before[] = {1, 0, 0, 1, 0};
  for (uint16_t c = 0; c < 5; ++c) {
    Castles[c].routeCost = costs[c];
    Castles[c].mapMark = before[c];
  }
  MarkUnreachableCastles(0);
  const uint8_t after[] = {2, 1, 1, 1, 0};
  for (uint16_t c = 0; c < 5; ++c) EXPECT_EQ(Castles[c].mapMark, after[c]) << c;
  EXPECT_EQ(Castles[430].mapMark, 0);
}

}  // namespace
