#pragma once
// The sound effects: short WAVs (16-bit mono, 22,050 Hz, under 1.5 s) synthesised in code from
// chimes, drum strokes, noise bursts and a conch horn. The same bytes every time.

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t EffectSampleRate = 22050;
constexpr double LongestEffect = 1.5;  // seconds: battle steps wait about one, and the next cuts it

// The files under SOUND\, by effect number.
extern const char* const EffectFileNames[14];

// The samples of one effect by its number.
std::vector<int16_t> SynthesiseEffect(int effect);
// Writes every effect into the game folder's SOUND folder.
void WriteEffects(const std::string& gameFolder);
// Problems with the written files, one line each; empty when they are sound.
std::string CheckEffects(const std::string& gameFolder);
