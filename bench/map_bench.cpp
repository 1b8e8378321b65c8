// The national map on the generated pictures: recolouring every province, as a change of house
// view does, and painting the whole map or one province's piece into a window, unchanged or just
// recoloured.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "gfx/main_dib.h"
#include "platform/dc.h"
#include "platform/qt/painter_access.h"
#include "support/game_folder.h"

namespace {

void BM_RecolourAllProvinces(benchmark::State& state) {
  GameFolder folder;
  MainDib map(nullptr, 640, 288);
  int code = 2;
  for (auto _ : state) {
    for (int p = 0; p < ProvinceShapeCount; ++p) map.DrawProvince(p, code);
    code = code == 2 ? 6 : 2;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ProvinceShapeCount);
}
BENCHMARK(BM_RecolourAllProvinces);

void BM_PaintMap(benchmark::State& state) {
  GameFolder folder;
  MainDib map(nullptr, 640, 288);
  for (int p = 0; p < ProvinceShapeCount; ++p) map.DrawProvince(p, 4);
  QImage window(640, 288, QImage::Format_RGB32);
  // The whole map, or the rectangle of the capital's piece as one recolouring repaints it.
  const TRect rect = state.range(0) ? TRect(0, 0, 640, 288) : TRect(286, 178, 312, 208);
  for (auto _ : state) {
    QPainter painter(&window);
    PainterAccess access(painter);
    TDC dc(access);
    map.PaintRect(dc, rect);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintMap)->Arg(1)->Arg(0);

// The whole map painted after each recolouring of one province, as the season's news blinks one:
// only the changed pixels are converted for the screen again.
void BM_PaintMapAfterARecolouring(benchmark::State& state) {
  GameFolder folder;
  MainDib map(nullptr, 640, 288);
  for (int p = 0; p < ProvinceShapeCount; ++p) map.DrawProvince(p, 4);
  QImage window(640, 288, QImage::Format_RGB32);
  int code = 2;
  for (auto _ : state) {
    map.DrawProvince(0, code);
    code = code == 2 ? 6 : 2;
    QPainter painter(&window);
    PainterAccess access(painter);
    TDC dc(access);
    map.PaintRect(dc, TRect(0, 0, 640, 288));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintMapAfterARecolouring);

}  // namespace
