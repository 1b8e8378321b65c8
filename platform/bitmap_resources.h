#pragma once
// Bitmap resources compiled into the program, loaded by their id.

#include "platform/dib.h"

// Throws DibError when the program holds no bitmap of that id.
TDib LoadBitmapResource(int id);
