// The block copies behind every map recolouring and repaint: keyed and plain, a province piece and
// the whole 640 x 288 map.

#include <benchmark/benchmark.h>

#include "gfx/bitmap.h"
#include "gfx/blit.h"

namespace {

// A picture where about a third of the bytes are the key 255, as in a province piece.
TDib Piece(int width, int height) {
  TDib dib(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) dib.Row(y)[x] = static_cast<uint8_t>((x + y) % 3 == 0 ? 255 : 1 + (x ^ y) % 100);
  return dib;
}

void BM_BlitDibKeyed(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const TDib piece = Piece(width, height);
  BitMap map(640, 288);
  for (auto _ : state) {
    BlitDib(map, true, 0, 0, piece, 0, 0, 255);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_BlitDibKeyed)->Args({64, 48})->Args({640, 288});

void BM_BlitDibPlain(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const TDib picture = Piece(width, height);
  BitMap map(640, 288);
  for (auto _ : state) {
    BlitDib(map, false, 0, 0, picture, 0, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_BlitDibPlain)->Args({64, 48})->Args({97, 48})->Args({640, 288});

}  // namespace
