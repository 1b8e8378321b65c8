#pragma once
// What a surface needs of a picture file before it draws the picture into itself: the sizes that
// fit where the picture goes and the colour-table entries the load reads. A file that meets them
// can be copied without clipping anything away and without reading past its colour table.

#include "platform/dib.h"

struct PictureNeeds {
  int minWidth, minHeight;
  int maxWidth, maxHeight;
  int colours;  // colour-table entries the picture must have
};

// The largest side a picture file may have at all.
constexpr int AnyPictureSide = 16384;

// A picture drawn over the whole of a w x h area.
constexpr PictureNeeds Covering(int w, int h, int colours) { return {w, h, w, h, colours}; }
// A picture that fits inside a w x h area.
constexpr PictureNeeds FittingIn(int w, int h, int colours) { return {1, 1, w, h, colours}; }
// A picture of which a w x h area is shown.
constexpr PictureNeeds AtLeast(int w, int h) { return {w, h, AnyPictureSide, AnyPictureSide, 1}; }
// Any 8-bit picture: one tiled or shown at its own size.
constexpr PictureNeeds AnyPicture{1, 1, AnyPictureSide, AnyPictureSide, 1};

bool MeetsNeeds(const TDib& picture, const PictureNeeds& needs);

// Where a surface reads its picture files: the game's file operations, which show the message of a
// failed read and throw.
class PictureFiles {
 public:
  virtual TDib ReadPicture(const char* name, const PictureNeeds& needs) = 0;

 protected:
  ~PictureFiles() = default;
};
