#pragma once
// How a province or a castle grows when a corps works on it: 治水開墾 (koku, then residents),
// 楽市楽座 (the castle town, then residents) and 鉱山開発 (the mine). The player's commands and the
// computer houses' works share these; each value is computed wide and kept within its cap, so a
// value near its byte's end never wraps.

#include <cstdint>
#include <functional>

constexpr uint8_t MostResidents = 100;

// The koku a reclamation by a corps of politics rating `politics` adds to the province: koku grows
// (at most kokuMax), then `between` runs (the player's result and wait), then the residents grow
// from the gain (at most 100). Returns the koku gained.
int GrowByIrrigation(uint8_t province, uint8_t politics, const std::function<void()>& between = {});

// What freeing the market of a town of `town` costs a corps of politics rating `politics`: a third
// of what the town exceeds five times the rating, at least 1.
uint16_t FreeMarketPrice(uint8_t town, uint8_t politics);
// The castle's town grows by at least 1 (at most townMax), then `between` runs, then the residents
// of the castle's province grow by 1 or 2 (at most 100).
void GrowByFreeMarket(uint16_t castle, uint8_t politics, const std::function<void()>& between = {});

// The province's mine grows by at least 1, at most to mineMax.
void GrowByMineDevelopment(uint8_t province, uint8_t politics);
