// The notices of a whole siege as the defending player sees them: each stands alone on the caption
// panel, with none of the lines shown before it around its edges.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/grab_over.h"
#include "support/grabbed_picture.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "ui/inform.h"
#include "war/window/battle_window.h"

namespace {

// The caption panel's inside, within its white border, in the client's coordinates.
const TRect CaptionPanelInside(180, 172, 460, 224);

// The light border the notice's frame draws around its window.
constexpr int NoticeBorder = 3;

bool IsCaptionWhite(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }

class SiegeNoticePictures : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
    Game.flowGame = 1;
    Houses[3].headGeneral = Houses[3].heirs[0] = 300;
    Castles[30].ownerHouse = 3;
    AddCorps(3, 67, 30, {{300, 10, 0, 1}});
    Castles[8].ownerHouse = Defender;
    Ui.computerFightsPlayerBattles = 0;
    Game.playerHouse = Defender;
    AddCorps(Defender, 15, 8, {{DefenderHead, 10, 0, 1}});
    AddCorps(Defender, 10, BattleCastleId, {{210, 20}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 100, 0, 1}, {101, 100}});
    March(64);
  }
  void TearDown() override { Ui.computerFightsPlayerBattles = 1; }
};

struct SeenNotice {
  std::string text;
  int strayWhite;   // white pixels of the caption panel outside the notice
  int noticeWhite;  // the notice's own text
};

TEST_F(SiegeNoticePictures, EachNoticeStandsAloneOnTheCaptionPanel) {
  std::vector<SeenNotice> seen;
  modals.Always([&](ModalRun& run) {
    BattleClient* battle = BattleClient::Active();
    if (auto* notice = dynamic_cast<Inform*>(&run.window)) {
      if (!battle || battle->DisplayMode() != 1 || dynamic_cast<WaitWindow*>(notice)) return;
      const std::string name = "siege_notice_" + std::to_string(seen.size()) + ".png";
      GrabOver(Frame(), run.window, name);
      const QImage picture = QImage(QString::fromStdString(ArtifactPath(name))).convertToFormat(QImage::Format_RGB32);
      const TRect f = Frame().GetWindowRect(), n = notice->GetWindowRect();
      const QRect banner = QRect(n.left - f.left, n.top - f.top, n.Width(), n.Height()).adjusted(-NoticeBorder, -NoticeBorder, NoticeBorder, NoticeBorder);
      const QRect panel = InPicture(Frame(), *battle, CaptionPanelInside);
      int stray = 0;
      for (int y = panel.top(); y <= panel.bottom(); ++y)
        for (int x = panel.left(); x <= panel.right(); ++x)
          stray += !banner.contains(x, y) && IsCaptionWhite(picture.pixelColor(x, y)) ? 1 : 0;
      seen.push_back({run.caption, stray, CountPixels(picture, banner, IsCaptionWhite)});
      return;
    }
    auto& dialog = static_cast<TDialog&>(run.window);
    if (run.resourceId == DialogSortie) dialog.PressButton(IDCANCEL);  // the defenders stay in
    if (run.resourceId == DialogRetreat) dialog.PressButton(dialog.IsControlVisible(104) ? 104 : 105);
  });

  Client().OpenBattle(BattleCastleId);

  // The rounds' encirclements come over the last method's result, the withdrawal over the verdict.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.back().text, "Gen100軍は退却しました");
  for (const SeenNotice& s : seen) {
    EXPECT_EQ(s.strayWhite, 0) << s.text;
    EXPECT_GT(s.noticeWhite, 0) << s.text;
  }
}

}  // namespace
