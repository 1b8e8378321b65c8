#pragma once
// What a grabbed list palette must show of its lines: each line's text in the line's own colour
// inside the line's row, where a click finds it.

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "support/grabbed_picture.h"
#include "windows/list_palette.h"

// The pixels of a colour inside one line's row of the list, in the palette's picture.
inline int PixelsInRow(const QImage& picture, const TWindow& palette, const ListClient& list, int line,
                       TColor colour) {
  const QRect row = InPicture(palette, list, ListClient::RowRect(line)).adjusted(1, 1, -1, -1);
  const QColor shown = Shown(colour);
  return CountPixels(picture, row, [&](QColor c) { return c == shown; });
}

// Every line with a text shows it in its colour within its row (a glyph is a few dozen pixels).
inline void ExpectLinesInTheirRows(const QImage& picture, const TWindow& palette, const ListClient& list) {
  for (int line = 0; line < ListClient::LineCount; ++line) {
    if (!*list.lines[line].text) continue;
    EXPECT_GT(PixelsInRow(picture, palette, list, line, list.lines[line].colour), 20)
        << "line " << line << " \"" << list.lines[line].text << "\" in its colour";
  }
}
