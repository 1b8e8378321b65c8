// The national map as the whole program draws it, season after season on a generated scenario with
// its random events, their pictures and marked provinces: every state the map passes through is
// hashed in turn, and the chain must stay the one recorded before the map learnt to skip provinces
// that already show their piece. A map that misses a change, or shows one it should not, breaks it.
// A change to the generated pieces or scenario, or to a rule, is a new chain to record. Through the
// same seasons, what the screen shows of the map is its surface, pixel for pixel.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "app/gx_window.h"
#include "gfx/main_dib.h"
#include "model/game_state.h"
#include "platform/qt/window_host.h"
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

// What shows of the surface: Qt leaves out the opaque windows over it, and the event picture,
// which lets the windows under it paint first so that it can give their pixels back, is left out
// here while it is shown.
QRegion UncoveredRegion(QWidget& surface) {
  QRegion region = surface.visibleRegion();
  if (EventPictureWindow && EventPictureWindow->Host()->Shown()) {
    QWidget* picture = EventPictureWindow->Host()->Outer();
    region -= QRect(surface.mapFromGlobal(picture->mapToGlobal(QPoint(0, 0))), picture->size());
  }
  return region;
}

// What the screen shows of the map, read from the window's backing store, against the full
// conversion of the surface through its colour table, wherever no other window covers the map.
class MapOnTheScreen {
 public:
  explicit MapOnTheScreen(TGxWindow& window) : window_(window) {}

  // Looks again once the map changed and the window painted the change; false when it could not.
  bool See() {
    const TDib& map = window_.Surface();
    QWidget* surface = window_.Host()->Surface();
    if (map.Stamp() == lastStamp_ || !window_.PendingInvalidation().empty() || !surface->isVisible()) return true;
    QBackingStore* store = surface->window()->backingStore();
    if (!store || store->paintDevice()->devType() != QInternal::Image) return false;
    const QImage& screen = *static_cast<QImage*>(store->paintDevice());
    lastStamp_ = map.Stamp();
    ++looks_;
    const QPoint origin = surface->mapTo(surface->window(), QPoint(0, 0));
    const TPoint scroll = window_.ScrollPosition();
    // The screen colour of every value, the backing store's unused top byte left out.
    std::array<QRgb, 256> colours{};
    for (int i = 0; i < std::min(map.NumColors(), 256); ++i)
      colours[static_cast<size_t>(i)] = qRgb(map.Color(i).red, map.Color(i).green, map.Color(i).blue) & 0xFFFFFFu;
    const QRect onScreen = QRect(QPoint(0, 0), screen.size()).translated(-origin);
    const QRect onMap = QRect(0, 0, map.Width(), map.AbsHeight()).translated(-scroll.x, -scroll.y);
    for (const QRect& visible : UncoveredRegion(*surface)) {
      const QRect rect = visible & onScreen & onMap;
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* shown = reinterpret_cast<const QRgb*>(screen.constScanLine(origin.y() + y)) + origin.x();
        const uint8_t* values = map.Row(y + scroll.y) + scroll.x;
        for (int x = rect.left(); x <= rect.right(); ++x) {
          if ((shown[x] & 0xFFFFFFu) == colours[values[x]]) continue;
          if (wrong_++ == 0)
            first_ = "at look " + std::to_string(looks_) + ", map (" + std::to_string(x + scroll.x) + ", " +
                     std::to_string(y + scroll.y) + ")";
        }
      }
    }
    return true;
  }

  int Looks() const { return looks_; }
  // The pixels seen otherwise than the surface has them, "" when none.
  std::string Wrong() const { return wrong_ == 0 ? "" : std::to_string(wrong_) + " wrong pixels, first " + first_; }

 private:
  TGxWindow& window_;
  uint64_t lastStamp_ = 0;
  int looks_ = 0;
  long wrong_ = 0;
  std::string first_;
};

// Every province recoloured by the seasons' news and events reaches the screen as the surface has
// it, however the recolourings and paints fall and whatever pictures open over the map.
TEST_F(MapThroughSeasons, ReachesTheScreenAsTheSurfaceHasIt) {
  ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [] { return LargestHouse(); }));
  OpenSlotOneAndAnswerOk(modals);
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }, 600'000));
  MapOnTheScreen screen(*Client().MapWindow());
  bool readable = true;
  int seasons = 0;
  uint8_t season = Game.season;
  const auto seen = [&] {
    readable = readable && screen.See();
    if (Game.season != season) ++seasons;
    season = Game.season;
    return seasons == SeasonsOfPictures || Game.flowGame != 1 || !readable;
  };
  ASSERT_TRUE(Seasons().RunUntil(seen, SeasonsOfPictures * 3'600'000ull)) << Seasons().problem();
  ASSERT_TRUE(readable) << "the window's backing store is no image";
  EXPECT_GE(screen.Looks(), 100);
  EXPECT_EQ(screen.Wrong(), "");
}

}  // namespace
