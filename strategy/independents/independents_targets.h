#pragma once
// The independents' choice of a target among the castles MarkReachableCastles marked attackable.

#include <cstdint>

// The attackable castle of the province a force of the given strength goes for: the strongest
// garrison weaker than it, else the weakest garrison (a stronger one only on a bold draw, up to 1.5
// times the force, and nothing when the draw fails), else, with no garrison to attack, the empty
// castle with the weakest works. A corps alone weighs the castles
// of the independents half as much again and looks only at works above 0. NoCastle when none.
uint16_t ChooseReachableTarget(uint8_t province, int64_t strength, bool alone);
