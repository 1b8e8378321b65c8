/*
 * Turns a year into an unrest level by indexing the chosen list's five-year period table.
 */
#include "model/ikko_tables.h"

#include <iterator>

const uint8_t IkkoProvincesA[5] = {15, 27, 28, 35, 39};
const uint8_t IkkoProvincesB[8] = {16, 18, 25, 26, 30, 31, 36, 37};
const uint8_t IkkoPeriodA[9] = {0, 1, 2, 3, 4, 3, 2, 1, 0};
const uint8_t IkkoPeriodB[9] = {0, 0, 1, 2, 3, 2, 1, 0, 0};

uint8_t IkkoUnrest(int list, int year) {
  if (year < 1546) return 0;
  // E.g. 1561 gives period 3: level 3 from A, 2 from B; any list but 0 reads B, and from 1591 the
  // period passes the nine entries and yields 0.
  const int period = (year - 1546) / 5;
  const uint8_t* levels = list == 0 ? IkkoPeriodA : IkkoPeriodB;
  return period < static_cast<int>(std::size(IkkoPeriodA)) ? levels[period] : 0;
}
