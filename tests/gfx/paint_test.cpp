// Painting a surface into a window: the rectangle only, through the picture's own colours.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "pictures.h"
#include "platform/dc.h"
#include "platform/event_loop.h"
#include "platform/qt/painter_access.h"
#include "platform/window.h"
#include "support/modal_script.h"

namespace {

constexpr QRgb Sentinel = 0xFF123456;

// A 16 x 8 surface whose pixel (x, y) shows the colour (16 x, 32 y, 200).
BitMap Picture() {
  BitMap bitmap(16, 8);
  Paint(bitmap, [](int x, int y) { return static_cast<uint8_t>(x + 16 * y); });
  for (int i = 0; i < 128; ++i) bitmap.SetColor(i, Rgb(16 * (i % 16), 32 * (i / 16), 200));
  return bitmap;
}

// Paints into a window-sized image and returns it.
template <typename F>
QImage PaintWith(F paint) {
  QImage image(24, 12, QImage::Format_RGB32);
  image.fill(Sentinel);
  QPainter painter(&image);
  PainterAccess access(painter);
  TDC dc(access);
  paint(dc);
  painter.end();
  return image;
}

void ExpectPainted(const QImage& image, const TRect& painted) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb expected = painted.Contains({x, y}) ? qRgb(16 * x, 32 * y, 200) : Sentinel;
      ASSERT_EQ(image.pixel(x, y), expected) << x << ", " << y;
    }
}

TEST(BitMapPainting, PaintRectCopiesOnlyTheRectangle) {
  const BitMap picture = Picture();
  struct Case {
    TRect rect;
    TRect painted;
  };
  const Case cases[] = {
      {{2, 1, 6, 5}, {2, 1, 6, 5}},
      {{0, 0, 16, 8}, {0, 0, 16, 8}},
      {{15, 7, 16, 8}, {15, 7, 16, 8}},
      {{10, 4, 24, 12}, {10, 4, 16, 8}},  // the part beyond the picture keeps what was there
      {{5, 5, 5, 8}, {}},                 // empty
      {{6, 3, 2, 7}, {}},                 // left beyond right
  };
  ModalScript modals;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.left << " " << c.rect.top << " " << c.rect.right << " " << c.rect.bottom);
    ExpectPainted(PaintWith([&](TDC& dc) { picture.PaintRect(dc, c.rect); }), c.painted);
  }
  EXPECT_TRUE(modals.Captions().empty());
}

// The report waits until the paint is over: a box's loop inside a paint would repaint under the
// painter in use.
TEST(BitMapPainting, ARectangleOffThePictureIsReportedAfterThePaint) {
  const BitMap picture = Picture();
  ModalScript modals;
  modals.Answer("BitMap - SetDIBitsToDevice", IDOK);
  ExpectPainted(PaintWith([&](TDC& dc) { picture.PaintRect(dc, TRect(18, 2, 22, 5)); }), {});
  EXPECT_TRUE(modals.Texts().empty()) << "no box while painting";
  PumpWaitingMessages();
  EXPECT_EQ(modals.Texts(), std::vector<std::string>{"[18 2 22 5] 18 3"});
}

TEST(BitMapPainting, DrawShowsTheWholePictureAtTheOrigin) {
  const BitMap picture = Picture();
  ExpectPainted(PaintWith([&](TDC& dc) { picture.Draw(dc); }), {0, 0, 16, 8});
}

}  // namespace
