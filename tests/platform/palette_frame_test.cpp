// A palette's frame shows as the plain lines draw it: its grey border with the raised edge and,
// with a caption, the close box's cross. Its client covers the middle, so the frame is drawn strip
// by strip.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/qt/window_host.h"
#include "platform/window.h"
#include "support/game_app.h"

namespace {

class PaletteFrame : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
  }
};

// The frame as lines drawn with a one-pixel pen over the grey border, which lies around the client
// and its caption bar.
void DrawPlainFrame(QImage& image, bool caption) {
  QPainter p(&image);
  const int w = image.width();
  const int h = image.height();
  const int border = TFloatingFrame::BorderWidth;
  const QColor grey(192, 192, 192);
  p.fillRect(0, 0, w, border, grey);
  p.fillRect(0, h - border, w, border, grey);
  p.fillRect(0, 0, border, h, grey);
  p.fillRect(w - border, 0, border, h, grey);
  p.setPen(QColor(255, 255, 255));
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(0, 0, 0, h - 1);
  p.setPen(QColor(64, 64, 64));
  p.drawLine(w - 1, 0, w - 1, h - 1);
  p.drawLine(0, h - 1, w - 1, h - 1);
  if (!caption) return;
  const int c = TFloatingFrame::TinyCaptionHeight;
  const QRect box(w - border - c, border, c, c);
  p.setPen(Qt::black);
  p.drawLine(box.topLeft() + QPoint(2, 2), box.bottomRight() - QPoint(2, 2));
  p.drawLine(box.topRight() + QPoint(-2, 2), box.bottomLeft() + QPoint(2, -2));
}

TEST_F(PaletteFrame, ShowsAsThePlainLinesDrawIt) {
  for (const bool caption : {false, true}) {
    // The size of an event picture's palette.
    auto* palette = new TFloatingFrame(&Client(), "frame", new TWindow(nullptr), caption);
    palette->SetClientSize({296, 216});
    palette->Create();
    palette->Show(true);
    const QImage shown = palette->Host()->Outer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage plain = shown;
    DrawPlainFrame(plain, caption);
    EXPECT_TRUE(shown == plain) << (caption ? "with a caption" : "without");
    delete palette;
  }
}

}  // namespace
