/*
 * Holds the single battle record that the header declares extern.
 */
#include "model/battle_work.h"

BattleWorkArea BattleWork;
