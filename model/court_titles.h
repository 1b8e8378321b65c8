#pragma once
// The court titles a house can hold, by HouseRecord.courtTitle (0xFF: none); 39 is 関白, 40 太閤.

#include <cstdint>

constexpr int CourtTitleCount = 41;
constexpr uint8_t NoCourtTitle = 0xFF;
constexpr uint8_t Kampaku = 39;
constexpr uint8_t Taiko = 40;

extern const char CourtTitles[CourtTitleCount][12];
