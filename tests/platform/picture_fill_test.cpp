// Pictures and patterns drawn in a window that lies inside another, as the game's background does,
// and around a window over them, as around a palette. A pattern fill shows the pattern repeated
// from the drawing origin, pixel for pixel as looking up each pixel's place in the pattern gives
// it; a pattern that changed shows its new pixels and colours. A picture shows its values' colours.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/qt/window_host.h"
#include "platform/window.h"

namespace {

// A wallpaper's size, and an area of a main window's.
constexpr int PatternWidth = 64;
constexpr int PatternHeight = 48;
constexpr TRect ChildPlace(13, 9, 13 + 660, 9 + 420);
// In the window's coordinates: the window is painted around it, a part of several rectangles.
constexpr TRect CoverPlace(200, 120, 200 + 404, 120 + 167);

struct Fill {
  TRect rect;  // in drawing coordinates
  TPoint origin;
};

// Fills its rectangles with the pattern, each from its own drawing origin.
class PatternWindow : public TWindow {
 public:
  PatternWindow(TWindow* parent, const TDib& pattern) : TWindow(parent), pattern_(pattern) { MoveWindow(ChildPlace); }
  void Paint(TDC& dc, bool, const TRect&) override {
    for (const Fill& fill : fills) {
      dc.SetViewportOrigin(fill.origin);
      dc.FillRectPattern(fill.rect, pattern_);
    }
  }
  std::vector<Fill> fills;

 private:
  const TDib& pattern_;
};

// Values that differ in every row and column, so a pattern shifted by any amount shows.
void PaintPattern(TDib& pattern) {
  for (int i = 0; i < 256; ++i)
    pattern.SetColor(i,
                     RgbQuad{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), 0});
  for (int y = 0; y < PatternHeight; ++y)
    for (int x = 0; x < PatternWidth; ++x) pattern.Row(y)[x] = static_cast<uint8_t>(x * 3 + y * 5);
}

int Phase(int coordinate, int length) { return ((coordinate % length) + length) % length; }

// The pixels of the fills inside the window that it shows otherwise than the pattern's own colours at
// their place in it, "" when none.
std::string WrongPixels(const QImage& shown, const TDib& pattern, const std::vector<Fill>& fills) {
  int wrong = 0;
  std::string first;
  for (const Fill& fill : fills) {
    const TRect device = TRect(std::min(fill.rect.left, fill.rect.right), std::min(fill.rect.top, fill.rect.bottom),
                               std::max(fill.rect.left, fill.rect.right), std::max(fill.rect.top, fill.rect.bottom))
                             .OffsetBy(fill.origin.x, fill.origin.y)
                             .Intersection(TRect(TPoint(), ChildPlace.Size()));
    for (int y = device.top; y < device.bottom; ++y)
      for (int x = device.left; x < device.right; ++x) {
        if (CoverPlace.Contains(TPoint(x, y))) continue;
        const uint8_t value =
            pattern.Row(Phase(y - fill.origin.y, PatternHeight))[Phase(x - fill.origin.x, PatternWidth)];
        const RgbQuad& c = pattern.Color(value);
        if ((shown.pixel(ChildPlace.left + x, ChildPlace.top + y) & 0xFFFFFF) !=
                (qRgb(c.red, c.green, c.blue) & 0xFFFFFF) &&
            wrong++ == 0)
          first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " wrong pixels," + first;
}

TEST(PictureFill, ShowsThePatternFromTheDrawingOriginAndItsChanges) {
  // A top-level window fills itself with its child; the child's own child lies where it is put.
  TWindow top(nullptr);
  top.MoveWindow(TRect(0, 0, 700, 460));
  auto* parent = new TWindow(&top);
  TDib pattern(PatternWidth, PatternHeight);
  PaintPattern(pattern);
  auto* window = new PatternWindow(parent, pattern);
  (new TWindow(window))->MoveWindow(CoverPlace);
  top.Create();
  struct Step {
    const char* name;
    std::vector<Fill> fills;
  } const steps[] = {
      {"a part, as a closed picture leaves it", {{TRect(5, 46, 409, 124), {-7, -3}}}},
      {"the whole window, more than drawn before", {{TRect(0, 0, 660, 420), {0, 0}}}},
      {"from before the origin", {{TRect(-30, -20, 100, 50), {40, 30}}}},
      {"with its sides swapped", {{TRect(409, 124, 5, 46), {0, 0}}}},
      {"one in another", {{TRect(0, 0, 660, 420), {3, 1}}, {TRect(100, 100, 131, 117), {3, 1}}}},
      {"origins set, set back and set again in one paint",
       {{TRect(0, 0, 90, 50), {5, 2}},
        {TRect(100, 0, 190, 50), {0, 0}},
        {TRect(200, 0, 290, 50), {5, 2}},
        {TRect(300, 0, 390, 50), {5, 2}},
        {TRect(400, 0, 490, 50), {0, 0}}}},
  };
  const auto shown = [&](const Step& step) {
    window->fills = step.fills;
    window->Invalidate(false);
    return WrongPixels(top.Host()->Outer()->grab().toImage(), pattern, step.fills);
  };
  for (const Step& step : steps) EXPECT_EQ(shown(step), "") << step.name;
  pattern.Row(5)[7] = 200;
  EXPECT_EQ(shown(steps[1]), "") << "a pixel of the pattern changed";
  pattern.SetColor(200, RgbQuad{1, 2, 3, 0});
  EXPECT_EQ(shown(steps[1]), "") << "a colour of the pattern changed";
}

// Draws a picture of the map's size at its top-left, scrolled as the map window is.
class PictureWindow : public TWindow {
 public:
  PictureWindow(TWindow* parent, const TDib& picture, TPoint origin)
      : TWindow(parent), picture_(picture), origin_(origin) {
    MoveWindow(ChildPlace);
  }
  void Paint(TDC& dc, bool, const TRect&) override {
    dc.SetViewportOrigin(origin_);
    dc.DrawDib(0, 0, picture_, TRect(0, 0, picture_.Width(), picture_.AbsHeight()));
  }

 private:
  const TDib& picture_;
  TPoint origin_;
};

// A picture drawn around the window over it shows every pixel there as its value's colour.
TEST(PictureFill, APictureDrawnAroundAWindowOverItShowsItsPixels) {
  constexpr int Width = 640;
  constexpr int Height = 288;
  TDib map(Width, Height);
  for (int i = 0; i < 256; ++i)
    map.SetColor(i, RgbQuad{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3), static_cast<uint8_t>(255 - i), 0});
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) map.Row(y)[x] = static_cast<uint8_t>((x / 7) * 11 + y);
  for (const TPoint origin : {TPoint(0, 0), TPoint(-9, -4)}) {
    TWindow top(nullptr);
    top.MoveWindow(TRect(0, 0, 700, 460));
    auto* window = new PictureWindow(new TWindow(&top), map, origin);
    (new TWindow(window))->MoveWindow(CoverPlace);
    top.Create();
    const QImage shown = top.Host()->Outer()->grab().toImage();
    int wrong = 0;
    for (int y = 0; y < Height + origin.y; ++y)
      for (int x = 0; x < Width + origin.x; ++x) {
        if (CoverPlace.Contains(TPoint(x, y))) continue;
        const RgbQuad& c = map.Color(map.Row(y - origin.y)[x - origin.x]);
        wrong += (shown.pixel(ChildPlace.left + x, ChildPlace.top + y) & 0xFFFFFF) !=
                 (qRgb(c.red, c.green, c.blue) & 0xFFFFFF);
      }
    EXPECT_EQ(wrong, 0) << "scrolled by " << -origin.x << ", " << -origin.y;
  }
}

// Draws a picture whole, then columns of another over it: a frame's sides are such columns.
struct PictureColumn {
  TPoint at;
  TRect part;
};

class ColumnsWindow : public TWindow {
 public:
  ColumnsWindow(TWindow* parent, const TDib& under, const TDib& over, const std::vector<PictureColumn>& columns)
      : TWindow(parent), under_(under), over_(over), columns_(columns) {
    MoveWindow(ChildPlace);
  }
  void Paint(TDC& dc, bool, const TRect&) override {
    dc.DrawDib(0, 0, under_, TRect(0, 0, under_.Width(), under_.AbsHeight()));
    for (const PictureColumn& column : columns_) dc.DrawDib(column.at.x, column.at.y, over_, column.part);
  }

 private:
  const TDib& under_;
  const TDib& over_;
  std::vector<PictureColumn> columns_;
};

QRgb ColourAt(const TDib& picture, int x, int y) {
  const RgbQuad& c = picture.Color(picture.Row(y)[x]);
  return qRgb(c.red, c.green, c.blue) & 0xFFFFFF;
}

// Columns of one to a few pixels, and a wide part, copied onto the screen show there their pixels'
// colours, and nothing beside them changes: a frame's sides are drawn so.
TEST(PictureFill, NarrowColumnsShowTheirPixelsOnTheScreen) {
  constexpr int Width = 96;
  constexpr int Height = 64;
  TDib under(Width, Height);
  TDib over(Width, Height);
  for (int i = 0; i < 256; ++i) {
    under.SetColor(i, RgbQuad{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 5), 40, 0});
    over.SetColor(i, RgbQuad{200, static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3), 0});
  }
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      under.Row(y)[x] = static_cast<uint8_t>(x * 2 + y * 3);
      over.Row(y)[x] = static_cast<uint8_t>(x * 7 + y);
    }
  const std::vector<PictureColumn> columns = {{{3, 2}, TRect(0, 0, 1, 40)},    {{10, 5}, TRect(17, 3, 19, 50)},
                                              {{20, 1}, TRect(50, 0, 53, 60)}, {{30, 7}, TRect(90, 10, 94, 30)},
                                              {{40, 4}, TRect(5, 5, 45, 45)},  {{94, 0}, TRect(0, 0, 2, Height)}};
  TWindow top(nullptr);
  top.MoveWindow(TRect(0, 0, 700, 460));
  new ColumnsWindow(new TWindow(&top), under, over, columns);
  top.Create();
  QWidget* outer = top.Host()->Outer();
  outer->show();
  // The window system's showing, then the paint it asks for, onto the screen.
  QCoreApplication::processEvents();
  outer->repaint();
  const QImage screen =
      QGuiApplication::primaryScreen()->grabWindow(outer->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(screen.isNull());
  int wrong = 0;
  std::string first;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      QRgb expected = ColourAt(under, x, y);
      for (const PictureColumn& column : columns) {
        const TPoint from(x - column.at.x + column.part.left, y - column.at.y + column.part.top);
        if (column.part.Contains(from)) expected = ColourAt(over, from.x, from.y);
      }
      if ((screen.pixel(ChildPlace.left + x, ChildPlace.top + y) & 0xFFFFFF) != expected && wrong++ == 0)
        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  EXPECT_EQ(wrong, 0) << first;
}

}  // namespace
