#pragma once
// What the sound output checks in a file before the mixer and its timer take it: a damaged effect
// or sequence is silence, never a fault inside the mixer.

#include <cstdint>
#include <vector>

// True for a RIFF wave of plain PCM samples, 1 or 2 channels of 8 or 16 bits at 8,000 to 48,000 a
// second, with its data chunk. A rate far outside that makes the mixer's conversion ask for a
// buffer of a size no allocation can have.
bool IsPlayableWave(const std::vector<uint8_t>& bytes);

// The longest sequence whose end the output times itself; no track of the game comes near it.
constexpr double LongestTimedSequenceSeconds = 3600;

// The delay in ms of the timer that tells a sequence of `seconds` has ended; 0, no timer (the
// synthesiser tells the end), when the file gave no length or one that is not a number, not
// positive or longer than LongestTimedSequenceSeconds.
uint32_t SequenceEndDelayMs(double seconds);
