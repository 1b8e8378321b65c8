/*
 * Turns the events of the field battle into notices, sounds and redraws. The text-only functions
 * return early unless BattleWatched holds. The drawing functions go through WatchedScreen, which
 * gives the screen stored by SetFieldScreen only while the battle is watched, so with no screen
 * stored they do nothing. Each text is built with FormatSjis into a fixed buffer from a format
 * here. It is then passed to BattleNoticeAbout, tied to a side, or to BattleNotice.
 */
#include "war/field/field_notices.h"

#include <cstring>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "war/battle/battle_notices.h"
#include "war/battle/battle_view.h"
#include "war/field/field_battle.h"
#include "war/field/field_screen.h"
#include "war/field/unit_label.h"
#include "war/siege/siege_groups.h"

namespace {

// By BattleWork.weather, and by its effect.
constexpr const char* WeatherNames[] = {"快晴", "曇天", "雨天", "大雨", "朝霧", "濃霧", " 雪 "};
// Indexed by weatherEffect masked to 0-3, while WeatherNames is indexed by the weather kind taken
// mod 7.
constexpr const char* WeatherTexts[] = {"晴れています", "雨が降っています", "霧が出ています", "雪が降っています"};
// Indexed by the side's formation taken mod FormationCount, so any stored value stays inside the
// array.
constexpr const char* FormationNames[FormationCount] = {" 横  陣 ", "鶴翼の陣", "魚鱗の陣", " 右斜陣 ", " 左斜陣 "};
// Between rounds the weather can only clear or turn to rain.
constexpr uint8_t ClearEffect = 0;
// The sound of an attack; a charge's and gun fire's follow it.
constexpr int32_t StrikeSoundBase = 3;

// Generals who flee the field rather than fall, and whose fall is told so.
bool Flees(const BattleUnit& u) {
  const uint8_t status = GeneralOf(u).status;
  return status == 2 || status == 9;
}

// Stored by SetFieldScreen; nothing in this file deletes it.
FieldScreen* shownScreen = nullptr;

FieldScreen* WatchedScreen() { return BattleWatched() ? shownScreen : nullptr; }

// A text about a unit with its label, in its side's tone.
void TellUnit(uint8_t side, int unit, const char* format, const char* word = "") {
  if (!BattleWatched()) return;
  char label[16], text[FormatSjisCap];
  UnitLabel(side, unit, label);
  FormatSjis(text, format, label, word);
  BattleNoticeAbout(side, text);
}

}  // namespace

void SetFieldScreen(FieldScreen* screen) { shownScreen = screen; }

void TellAboutSide(uint8_t side, const char* format) {
  if (!BattleWatched()) return;
  char text[FormatSjisCap];
  FormatSjis(text, format, BattleWork.sides[side].name);
  BattleNoticeAbout(side, text);
}

void TellWeather() {
  FieldScreen* screen = WatchedScreen();
  if (!screen) return;
  screen->LoadBackdrop();
  BattleView::Active()->ShowFrame();
  char text[FormatSjisCap];
  // The modulus and the mask keep both indices inside the seven names and the four texts.
  FormatSjis(text, "天候は、%4sです(%s)", WeatherNames[BattleWork.weather % 7],
             WeatherTexts[BattleWork.weatherEffect & 3]);
  BattleNotice(text);
}

void TellWeatherChange() {
  FieldScreen* screen = WatchedScreen();
  if (!screen) return;
  screen->LoadBackdrop();
  // The backdrop covered every unit: each is drawn afresh over it.
  std::memset(BattleWork.shownGrid, BattleEmptyCell, sizeof BattleWork.shownGrid);
  screen->RedrawField(1);
  BattleNotice(BattleWork.weatherEffect == ClearEffect ? "  晴れました" : "雨が降りました");
}

void TellSplit(uint8_t side) {
  if (!BattleWatched()) return;
  char text[FormatSjisCap];
  FormatSjis(text, "%12sの部隊を分割します", NameText(GeneralOf(Unit(side, 0)).name).text);
  BattleNoticeAbout(side, text);
}

void TellFormation(uint8_t side) {
  if (!BattleWatched()) return;
  // The attacker deploys last: the player's own units are on the field already, and these join them.
  if (side == AttackerSide()) ShowFieldAsItStands();
  char text[FormatSjisCap];
  FormatSjis(text, "%6sは[%8s]を敷きました", BattleWork.sides[side].name,
             FormationNames[BattleWork.sides[side].formation % FormationCount]);
  BattleNoticeAbout(side, text);
}

void TellRound() {
  if (!BattleWatched()) return;
  char text[FormatSjisCap];
  // Rounds count from 0, so the number shown is one higher: round 0 is shown as 1.
  FormatSjis(text, "ＲＯＵＮＤ %2d", BattleWork.round + 1);
  BattleNotice(text);
}

void TellOrdersOf(uint8_t side) { TellAboutSide(side, "%6sの攻撃"); }

void TellFieldEnd() {
  // Any result other than these four tells nothing.
  switch (BattleWork.result) {
    case ResultAttackersWithdraw: TellAboutSide(AttackerSide(), "%8sは、退却します"); break;
    case ResultDefendersWithdraw: TellAboutSide(DefenderSide(), "%8sは、退却します"); break;
    case ResultAttackersRouted: TellAboutSide(AttackerSide(), "%8sは、敗走します"); break;
    case ResultDefendersRouted: TellAboutSide(DefenderSide(), "%8sは、敗走します"); break;
    default: break;
  }
}

void TellLineRouted(uint8_t side) { TellAboutSide(side, "%8sは、全部隊敗走しました"); }

void TellBreakthrough(uint8_t side) {
  // The text is chosen by the side number alone, not by which side attacks.
  TellAboutSide(side, side == 0 ? "%8sは、敵陣を突破しました" : "%8sは、自陣を突破しました");
}

void TellPursuitCasualty(uint8_t side, int unit) {
  const BattleUnit& u = Unit(side, unit);
  // A killed general who flees is told as fled. A wounded general who flees is told nothing.
  if (u.generalState == GeneralKilled)
    TellUnit(side, unit, Flees(u) ? "%12sは、退散しました" : "%12s様、討ち死に");
  else if (u.generalState == GeneralWounded && !Flees(u))
    TellUnit(side, unit, "%12sは、負傷しました");
}

void TellConfusion(uint8_t side, int unit) { TellUnit(side, unit, "%12s部隊は、鉄炮攻撃で大混乱をおこした"); }

void TellStrikeCasualty(uint8_t side, int unit) {
  const BattleUnit& u = Unit(side, unit);
  // Only wounded or killed generals are told. For either state, Flees chooses the fled word.
  if (u.generalState != GeneralWounded && u.generalState != GeneralKilled) return;
  const char* word = Flees(u) ? "退散" : u.generalState == GeneralKilled ? "戦死" : "負傷";
  TellUnit(side, unit, "%12sは、%4sしました", word);
}

void TellUnitRouted(uint8_t side, int unit) { TellUnit(side, unit, "%12s部隊は、敗走しました"); }

void TellComputerOrder(uint8_t side, uint8_t column, uint8_t order, uint8_t target) {
  // Indexed by the order, which the guard below keeps at ActionGuns or lower.
  static constexpr const char* Strikes[] = {"%12sの攻撃", "%12sの突撃", "%12sの鉄炮攻撃"};
  FieldScreen* screen = WatchedScreen();
  const uint8_t enemy = EnemyOf(side);
  // Nothing is told for a non-strike order (above ActionGuns), for a target past the columns or
  // for an empty target entry, so moves and rests go unannounced.
  if (!screen || order > ActionGuns || target >= BattleColumnCount || ColumnUnit(enemy, target) == BattleEmptyCell)
    return;
  TellUnit(side, ColumnUnit(side, column), Strikes[order]);
  // The panel is shown only when battleAnim is 1; the sound and the pause follow in either case.
  if (Game.battleAnim == 1) screen->ShowStrikePanel(side, column, enemy, target, order);
  BattleSound(StrikeSoundBase + order);
  BattlePause();
}

void ShowRideOff(uint8_t side, uint8_t lane, uint8_t row) {
  FieldScreen* screen = WatchedScreen();
  if (!screen) return;
  // The detached column's cell code names what rides along the lane to the side's back row.
  screen->RideOffAlongLane(lane, row, CellCode(side, BattleDetachedColumn), BackRow(side));
}

void ShowFieldAsItStands() {
  FieldScreen* screen = WatchedScreen();
  if (!screen) return;
  // A panel kind of -1 means that no panel is shown.
  if (screen->PanelKind() != -1) screen->HideStrikePanel();
  for (uint8_t side = 0; side < BattleSideCount; ++side)
    for (int column = 0; column < FormationColumns; ++column) screen->DrawColumn(side, column);
  screen->RedrawField(0);
}
