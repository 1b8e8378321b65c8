#include "support/tables_only.h"

#include "app/run_globals.h"
#include "support/game_app.h"
#include "support/tiny_world.h"

TablesOnlyTest::TablesOnlyTest() {
  ResetRunGlobals();
  LeavePlayersBattlesToTheComputer();  // as every whole-program test starts
  BuildEmptyWorld();
}
