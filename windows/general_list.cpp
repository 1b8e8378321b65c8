/*
 * Builds and draws the general rows of the command list palette. BuildGeneralList runs
 * MarkCandidateCastles, then walks the garrison corps of each marked castle and every member slot,
 * adding one row for each general it finds. ShowGeneralList draws the two headers, the rows
 * through SetGeneralListItem and the footer through ShowGeneralFooter. Game.listPage picks the
 * columns: page 0 shows abilities, soldiers and guns, and page 1 shows age, loyalty, stipend or
 * family word, and the corps leader mark.
 */
#include "app/gx_mdi_client.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/commands/list_row_rules.h"
#include "windows/list_palette.h"
#include "windows/list_rows.h"

namespace {

// 当主 for the head of the house that owns the castle where the general's corps stands, else 世継;
// the independents have no head.
const char* FamilyWord(uint16_t general) {
  // Each lookup falls back to its "none" value when out of range: a corps index of CorpsCount or
  // more gives NoCastle, then NoHouse, and so 世継.
  const uint16_t corps = Generals[general].corps;
  const uint16_t castle = corps < CorpsCount ? Corps[corps].castle : NoCastle;
  const uint8_t owner = castle < CastleCount ? Castles[castle].ownerHouse : NoHouse;
  return owner < HouseCount && Houses[owner].headGeneral == general ? "当主" : "世継";
}

}  // namespace

void TGxMDIClient::BuildGeneralList() {
  MarkCandidateCastles();
  ListRowWriter rows;
  for (uint16_t c = 0; c < CastleCount; ++c) {
    // Only castles that MarkCandidateCastles left with listMark 1 give rows.
    if (Castles[c].listMark != 1) continue;
    for (uint16_t corpsId : Castles[c].garrison) {
      // An empty garrison place holds an index past CorpsCount and is skipped.
      if (corpsId >= CorpsCount) continue;
      const CorpsRecord& corps = Corps[corpsId];
      for (size_t slot = 0; slot < MemberSlots; ++slot) {
        const uint16_t general = corps.members[slot];
        if (general >= GeneralCount) continue;
        // Append gives null once the writer has no room; the break ends only this corps' slot
        // loop, and the castle and corps loops go on.
        ListRow* row = rows.Append(general);
        if (!row) break;
        // Slot 0 is the corps' leader; a tag of 1 shows as 軍団長 on page 1.
        row->tag = slot == 0;
        row->state = GeneralRowRefused(Generals[general], corps);
      }
    }
  }
  FinishListRows(*this, rows, {7, 6, -1, 2});
}

void TGxMDIClient::ShowGeneralList() {
  // One header for each page, Game.listPage 0 and 1, with columns in the widths of
  // SetGeneralListItem's formats.
  static const char* const headers[2] = {"    武将名     軍 知 政 兵士 鉄炮", "    武将名     齢 忠 俸禄"};
  ShowWholeList(*this, headers, &TGxMDIClient::ShowGeneralRows, &TGxMDIClient::ShowGeneralFooter);
}

void TGxMDIClient::ShowGeneralRows() { ShowListLines(*this, &TGxMDIClient::SetGeneralListItem); }

void TGxMDIClient::SetGeneralListItem(int line) {
  static const char* const dashed[2] = {"-------------- -- -- -- ---- ----", "-------------- -- -- ---- ------"};
  const ListRow* row = RowToDraw(*this, line, GeneralCount, dashed);
  if (!row) return;
  char text[FormatSjisCap];
  const GeneralRecord& general = Generals[row->id];
  const NameText name = GeneralNameOf(row->id);
  if (Game.listPage == 0) {
    // The soldiers or guns picked so far show before the command is carried out.
    const int soldiers = general.soldiers + (Game.commandId == Id(CommandId::Recruit) ? row->amount : 0);
    const int guns = general.guns + (Game.commandId == Id(CommandId::BuyGuns) ? row->amount : 0);
    FormatSjis(text, "%12s %2d %2d %2d %4d %4d", name.text, general.military / 10, general.intellect / 10,
               general.politics / 10, soldiers * 10, guns * 10);
  } else {
    // Status 0 shows age, loyalty and stipend; status 1 hides loyalty and shows FamilyWord in
    // place of the stipend; any status above 1 shows the age as "--".
    char age[FormatSjisCap] = "--", loyalty[FormatSjisCap] = "--", stipend[FormatSjisCap];
    if (general.status <= 1) FormatSjis(age, "%2d", general.age);
    if (general.status != 1) FormatSjis(loyalty, "%2d", general.loyalty / 10);
    FormatSjis(stipend, "%4d", general.stipend);
    FormatSjis(text, "%12s %2s %2s %4s %6s", name.text, age, loyalty,
               general.status == 1 ? FamilyWord(row->id) : stipend, row->tag == 1 ? "軍団長" : "------");
  }
  DrawListLine(*this, line, text, RowColourType(*row), true);
}

void TGxMDIClient::ShowGeneralFooter() {
  ListClient* list = OpenListClient(*this);
  if (!list) return;
  char text[FormatSjisCap];
  switch (Game.commandId) {
    case Id(CommandId::Recruit):
      // Recruit shows costTotal in tens of soldiers and cpTotal divided by 20 as the cost, so a
      // cpTotal of 400 shows 20; BuyGuns shows cpTotal undivided.
      FormatSjis(text, "残兵数%4d", Game.costTotal * 10);
      list->SetRightFooter(text);
      FormatSjis(text, " 費用 %4d", Game.cpTotal / 20);
      list->SetLeftFooter(text);
      break;
    case Id(CommandId::BuyGuns):
      FormatSjis(text, "残鉄炮%4d", Game.costTotal * 10);
      list->SetRightFooter(text);
      FormatSjis(text, " 費用 %4d", Game.cpTotal);
      list->SetLeftFooter(text);
      break;
    default:
      // Other commands get the CP and cost footers only when they ask for them on the general
      // list.
      if (CommandShowsCostFooter(CostFooter::Generals)) ShowCpAndCostFooters(*list);
      break;
  }
}
