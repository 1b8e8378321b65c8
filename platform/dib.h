#pragma once
// An 8-bit device-independent bitmap: header, colour table and pixel rows, in the BMP file's own
// layout. Plain C++ so that the data builder draws with the same class the game paints with.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct RgbQuad {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t reserved = 0;
  bool operator==(const RgbQuad& o) const { return blue == o.blue && green == o.green && red == o.red; }
};

class DibError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TDib {
 public:
  // A blank picture of w x h pixels with 256 black colour-table entries, bottom-up rows.
  TDib(int width, int height);
  // Reads an 8-bit BMP file; the path is the game's own form (".\WALL01.BMP"). Throws DibError.
  static TDib FromFile(const std::string& gamePath);
  // Reads an 8-bit BMP image held in memory (a compiled-in bitmap resource). Throws DibError.
  static TDib FromBytes(const uint8_t* data, size_t size);

  int Width() const { return width_; }
  // Signed as stored: negative for a top-down picture.
  int Height() const { return height_; }
  int AbsHeight() const { return height_ < 0 ? -height_ : height_; }
  bool IsTopDown() const { return height_ < 0; }
  int BitCount() const { return 8; }
  int Stride() const { return StrideFor(width_); }
  static int StrideFor(int width) { return ((width * 8 + 31) >> 5) * 4; }

  int NumColors() const { return static_cast<int>(colors_.size()); }
  const RgbQuad& Color(int index) const { return colors_.at(index); }
  // The whole colour table, NumColors() entries.
  const RgbQuad* Colors() const { return colors_.data(); }
  void SetColor(int index, const RgbQuad& color) {
    TouchColours();
    colors_.at(index) = color;
  }
  void SetNumColors(int count) {
    TouchColours();
    colors_.resize(count);
  }
  // The first colour-table entry equal to color, or -1.
  int FindColor(const RgbQuad& color) const;

  uint8_t* Bits() {
    Touch();
    return bits_.data();
  }
  const uint8_t* Bits() const { return bits_.data(); }
  // Pixel row y counted from the top of the picture, whatever the stored row order.
  uint8_t* Row(int y) {
    Touch();
    return bits_.data() + StoredRowIndex(y) * Stride();
  }
  const uint8_t* Row(int y) const { return bits_.data() + StoredRowIndex(y) * Stride(); }

  // Names this picture's content: a new stamp at every access that may change it, from a count
  // shared by all pictures, and a copy's stamp while it is unchanged. A screen copy made for one
  // stamp shows the picture as it is for as long as the stamp stays, so every write goes through a
  // pointer taken from Row(), Bits() or the colour setters after the picture was last drawn.
  uint64_t Stamp() const { return stamp_; }
  // Names the colour table alone in the same way: a new stamp at every colour setter, kept through
  // writes to the pixels. Equal stamps have equal tables, so their screen colours are converted once.
  uint64_t ColoursStamp() const { return coloursStamp_; }
  // Names this object rather than its content: a copy, or a picture moved into, is another object,
  // whatever its address. A screen copy follows one object through its changes by it.
  uint64_t Object() const { return object_.id; }

  // The BMP file image of this picture.
  std::vector<uint8_t> ToBytes() const;
  // Writes the picture as a BMP file at a host path; throws DibError on failure.
  void WriteFile(const std::string& hostPath) const;

 private:
  TDib() = default;
  int StoredRowIndex(int y) const { return IsTopDown() ? y : AbsHeight() - 1 - y; }
  static uint64_t NewStamp();
  void Touch() { stamp_ = NewStamp(); }
  void TouchColours() {
    Touch();
    coloursStamp_ = stamp_;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<RgbQuad> colors_;
  std::vector<uint8_t> bits_;
  uint64_t stamp_ = NewStamp();
  uint64_t coloursStamp_ = stamp_;
  // A new name for every object made, copied or moved to; an assigned object keeps its own.
  struct ObjectName {
    uint64_t id = NewStamp();
    ObjectName() = default;
    ObjectName(const ObjectName&) : id(NewStamp()) {}
    ObjectName& operator=(const ObjectName&) { return *this; }
  };
  ObjectName object_;
};

static_assert(sizeof(RgbQuad) == 4, "colour-table entries are stored as they are in the file");
