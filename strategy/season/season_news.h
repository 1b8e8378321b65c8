#pragma once
// Sounds of the season's news.

#include <cstdint>

constexpr int32_t NewsSound = 12;  // the date, ranks and settled vassals
constexpr int32_t AlarmSound = 0;  // followers rising
