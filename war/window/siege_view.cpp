// The siege view: what the field surface shows while a castle the player attacks or defends is
// besieged. The texts over it are painted by the window (war/window/battle_view.cpp).
#include "gfx/field_dib.h"
#include "gfx/picture_needs.h"
#include "model/battle_work.h"
#include "model/world_tables.h"
#include "war/siege/siege_groups.h"
#include "war/window/battle_window.h"

namespace {

constexpr const char* CastlePictures = ".\\FIELD\\SIROCG.BMP";
constexpr const char* CampPictures = ".\\FIELD\\KOJO.BMP";
constexpr int CastleWidth = 144, CastleHeight = 120;
constexpr int CampWidth = 160, CampHeight = 224;
constexpr int PlayerCampLeft = 163;  // the enemy's camp is at x 0
constexpr int CastleKinds = 4;
constexpr int PanelMode = 0;  // solid black under white text

}  // namespace

void BattleClient::ShowSiegeScene() {
  Field().TileRankPattern();
  // The header over the castle, then the castle by its kind.
  Field().DrawInsetPanel(1, 2, 20, 24, PanelMode);
  const TDib castles = Command().ReadPicture(CastlePictures, AtLeast(CastleWidth * CastleKinds, CastleHeight));
  const int kind = BattleCastle().picture % CastleKinds;
  Field().BlitFrom(16, 104, castles, CastleWidth * kind, 0, CastleWidth, CastleHeight, 0);
  // The camp: the enemy's when the player defends, his own when he attacks.
  const TDib camps = Command().ReadPicture(CampPictures, AtLeast(PlayerCampLeft + CampWidth, CampHeight));
  const bool playerDefends = BattleWork.viewMode == ViewPlayerDefends;
  Field().BlitFrom(472, 168, camps, playerDefends ? 0 : PlayerCampLeft, 0, CampWidth, CampHeight, 0);
  DrawSiegeCorpsPanels();
  SetDisplayMode(1);
  Invalidate(false);
  ShowFrame();
}

void BattleClient::DrawSiegeCorpsPanels() {
  // The defenders' corps panels along the top, the attackers' along the bottom, 19 cells apart.
  for (int g = 0; g < BattleGroupCount; ++g) {
    Field().DrawInsetPanel(22 + 19 * g, 2, 19, 38, PanelMode);
    Field().DrawInsetPanel(1 + 19 * g, 60, 19, 38, PanelMode);
  }
  Field().DrawInsetPanel(22, 42, 36, 15, PanelMode);  // the captions
}

void BattleClient::ClearSiegeCaptions() {
  for (int n = 0; n < 2; ++n) SetCaption(n, 0, 0, "");
}
