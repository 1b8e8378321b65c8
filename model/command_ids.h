#pragma once
// The names of the player's commands' ids (their rows: model/command_catalogue.h). GameState's
// commandId and the saves hold the number; Id() gives it.

#include <cstdint>

#include "model/command_catalogue.h"

enum class CommandId : uint8_t {
#define COMMAND_ID_ENUMERATOR(name, id, ...) name = id,
  COMMAND_CATALOGUE(COMMAND_ID_ENUMERATOR)
#undef COMMAND_ID_ENUMERATOR
};

constexpr uint8_t Id(CommandId command) { return static_cast<uint8_t>(command); }
