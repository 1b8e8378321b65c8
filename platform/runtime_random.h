#pragma once
// The run-time library's random generator: the C standard's sample linear congruential generator,
// returning 0 to 32767. Kept exactly so that a saved game continues the same way on every machine;
// nothing else in the program may draw from it.

void RuntimeSrand(unsigned seed);
int RuntimeRand();
