// What the player is told of his battle: notices and pauses show only while he watches, in the
// tone of the side they are about, with the text's family name widened in a copy, and they hold the
// battle's steps only when they ran.

#include "war/battle/battle_notices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "platform/event_loop.h"
#include "support/delayed_click.h"
#include "support/field_view_world.h"
#include "support/recording_audio.h"
#include "ui/inform.h"
#include "war/field/field_notices.h"
#include "war/siege/siege_texts.h"

namespace {

class BattleNotices : public FieldViewTest {
 protected:
  void SetUp() override {
    FieldViewTest::SetUp();
    Ui.appActive = 1;
    modals.Always([this](ModalRun& run) {
      auto& inform = static_cast<Inform&>(run.window);
      runs.push_back({run.caption, BattleMessageTone, inform.Client().backColour.value, Battle().Command().IsState(1)});
    });
  }
  struct Run {
    std::string text;
    uint8_t tone;
    uint32_t background;
    bool stepsHeld;
  };
  std::vector<Run> runs;
  RecordingAudio audio;
};

TEST_F(BattleNotices, OnlyThePlayersBattleShowsAndPlaysAnything) {
  for (int16_t mode : {ViewNoHumanSide, ViewPlayerAttacks, ViewPlayerDefends}) {
    runs.clear();
    BattleWork.viewMode = mode;
    const size_t opened = audio.Opened().size();
    const uint64_t start = NowMs();
    BattleNotice("合戦");
    BattlePause();
    BattleSound(3);
    const bool watched = mode != ViewNoHumanSide;
    EXPECT_EQ(runs.size(), watched ? 2u : 0u) << mode;
    EXPECT_EQ(audio.Opened().size(), opened + (watched ? 1 : 0)) << mode;
    EXPECT_EQ(BattleWatched(), watched);
    EXPECT_EQ(NowMs() == start, !watched) << "no time passes unseen";
  }
}

// A text about side 1 shows on its maroon background; the tone is back at side 0's afterwards.
TEST_F(BattleNotices, TheToneIsSide0sAgainAfterASide1Text) {
  BattleNoticeAbout(1, "武田軍の攻撃");
  BattleNoticeAbout(0, "織田軍の攻撃");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].tone, ToneSide1);
  EXPECT_EQ(runs[1].tone, ToneSide0);
  EXPECT_NE(runs[0].background, runs[1].background);
  EXPECT_EQ(BattleMessageTone, ToneSide0);
}

// The shown text: a gaiji family name widened (the caller's buffer is read only up to its end and
// never written), and two leading spaces dropped, no more.
TEST_F(BattleNotices, TheTextIsShownInItsDisplayForm) {
  const std::string gaiji = std::string(GaijiFamilyNames[0].stored) + "信長様、討ち死に";
  struct Case {
    std::string text, shown;
  } cases[] = {
      {gaiji, std::string(GaijiFamilyNames[0].display) + "信長様、討ち死に"},
      {"  晴れました", "晴れました"},
      {"   織田軍の攻撃", " 織田軍の攻撃"},
      {" 武田軍は、城から出てきません", "武田軍は、城から出てきません"},
  };
  for (const Case& c : cases) {
    runs.clear();
    // Exactly as long as the text, so that a write past it or a read beyond it is caught.
    const auto text = std::make_unique<char[]>(c.text.size() + 1);
    std::memcpy(text.get(), c.text.c_str(), c.text.size() + 1);
    BattleNotice(text.get());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, c.shown);
    EXPECT_EQ(std::string(text.get()), c.text) << "the caller's text is untouched";
  }
}

// A slot edited by hand can fill the byte after a general's twelve name bytes: the battle's texts
// name him by those twelve.
TEST_F(BattleNotices, AGeneralsNameWithoutItsNulIsToldByItsTwelveBytes) {
  const BattleUnit& unit = BattleWork.units[0][0];
  ASSERT_GE(unit.general, 0);
  std::memcpy(Generals[unit.general].name, "織田  信長  X", sizeof Generals[unit.general].name);
  TellSplit(0);
  TellFallen(0, unit);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "織田  信長  の部隊を分割します");
  EXPECT_EQ(runs[1].text, "織田  信長  様、討ち死に");
}

// A notice or pause holds the running steps while it runs; with the steps already paused (the
// player's orders on their row) it leaves them paused.
TEST_F(BattleNotices, TheyResumeOnlyStepsTheyPaused) {
  for (bool paused : {false, true}) {
    runs.clear();
    if (paused) Battle().Command().Pause();
    BattleNotice("織田  信長部隊は、敗走しました");
    BattlePause();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].stepsHeld && runs[1].stepsHeld);
    EXPECT_EQ(Battle().Command().IsState(1), paused) << (paused ? "still paused" : "running again");
  }
}

// A battle whose timer only counts its ticks.
class CountingBattle : public BattleClient {
 public:
  CountingBattle() : BattleClient(nullptr, "") {}
  void EvTimer(unsigned id) override {
    if (id == TimerId) ++ticks;
  }
  int ticks = 0;
};

// A pause stops the battle's timer for 10 ticks, or until a click, and starts it again after.
TEST_F(BattleNotices, APauseStopsTheBattleTimerForTenTicksOrAClick) {
  auto* counting = new CountingBattle;
  BattlePalette frame(&Client(), "合戦", counting);
  frame.Create();
  modals.Always([](ModalRun&) {});
  for (unsigned clickMs : {0u, 250u}) {
    std::unique_ptr<DelayedClick> click;
    if (clickMs) click = std::make_unique<DelayedClick>(frame.Client(), clickMs);
    counting->ticks = 0;
    const uint64_t start = NowMs();
    BattlePause();
    EXPECT_EQ(NowMs() - start, clickMs ? 300u : 1000u);
    EXPECT_EQ(counting->ticks, 0) << "no step while the pause runs";
    WaitMilliseconds(100);
    EXPECT_EQ(counting->ticks, 1) << "and the battle steps again at 100 ms";
  }
}

}  // namespace
