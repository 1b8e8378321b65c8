#pragma once
// Provinces ranked by a value per province: the order of a stable sort by value, largest first, so
// the lower id comes first among equals.

#include <array>
#include <cstddef>
#include <cstdint>

// The province not yet taken with the largest value, now taken: the next entry of the order. One
// must be left.
uint8_t NextLargest(const int* value, bool* taken);
// The first three entries of the order, taken in one pass.
std::array<uint8_t, 3> LargestThree(const int* value);
// The first three entries of the order among the listed provinces (in id order), NoProvince past
// the last when fewer are listed: where every other province's value is 0, the order's entries
// with a value above 0.
std::array<uint8_t, 3> LargestThree(const int* value, const uint8_t* provinces, std::size_t count);
