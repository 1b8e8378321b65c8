// The player besieges a castle of a computer house in the first scenario, through the main script
// and the battle window: 強襲 each round with the order picked on the corps panels, until the castle
// falls and its corps give themselves up to him.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/main_steps.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "support/battle_orders.h"
#include "support/game_app.h"
#include "support/generated_save.h"
#include "support/turn_rows.h"
#include "support/world_snapshot.h"
#include "war/battle/battle_results.h"
#include "war/battle/battle_steps.h"
#include "war/siege/siege_groups.h"
#include "war/window/battle_window.h"

namespace {

// The world as the battle phase found it, to fight it again.
struct WorldBefore {
  WorldBefore() : game(Game) { std::memcpy(provinces, Provinces, sizeof provinces); }
  void Restore() const {
    tables.Restore();
    std::memcpy(Provinces, provinces, sizeof provinces);
    Game = game;
  }
  WorldSnapshot tables;
  ProvinceRecord provinces[ProvinceCount];
  GameState game;
};

// Clicks the corps panels while the assault order is asked, right to left, so the order is the
// player's and not the slots'. For each assault: the corps counted and the picks it took.
class AssaultPicker : public TWindow {
 public:
  AssaultPicker() : TWindow(nullptr) { SetTimer(PickerTimer, 50); }
  void EvTimer(unsigned) override {
    BattleClient* battle = BattleClient::Active();
    if (!battle || battle->DisplayMode() != 1 || battle->PickedCorps() != -1) return;
    if (battle->Command().MaskedCode(WholeCodeMask) != BattleStep::AssaultOrderNext || !battle->Command().IsState(2))
      return;
    for (int g = BattleGroupCount - 1; g >= 0; --g) {
      if (GroupLeader(0, g).acted != 0) continue;
      if (BattleWork.assaultIndex == 0 && (assaults.empty() || assaults.back().picks == assaults.back().count))
        assaults.push_back({BattleWork.assaultCount, 0});
      ++assaults.back().picks;
      battle->EvLButtonUp(0, TPoint(152 * g + 80, 300));
      return;
    }
  }
  struct Assault {
    int count, picks;
  };
  std::vector<Assault> assaults;

 private:
  static constexpr unsigned PickerTimer = 9;
};

class PlayersSiege : public GameAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [] { return FirstLivingHouse(); }));
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      if (run.caption == "合戦") return;
      auto* dialog = dynamic_cast<TDialog*>(&run.window);
      if (dialog && run.resourceId == DialogSiegeCommand) {
        ++siegeCommands;
        dialog->PressButton(dialog->IsControlEnabled(101) ? 101 : 104);
        return;
      }
      if (dialog && run.resourceId == DialogSurrender) {
        ++surrenders;
        dialog->PressButton(IDOK);  // 家臣にする
        return;
      }
      if (Client().battlePalette == nullptr && run.caption != "確認") reports.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
    ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
    ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == LastIndependentsStep; })) << Seasons().problem();
  }
  void TearDown() override { Ui.computerFightsPlayerBattles = 1; }

  // The player's first corps against the first castle a computer house holds with a garrison (the
  // battle phase marches it there), made strong enough that the defenders stay in; the defenders
  // are few and would give themselves up.
  AttackOrder Arrange() {
    const uint8_t player = Game.playerHouse;
    uint16_t corps = NoCorps;
    for (uint16_t c : Houses[player].corpsList)
      if (c < CorpsCount && Corps[c].members[0] != NoGeneral && corps == NoCorps) corps = c;
    // A corps of an ordinary general with nowhere to fall back to, so that it gives itself up.
    uint16_t target = NoCastle;
    for (uint16_t t = 0; t < CastleCount && target == NoCastle; ++t) {
      const uint8_t owner = Castles[t].ownerHouse;
      const uint16_t first = Castles[t].garrison[0];
      if (owner < HouseCount && owner != player && first != NoCorps && Generals[Corps[first].members[0]].status == 0 &&
          FirstRetreatCastle(t) == NoCastle)
        target = t;
    }
    if (corps == NoCorps || target == NoCastle) return {};
    for (uint16_t g : Corps[corps].members)
      if (g < GeneralCount) Generals[g].soldiers = 300;
    for (uint16_t defending : Castles[target].garrison) {
      if (defending >= CorpsCount) continue;
      for (uint16_t g : Corps[defending].members) {
        if (g >= GeneralCount) continue;
        Generals[g].soldiers = 2;
        Generals[g].guns = 0;
        if (Generals[g].status == 0) Generals[g].loyalty = 0;
      }
    }
    Corps[corps].morale = 100;
    Corps[corps].fatigue = 0;
    Castles[target].level = 1;
    return {corps, target};
  }

  AssaultPicker picker;
  int siegeCommands = 0;
  int surrenders = 0;
  std::vector<std::string> reports;
};

TEST_F(PlayersSiege, ThePlayerStormsInHisOwnOrderUntilTheCastleFalls) {
  const AttackOrder attack = Arrange();
  ASSERT_NE(attack.corps, NoCorps);
  GiveOnlyOrder(attack);
  Ui.computerFightsPlayerBattles = 0;
  Game.battleAnim = 0;
  RuntimeSrand(77);
  const auto before = std::make_unique<WorldBefore>();
  const uintmax_t history = std::filesystem::file_size("KANIME.BIN");

  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == MainStep::EndChecks; })) << Seasons().problem();

  EXPECT_EQ(BattleWork.viewMode, ViewPlayerAttacks);
  EXPECT_EQ(Castles[attack.target].ownerHouse, Game.playerHouse) << "the castle fell to the player";
  EXPECT_GE(siegeCommands, 1);
  EXPECT_GE(surrenders, 1) << "家臣にする";
  EXPECT_EQ(Generals[Corps[Castles[attack.target].garrison[1]].members[0]].corps, Castles[attack.target].garrison[1])
      << "the corps taken in stands in the castle with the player's";
  ASSERT_FALSE(picker.assaults.empty()) << "強襲 asked for the order";
  for (const AssaultPicker::Assault& a : picker.assaults) EXPECT_EQ(a.picks, a.count);
  EXPECT_EQ(Client().battlePalette, nullptr);
  EXPECT_EQ(Ui.inputEnabled, 1);
  if (std::strcmp(BattleWork.history.tag, "HISTORY") == 0) {
    ASSERT_EQ(std::filesystem::file_size("KANIME.BIN"), history + sizeof(HistoryRecord));
    EXPECT_EQ(BattleWork.history.castleFell, 1);
    EXPECT_EQ(BattleWork.history.castle, attack.target);
  } else {
    EXPECT_EQ(std::filesystem::file_size("KANIME.BIN"), history);
  }
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  EXPECT_EQ(reports, std::vector<std::string>{});

  // The same world, seed and answers fight the same siege, the battle pictures off or on.
  const auto after = std::make_unique<WorldSnapshot>();
  const int surrendered = surrenders;
  for (uint8_t anim : {0, 1}) {
    SCOPED_TRACE(anim ? "pictures on" : "pictures off");
    before->Restore();
    Ui.computerFightsPlayerBattles = 0;
    Game.battleAnim = anim;
    RuntimeSrand(77);
    surrenders = 0;
    Client().BattlePhase();
    EXPECT_EQ(surrenders, surrendered);
    EXPECT_TRUE(after->Unchanged());
  }
}

}  // namespace
