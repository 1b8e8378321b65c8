/*
 * Keeps the message palette's single line as speaker followed by text in one 160-byte buffer,
 * taken from LastMessage when the client is made. The line is painted in its colour over the
 * palette brush.
 */
#include "ui/msg_palette.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "platform/dc.h"
#include "ui/palette_places.h"

MsgClient::MsgClient() : TWindow(nullptr) {
  SetMessage(LastMessage.speaker, LastMessage.text, static_cast<uint32_t>(LastMessage.colour));
}

void MsgClient::SetMessage(const char* speaker, const char* message, uint32_t textColour) {
  // Both parts plus the terminator must fit; for example, a 10-byte speaker and a 150-byte message
  // total 160 and are replaced by the notice.
  if (std::strlen(speaker) + std::strlen(message) >= sizeof text) {
    std::strcpy(text, "表示する文字列が長いようです");
  } else {
    std::strcpy(text, speaker);
    std::strcat(text, message);
  }
  colour = textColour;
}

void MsgClient::ShowMessage(const char* speaker, const char* message, uint32_t textColour) {
  SetMessage(speaker, message, textColour);
  Invalidate(true);
}

// Closing is refused while closable is 0.
bool MsgClient::CanClose() { return TWindow::CanClose() && closable != 0; }

void MsgClient::Paint(TDC& dc, bool, const TRect& rect) {
  dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  dc.FillRectPattern(rect, PaletteBrush());
  dc.SetTextColor(TColor(colour));
  dc.TextOut(0, 2, text);
}

// The pattern covers the whole line: nothing is erased.
bool MsgClient::EvEraseBkgnd(TDC&) { return true; }

MsgPalette::MsgPalette(TWindow* parent)
    : PaletteFrame(parent, "メッセージ", new MsgClient, {640, 20}, OpenFlag::Message, PaletteSlot::Message,
                   PalettePlace::Message) {}
