#pragma once
// The province maps SMAP/SMAP<pp>.BMP: each province enlarged to 352 x 352 from the national map's
// land, its own land bright and its neighbours dimmed, with relief, rivers, the coast and the sea,
// and the roads of its castles' links drawn between the castle sites of its SENZYUTU.BIN markers.
// 64-colour pictures for the picture band: pixel values 0-63.

#include <string>

#include "platform/dib.h"
#include "tools/mkdata/geography.h"

constexpr int ProvinceMapSize = 352;

// The band's inks every province map draws with; the rest of the 64 entries are black.
enum ProvinceMapInk : uint8_t {
  MapBlack = 0,
  DeepWater,
  WaveCrest,
  OpenWater,
  ShallowWater,
  SurfLine,
  PlainLight,
  PlainGround,  // castle sites stand on it
  PlainShade,
  HillLight,
  HillGround,
  HillShade,
  MountainLight,
  MountainGround,
  MountainShade,
  Forest,
  ForestDark,
  NearPlain,
  NearPlainShade,
  NearHill,
  NearHillShade,
  NearMountain,
  NearMountainShade,
  BorderLine,
  CoastLine,
  NearCoastLine,
  River,
  Road,
  SeaRoute,
  ProvinceMapInkCount,
};

TDib DrawProvinceMap(const Geography& geo, int province);
// The file of a province's map inside the game folder, "SMAP/SMAP07.BMP".
std::string ProvinceMapPictureFile(int province);
void WriteProvinceMapPictures(const std::string& gameFolder, const Geography& geo);
// Problems of the written province maps, one line each: size, band rules, and calm own ground under
// every castle marker of SENZYUTU.BIN.
std::string CheckProvinceMapPictures(const std::string& gameFolder);
