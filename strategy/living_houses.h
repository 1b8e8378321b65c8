#pragma once
// Which houses still play: a house lives while it has a head and the head leads or serves in a corps.

#include <cstdint>

bool IsLivingHouse(uint8_t house);
