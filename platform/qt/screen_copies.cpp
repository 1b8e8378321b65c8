#include "platform/qt/screen_copies.h"

#include <algorithm>
#include <cstring>

#include "platform/dib.h"
#include "platform/qt/changed_values.h"

namespace {

// The colour table of an 8-bit picture as screen colours; entries past its table are black.
std::array<QRgb, 256> ScreenColours(const TDib& dib) {
  std::array<QRgb, 256> colours;
  colours.fill(qRgb(0, 0, 0));
  const int count = std::min(dib.NumColors(), 256);
  const RgbQuad* table = dib.Colors();
  for (int i = 0; i < count; ++i) colours[static_cast<size_t>(i)] = qRgb(table[i].red, table[i].green, table[i].blue);
  return colours;
}

}  // namespace

const QImage& ScreenCopies::Shown(const TDib& dib, const TRect& part) {
  const auto same = byStamp_.find(dib.Stamp());
  if (same != byStamp_.end()) {
    Copy& copy = *same->second;
    if (copy.object != dib.Object()) copy.wholeShared = true;
    latest_.splice(latest_.begin(), latest_, same->second);
    return copy.image;
  }
  const TRect whole(0, 0, dib.Width(), dib.AbsHeight());
  const TRect drawn = part.Intersection(whole);
  const Copies::iterator copy = CopyFor(dib);
  // A part drawn again unchanged, as a window repaints a picture piece by piece, needs no look.
  if (copy->partStamp == dib.Stamp() && drawn.Intersection(copy->partShown) == drawn) return copy->image;
  BringUpToDate(*copy, dib, drawn);
  copy->partStamp = dib.Stamp();
  copy->partShown = drawn;
  SetWholeStamp(copy, drawn == whole ? dib.Stamp() : 0);
  KeepWithinBudget();
  return copy->image;
}

// The copy that follows the picture, or a new one. A copy that other pictures were shown by stays
// as it is for them, and one of another size is made afresh.
ScreenCopies::Copies::iterator ScreenCopies::CopyFor(const TDib& dib) {
  const auto found = byObject_.find(dib.Object());
  if (found != byObject_.end()) {
    const Copies::iterator copy = found->second;
    latest_.splice(latest_.begin(), latest_, copy);
    if (copy->wholeShared) {
      copy->object = 0;
      byObject_.erase(found);
    } else if (copy->width == dib.Width() && copy->height == dib.AbsHeight()) {
      return copy;
    } else {
      SetWholeStamp(copy, 0);
      bytes_ -= BytesOf(*copy);
      Clear(*copy, dib);
      bytes_ += BytesOf(*copy);
      return copy;
    }
  }
  latest_.push_front(Copy{dib.Object(), 0, false, 0, TRect(), 0, 0, 0, {}, {}, {}, QImage()});
  byObject_.emplace(dib.Object(), latest_.begin());
  Clear(latest_.front(), dib);
  bytes_ += BytesOf(latest_.front());
  return latest_.begin();
}

// A copy of the picture's size that shows nothing yet.
void ScreenCopies::Clear(Copy& copy, const TDib& dib) {
  copy.partStamp = 0;
  copy.width = dib.Width();
  copy.height = dib.AbsHeight();
  copy.values.assign(static_cast<size_t>(copy.width) * copy.height, 0);
  copy.rowShown.assign(static_cast<size_t>(copy.height), 0);
  copy.image = QImage(copy.width, copy.height, QImage::Format_RGB32);
}

// Converts the rows of part the image does not show yet whole, and in the others the pixels of part
// whose value changed. Other colours make every row not shown.
void ScreenCopies::BringUpToDate(Copy& copy, const TDib& dib, const TRect& part) {
  if (copy.coloursStamp != dib.ColoursStamp()) {
    const std::array<QRgb, 256> colours = ScreenColours(dib);
    copy.coloursStamp = dib.ColoursStamp();
    if (colours != copy.colours) {
      copy.colours = colours;
      std::fill(copy.rowShown.begin(), copy.rowShown.end(), 0);
    }
  }
  const std::array<QRgb, 256>& colours = copy.colours;
  const ConvertChangedValues convertChanged = ConvertChangedFastest();
  uchar* bits = copy.image.bits();
  const qsizetype bytesPerLine = copy.image.bytesPerLine();
  for (int y = part.top; y < part.bottom; ++y) {
    const uint8_t* now = dib.Row(y);
    uint8_t* shown = copy.values.data() + static_cast<ptrdiff_t>(y) * copy.width;
    auto* to = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
    if (!copy.rowShown[static_cast<size_t>(y)]) {
      ConvertValues(now, to, copy.width, colours);
      std::memcpy(shown, now, static_cast<size_t>(copy.width));
      copy.rowShown[static_cast<size_t>(y)] = 1;
    } else {
      convertChanged(now, shown, to, part.left, part.right, colours);
    }
  }
}

void ScreenCopies::SetWholeStamp(Copies::iterator copy, uint64_t stamp) {
  if (copy->wholeStamp != 0) {
    const auto indexed = byStamp_.find(copy->wholeStamp);
    if (indexed != byStamp_.end() && indexed->second == copy) byStamp_.erase(indexed);
  }
  copy->wholeStamp = stamp;
  copy->wholeShared = false;
  if (stamp != 0) byStamp_[stamp] = copy;
}

// Drops the least recently used copies past the budget, never the latest one.
void ScreenCopies::KeepWithinBudget() {
  while (latest_.size() > 1 && (bytes_ > BudgetBytes || latest_.size() > MaxCopies)) {
    const Copies::iterator last = std::prev(latest_.end());
    SetWholeStamp(last, 0);
    if (last->object != 0) byObject_.erase(last->object);
    bytes_ -= BytesOf(*last);
    latest_.erase(last);
  }
}

qsizetype ScreenCopies::BytesOf(const Copy& copy) {
  return copy.image.sizeInBytes() + static_cast<qsizetype>(copy.values.size() + copy.rowShown.size());
}

ScreenCopies& KeptScreenCopies() {
  static ScreenCopies copies;
  return copies;
}
