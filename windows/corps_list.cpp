/*
 * Builds and draws the corps list. BuildCorpsList gathers one row for each valid garrison corps in
 * the player's castles of the focused province, storing the member count and three ratings in the
 * row. ShowCorpsList draws the headers, rows and footer, and SetCorpsListItem formats one visible
 * line from either of two pages of columns.
 */
#include "app/gx_mdi_client.h"
#include "model/corps_rules.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/commands/list_row_rules.h"
#include "windows/list_palette.h"
#include "windows/list_rows.h"

void TGxMDIClient::BuildCorpsList() {
  ListRowWriter rows;
  const CastleRange range = FocusedProvinceCastles();
  for (uint16_t c = range.first; c <= range.last; ++c) {
    if (!PlayerOwnsCastle(c)) continue;
    for (uint16_t corps : Castles[c].garrison) {
      // Garrison entries of CorpsCount or more are skipped as empty slots.
      if (corps >= CorpsCount) continue;
      ListRow* row = rows.Append(corps);
      // A null row means the writer took no more rows; break leaves only this castle's garrison
      // loop, so later castles still try to append.
      if (!row) break;
      row->tag = CountCorpsMembers(corps);
      row->amount = CorpsMilitaryRating(corps);
      row->extraA = CorpsIntellectRating(corps);
      row->extraB = CorpsPoliticsRating(corps);
      row->state = CorpsRowStateOf(corps, Castles[c]);
    }
  }
  FinishListRows(*this, rows, {7, 6, 6, 2});
}

void TGxMDIClient::ShowCorpsList() {
  static const char* const headers[2] = {"    軍団名     武 軍 知 政 行動", "    軍団名     士気 疲労 所在城"};
  ShowWholeList(*this, headers, &TGxMDIClient::ShowCorpsRows, &TGxMDIClient::ShowCorpsFooter);
}

void TGxMDIClient::ShowCorpsRows() { ShowListLines(*this, &TGxMDIClient::SetCorpsListItem); }

void TGxMDIClient::SetCorpsListItem(int line) {
  static const char* const dashed[2] = {"-------------- -- -- -- -- ----", "-------------- ---- ---- ------"};
  const ListRow* row = RowToDraw(*this, line, CorpsCount, dashed);
  if (!row) return;
  char text[FormatSjisCap];
  const CorpsRecord& corps = Corps[row->id];
  const NameText leader = GeneralNameOf(corps.members[0]);
  // Page 0 prints the ratings stored when the list was built and whether the corps has acted; page
  // 1 reads morale, fatigue and castle from the corps record at draw time.
  if (Game.listPage == 0) {
    FormatSjis(text, "%12s %2d %2d %2d %2d %4s", leader.text, row->tag, row->amount, row->extraA, row->extraB,
               corps.flags & CorpsFlag::Acted ? "済み" : "待機");
  } else {
    // A castle id of CastleCount or more prints an empty name.
    const NameText castle = corps.castle < CastleCount ? NameText(Castles[corps.castle].name) : NameText();
    FormatSjis(text, "%12s %4d %4d %6s", leader.text, corps.morale, corps.fatigue, castle.text);
  }
  DrawListLine(*this, line, text, RowColourType(*row), true);
}

void TGxMDIClient::ShowCorpsFooter() {
  ListClient* list = OpenListClient(*this);
  // The footer is drawn only when a list client is open and the running command asks for the corps
  // cost footer.
  if (list && CommandShowsCostFooter(CostFooter::Corps)) ShowCpAndCostFooters(*list);
}
