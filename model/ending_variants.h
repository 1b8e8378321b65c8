#pragma once
// The endings a game ends on: the checks and the end of the game choose one, the ending window
// plays it.

namespace EndingVariant {
enum : int { Kampaku = 0, Unification = 1, HouseDestroyed = 2, FinalYear = 3, HistoryOnly = 4 };
}
