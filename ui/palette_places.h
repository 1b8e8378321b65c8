#pragma once
// Where each palette opens until the player moves it, from the top-left of the game's window
// (1024 x 701 in the frame's first size). The band along the top holds what the player must always
// be able to read: the house and province palettes side by side and the message line under them,
// above the national map. Nothing a command opens goes over that band:
// - the command palette, and the house report that colours the national map, below the map;
// - the province map, the province view and the command lists in the column right of the band and
//   the map, so the national map stays in sight while a list is open;
// - the large lists of houses, corps and generals just below the message line, over the national
//   map, which they stand in for while they are open;
// - the profile in the bottom right corner.
// The castle palette opens over the province map or view it was picked on, and a corps' palette
// below the castle palette.

#include "platform/geometry.h"

namespace PalettePlace {

constexpr TPoint House{0, 0};
constexpr TPoint Province{374, 0};
constexpr TPoint Message{0, 86};

constexpr int BelowBand = 122;    // the message palette ends above it
constexpr int RightColumn = 652;  // the province palette and the national map end left of it
constexpr int BelowMap = 444;     // the national map ends above it

constexpr TPoint Command{0, BelowMap};
constexpr TPoint HouseReport{0, BelowMap + 97};
constexpr TPoint ProvinceMap{RightColumn, 0};
constexpr TPoint ProvinceView{RightColumn, 0};
constexpr TPoint CommandList{RightColumn, 371};
constexpr TPoint HouseList{0, BelowBand};
constexpr TPoint CorpsList{0, BelowBand};
constexpr TPoint GeneralList{0, BelowBand};
constexpr TPoint Profile{596, 550};

}  // namespace PalettePlace
