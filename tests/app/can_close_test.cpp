// Whether the program may close: silently refused outside the player's turn, refused during a
// command, asked during the player's turn.

#include <gtest/gtest.h>

#include "model/game_state.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/recording_audio.h"
#include "support/tiny_world.h"
#include "windows/cmd_palette.h"

namespace {

// Each test starts from a built application whose frame is shown, so CanClose runs against a
// visible main window.
class CanClose : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
  }
  // The player's turn of the military phase.
  void OpenCommandPalette() {
    // The world, the player's house and phase 2 are set before the palette opens, so the palette
    // appears in the player's turn that the later tests assume.
    BuildTinyWorld();
    Game.playerHouse = 1;
    Game.phase = 2;
    Client().OpenCommandPalette();
  }
};

// modals.Answer matches the quit question by this caption, so it must equal the caption the
// program gives that message box.
constexpr const char* QuitCaption = "Torvane～Talvena～ の終了";

TEST_F(CanClose, RefusedWithoutAskingOutsideThePlayersTurn) {
  struct Case {
    bool palette;
    uint8_t busy;
    uint8_t input;
  };
  // Each case is one way to be outside the player's turn: no command palette, a command still
  // running, or input switched off; each must refuse.
  for (const Case& c : {Case{false, 0, 1}, Case{true, 1, 1}, Case{true, 0, 0}}) {
    // The palette is opened only once, by the first case that wants it; the open flag stays set,
    // so later cases reuse the same palette.
    if (c.palette && !Ui.openFlags[OpenFlag::Command]) OpenCommandPalette();
    Ui.commandBusy = c.busy;
    Ui.inputEnabled = c.input;
    EXPECT_FALSE(Client().CanClose());
  }
  // Checked after the whole loop: none of the three refusals may have put up a question.
  EXPECT_TRUE(modals.Captions().empty());
}

TEST_F(CanClose, OnlyARefusalDuringACommandSoundsTheError) {
  RecordingAudio audio;
  struct Case {
    bool palette;
    uint8_t busy;
    uint8_t input;
    size_t sounds;  // effects heard so far
  };
  // The sound counts add up across cases: the first two refusals stay silent, then each busy case
  // adds one ERROR.WAV whatever inputEnabled is, giving 1 and then 2.
  for (const Case& c : {Case{false, 0, 1, 0}, Case{true, 0, 0, 0}, Case{true, 1, 1, 1}, Case{true, 1, 0, 2}}) {
    if (c.palette && !Ui.openFlags[OpenFlag::Command]) OpenCommandPalette();
    Ui.commandBusy = c.busy;
    Ui.inputEnabled = c.input;
    EXPECT_FALSE(Client().CanClose());
    EXPECT_EQ(audio.Opened(), std::vector<std::string>(c.sounds, "ERROR.WAV"));
  }
  EXPECT_TRUE(Client().Sequencer().IsState(2)) << "paused for the sound only";
}

TEST_F(CanClose, AllowedWithoutAskingOnceTheGameHasStopped) {
  OpenCommandPalette();
  // With running cleared, CanClose says yes even though the palette is open in the player's turn,
  // and it asks nothing.
  Ui.running = 0;
  EXPECT_TRUE(Client().CanClose());
  EXPECT_TRUE(modals.Captions().empty());
}

TEST_F(CanClose, CancelKeepsThePlayersTurn) {
  OpenCommandPalette();
  // The answer is registered before CanClose, so the question that CanClose shows is closed with
  // IDCANCEL as soon as it opens.
  modals.Answer(QuitCaption, IDCANCEL);
  EXPECT_FALSE(Client().CanClose());
  EXPECT_EQ(modals.Texts(), std::vector<std::string>{"ゲームを終了してもよろしいですか？"});
  EXPECT_TRUE(Client().cmdPalette->IsWindowVisible()) << "the command palette shows again";
  EXPECT_TRUE(Client().Sequencer().IsState(2)) << "the sequencer runs again";
}

TEST_F(CanClose, OkEndsTheGameAndClosesTheProgram) {
  OpenCommandPalette();
  modals.Answer(QuitCaption, IDOK);
  // CmExit goes through the frame's command dispatch, so the close and its question run as they
  // would from the menu; the answer OK lets the main window close and the palette be destroyed.
  Frame().DispatchCommand(CmExit);
  EXPECT_TRUE(app->MainWindowClosed());
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 0) << "the command palette was destroyed";
}

}  // namespace
