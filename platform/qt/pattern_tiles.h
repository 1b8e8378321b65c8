#pragma once
// Fill patterns repeated across an area, as screen pictures: a rectangle filled with a pattern is one
// copy out of its tiles, where a pattern brush would find every pixel's place in the pattern anew.

#include <QImage>
#include <cstdint>
#include <list>

class PatternTiles {
 public:
  // The pattern's screen copy repeated from (0, 0) over at least width x height pixels. The tiles
  // are named by the pattern's stamp, so a pattern that changed is tiled afresh. Good until the
  // next call.
  const QImage& Covering(uint64_t stamp, const QImage& pattern, int width, int height);

 private:
  // The window's background and the palettes' grounds: the patterns one screen shows at once.
  static constexpr size_t MaxPatterns = 8;

  struct Tiles {
    uint64_t stamp;
    QImage image;
  };
  std::list<Tiles> latest_;  // the latest used first
};

// The tiles every window's painting shares.
PatternTiles& KeptPatternTiles();
