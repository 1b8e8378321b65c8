#include "tools/mkdata/effects.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "tools/mkdata/effect_levels.h"
#include "tools/mkdata/seeded_random.h"
#include "tools/mkdata/sound_folder.h"
#include "tools/mkdata/wave_file.h"

const char* const EffectFileNames[14] = {"ERROR.WAV",  "HIKINUKI.WAV", "FAIL.WAV",    "KOUGEKI.WAV", "TOTSU.WAV",
                                         "TEPPOU.WAV", "ZENSHIN.WAV",  "KOUTAI.WAV",  "KYOUSHU.WAV", "HOUI.WAV",
                                         "SEIKOU.WAV", "SHIPPAI.WAV",  "KOUSHIN.WAV", "TAIKOU.WAV"};

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = EffectSampleRate;

// A mono mix in floating point, written to 16 bits at the end.
class Mix {
 public:
  explicit Mix(double seconds, uint64_t seed) : samples_(static_cast<size_t>(seconds * Rate)), random_(seed) {}

  // A struck tone: partials (frequency ratio, strength) decaying at their own pace, higher ones faster.
  void Chime(double at, double frequency, double strength, double decay,
             std::initializer_list<std::pair<double, double>> partials) {
    for (const auto& [ratio, level] : partials)
      Add(at, [&, ratio = ratio, level = level](double t) {
        return strength * level * Envelope(t, 0.002, decay / ratio) * std::sin(2 * Pi * frequency * ratio * t);
      });
  }

  // A tone sliding from one pitch to another, with a soft start and end.
  void Glide(double at, double length, double from, double to, double strength) {
    double phase = 0;
    Add(at, [&, phase](double t) mutable {
      if (t > length) return 0.0;
      const double frequency = from * std::pow(to / from, t / length);
      phase += 2 * Pi * frequency / Rate;
      const double shape = std::min({1.0, t / 0.02, (length - t) / 0.08});
      return strength * shape * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase));
    });
  }

  // A drum stroke: a sine whose pitch falls fast, and a short click of noise for the skin.
  void Drum(double at, double high, double low, double strength, double decay) {
    double phase = 0;
    Add(at, [&, phase](double t) mutable {
      const double frequency = low + (high - low) * std::exp(-t / 0.03);
      phase += 2 * Pi * frequency / Rate;
      return strength * Envelope(t, 0.001, decay) * std::sin(phase);
    });
    Noise(at, 0.03, strength * 0.35, 0.01, 0.5);
  }

  // A burst of noise through a one-pole low-pass (brightness 0 dark .. 1 open).
  void Noise(double at, double length, double strength, double decay, double brightness) {
    double smooth = 0;
    Add(at, [&, smooth](double t) mutable {
      if (t > length + 6 * decay) return 0.0;
      const double white = random_.Below(20001) / 10000.0 - 1.0;
      smooth += brightness * (white - smooth);
      const double hold = t < length ? 1.0 : std::exp(-(t - length) / decay);
      return strength * std::min(1.0, t / 0.001) * hold * smooth;
    });
  }

  // A conch horn: a low reedy tone with vibrato that swells and fades.
  void Conch(double at, double length, double frequency, double strength) {
    double phase = 0;
    Add(at, [&, phase](double t) mutable {
      if (t > length) return 0.0;
      const double vibrato = 1 + 0.012 * std::sin(2 * Pi * 5.5 * t);
      const double bend = 1 + 0.04 * std::min(1.0, t / 0.25);  // the player lips the pitch up
      phase += 2 * Pi * frequency * vibrato * bend / Rate;
      const double swell = std::min({1.0, t / 0.25, (length - t) / 0.3});
      double tone = 0;
      for (int h = 1; h <= 6; ++h) tone += std::sin(h * phase) / (h * (h % 2 == 0 ? 1.6 : 1.0));
      return strength * swell * tone;
    });
  }

  // The samples at the loudness all effects share, never past the clipping limit. They rise over
  // two milliseconds so nothing clicks, and a release over the last quarter damps whatever still
  // rings, so every effect has died away before its last sample.
  std::vector<int16_t> Samples() const {
    const size_t count = samples_.size();
    const size_t release = std::max<size_t>(1, count / 4);
    std::vector<double> shaped(samples_);
    double energy = 0, peak = 1e-12;
    for (size_t i = 0; i < count; ++i) {
      double gain = std::min(1.0, i / 44.0);
      if (i + release >= count) {
        const double into = static_cast<double>(i + release + 1 - count) / release;
        gain *= std::exp(-8 * into * into);  // -70 dB at the end
      }
      shaped[i] *= gain;
      energy += shaped[i] * shaped[i];
      peak = std::max(peak, std::abs(shaped[i]));
    }
    const double rms = std::max(1e-12, std::sqrt(energy / count));
    const double scale = std::min(FullScale(EffectLoudness) / rms, FullScale(EffectPeakLimit - 0.5) / peak);
    std::vector<int16_t> out;
    out.reserve(count);
    for (double s : shaped) out.push_back(static_cast<int16_t>(std::lround(s * scale)));
    return out;
  }

 private:
  static double FullScale(double decibels) { return 32768 * std::pow(10, decibels / 20); }
  static double Envelope(double t, double attack, double decay) {
    return std::min(1.0, t / attack) * std::exp(-t / decay);
  }

  template <class Voice>
  void Add(double at, Voice voice) {
    const size_t first = static_cast<size_t>(at * Rate);
    for (size_t i = first; i < samples_.size(); ++i) samples_[i] += voice((i - first) / Rate);
  }

  std::vector<double> samples_;
  SeededRandom random_;
};

// Bell-like partials: the strike tone with the inharmonic overtones of a small bronze bell.
const std::initializer_list<std::pair<double, double>> Bell = {{1, 1}, {2.76, 0.45}, {5.4, 0.25}, {8.9, 0.1}};
// The singing bowl of a temple: a nearly pure tone beating softly against its neighbour.
const std::initializer_list<std::pair<double, double>> Bowl = {{1, 1}, {1.006, 0.6}, {2.71, 0.35}, {4.95, 0.12}};

// Seconds each effect lasts, by number.
constexpr double Lengths[14] = {0.45, 1.0, 0.8, 0.6, 1.1, 0.75, 0.7, 0.4, 1.35, 1.3, 1.1, 1.0, 1.4, 1.5};

std::vector<int16_t> Synthesise(int effect) {
  if (effect < 0 || effect >= 14) throw std::runtime_error("no sound effect " + std::to_string(effect));
  Mix mix(Lengths[effect], 0x50554E44u + static_cast<uint64_t>(effect));
  switch (effect) {
    case 0:  // error: two quick dull strokes, high then low
      mix.Chime(0, 740, 0.8, 0.12, Bell);
      mix.Chime(0.13, 554, 0.8, 0.15, Bell);
      break;
    case 1:  // an intrigue succeeded: three chimes rising on the yo scale
      mix.Chime(0, 784, 0.6, 0.35, Bell);
      mix.Chime(0.14, 880, 0.6, 0.35, Bell);
      mix.Chime(0.28, 1175, 0.8, 0.5, Bell);
      break;
    case 2:  // it failed: a falling tone
      mix.Glide(0, 0.75, 440, 220, 0.7);
      break;
    case 3:  // field attack: steel on steel
      mix.Noise(0, 0.02, 0.5, 0.05, 0.9);
      mix.Chime(0, 1870, 0.5, 0.25, {{1, 1}, {1.52, 0.7}, {2.37, 0.5}, {3.9, 0.3}});
      mix.Noise(0.18, 0.01, 0.3, 0.04, 0.8);
      mix.Chime(0.18, 2310, 0.4, 0.2, {{1, 1}, {1.48, 0.6}, {2.6, 0.4}});
      break;
    case 4:  // charge: drum strokes coming faster, and the rush of feet
      for (double at : {0.0, 0.22, 0.4, 0.55, 0.67, 0.77, 0.86}) mix.Drum(at, 160, 70, 0.8, 0.16);
      mix.Noise(0.1, 0.8, 0.22, 0.15, 0.15);
      break;
    case 5:  // gunfire: a sharp crack and its rolling echo
      mix.Noise(0, 0.012, 0.5, 0.03, 0.95);
      mix.Drum(0, 120, 45, 0.7, 0.12);
      mix.Noise(0.02, 0.12, 2.5, 0.3, 0.08);
      mix.Noise(0.25, 0.05, 1.2, 0.2, 0.06);  // the echo off the far hills
      break;
    case 6:  // forward or back: two march strokes
      mix.Drum(0, 140, 60, 0.9, 0.18);
      mix.Drum(0.3, 140, 60, 0.8, 0.18);
      break;
    case 7:  // a reserve steps in: the clappers of the camp
      mix.Chime(0, 1200, 0.7, 0.06, {{1, 1}, {2.3, 0.5}});
      mix.Noise(0, 0.004, 0.3, 0.01, 0.7);
      mix.Chime(0.16, 1050, 0.7, 0.06, {{1, 1}, {2.3, 0.5}});
      mix.Noise(0.16, 0.004, 0.3, 0.01, 0.7);
      break;
    case 8:  // siege assault: the conch calls
      mix.Conch(0, 1.3, 233, 0.5);
      break;
    case 9:  // encirclement: drums closing in from every side
      for (int i = 0; i < 6; ++i) mix.Drum(0.18 * i, 110 + 12 * i, 55, 0.55 + 0.08 * i, 0.2);
      break;
    case 10:  // betrayal from within succeeded: a fifth struck upwards
      mix.Chime(0, 659, 0.6, 0.45, Bell);
      mix.Chime(0.2, 988, 0.8, 0.6, Bell);
      break;
    case 11:  // betrayal failed: a lower falling tone with a dull stroke
      mix.Drum(0, 90, 50, 0.5, 0.2);
      mix.Glide(0.05, 0.9, 330, 147, 0.6);
      break;
    case 12:  // season news: the temple bowl
      mix.Chime(0, 523, 0.9, 0.9, Bowl);
      break;
    case 13:  // the title of taikō: a great bell with a drum beneath
      mix.Drum(0, 90, 40, 0.7, 0.35);
      mix.Chime(0, 196, 0.9, 1.2, Bell);
      mix.Chime(0.02, 392, 0.4, 0.8, Bowl);
      break;
  }
  return mix.Samples();
}

std::string LevelProblems(const std::string& path, const EffectLevels& levels) {
  std::ostringstream out;
  out << std::fixed;
  out.precision(1);
  if (std::abs(levels.rms - EffectLoudness) > EffectLoudnessSpread)
    out << path << ": " << levels.rms << " dBFS RMS, not the effects' " << EffectLoudness << " +/- "
        << EffectLoudnessSpread << "\n";
  if (levels.peak > EffectPeakLimit) out << path << ": clips, a peak of " << levels.peak << " dBFS\n";
  if (levels.tailPeak > EffectTailLimit)
    out << path << ": still sounding in its last " << std::lround(EffectTailSeconds * 1000) << " ms, at "
        << levels.tailPeak << " dBFS\n";
  return out.str();
}

}  // namespace

std::vector<int16_t> SynthesiseEffect(int effect) { return Synthesise(effect); }

void WriteEffects(const std::string& gameFolder) {
  for (int effect = 0; effect < 14; ++effect)
    WriteSoundFile(gameFolder, EffectFileNames[effect], WaveFileBytes(Synthesise(effect), EffectSampleRate));
}

std::string CheckEffects(const std::string& gameFolder) {
  std::ostringstream out;
  for (const char* name : EffectFileNames) {
    const std::string path = SoundFilePath(gameFolder, name);
    const std::vector<uint8_t> bytes = ReadSoundFile(gameFolder, name);
    if (bytes.empty()) {
      out << path << ": missing\n";
      continue;
    }
    const WaveContents wave = ReadWave(bytes);
    if (!wave.problem.empty()) {
      out << path << ": " << wave.problem << "\n";
    } else if (wave.channels != 1 || wave.sampleRate != EffectSampleRate || wave.bitsPerSample != 16) {
      out << path << ": not 16-bit mono at " << EffectSampleRate << " Hz\n";
    } else if (wave.samples.size() > LongestEffect * EffectSampleRate) {
      out << path << ": longer than " << LongestEffect << " s\n";
    } else {
      out << LevelProblems(path, MeasureEffect(wave.samples, wave.sampleRate));
    }
  }
  return out.str();
}
