#pragma once
// The player's way into a command and its castles, as the whole-program tests take it: the command's
// button on the tab of the current phase that holds it, a castle's icon on the province map, and a
// castle there that a corps may be sent against.

#include <gtest/gtest.h>

#include <QPointF>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "support/player_clicks.h"
#include "windows/cmd_palette.h"
#include "windows/command_tables.h"
#include "windows/province_map_palette.h"

// Presses the command's button on the tab of the current phase that holds it; a failure when no tab
// holds it or its button is disabled.
inline void GiveCommand(UsrCmd& commands, uint8_t commandId) {
  for (int tab = 0; tab < UsrCmd::MaxTabs; ++tab) {
    const uint8_t group = TabGroup(Game.phase, tab);
    if (group == NoGroup) break;
    const CommandGroup& g = CommandGroups[group];
    if (commandId < g.firstId || commandId >= g.firstId + g.count) continue;
    commands.ClickTab(UsrCmd::TabControlId, tab);
    const int button = UsrCmd::FirstCommandButton + commandId - g.firstId;
    ASSERT_TRUE(commands.IsControlEnabled(button)) << "command " << +commandId << " is offered";
    commands.PressButton(button);
    return;
  }
  ADD_FAILURE() << "no tab of phase " << +Game.phase << " holds command " << +commandId;
}

// A click on the icon of a castle of the province map; a failure when the map shows no such castle.
inline void ClickCastleIcon(SenClient& map, uint16_t castle) {
  for (const CastleMarker& marker : ProvinceMap.markers)
    if (marker.castle == castle) return Click(map, QPointF(marker.x8 * 8 + 12, marker.y8 * 8 + 12));
  ADD_FAILURE() << "castle " << castle << " has no icon";
}

// The first castle of the province map that a corps of the castle `from` may be ordered against:
// not greyed, not the player's, of a house not bound to him; with acrossTheBorder, one of another
// province. NoCastle for none.
inline uint16_t AttackableCastleOnTheMap(uint16_t from, bool acrossTheBorder = false) {
  for (const CastleMarker& marker : ProvinceMap.markers) {
    const uint16_t c = marker.castle;
    if (c >= CastleCount || c == from || Castles[c].mapMark != 0) continue;
    if (acrossTheBorder && FindCastleProvince(c) == Game.curProvince) continue;
    if (Castles[c].ownerHouse != Game.playerHouse && Castles[c].relation == 1) return c;
  }
  return NoCastle;
}

// The same for the corps picked in the attack orders' list.
inline uint16_t AttackableCastleOnTheMap() {
  return AttackableCastleOnTheMap(static_cast<uint16_t>(BattleWork.orderCastle));
}
