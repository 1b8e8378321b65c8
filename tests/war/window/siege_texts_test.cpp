// What the player is told and asked in his siege: each method's notices, captions and sound effects
// as the attacker (view mode 1) and as the defender (view mode 2), nothing at all unseen (view mode
// 0) and the same siege in every mode; the talks over a starved castle, and each surrender.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/grab_over.h"
#include "support/recording_audio.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "ui/confirm.h"
#include "ui/inform.h"
#include "war/battle/battle_notices.h"
#include "war/battle/battle_results.h"
#include "war/battle/battle_steps.h"
#include "war/siege/siege.h"
#include "war/siege/siege_groups.h"
#include "war/window/battle_step_dialogs.h"
#include "war/window/battle_window.h"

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
        auto& dialog = static_cast<TDialog&>(run.window);
        shown.push_back("dialog " + Shape(run.text.empty() ? dialog.ControlText(1000) : run.text));
        heldInside.push_back(palette->Client().Command().IsState(1));
        buttons.push_back(dialog.ControlText(IDOK) + "/" + dialog.ControlText(IDCANCEL));
        if (!grab.empty()) {
          GrabOver(Frame(), run.window, grab);
          grab.clear();
        }
        const int answer = answers.empty() ? IDCANCEL : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        if (answer == IDCANCEL)
          run.window.EvCommand(IDCANCEL);  // Escape
        else
          dialog.PressButton(answer);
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
  std::vector<int> answers;  // to the dialogs in turn; Escape when none is left
  std::vector<bool> heldInside;
  std::vector<std::string> buttons;
  std::string grab;  // a PNG of the screen under the next dialog
};

struct MethodTextCase {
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

  const MethodTextCase cases[] = {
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
  for (const MethodTextCase& c : cases) {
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

// A starved castle: the besieging player is offered the opening and takes it or not; the defending
// player offers it or keeps silent, and the computer answers.
TEST_F(SiegeTexts, TheTalksAskThePlayerOnEitherSide) {
  struct Case {
    const char* what;
    int16_t mode;
    int answer;
    std::string asked;     // the question, empty when none is asked
    std::string buttons;
    int16_t result;
    bool sally;
    std::vector<std::string> after;  // shown after the question
  };
  const Case cases[] = {
      {"the besieger accepts", ViewPlayerAttacks, IDOK, "敵は開城交渉をしてきました", "応じる/拒否する",
       ResultDefendersWithdraw, false, {}},
      {"the besieger refuses", ViewPlayerAttacks, IDCANCEL, "敵は開城交渉をしてきました", "応じる/拒否する",
       ResultDefendersRouted, true, {"1 敵は城を開けて突撃してきました", "1 Gen200が突撃してきました"}},
      {"the defender keeps silent", ViewPlayerDefends, IDCANCEL, "開城交渉をしますか", "する/しない",
       ResultDefendersRouted, false, {}},
      {"the defender offers, the computer accepts", ViewPlayerDefends, IDOK, "開城交渉をしますか", "する/しない",
       ResultDefendersWithdraw, false, {"1 敵は開城交渉を受けました"}},
      {"unseen the computer accepts", ViewNoHumanSide, IDOK, "", "", ResultDefendersWithdraw, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(c.mode);
    Castles[BattleCastleId].provisions = 0;
    Castles[BattleCastleId].levelMax = 20;  // the computer opens any castle this great
    answers = {c.answer};
    heldInside.clear();
    buttons.clear();
    if (c.mode == ViewPlayerAttacks && c.answer == IDOK) grab = "battle_siege_talks_confirm.png";
    const uint8_t level = Castles[BattleCastleId].level;
    SurrenderTalks();
    EXPECT_EQ(BattleWork.result, c.result);
    EXPECT_EQ(Castles[BattleCastleId].level != level, c.sally);
    std::vector<std::string> expected;
    if (!c.asked.empty()) {
      expected.push_back("dialog " + c.asked);
      EXPECT_EQ(buttons, std::vector<std::string>{c.buttons});
      EXPECT_EQ(heldInside, std::vector<bool>{true}) << "the steps are held while it asks";
    }
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    if (!c.sally) {
      EXPECT_EQ(shown.size(), expected.size());
    }
  }
}

// A fallen castle: each defending corps that gives itself up to the besieging player asks him once
// whether to take it in; Escape banishes it, and it shares the fate of the rest.
TEST_F(SiegeTexts, EachSurrenderAsksTheBesiegerOnceAndEscapeBanishes) {
  for (const int16_t mode : {ViewPlayerAttacks, ViewPlayerDefends, ViewNoHumanSide}) {
    SCOPED_TRACE(mode);
    Arrange(mode);
    Castles[Refuge].ownerHouse = 3;  // nowhere to fall back to
    AddCorps(Defender, 71, BattleCastleId, {{211, 20, 0, 0, 0}});
    AddCorps(Defender, 72, BattleCastleId, {{212, 20, 0, 0, 0}});
    Generals[DefenderHead].loyalty = 0;
    SetUpBattle(mode);
    BattleWork.result = ResultDefendersRouted;
    answers = {IDOK, IDCANCEL, IDOK};
    if (mode == ViewPlayerAttacks) grab = "battle_dialog_11_over_the_siege.png";
    shown.clear();
    WriteBackCasualties();
    ApplyOutcome();
    std::vector<std::string> asked;
    for (const std::string& s : shown)
      if (s.rfind("dialog ", 0) == 0 || s.find("降伏しました") != std::string::npos) asked.push_back(s);
    if (mode == ViewPlayerAttacks) {
      EXPECT_EQ(asked, (std::vector<std::string>{"dialog Gen200軍団は降伏しました", "dialog Gen211軍団は降伏しました",
                                                 "dialog Gen212軍団は降伏しました"}));
      EXPECT_EQ(Houses[Attacker].corpsList[1] != NoCorps, true) << "the first is taken in";
      EXPECT_NE(Generals[DefenderHead].corps, NoCorps);
      EXPECT_EQ(Generals[211].corps, NoCorps) << "banished, he shared the fate of the rest";
      EXPECT_NE(std::find(shown.begin(), shown.end(), "1 Gen211は城から落ち延びました"), shown.end());
      EXPECT_NE(Generals[212].corps, NoCorps);
    } else if (mode == ViewPlayerDefends) {
      EXPECT_EQ(asked.size(), 3u) << "told, never asked";
      for (const std::string& s : asked) EXPECT_EQ(s.rfind("0 ", 0), 0u) << s;
      EXPECT_NE(Generals[211].corps, NoCorps);
    } else {
      EXPECT_TRUE(shown.empty());
      EXPECT_NE(Generals[211].corps, NoCorps);
    }
  }
}

// The last round is announced before its method, and the rounds' end tells whether the castle fell.
TEST_F(SiegeTexts, TheLastRoundAndTheVerdict) {
  Arrange(ViewPlayerAttacks);
  GxCommand& steps = palette->Client().Command();
  BattleWork.round = 1;
  answers = {IDCANCEL};  // the siege command closed: no method
  steps.JumpTo(BattleStep::SiegeMethod);
  steps.Next();
  SiegeStep(steps);
  EXPECT_EQ(shown, (std::vector<std::string>{"0 最終ラウンドです", "dialog 残金 #"}));
  for (const int16_t result : {ResultSiege, ResultDefendersRouted}) {
    shown.clear();
    BattleWork.result = result;
    steps.JumpTo(BattleStep::SiegeRoundsEnd);
    steps.Next();
    SiegeStep(steps);
    EXPECT_EQ(shown, std::vector<std::string>{result == ResultSiege ? "wait 城は落ちませんでした / " : "wait 落城しました / "});
  }
}

// Attackers that give up are named to the player on either side.
TEST_F(SiegeTexts, TheWithdrawalIsToldOnlyToThePlayer) {
  for (const int16_t mode : {ViewPlayerAttacks, ViewPlayerDefends, ViewNoHumanSide}) {
    SCOPED_TRACE(mode);
    Arrange(mode);
    BattleWork.result = ResultAttackersWithdraw;
    ApplyOutcome();
    const std::vector<std::string> expected =
        mode == ViewNoHumanSide     ? std::vector<std::string>{}
        : mode == ViewPlayerAttacks ? std::vector<std::string>{"0 Attackは退却しました"}
                                    : std::vector<std::string>{"1 Attackは退却しました"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Castles[BattleCastleId].attackers[0], NoCorps);
  }
}

}  // namespace
