// The province map palette: where it opens, what a click on it finds, how an open list's line is
// marked, and how it follows the player's turn and the end of each command.

#include "windows/province_map_palette.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstring>

#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/bitmap_resources.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "support/game_app.h"
#include "support/grabbed_picture.h"
#include "support/player_clicks.h"
#include "support/tiny_world.h"
#include "ui/palette_places.h"
#include "windows/castle_info_palette.h"
#include "windows/cmd_palette.h"
#include "windows/list_rows.h"

namespace {

class ProvinceMapPalette : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildTinyWorld(1565, 1);
    Game.playerHouse = 1;
    Game.actingHouse = 1;
    Game.curProvince = 0;
    // Castle 2 at (48, 64) and castle 3 at (200, 120) of province 0's map; the other markers empty.
    for (CastleMarker& marker : ProvinceMap.markers) marker = {NoCastle, 0, 0};
    ProvinceMap.markers[0] = {2, 48 / 8, 64 / 8};
    ProvinceMap.markers[1] = {3, 200 / 8, 120 / 8};
  }
  SenClient& Map() { return Client().senPalette->Client(); }
  void ListRows(uint16_t first, uint16_t second) {
    Game.listTop = 0;
    Game.listRows[0].id = first;
    Game.listRows[1].id = second;
  }
};

TEST_F(ProvinceMapPalette, OpensAtItsOwnPlaceAndFindsTheCastleUnderAClick) {
  Client().OpenProvinceMap();
  ASSERT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 1);
  const TRect client = Client().GetWindowRect();
  EXPECT_EQ(Client().senPalette->GetWindowRect().TopLeft(),
            TPoint(client.left + PalettePlace::ProvinceMap.x, client.top + PalettePlace::ProvinceMap.y));
  EXPECT_EQ(Map().GetClientRect().Size(), TSize(352, 352));
  EXPECT_EQ(Map().markMode, MarkMode::CastleInfo);
  struct Case {
    TPoint at;
    int32_t castle;
  };
  for (const Case& c : {Case{{50, 70}, 2}, Case{{223, 143}, 3}, Case{{100, 100}, -1}, Case{{224, 144}, -1}}) {
    Map().EvLButtonUp(0, c.at);
    EXPECT_EQ(Map().lastCastle, c.castle) << c.at.x << ", " << c.at.y;
  }
  // Opening it again refreshes the one palette.
  SenPalette* palette = Client().senPalette;
  Client().OpenProvinceMap();
  EXPECT_EQ(Client().senPalette, palette);
}

TEST_F(ProvinceMapPalette, AnOpenListsLineIsMarkedByTheCastleItStandsFor) {
  Client().OpenProvinceMap();
  Generals[10].corps = 64;
  Corps[64].castle = 2;
  Corps[65].castle = 6;  // in province 1: no icon on this map
  Generals[12].corps = NoCorps;
  Corps[66].castle = NoCastle;
  struct Case {
    const char* what;
    int32_t mode;
    uint16_t id;
    TPoint marker;
  };
  const Case cases[] = {
      {"a general, by his corps' castle", MarkMode::ListGenerals, 10, {48, 64}},
      {"a castle", MarkMode::ListCastles, 3, {200, 120}},
      {"a corps, by its castle", MarkMode::ListCorps, 64, {48, 64}},
      {"a line past the end of the list", MarkMode::ListGenerals, NoListEntry, {-1, -1}},
      {"a castle with no icon here", MarkMode::ListCorps, 65, {-1, -1}},
      // Neither stands anywhere: no empty marker of the map is taken for their castle.
      {"a general without a corps", MarkMode::ListGenerals, 12, {-1, -1}},
      {"a corps standing nowhere", MarkMode::ListCorps, 66, {-1, -1}},
      {"outside the list modes", MarkMode::CastleInfo, 3, {48, 64}},  // the old marker stays
  };
  for (const Case& c : cases) {
    Map().markerX = 48;
    Map().markerY = 64;
    Map().SetMarkMode(c.mode);
    ListRows(NoListEntry, c.id);
    Map().MarkRow(1);
    EXPECT_EQ(TPoint(Map().markerX, Map().markerY), c.marker) << c.what;
  }
  Map().MarkRow(-1);
  EXPECT_EQ(Map().markerX, -1) << "no line: the marker goes";
}

TEST_F(ProvinceMapPalette, AClickOnACastleShowsItsInformationInOnePalette) {
  Client().OpenProvinceMap();
  const auto castlePalettes = [&] {
    int n = 0;
    for (TWindow* child : Map().Children()) n += dynamic_cast<SiroDataPalette*>(child) != nullptr;
    return n;
  };
  Map().EvLButtonUp(0, {50, 70});
  ASSERT_EQ(Map().lastCastle, 2);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CastleInfo], 1);
  EXPECT_EQ(Map().castlePalette->Client().castle, 2);
  Map().EvLButtonUp(0, {210, 130});
  EXPECT_EQ(Map().castlePalette->Client().castle, 3);
  EXPECT_EQ(castlePalettes(), 1);

  // While a modal window has the sequencer paused, the palette under it stays as it is.
  Client().Sequencer().Pause();
  Map().EvLButtonUp(0, {50, 70});
  EXPECT_EQ(Map().castlePalette->Client().castle, 3);
  Client().Sequencer().Resume();

  // The end of a command shows the castle under the last release afresh (the paused click's, too);
  // a click between icons forgets it. The palette shown before is told apart by a caption of its own,
  // which a new palette does not have.
  const auto markShown = [&] { Map().castlePalette->SetCaption("shown"); };
  const auto isShown = [&] { return Map().castlePalette->Title() == "shown"; };
  markShown();
  Client().EndCommand();
  EXPECT_FALSE(isShown()) << "a new palette";
  EXPECT_EQ(Map().castlePalette->Client().castle, 2);
  EXPECT_EQ(castlePalettes(), 1);
  Map().EvLButtonUp(0, {100, 100});
  markShown();
  Client().EndCommand();
  EXPECT_TRUE(isShown()) << "the same palette";

  // In the inert mode a click only notes the castle.
  Map().SetMarkMode(MarkMode::Inert);
  Map().EvLButtonUp(0, {210, 130});
  EXPECT_EQ(Map().lastCastle, 3);
  EXPECT_EQ(Map().castlePalette->Client().castle, 2);
}

TEST_F(ProvinceMapPalette, TheMapIsDrawnAfreshAtTheEndOfEveryCommand) {
  Client().OpenProvinceMap();
  const uint8_t drawn = Map().mapDib->Row(70)[50];
  Map().mapDib->Row(70)[50] = static_cast<uint8_t>(drawn + 1);
  Client().EndCommand();
  EXPECT_EQ(Map().mapDib->Row(70)[50], drawn);
}

TEST_F(ProvinceMapPalette, ClosesWithTheCommandPalette) {
  Game.phase = 2;
  Client().OpenCommandPalette();
  Client().OpenProvinceMap();
  delete Client().cmdPalette;
  EXPECT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 0);
  EXPECT_EQ(Client().senPalette, nullptr);
}

// A player moves palettes over the 国情報 view and closes them: a repaint of the statistics strip
// alone shows the strip again, with no report and no box opened while the view paints. A box that
// does open is answered once the frame has repainted what the box covered, as the window system has
// it done when the box goes.
TEST_F(ProvinceMapPalette, TheInformationViewRepaintsItsStripAloneWithNoReport) {
  constexpr TRect Strip = SenClient::InfoStripRect();
  const auto stripShown = [](SenClient& map) {
    PumpWaitingMessages();
    return map.Host()->Surface()->grab().toImage();
  };
  int boxes = 0;
  modals.Always([&](ModalRun& run) {
    auto* view = dynamic_cast<InfoSenPalette*>(&run.window);
    if (!view) {
      ++boxes;
      Frame().Host()->Outer()->repaint();
      return run.window.CloseWindow(IDOK);
    }
    SenClient& map = view->Client();
    const QImage painted = stripShown(map);
    map.InvalidateRect(Strip, false);
    EXPECT_EQ(stripShown(map), painted) << "the strip alone";

    // The castle palette, its top on the strip's, taken away by its close box.
    map.EvLButtonUp(0, {50, 70});
    ASSERT_EQ(Ui.openFlags[OpenFlag::CastleInfo], 1);
    SiroDataPalette& castle = *map.castlePalette;
    const TRect viewRect = view->GetWindowRect();
    const int stripTop = viewRect.top + TFloatingFrame::BorderWidth + TFloatingFrame::TinyCaptionHeight + Strip.top;
    castle.MoveWindow(TRect(TPoint(viewRect.left + 40, stripTop), castle.GetWindowRect().Size()));
    PumpWaitingMessages();
    ClickCloseBox(castle);
    OneLoopPass();
    EXPECT_EQ(Ui.openFlags[OpenFlag::CastleInfo], 0);
    EXPECT_EQ(stripShown(map), painted) << "the strip under the closed palette";
    run.window.CloseWindow(0);
  });
  Client().OpenProvinceInfoPalette();
  EXPECT_EQ(boxes, 0);
}

// The picture of the palette: each castle's icon at its marker's place, edged and filled in the
// colours of its relation, and the marker's double white frame around the first castle.
TEST_F(ProvinceMapPalette, PictureOfTheGeneratedFirstProvince) {
  Castles[2].relation = 0;  // own
  Castles[3].relation = 2;  // ally
  Client().OpenProvinceMap();
  Map().markerX = 48;
  Map().markerY = 64;
  const QImage picture = GrabbedPicture(*Client().senPalette, "province_map_palette.png");
  ASSERT_FALSE(picture.isNull());
  const auto shownAt = [&](int x, int y) {
    return picture.pixelColor(InPicture(*Client().senPalette, Map(), TRect(x, y, x + 1, y + 1)).topLeft());
  };
  // The relation's inks as the sprite sheet holds them: its edge and its field, block by block.
  const TDib sheet = LoadBitmapResource(6);
  const auto ink = [&](int relation, int x, int y) {
    const RgbQuad& c = sheet.Color(sheet.Row(72 * relation + y)[x]);
    return QColor(c.red, c.green, c.blue);
  };
  struct Icon {
    uint16_t castle;
    int x, y;
  };
  for (const Icon& icon : {Icon{2, 48, 64}, Icon{3, 200, 120}}) {
    SCOPED_TRACE(icon.castle);
    const int relation = Castles[icon.castle].relation;
    EXPECT_EQ(shownAt(icon.x, icon.y), ink(relation, 0, 0)) << "the edge";
    EXPECT_EQ(shownAt(icon.x + 22, icon.y + 1), ink(relation, 22, 1)) << "the field";
  }
  EXPECT_NE(ink(0, 22, 1), ink(2, 22, 1)) << "the relations' fields differ";
  const QColor white = Shown(TColor::White());
  for (int k = 2; k < 22; ++k) {
    EXPECT_EQ(shownAt(48 + k, 64 + 2), white) << "outer frame at " << k;
    EXPECT_EQ(shownAt(48 + 2, 64 + k), white) << "outer frame at " << k;
  }
  for (int k = 4; k < 20; ++k) EXPECT_EQ(shownAt(48 + k, 64 + 19), white) << "inner frame at " << k;
}

}  // namespace
