/*
 * Builds and shows the list of provinces a command can pick from. BuildProvinceList marks the
 * candidate provinces, makes one row for each province whose mark is 1, and sets that row's state
 * from ProvinceRowRefused before FinishListRows takes the rows. ShowProvinceList shows them as one
 * page: SetProvinceListItem draws each line, and the footer shows CP and cost.
 */
#include "app/gx_mdi_client.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/commands/list_row_rules.h"
#include "windows/list_palette.h"
#include "windows/list_rows.h"

void TGxMDIClient::BuildProvinceList() {
  MarkCandidateProvinces();
  ListRowWriter rows;
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    if (Provinces[p].mark != 1) continue;
    rows.Append(p)->state = ProvinceRowRefused(p);
  }
  FinishListRows(*this, rows, {7, 6, -1, 2});
}

void TGxMDIClient::ShowProvinceList() {
  // One page only: the page button of this list is disabled.
  static const char* const headers[2] = {"  国   石高 支配 支配状況 感情", "  国   石高 支配 支配状況 感情"};
  ShowWholeList(*this, headers, &TGxMDIClient::ShowProvinceRows, &TGxMDIClient::ShowProvinceFooter);
}

void TGxMDIClient::ShowProvinceRows() { ShowListLines(*this, &TGxMDIClient::SetProvinceListItem); }

void TGxMDIClient::SetProvinceListItem(int line) {
  // Page 1 draws nothing, so the text appears only on page 0.
  if (Game.listPage == 1) return;
  static const char* const dashed[2] = {"------ ---- ---- -------- ----", "------ ---- ---- -------- ----"};
  const ListRow* row = RowToDraw(*this, line, ProvinceCount, dashed);
  if (!row) return;
  char text[FormatSjisCap];
  const uint8_t id = static_cast<uint8_t>(row->id);
  const ProvinceRecord& province = Provinces[id];
  // A province with no owning house shows 勢力混在 in the holder column.
  char holder[FormatSjisCap] = "勢力混在";
  if (province.ownerHouse != NoHouse) {
    char family[7];
    CopyHouseFamilyName(family, province.ownerHouse);
    FormatSjis(holder, "%6s家", family);
  }
  // koku is shown divided by 10, and control is the player's house's figure, whatever the acting
  // house.
  FormatSjis(text, "%6s %4d %3d%% %8s %4d", NameText(province.name).text, province.koku / 10,
             ProvinceControl(id, Game.playerHouse), holder, province.residents);
  DrawListLine(*this, line, text, RowColourType(*row), false);
}

void TGxMDIClient::ShowProvinceFooter() {
  if (ListClient* list = OpenListClient(*this)) ShowCpAndCostFooters(*list);
}
