#pragma once
// What a corps' generals get from the politics, intrigue and court services they carry out: a
// chance to learn, and the weariness of being sent again and again.

#include <cstdint>

namespace Experience {
constexpr int Military = 0;
constexpr int Politics = 1;
constexpr int Intellect = 2;
constexpr int Loyalty = 3;
}  // namespace Experience

// Each of the corps' generals, with a chance of `chance` in 100 drawn for each, gains 1 point of the
// kind (Experience): an ability only below 200; loyalty only for an ordinary general (status 0)
// below 200.
void GainCorpsExperience(uint16_t corps, int kind, int chance);
// Only the kind Loyalty acts: each ordinary general of the corps above 1 loyalty loses 1 on an even
// chance.
void LowerCorpsGeneralStat(uint16_t corps, int kind);
