/*
 * Runs the command list window. ListClient draws ten lines, a header and two footers from its own
 * buffers. It turns clicks, held presses, scrolls and button presses into calls of the virtual
 * hooks a command's client overrides, and keeps the province map's mark on the highlighted line.
 * Every hook call is wrapped in a HookScope, whose nesting count makes InHook refuse input,
 * buttons, scrolling and closing, and leaving the outermost scope refreshes the info palettes.
 * Setters called before SetupWindow only store their values, which SetupWindow then gives the
 * controls, and ListPalette opens, resets or closes the province map around the list.
 */
#include "windows/list_palette.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/game_state.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/scroll_bar.h"
#include "ui/palette_places.h"
#include "windows/province_map_palette.h"

namespace {

// Marks a list table row that holds no entry; EntryOfLine turns such a row into no pick.
constexpr uint16_t NoEntry = 0xFFFF;
constexpr int LinePitch = 20;
// The ten lines' area, the same rectangle RowRect gives for a negative line: 10 lines of 20 pixels
// from y 22 to 222.
constexpr TRect ListArea{4, 22, 276, 222};
// Footer rectangles invalidated when a footer text changes, right of the page button under the
// last line.
constexpr TRect LeftFooterArea{88, 222, 168, 242};
constexpr TRect RightFooterArea{192, 222, 272, 242};

// Copies a header or footer text that fits; a longer one is ignored.
template <size_t N>
bool CopyIfFits(char (&to)[N], const char* text) {
  // The text and its terminator must fit in N bytes: with N 120 a text of 119 bytes is copied, one
  // of 120 is not.
  if (std::strlen(text) >= N) return false;
  std::strcpy(to, text);
  return true;
}

// Counts a hook as running for as long as the scope lasts. A list may stay open after a pick has
// spent CP or money, so when the outermost hook returns the house and province palettes are brought
// up to date.
class HookScope {
 public:
  // Nested scopes, such as a hook that calls CmDecide, stack on the list's one hookDepth.
  HookScope(ListClient& list, int32_t& depth) : list_(list), depth_(depth) { ++depth_; }
  ~HookScope() {
    // Only the scope that brings the count back to 0 refreshes, so nested hooks refresh the
    // palettes once.
    if (--depth_ > 0) return;
    if (TGxMDIClient* game = FindGameObject(&list_)) game->RefreshInfoPalettes();
  }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;

 private:
  ListClient& list_;
  int32_t& depth_;
};

// The province map's mark mode for each kind of list.
constexpr int32_t MapModeOfKind[] = {MarkMode::ListGenerals, MarkMode::ListCastles, MarkMode::ListCorps,
                                     MarkMode::ListCastle, MarkMode::Inert};

}  // namespace

TColor ListLineColour(int colourType) {
  switch (colourType) {
    case 2: return TColor(0x0000FFu);
    case 6: return TColor(0x00FFFFu);
    case 7: return TColor::White();
    default: return TColor(0xFFFF00u);
  }
}

// Starts with no line framed.
int32_t ListClient::hoverRow = -1;

ListClient::ListClient()
    : TWindow(nullptr),
      scrollBar(new TScrollBar(this, ScrollBarId, TRect(TPoint(280, 24), TSize(20, 200)), true)),
      pageButton(new TButton(this, PageButtonId, "[頁切替]", TRect(TPoint(4, 224), TSize(80, 24)))),
      decideButton(new TButton(this, DecideButtonId, "決定", TRect(TPoint(4, 252), TSize(144, 24)))),
      cancelButton(new TButton(this, CancelButtonId, "中止", TRect(TPoint(156, 252), TSize(144, 24)))),
      finishButton(new TButton(this, FinishButtonId, "終了", TRect(TPoint(84, 252), TSize(144, 24)))) {
  SetBkgndColor(Navy);
}

ListClient::~ListClient() = default;

void ListClient::SetupWindow() {
  // From here on the setters reach the controls directly instead of only storing their values.
  created = 1;
  scrollBar->SetLineMagnitude(1);
  // A page of the bar is the ten visible lines, so a page scroll moves the top by ten entries.
  scrollBar->SetPageMagnitude(LineCount);
  // scrollMax is whatever SetCount stored before the window existed.
  scrollBar->SetRange(0, scrollMax);
  scrollBar->SetPosition(0);
  pageButton->EnableWindow(pageEnabled);
  decideButton->Show(!closeOnly);
  cancelButton->Show(!closeOnly);
  finishButton->Show(closeOnly);
  // finishCaption is shown only when 終了 replaces 決定 and 中止.
  if (closeOnly) finishButton->SetCaption(finishCaption);
}

void ListClient::Paint(TDC& dc, bool, const TRect& rect) {
  // Lines and footers are repainted without erasing: a shorter text must not leave the end of the
  // longer one it replaces.
  dc.FillRect(rect, Navy);
  if (Game.font16) dc.SelectFont(*Game.font16);
  dc.SetBkColor(Navy);
  dc.SetTextColor(TColor::White());
  dc.TextOut(8, 4, header);
  dc.TextOut(88, 224, leftFooter);
  dc.TextOut(192, 224, rightFooter);
  // An unframed line's frame is drawn in the background colour, which wipes out a frame left from
  // an earlier highlight.
  for (int i = 0; i < LineCount; ++i) {
    dc.SetTextColor(lines[i].colour);
    dc.TextOut(8, 24 + LinePitch * i, lines[i].text);
    dc.FrameRect(RowRect(i), lines[i].framed ? TColor::White() : Navy);
  }
}

void ListClient::Item(int line, const char* text, int colourType) {
  if (line < 0 || line >= LineCount || std::strlen(text) >= LineBytes) {
    // The pause lives until return, so the sequencer is held while the box is up; with no game
    // object the box still shows.
    std::optional<SequencerPause> pause;
    if (TGxMDIClient* game = FindGameObject(this)) pause.emplace(game->Sequencer());
    MessageBox(this, "Error : ListClient::Item()", nullptr, MB_OK);
    return;
  }
  std::strcpy(lines[line].text, text);
  lines[line].colour = ListLineColour(colourType);
  // Before SetupWindow only the buffer changes, and the first paint draws it.
  if (created) InvalidateRect(RowRect(line), false);
}

void ListClient::SetHeader(const char* text) { CopyIfFits(header, text); }

void ListClient::SetLeftFooter(const char* text) {
  if (CopyIfFits(leftFooter, text) && created) InvalidateRect(LeftFooterArea, false);
}

void ListClient::SetRightFooter(const char* text) {
  if (CopyIfFits(rightFooter, text) && created) InvalidateRect(RightFooterArea, false);
}

// A new count starts the list from its first entry: a place SetTop left must not carry over.
void ListClient::SetCount(int count) {
  // The top may reach the last entry: 25 entries give 24, no entries give 0, and more entries than
  // the table holds stop at its last row.
  scrollMax = std::clamp(count - 1, 0, static_cast<int>(ListRowCount) - 1);
  anchorTop = 0;
  barTop = 0;
  // Without a window, SetupWindow applies the stored scrollMax later.
  if (!created) return;
  scrollBar->SetPosition(0);
  scrollBar->SetRange(0, scrollMax);
}

void ListClient::SetTop(int entry) {
  // anchorTop lets EvVScroll tell a scroll above this entry from one below it.
  anchorTop = entry;
  scrollBar->SetPosition(entry);
  // barTop takes the bar's position after SetPosition rather than entry, so it holds where the bar
  // settled.
  barTop = scrollBar->GetPosition();
  // Forced, so the call runs even when hoverRow already is 0.
  HighlightRow(0, true);
}

void ListClient::EnablePageButton(bool enabled) {
  // Before SetupWindow the state waits in pageEnabled for SetupWindow to apply.
  if (created)
    pageButton->EnableWindow(enabled);
  else
    pageEnabled = enabled;
}

SenClient* ListClient::OpenMap() {
  // Both the open flag and the game's pointer must hold; either one missing gives no map.
  if (!Ui.openFlags[OpenFlag::ProvinceMap]) return nullptr;
  TGxMDIClient* game = FindGameObject(this);
  return game && game->senPalette ? &game->senPalette->Client() : nullptr;
}

void ListClient::SetMapMode(int listKind) {
  // std::size ties the check to MapModeOfKind's five entries.
  if (listKind < 0 || listKind >= static_cast<int>(std::size(MapModeOfKind))) return;
  if (SenClient* map = OpenMap()) map->SetMarkMode(MapModeOfKind[listKind]);
}

void ListClient::SetMapFollow(bool follow) {
  mapFollow = follow;
  // Turning following off clears the map's mark at once; turning it on marks nothing until the
  // next highlight.
  if (SenClient* map = OpenMap(); map && !follow) map->MarkRow(-1);
}

int ListClient::RowAt(const TPoint& point) {
  for (int i = 0; i < LineCount; ++i) {
    const TRect r = RowRect(i);
    if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) return i;
  }
  return -1;
}

TRect ListClient::RowRect(int line) {
  if (line < 0) return ListArea;
  const int i = std::min(line, LineCount - 1);
  return TRect(4, LinePitch * i + 22, 276, LinePitch * i + 42);
}

void ListClient::HighlightRow(int line, bool forced) {
  // Moving within the framed line does nothing; only a forced call gets past with the same line.
  if (line == hoverRow && !forced) return;
  if (line != -1) {
    lines[line].framed = 1;
    InvalidateRect(RowRect(line), false);
    // With mapFollow off the map's mark is cleared instead of moved.
    if (SenClient* map = OpenMap()) map->MarkRow(mapFollow ? line : -1);
  }
  // On the framed line itself (a forced highlight) this unframes it again.
  if (hoverRow != -1) {
    lines[hoverRow].framed = 0;
    InvalidateRect(RowRect(hoverRow), false);
  }
  // A new line of -1 leaves no line framed, and the map's mark stays for Unframe to clear.
  hoverRow = line;
}

void ListClient::Unframe() {
  HighlightRow(-1, false);
  if (SenClient* map = OpenMap()) map->MarkRow(-1);
}

int32_t ListClient::EntryOfLine(int line) const {
  if (line == -1) return -1;
  const int32_t entry = Game.listTop + line;
  if (entry >= static_cast<int32_t>(ListRowCount) || Game.listRows[entry].id == NoEntry) return -1;
  return entry;
}

void ListClient::Press(const TPoint& point, bool right) {
  // Only autoRepeat lists act on the press, and the others wait for Release; a press while a hook
  // runs is dropped.
  if (!autoRepeat || InHook()) return;
  pressedRow = RowAt(point);
  const int32_t entry = EntryOfLine(pressedRow);
  if (entry == -1) return;
  HookScope hook(*this, hookDepth);
  // A refused pick arms no repeat; an accepted one starts the countdown for the held button.
  if ((right ? OnRowRight(entry) : OnRowLeft(entry)) != 0) return;
  repeatKind = right ? 2 : 1;
  repeatCountdown = RepeatDelay;
}

void ListClient::Release(const TPoint& point, bool right) {
  if (InHook()) return;
  // Lists without autoRepeat pick on release, on whatever line is under the pointer then.
  if (!autoRepeat) {
    pressedRow = RowAt(point);
    const int32_t entry = EntryOfLine(pressedRow);
    HookScope hook(*this, hookDepth);
    if (entry != -1) right ? OnRowRight(entry) : OnRowLeft(entry);
  }
  // Any release stops a repeat, also a release that lands on no line.
  repeatKind = 0;
}

void ListClient::EvLButtonDown(unsigned, const TPoint& point) { Press(point, false); }
void ListClient::EvRButtonDown(unsigned, const TPoint& point) { Press(point, true); }
void ListClient::EvLButtonUp(unsigned, const TPoint& point) { Release(point, false); }
void ListClient::EvRButtonUp(unsigned, const TPoint& point) { Release(point, true); }

void ListClient::RepeatTick() {
  // -1 means no press has been accepted yet.
  if (!autoRepeat || repeatCountdown == -1 || InHook()) return;
  // With RepeatDelay 4, the ticks after an accepted press count 4 down to 0 and the fifth tick
  // repeats the pick; the countdown stays 0, so each later tick repeats while repeatKind holds.
  if (repeatCountdown > 0) {
    --repeatCountdown;
    return;
  }
  // The entry comes from pressedRow as the press left it, and the repeated picks' answers are not
  // checked.
  const int32_t entry = Game.listTop + pressedRow;
  if (entry >= static_cast<int32_t>(ListRowCount)) return;
  HookScope hook(*this, hookDepth);
  if (repeatKind == 1) OnRowLeft(entry);
  if (repeatKind == 2) OnRowRight(entry);
}

void ListClient::EvMouseMove(unsigned modKeys, const TPoint& point) {
  const int line = RowAt(point);
  // Hovering frames lines only with no button held; dragging off the lines with a button held
  // stops the repeat.
  if (!(modKeys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
    HighlightRow(line, false);
  else if (repeatKind != 0 && line == -1)
    repeatKind = 0;
}

// Scrolling up past the entry SetTop moved to takes that entry along; the top never goes above
// the first entry.
void ListClient::EvVScroll(int scrollCode, int thumbPos, TScrollBar& bar) {
  // While a hook runs, the bar goes back to where the lines were last written from, so the scroll
  // does nothing.
  if (InHook()) {
    bar.SetPosition(barTop);
    return;
  }
  const int position = bar.GetPosition();
  // After SetTop(30) a page up leaves the bar at 20 and anchorTop 20, and a drag to 12 sets
  // anchorTop 12; any other code that lands above 30 puts the bar back at 30.
  if (position < anchorTop) {
    switch (scrollCode) {
      case SB_LINEUP: anchorTop -= 1; break;
      case SB_PAGEUP: anchorTop -= LineCount; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: anchorTop = thumbPos; break;
      default: break;
    }
    anchorTop = std::clamp(anchorTop, 0, scrollMax);
    bar.SetPosition(anchorTop);
    Game.listTop = static_cast<uint16_t>(anchorTop);
  } else {
    // At or below the anchor the top simply follows the bar.
    Game.listTop = static_cast<uint16_t>(position);
  }
  barTop = bar.GetPosition();
  // OnScroll writes the ten lines from the new Game.listTop, inside a hook scope like every other
  // hook.
  HookScope hook(*this, hookDepth);
  OnScroll();
}

void ListClient::PickMapCastle(int32_t castle) {
  // A castle click on the map while a hook runs is dropped.
  if (InHook()) return;
  HookScope hook(*this, hookDepth);
  OnMapCastle(castle);
}

bool ListClient::EvCommand(int id) {
  const bool button = id >= PageButtonId && id <= FinishButtonId;
  // Button ids are taken as handled while a hook runs so no base handling sees them; other ids
  // still go through.
  if (button && InHook()) return true;
  switch (id) {
    case PageButtonId: CmPageSwitch(); return true;
    case DecideButtonId: CmDecide(); return true;
    case CancelButtonId: CmCancel(); return true;
    case FinishButtonId: CmFinish(); return true;
    default: return TWindow::EvCommand(id);
  }
}

void ListClient::CmPageSwitch() {
  {
    HookScope hook(*this, hookDepth);
    OnPageSwitch();
  }
  Invalidate(true);
}

void ListClient::CmDecide() {
  {
    HookScope hook(*this, hookDepth);
    OnDecide();
  }
  CloseItself();
}

void ListClient::CmCancel() {
  {
    HookScope hook(*this, hookDepth);
    OnCancel();
  }
  CloseItself();
}

void ListClient::CmFinish() {
  {
    HookScope hook(*this, hookDepth);
    OnFinish();
  }
  CloseItself();
}

void ListClient::CloseItself() {
  // The flag lets CanClose pass even inside an outer hook, as when a hook calls CmDecide, and is
  // cleared right after.
  closingItself = true;
  CloseWindow(0);
  closingItself = false;
}

// A close from outside is refused during a hook, and the base class still has its own say.
bool ListClient::CanClose() { return (!InHook() || closingItself) && TWindow::CanClose(); }

CommandListClient::~CommandListClient() {
  if (TGxMDIClient* game = FindGameObject(this)) game->EndCommand();
}

ListPalette::ListPalette(TWindow* parent, const char* title, ListClient* client, int openFlag)
    : PaletteFrame(parent, title, client ? client : new ListClient, ListClient::Size, openFlag,
                   PaletteSlot::CommandList, PalettePlace::CommandList) {
  // A map that is already open is not this list's: ownsMap stays 0 and the destructor only resets
  // its marks.
  if (Ui.openFlags[OpenFlag::ProvinceMap]) return;
  TGxMDIClient* game = FindGameObject(parent);
  if (!game) return;
  ownsMap = 1;
  game->senPalette = new SenPalette(parent);
  game->senPalette->Create();
}

ListPalette::~ListPalette() {
  Destroy();
  Ui.openFlags[OpenFlag::CommandList] = 0;
  TGxMDIClient* game = FindGameObject(Parent());
  if (!game) return;
  // Cleared only while it still points here, since another list may have taken the game's pointer.
  if (game->listPalette == this) game->listPalette = nullptr;
  // With the map already closed there is nothing to close or reset.
  if (!Ui.openFlags[OpenFlag::ProvinceMap]) return;
  if (ownsMap) {
    delete game->senPalette;
    game->senPalette = nullptr;
    return;
  }
  // A map this list did not open stays open, back in castle-info mode with no mark.
  SenClient& map = game->senPalette->Client();
  map.SetMarkMode(MarkMode::CastleInfo);
  map.MarkRow(-1);
  map.Invalidate(false);
}
