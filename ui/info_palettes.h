#pragma once
// The house palette "大名情報" on the acting house and the province palette "国内情報" on the
// focused province: three lines each, rebuilt whenever the world they show changes.

#include "platform/window.h"
#include "ui/palette_frame.h"

class InfoLinesClient : public TWindow {
 public:
  // Rebuilds the lines and repaints them without erasing.
  void Refresh();
  virtual void Rebuild() = 0;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  virtual const char* Line(int i) const = 0;

 protected:
  InfoLinesClient() : TWindow(nullptr) {}
};

class DaimClient : public InfoLinesClient {
 public:
  DaimClient();
  void Rebuild() override;
  const char* Line(int i) const override { return lines[i]; }
  char lines[3][80] = {};
};

class KuniClient : public InfoLinesClient {
 public:
  KuniClient();
  void Rebuild() override;
  const char* Line(int i) const override { return lines[i]; }
  char lines[3][40] = {};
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
