#pragma once
// What the builders and formatters of the command lists share: filling GameState.listRows, the
// colour of a row, and drawing the lines of the open list.

#include <cstdint>

#include "model/command_facts.h"
#include "model/game_state.h"
#include "model/list_table.h"

class ListClient;
class TGxMDIClient;

// Fills GameState.listRows from the first row: every row is cleared first (no entry, nothing
// picked, no values), and appending stops at the table's 256 rows.
class ListRowWriter {
 public:
  ListRowWriter();
  // The next row with its id, or nullptr once the table is full.
  ListRow* Append(uint16_t id);
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

// The colour types a builder gives row classes 0, 1 and 2 and picked rows (entry 7); -1 leaves an
// entry as it was.
struct RowColourTypes {
  int normal, refused, other, picked;
};

// A builder's last step: list top 0, the row colours, the count to the open list when there is one.
void FinishListRows(TGxMDIClient& game, const ListRowWriter& rows, const RowColourTypes& colours);

// The open command list's client; none while no list is open.
ListClient* OpenListClient(const TGxMDIClient& game);

// Whether the current command's row has this list (a CostFooter bit) show its CP and cost.
bool CommandShowsCostFooter(uint8_t list);

// The row a visible line 0-9 of the open list shows (GameState.listTop + line). A line without an
// entry (past the table, past the list, or an id not below idLimit) is drawn with the page's
// dashed text in white and gives nullptr, as does every line while no list is open.
const ListRow* RowToDraw(const TGxMDIClient& game, int line, unsigned idLimit, const char* const (&dashed)[2]);
// The colour type of a row: entry 7 when picked, else the entry of its class.
int RowColourType(const ListRow& row);
// text (FormatSjisCap bytes) into a line of the open list: with widenName the general's name at its
// head is first given its display form (FormatFamilyName).
void DrawListLine(const TGxMDIClient& game, int line, char* text, int colourType, bool widenName);
// The ten lines through a kind's one-line formatter.
void ShowListLines(TGxMDIClient& game, void (TGxMDIClient::*item)(int line));
// The whole list: the header of the current page, the ten lines and the footers; nothing while no
// list is open.
void ShowWholeList(TGxMDIClient& game, const char* const (&headers)[2], void (TGxMDIClient::*lines)(),
                   void (TGxMDIClient::*footers)());
// The footers most commands show: the CP on the left, the money on the right.
void ShowCpAndCostFooters(ListClient& list);
