#pragma once
// Provinces of the first scenario that the whole-program tests start a new game in, or look at.

#include <cstdint>

constexpr uint8_t Suruga = 13;  // 今川
constexpr uint8_t Totomi = 14;  // Suruga's neighbour
constexpr uint8_t Owari = 16;   // 織田
constexpr uint8_t Mino = 17;    // 斎藤
