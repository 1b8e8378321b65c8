#include "platform/qt/pattern_tiles.h"

#include <algorithm>
#include <cstring>

namespace {

// The smallest multiple of step that is at least length.
int WholeTilesOver(int length, int step) { return (length + step - 1) / step * step; }

// Repeats the pattern across the image, starting at its top-left.
void Tile(QImage& image, const QImage& pattern) {
  const int width = pattern.width();
  const int height = pattern.height();
  for (int y = 0; y < image.height(); ++y) {
    const uchar* from = pattern.constScanLine(y % height);
    uchar* to = image.scanLine(y);
    for (int x = 0; x < image.width(); x += width)
      std::memcpy(to + x * 4, from, static_cast<size_t>(std::min(width, image.width() - x)) * 4);
  }
}

}  // namespace

const QImage& PatternTiles::Covering(uint64_t stamp, const QImage& pattern, int width, int height) {
  auto found = std::find_if(latest_.begin(), latest_.end(), [&](const Tiles& t) { return t.stamp == stamp; });
  if (found == latest_.end()) {
    latest_.push_front({stamp, QImage()});
    if (latest_.size() > MaxPatterns) latest_.pop_back();
  } else {
    latest_.splice(latest_.begin(), latest_, found);
  }
  QImage& image = latest_.front().image;
  if (image.width() < width || image.height() < height) {
    // Grown in whole tiles to the largest area asked for yet, so it is tiled again only rarely.
    image = QImage(WholeTilesOver(std::max(width, image.width()), pattern.width()),
                   WholeTilesOver(std::max(height, image.height()), pattern.height()), QImage::Format_RGB32);
    Tile(image, pattern);
  }
  return image;
}

PatternTiles& KeptPatternTiles() {
  static PatternTiles tiles;
  return tiles;
}
