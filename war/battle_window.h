#pragma once
// The battle window: the frame "合戦" and its client, which owns the battle's own sequencer and
// steps it on its 100 ms timer until the last step closes the window. The client is also the
// battle's drawing surface: the field, the centre panel's pictures, the label lines and captions.

#include <cstdint>
#include <exception>
#include <memory>

#include "core/gx_command.h"
#include "platform/window.h"

class FieldDib;
class TDib;
class TGxMDIClient;

class BattleClient : public TWindow {
 public:
  static constexpr int Width = 640;
  static constexpr int Height = 400;
  static constexpr int FieldHeight = 520;  // the field and, below it, the area that saves backgrounds
  static constexpr int LabelLines = 10;
  static constexpr int LabelBytes = 50;
  static constexpr int CaptionBytes = 160;

  // Throws FileError when the centre panel's picture cannot be read.
  BattleClient(TWindow* parent, const char* title);
  ~BattleClient() override;
  void Create() override;
  void Destroy() override;
  void EvTimer(unsigned timerId) override;
  // The field surface covers the client.
  bool EvEraseBkgnd(TDC&) override { return true; }

  // One tick of the battle: the next row of the battle's steps, or in view mode 0 the whole battle.
  void Step();
  GxCommand& Command() { return command; }
  // After the modal run: a failure a step met is thrown again to the caller.
  void RethrowFailure();

 private:
  // One row of the battle by its phase byte.
  void RunRow(uint32_t phase);
  void SetUpRow();
  void EndRow();
  TGxMDIClient& Game();

  uint8_t leftClickOn = 0;
  uint8_t rightClickOn = 0;
  int32_t displayMode = 0;  // 0 the field, 1 the siege
  BattleCommand command;
  std::unique_ptr<FieldDib> field;
  std::unique_ptr<TDib> panelPicture;  // the centre panel's three 320 x 128 action pictures
  uint8_t panelShown = 0;
  struct Label {
    char text[LabelBytes];
    uint32_t colour;
  } labels[LabelLines];
  int16_t panelKind = -1;
  uint16_t panelUnit0 = 0;
  uint16_t panelUnit1 = 0;
  struct Caption {
    int32_t x, y;
    char text[CaptionBytes];
  } captions[2];
  int32_t pickedCorps = -1;
  std::exception_ptr failure;
};

// The frame of the battle window: a captioned tool window, hidden until the battle shows itself,
// that keeps its place in the battle slot of the palette positions.
class BattlePalette : public TFloatingFrame {
 public:
  BattlePalette(TWindow* parent, const char* title, BattleClient* client = nullptr);
  void EvMove(const TPoint& topLeft) override;
  BattleClient& Client() const { return *static_cast<BattleClient*>(GetClientWindow()); }
};
