// Shift-JIS text: literals are code page 932 bytes, conversion never fails, and fixed-pitch text
// takes half its height per byte.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/dc.h"
#include "platform/sjis_text.h"
#include "platform/window.h"
#include "support/game_folder.h"

namespace {

// These pass only if the build compiles string literals to code page 932 bytes: a full-width
// character becomes two bytes, half-width katakana one.
TEST(Text, LiteralsAreShiftJisBytes) {
  struct Case {
    const char* literal;
    std::string bytes;
  };
  const Case cases[] = {
      {"―", "\x81\x5C"}, {"～", "\x81\x60"}, {"表", "\x95\x5C"}, {"ｷ", "\xB7"}, {"０", "\x82\x4F"},
  };
  // The expected bytes are streamed on failure, since the literal itself would show in the wrong
  // encoding.
  for (const Case& c : cases) EXPECT_EQ(std::string(c.literal), c.bytes) << c.bytes;
}

TEST(Text, ConversionToUnicode) {
  EXPECT_EQ(SjisToUtf8("\x81\x5C"), "\xE2\x80\x95") << "the era numeral one is U+2015";
  EXPECT_EQ(SjisToUtf8("表示"), "\xE8\xA1\xA8\xE7\xA4\xBA");
  EXPECT_EQ(SjisToUtf8("ｷ"), "\xEF\xBD\xB7");
  // The ASCII prefix survives and the lone lead byte 0x95 becomes U+FFFD rather than an error.
  EXPECT_EQ(SjisToUtf8("AB\x95"), "AB\xEF\xBF\xBD") << "a cut double-byte character";
  // The round trip must give back the same bytes, the wave dash included.
  EXPECT_EQ(Utf8ToSjis(SjisToUtf8("Torvane ～Talvena～")), "Torvane ～Talvena～");
}

// Draws a text in the game's fixed font and reports which pixel columns have ink.
class TextWindow : public TWindow {
 public:
  // The 200 by 40 window holds the widest case: four cells of 8 pixels at height 16 is 32 pixels.
  TextWindow(const char* text, int height) : TWindow(nullptr), text_(text), font_("ＭＳ ゴシック", height, true) {
    MoveWindow(TRect(0, 0, 200, 40));
  }
  // White ground and black ink let InkColumns split ink from background at mid-gray; the extent is
  // kept for the test to compare.
  void Paint(TDC& dc, bool, const TRect&) override {
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(TColor::White());
    dc.SetTextColor(TColor::Black());
    dc.SelectFont(font_);
    dc.FillRect(TRect(0, 0, 200, 40), TColor::White());
    dc.TextOut(0, 0, text_);
    extent = dc.GetTextExtent(text_);
  }
  const char* text_;
  TFont font_;
  TSize extent;
};

// Every call writes the same file, so each grab replaces the last one. A column counts as inked if
// any of its pixels is darker than gray 128.
std::vector<bool> InkColumns(TextWindow& window) {
  window.Create();
  const std::string path = ArtifactPath("text_cells.png");
  EXPECT_TRUE(window.GrabToPng(path));
  const QImage image(QString::fromStdString(path));
  std::vector<bool> ink(image.width(), false);
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) ink[x] = true;
  return ink;
}

TEST(Text, FixedPitchTextTakesHalfItsHeightPerByte) {
  struct Case {
    const char* text;
    int height;
    int cell;
  };
  // "ｷ表ｷ" is four bytes (one, two, one), so at height 16 the cell is 8 and the extent 32 by 16; at
  // height 12 it is 24 by 12.
  for (const Case& c : {Case{"ｷ表ｷ", 16, 8}, Case{"ｷ表ｷ", 12, 6}}) {
    TextWindow window(c.text, c.height);
    const std::vector<bool> ink = InkColumns(window);
    EXPECT_EQ(window.extent, TSize(4 * c.cell, c.height));
    auto inked = [&](int from, int to) {
      for (int x = from; x < to; ++x)
        if (ink[x]) return true;
      return false;
    };
    // ｷ in the first cell, 表 across the next two, ｷ in the fourth, nothing after.
    EXPECT_TRUE(inked(0, c.cell)) << c.height;
    EXPECT_TRUE(inked(c.cell, 3 * c.cell)) << c.height;
    EXPECT_TRUE(inked(3 * c.cell, 4 * c.cell)) << c.height;
    // Starting one column past the fourth cell leaves room for a glyph's edge pixel at the cell
    // boundary.
    EXPECT_FALSE(inked(4 * c.cell + 1, 200)) << c.height;
  }
}

}  // namespace
