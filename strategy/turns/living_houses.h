#pragma once
// Which houses still play: a house lives while it has a head and the head leads or serves in one of
// its own corps. A head taken into another house's service leaves it as a house without generals.

#include <cstdint>

bool IsLivingHouse(uint8_t house);
