#pragma once
// The provinces where the temple followers are strong, and how restless each list is by period.

#include <cstdint>

extern const uint8_t IkkoProvincesA[5];
extern const uint8_t IkkoProvincesB[8];
// The unrest level of each list by five-year period from 1546: entry (year - 1546) / 5.
extern const uint8_t IkkoPeriodA[9];
extern const uint8_t IkkoPeriodB[9];

// The unrest level of a list (0 A, 1 B) in a year; 0 outside the periods.
uint8_t IkkoUnrest(int list, int year);
