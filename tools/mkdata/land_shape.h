#pragma once
// The land of the national map: the coast outlines warped onto the 640 x 288 surface so that every
// province's middle lands at the middle of its box, and every land pixel given to one province.

#include <cstdint>
#include <vector>

#include "tools/mkdata/japan_outline.h"

struct MapPoint {
  double x;
  double y;
};

// A smooth warp from longitude and latitude to map pixels through the province middles: an affine
// part and a thin-plate spline that bends it through each middle.
class GeoWarp {
 public:
  GeoWarp(const std::vector<GeoPoint>& from, const std::vector<MapPoint>& to, double stiffness);
  MapPoint operator()(const GeoPoint& p) const;

 private:
  std::vector<MapPoint> centres_;
  std::vector<double> weightsX_, weightsY_;  // one per centre, then the affine part (1, u, v)
};

// Smooth noise in -1..1 with features about one unit apart, the same for the same arguments.
double MapNoise(double x, double y, uint32_t seed);

// Columns and rows along each edge of the base picture where no land lies, so that the picture's
// edge never cuts a coast: every shore shows its surf with open sea beyond.
constexpr int SeaMargin = 4;

// What a pixel of the national map surface holds.
constexpr int8_t SeaPixel = -1;
constexpr int8_t UnclaimedLand = -2;
constexpr int8_t LakePixel = -3;

class NationalLand {
 public:
  // Draws the land from the built-in outlines and province middles.
  NationalLand();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A province id, or SeaPixel, UnclaimedLand or LakePixel, at a surface pixel; SeaPixel outside the
  // surface and outside the base picture.
  int OwnerAt(int x, int y) const;
  bool IsLand(int x, int y) const { return OwnerAt(x, y) >= 0 || OwnerAt(x, y) == UnclaimedLand; }
  // Pixels from the nearest water, counted in 8-connected steps and capped at 15; 0 on the water.
  int InlandDepth(int x, int y) const;

 private:
  void KeepProvincesWhole();
  void MeasureDepth();

  int width_;
  int height_;
  std::vector<int8_t> owner_;
  std::vector<uint8_t> depth_;
};
