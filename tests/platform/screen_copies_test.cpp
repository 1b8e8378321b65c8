// The screen copy kept for a picture shows, wherever it is drawn, exactly what converting the
// picture afresh shows: through changed pixels, colours, sizes, other pictures in the same place,
// copies of it and copies dropped for the budget.

#include "platform/qt/screen_copies.h"

#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/dib.h"

namespace {

constexpr int MapWidth = 640;  // the national map's back buffer
constexpr int MapHeight = 288;

// The plain conversion of one pixel: its value through the colour table, black past its end.
QRgb PlainPixel(const TDib& dib, int x, int y) {
  const uint8_t value = dib.Row(y)[x];
  if (value >= dib.NumColors()) return qRgb(0, 0, 0);
  const RgbQuad& c = dib.Color(value);
  return qRgb(c.red, c.green, c.blue);
}

// The pixels of part the copy shows otherwise than the plain conversion, "" when none.
std::string WrongPixels(const QImage& image, const TDib& dib, const TRect& part) {
  if (image.width() != dib.Width() || image.height() != dib.AbsHeight()) return "the copy has another size";
  int wrong = 0;
  std::string first;
  for (int y = part.top; y < part.bottom; ++y)
    for (int x = part.left; x < part.right; ++x)
      if (image.pixel(x, y) != PlainPixel(dib, x, y) && wrong++ == 0)
        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return wrong == 0 ? "" : std::to_string(wrong) + " wrong pixels," + first;
}

// Runs of one value across each row, as provinces lie on the map, and a random colour table.
void PaintLikeAMap(TDib& dib, uint32_t seed) {
  std::mt19937 random(seed);
  for (int i = 0; i < dib.NumColors(); ++i)
    dib.SetColor(
        i, RgbQuad{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), 0});
  for (int y = 0; y < dib.AbsHeight(); ++y) {
    uint8_t* row = dib.Row(y);
    for (int x = 0; x < dib.Width();) {
      const int run = 1 + static_cast<int>(random() % 40);
      const auto value = static_cast<uint8_t>(random());
      for (int i = 0; i < run && x < dib.Width(); ++i) row[x++] = value;
    }
  }
}

// Gives a block of the picture other values, as a province drawn in another colour does.
void Recolour(TDib& dib, const TRect& block, uint8_t value) {
  for (int y = block.top; y < block.bottom; ++y)
    for (int x = block.left; x < block.right; ++x) dib.Row(y)[x] = value;
}

const TRect Whole(0, 0, MapWidth, MapHeight);

class ScreenCopiesTest : public ::testing::Test {
 protected:
  std::string Drawn(const TDib& dib, const TRect& part) { return WrongPixels(copies.Shown(dib, part), dib, part); }
  ScreenCopies copies;
};

TEST_F(ScreenCopiesTest, ABackBufferDrawnInPartsAsItChangesShowsItsPixels) {
  for (const int height : {MapHeight, -MapHeight}) {
    SCOPED_TRACE(height < 0 ? "top-down" : "bottom-up");
    TDib map(MapWidth, height);
    PaintLikeAMap(map, 7);
    EXPECT_EQ(Drawn(map, TRect(10, 8, 626, 274)), "");
    struct Step {
      const char* name;
      TRect changed;  // given value 200; empty for none
      TRect drawn;
    } const steps[] = {
        {"a province in the middle of its box", TRect(311, 171, 330, 195), TRect(305, 170, 336, 196)},
        {"the same box again, unchanged", TRect(), TRect(305, 170, 336, 196)},
        {"one pixel inside a block of sixteen", TRect(37, 40, 38, 41), TRect(0, 0, 400, 65)},
        {"one pixel in the last, short block", TRect(398, 12, 399, 13), TRect(0, 0, 400, 65)},
        {"rows never drawn before", TRect(0, 280, 640, 284), TRect(0, 270, 640, 288)},
        {"the right edge, drawn a column wide", TRect(639, 0, 640, 288), TRect(639, 0, 640, 288)},
        {"a change wider than what is drawn", TRect(100, 100, 500, 120), TRect(240, 90, 260, 130)},
        {"then the rest of that change", TRect(), TRect(0, 90, 640, 130)},
        {"the whole picture", TRect(50, 50, 60, 60), Whole},
        {"after the whole, a part", TRect(55, 55, 300, 56), TRect(54, 54, 301, 57)},
    };
    for (const Step& step : steps) {
      if (!step.changed.IsEmpty()) Recolour(map, step.changed, 200);
      EXPECT_EQ(Drawn(map, step.drawn), "") << step.name;
    }
  }
}

TEST_F(ScreenCopiesTest, OtherColoursShowEverywhereNotOnlyWhereFirstDrawn) {
  TDib map(MapWidth, MapHeight);
  PaintLikeAMap(map, 11);
  EXPECT_EQ(Drawn(map, Whole), "");
  map.SetColor(map.Row(5)[5], RgbQuad{1, 2, 3, 0});
  EXPECT_EQ(Drawn(map, TRect(0, 0, 20, 20)), "") << "a colour changed";
  EXPECT_EQ(Drawn(map, TRect(0, 20, MapWidth, MapHeight)), "") << "rows the changed colour was not drawn in";
  map.SetNumColors(100);
  EXPECT_EQ(Drawn(map, Whole), "") << "values past a shorter colour table show black";
}

// Colours and pixels changed in every order between paints, as fades and palette animation run
// while provinces are recoloured: each paint shows the table as it is then.
TEST_F(ScreenCopiesTest, ColoursChangedBetweenWritesAndPaintsShowAsTheyAreAtThePaint) {
  TDib map(MapWidth, MapHeight);
  PaintLikeAMap(map, 13);
  const TRect province(305, 170, 336, 196);
  EXPECT_EQ(Drawn(map, Whole), "");
  struct Step {
    const char* name;
    bool writeBefore;   // the province given value 200 before the colour change
    int colourChange;   // entry 200 given this red, -1 for none
    bool writeAfter;    // the province given value 201 after it
    TRect drawn;
  } const steps[] = {
      {"a colour changed, nothing written", false, 10, false, province},
      {"the same part again", false, -1, false, province},
      {"written, then a colour changed", true, 20, false, province},
      {"a colour changed, then written", false, 30, true, province},
      {"written twice around a colour change", true, 40, true, province},
      {"two writes, no colour change", true, -1, true, province},
      {"the colour set back as it was", false, 40, false, province},
      {"after changes drawn in one part, another", false, -1, false, TRect(0, 0, 320, 144)},
      {"and the whole", false, -1, false, Whole},
  };
  for (const Step& step : steps) {
    if (step.writeBefore) Recolour(map, province, 200);
    if (step.colourChange >= 0) map.SetColor(200, RgbQuad{1, 2, static_cast<uint8_t>(step.colourChange), 0});
    if (step.writeAfter) Recolour(map, province, 201);
    EXPECT_EQ(Drawn(map, step.drawn), "") << step.name;
  }
}

// A fade steps every colour while the same part is painted at each step, and a copy taken half way
// keeps the colours of its moment.
TEST_F(ScreenCopiesTest, AFadeShowsEachStepAndACopyKeepsItsOwn) {
  TDib map(MapWidth, MapHeight);
  PaintLikeAMap(map, 17);
  const TRect part(100, 50, 300, 120);
  EXPECT_EQ(Drawn(map, Whole), "");
  TDib halfWay(1, 1);
  for (int step = 0; step < 8; ++step) {
    for (int i = 0; i < map.NumColors(); ++i) {
      RgbQuad c = map.Color(i);
      c.red = static_cast<uint8_t>(c.red / 2);
      map.SetColor(i, c);
    }
    EXPECT_EQ(Drawn(map, part), "") << "step " << step;
    if (step == 3) halfWay = map;
  }
  EXPECT_EQ(Drawn(halfWay, Whole), "") << "the copy from half way";
  EXPECT_EQ(Drawn(map, Whole), "") << "the faded picture";
  halfWay.SetColor(0, RgbQuad{9, 9, 9, 0});
  EXPECT_EQ(Drawn(halfWay, part), "") << "the copy's own colour changed";
  EXPECT_EQ(Drawn(map, part), "") << "the faded picture again";
}

TEST_F(ScreenCopiesTest, AnotherPictureInTheSamePlaceShowsItsOwnPixels) {
  alignas(TDib) unsigned char place[sizeof(TDib)];
  TDib* first = new (place) TDib(MapWidth, MapHeight);
  PaintLikeAMap(*first, 1);
  EXPECT_EQ(Drawn(*first, Whole), "");
  first->~TDib();
  TDib* second = new (place) TDib(MapWidth, MapHeight);
  PaintLikeAMap(*second, 2);
  EXPECT_EQ(Drawn(*second, TRect(100, 100, 200, 200)), "") << "a new picture at the same address";

  TDib assigned(MapWidth, MapHeight);
  PaintLikeAMap(assigned, 3);
  EXPECT_EQ(Drawn(assigned, Whole), "");
  assigned = *second;
  second->~TDib();
  EXPECT_EQ(Drawn(assigned, TRect(0, 0, 300, 200)), "") << "another picture assigned";
  assigned = TDib(320, 200);
  PaintLikeAMap(assigned, 4);
  EXPECT_EQ(Drawn(assigned, TRect(0, 0, 320, 200)), "") << "a picture of another size assigned";
}

TEST_F(ScreenCopiesTest, ACopyShowsAsItsOriginalUntilEitherChanges) {
  TDib original(MapWidth, MapHeight);
  PaintLikeAMap(original, 5);
  EXPECT_EQ(Drawn(original, Whole), "");
  const TDib unseen = original;
  Recolour(original, TRect(0, 0, 50, 50), 8);
  EXPECT_EQ(Drawn(original, Whole), "") << "the original changed before its copy was drawn";
  EXPECT_EQ(Drawn(unseen, Whole), "") << "the copy drawn after the original changed";

  const TDib copy = original;
  EXPECT_EQ(Drawn(copy, TRect(0, 0, 100, 100)), "") << "the copy, shown by the original's screen copy";
  Recolour(original, TRect(0, 0, 50, 50), 9);
  EXPECT_EQ(Drawn(original, TRect(0, 0, 100, 100)), "") << "the original changed";
  EXPECT_EQ(Drawn(copy, Whole), "") << "the copy, unchanged";
  EXPECT_EQ(Drawn(original, Whole), "") << "the original again";
}

TEST_F(ScreenCopiesTest, PicturesDrawnAgainAfterTheBudgetDroppedTheirCopiesShowTheirPixels) {
  const qsizetype copyBytes = qsizetype{MapWidth} * MapHeight * 5;
  const auto count = static_cast<size_t>(ScreenCopies::BudgetBytes / copyBytes + 8);
  std::vector<TDib> pictures;
  pictures.reserve(count);
  while (pictures.size() < count) {
    pictures.emplace_back(MapWidth, MapHeight);
    PaintLikeAMap(pictures.back(), static_cast<uint32_t>(pictures.size()));
    EXPECT_EQ(Drawn(pictures.back(), pictures.size() % 2 ? Whole : TRect(0, 0, 320, 144)), "");
  }
  for (size_t i = 0; i < 8; ++i) {
    Recolour(pictures[i], TRect(0, 0, 64, 64), 1);
    EXPECT_EQ(Drawn(pictures[i], Whole), "") << "picture " << i;
  }
}

}  // namespace
