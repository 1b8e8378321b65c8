// A full paint of the battle window's siege view: the field surface, the header, the six corps
// panels and the captions, into an image as the window's paint draws them.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/shown_game.h"
#include "model/battle_work.h"
#include "model/world_tables.h"
#include "platform/dc.h"
#include "platform/qt/painter_access.h"
#include "support/battle_orders.h"
#include "model/model_rules.h"
#include "war/battle_setup.h"
#include "war/battle_window.h"

namespace {

void BM_PaintSiegeView(benchmark::State& state) {
  ShownGame game;
  if (!game.Open(false)) {
    state.SkipWithError("the game did not open");
    return;
  }
  const AttackOrder order = FindAttack(false);
  if (order.corps == NoCorps) {
    state.SkipWithError("no siege in the generated first scenario");
    return;
  }
  Castles[order.target].attackers[0] = order.corps;
  BattleWork.castle = order.target;
  BattleWork.province = FindCastleProvince(order.target);
  SetUpSides();
  BuildArmies();
  BattlePalette palette(game.client, "合戦");
  palette.Create();
  BattleClient& view = palette.Client();
  view.KillTimer(1);
  view.ShowSiegeScene();
  view.SetCaption(0, 184, 176, "強襲の順番を決めます");
  view.SetCaption(1, 184, 204, "第壱軍団は、どの軍団にしますか");
  QImage window(BattleClient::Width, BattleClient::Height, QImage::Format_RGB32);
  const TRect whole(0, 0, BattleClient::Width, BattleClient::Height);
  for (auto _ : state) {
    QPainter painter(&window);
    PainterAccess access(painter);
    TDC dc(access);
    view.Paint(dc, false, whole);
  }
}
BENCHMARK(BM_PaintSiegeView)->Unit(benchmark::kMicrosecond);

}  // namespace
