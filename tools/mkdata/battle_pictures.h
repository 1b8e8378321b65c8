#pragma once
// FIELD/BATTLE.BMP: the three action pictures of the battle's centre panel, 320 x 128 each, for an
// attack, a charge and a volley, stacked with a 2-row gap. For now plain panels stand in for them.

#include <string>

#include "platform/dib.h"

constexpr int BattlePanelWidth = 320;
constexpr int BattlePanelHeight = 388;

TDib DrawBattlePanels();
// Writes the FIELD folder's battle pictures into the game folder.
void WriteBattlePictures(const std::string& gameFolder);
// Problems found in the written pictures, one line each; empty when they are sound.
std::string CheckBattlePictures(const std::string& gameFolder);
