#pragma once
// The screen copies of the 8-bit pictures drawn lately: each picture as it looks on a true-colour
// screen, through its own colour table. A copy is brought up to date only where the picture is
// drawn, and there only in the pixels whose value changed since the copy last showed them, so a back
// buffer that changes in a few places between its repaints is not converted again whole.

#include <QImage>
#include <array>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"

class TDib;

class ScreenCopies {
 public:
  // A screen copy of the whole picture, in its coordinates, whose part (inside the picture) shows
  // the picture as it is now. It stays good until the next call.
  const QImage& Shown(const TDib& dib, const TRect& part);

  // The budget the copies are kept within, in bytes of both their pictures.
  static constexpr qsizetype BudgetBytes = 80 << 20;

 private:
  static constexpr size_t MaxCopies = 4096;

  // What a copy's image shows: the pixel values it was converted from and their colours. A row of
  // the image shows its row of values only once it has been converted; the rest is not yet drawn.
  struct Copy {
    uint64_t object;      // the picture it follows through its changes, 0 once it keeps one stamp only
    uint64_t wholeStamp;  // the stamp of the picture the whole image shows, 0 for none
    bool wholeShared;     // whether another picture (a copy) was shown by it for that stamp
    uint64_t partStamp;   // the stamp of the picture partShown shows, 0 for none
    TRect partShown;      // the part last brought up to date, its colours those of partStamp
    int width;
    int height;
    uint64_t coloursStamp;  // the colour table colours was converted from, 0 for none
    std::array<QRgb, 256> colours;
    std::vector<uint8_t> values;    // width x height, rows from the top
    std::vector<uint8_t> rowShown;  // whether the image's row shows its values
    QImage image;
  };
  using Copies = std::list<Copy>;

  Copies::iterator CopyFor(const TDib& dib);
  void BringUpToDate(Copy& copy, const TDib& dib, const TRect& part);
  void SetWholeStamp(Copies::iterator copy, uint64_t stamp);
  void KeepWithinBudget();
  static void Clear(Copy& copy, const TDib& dib);
  static qsizetype BytesOf(const Copy& copy);

  Copies latest_;  // the latest used first
  std::unordered_map<uint64_t, Copies::iterator> byObject_;
  std::unordered_map<uint64_t, Copies::iterator> byStamp_;
  qsizetype bytes_ = 0;
};

// The screen copies every window's painting shares.
ScreenCopies& KeptScreenCopies();
