#pragma once
// 総動員, the general mobilisation, for the player's command and the computer's operations alike:
// every soldier may take the field this season, and the land pays for it in harvest and people.

#include <cstdint>

// The CP a mobilisation costs at the house's mobilisation percentage: (117 - m) / 18.
uint8_t MobilisationCost(uint8_t mobilisation);
// The house mobilises: it pays the cost from its CP (never below 0), is marked mobilised this season
// and its provinces take the losses below.
void MobiliseHouse(uint8_t house);
// The losses in every province where the house holds any control. With d = (rank + 5) x (100 -
// mobilisation) x 40 / 1000: below 80 control the residents drop by 1 (not below 1) and the harvest by
// d / 2; from 80 the residents drop by 2 and the harvest by d. A harvest the drop would empty is 1.
void ApplyMobilisationLosses(uint8_t house);
