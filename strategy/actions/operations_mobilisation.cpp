/*
 * Mobilises a house: MobiliseHouse takes MobilisationCost from CP, marks the season's mobilisation
 * and calls ApplyMobilisationLosses, which walks every province for the house's control;
 * CmdGeneralMobilisation asks the player and runs the same path.
 */
#include "strategy/actions/operations_mobilisation.h"

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"

namespace {

constexpr uint8_t FullControl = 80;

// Signed, so a loss at least as large as what is left leaves 1.
uint8_t AfterLoss(int value, int loss) { return static_cast<uint8_t>(value > loss ? value - loss : 1); }

}  // namespace

uint8_t MobilisationCost(uint8_t mobilisation) {
  // Mobilisation 0 costs 117 / 18 = 6, 99 costs 1, and 100 or more costs 0.
  return static_cast<uint8_t>(std::max(0, 117 - int{mobilisation}) / 18);
}

void MobiliseHouse(uint8_t house) {
  if (house >= HouseCount) return;
  HouseRecord& h = Houses[house];
  h.cp = static_cast<uint8_t>(std::max(0, h.cp - MobilisationCost(h.mobilisation)));
  h.mobilised = 1;
  ApplyMobilisationLosses(house);
}

void ApplyMobilisationLosses(uint8_t house) {
  if (house >= HouseCount) return;
  const HouseRecord& h = Houses[house];
  // Rank 3 at mobilisation 50 gives d = 8 x 50 x 40 / 1000 = 16; at mobilisation 100, d is 0.
  const int d = (h.rank + 5) * (100 - std::min<int>(h.mobilisation, 100)) * 40 / 1000;
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const uint8_t control = ProvinceControl(p, house);
    if (control == 0) continue;
    ProvinceRecord& province = Provinces[p];
    if (control < FullControl) {
      if (province.residents > 1) --province.residents;
      province.harvest = AfterLoss(province.harvest, d / 2);
    } else {
      province.residents = AfterLoss(province.residents, 2);
      province.harvest = AfterLoss(province.harvest, d);
    }
  }
}

void TGxMDIClient::CmdGeneralMobilisation() {
  Game.commandId = Id(CommandId::TotalMobilisation);
  std::strcpy(Game.cmdTitle, "［作戦： 総動員 ］");
  ShowMessage("");
  const uint8_t player = Game.playerHouse;
  char question[FormatSjisCap];
  FormatSjis(question, "全兵力を動員しますか(CP%2d)", MobilisationCost(Houses[player].mobilisation));
  if (ConfirmOnClient(question, " 決定 ", " 中止 ") == 0) MobiliseHouse(player);
  // The palettes are redrawn and the command ended whether the player confirms or cancels.
  RefreshDaimyoPalette();
  RefreshProvincePalette();
  EndCommand();
}
