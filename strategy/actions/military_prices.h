#pragma once
// What the military commands cost and do to the land, the same for the player and the computer
// houses: the residents a levy takes, the castle works and provisions, a stipend raise.

#include <cstdint>

#include "model/world_tables.h"

// Raising `raised` units of recruits takes men off the land: the residents fall by a share of the
// levy against the province's koku, never below 1.
void LevyResidents(ProvinceRecord& province, uint16_t raised);
// The money of the works' level k (0-2) on a castle, from its level before the works: 1, 1.5 and 2
// times level + terrain + 10.
uint16_t WorksPrice(const CastleRecord& castle, uint8_t k);
// The money of n levels of works at once: the sum of the first n levels' prices.
uint32_t WorksPriceOfLevels(const CastleRecord& castle, uint8_t n);
// The money of a tenth of provisions for a house of the rank.
uint16_t ProvisionsPrice(const CastleRecord& castle, uint8_t rank);
// 俸禄加増 on one general by a house of the rank: stipend up by the rank's fee, at most 250, and
// loyalty up by 10-30, at most 200.
void RaiseStipend(GeneralRecord& general, uint8_t rank);
