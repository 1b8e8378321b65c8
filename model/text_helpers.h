#pragma once
// Shared text helpers: paths relative to the program folder.

// The program's working folder at start, with a trailing "\".
extern char ProgramDirectory[260];

// ProgramDirectory := the current directory (at most 260 bytes) plus "\" unless it ends in one.
void CaptureProgramDirectory();
// name := ProgramDirectory followed by name, in place; name has room for 340 bytes.
void MakeProgramPath(char* name);
