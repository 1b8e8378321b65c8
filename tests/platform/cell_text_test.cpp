// Fixed-cell text: each character at its byte offset times the cell width, drawn pixel for pixel as
// the text engine draws it, in every font, colour and direction the game uses.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <string>

#include "platform/dc.h"
#include "platform/qt/painter_access.h"
#include "platform/sjis_text.h"

namespace {

// Kana, kanji, half-width kana, full-width and plain digits and letters, signs, a wave dash, a
// circled digit (outside the plain font's first planes) and blanks of both widths.
const char* const Line = "武田家 小大名　威信11 ｷｬﾝｾﾙ ～１５６０年春、①！ABCxyz.";

QImage Blank() {
  QImage image(640, 320, QImage::Format_RGB32);
  image.fill(0xFFF0E0C0);
  return image;
}

// The line as the text engine draws it, one character a cell.
QImage DrawnByTheTextEngine(const TFont& font, QColor colour) {
  QImage image = Blank();
  QPainter painter(&image);
  const QFont qfont = QtFontOf(font);
  painter.setFont(qfont);
  painter.setPen(colour);
  const int cell = font.CellWidth();
  const int ascent = QFontMetrics(qfont).ascent();
  const int length = static_cast<int>(std::string(Line).size());
  for (int i = 0; i < length;) {
    const int bytes = IsSjisLeadByte(static_cast<unsigned char>(Line[i])) && i + 1 < length ? 2 : 1;
    const QPoint at = font.IsVertical() ? QPoint(20 - 2 * cell + (2 - bytes) * cell / 2, 4 + i * cell + ascent)
                                        : QPoint(4 + i * cell, 4 + ascent);
    const QString character = QtText(Line + i, bytes);
    if (character != QStringLiteral(" ")) painter.drawText(at, character);
    i += bytes;
  }
  return image;
}

QImage DrawnByTheDeviceContext(const TFont& font, QColor colour) {
  QImage image = Blank();
  QPainter painter(&image);
  PainterAccess access(painter);
  TDC dc(access);
  dc.SelectFont(font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor(colour.red(), colour.green(), colour.blue()));
  dc.TextOut(font.IsVertical() ? 20 : 4, 4, Line);
  return image;
}

TEST(CellText, EachCharacterIsDrawnAsTheTextEngineDrawsIt) {
  const TFont fonts[] = {{"ＭＳ ゴシック", 16, true}, {"ＭＳ ゴシック", 12, true}, {"@ＭＳ ゴシック", 16, true}};
  for (const TFont& font : fonts)
    for (const QColor colour : {QColor(0, 0, 0), QColor(255, 0, 0), QColor(255, 255, 255)}) {
      const QImage expected = DrawnByTheTextEngine(font, colour);
      ASSERT_FALSE(expected == Blank());
      // Twice: the second time every glyph comes from what the first drawing looked up.
      for (int pass = 0; pass < 2; ++pass)
        EXPECT_TRUE(DrawnByTheDeviceContext(font, colour) == expected)
            << font.Face() << " " << font.Height() << " " << colour.name().toStdString() << " pass " << pass;
    }
}

}  // namespace
