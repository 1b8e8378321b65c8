#pragma once
// What a load demands of the files before they become the game: every id they hold names a record
// of its table or is that id's "none" value, and the provinces' castle ranges are sound. The rules
// index the tables with these ids unchecked, so a folder that breaks one is refused whole.

// The file of the first table (or SYSDAT.BIN for the game state) that holds a broken id, or nullptr
// when the tables and the game state, as they stand, can be played. Reads them only.
const char* FirstFileWithBrokenIds();

// The file of the first record that contradicts another (a house's list and its corps, a garrison
// and its corps' castle, a corps and its generals, an attacker at rest: WorldLinkProblems), or
// nullptr when the records agree. The game saves only in the player's turns, when every link holds,
// so a folder that breaks one was changed outside the game. Reads the tables only.
const char* FirstFileWithContradictions();
