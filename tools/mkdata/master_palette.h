#pragma once
// The master palette: entries 1-106 of the shared palette, the colours of every picture drawn with
// its stored pixel values, planned by what draws with them. Raw pictures carry the whole shared
// palette as their colour table, so drawing by colour table and drawing by index look the same.

#include <cstdint>
#include <string>

#include "platform/dib.h"

// Entries by the pictures that draw with them (the national map keeps 60-105, national_map.h).
enum MasterInk : uint8_t {
  WallpaperInkFirst = 1,  // 4 inks for each of the three wallpapers: ground, light, line, shade
  BrushInkFirst = 13,     // 3 inks for each of the brushes 1-4
  // Castle icons and pictures.
  OwnField = 25,
  OwnFieldDark,
  OtherField,
  OtherFieldDark,
  AllyField,
  AllyFieldDark,
  OverlordField,
  OverlordFieldDark,
  PlasterWhite,
  PlasterShade,
  RoofTile,
  RoofTileLight,
  StoneWall,
  StoneWallDark,
  Gold,
  FlameRed,
  FlameOrange,
  FlameYellow,
  Smoke,
  // Unit sprites: armour of the two sides, faces, weapons.
  BlueArmourLight,
  BlueArmour,
  BlueArmourDark,
  RedArmourLight,
  RedArmour,
  RedArmourDark,
  Skin,
  SkinShade,
  Steel,
  SpearShaft,
  // Landscapes of the castle pictures.
  SkyLight,
  Sky,
  Grass,
  GrassDark,
  Water,
  Pine,
  // A pale blue-grey the history replay writes its text in.
  ReplayText = 106,
};
static_assert(Pine == 59, "the pictures' entries end where the national map's begin");

// The fixed colours every picture may use as well (entries 240-251).
constexpr uint8_t Sumi = 240;    // black
constexpr uint8_t Banner = 247;  // white
constexpr uint8_t Yellow = 246;

// The colour of a shared-palette entry as bitmap resource 5 stores it.
RgbQuad MasterColour(int index);
// Gives a raw picture the whole shared palette as its colour table.
void SetMasterColours(TDib& dib);
// A pixel value a raw picture may hold: 0, the master colours 1-106 and the fixed colours 240-251.
bool IsRawInk(uint8_t value);
// Problems of a raw picture, one line each: its size, row order, colour table and pixel values (255
// allowed where transparent is true).
std::string RawPictureProblems(const std::string& name, const TDib& dib, int width, int height, bool transparent);
// Problems of a 64-colour band picture, one line each: its size and pixel values beyond the band.
std::string BandPictureProblems(const std::string& name, const TDib& dib, int width, int height);
// The same for the picture in a file, a file that cannot be read included.
std::string BandPictureFileProblems(const std::string& path, int width, int height);
