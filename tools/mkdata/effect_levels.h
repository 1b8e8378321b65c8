#pragma once
// How loud a sound effect is and how it ends, as the builder evens the effects out and the check
// holds them to it: every effect at about the same loudness, none clipping, each dying away to
// silence before its last sample.

#include <cstdint>
#include <vector>

// Decibels against a full-scale square wave (dBFS).
constexpr double EffectLoudness = -17;        // the RMS the builder gives every effect
constexpr double EffectLoudnessSpread = 1.5;  // the check's allowance either side
constexpr double EffectPeakLimit = -1;        // a louder sample is taken for clipping
constexpr double EffectTailSeconds = 0.02;    // the closing stretch that must be silent
constexpr double EffectTailLimit = -50;       // its loudest sample

struct EffectLevels {
  double rms = -200;  // all in dBFS
  double peak = -200;
  double tailPeak = -200;
};
EffectLevels MeasureEffect(const std::vector<int16_t>& samples, uint32_t sampleRate);
