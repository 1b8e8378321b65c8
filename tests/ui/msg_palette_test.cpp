// The message palette: what it shows, when it refuses, where it opens, and when it may close.

#include "ui/msg_palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/game_state.h"
#include "platform/event_loop.h"
#include "support/game_app.h"

namespace {

class MessageLine : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
  }
  // Every test opens the message palette before it reads this line.
  MsgClient& Line() { return Client().MessagePalette().Client(); }
};

// A 100-byte speaker with 59 bytes of text makes 159 bytes and is shown whole; with 60 bytes the
// sum reaches 160 and the line shows the too-long notice instead.
TEST_F(MessageLine, SpeakerAndTextMustStayBelow160Bytes) {
  Client().OpenMessagePalette();
  const std::string speaker(100, 'a');
  Client().ShowSpeakerMessage(speaker.c_str(), std::string(59, 'b').c_str());
  EXPECT_EQ(std::string(Line().text), speaker + std::string(59, 'b'));
  Client().ShowSpeakerMessage(speaker.c_str(), std::string(60, 'b').c_str());
  EXPECT_EQ(std::string(Line().text), "表示する文字列が長いようです");
}

TEST_F(MessageLine, SystemMessagesAreRedAndKeptWithoutASpeaker) {
  std::strcpy(Game.cmdTitle, "［軍備：兵の募集］");
  Client().ShowSystemMessage("資金が足りません");
  EXPECT_EQ(std::string(LastMessage.speaker), "");
  // The kept message has no speaker and colour 255, while the palette's line below holds 0x0000FF.
  EXPECT_EQ(LastMessage.colour, 255);
  // A palette opened later shows the kept message at once.
  Client().OpenMessagePalette();
  EXPECT_EQ(std::string(Line().text), "資金が足りません");
  EXPECT_EQ(Line().colour, 0x0000FFu);
  Client().ShowSystemMessage("行動済みです");
  // Once the palette is open, a further system message is prefixed with the command title set
  // above.
  EXPECT_EQ(std::string(Line().text), "［軍備：兵の募集］行動済みです");
  Client().ShowMessage("どの軍団に実行させますか");
  EXPECT_EQ(Line().colour, 0u);
}

TEST_F(MessageLine, OpensAtItsDefaultPlaceAndReopensWhereItWasLeft) {
  Client().OpenMessagePalette();
  const TRect client = Client().GetWindowRect();
  // The default place is 86 pixels below the top of the client window.
  EXPECT_EQ(Client().MessagePalette().GetWindowRect().TopLeft(), TPoint(client.left, client.top + 86));
  Client().MessagePalette().MoveWindow(TRect(TPoint(40, 300), Client().MessagePalette().GetWindowRect().Size()));
  // The move is handled before the palette is deleted, so reopening can be checked against (40,
  // 300).
  PumpWaitingMessages();
  delete &Client().MessagePalette();
  EXPECT_EQ(Ui.openFlags[OpenFlag::Message], 0);
  Client().OpenMessagePalette();
  EXPECT_EQ(Client().MessagePalette().GetWindowRect().TopLeft(), TPoint(40, 300));
}

TEST_F(MessageLine, APromptThatMustStayCannotBeClosed) {
  Client().OpenMessagePalette();
  Client().SetMessageClosable(false);
  Client().MessagePalette().CloseWindow();
  // One loop pass lets any accepted close take effect before the open flag is checked.
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::Message], 1);
  Client().SetMessageClosable(true);
  Client().MessagePalette().CloseWindow();
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::Message], 0);
}

}  // namespace
