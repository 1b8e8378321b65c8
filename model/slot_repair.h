#pragma once
// Save slots left behind by a save that was cut short (the program killed on the way).

#include <string>

// True when a slot folder holds what the slot dialog and a load read: its header, and for a slot
// that holds a game every table at its full size and the history and profile files.
bool SlotFolderIsWhole(const std::string& folderPath);

// Puts back every slot folder that a save cut short left missing, from the whole copy beside it,
// and clears the copies left beside the slots.
void RepairInterruptedSaves();
