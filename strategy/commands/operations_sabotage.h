#pragma once
// What the sabotage commands' lists share with their rules.

// GameState.costTotal := (the player's rank + 1) x 20 and cpTotal := 3: the price of one attempt,
// shown by the corps list and the castle list alike.
void SetSabotageCosts();
