/*
 * Gives the command list builders and line formatters their shared steps. A builder clears and
 * fills Game.listRows through ListRowWriter, then FinishListRows resets the top, sets the colour
 * entries and passes the count to the open list. Formatters fetch each visible line's row through
 * RowToDraw, colour it with RowColourType and hand the text over with DrawListLine. Every drawing
 * step goes through OpenListClient, so with no list open the table still fills but nothing is
 * drawn.
 */
#include "windows/list_rows.h"

#include "app/gx_mdi_client.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "windows/list_palette.h"

ListRowWriter::ListRowWriter() {
  // Every row is cleared, not only the ones a builder fills, so rows past the new count read as
  // empty.
  for (ListRow& row : Game.listRows) row = {NoListEntry, 0, 0, 0, 0, 0};
}

ListRow* ListRowWriter::Append(uint16_t id) {
  // At count_ 256 the table is full and the id is written nowhere.
  if (count_ >= static_cast<int>(ListRowCount)) return nullptr;
  ListRow& row = Game.listRows[count_++];
  row.id = id;
  return &row;
}

void FinishListRows(TGxMDIClient& game, const ListRowWriter& rows, const RowColourTypes& colours) {
  Game.listTop = 0;
  // Colour entries 0, 1, 2 and 7 paired with their types; a type of -1 skips its entry.
  const int entries[4][2] = {{0, colours.normal}, {1, colours.refused}, {2, colours.other}, {7, colours.picked}};
  for (const auto& [entry, type] : entries)
    if (type >= 0) Game.rowColours[entry] = static_cast<uint8_t>(type);
  if (ListClient* list = OpenListClient(game)) list->SetCount(rows.Count());
}

ListClient* OpenListClient(const TGxMDIClient& game) {
  // The pointer, not the open flag: a second-level list going away hands its place back to the
  // first level and refills it before the flag is set again.
  return game.listPalette ? &game.listPalette->Client() : nullptr;
}

// The command's CostFooter mask is ANDed with the list's bit, and any shared bit shows the footer.
bool CommandShowsCostFooter(uint8_t list) { return (CommandCostFooters(Game.commandId) & list) != 0; }

const ListRow* RowToDraw(const TGxMDIClient& game, int line, unsigned idLimit, const char* const (&dashed)[2]) {
  ListClient* list = OpenListClient(game);
  if (!list) return nullptr;
  const unsigned entry = Game.listTop + static_cast<unsigned>(line);
  if (line >= 0 && entry < ListRowCount && Game.listRows[entry].id < idLimit) return &Game.listRows[entry];
  // Colour type 7 draws the dashed text white, and Item itself rejects a line outside 0..9.
  list->Item(line, dashed[Game.listPage ? 1 : 0], 7);
  return nullptr;
}

int RowColourType(const ListRow& row) {
  if (row.state & RowPicked) return Game.rowColours[7];
  // The lists give classes 0-2 only; a class past the colour entries cannot be picked either.
  const unsigned rowClass = row.state & 0x7F;
  return Game.rowColours[rowClass < sizeof Game.rowColours ? rowClass : 1];
}

void DrawListLine(const TGxMDIClient& game, int line, char* text, int colourType, bool widenName) {
  // FormatFamilyName rewrites text in place, which is why text is not const.
  if (widenName) FormatFamilyName(text);
  if (ListClient* list = OpenListClient(game)) list->Item(line, text, colourType);
}

void ShowListLines(TGxMDIClient& game, void (TGxMDIClient::*item)(int line)) {
  for (int line = 0; line < ListClient::LineCount; ++line) (game.*item)(line);
}

void ShowWholeList(TGxMDIClient& game, const char* const (&headers)[2], void (TGxMDIClient::*lines)(),
                   void (TGxMDIClient::*footers)()) {
  ListClient* list = OpenListClient(game);
  if (!list) return;
  list->SetHeader(headers[Game.listPage ? 1 : 0]);
  (game.*lines)();
  (game.*footers)();
}

void ShowCpAndCostFooters(ListClient& list) {
  char text[FormatSjisCap];
  // %4d right-aligns the figure in four places: 12 reads " ＣＰ   12".
  FormatSjis(text, " ＣＰ %4d", Game.cpTotal);
  list.SetLeftFooter(text);
  FormatSjis(text, " 費用 %4d", Game.costTotal);
  list.SetRightFooter(text);
}
