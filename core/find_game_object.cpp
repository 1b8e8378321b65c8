// Finding the game object from one of its windows. Every game object is listed here while it lives,
// so the lookup needs no run-time type of the game object: that stands with its construction, on
// the layer above the services.

#include <algorithm>
#include <vector>

#include "app/gx_mdi_client.h"

namespace {

std::vector<TGxMDIClient*>& LiveGameObjects() {
  static std::vector<TGxMDIClient*> games;
  return games;
}

}  // namespace

void ListGameObject(TGxMDIClient& game) { LiveGameObjects().push_back(&game); }

void UnlistGameObject(TGxMDIClient& game) {
  std::vector<TGxMDIClient*>& games = LiveGameObjects();
  games.erase(std::remove(games.begin(), games.end(), &game), games.end());
}

TGxMDIClient* AsGameObject(TWindow* window) {
  for (TGxMDIClient* game : LiveGameObjects())
    if (window == game) return game;
  return nullptr;
}

TGxMDIClient* FindGameObject(TWindow* window) {
  for (TWindow* w = window; w; w = w->Parent())
    if (TGxMDIClient* game = AsGameObject(w)) return game;
  return nullptr;
}
