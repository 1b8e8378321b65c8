#pragma once
// Windows as the game's code knows them: a tree of windows with virtual handlers named after the
// messages they answer. The Qt widgets behind them live in platform/qt/ and never show here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

class TDC;
class TDib;
class TFrameWindow;
class TScrollBar;
class WindowHost;

// Button and key state carried by mouse messages.
enum MouseKeys : unsigned {
  MK_LBUTTON = 0x01,
  MK_RBUTTON = 0x02,
  MK_SHIFT = 0x04,
  MK_CONTROL = 0x08,
  MK_MBUTTON = 0x10
};

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int SC_CLOSE = 0xF060;

// Asked when a menu opens: whether a command is enabled and whether it carries a check mark.
struct TCommandEnabler {
  explicit TCommandEnabler(int commandId) : id(commandId) {}
  void Enable(bool on) {
    enabled = on;
    handled = true;
  }
  void SetCheck(bool on) {
    checked = on;
    checkable = true;
    handled = true;
  }
  int id;
  bool enabled = true;
  bool checked = false;
  bool checkable = false;  // the item carries a check mark, set or clear
  bool handled = false;
};

// How a window is built; set before Create.
struct TWindowAttr {
  TRect rect{0, 0, 0, 0};  // position and size; a zero size means "fit the contents"
  bool visible = true;
  bool hScroll = false;
  bool vScroll = false;
  bool popup = false;    // a top-level window without frame or caption
  bool topmost = false;  // kept above every other window
  // While it is the innermost modal run, Escape closes it as its close box does.
  bool escapeCloses = false;
};

// The whole screen in the coordinates MoveWindow takes for top-level windows.
TRect DesktopWindowRect();
// The mouse pointer in the same coordinates; setting it moves the pointer (tests place it so).
TPoint GetCursorPos();
void SetCursorPos(const TPoint& point);
// Grabs the screen as the player sees it into a PNG file at a host path: the main frame with its
// palettes, and over it every shown top-level window at its place, the last opened on top.
bool GrabScreenToPng(const std::string& hostPath);

class TWindow {
 public:
  explicit TWindow(TWindow* parent, const char* title = nullptr);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Builds the window and its children; SetupWindow runs once they exist.
  virtual void Create();
  virtual void SetupWindow() {}
  virtual void CleanupWindow() {}
  // Takes the window off the screen; the object stays until its owner deletes it. A modal run of a
  // window inside it ends as cancelled.
  virtual void Destroy();
  // Asked before the window closes; the default asks every child.
  virtual bool CanClose();
  // Closes the window: a modal run ends with retVal; a modeless window is destroyed and deleted once
  // the handler that closed it has returned to its loop. Modal runs of windows inside it end first,
  // as cancelled; a modeless window then closes once they have returned.
  virtual void CloseWindow(int retVal = 0);
  // Runs the window modally and returns the value it was closed with. Only the owner's top-level
  // window is disabled meanwhile; other palettes stay live and every timer keeps firing. When an
  // owner is closed or deleted meanwhile, the run returns IDCANCEL, and the windows between the
  // run and the deleted one live until the caller of Execute has returned to its loop.
  virtual int Execute();

  // Message handlers.
  virtual void Paint(TDC& dc, bool erase, const TRect& rect);
  // Returns true when the handler erased (or chose not to erase); false gives the default erase.
  virtual bool EvEraseBkgnd(TDC& dc);
  // The default erase: the client filled with the background colour, or the system's face colour.
  void EraseBackground(TDC& dc);
  virtual void EvLButtonDown(unsigned modKeys, const TPoint& point);
  virtual void EvLButtonUp(unsigned modKeys, const TPoint& point);
  virtual void EvRButtonDown(unsigned modKeys, const TPoint& point);
  virtual void EvRButtonUp(unsigned modKeys, const TPoint& point);
  virtual void EvMouseMove(unsigned modKeys, const TPoint& point);
  virtual void EvTimer(unsigned timerId);
  // A child scroll bar has acted on a request (platform/scroll_bar.h): its kind, the thumb
  // position the request carried, and the bar, which already shows its new position.
  virtual void EvVScroll(int scrollCode, int thumbPos, TScrollBar& bar);
  virtual void EvHScroll(int scrollCode, int thumbPos, TScrollBar& bar);
  // A multimedia device's play has ended (platform/mci.h).
  virtual void EvMciNotify(unsigned flags, uint32_t deviceId);
  virtual void EvSize(const TSize& clientSize);
  // The window's new top-left in screen coordinates.
  virtual void EvMove(const TPoint& topLeft);
  // Returns true when the command was handled; the default passes it to the parent.
  virtual bool EvCommand(int id);
  virtual void EvCommandEnable(TCommandEnabler& enabler);
  // Returns true to swallow a system command (SC_CLOSE and its variants).
  virtual bool EvSysCommand(int command);

  // Timers: one per (window, id); setting an id again replaces it.
  void SetTimer(unsigned timerId, unsigned ms);
  void KillTimer(unsigned timerId);

  void Show(bool visible);
  bool IsWindowVisible() const;
  bool IsCreated() const { return host_ != nullptr; }
  void Invalidate(bool erase = true);
  void InvalidateRect(const TRect& rect, bool erase = true);
  void UpdateWindow();
  // What has been invalidated while shown since the window last painted, as it was asked for: each
  // rectangle given, the whole client for Invalidate. A long list becomes the whole client.
  const std::vector<TRect>& PendingInvalidation() const { return invalid_; }
  // Moves and sizes the window (screen coordinates for palettes and dialogs, parent client
  // coordinates for child windows).
  void MoveWindow(const TRect& rect);
  TRect GetWindowRect() const;
  TRect GetClientRect() const;
  // Sets the client size, growing the window by its frame.
  void SetClientSize(const TSize& size);
  // The window size that gives a client of this size (the frame's borders and caption added).
  virtual TSize WindowSizeFor(const TSize& clientSize) const { return clientSize; }
  void SetCaption(const char* sjisTitle);
  const std::string& Title() const { return title_; }
  void SetBkgndColor(TColor color);
  bool HasBkgndColor() const { return hasBkgnd_; }
  TColor BkgndColor() const { return bkgnd_; }
  void SetCapture();
  void ReleaseCapture();
  // Scrolling windows (hScroll or vScroll): the range the position may take, and the position,
  // which Paint's logical coordinates already include.
  void SetScrollRange(const TSize& range);
  TPoint ScrollPosition() const;
  // Grabs what the window shows now (frame and children) into a PNG file at a host path.
  bool GrabToPng(const std::string& hostPath);

  TWindow* Parent() const { return parent_; }
  const std::vector<TWindow*>& Children() const { return children_; }
  TWindowAttr& Attr() { return attr_; }
  // The frame or dialog that holds this window (itself when it is one).
  TWindow* TopWindow();
  // A window deleted by its owner (a stack dialog, a modal frame) rather than by its parent.
  void SetCallerOwned() { callerOwned_ = true; }
  // Takes the window out of its parent's children: the parent no longer owns it, asks it nor takes
  // it along when it closes or is deleted.
  void DetachFromParent();
  bool IsModal() const { return modal_; }
  // Dialog resource this window was built from, -1 for none.
  virtual int ResourceId() const { return -1; }
  // The text a test's modal hook sees besides the caption (message boxes).
  virtual std::string HookText() const { return {}; }

  WindowHost* Host() const { return host_.get(); }
  // A token that lives until the window is being deleted; a guarded pointer (platform/window_ptr.h)
  // watches it.
  std::weak_ptr<const void> Lifetime();

 protected:
  // Builds the platform object behind the window; frame kinds override it.
  virtual WindowHost* MakeHost();
  // Whether the window is the top of a tree of its own (a frame, palette, dialog or popup): a modal
  // run that disables its owner leaves such a window's own input alone.
  virtual bool IsTopLevelKind() const { return attr_.popup; }
  // Lays out the children once they exist, before SetupWindow runs.
  virtual void PlaceChildren() {}

 private:
  friend class WindowHost;
  friend class LoopControl;
  friend class TFrameWindow;
  void AddChild(TWindow* child);
  void RemoveChild(TWindow* child);

  TWindow* parent_;
  std::string title_;
  std::vector<TWindow*> children_;
  std::unique_ptr<WindowHost> host_;
  std::shared_ptr<const void> lifetime_;  // made when a guarded pointer first asks for it
  TWindowAttr attr_;
  TColor bkgnd_;
  bool hasBkgnd_ = false;
  bool callerOwned_ = false;
  bool modal_ = false;
  bool modalEnded_ = false;
  int modalResult_ = 0;
  bool destroying_ = false;
  int disabledCount_ = 0;
  TSize clientSize_;
  std::vector<TRect> invalid_;
};

// A window with a client window inside it; the frame owns its client.
class TFrameWindow : public TWindow {
 public:
  TFrameWindow(TWindow* parent, const char* title, TWindow* client = nullptr);
  TWindow* GetClientWindow() const { return client_; }
  void SetClientWindow(TWindow* client);
  // Closing the client closes the frame.
  bool EvCommand(int id) override;
  void SetIcon(int resourceId) { iconId_ = resourceId; }
  int IconId() const { return iconId_; }

 protected:
  WindowHost* MakeHost() override;
  bool IsTopLevelKind() const override { return true; }
  void PlaceChildren() override;

 private:
  TWindow* client_;
  int iconId_ = 0;
};

// A small palette floating over the main frame's client area. With a tiny caption it shows a title
// bar that drags it and, unless the frame takes it away, a close box; without one it has only a thin
// frame.
class TFloatingFrame : public TFrameWindow {
 public:
  TFloatingFrame(TWindow* parent, const char* title, TWindow* client, bool tinyCaption = true);
  bool HasCaption() const { return caption_; }
  bool HasCloseBox() const { return caption_ && closeBox_; }
  TSize WindowSizeFor(const TSize& clientSize) const override;
  static constexpr int TinyCaptionHeight = 11;
  static constexpr int BorderWidth = 2;

 protected:
  WindowHost* MakeHost() override;
  // Set before Create.
  void SetCloseBox(bool on) { closeBox_ = on; }
  // A palette shown and taken off the screen again and again over the same place: it keeps the
  // pixels it covers and gives them back when it is taken off, where the windows under it would
  // otherwise paint that place afresh. Set before Create.
  void KeepCoveredPixels() { keepsCovered_ = true; }

 private:
  bool caption_;
  bool closeBox_ = true;
  bool keepsCovered_ = false;
};
