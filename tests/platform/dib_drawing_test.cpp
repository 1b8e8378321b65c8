// A picture drawn again shows its content as it is now: the screen copy kept for a picture is
// dropped as soon as its pixels or colours change, whichever way it is drawn.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/window.h"
#include "support/game_folder.h"

namespace {

constexpr int Side = 40;

// Paints the picture at the window's top-left with the chosen draw.
class DibWindow : public TWindow {
 public:
  DibWindow(const TDib& dib, std::function<void(TDC&, const TDib&)> draw)
      : TWindow(nullptr), dib_(dib), draw_(std::move(draw)) {
    MoveWindow(TRect(0, 0, Side, Side));
  }
  void Paint(TDC& dc, bool, const TRect&) override { draw_(dc, dib_); }

 private:
  const TDib& dib_;
  std::function<void(TDC&, const TDib&)> draw_;
};

QRgb PixelShown(DibWindow& window, int x, int y) {
  window.Invalidate(false);
  // One file per test: ctest runs the tests of this file side by side.
  const std::string path = ArtifactPath(std::string("dib_drawing_") +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  EXPECT_TRUE(window.GrabToPng(path));
  return QImage(QString::fromStdString(path)).pixel(x, y) & 0xFFFFFF;
}

TEST(DibDrawing, AChangedPictureShowsItsNewPixelsAndColours) {
  struct Case {
    const char* name;
    std::function<void(TDC&, const TDib&)> draw;
  } const cases[] = {
      {"whole", [](TDC& dc, const TDib& d) { dc.DrawDib(0, 0, d, TRect(0, 0, Side, Side)); }},
      {"in part", [](TDC& dc, const TDib& d) { dc.DrawDib(0, 0, d, TRect(0, 0, Side / 2, Side / 2)); }},
      {"stretched", [](TDC& dc, const TDib& d) { dc.StretchDib(TRect(0, 0, Side, Side), d, TRect(0, 0, Side, Side)); }},
  };
  for (const Case& c : cases) {
    TDib dib(Side, Side);
    dib.SetColor(1, RgbQuad{0, 0, 255});
    dib.SetColor(2, RgbQuad{255, 0, 0});
    DibWindow window(dib, c.draw);
    window.Create();
    EXPECT_EQ(PixelShown(window, 5, 5), 0x000000u) << c.name;
    EXPECT_EQ(PixelShown(window, 5, 5), 0x000000u) << c.name << ", drawn again unchanged";
    dib.Row(5)[5] = 1;
    EXPECT_EQ(PixelShown(window, 5, 5), 0xFF0000u) << c.name << ", a pixel changed";
    dib.SetColor(1, RgbQuad{0, 255, 0});
    EXPECT_EQ(PixelShown(window, 5, 5), 0x00FF00u) << c.name << ", its colour changed";
    dib.Bits()[(Side - 1 - 5) * dib.Stride() + 5] = 2;  // pixel (5, 5): the rows are stored bottom-up
    EXPECT_EQ(PixelShown(window, 5, 5), 0x0000FFu) << c.name << ", written through its bits";
  }
}

TEST(DibDrawing, ACopyShowsAsItsOriginalUntilEitherChanges) {
  TDib original(Side, Side);
  original.SetColor(1, RgbQuad{0, 0, 255});
  original.Row(3)[3] = 1;
  TDib copy = original;
  EXPECT_EQ(copy.Stamp(), original.Stamp());
  copy.Row(3)[3] = 0;
  EXPECT_NE(copy.Stamp(), original.Stamp());
  const auto draw = [](TDC& dc, const TDib& d) { dc.DrawDib(0, 0, d, TRect(0, 0, Side, Side)); };
  DibWindow first(original, draw);
  DibWindow second(copy, draw);
  first.Create();
  second.Create();
  EXPECT_EQ(PixelShown(first, 3, 3), 0xFF0000u);
  EXPECT_EQ(PixelShown(second, 3, 3), 0x000000u);
}

}  // namespace
