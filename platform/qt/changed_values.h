#pragma once
// Bringing one row of a screen copy up to date: the values of a part of the row that differ from
// what the copy shows, converted to their screen colours. Both ways look at sixteen values at a
// time, a part's last sixteen laid over the ones before it, so a row costs a look per block and
// nothing per leftover value; the plain way converts one by one, where the processor has AVX2 its
// gather converts eight at once.

#include <QRgb>
#include <array>
#include <cstdint>

// Every value of a run converted to its screen colour.
void ConvertValues(const uint8_t* from, QRgb* to, int count, const std::array<QRgb, 256>& colours);

// now: the picture's row; shown: the values the copy's row shows, brought up to now in
// [left, right); to: the copy's row of colours.
using ConvertChangedValues = void (*)(const uint8_t* now, uint8_t* shown, QRgb* to, int left, int right,
                                      const std::array<QRgb, 256>& colours);

void ConvertChangedPlain(const uint8_t* now, uint8_t* shown, QRgb* to, int left, int right,
                         const std::array<QRgb, 256>& colours);
// Null where the processor lacks AVX2.
ConvertChangedValues ConvertChangedGathering();
// The fastest of the two this processor runs.
ConvertChangedValues ConvertChangedFastest();
