#pragma once
// The event picture: a caption-less window against the message palette, above or below it as the
// player chose in the menu, that shows the picture of a random event while its news plays.

#include <cstdint>
#include <memory>

#include "gfx/bitmap.h"
#include "platform/window.h"

class GxCommand;
class TGxMDIClient;

// The frame picture with the event's picture drawn into its middle.
class EvClient : public TWindow {
 public:
  static constexpr int Width = 400;
  static constexpr int Height = 163;
  static constexpr int PictureCount = 26;

  // picture: 0-25, an index of EventPictures. Both pictures are read through the game's file
  // operations, each only once in a game: one that is missing or does not fit the frame throws
  // FileError after its message.
  EvClient(GxCommand& files, int32_t picture);
  // Shows another event's picture, read as the constructor reads it.
  void ShowPicture(GxCommand& files, int32_t picture);
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;

  const BitMap& Frame() const { return *frame; }

 private:
  std::shared_ptr<const BitMap> frame;
};

class EvPalette : public TFloatingFrame {
 public:
  // The message palette's distance above the picture when the picture goes below it.
  static constexpr int BelowMessageOffset = 46;

  EvPalette(TGxMDIClient* parent, int32_t picture);
  ~EvPalette() override;

  // Shows another event's picture at the place the menu choice and the message palette give now.
  void ShowPicture(int32_t picture);

 private:
  void Place();
  TGxMDIClient& game;
};

// Opens the picture of an event in the one window kept for event pictures, the first time a new
// one. One picture at a time: a picture whose closing event never came gives way to the new one,
// and a picture that cannot be read leaves none on screen.
void OpenEventPicture(TGxMDIClient& client, int32_t picture);
// Takes the picture off the screen; its window stays, hidden, for the next one.
void CloseEventPicture();

// The file of each event picture; the file numbers are not the indices.
extern const char* const EventPictures[EvClient::PictureCount];

// The one event picture on screen, or none.
extern EvPalette* EventPictureWindow;
