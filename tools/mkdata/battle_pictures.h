#pragma once
// The FIELD folder: the centre panel's three action pictures (FIELD/BATTLE.BMP), the four weather
// backdrops and the two pictures of the siege view, written and checked together.

#include <string>

#include "platform/dib.h"

constexpr int BattlePanelWidth = 320;
constexpr int BattlePanelHeight = 388;

// Three 320 x 128 pictures with a 2-row gap, from the top: a cavalry charge, a volley of guns and
// an attack with spears (from the bottom of the file: the attack at row 0, the guns at 130, the
// charge at 260, as the game reads them).
TDib DrawBattlePanels();
// Writes the FIELD folder's pictures into the game folder.
void WriteBattlePictures(const std::string& gameFolder);
// Problems found in the written pictures, one line each; empty when they are sound.
std::string CheckBattlePictures(const std::string& gameFolder);
