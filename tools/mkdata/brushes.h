#pragma once
// The bitmap resources compiled into the program: pattern brushes the palettes paint with.

#include <string>

// Writes the bitmap resources and the resource list that compiles them in into a folder.
void WriteBitmapResources(const std::string& folder);
