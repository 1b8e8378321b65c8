// The national map as the whole program draws it, season after season on a generated scenario with
// its random events, their pictures and marked provinces: every state the map passes through is
// hashed in turn, and the chain must stay the one recorded before the map learnt to skip provinces
// that already show their piece. A map that misses a change, or shows one it should not, breaks it.
// A change to the generated pieces or scenario, or to a rule, is a new chain to record.

#include <gtest/gtest.h>

#include <cstdint>

#include "app/gx_window.h"
#include "gfx/main_dib.h"
#include "model/game_state.h"
#include "support/fnv_digest.h"
#include "support/game_app.h"
#include "support/generated_save.h"
#include "ui/event_picture.h"

namespace {

constexpr int SeasonsOfPictures = 8;

// The chain of the map's distinct states, seen at every pass of the program's loop. A state is
// hashed only when the surface may have changed (a new stamp), and joins the chain only when its
// pixels differ from the last one's.
struct MapStates {
  void See(const TDib& map) {
    if (map.Stamp() == lastStamp) return;
    lastStamp = map.Stamp();
    const uint64_t pixels =
        Fnv1a(FnvStart, map.Bits(), static_cast<std::size_t>(map.Stride()) * map.AbsHeight());
    if (pixels == lastPixels) return;
    lastPixels = pixels;
    chain = Fnv1a(chain, reinterpret_cast<const uint8_t*>(&pixels), sizeof pixels);
    ++states;
  }
  uint64_t lastStamp = 0;
  uint64_t lastPixels = 0;
  uint64_t chain = FnvStart;
  int states = 0;
};

class MapThroughSeasons : public GameAppTest {};

TEST_F(MapThroughSeasons, PassesThroughTheSameStatesAsItAlwaysHas) {
  ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [] { return LargestHouse(); }));
  OpenSlotOneAndAnswerOk(modals);
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }, 600'000));
  MapStates map;
  int picturesClosed = 0;
  bool pictureShown = false;
  int seasons = 0;
  uint8_t season = Game.season;
  const auto seen = [&] {
    map.See(Client().MapWindow()->Surface());
    if (pictureShown && !EventPictureWindow) ++picturesClosed;
    pictureShown = EventPictureWindow != nullptr;
    if (Game.season != season) ++seasons;
    season = Game.season;
    return seasons == SeasonsOfPictures || Game.flowGame != 1;
  };
  ASSERT_TRUE(Seasons().RunUntil(seen, SeasonsOfPictures * 3'600'000ull)) << Seasons().problem();
  ASSERT_EQ(seasons, SeasonsOfPictures);
  EXPECT_GE(picturesClosed, 4) << "the seasons must show event pictures";
  EXPECT_EQ(map.states, 4458);
  EXPECT_EQ(map.chain, 0x84feb748ef6b3a71ull);
}

}  // namespace
