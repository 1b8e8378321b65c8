#pragma once
// The national map child "全国地図": exactly as large as the map, never closed by the player.

#include "platform/mdi.h"

class TGxWindow;

class TGxMDIChild : public TMDIChild {
 public:
  TGxMDIChild(TMDIClient& parent, TGxWindow* client = nullptr);
  ~TGxMDIChild() override;
  void Create() override;
  bool EvSysCommand(int command) override;
  TGxWindow* MapWindow() const { return map_; }

 private:
  TGxWindow* map_;
};
