#pragma once
// The message palette "メッセージ": the game's one line of who speaks and what is said.

#include <cstdint>

#include "platform/window.h"
#include "ui/palette_frame.h"

class MsgClient : public TWindow {
 public:
  MsgClient();
  // A speaker and text that together reach 160 bytes show the overflow notice instead.
  void SetMessage(const char* speaker, const char* text, uint32_t colour);
  // Sets the message and repaints the line.
  void ShowMessage(const char* speaker, const char* text, uint32_t colour);
  void SetClosable(bool on) { closable = on ? 1 : 0; }
  bool CanClose() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;

  char text[160] = "";
  uint32_t colour = 0;
  uint8_t closable = 1;
};

class MsgPalette : public PaletteFrame {
 public:
  explicit MsgPalette(TWindow* parent);
  MsgClient& Client() const { return *static_cast<MsgClient*>(GetClientWindow()); }
};
