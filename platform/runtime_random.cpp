/*
 * One 32-bit state, 1 until RuntimeSrand, drives every draw; bits 16–30 are returned.
 */
#include "platform/runtime_random.h"

#include <cstdint>

namespace {
uint32_t state = 1;
}

void RuntimeSrand(unsigned seed) { state = seed; }

int RuntimeRand() {
  state = state * 22695477u + 1u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}
