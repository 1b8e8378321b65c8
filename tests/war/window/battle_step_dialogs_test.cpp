// The dialogs of a battle's steps, opened as the steps open them: what each shows, what its buttons
// give, and what Escape leaves.
#include "war/window/battle_step_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "war/siege/siege.h"
#include "war/siege/siege_groups.h"

namespace {

// Each test starts from a fresh siege world. Defender corps 70 (two generals) and 71 (one) sit in
// the battle castle, and attacker corps 64 marches from Home. The battle is set up only after the
// corps exist and 64 has marched.
class BattleStepDialogs : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
    AddCorps(Defender, 70, BattleCastleId, {{DefenderHead, 20}, {211, 20}});
    AddCorps(Defender, 71, BattleCastleId, {{212, 20}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 30}, {101, 30}});
    March(64);
    SetUpBattle();
  }
  // Runs the dialog modally; the action sees it open and may close it, or Escape does.
  int Run(TDialog& dialog, const std::function<void(TDialog&)>& action, bool escape = true) {
    // Then queues the handler for the next modal run. It captures dialog and action by reference,
    // which holds because Execute below returns before Run does. When escape is set, IDCANCEL
    // follows the action, so a dialog the action left open still ends.
    modals.Then([&](ModalRun&) {
      action(dialog);
      if (escape) dialog.EvCommand(IDCANCEL);
    });
    // Execute returns the button the dialog ended with. After Escape that is IDCANCEL, which the
    // surrender test below expects.
    return dialog.Execute();
  }
  // Press is for actions that end the dialog themselves with a button, so no IDCANCEL is sent
  // after them.
  int Press(TDialog& dialog, const std::function<void(TDialog&)>& action) { return Run(dialog, action, false); }
};

TEST_F(BattleStepDialogs, RetreatWinAllowsAtMostItsMaximumAndNeverAGroupWithoutChoice) {
  // Groups 0 and 1 defend; group 2 has no troops.
  BattleWork.holdOrRetreat[0] = DefenderHolds;
  BattleWork.holdOrRetreat[1] = DefenderHolds;
  BattleWork.holdOrRetreat[2] = DefenderNoChoice;
  RetreatWin one(&Client());
  // With a maximum of 1, control 1000 says one corps may retreat, 104 is shown and 105 hidden.
  // With a maximum of 0 below, these flip and 1001 shows instead of 1000.
  one.SetMaxRetreat(1);
  Run(one, [](TDialog& d) {
    EXPECT_TRUE(d.IsControlVisible(104));
    EXPECT_FALSE(d.IsControlVisible(105));
    EXPECT_EQ(d.ControlText(1000), "１軍団退却できます");
    EXPECT_NE(d.ControlText(101).find("篭城"), std::string::npos);
    EXPECT_FALSE(d.IsControlEnabled(103)) << "the third group has no leader";
    EXPECT_TRUE(d.GrabToPng(ArtifactPath("battle_dialog_16_retreat.png")));
    // Pressing 101 marks group 0 as retreating and turns its text from 篭城 to 退却. The 102 press
    // that follows is refused because the one allowed retreat is already used.
    d.PressButton(101);
    d.PressButton(102);  // at the limit: no change
    EXPECT_EQ(BattleWork.holdOrRetreat[0], DefenderRetreats);
    EXPECT_EQ(BattleWork.holdOrRetreat[1], DefenderHolds);
    EXPECT_NE(d.ControlText(101).find("退却"), std::string::npos);
    d.PressButton(101);  // unmarked, so the other may go
    d.PressButton(102);
    EXPECT_EQ(BattleWork.holdOrRetreat[0], DefenderHolds);
    EXPECT_EQ(BattleWork.holdOrRetreat[1], DefenderRetreats);
    // Calling ToggleCorps directly goes round the disabled button 103, and the DefenderNoChoice
    // mark still does not change.
    static_cast<RetreatWin&>(d).ToggleCorps(2);
    EXPECT_EQ(BattleWork.holdOrRetreat[2], DefenderNoChoice);
  });
  EXPECT_EQ(BattleWork.holdOrRetreat[1], DefenderRetreats) << "Escape keeps the marks";

  // Group 1 is set back to holding, so the dialog with a maximum of 0 starts with no group
  // retreating.
  BattleWork.holdOrRetreat[1] = DefenderHolds;
  RetreatWin none(&Client());
  none.SetMaxRetreat(0);
  const int answer = Press(none, [](TDialog& d) {
    EXPECT_TRUE(d.IsControlVisible(1001));
    EXPECT_TRUE(d.IsControlVisible(105));
    EXPECT_FALSE(d.IsControlVisible(1000));
    EXPECT_FALSE(d.IsControlVisible(104));
    // With a maximum of 0, pressing a group's button leaves it holding. Button 105 then ends the
    // dialog with IDOK.
    d.PressButton(101);
    EXPECT_EQ(BattleWork.holdOrRetreat[0], DefenderHolds);
    d.PressButton(105);
  });
  EXPECT_EQ(answer, IDOK);
}

TEST_F(BattleStepDialogs, TheCorpsButtonShowsTheDisplayNameAndLeavesTheRecordAlone) {
  // The name is the stored gaiji family bytes followed by a given name. Its first 6 bytes are
  // shown as the 8 bytes of 長宗我部.
  std::memcpy(Generals[DefenderHead].name, GaijiFamilyNames[0].stored, 6);
  std::memcpy(Generals[DefenderHead].name + 6, "元親丸", 7);
  // The general and the defending side are copied before the dialog opens, so the bytewise
  // compares afterwards catch any write made while the name was shown.
  const GeneralRecord before = Generals[DefenderHead];
  const BattleSide side = BattleWork.sides[DefenderSide()];
  BattleWork.holdOrRetreat[0] = DefenderHolds;
  RetreatWin dialog(&Client());
  Run(dialog, [](TDialog& d) { EXPECT_EQ(d.ControlText(101).substr(0, 8), "長宗我部"); });
  EXPECT_EQ(std::memcmp(&before, &Generals[DefenderHead], sizeof before), 0);
  EXPECT_EQ(std::memcmp(&side, &BattleWork.sides[DefenderSide()], sizeof side), 0);
}

// Each case sets the money to the chosen cost plus moneyDelta. The last four fields are the
// expected enabled states of 101, 102 and 103 and the text of 104.
struct OfferCase {
  const char* what;
  bool troops;       // an attacking leader with spirit
  bool ofBetrayal;   // the money is measured against the betrayal's cost, else the encirclement's
  int moneyDelta;    // the attacker's money less that cost
  bool assault, encircle, betrayal;
  const char* giveUp;
};

TEST_F(BattleStepDialogs, KojoComWinOffersWhatTroopsAndMoneyAllow) {
  const OfferCase cases[] = {
      {"money equal to the cost keeps encirclement", true, false, 0, true, true, false, "退却"},
      {"a piece short turns it off", true, false, -1, true, false, false, "退却"},
      {"money equal to the cost keeps betrayal", true, true, 0, true, true, true, "退却"},
      {"a piece short turns betrayal off", true, true, -1, true, true, false, "退却"},
      {"without troops nothing is offered, whatever the money", false, false, 1000, false, false, false, "確認"},
  };
  for (const OfferCase& c : cases) {
    // The battle is set up again on each pass, so every case starts from a fresh battle.
    SetUpBattle();
    Houses[Attacker].rank = 2;
    const int32_t cost = c.ofBetrayal ? BetrayalCost() : EncirclementCost(AttackerSide());
    ASSERT_GT(cost, 0);
    // The encirclement costs less than the betrayal. So money exactly at the betrayal's cost also
    // covers the encirclement, which is why those rows expect 102 enabled.
    ASSERT_LT(EncirclementCost(AttackerSide()), BetrayalCost());
    // For example, a cost of 300 with a delta of −1 gives 299, one piece short of that option.
    Houses[Attacker].money = static_cast<uint32_t>(cost + c.moneyDelta);
    if (!c.troops)
      for (BattleUnit& u : BattleWork.units[AttackerSide()]) u.spirit = 0;
    KojoComWin dialog(&Client());
    // UiChoice is −1 before the dialog opens, and Escape must leave it so.
    EXPECT_EQ(UiChoice, -1);
    Run(dialog, [&](TDialog& d) {
      EXPECT_EQ(d.IsControlEnabled(101), c.assault) << c.what;
      EXPECT_EQ(d.IsControlEnabled(102), c.encircle) << c.what;
      EXPECT_EQ(d.IsControlEnabled(103), c.betrayal) << c.what;
      EXPECT_EQ(d.ControlText(104), c.giveUp) << c.what;
      EXPECT_EQ(d.ControlText(102).substr(0, 4), "包囲") << c.what;
      // Only the first row, the encirclement at exact cost, is photographed.
      if (c.moneyDelta == 0 && !c.ofBetrayal) {
        EXPECT_TRUE(d.GrabToPng(ArtifactPath("battle_dialog_17_siege_command.png")));
      }
    });
    EXPECT_EQ(UiChoice, -1) << "Escape chooses nothing: " << c.what;
  }
  // After the loop, a fresh battle with 999 money checks that pressing 102 ends the dialog with
  // UiChoice set to 1.
  SetUpBattle();
  Houses[Attacker].money = 999;
  KojoComWin dialog(&Client());
  Press(dialog, [](TDialog& d) { d.PressButton(102); });
  EXPECT_EQ(UiChoice, 1);
}

TEST_F(BattleStepDialogs, TheSurrenderBanishesOnEscapeAndMeasuresItsMessageAsShown) {
  Phase8aWindow dialog(&Client());
  // A gaiji family name grows by 2 bytes: 158 bytes stored are 160 shown, too long.
  std::string longText = std::string(GaijiFamilyNames[0].stored) + std::string(152, 'a');
  dialog.SetMessage(longText.c_str());
  EXPECT_STREQ(dialog.Message(), "");
  // Dropping one byte makes 157 stored bytes, or 159 shown, which fits. Message then returns the
  // shown form: 159 bytes beginning with 長宗我部.
  longText.pop_back();
  dialog.SetMessage(longText.c_str());
  EXPECT_EQ(std::string(dialog.Message()).substr(0, 8), "長宗我部");
  EXPECT_EQ(std::strlen(dialog.Message()), 159u);
  EXPECT_EQ(Run(dialog,
                [](TDialog& d) {
                  EXPECT_EQ(d.ControlText(1000).substr(0, 8), "長宗我部");
                  EXPECT_TRUE(d.GrabToPng(ArtifactPath("battle_dialog_11_surrender.png")));
                }),
            IDCANCEL);

  // A surrender dialog with no message set still closes through its OK button with IDOK.
  Phase8aWindow vassal(&Client());
  EXPECT_EQ(Press(vassal, [](TDialog& d) { d.PressButton(IDOK); }), IDOK);
}

TEST_F(BattleStepDialogs, TheSortieAsksOrOnlyConfirms) {
  Phase840Window ask(&Client());
  // Ask mode 1 shows IDOK and 1004 and hides 101 and 1005. Mode 0 below is the reverse, and its
  // 101 ends the dialog with IDCANCEL.
  ask.SetAskMode(1);
  ask.SetLine(0, "  小田原城が  武田軍に攻め込まれました");
  ask.SetLine(1, std::string(160, 'x').c_str());  // too long: dropped
  ask.SetLine(2, "武将 4人、兵士 1200人、鉄炮  100丁");
  ask.SetLine(3, "武将 2人、兵士  600人、鉄炮   50丁");
  EXPECT_EQ(Press(ask,
                  [](TDialog& d) {
                    EXPECT_TRUE(d.IsControlVisible(IDOK));
                    EXPECT_TRUE(d.IsControlVisible(1004));
                    EXPECT_FALSE(d.IsControlVisible(101));
                    EXPECT_FALSE(d.IsControlVisible(1005));
                    EXPECT_EQ(d.ControlText(1000), "  小田原城が  武田軍に攻め込まれました");
                    EXPECT_EQ(d.ControlText(1001), "");
                    EXPECT_TRUE(d.GrabToPng(ArtifactPath("battle_dialog_9_sortie.png")));
                    d.PressButton(IDOK);
                  }),
            IDOK);
  Phase840Window confirm(&Client());
  confirm.SetAskMode(0);
  EXPECT_EQ(Press(confirm,
                  [](TDialog& d) {
                    EXPECT_FALSE(d.IsControlVisible(IDOK));
                    EXPECT_TRUE(d.IsControlVisible(1005));
                    d.PressButton(101);
                  }),
            IDCANCEL);
  // The withdrawal notice has only the OK button pressed here, and it returns IDOK.
  Phase850Window notice(&Client());
  EXPECT_EQ(Press(notice,
                  [](TDialog& d) {
                    EXPECT_TRUE(d.GrabToPng(ArtifactPath("battle_dialog_10_withdraw.png")));
                    d.PressButton(IDOK);
                  }),
            IDOK);
}

}  // namespace
