#pragma once
// Copying 32-bit pixels between two pictures row by row, as the raster engine would lay an opaque
// picture over another with a translation alone.

#include <QImage>
#include <QPoint>
#include <QRect>

// Copies the pixels of rect (to's coordinates, inside both pictures once moved) from from into to:
// to's pixel at p takes from's at p - shift.
void CopyPixelRows(const QImage& from, QImage& to, const QRect& rect, const QPoint& shift);
