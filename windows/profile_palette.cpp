#include "windows/profile_palette.h"

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/gx_command.h"
#include "model/game_state.h"
#include "model/profile_record.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "ui/palette_places.h"

namespace {

constexpr uint16_t NoEntry = 0xFFFF;
constexpr const char* ProfileFiles[2] = {".\\SINFO.BIN", ".\\BINFO.BIN"};

template <size_t N>
void CopyBytes(char (&out)[N], const char* from, size_t length) {
  length = std::min(length, N - 1);
  std::memcpy(out, from, length);
  out[length] = '\0';
}

}  // namespace

void InfoTextClient::LoadProfile(int kind, uint16_t index) {
  if (index == NoEntry) {
    shownKind = kind;
    shownIndex = index;
    title[0] = '\0';
    std::memset(lines, 0, sizeof lines);
    std::strcpy(lines[2], "　　　　　　　該当する項目はありません。");
    // Repainted too, so a palette in use does not go on showing the profile before.
    Invalidate(false);
    return;
  }
  TGxMDIClient* game = FindGameObject(this);
  if (!game) return;

  ProfileRecord record;
  try {
    game->Sequencer().ReadFileAt(ProfileFiles[kind], &record, sizeof record, index * sizeof record);
  } catch (const FileError&) {
    return;  // the failed read has shown its box; the palette keeps what it showed
  }
  shownKind = kind;
  shownIndex = index;

  // Lengths are measured inside the fields: a field without its NUL counts as too long.
  const size_t t = strnlen(record.title, sizeof record.title);
  const size_t x = t < sizeof record.title ? strnlen(record.text, sizeof record.text) : 0;
  std::memset(lines, 0, sizeof lines);
  if (t < sizeof record.title && x < sizeof record.text) {
    std::strcpy(title, record.title);
    // The cut falls at fixed byte positions, whatever the characters.
    for (size_t i = 0; i < ProfileRecord::LineCount; ++i) {
      const size_t start = ProfileRecord::LineBytes * i;
      if (x > start) CopyBytes(lines[i], record.text + start, std::min(ProfileRecord::LineBytes, x - start));
    }
  } else {
    std::strcpy(title, "サイズオーバー");
    std::strcpy(lines[0], "情報の文字列サイズが長すぎます。");
    FormatSjis(lines[1], "Index = %d, Infp = %d", static_cast<int32_t>(t), static_cast<int32_t>(x));
    CopyBytes(lines[2], record.title, 20);
  }
  Invalidate(false);
}

void InfoTextClient::Paint(TDC& dc, bool, const TRect& rect) {
  dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  dc.FillRectPattern(rect, PaletteBrush());
  dc.SetTextColor(TColor::Black());
  dc.TextOut(4, 4, title);
  for (int i = 0; i < 7; ++i) dc.TextOut(4, 20 + 16 * i, lines[i]);
}

// The pattern covers the whole client: nothing is erased.
bool InfoTextClient::EvEraseBkgnd(TDC&) { return true; }

InfoTextPalette::InfoTextPalette(TWindow* parent)
    : PaletteFrame(parent, "プロフィール", new InfoTextClient, {424, 136}, OpenFlag::Profile, PaletteSlot::Profile,
                   PalettePlace::Profile) {}
