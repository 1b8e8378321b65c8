#pragma once
// The pictures of the siege view: the defended castle by its kind (FIELD/SIROCG.BMP, the castle
// palette's four pictures at large size) and the two siege camps (FIELD/KOJO.BMP). Raw pictures on
// the master palette.

#include "platform/dib.h"

constexpr int SiegeCastleWidth = 144;
constexpr int SiegeCastleHeight = 120;
constexpr int SiegeCampWidth = 160;
constexpr int SiegeCampHeight = 224;
constexpr int SiegeCampSheetWidth = 323;
constexpr int PlayerCampLeft = 163;  // the enemy's red camp is at x 0, the player's blue one here

// Four 144 x 120 cells side by side, cell k the castle kind k.
TDib DrawSiegeCastles();
// The enemy's camp at x 0 and the player's at x 163.
TDib DrawSiegeCamps();
