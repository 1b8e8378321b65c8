#pragma once
// The house palette "大名情報" on the acting house and the province palette "国内情報" on the
// focused province: three lines each, rebuilt whenever the world they show changes. A rebuild also
// keeps figures that rules read (the house's soldiers and the player's koku, the province's owner
// and control); a redraw shows the same lines and keeps none of them.

#include "platform/window.h"
#include "ui/palette_frame.h"

class InfoLinesClient : public TWindow {
 public:
  // Rebuilds the lines and repaints them without erasing.
  void Refresh();
  // Builds the lines from the world as it stands and repaints them, keeping no figure: for the
  // moments inside a command where the rules must go on reading what the last rebuild kept.
  void Redraw();
  // Builds the lines and keeps their figures in the world.
  void Rebuild() { Build(KeepFigures::Yes); }
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  virtual const char* Line(int i) const = 0;

 protected:
  enum class KeepFigures { No, Yes };
  InfoLinesClient() : TWindow(nullptr) {}
  virtual void Build(KeepFigures keep) = 0;
};

class DaimClient : public InfoLinesClient {
 public:
  DaimClient();
  const char* Line(int i) const override { return lines[i]; }
  char lines[3][80] = {};

 protected:
  void Build(KeepFigures keep) override;
};

class KuniClient : public InfoLinesClient {
 public:
  KuniClient();
  const char* Line(int i) const override { return lines[i]; }
  char lines[3][40] = {};

 protected:
  void Build(KeepFigures keep) override;
};

class DaimPalette : public PaletteFrame {
 public:
  explicit DaimPalette(TWindow* parent);
  DaimClient& Client() const { return *static_cast<DaimClient*>(GetClientWindow()); }
};

class KuniPalette : public PaletteFrame {
 public:
  explicit KuniPalette(TWindow* parent);
  KuniClient& Client() const { return *static_cast<KuniClient*>(GetClientWindow()); }
};
