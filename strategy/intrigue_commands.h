#pragma once
// What the intrigue and court commands share beyond the game object's members.

#include <cstring>

#include "model/text_helpers.h"
#include "model/world_tables.h"

// A general's name in display form, for the commands' questions and results.
struct IntrigueGeneralName {
  explicit IntrigueGeneralName(uint16_t general) {
    std::memcpy(text, Generals[general].name, sizeof Generals[general].name - 1);
    FormatFamilyName(text);
  }
  char text[sizeof GeneralRecord::name + 4] = {};
};

// A province's stored name for a "%6s": a copy that ends within the record's bytes.
struct IntrigueProvinceName {
  explicit IntrigueProvinceName(uint8_t province) {
    if (province < ProvinceCount) std::memcpy(text, Provinces[province].name, sizeof Provinces[province].name - 1);
  }
  char text[sizeof ProvinceRecord::name] = {};
};
