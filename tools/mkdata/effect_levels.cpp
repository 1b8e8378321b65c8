/*
 * Measures a sound effect's levels in decibels against full scale: RMS and peak over all samples,
 * and the peak over the last EffectTailSeconds. Empty input returns the default levels.
 */
#include "tools/mkdata/effect_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// E.g. 16384 gives about -6 dB; zero gives -200.
double Decibels(double level) { return level > 0 ? 20 * std::log10(level / 32768.0) : -200; }

int PeakOf(std::vector<int16_t>::const_iterator from, std::vector<int16_t>::const_iterator to) {
  int peak = 0;
  for (auto it = from; it != to; ++it) peak = std::max(peak, std::abs(int{*it}));
  return peak;
}

}  // namespace

EffectLevels MeasureEffect(const std::vector<int16_t>& samples, uint32_t sampleRate) {
  EffectLevels levels;
  if (samples.empty()) return levels;
  double energy = 0;
  for (int16_t s : samples) energy += double(s) * s;
  levels.rms = Decibels(std::sqrt(energy / samples.size()));
  levels.peak = Decibels(PeakOf(samples.begin(), samples.end()));
  // The tail is clamped to the sample count, so a shorter effect is measured whole.
  const size_t tail = std::min(samples.size(), static_cast<size_t>(EffectTailSeconds * sampleRate));
  levels.tailPeak = Decibels(PeakOf(samples.end() - static_cast<std::ptrdiff_t>(tail), samples.end()));
  return levels;
}
