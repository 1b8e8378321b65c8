#include "ui/event_picture.h"

#include <map>
#include <memory>

#include "app/gx_mdi_client.h"
#include "core/gx_command.h"
#include "gfx/picture_band.h"
#include "model/game_state.h"
#include "platform/dib.h"

const char* const EventPictures[EvClient::PictureCount] = {
    ".\\EVENT\\E1.BMP",  ".\\EVENT\\E2.BMP",    ".\\EVENT\\E3.BMP",    ".\\EVENT\\E4.BMP",  ".\\EVENT\\E5.BMP",
    ".\\EVENT\\E6.BMP",  ".\\EVENT\\E7.BMP",    ".\\EVENT\\E8.BMP",    ".\\EVENT\\E9.BMP",  ".\\EVENT\\E10.BMP",
    ".\\EVENT\\E11.BMP", ".\\EVENT\\E13.BMP",   ".\\EVENT\\E16.BMP",   ".\\EVENT\\E17.BMP", ".\\EVENT\\E18.BMP",
    ".\\EVENT\\E19.BMP", ".\\EVENT\\E20.BMP",   ".\\EVENT\\E20_1.BMP", ".\\EVENT\\E23.BMP", ".\\EVENT\\E24.BMP",
    ".\\EVENT\\E25.BMP", ".\\EVENT\\E25_1.BMP", ".\\EVENT\\E26.BMP",   ".\\EVENT\\E27.BMP", ".\\EVENT\\E28.BMP",
    ".\\EVENT\\E14.BMP",
};

EvPalette* EventPictureWindow = nullptr;

namespace {

// The window kept for event pictures, on screen or hidden, or none yet. Showing it again costs a
// fraction of making a window and its widgets anew for every event.
EvPalette* KeptWindow = nullptr;

constexpr const char* FramePicture = ".\\EVENT\\EWAKU.BMP";
// The event picture goes at (8, 8) of the frame.
constexpr int PictureInset = 8;
// The frame is the whole client, and its colour table takes the picture band: a full table.
constexpr PictureNeeds FrameNeeds = Covering(EvClient::Width, EvClient::Height, 256);
constexpr PictureNeeds EventPictureNeeds =
    BandPictureFitting(EvClient::Width - PictureInset, EvClient::Height - PictureInset);

// The frame with an event's picture drawn in, kept for each event picture: a picture shown again
// shows the same frame, so neither the drawing, nor a copy, nor the screen's conversion is done
// twice. It is made again when either picture was read again (a new stamp); a window still
// showing the old one keeps it.
struct ComposedFrame {
  uint64_t frameStamp = 0;
  uint64_t pictureStamp = 0;
  std::shared_ptr<const BitMap> frame;
};

std::shared_ptr<const BitMap> ComposedFrameFor(GxCommand& files, int32_t picture) {
  static std::map<int32_t, ComposedFrame> composed;
  const TDib& framePicture = files.ReadKeptPicture(FramePicture, FrameNeeds);
  const TDib& eventPicture = files.ReadKeptPicture(EventPictures[picture], EventPictureNeeds);
  ComposedFrame& kept = composed[picture];
  if (kept.frameStamp != framePicture.Stamp() || kept.pictureStamp != eventPicture.Stamp()) {
    auto frame = std::make_shared<BitMap>(framePicture);
    LoadBandPicture(*frame, eventPicture, PictureInset, PictureInset, *Game.palette);
    kept = {framePicture.Stamp(), eventPicture.Stamp(), std::move(frame)};
  } else {
    // The shared palette still takes this picture's colours: another band picture may hold them.
    TakeBandColours(eventPicture, *Game.palette);
  }
  return kept.frame;
}

}  // namespace

EvClient::EvClient(GxCommand& files, int32_t picture) : TWindow(nullptr), frame(ComposedFrameFor(files, picture)) {}

void EvClient::ShowPicture(GxCommand& files, int32_t picture) {
  frame = ComposedFrameFor(files, picture);
  Invalidate(false);
}

void EvClient::Paint(TDC& dc, bool, const TRect&) { frame->Draw(dc); }

// The picture covers the whole client: nothing is erased.
bool EvClient::EvEraseBkgnd(TDC&) { return true; }

namespace {

// Against the message palette's saved place, or the parent's top-left while it was never placed.
TPoint EventPicturePlace(const TWindow* parent, const TSize& windowSize) {
  const PalettePos& message = Ui.palettePos[PaletteSlot::Message];
  TPoint reference(message.x, message.y);
  if (message.x == PalettePos::NeverPlaced) {
    const TRect owner = parent ? parent->GetWindowRect() : TRect();
    reference = TPoint(owner.left, owner.top);
  }
  const int y = Ui.eventAbove ? reference.y - windowSize.cy : reference.y + EvPalette::BelowMessageOffset;
  return TPoint(reference.x, y);
}

}  // namespace

EvPalette::EvPalette(TGxMDIClient* parent, int32_t picture)
    : TFloatingFrame(parent, "", new EvClient(parent->Sequencer(), picture), false), game(*parent) {
  // Taken off the map and shown again with every event.
  KeepCoveredPixels();
  SetClientSize(TSize(EvClient::Width, EvClient::Height));
  Place();
}

EvPalette::~EvPalette() {
  if (EventPictureWindow == this) EventPictureWindow = nullptr;
  if (KeptWindow == this) KeptWindow = nullptr;
}

void EvPalette::ShowPicture(int32_t picture) {
  static_cast<EvClient*>(GetClientWindow())->ShowPicture(game.Sequencer(), picture);
  Place();
  Show(true);
}

void EvPalette::Place() {
  const TSize windowSize = WindowSizeFor(TSize(EvClient::Width, EvClient::Height));
  MoveWindow(TRect(EventPicturePlace(&game, windowSize), windowSize));
}

void OpenEventPicture(TGxMDIClient& client, int32_t picture) {
  CloseEventPicture();
  // A window of another game, or one taken off the screen with its owner, is not shown again.
  if (KeptWindow && (KeptWindow->Parent() != &client || !KeptWindow->IsCreated())) delete KeptWindow;
  if (KeptWindow) {
    KeptWindow->ShowPicture(picture);
  } else {
    KeptWindow = new EvPalette(&client, picture);
    KeptWindow->Create();
  }
  EventPictureWindow = KeptWindow;
}

void CloseEventPicture() {
  if (!EventPictureWindow) return;
  EventPictureWindow->Show(false);
  EventPictureWindow = nullptr;
}
