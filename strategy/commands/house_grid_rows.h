#pragma once
// The rows of the diplomatic commands' grid of the houses: which house the current command may pick,
// and why not the others.

#include <cstdint>

// The state byte of a house's row beyond the refusal codes (strategy/commands/refusal_texts.h).
namespace HouseRowState {
constexpr uint8_t ServesAnotherHouse = 125, Destroyed = 126, OwnHouse = 127;
}  // namespace HouseRowState
