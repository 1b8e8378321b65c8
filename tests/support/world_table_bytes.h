#pragma once
// Every byte of the world tables, to tell that nothing changed.

#include <cstddef>
#include <string>

#include "model/world_tables.h"

inline std::string Tables() {
  std::string bytes;
  const auto add = [&](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); };
  add(Provinces, sizeof Provinces);
  add(Castles, sizeof Castles);
  add(Houses, sizeof Houses);
  add(Corps, sizeof Corps);
  add(Generals, sizeof Generals);
  return bytes;
}
