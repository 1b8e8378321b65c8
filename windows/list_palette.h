#pragma once
// The list window every command shows its generals, castles, corps or provinces in: ten lines over
// the shared list table GameState.listRows, a scroll bar, [頁切替] between two column sets, and
// either 終了 alone or the pair 決定 and 中止. It knows no command: each command derives its own
// client and overrides the hooks, which hand the player's picks to the command's rules. While a
// list is open the province map palette stays beside it and frames the highlighted line's castle.

#include <cstdint>

#include "model/game_state.h"
#include "model/list_table.h"
#include "platform/geometry.h"
#include "platform/window.h"
#include "ui/palette_frame.h"

class TButton;
class TScrollBar;
class SenClient;

// The colour a list or grid line is drawn in for a colour type: 2 red, 6 yellow, 7 white, any
// other cyan.
TColor ListLineColour(int colourType);

// One of the ten visible lines.
struct ListLine {
  char text[160];
  TColor colour;
  uint8_t framed;  // 1 while the line is highlighted
};

class ListClient : public TWindow {
 public:
  static constexpr int LineCount = ListVisibleLines;
  static constexpr int LineBytes = 160;
  static constexpr int TextBytes = 120;  // header and footers
  static constexpr int ScrollBarId = 100;
  static constexpr int PageButtonId = 101;
  static constexpr int DecideButtonId = 102;
  static constexpr int CancelButtonId = 103;
  static constexpr int FinishButtonId = 104;
  static constexpr TSize Size{304, 276};
  static constexpr TColor Navy{0x800000u};
  // Ticks of the main loop after an accepted press before the pick repeats.
  static constexpr int32_t RepeatDelay = 4;

  ListClient();
  ~ListClient() override;

  // ---- what the formatters, the command clients and the province map use
  // Sets a visible line's text and colour type; a line outside 0..9 or a text of LineBytes or more
  // changes nothing and tells so in a box.
  void Item(int line, const char* text, int colourType);
  // A text of TextBytes or more is ignored.
  void SetHeader(const char* text);
  void SetLeftFooter(const char* text);
  void SetRightFooter(const char* text);
  // The number of entries the scroll bar ranges over (at most the table's 256).
  void SetCount(int count);
  // Scrolls the bar to an entry and highlights the first line.
  void SetTop(int entry);
  void EnablePageButton(bool enabled);
  void SetCloseOnly(bool flag) { closeOnly = flag; }
  // The province map's mark mode for a kind of list (ListKind); another kind changes nothing.
  void SetMapMode(int listKind);
  // Whether the highlighted line is marked on the province map.
  void SetMapFollow(bool follow);
  // A castle picked on the province map while it is in castle-pick mode.
  void PickMapCastle(int32_t castle);
  // One main-loop tick of the auto-repeat of a held press.
  void RepeatTick();
  // The visible line under a point, -1 for none; a point on the edge two lines share is the upper's.
  static int RowAt(const TPoint& point);
  // A visible line's rectangle (line 9's for a higher one); a negative line gives the whole list.
  static TRect RowRect(int line);
  // Frames a visible line (-1: none) and unframes the one framed before; forced redoes it for the
  // framed line itself.
  void HighlightRow(int line, bool forced);
  // Takes the frame off its line and the line's mark off the province map: once the rows are built
  // afresh in another order, the framed line would name another entry.
  void Unframe();

  // ---- the hooks a command's client overrides; the base does nothing
  virtual void OnDecide() {}
  virtual void OnCancel() {}
  virtual void OnFinish() {}
  virtual void OnMapCastle(int32_t) {}
  // A pick of an entry (GameState.listTop + line): 0 when accepted, anything else when refused.
  virtual int32_t OnRowLeft(int32_t) { return 1; }
  virtual int32_t OnRowRight(int32_t) { return 1; }
  virtual void OnPageSwitch() {}
  // The list has scrolled (or been moved to an entry): the ten lines are written from the new top.
  virtual void OnScroll() {}

  // ---- the buttons; second-level lists close themselves through CmDecide and CmCancel
  void CmPageSwitch();
  void CmDecide();
  void CmCancel();
  void CmFinish();

  // While a hook runs, whatever reaches the list through a modal window it opened (a confirmation,
  // a wait, the organisation window) is refused: the list does not close, its buttons and lines
  // do nothing, it takes no castle from the map, and neither its scroll bar nor a castle click on
  // the map scrolls it (the organisation window draws its grid from the list table meanwhile).
  // Only the hook itself may close it then, through CmDecide, CmCancel or CmFinish.
  bool InHook() const { return hookDepth > 0; }
  bool CanClose() override;

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvCommand(int id) override;
  void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
  void EvRButtonDown(unsigned modKeys, const TPoint& point) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvRButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvMouseMove(unsigned modKeys, const TPoint& point) override;
  void EvVScroll(int scrollCode, int thumbPos, TScrollBar& bar) override;

  TScrollBar* scrollBar;
  TButton* pageButton;
  TButton* decideButton;
  TButton* cancelButton;
  TButton* finishButton;
  uint8_t closeOnly = 0;
  uint8_t autoRepeat = 0;  // lines act on the press, and repeat while it is held
  char finishCaption[10] = "終了";
  int32_t repeatKind = 0;  // 0 none, 1 the left button repeating, 2 the right
  uint8_t created = 0;
  int32_t repeatCountdown = -1;  // -1 until the first accepted press
  char header[TextBytes] = "";
  ListLine lines[LineCount] = {};
  char leftFooter[TextBytes] = "";
  char rightFooter[TextBytes] = "";
  int32_t pressedRow = -1;  // the visible line under the last press or release
  int32_t scrollMax = 0;
  int32_t anchorTop = 0;  // the entry SetTop scrolled to
  int32_t barTop = 0;     // where the bar stood when the lines were last written from it
  uint8_t pageEnabled = 1;
  uint8_t mapFollow = 1;

  // The visible line framed now, shared by every list and kept from one to the next: a new list
  // does not frame the line it names until the pointer has been on another one.
  static int32_t hoverRow;

 private:
  // A press or release on a line: the entry's pick, or -1 when the line holds no entry.
  int32_t EntryOfLine(int line) const;
  void Press(const TPoint& point, bool right);
  void Release(const TPoint& point, bool right);
  // Closes the palette at the list's own request, which a running hook does not refuse.
  void CloseItself();
  SenClient* OpenMap();

  int32_t hookDepth = 0;  // hooks running, nested
  bool closingItself = false;
};

// A command's list client: however its list closes, the command ends.
class CommandListClient : public ListClient {
 public:
  ~CommandListClient() override;
};

class ListPalette : public PaletteFrame {
 public:
  // Builds a plain ListClient when no client is given; opens the province map beside the list
  // when it is not open. openFlag: the UiState.openFlags entry the palette sets while it exists
  // (OpenFlag::SubList for a second-level list).
  ListPalette(TWindow* parent, const char* title, ListClient* client = nullptr, int openFlag = OpenFlag::CommandList);
  // Closes the province map when this list opened it, else puts it back to showing castles.
  ~ListPalette() override;
  ListClient& Client() const { return *static_cast<ListClient*>(GetClientWindow()); }

  uint8_t ownsMap = 0;  // 1 when this palette opened the province map itself
};
