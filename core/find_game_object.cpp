#include "app/gx_mdi_client.h"

TGxMDIClient* FindGameObject(TWindow* window) {
  for (TWindow* w = window; w; w = w->Parent())
    if (auto* game = dynamic_cast<TGxMDIClient*>(w)) return game;
  return nullptr;
}
