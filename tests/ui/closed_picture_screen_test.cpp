// What the screen shows while an event picture is shown and once it has closed over the map, its
// child frame, the wallpaper and the palettes: exactly what the whole frame drawn afresh shows, also
// where the map recoloured provinces under the picture while its news played. And where the pointer goes there:
// to the map once the picture has closed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QRect>
#include <QSize>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "core/events.h"
#include "gfx/main_dib.h"
#include "model/game_state.h"
#include "platform/qt/window_host.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/generated_save.h"
#include "ui/event_picture.h"

namespace {

constexpr int PicturesToClose = 4;
constexpr int SeasonsAtMost = 12;

class ClosedPictureScreen : public GameAppTest {
 protected:
  QWidget* FrameWidget() const { return Frame().Host()->Outer(); }
  // The frame as the window system holds it, once the toolkit has handled what it has waiting: a
  // new window's first showing, and the paints, the one that showing asks for among them.
  QImage Screen() const {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return QGuiApplication::primaryScreen()->grabWindow(FrameWidget()->winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
  }
  // Every window of the frame drawn again into a picture of its own.
  QImage DrawnAfresh() const { return FrameWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QRect InFrame(const QWidget& widget) const {
    return QRect(widget.mapTo(FrameWidget(), QPoint(0, 0)), widget.size());
  }
  // The widget a move of the pointer to a point of the frame reaches, delivered as the window
  // system's own are: the frame's window finds the widget under the point.
  QWidget* PointedAt(const QPoint& at) const {
    struct Watch : QObject {
      QWidget* reached = nullptr;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && !reached) reached = qobject_cast<QWidget*>(watched);
        return false;
      }
    } watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), FrameWidget()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(FrameWidget()->windowHandle(), &move);
    QCoreApplication::instance()->removeEventFilter(&watch);
    return watch.reached;
  }
};

TEST_F(ClosedPictureScreen, IsTheFrameDrawnAfreshWithThePictureAndOnceItHasClosed) {
  ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [] { return LargestHouse(); }));
  OpenSlotOneAndAnswerOk(modals);
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }, 600'000));
  int closed = 0, closedOverRecolouredMap = 0, seasons = 0;
  uint8_t season = Game.season;
  EvPalette* shown = nullptr;
  QRect covered;
  uint64_t mapStampAtOpen = 0;
  // Every pixel of the screen against the frame drawn afresh.
  const auto expectAsDrawnAfresh = [&](bool closing) {
    const QImage screen = Screen();
    const QImage afresh = DrawnAfresh();
    if (closing && closed == 0) screen.save(QString::fromStdString(ArtifactPath("closed_picture_screen.png")), "PNG");
    ASSERT_EQ(screen.size(), afresh.size());
    int wrong = 0;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x) wrong += screen.pixel(x, y) != afresh.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(wrong, 0) << "pixels wrong " << (closing ? "after" : "with") << " picture " << closed + 1 << " over " << covered.x() << ","
                        << covered.y() << " " << covered.width() << "x" << covered.height();
  };
  const auto seen = [&] {
    if (!shown && EventPictureWindow) {
      shown = EventPictureWindow;
      covered = InFrame(*shown->Host()->Outer());
      mapStampAtOpen = Client().MapWindow()->Surface().Stamp();
      expectAsDrawnAfresh(false);
    } else if (shown && !EventPictureWindow) {
      shown = nullptr;
      const QWidget& map = *Client().MapWindow()->Host()->Surface();
      const bool recoloured = Client().MapWindow()->Surface().Stamp() != mapStampAtOpen;
      if (recoloured && InFrame(map).intersects(covered)) ++closedOverRecolouredMap;
      expectAsDrawnAfresh(true);
      ++closed;
    }
    if (Game.season != season) ++seasons;
    season = Game.season;
    return closed == PicturesToClose || seasons == SeasonsAtMost || Game.flowGame != 1;
  };
  ASSERT_TRUE(Seasons().RunUntil(seen, SeasonsAtMost * 3'600'000ull)) << Seasons().problem();
  EXPECT_EQ(closed, PicturesToClose) << "the seasons must show event pictures";
  EXPECT_GE(closedOverRecolouredMap, 1) << "a picture must close over provinces recoloured while it was shown";
}

TEST_F(ClosedPictureScreen, ThePointerWhereThePictureLayReachesTheMapOnceItHasClosed) {
  Build();
  Frame().Show(true);
  QPointer<QWidget> picture;
  for (Event* event : std::initializer_list<Event*>{new PicEvent1(6, 12), new PicEvent2, new PicEvent1(3, 13)}) {
    EXPECT_EQ(event->Run(Client(), 0), 0);
    delete event;
    OneLoopPass();
    const bool shown = EventPictureWindow != nullptr;
    if (shown) picture = EventPictureWindow->Host()->Outer();
    ASSERT_FALSE(picture.isNull());
    QWidget* map = Client().MapWindow()->Host()->Surface();
    const QRect both = InFrame(*picture) & InFrame(*map);
    ASSERT_FALSE(both.isEmpty()) << "the picture must lie over the map";
    QWidget* pictureClient = EventPictureWindow ? EventPictureWindow->GetClientWindow()->Host()->Surface() : nullptr;
    EXPECT_EQ(PointedAt(both.center()), shown ? pictureClient : map) << (shown ? "shown" : "closed");
  }
  delete EventPictureWindow;
}

// The picture shown again after the frame's screen was made afresh at another size draws onto the
// new screen, every pixel as the frame drawn afresh shows it.
TEST_F(ClosedPictureScreen, IsTheFrameDrawnAfreshWhenThePictureOpensAgainOnAResizedFrame) {
  Build();
  Frame().Show(true);
  // Under a window manager the frame is shown, and takes a new size, once the window system has
  // done so: until then the screen holds nothing of it to compare.
  const auto settled = [&] {
    for (int pass = 0; pass < 400; ++pass) {
      QWindow* window = FrameWidget()->windowHandle();
      if (window && window->isExposed() && Screen().size() == FrameWidget()->size()) return true;
      OneLoopPass();
      QThread::msleep(5);
    }
    return false;
  };
  const auto wrongPixels = [&] {
    if (!settled()) return -1;
    const QImage screen = Screen();
    const QImage afresh = DrawnAfresh();
    if (screen.size() != afresh.size()) return -1;
    int wrong = 0;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x) wrong += screen.pixel(x, y) != afresh.pixel(x, y) ? 1 : 0;
    return wrong;
  };
  for (const int growBy : {0, 48, -24}) {
    FrameWidget()->resize(FrameWidget()->size() + QSize(growBy, growBy));
    for (Event* event : std::initializer_list<Event*>{new PicEvent1(6, 12), new PicEvent2, new PicEvent1(3, 13)}) {
      EXPECT_EQ(event->Run(Client(), 0), 0);
      delete event;
      OneLoopPass();
      EXPECT_EQ(wrongPixels(), 0) << "grown by " << growBy << (EventPictureWindow ? ", shown" : ", closed");
    }
    CloseEventPicture();
    OneLoopPass();
  }
  delete EventPictureWindow;
}

}  // namespace
