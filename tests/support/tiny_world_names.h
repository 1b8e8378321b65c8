#pragma once
// Names for what the tiny world (support/tiny_world.h) and the command lists' world built on it
// (support/list_world.h) hold.

#include <cstdint>

constexpr uint8_t PlayerHouse = 1;  // the house the tests play: castles 2 and 3 of province 0

// The castles, by the names the list world gives them.
constexpr uint16_t KiyosuCastle = 2, NagoyaCastle = 3, IwakuraCastle = 4, IshiyamaCastle = 5, InabayamaCastle = 6;

// The entries of the list world's corps list: corps 64 in 清洲, then corps 66 in 那古野.
constexpr int KiyosuCorpsEntry = 0, NagoyaCorpsEntry = 1;
