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

// The Close item is grey and the child never grows beyond the map.
void TGxMDIChild::Create() {
  TMDIChild::Create();
  DisableCloseItem();
  SetMaxTrackSize(GetWindowRect().Size());
}

// The close command and the fifteen values above it are swallowed.
bool TGxMDIChild::EvSysCommand(int command) { return command >= SC_CLOSE && command <= SC_CLOSE + 15; }
