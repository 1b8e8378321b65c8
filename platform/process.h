#pragma once
// Starting a program of the game folder and waiting for it to end.

#include <string>

// Runs the game path's program with the given arguments and waits for it. A program that does not
// exist or cannot start is ignored; the result is not reported.
void RunProgramAndWait(const std::string& gamePath, int argc, char** argv);
