#pragma once
// The bytes the load and save tests compare: a file's, and the world tables' in memory.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/world_tables.h"

inline std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<uint8_t> TableBytes() {
  std::vector<uint8_t> bytes;
  for (const TableFile& table : WorldTableFiles) {
    const auto* p = static_cast<const uint8_t*>(table.data);
    bytes.insert(bytes.end(), p, p + table.bytes);
  }
  return bytes;
}
