#pragma once
// The court titles a house can hold, by HouseRecord.courtTitle (0xFF: none); 39 is 関白, 40 太閤.

#include <cstdint>

constexpr int CourtTitleCount = 41;
constexpr uint8_t NoCourtTitle = 0xFF;
constexpr uint8_t Kampaku = 39;
constexpr uint8_t Taiko = 40;

extern const char CourtTitles[CourtTitleCount][12];

// The titles the court grants: row r, for a house of prestige r + 8, holds four ids, any of which a
// successful envoy may bring. 関白 and 太閤 are in no row; only the end of the game gives them.
constexpr int TitleTierCount = 18;
constexpr int TitleTierWidth = 4;
constexpr uint8_t FirstTierPrestige = 8;
extern const uint8_t TitleTiers[TitleTierCount][TitleTierWidth];

// The title the court grants a house at its present prestige: with prestige 9 or more one drawn from
// its tier (one Random(3)), else 守護. A title of 右大臣 or above needs the capital's province, without
// which the house keeps its old title, and 関白 and 太閤 are kept. No title (0xFF) counts below all.
uint8_t CourtTitleGranted(uint8_t house);
