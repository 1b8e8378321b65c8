// The event picture: where it opens against the message palette, what it shows, and the two
// display events that open and close it.

#include "ui/event_picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cstring>
#include <string>
#include <vector>

#include "core/event_access.h"
#include "core/events.h"
#include "gfx/palette.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/recording_audio.h"

namespace {

class EventPicture : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
  }
  void TearDown() override { delete EventPictureWindow; }
  void Play(Event* event) {
    EXPECT_EQ(event->Run(Client(), 0), 0) << "a picture event takes one tick";
    delete event;
  }
  TPoint PictureTopLeft() const { return EventPictureWindow->GetWindowRect().TopLeft(); }
};

TEST_F(EventPicture, OpensBelowOrAboveTheMessagePalettesSavedPlace) {
  struct Case {
    int32_t above;
    PalettePos message;
    TPoint fromClient;  // expected top-left, from the client's top-left when the palette was never placed
  };
  const int height = EvClient::Height + 2 * TFloatingFrame::BorderWidth;
  const TRect client = Client().GetWindowRect();
  const Case cases[] = {
      {0, {}, {client.left, client.top + 46}},
      {1, {}, {client.left, client.top - height}},
      {0, {40, 300}, {40, 346}},
      {1, {40, 300}, {40, 300 - height}},
  };
  for (const Case& c : cases) {
    Ui.eventAbove = c.above;
    Ui.palettePos[PaletteSlot::Message] = c.message;
    Play(new PicEvent1(0, 13));
    EXPECT_EQ(PictureTopLeft(), c.fromClient) << "above " << c.above << ", message at " << c.message.x;
    EXPECT_EQ(EventPictureWindow->GetClientWindow()->GetClientRect().Size(), TSize(EvClient::Width, EvClient::Height));
  }
  // The menu choice moves only pictures opened after it: the one shown above stays, the next opens
  // below.
  const TPoint shown = PictureTopLeft();
  Frame().DispatchCommand(CmEventBelow);
  OneLoopPass();
  EXPECT_EQ(PictureTopLeft(), shown);
  Play(new PicEvent1(0, 13));
  EXPECT_EQ(PictureTopLeft(), TPoint(shown.x, shown.y + height + EvPalette::BelowMessageOffset));
}

TEST_F(EventPicture, TheLastPictureReadsTheFileNumberedFourteenIntoTheBand) {
  TDib picture(384, 147);
  for (int i = 0; i < 64; ++i) picture.SetColor(i, RgbQuad{static_cast<uint8_t>(i), 0x20, 0x80, 0});
  picture.Row(0)[0] = 5;
  picture.Row(146)[383] = 63;
  folder.Write("EVENT/E14.BMP", picture.ToBytes());
  Play(new PicEvent1(25, 13));
  const BitMap& frame = static_cast<EvClient*>(EventPictureWindow->GetClientWindow())->Frame();
  EXPECT_EQ(frame.Row(8)[8], 128 + 5);
  EXPECT_EQ(frame.Row(8 + 146)[8 + 383], 128 + 63);
  EXPECT_EQ(frame.Color(128 + 5).blue, 5);
  PaletteEntry shared;
  ASSERT_TRUE(Game.palette->GetPaletteEntry(128 + 63, shared));
  EXPECT_EQ(shared.peBlue, 63);
  EXPECT_EQ(shared.peFlags, PC_NOCOLLAPSE);
}

TEST_F(EventPicture, ASecondShowingLooksAsTheFirstAndAChangedFileShowsTheNewPicture) {
  const auto shownFrame = [] { return static_cast<EvClient*>(EventPictureWindow->GetClientWindow())->Frame(); };
  const auto writePicture = [this](int width, uint8_t pixel, uint8_t blue) {
    TDib picture(width, 100);
    for (int i = 0; i < 64; ++i) picture.SetColor(i, RgbQuad{blue, 0x20, 0x80, 0});
    picture.Row(0)[0] = pixel;
    folder.Write("EVENT/E14.BMP", picture.ToBytes());
  };
  writePicture(300, 5, 0x11);
  Play(new PicEvent1(25, 13));
  const BitMap first = shownFrame();
  // Another band picture takes the shared colours in between.
  Play(new PicEvent1(3, 13));
  Play(new PicEvent1(25, 13));
  const BitMap second = shownFrame();
  EXPECT_EQ(second.ToBytes(), first.ToBytes());
  PaletteEntry shared;
  ASSERT_TRUE(Game.palette->GetPaletteEntry(128 + 5, shared));
  EXPECT_EQ(shared.peBlue, 0x11) << "the second showing takes its colours into the shared palette again";

  writePicture(320, 9, 0x22);
  Play(new PicEvent1(25, 13));
  const BitMap changed = shownFrame();
  EXPECT_EQ(changed.Row(8)[8], 128 + 9);
  EXPECT_EQ(changed.Color(128 + 9).blue, 0x22);
  EXPECT_NE(changed.Stamp(), first.Stamp()) << "the screen must not show its copy of the old frame";
  ASSERT_TRUE(Game.palette->GetPaletteEntry(128 + 9, shared));
  EXPECT_EQ(shared.peBlue, 0x22);
}

TEST_F(EventPicture, OnlyOnePictureIsEverOnScreen) {
  Play(new PicEvent1(3, 13));
  Play(new PicEvent1(6, 12));
  int pictures = 0;
  for (TWindow* child : Client().Children()) pictures += dynamic_cast<EvPalette*>(child) != nullptr;
  EXPECT_EQ(pictures, 1);
}

// The program deletes what it made before it ends: the kept picture window, shown or hidden, and
// the widgets of every window, even those deleted after the last pass of the loop. No widget of
// any kind is left once it has ended.
TEST_F(EventPicture, NothingOfTheWindowsOutlivesTheProgram) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    if (!app) SetUp();
    Play(new PicEvent1(3, 13));
    ASSERT_NE(EventPictureWindow, nullptr);
    const QPointer<QWidget> picture = EventPictureWindow->Host()->Outer();
    const QPointer<QWidget> frame = Frame().Host()->Outer();
    if (hidden) Play(new PicEvent2);
    OneLoopPass();
    app.reset();
    EXPECT_TRUE(picture.isNull());
    EXPECT_TRUE(frame.isNull());
    std::vector<std::string> left;
    for (const QWidget* widget : QApplication::allWidgets())
      left.push_back(std::string(widget->metaObject()->className()) + " " + widget->windowTitle().toStdString());
    EXPECT_EQ(left, std::vector<std::string>{}) << "widgets left after the program ended";
  }
}

// The window kept for the pictures shows each as a window made for it would: on the screen as the
// window system holds it, after the loop has painted.
TEST_F(EventPicture, APictureShownAgainOrGivenWayToLooksAsInAWindowOfItsOwn) {
  const auto screen = [this] {
    OneLoopPass();
    return QGuiApplication::primaryScreen()->grabWindow(Frame().Host()->Outer()->winId()).toImage();
  };
  const auto fresh = [&](int32_t picture) {
    delete EventPictureWindow;
    Play(new PicEvent1(picture, 13));
    return screen();
  };
  // Closing colours the map and clears the message line: done first, every screen below shows them.
  Play(new PicEvent2);
  const QImage third = fresh(3);
  const QImage sixth = fresh(6);
  ASSERT_NE(third, sixth) << "the two pictures must differ";
  Play(new PicEvent1(3, 13));
  EXPECT_EQ(screen(), third) << "giving way to another picture";
  Play(new PicEvent2);
  EXPECT_NE(screen(), third) << "closed";
  Play(new PicEvent1(6, 13));
  EXPECT_EQ(screen(), sixth) << "opened again after closing";
}

TEST_F(EventPicture, TheNewsMusicPlaysWithThePictureAndTheSeasonMusicAfterIt) {
  RecordingAudio audio;
  Game.musicOn = 1;
  Play(new PicEvent1(6, 12));
  EXPECT_EQ(audio.Playing(), std::vector<std::string>{"GOOD.MID"});
  Play(new PicEvent2);
  EXPECT_EQ(audio.Playing(), std::vector<std::string>{"KOUSHIN.MID"});
}

TEST_F(EventPicture, ClosingClearsTheLineAndTheMapWithOrWithoutAPicture) {
  for (bool open : {true, false}) {
    if (open) Play(new PicEvent1(6, 12));
    Client().ShowMessage("豊作です");
    Provinces[5].mapColour = 2;
    Play(new PicEvent2);
    EXPECT_EQ(EventPictureWindow, nullptr);
    EXPECT_STREQ(LastMessage.text, "");
    for (size_t p = 0; p < ProvinceCount; ++p) EXPECT_EQ(Provinces[p].mapColour, 4) << "province " << p;
  }
}

}  // namespace
