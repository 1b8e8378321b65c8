#include "app/gx_mdi_child.h"

#include "app/gx_window.h"
#include "model/game_state.h"
#include "resources/resource_ids.h"

TGxMDIChild::TGxMDIChild(TMDIClient& parent, TGxWindow* client)
    : TMDIChild(parent, "全国地図", client ? client : new TGxWindow(nullptr)),
      map_(static_cast<TGxWindow*>(GetClientWindow())) {
  Ui.openFlags[OpenFlag::MapChild] = 1;
  SetClientSize({TGxWindow::MapWidth, TGxWindow::MapHeight});
  SetIcon(IconMain);
}

TGxMDIChild::~TGxMDIChild() { Ui.openFlags[OpenFlag::MapChild] = 0; }

namespace {
// The house, province and message palettes take their first places in a band along the top of the
// frame, 121 pixels deep; the map stands just below them, so a fresh game shows all of it.
constexpr TPoint MapChildCorner(0, 124);
}  // namespace

// The Close item is grey and the child never grows beyond the map.
void TGxMDIChild::Create() {
  TMDIChild::Create();
  DisableCloseItem();
  const TSize size = GetWindowRect().Size();
  SetMaxTrackSize(size);
  MoveWindow(TRect(MapChildCorner, size));
}

// The close command and the fifteen values above it are swallowed.
bool TGxMDIChild::EvSysCommand(int command) { return command >= SC_CLOSE && command <= SC_CLOSE + 15; }
