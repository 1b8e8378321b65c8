#pragma once
// The data builder's source files in the checkout: the data/ folder at the top.

#include <filesystem>

inline std::filesystem::path SourceData() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";
}
