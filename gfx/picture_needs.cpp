/*
 * Checks a picture file against a surface's needs: 8 bits a pixel, both sides within their bounds,
 * and enough colour-table entries.
 */
#include "gfx/picture_needs.h"

bool MeetsNeeds(const TDib& picture, const PictureNeeds& needs) {
  const int w = picture.Width();
  const int h = picture.AbsHeight();
  return picture.BitCount() == 8 && w >= needs.minWidth && w <= needs.maxWidth && h >= needs.minHeight &&
         h <= needs.maxHeight && picture.NumColors() >= needs.colours;
}
