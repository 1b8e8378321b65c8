// The battle's script over a view that records what it is asked, with no window: a row that fails
// closes the view as cut short, stops the steps, and hands the failure back once the run is over.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/battle_work.h"
#include "support/tables_only.h"
#include "war/battle/battle_view.h"

namespace {

// Records the view's calls by name; the invasion's announcement fails when told to.
class RecordingView : public BattleView {
 public:
  bool announcementFails = false;
  std::vector<std::string> calls;

  void AnnounceInvasion() override {
    calls.push_back("announce");
    if (announcementFails) throw std::runtime_error("the announcement failed");
  }
  void EndInvasionMessage() override { calls.push_back("end message"); }
  void ShowBattleProvince() override { calls.push_back("province"); }
  void RestoreShownProvince() override { calls.push_back("restore"); }
  void ShowFrame() override { calls.push_back("frame"); }
  void ShrinkFrame() override { calls.push_back("shrink"); }
  void ShowSiegeScene() override { calls.push_back("siege scene"); }
  int32_t DisplayMode() const override { return 0; }
  int16_t AskPlayerSortie() override {
    calls.push_back("sortie");
    return 1;
  }
  void TellPlayerWithdraw() override { calls.push_back("withdraw"); }
  void WaitForOrders() override { calls.push_back("orders"); }
  void EndPlayerOrders() override { calls.push_back("end orders"); }
  void AskAssaultOrder() override { calls.push_back("assault order"); }
  void ShowWaitWindow() override { calls.push_back("pause"); }
  void ShowMessage(const char* text) override { calls.push_back(std::string("message ") + text); }
  void PlaySoundEffect(int32_t effect) override { calls.push_back("sound " + std::to_string(effect)); }

 private:
  // The national map is closed in these tests, so the script never needs the game object.
  TGxMDIClient& Game() override { throw std::logic_error("the script asked for the game object"); }
  void CloseView(bool finished) override { calls.push_back(finished ? "close finished" : "close cut short"); }
};

class BattleViewScript : public TablesOnlyTest {
 protected:
  RecordingView view;
};

TEST_F(BattleViewScript, AFailedRowClosesTheViewCutShortAndStopsTheSteps) {
  BattleWork.castle = 0;
  view.announcementFails = true;
  view.Step();
  view.Step();  // the steps stand still: nothing more is asked of the view
  EXPECT_EQ(view.calls, (std::vector<std::string>{"announce", "close cut short"}));
  EXPECT_TRUE(view.Command().IsState(1)) << "the sequencer is paused";
  EXPECT_THROW(view.RethrowFailure(), std::runtime_error);
}

}  // namespace
