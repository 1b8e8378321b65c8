/*
 * Keeps the dialog and menu tables in two maps keyed by resource id, each a function-local static,
 * so it exists on first use whatever order static initialisers run in. Registering an id again
 * replaces its entry; looking up an unknown id throws std::out_of_range.
 */
#include "platform/resources.h"

#include <map>
#include <stdexcept>

namespace {
std::map<int, DialogTemplate>& Dialogs() {
  static std::map<int, DialogTemplate> dialogs;
  return dialogs;
}
std::map<int, std::vector<MenuItem>>& Menus() {
  static std::map<int, std::vector<MenuItem>> menus;
  return menus;
}
}  // namespace

void RegisterDialogResource(int id, const DialogTemplate& dialog) { Dialogs()[id] = dialog; }

// The reference points into a map node that later registrations of other ids leave in place.
const DialogTemplate& DialogResource(int id) {
  const auto it = Dialogs().find(id);
  if (it == Dialogs().end()) throw std::out_of_range("no dialog resource " + std::to_string(id));
  return it->second;
}

void RegisterMenuResource(int id, const std::vector<MenuItem>& menu) { Menus()[id] = menu; }

const std::vector<MenuItem>& MenuResource(int id) {
  const auto it = Menus().find(id);
  if (it == Menus().end()) throw std::out_of_range("no menu resource " + std::to_string(id));
  return it->second;
}
