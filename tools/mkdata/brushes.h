#pragma once
// The bitmap resources compiled into the program: the palettes' pattern brushes, the shared
// palette, the castle pictures, the battle boards' tiles, the unit sprites and the program's icon.

#include <string>

#include "platform/dib.h"

// Brushes 1-4, 16 x 16: washi paper under black text; the dark ground of the house grid; the warm
// paper of a hovered list entry; the straw between list entries.
TDib DrawBrush(int resource);
// Writes every bitmap resource and the resource list that compiles them in into a folder.
void WriteBitmapResources(const std::string& folder);
// Problems of the resources written into a folder, one line each; empty when they are sound.
std::string CheckBitmapResources(const std::string& folder);
