// The message line: every rule writes its one-line message through these, and the message palette
// shows it when it is open. The last message is kept for a palette opened later.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/game_windows.h"
#include "model/game_state.h"

KeptMessage LastMessage;

namespace {

constexpr uint32_t Black = 0x000000;
constexpr uint32_t Red = 0x0000FF;

void Keep(const char* speaker, const char* text, uint32_t colour) {
  std::strncpy(LastMessage.speaker, speaker, sizeof LastMessage.speaker - 1);
  std::strncpy(LastMessage.text, text, sizeof LastMessage.text - 1);
  LastMessage.colour = static_cast<int32_t>(colour);
}

}  // namespace

void TGxMDIClient::ShowMessage(const char* text) { ShowSpeakerMessage(Game.cmdTitle, text); }

void TGxMDIClient::ShowResultMessage(const char* text) {
  RedrawInfoPalettes();
  ShowMessage(text);
}

void TGxMDIClient::ShowSpeakerMessage(const char* speaker, const char* text) {
  Keep(speaker, text, Black);
  if (Ui.openFlags[OpenFlag::Message]) serviceWindows->ShowMessageLine(speaker, text, Black);
}

// Shown in red with the command title, kept with an empty speaker, with the error sound.
void TGxMDIClient::ShowSystemMessage(const char* text) {
  PlaySoundEffect(ErrorSound);
  Keep("", text, Red);
  if (Ui.openFlags[OpenFlag::Message]) serviceWindows->ShowMessageLine(Game.cmdTitle, text, Red);
}

void TGxMDIClient::ShowPrompt(const char* text) {
  pickPrompt = text;
  ShowMessage(text);
}

void TGxMDIClient::OpenMessagePalette() {
  if (!Ui.openFlags[OpenFlag::Message]) serviceWindows->OpenPalette(OpenFlag::Message);
}

void TGxMDIClient::SetMessageClosable(bool closable) {
  if (Ui.openFlags[OpenFlag::Message]) serviceWindows->SetMessageClosable(closable);
}
