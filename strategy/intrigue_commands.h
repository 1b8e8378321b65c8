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
