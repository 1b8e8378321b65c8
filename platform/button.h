#pragma once
// A push button as a child control of a plain window: a click sends the button's id as a command
// to its parent window.

#include "platform/window.h"

class TFont;

class TButton : public TWindow {
 public:
  // rect: the button's place in the parent's client area.
  TButton(TWindow* parent, int id, const char* sjisCaption, const TRect& rect);
  int Id() const { return id_; }
  // The caption is TWindow::SetCaption; the font and enable state may be set before or after Create.
  // The font must outlive the button (the program's shared fonts do).
  void SetFont(const TFont& font);
  // The multi-line style: the caption is broken into as many lines as its width needs.
  void SetMultiLine(bool on);
  void EnableWindow(bool enabled);
  bool IsWindowEnabled() const { return enabled_; }
  // A click as the player's mouse gives it: nothing when the button is disabled or hidden, and it
  // goes to the window that holds the mouse, or nowhere while a modal window of its own is up.
  void Click();

 protected:
  WindowHost* MakeHost() override;

 private:
  friend class ButtonHost;
  void Clicked();

  int id_;
  bool enabled_ = true;
  bool multiLine_ = false;
  const TFont* font_ = nullptr;
};
