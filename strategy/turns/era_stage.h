#pragma once
// The stage of the age: it rises as the largest house grows, and the houses then give up the goal
// provinces they hold too weakly to keep aiming at.

// Recomputes every headed house's koku; stage 0 becomes 1 at 1,000 and 1 becomes 2 above 4,999
// (units of 1,000 koku), never lower. When the stage leaves 0, goal entries 1-3 a house controls
// 20 % or less of are dropped.
void UpdateEraStage();
