// A computer house's alliance offer to a new player in the first scenario, through the main
// script: after the player's politics turn the test support sets up a house that comes later in
// the turn order to court him; its question comes up in its turn, 決定 makes the alliance, the
// news is shown, and the next season begins with the checks quiet.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/gx_command.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "strategy/turns/living_houses.h"
#include "support/game_app.h"
#include "support/question_policy.h"
#include "support/season_player.h"
#include "support/turn_rows.h"
#include "tests/support/scenario_provinces.h"

namespace {

constexpr uint8_t CourtingAttitude = 95;

// A living computer house after the player in the turn order, free of ties and of the player's
// borders (so nothing in its turn sours it toward him first); NoHouse when none.
uint8_t LaterSuitor() {
  const uint8_t me = Game.playerHouse;
  bool afterPlayer = false;
  for (uint8_t h : Game.houseOrder) {
    if (h == me) afterPlayer = true;
    if (!afterPlayer || h == me || h >= HouseCount || !IsLivingHouse(h)) continue;
    if (Houses[h].overlord == h && FreeRelationSlot(h) != NoSlot && FindRelatedHouse(h, me) == NoSlot &&
        HousesNotAdjacent(h, me))
      return h;
  }
  return NoHouse;
}

// The frame with the question's dialog drawn where it stands over it, into a PNG.
bool GrabQuestionOverFrame(TWindow& frame, TWindow& question, const std::string& path) {
  const std::string under = path + ".frame.png", over = path + ".dialog.png";
  if (!frame.GrabToPng(under) || !question.GrabToPng(over)) return false;
  QImage picture(QString::fromStdString(under));
  const QImage dialog(QString::fromStdString(over));
  const TRect f = frame.GetWindowRect(), d = question.GetWindowRect();
  {
    QPainter painter(&picture);
    painter.drawImage(d.left - f.left, d.top - f.top, dialog);
  }
  std::remove(under.c_str());
  std::remove(over.c_str());
  return picture.save(QString::fromStdString(path));
}

class ComputerDiplomacyInPlay : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
};

TEST_F(ComputerDiplomacyInPlay, ALaterHouseOffersAnAllianceAndDecidingMakesIt) {
  QuestionPolicy policy(QuestionPolicy::Answer::Decide);
  std::vector<std::string> reports;
  bool pictured = false;
  NewGameAnswers answers;
  answers.look = [&](ModalRun& run) {
    QuestionKind kind{};
    if (run.resourceId == DialogConfirm && QuestionPolicy::KindOf(run.text, kind) && kind == QuestionKind::Alliance &&
        !pictured) {
      PumpWaitingMessages();
      pictured = GrabQuestionOverFrame(Frame(), run.window, ArtifactPath("computer_alliance_question.png"));
    }
  };
  answers.take = [&](ModalRun& run) { return policy.Take(run); };
  answers.dataCheckReports = &reports;
  ASSERT_TRUE(StartNewGameAs(Owari, answers));

  SeasonPlayer player(*app);
  uint8_t suitor = NoHouse;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Politics || suitor != NoHouse) return;
    const uint8_t me = Game.playerHouse;
    ASSERT_EQ(Houses[me].overlord, me);
    suitor = LaterSuitor();
    ASSERT_NE(suitor, NoHouse);
    Houses[suitor].aiHouses[0] = me;
    SetAttitudeBothWays(suitor, me, CourtingAttitude);
  };
  bool newsShown = false;
  ASSERT_TRUE(player.RunUntil([&] {
    newsShown = newsShown || std::strstr(LastMessage.text, "同盟を締結しました") != nullptr;
    return suitor != NoHouse && Client().Sequencer().MaskedCode(WholeCodeMask) == MilitaryHold &&
           Ui.openFlags[OpenFlag::Command];
  })) << player.problem();

  const uint8_t me = Game.playerHouse;
  ASSERT_EQ(policy.Log().size(), 1u);
  EXPECT_EQ(policy.Log()[0].kind, QuestionKind::Alliance);
  EXPECT_TRUE(pictured);
  const uint16_t mine = FindRelatedHouse(me, suitor), theirs = FindRelatedHouse(suitor, me);
  ASSERT_NE(mine, NoSlot);
  ASSERT_NE(theirs, NoSlot);
  EXPECT_EQ(Houses[me].relationKind[mine], RelationKind::Alliance);
  EXPECT_EQ(Houses[suitor].relationKind[theirs], RelationKind::Alliance);
  EXPECT_TRUE(newsShown) << "the alliance's news";
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

}  // namespace
