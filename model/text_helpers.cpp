#include "model/text_helpers.h"

#include <unistd.h>

#include <cstring>

char ProgramDirectory[260];

void CaptureProgramDirectory() {
  ProgramDirectory[0] = '\0';
  if (!getcwd(ProgramDirectory, sizeof ProgramDirectory - 1)) ProgramDirectory[0] = '\0';
  const size_t length = std::strlen(ProgramDirectory);
  if (length > 0 && ProgramDirectory[length - 1] != '\\') std::strcat(ProgramDirectory, "\\");
}

void MakeProgramPath(char* name) {
  char path[340];
  std::strncpy(path, ProgramDirectory, sizeof path - 1);
  path[sizeof path - 1] = '\0';
  std::strncat(path, name, sizeof path - std::strlen(path) - 1);
  std::strcpy(name, path);
}
