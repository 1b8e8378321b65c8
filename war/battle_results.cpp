// The write-back of a battle's casualties and its outcome.
#include "war/battle_results.h"

void WriteBackCasualties() {}

void ApplyOutcome() {}
