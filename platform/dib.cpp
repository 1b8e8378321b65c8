/*
 * Reads and writes 8-bit uncompressed BMP images for TDib. FromFile loads a file's bytes and hands
 * them to FromBytes, which checks the headers, then copies the colour table and pixel rows as
 * stored. ToBytes rebuilds a file image with a 40-byte info header, and WriteFile saves it.
 * NewStamp hands out the shared counter behind every picture's stamps and object names.
 */
#include "platform/dib.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/files.h"

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;

// Little-endian reads; the top byte is widened to uint32_t before the 24-bit shift, so a byte of
// 0x80 or more never shifts into int's sign bit.
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

uint64_t TDib::NewStamp() {
  // Pictures are drawn on several threads by the data builder.
  static std::atomic<uint64_t> last{0};
  // fetch_add returns the old value, so the first stamp is 1 and 0 is never issued; relaxed order
  // suffices because only uniqueness matters.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

TDib::TDib(int width, int height)
    : width_(width), height_(height), colors_(256), bits_(static_cast<size_t>(StrideFor(width)) * AbsHeight()) {
  // AbsHeight makes a negative (top-down) height size the rows too: width 10 gives a stride of 12,
  // so 10 x -3 holds 36 bytes.
  if (width <= 0 || height == 0) throw DibError("a picture needs a size");
}

TDib TDib::FromFile(const std::string& gamePath) {
  std::ifstream in(HostPath(gamePath), std::ios::binary);
  if (!in) throw DibError("cannot open " + gamePath);
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(data.data(), data.size());
}

TDib TDib::FromBytes(const uint8_t* data, size_t size) {
  if (size < FileHeaderSize + InfoHeaderSize || data[0] != 'B' || data[1] != 'M') throw DibError("not a bitmap");
  const uint8_t* info = data + FileHeaderSize;
  const uint32_t infoSize = Read32(info);
  const int32_t width = static_cast<int32_t>(Read32(info + 4));
  const int32_t height = static_cast<int32_t>(Read32(info + 8));
  const uint16_t bitCount = Read16(info + 14);
  const uint32_t compression = Read32(info + 16);
  uint32_t colorsUsed = Read32(info + 32);
  if (infoSize < InfoHeaderSize || bitCount != 8 || compression != 0) throw DibError("not an 8-bit bitmap");
  if (width <= 0 || width > 16384 || height == 0 || height > 16384 || height < -16384)
    throw DibError("bitmap size out of range");
  // A count of 0 means the full 256-entry table, as BMP files use it.
  if (colorsUsed == 0 || colorsUsed > 256) colorsUsed = 256;

  TDib dib;
  dib.width_ = width;
  dib.height_ = height;
  // The table follows the info header at that header's own stated size, so longer headers are
  // stepped over.
  const size_t tableOffset = FileHeaderSize + infoSize;
  const size_t bitsOffset = Read32(data + 10);
  const size_t bitsSize = static_cast<size_t>(StrideFor(width)) * dib.AbsHeight();
  // Comparing size - bitsOffset against bitsSize, after bitsOffset <= size holds, keeps the sum
  // from overflowing.
  if (tableOffset + colorsUsed * 4 > size || bitsOffset > size || size - bitsOffset < bitsSize)
    throw DibError("bitmap is truncated");
  dib.colors_.resize(colorsUsed);
  std::memcpy(dib.colors_.data(), data + tableOffset, colorsUsed * 4);
  // Rows are copied in stored order; the sign of height_ tells Row() which way they run.
  dib.bits_.assign(data + bitsOffset, data + bitsOffset + bitsSize);
  return dib;
}

int TDib::FindColor(const RgbQuad& color) const {
  for (size_t i = 0; i < colors_.size(); ++i)
    if (colors_[i] == color) return static_cast<int>(i);
  return -1;
}

std::vector<uint8_t> TDib::ToBytes() const {
  const uint32_t tableSize = static_cast<uint32_t>(colors_.size() * 4);
  // With 256 colours: 14 + 40 + 1024 = 1078.
  const uint32_t bitsOffset = FileHeaderSize + InfoHeaderSize + tableSize;
  std::vector<uint8_t> out;
  out.reserve(bitsOffset + bits_.size());
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(bitsOffset + bits_.size()));
  Put32(out, 0);
  Put32(out, bitsOffset);
  Put32(out, InfoHeaderSize);
  Put32(out, static_cast<uint32_t>(width_));
  // Written signed, so a top-down picture stays top-down when read back.
  Put32(out, static_cast<uint32_t>(height_));
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(bits_.size()));
  // 2835 pixels per metre, about 72 dpi, in both directions.
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, static_cast<uint32_t>(colors_.size()));
  Put32(out, 0);
  const auto* table = reinterpret_cast<const uint8_t*>(colors_.data());
  out.insert(out.end(), table, table + tableSize);
  out.insert(out.end(), bits_.begin(), bits_.end());
  return out;
}

void TDib::WriteFile(const std::string& hostPath) const {
  const std::vector<uint8_t> bytes = ToBytes();
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream check after writing covers both a failed open and a failed write.
  if (!out) throw DibError("cannot write " + hostPath);
}
