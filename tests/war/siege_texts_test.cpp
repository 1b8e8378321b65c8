// What the player is told of his siege: each method's notices, captions and sound effects as the
// attacker (view mode 1) and as the defender (view mode 2), nothing at all unseen (view mode 0), and
// the same siege in every mode.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "support/game_app.h"
#include "support/recording_audio.h"
#include "support/tiny_world.h"
#include "ui/inform.h"
#include "war/battle_notices.h"
#include "war/battle_window.h"
#include "war/siege.h"
#include "war/siege_groups.h"
#include "war/siege_world.h"

namespace {

// The castle, its provisions and level, and every unit's troops and spirit after a method.
struct SiegeState {
  CastleRecord castle;
  BattleUnit units[BattleSideCount][BattleUnitsPerSide];
  bool operator==(const SiegeState& o) const {
    return !std::memcmp(&castle, &o.castle, sizeof castle) && !std::memcmp(units, o.units, sizeof units);
  }
};

// Numbers vary with the draws; the texts around them do not.
std::string Shape(const std::string& text) {
  return std::regex_replace(std::regex_replace(text, std::regex(" +[0-9]+"), " #"), std::regex("^ +"), "");
}

class SiegeTexts : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    Client().KillTimer(1);  // the main script stays where it is
    modals.Always([this](ModalRun& run) {
      if (dynamic_cast<WaitWindow*>(&run.window)) {
        const std::string first = BattleClient::Active()->CaptionText(0);
        shown.push_back(first.empty() ? "wait" : "wait " + Shape(first) + " / " + Shape(BattleClient::Active()->CaptionText(1)));
      } else if (dynamic_cast<Inform*>(&run.window)) {
        shown.push_back((BattleMessageTone == ToneSide1 ? "1 " : "0 ") + Shape(run.caption));
      } else {
        shown.push_back("dialog " + run.caption);
      }
    });
  }
  void TearDown() override {
    palette.reset();
    Ui.computerFightsPlayerBattles = 1;
  }
  // The world of the siege, the player on the side the view mode gives him, the battle window open
  // on the siege view.
  void Arrange(int16_t mode) {
    palette.reset();
    BuildSiegeWorld();
    std::strcpy(Castles[BattleCastleId].name, "Gifu");
    Game.playerHouse = mode == ViewPlayerAttacks ? Attacker : mode == ViewPlayerDefends ? Defender : NoHouse;
    Ui.computerFightsPlayerBattles = 0;
    AddCorps(Defender, 70, BattleCastleId, {{DefenderHead, 50, 0, 0, 80, 60, 10}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 200}, {101, 200}});
    March(64);
    SetUpBattle(mode);
    BattleWork.assaultOrder[0] = 0;
    BattleWork.assaultOrder[1] = BattleWork.assaultOrder[2] = 255;
    BattleWork.round = 3;
    palette = std::make_unique<BattlePalette>(&Client(), "合戦");
    palette->Create();
    palette->Client().KillTimer(BattleClient::TimerId);
    palette->Client().ShowSiegeScene();
    shown.clear();
    audio.log.clear();
  }
  SiegeState Run(int16_t mode, unsigned seed, const std::function<void()>& method, const std::function<void()>& setUp) {
    Arrange(mode);
    setUp();
    const std::size_t opened = audio.Opened().size();
    Seed(seed);
    method();
    const std::vector<std::string> all = audio.Opened();
    sounds.assign(all.begin() + static_cast<std::ptrdiff_t>(opened), all.end());
    SiegeState state;
    state.castle = Castles[BattleCastleId];
    std::memcpy(state.units, BattleWork.units, sizeof state.units);
    return state;
  }

  RecordingAudio audio;
  std::unique_ptr<BattlePalette> palette;
  std::vector<std::string> shown;
  std::vector<std::string> sounds;
};

struct MethodCase {
  const char* what;
  std::function<void()> method;
  std::function<void()> setUp;
  unsigned seed;
  std::vector<std::string> attacking, defending;  // what each side's player is shown first
  std::vector<std::string> sounds;
};

TEST_F(SiegeTexts, EachMethodTellsThePlayerOnEitherSideAndNothingUnseen) {
  auto none = [] {};
  auto onlyBetrayal = [] { Houses[Attacker].money = static_cast<uint32_t>(BetrayalCost()); };
  // Seeds that make the betrayal succeed and fail, found unseen: its draws are the same in every mode.
  auto betrayalWorks = [&](unsigned seed) {
    Run(ViewNoHumanSide, seed, Betrayal, onlyBetrayal);
    return Castles[BattleCastleId].provisions != 60 || Castles[BattleCastleId].level != 5;
  };
  unsigned works = 0, fails = 0;
  for (unsigned seed = 1; seed < 200 && (!works || !fails); ++seed) (betrayalWorks(seed) ? works : fails) = seed;
  ASSERT_TRUE(works && fails);

  const MethodCase cases[] = {
      {"assault", Assault, none, 1, {"0 Gen100軍団が、強襲しました", "wait"}, {"1 Gen100軍団が、強襲しました", "wait"},
       {"KYOUSHU.WAV"}},
      {"encirclement",
       Encircle,
       none,
       1,
       {"0 Gifu城を包囲しました", "wait", "wait 包囲の結果 / 包囲費用が # かかりました",
        "wait 包囲の結果 / 敵の兵糧が # 減りました"},
       {"1 Attackは城を包囲しました", "wait", "wait 包囲の結果 / Gifu城の兵糧が # 減りました"},
       {"HOUI.WAV"}},
      {"encirclement without the money", Encircle, [] { Houses[Attacker].money = 0; }, 1, {"0 包囲費用が足りません"}, {},
       {}},
      {"betrayal that fails", Betrayal, onlyBetrayal, fails, {"wait 内応の結果 / 内応は失敗しました", "0 包囲費用が足りません"},
       {"wait 内応の結果 / 敵は内応に失敗しました"}, {"SHIPPAI.WAV"}},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SiegeState unseen = Run(ViewNoHumanSide, c.seed, c.method, c.setUp);
    EXPECT_EQ(shown, std::vector<std::string>{});
    EXPECT_EQ(sounds, std::vector<std::string>{});
    for (const int16_t mode : {ViewPlayerAttacks, ViewPlayerDefends}) {
      SCOPED_TRACE(mode == ViewPlayerAttacks ? "the player attacks" : "the player defends");
      const SiegeState watched = Run(mode, c.seed, c.method, c.setUp);
      const std::vector<std::string>& expected = mode == ViewPlayerAttacks ? c.attacking : c.defending;
      ASSERT_GE(shown.size(), expected.size());
      EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                expected);
      EXPECT_EQ(sounds, c.sounds);
      if (mode == ViewPlayerAttacks) {
        EXPECT_TRUE(watched == unseen) << "the same draws, the same siege";
      }
    }
  }

  // A betrayal that works plays its effect and tells what it did under its title.
  for (const int16_t mode : {ViewPlayerAttacks, ViewPlayerDefends}) {
    Run(mode, works, Betrayal, onlyBetrayal);
    EXPECT_EQ(sounds, std::vector<std::string>{"SEIKOU.WAV"});
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].substr(0, std::strlen("wait 内応の結果 / ")), "wait 内応の結果 / ") << shown[0];
  }
}

}  // namespace
