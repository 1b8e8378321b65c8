// A palette's frame shows as the plain lines draw it: its grey border with the raised edge and,
// with a caption, the close box's cross unless the frame has none. Its client covers the middle, so the frame is drawn
// strip by strip, each strip copied from a picture of the edge kept at the palette's size.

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
void DrawPlainFrame(QImage& image, bool caption, bool closeBox) {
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
  if (!caption || !closeBox) return;
  const int c = TFloatingFrame::TinyCaptionHeight;
  const QRect box(w - border - c, border, c, c);
  p.setPen(Qt::black);
  p.drawLine(box.topLeft() + QPoint(2, 2), box.bottomRight() - QPoint(2, 2));
  p.drawLine(box.topRight() + QPoint(-2, 2), box.bottomLeft() + QPoint(2, -2));
}

class Palette : public TFloatingFrame {
 public:
  Palette(TWindow* parent, bool caption, bool closeBox)
      : TFloatingFrame(parent, "frame", new TWindow(nullptr), caption) {
    SetCloseBox(closeBox);
  }
};

TEST_F(PaletteFrame, ShowsAsThePlainLinesDrawIt) {
  struct Case {
    bool caption;
    bool closeBox;
    const char* name;
  };
  for (const Case& k : {Case{false, true, "without a caption"}, Case{true, true, "with a caption"},
                        Case{true, false, "with a caption and no close box"}}) {
    // The size of an event picture's palette.
    auto* palette = new Palette(&Client(), k.caption, k.closeBox);
    palette->SetClientSize({296, 216});
    palette->Create();
    palette->Show(true);
    const QImage shown = palette->Host()->Outer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage plain = shown;
    DrawPlainFrame(plain, k.caption, k.closeBox);
    EXPECT_TRUE(shown == plain) << k.name;
    delete palette;
  }
}

// The edge is copied from a picture kept at the palette's size: a palette made larger or smaller
// after it was shown shows the plain frame at its new size, never the old size's edge.
TEST_F(PaletteFrame, ShowsThePlainLinesAtEachNewSize) {
  auto* palette = new Palette(&Client(), false, true);
  palette->Create();
  palette->Show(true);
  for (const TSize size : {TSize{296, 216}, TSize{400, 163}, TSize{120, 90}}) {
    palette->SetClientSize(size);
    const QImage shown = palette->Host()->Outer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage plain = shown;
    DrawPlainFrame(plain, false, true);
    EXPECT_TRUE(shown == plain) << size.cx << " x " << size.cy;
  }
  delete palette;
}

}  // namespace
