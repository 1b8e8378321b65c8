#include "app/gx_app.h"

#include <optional>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/format_sjis.h"
#include "platform/help_viewer.h"
#include "platform/process.h"
#include "resources/resource_ids.h"

namespace {
constexpr const char* MainHelp = ".\\TORVA.HLP";
constexpr const char* BrowserHelp = ".\\TALVENA.HLP";
// The main frame's size before the player moves it: room for the map and the palettes around it.
constexpr TRect MainFrameRect(0, 0, 1024, 720);

TGxMDIClient* GameObject(TApplication& app) {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(app.GetMainWindow());
  return frame ? &static_cast<TGxMDIClient&>(frame->GetMDIClient()) : nullptr;
}

// Opens a help file in the viewer. A file that cannot be opened is told to the player, as a
// window system's help viewer tells it, with the game's steps held while he reads it.
bool OpenHelp(TApplication& app, const char* file, int context) {
  if (Help().Open(file, context)) return true;
  char text[FormatSjisCap];
  FormatSjis(text, "%sはオープン出来ません", file);
  std::optional<SequencerPause> held;
  if (TGxMDIClient* game = GameObject(app)) held.emplace(game->Sequencer());
  MessageBox(nullptr, text, "ヘルプ", MB_OK);
  return false;
}
}  // namespace

TGxApp::TGxApp() : TApplication("Torvane ～Talvena～") { RegisterGameResources(); }

TGxApp::~TGxApp() = default;

void TGxApp::InitMainWindow() {
  auto* client = new TGxMDIClient();
  auto* frame = new TDecoratedMDIFrame(Name().c_str(), MenuMain, *client);
  frame->SetIcon(IconMain);
  frame->Attr().rect = MainFrameRect;
  // The frame starts hidden; it is shown once a game has been chosen.
  frame->Attr().visible = false;
  SetMainWindow(frame);
}

// Music sounds only while the game is the active application: it stops on leaving, keeping its
// track, and that track starts again from its beginning on return.
void TGxApp::EvActivateApp(bool active) {
  Ui.appActive = active ? 1 : 0;
  TGxMDIClient* client = GameObject(*this);
  if (!client) return;
  if (active) {
    if (Game.musicOn == 1) client->PlayMusic(Ui.musicTrack);
  } else if (Ui.musicTrack != -1) {
    client->SilenceMusic();
  }
}

bool TGxApp::EvCommand(int id) {
  if (id == CmHelp) {
    helpOpened = OpenHelp(*this, MainHelp, HelpContents);
    return true;
  }
  if (id == CmBrowser) {
    browserOpened = OpenHelp(*this, BrowserHelp, HelpContents);
    return true;
  }
  return false;
}

bool TGxApp::CanClose() {
  if (!TApplication::CanClose()) return false;
  if (helpOpened) Help().Quit(MainHelp);
  if (browserOpened) Help().Quit(BrowserHelp);
  return true;
}

// F1 opens the help; held while a menu item is highlighted, it opens the help at that command
// instead of running it.
bool TGxApp::ProcessAppMsg(const TAppMessage& message) {
  using Kind = TAppMessage::Kind;
  switch (message.kind) {
    case Kind::KeyDown:
      if (message.key == VK_F1 && !message.shift) {
        OpenHelp(*this, MainHelp, HelpContents);
        return true;
      }
      if (helpMode && message.key == VK_ESCAPE) {
        helpMode = 0;
        return true;
      }
      return false;
    case Kind::MenuIdle:
      if (!IsKeyDown(VK_F1)) return false;
      helpMode = 1;
      PostReturnToMenu();
      return true;
    case Kind::Command:
      if (!helpMode && !IsKeyDown(VK_F1)) return false;
      helpMode = 0;
      OpenHelp(*this, MainHelp, message.id);
      return true;
    case Kind::MouseMove:
    case Kind::InitMenu: return helpMode != 0;
    default: return false;
  }
}

int OwlMain(int argc, char** argv) {
  CaptureProgramDirectory();
  RunProgramAndWait(".\\OP.EXE", argc, argv);
  try {
    TGxApp app;
    return app.Run();
  } catch (...) {
    MessageBox(nullptr, "アプリケーションを終了します", "アプリケーションエラー", MB_OK);
    return 0;
  }
}
