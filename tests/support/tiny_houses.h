#pragma once
// The two houses of the tiny world (support/tiny_world.h) by name.

#include <cstdint>

constexpr uint8_t Oda = 1;
constexpr uint8_t Takeda = 2;
