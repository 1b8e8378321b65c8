/*
 * Builds the battle window and ties it to the battle. The client copies the shared palette's
 * colours, reads the centre panel's picture and registers itself as the active view and as the
 * field and siege screens. It steps the battle on a timer between Create and Destroy.
 * RunBattleWindow runs the frame modally, then asks the client to rethrow a failure. The frame
 * remembers its place and refuses the system close.
 */
#include "war/window/battle_window.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "gfx/field_dib.h"
#include "gfx/picture_needs.h"
#include "model/game_state.h"
#include "platform/dib.h"

namespace {

constexpr const char* PanelPictureFile = ".\\FIELD\\BATTLE.BMP";
// Three 320 x 128 action pictures, copied 1:1 into the centre panel.
constexpr PictureNeeds PanelPictureNeeds = AtLeast(320, 388);
constexpr uint32_t White = 0x00FFFFFF;

}  // namespace

BattleClient::BattleClient(TWindow* parent, const char* title) : TWindow(parent, title) {
  // Copied once, so a field made later starts with these colours, not with what the shared palette
  // holds then.
  if (::Game.palette) BitMap::CopyPaletteColours(openingColours, 0, *::Game.palette, 0, 256);
  panelPicture = &Command().ReadKeptPicture(PanelPictureFile, PanelPictureNeeds);
  for (Label& label : labels) label = {{}, White};
  for (Caption& caption : captions) caption = {0, 0, {}};
  active = this;
  // From here the rules draw on and ask through this window.
  SetFieldPlayer(this);
  SetFieldScreen(this);
  SetSiegeScreen(this);
}

FieldDib& BattleClient::Field() {
  if (!field) {
    field = std::make_unique<FieldDib>(Width, FieldHeight);
    for (int i = 0; i < openingColours.NumColors(); ++i) field->SetColor(i, openingColours.Color(i));
  }
  return *field;
}

BattleClient::~BattleClient() {
  // Called here too, so the timer is killed before the window goes.
  Destroy();
  // Only a window still active unregisters, so a newer window that took over keeps its
  // registration.
  if (active == this) {
    active = nullptr;
    SetFieldPlayer(nullptr);
    SetFieldScreen(nullptr);
    SetSiegeScreen(nullptr);
  }
}

void BattleClient::Create() {
  TWindow::Create();
  // The timer starts only once the window exists, and each tick runs one Step.
  SetTimer(TimerId, TimerMs);
}

void BattleClient::Destroy() {
  TWindow::Destroy();
  KillTimer(TimerId);
}

void BattleClient::EvTimer(unsigned timerId) {
  if (timerId == TimerId) Step();
}

TGxMDIClient& BattleClient::Game() { return *FindGameObject(this); }

void BattleClient::CloseView(bool finished) { TopWindow()->CloseWindow(finished ? IDOK : IDCANCEL); }

void RunBattleWindow(TGxMDIClient& game) {
  // The frame lives on the stack for the modal run.
  BattlePalette palette(&game, "合戦");
  game.battlePalette = &palette;
  palette.Execute();
  palette.Client().RethrowFailure();
}

BattlePalette::BattlePalette(TWindow* parent, const char* title, BattleClient* client)
    : TFloatingFrame(parent, title, client ? client : new BattleClient(nullptr, "")) {
  Attr().visible = false;
  SetCloseBox(false);
  const TSize clientSize(BattleClient::Width, BattleClient::Height);
  SetClientSize(clientSize);
  PalettePos& pos = Ui.palettePos[PaletteSlot::Battle];
  // The frame first opens at its owner's top-left, or at (0, 0) without a parent. After that it
  // opens where EvMove last stored.
  if (pos.x == PalettePos::NeverPlaced) {
    const TRect owner = parent ? parent->GetWindowRect() : TRect();
    pos = {owner.left, owner.top};
  }
  MoveWindow(TRect(TPoint(pos.x, pos.y), WindowSizeFor(clientSize)));
}

void BattlePalette::EvMove(const TPoint& topLeft) { Ui.palettePos[PaletteSlot::Battle] = {topLeft.x, topLeft.y}; }

// SC_CLOSE, with the low four bits masked off, is reported as handled so the close is swallowed.
// Other commands go on.
bool BattlePalette::EvSysCommand(int command) { return (command & 0xFFF0) == SC_CLOSE; }
