// The random events as the program plays them: in a season of the generated first scenario, with
// the generator pinned as the events step begins, an event picture opens over the frame with its
// news and music, and closes before the military phase.

#include <gtest/gtest.h>

#include <string>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/generated_save.h"
#include "support/recording_audio.h"
#include "support/turn_rows.h"
#include "ui/event_picture.h"

namespace {

constexpr uint32_t LoyaltyStep = 0x040A0000;  // the row before the events
constexpr unsigned PinnedSeed = 11;

class RandomEventsProgram : public GameAppTest {
 protected:
  RecordingAudio audio;
};

TEST_F(RandomEventsProgram, ASeasonShowsAnEventPictureWithItsNews) {
  ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [] {
    Game.musicOn = 1;
    return FirstLivingHouse();
  }));
  modals.Press(DialogStart, 102).Press(DialogSlots, 101);
  modals.Always([](ModalRun& run) {
    if (run.caption != "合戦") run.window.CloseWindow(IDOK);
  });
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  bool pinned = false, shown = false;
  std::string news;
  const bool reached = Seasons().RunUntil(
      [&] {
        const uint32_t step = CurrentStep();
        if (step == LoyaltyStep && !pinned) {
          RuntimeSrand(PinnedSeed);
          pinned = true;
        }
        if (pinned && EventPictureWindow && !shown && LastMessage.text[0] != '\0') {
          shown = true;
          news = LastMessage.text;
          EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("random_event_picture.png")));
        }
        return pinned && step == MilitaryHead;
      },
      600'000);
  ASSERT_TRUE(reached) << Seasons().problem();
  EXPECT_TRUE(shown) << "no event picture with its news";
  EXPECT_FALSE(news.empty());
  EXPECT_EQ(EventPictureWindow, nullptr) << "the picture closes with its news";
  bool newsMusic = false;
  for (const std::string& file : audio.Opened()) newsMusic |= file == "GOOD.MID" || file == "BAD.MID";
  EXPECT_TRUE(newsMusic) << "the picture plays the news music";
}

}  // namespace
