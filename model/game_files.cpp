/*
 * Defines the eight folder headers and the table files' load order, and maps folder 0-7 to its
 * relative path by direct index.
 */
#include "model/game_files.h"

SlotHeader SlotHeaders[FolderCount];

const char* const TableLoadOrder[7] = {"BUSYO.BIN", "GUNDAN.BIN", "DAIMYO.BIN", "KUNI.BIN",
                                       "SIROB.BIN", "RBNAM.BIN",  "RSNAM.BIN"};

const char* FolderPath(int folder) {
  static const char* const Paths[FolderCount] = {".\\D0\\", ".\\D1\\", ".\\D2\\", ".\\D3\\",
                                                 ".\\D4\\", ".\\DA\\", ".\\DB\\", ".\\DC\\"};
  return Paths[folder];
}
