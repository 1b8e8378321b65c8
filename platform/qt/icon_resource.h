#pragma once
// Icons compiled into the program, by resource id: 8-bit pictures whose pixel value 255 is clear.

#include <QIcon>

// An empty icon when the program holds none of that id.
QIcon IconResource(int id);
