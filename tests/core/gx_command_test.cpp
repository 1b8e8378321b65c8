#include "core/gx_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/main_step_table.h"
#include "core/main_steps.h"
#include "support/script_rows.h"
#include "war/battle/battle_step_table.h"
#include "war/battle/battle_steps.h"

namespace {

// Codes with distinct phase bytes and a sub-step word, so Next's masking is visible.
constexpr uint32_t A = 0x0A010001;
constexpr uint32_t B = 0x0B020002;
constexpr uint32_t C = 0x0C030003;
constexpr uint32_t Absent = 0x0D000000;

constexpr StepRow TableAB[] = {{A, 0}, {B, 0}, {NoStep, 0}};
constexpr StepRow TableABAC[] = {{A, 0}, {B, 0}, {A, 0}, {C, 0}, {NoStep, 0}};

// Full codes of the next n steps.
std::vector<uint32_t> Walk(GxCommand& cmd, int n) {
  std::vector<uint32_t> codes;
  for (int i = 0; i < n; ++i) {
    cmd.Next();
    codes.push_back(cmd.MaskedCode(WholeCodeMask));
  }
  return codes;
}

TEST(GxCommandWalk, WrapsToRowZeroInTheCallThatMeetsTheEnd) {
  GxCommand cmd(TableAB);
  EXPECT_EQ(Walk(cmd, 5), (std::vector<uint32_t>{A, B, A, B, A}));
}

TEST(GxCommandWalk, NextReturnsThePhaseByteAndTheMasksSeeTheWholeCode) {
  GxCommand cmd(TableAB);
  EXPECT_EQ(cmd.Next(), 0x0A000000u);
  EXPECT_EQ(cmd.StepCode(), 0x0A010000u);
  EXPECT_EQ(cmd.MaskedCode(0x0000FFFF), 0x0001u);
  EXPECT_EQ(cmd.MaskedCode(WholeCodeMask), A);
}

struct JumpCase {
  const char* name;
  int stepsBefore;  // Next calls before the jump
  uint32_t target;
  std::vector<uint32_t> after;
};

class GxCommandJump : public testing::TestWithParam<JumpCase> {};

TEST_P(GxCommandJump, NextWalksFromTheFoundRow) {
  const JumpCase& c = GetParam();
  GxCommand cmd(TableABAC);
  Walk(cmd, c.stepsBefore);
  const uint32_t currentBefore = cmd.MaskedCode(WholeCodeMask);
  cmd.JumpTo(c.target);
  EXPECT_EQ(cmd.MaskedCode(WholeCodeMask), currentBefore) << "the jumping step keeps its code";
  EXPECT_EQ(Walk(cmd, static_cast<int>(c.after.size())), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, GxCommandJump,
                         testing::Values(
                             // Rows: 0 A, 1 B, 2 A, 3 C, 4 end.
                             JumpCase{"OwnCodeFindsTheNextOccurrence", 1, A, {A, C, A}},
                             JumpCase{"OwnCodeWrapsToAnEarlierRow", 3, A, {A, B, A}},
                             JumpCase{"BackwardsAcrossTheEnd", 2, B, {B, A, C}},
                             JumpCase{"SearchStartsOnTheEndRow", 4, C, {C, A, B}},
                             JumpCase{"BeforeAnyStep", 0, C, {C, A, B}},
                             JumpCase{"AbsentCodeChangesNothing", 2, Absent, {A, C, A}},
                             JumpCase{"EndMarkIsNeverFound", 2, NoStep, {A, C, A}}),
                         [](const testing::TestParamInfo<JumpCase>& info) { return info.param.name; });

TEST(GxCommandJump, DeferredJumpWaitsForApplyAndIsUsedOnce) {
  GxCommand cmd(TableABAC);
  cmd.Next();
  cmd.SetDeferredJump(C);
  EXPECT_EQ(Walk(cmd, 1), (std::vector<uint32_t>{B}));
  cmd.ApplyDeferredJump();
  EXPECT_EQ(Walk(cmd, 1), (std::vector<uint32_t>{C}));
  cmd.ApplyDeferredJump();  // nothing stored any more
  EXPECT_EQ(Walk(cmd, 2), (std::vector<uint32_t>{A, B}));
}

TEST(GxCommandHold, RepeatsTheHeldStepThenReleaseGoesToTheRowAfterIt) {
  GxCommand cmd(TableABAC);
  cmd.Next();
  cmd.Next();  // B
  cmd.Hold();
  EXPECT_EQ(Walk(cmd, 3), (std::vector<uint32_t>{B, B, B}));
  cmd.Release();
  EXPECT_EQ(cmd.MaskedCode(WholeCodeMask), B);
  EXPECT_EQ(Walk(cmd, 1), (std::vector<uint32_t>{A}));
}

TEST(GxCommandHold, JumpWhileHeldTakesEffectAfterRelease) {
  GxCommand cmd(TableABAC);
  cmd.Next();  // A
  cmd.Hold();
  cmd.JumpTo(C);
  EXPECT_EQ(Walk(cmd, 2), (std::vector<uint32_t>{A, A}));
  cmd.Release();
  EXPECT_EQ(Walk(cmd, 1), (std::vector<uint32_t>{C}));
}

TEST(GxCommandPause, TicksDoNothingAndResumeRestoresTheStep) {
  GxCommand cmd(TableABAC);
  cmd.Next();  // A
  cmd.Pause();
  EXPECT_EQ(cmd.Next(), 0xFF000000u);
  EXPECT_EQ(cmd.MaskedCode(WholeCodeMask), NoStep);
  EXPECT_EQ(cmd.Next(), 0xFF000000u);
  cmd.Resume();
  EXPECT_EQ(cmd.MaskedCode(WholeCodeMask), A);
  EXPECT_EQ(Walk(cmd, 1), (std::vector<uint32_t>{B})) << "no row is consumed while paused";
}

TEST(GxCommandPause, PausedWinsOverHeldAndResumeRepeatsTheHeldStep) {
  GxCommand cmd(TableABAC);
  cmd.Next();  // A
  cmd.Hold();
  cmd.Pause();
  EXPECT_EQ(cmd.Next(), 0xFF000000u);
  cmd.Resume();
  EXPECT_EQ(Walk(cmd, 2), (std::vector<uint32_t>{A, A}));
}

struct StateCase {
  bool paused;
  bool held;
  uint32_t mask;
  bool expected;
};

const StateCase StateCases[] = {
    // mask 2: not paused
    StateCase{false, false, 2, true}, StateCase{true, false, 2, false}, StateCase{false, true, 2, true},
    StateCase{true, true, 2, false},
    // mask 1: paused
    StateCase{true, false, 1, true}, StateCase{false, true, 1, false},
    // mask 4: held, paused or not
    StateCase{false, true, 4, true}, StateCase{true, true, 4, true}, StateCase{false, false, 4, false},
    StateCase{true, false, 4, false},
    // mask 8: not held
    StateCase{true, false, 8, true}, StateCase{false, true, 8, false},
    // mask 6: held and not paused
    StateCase{false, true, 6, true}, StateCase{true, true, 6, false}, StateCase{false, false, 6, false},
    // mask 9: paused and not held
    StateCase{true, false, 9, true}, StateCase{true, true, 9, false}};

TEST(GxCommandIsState, MatchesOnlyTheAskedFlags) {
  for (const StateCase& c : StateCases) {
    GxCommand cmd(TableAB);
    cmd.Next();
    if (c.held) cmd.Hold();
    if (c.paused) cmd.Pause();
    EXPECT_EQ(cmd.IsState(c.mask), c.expected) << "paused " << c.paused << " held " << c.held << " mask " << c.mask;
  }
}

TEST(GxCommandReset, ClearsEveryStateAndRestartsAtRowZero) {
  GxCommand cmd(TableABAC);
  Walk(cmd, 3);
  cmd.SetDeferredJump(C);
  cmd.Hold();
  cmd.Pause();
  cmd.Reset();
  EXPECT_TRUE(cmd.IsState(0xA));  // neither paused nor held
  EXPECT_EQ(cmd.MaskedCode(WholeCodeMask), NoStep);
  cmd.ApplyDeferredJump();  // the stored jump is gone too
  EXPECT_EQ(Walk(cmd, 2), (std::vector<uint32_t>{A, B}));
}

// Saves store the step codes: the tests below write them as numbers, so a name whose code changed
// fails here. They find the rows by code, so a step added to a script moves nothing they check.
TEST(MainStepTable, KeepsEachStepInItsScriptOrder) {
  for (std::size_t row = 0; row + 1 < MainStepRows; ++row) {
    EXPECT_NE(MainStepTable[row].code, NoStep) << "row " << row;
  }
  // Next marks a row the jumps need right after the one before: the data check in front of each
  // phase head, where a head that does not run lands, and the one after the game gate, where each
  // season starts. New steps go anywhere else.
  constexpr bool Next = true;
  EXPECT_TRUE(HoldsInOrder(MainStepTable, {
                                              {0x0D000000},  // the title, first
                                              {0x02000000},
                                              {0x16000000},
                                              {0x03000000, Next},
                                              {0x04000000, Next},
                                              {0x04080000},
                                              {0x04080001},
                                              {0x04170000},
                                              {0x03000000},
                                              {0x05000000, Next},
                                              {0x05020002},
                                              {0x03000000},
                                              {0x06000000, Next},
                                              {StepPlayEvents},
                                              {0x03000000},
                                              {0x07000000, Next},
                                              {0x03000000},
                                              {0x08000000, Next},
                                              {0x03000000},
                                              {0x09000000, Next},
                                              {StepPlayEvents},
                                              {0x03000000},
                                              {0x0B000000, Next},
                                              {0x0C000000},
                                              {0x0E000000, Next},
                                              {NoStep, Next},
                                          }));
  EXPECT_EQ(RowOf(MainStepTable, NoStep), MainStepRows - 1) << "the end row is the last";
}

// A phase's rows run from its head to the data check in front of the next phase, where a head that
// does not run jumps.
TEST(MainStepTable, EachRowBelongsToThePhaseOfItsBlock) {
  for (const uint32_t phase :
       {MainStep::Season, MainStep::Military, MainStep::Politics, MainStep::Operations, MainStep::Independents}) {
    const std::size_t head = RowOf(MainStepTable, phase);
    const std::size_t dataCheck = RowOf(MainStepTable, MainStep::DataCheck, head);
    ASSERT_LT(dataCheck, MainStepRows) << std::hex << phase;
    for (std::size_t row = head; row < dataCheck; ++row) {
      const uint32_t code = MainStepTable[row].code & PhaseMask;
      EXPECT_TRUE(code == phase || code == StepPlayEvents) << "row " << row;
    }
  }
}

// The jumps of the main script, walked through MainCommand: from the row holding `from`, a jump
// to `target` makes the next two steps `then`.
struct ScriptJump {
  const char* name;
  uint32_t from;
  uint32_t target;
  uint32_t then[2];
};

class MainScriptJump : public testing::TestWithParam<ScriptJump> {};

TEST_P(MainScriptJump, LandsWhereTheScriptExpects) {
  const ScriptJump& c = GetParam();
  MainCommand cmd;
  cmd.JumpTo(c.from);
  cmd.Next();
  ASSERT_EQ(cmd.MaskedCode(WholeCodeMask), c.from);
  cmd.JumpTo(c.target);
  EXPECT_EQ(Walk(cmd, 2), (std::vector<uint32_t>{c.then[0], c.then[1]}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainScriptJump,
    testing::Values(
        // A skipped phase head lands on the data check in front of the next phase.
        ScriptJump{"SeasonHeadSkips", MainStep::Season, MainStep::DataCheck, {MainStep::DataCheck, MainStep::Military}},
        ScriptJump{
            "MilitaryHeadSkips", MainStep::Military, MainStep::DataCheck, {MainStep::DataCheck, MainStep::Politics}},
        ScriptJump{
            "PoliticsHeadSkips", MainStep::Politics, MainStep::DataCheck, {MainStep::DataCheck, MainStep::Operations}},
        ScriptJump{"OperationsHeadSkips",
                   MainStep::Operations,
                   MainStep::DataCheck,
                   {MainStep::DataCheck, MainStep::Independents}},
        ScriptJump{"IndependentsHeadSkips",
                   MainStep::Independents,
                   MainStep::DataCheck,
                   {MainStep::DataCheck, MainStep::Battles}},
        // Next season: through the game gate to the data check of row 10 and the season head.
        ScriptJump{"NextSeason", MainStep::NextSeason, MainStep::GameGate, {MainStep::GameGate, MainStep::DataCheck}},
        // Start-flow gates and the cancelled scenario choice.
        ScriptJump{
            "GameGateClosed", MainStep::GameGate, MainStep::SessionGate, {MainStep::SessionGate, MainStep::GameOn}},
        ScriptJump{"SessionGateClosed",
                   MainStep::SessionGate,
                   MainStep::TitleGate,
                   {MainStep::TitleGate, MainStep::StartDialog}},
        ScriptJump{"TitleGateClosed", MainStep::TitleGate, MainStep::Quit, {MainStep::Quit, MainStep::Title}},
        ScriptJump{"ScenarioCancelled",
                   MainStep::NewOrLoad,
                   MainStep::StartDialog,
                   {MainStep::StartDialog, MainStep::ScenarioFolders}}),
    [](const testing::TestParamInfo<ScriptJump>& info) { return info.param.name; });

TEST(BattleStepTable, MarksOnlyItsFirstAndEndRows) {
  constexpr std::size_t End = BattleStepRows - 1;
  EXPECT_EQ(BattleStepTable[0].code, 0x00000000u);
  EXPECT_EQ(BattleStepTable[0].mark, 1u);
  for (std::size_t row = 1; row < End; ++row) {
    EXPECT_NE(BattleStepTable[row].code, NoStep) << "row " << row;
    EXPECT_EQ(BattleStepTable[row].mark, 0u) << "row " << row;
  }
  EXPECT_EQ(BattleStepTable[End].code, NoStep);
  EXPECT_EQ(BattleStepTable[End].mark, 1u);
  // The rows reached only by jumps stand after the battle's last step.
  constexpr bool Next = true;
  EXPECT_TRUE(HoldsInOrder(BattleStepTable,
                           {{0x00000000}, {0x0F000000}, {0x70000000, Next}, {0x80010000}}));
}

TEST(BattleCommand, StartsAtTheSetUpStep) {
  BattleCommand cmd;
  EXPECT_EQ(cmd.Next(), BattleStep::SetUp);
  EXPECT_EQ(Walk(cmd, 1), (std::vector<uint32_t>{BattleStep::Armies}));
}

}  // namespace
