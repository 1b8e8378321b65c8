#pragma once
// The state of a run that lives in globals, each declared (and told of) where its users find it:
//
//   Game, Ui, UiChoice          model/game_state.h           the game, the interface, a modal choice
//   StartChoice, LastMessage    app/gx_mdi_client.h          the start dialog's choice, the last message
//   EventTick                   core/event_access.h          the running event's tick
//   GameOverFlag                strategy/turns/end_checks.h  a check has ended the game
//   BattleMessageTone           war/battle/battle_notices.h  the colour of the battle's texts
//   OrganizeShadowTables,
//   OrganizeLastHover           windows/organize_palette.h   the organisation windows' tables and hover
//   ParkedListRect              windows/two_level_lists.h    the corps list parked behind a second list
//   EventPictureWindow          ui/event_picture.h           the event picture on the screen
//   ListClient::hoverRow,
//   DaimListClient::hoverCell,
//   GunListClient::hoverEntry,
//   BListClient::hoverRow       windows/*.h                  the line, cell or entry a list has framed
//   the random generator        platform/runtime_random.h    drawn from before a new game seeds it
//
// Not listed, as each sets itself right: the turn walks' cursors (set at the head of every walk),
// the kept event-picture window (dropped when it belongs to another game), and the rules' caches
// (checked against the tables at every use).

// Puts every global of the list back as the program starts with it, so that a test begins from
// nothing the test before it left behind.
void ResetRunGlobals();
