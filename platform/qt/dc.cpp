#include "platform/dc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/dib.h"
#include "platform/qt/painter_access.h"
#include "platform/qt/pattern_tiles.h"
#include "platform/qt/screen_copies.h"
#include "platform/sjis_text.h"

namespace {

bool SameFace(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The Japanese faces the game names, mapped to the IPA fonts of the machine.
QString HostFamily(const std::string& face) {
  if (SameFace(face.c_str(), "ＭＳ Ｐゴシック")) return QStringLiteral("IPAPGothic");
  return QStringLiteral("IPAGothic");
}

// The fixed-cell text is drawn one character at a time. Through the text engine every character
// is shaped anew at every paint, which costs far more than drawing it; each font keeps the glyphs
// of the characters it has drawn and draws them straight from the font file.
class CellFace {
 public:
  explicit CellFace(const TFont& font)
      : font_(QtFontOf(font)), ascent_(QFontMetrics(font_).ascent()), raw_(QRawFont::fromFont(font_)) {}
  const QFont& Font() const { return font_; }
  int Ascent() const { return ascent_; }
  // The glyph of one character by its Shift-JIS code, or none when the font lacks it (the text
  // engine then draws it from whichever font has it).
  const QGlyphRun* Glyph(uint16_t code, const char* sjis, int bytes) {
    const auto [entry, added] = glyphs_.try_emplace(code);
    if (added) {
      const QList<quint32> indexes = raw_.glyphIndexesForString(QtText(sjis, bytes));
      if (indexes.size() == 1 && indexes[0] != 0) {
        QGlyphRun& run = entry->second.emplace();
        run.setRawFont(raw_);
        run.setGlyphIndexes(indexes);
        run.setPositions({QPointF(0, 0)});
      }
    }
    return entry->second ? &*entry->second : nullptr;
  }

 private:
  QFont font_;
  int ascent_;
  QRawFont raw_;
  std::unordered_map<uint16_t, std::optional<QGlyphRun>> glyphs_;
};

CellFace& CellFaceOf(const TFont& font) {
  // Kept until the process ends: fonts must not be released after the application has gone.
  static auto& faces = *new std::map<std::tuple<std::string, int, bool>, CellFace>;
  const auto key = std::make_tuple(font.Face(), font.Height(), font.IsBold());
  auto found = faces.find(key);
  if (found == faces.end()) found = faces.emplace(key, CellFace(font)).first;
  return found->second;
}

}  // namespace

QString QtText(const char* sjis, int length) {
  const std::string_view view(sjis, length < 0 ? std::strlen(sjis) : static_cast<size_t>(length));
  return QString::fromStdString(SjisToUtf8(view));
}

QFont QtFontOf(const TFont& font) {
  QFont qfont(HostFamily(font.Face()));
  qfont.setPixelSize(font.Height());
  qfont.setBold(font.IsBold());
  qfont.setStyleStrategy(QFont::NoAntialias);
  qfont.setHintingPreference(QFont::PreferFullHinting);
  return qfont;
}

// FixedSys is an 8 x 16 cell font; the others are sized at 96 dots per inch.
int DialogFontPixels(const char* sjisFace, int points) { return SameFace(sjisFace, "FixedSys") ? 14 : points * 4 / 3; }

QFont QtDialogFont(const char* sjisFace, int points) {
  QFont qfont(SameFace(sjisFace, "ＭＳ Ｐゴシック") ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic"));
  qfont.setPixelSize(DialogFontPixels(sjisFace, points));
  qfont.setStyleStrategy(QFont::NoAntialias);
  return qfont;
}

TSize ScreenTextExtent(const char* sjisText) {
  if (!sjisText || !*sjisText) return {0, 0};
  const QFontMetrics metrics(QApplication::font());
  return {metrics.horizontalAdvance(QtText(sjisText)), metrics.height()};
}

TFont::TFont(const char* sjisFace, int height, bool fixedPitch, bool bold)
    : face_(sjisFace), height_(height), fixed_(fixedPitch), bold_(bold) {}

TFont::~TFont() = default;

TDC::TDC(PainterAccess& painter) : painter_(painter) {}
TDC::~TDC() = default;

void TDC::SelectFont(const TFont& font) { font_ = &font; }

void TDC::TextOut(int x, int y, const char* sjisText, int length) {
  if (length < 0) length = static_cast<int>(std::strlen(sjisText));
  QPainter& p = painter_.Painter();
  const TSize extent = GetTextExtent(sjisText, length);
  const bool vertical = font_ && font_->IsVertical();
  const QRect box = vertical ? QRect(x - 2 * font_->CellWidth(), y, 2 * font_->CellWidth(), extent.cx)
                             : QRect(x, y, extent.cx, extent.cy);
  if (bkMode_ == OPAQUE) p.fillRect(box, QColor(bkColor_.Red(), bkColor_.Green(), bkColor_.Blue()));
  p.setPen(QColor(textColor_.Red(), textColor_.Green(), textColor_.Blue()));
  if (!font_) {
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, QtText(sjisText, length));
    return;
  }
  if (!font_->IsFixedPitch() && !vertical) {
    p.setFont(QtFontOf(*font_));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, QtText(sjisText, length));
    return;
  }
  // Fixed cells: every character starts at its byte offset times the cell width, across the line
  // or, in the vertical form, down the column (a one-byte character centred in it).
  CellFace& face = CellFaceOf(*font_);
  p.setFont(face.Font());
  const int cell = font_->CellWidth();
  for (int i = 0; i < length;) {
    const auto lead = static_cast<unsigned char>(sjisText[i]);
    const bool twoBytes = IsSjisLeadByte(lead) && i + 1 < length;
    const int bytes = twoBytes ? 2 : 1;
    const char* character = sjisText + i;
    const QPoint at = vertical ? QPoint(box.left() + (2 - bytes) * cell / 2, y + i * cell + face.Ascent())
                               : QPoint(x + i * cell, y + face.Ascent());
    i += bytes;
    if (!twoBytes && lead == ' ') continue;
    const uint16_t code = twoBytes ? static_cast<uint16_t>(lead << 8 | static_cast<unsigned char>(character[1])) : lead;
    if (const QGlyphRun* glyph = face.Glyph(code, character, bytes))
      p.drawGlyphRun(at, *glyph);
    else
      p.drawText(at, QtText(character, bytes));
  }
}

TSize TDC::GetTextExtent(const char* sjisText, int length) const {
  if (length < 0) length = static_cast<int>(std::strlen(sjisText));
  if (font_ && font_->IsFixedPitch()) return {length * font_->CellWidth(), font_->Height()};
  const QFontMetrics metrics(font_ ? QtFontOf(*font_) : painter_.Painter().font());
  return {metrics.horizontalAdvance(QtText(sjisText, length)), metrics.height()};
}

TTextMetrics TDC::GetTextMetrics() const {
  if (font_ && font_->IsFixedPitch()) return {font_->Height(), font_->CellWidth()};
  const QFontMetrics metrics(font_ ? QtFontOf(*font_) : painter_.Painter().font());
  return {metrics.height(), metrics.averageCharWidth()};
}

void TDC::FillRect(const TRect& rect, TColor color) {
  painter_.Painter().fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                              QColor(color.Red(), color.Green(), color.Blue()));
}

void TDC::FrameRect(const TRect& r, TColor color) {
  FillRect(TRect(r.left, r.top, r.right, r.top + 1), color);
  FillRect(TRect(r.left, r.bottom - 1, r.right, r.bottom), color);
  FillRect(TRect(r.left, r.top, r.left + 1, r.bottom), color);
  FillRect(TRect(r.right - 1, r.top, r.right, r.bottom), color);
}

namespace {

TRect WholeOf(const TDib& dib) { return TRect(0, 0, dib.Width(), dib.AbsHeight()); }

// Where a pattern lying from the origin on is at a coordinate: its place in the first tile.
int PatternPhase(int coordinate, int patternLength) {
  const int phase = coordinate % patternLength;
  return phase < 0 ? phase + patternLength : phase;
}

}  // namespace

// The pattern lies from the drawing origin on, as a brush's does, and a rectangle given with its
// sides swapped fills the same pixels as one given in order.
void TDC::FillRectPattern(const TRect& rect, const TDib& pattern) {
  const TRect fill(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                   std::max(rect.top, rect.bottom));
  const int width = pattern.Width();
  const int height = pattern.AbsHeight();
  if (fill.IsEmpty() || width <= 0 || height <= 0) return;
  const QImage& whole = KeptScreenCopies().Shown(pattern, WholeOf(pattern));
  const QImage& tiles =
      KeptPatternTiles().Covering(pattern.Stamp(), whole, fill.Width() + width - 1, fill.Height() + height - 1);
  const QRect part(PatternPhase(fill.left, width), PatternPhase(fill.top, height), fill.Width(), fill.Height());
  const QPoint at(fill.left, fill.top);
  painter_.DrawOpaque(tiles, at, part);
}

void TDC::DrawDib(int x, int y, const TDib& dib, const TRect& src) {
  const TRect clipped = src.Intersection(WholeOf(dib));
  if (clipped.IsEmpty()) return;
  const QPoint at(x + clipped.left - src.left, y + clipped.top - src.top);
  const QImage& shown = KeptScreenCopies().Shown(dib, clipped);
  const QRect part(clipped.left, clipped.top, clipped.Width(), clipped.Height());
  painter_.DrawOpaque(shown, at, part);
}

void TDC::StretchDib(const TRect& dst, const TDib& dib, const TRect& src) {
  if (dst.IsEmpty() || src.IsEmpty()) return;
  painter_.Painter().drawImage(QRect(dst.left, dst.top, dst.Width(), dst.Height()),
                               KeptScreenCopies().Shown(dib, WholeOf(dib)),
                               QRect(src.left, src.top, src.Width(), src.Height()));
}

void TDC::SetViewportOrigin(const TPoint& origin) {
  QPainter& painter = painter_.Painter();
  // A window that does not scroll is painted from its own origin: its painter stands as asked.
  const QTransform& now = painter.transform();
  if (!painter.viewTransformEnabled() && now.type() <= QTransform::TxTranslate && now.dx() == origin.x &&
      now.dy() == origin.y)
    return;
  painter.resetTransform();
  painter.translate(origin.x, origin.y);
}

