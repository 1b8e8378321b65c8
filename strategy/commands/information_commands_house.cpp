// 大名情報: the house grid, and the report of the house picked there with its territory on the map.
// Another house's report is espionage: 1 CP and a fee.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/castle_relations.h"
#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/names.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/information_commands.h"

using namespace information;

namespace {

constexpr uint8_t Highlighted = 2;
constexpr int16_t MapForPlayer = 0;
constexpr uint8_t FormerTitlePrestige = 15;  // a title above this lapses while the prestige is below it

// The title as the report shows it: "なし", "前" and the title when the house's prestige no longer
// bears it, or the title.
void FormatTitle(char* out, const HouseRecord& house) {
  if (house.courtTitle >= CourtTitleCount) {
    std::strcpy(out, "なし");
    return;
  }
  const uint8_t needed = TitlePrestigeRequirement(house.courtTitle);
  const bool lapsed = needed > FormerTitlePrestige && house.prestige < needed;
  FormatSjis(out, lapsed ? "前%-10s" : "  %-10s", CourtTitles[house.courtTitle]);
}

int CountRelations(const HouseRecord& house, uint8_t kind) {
  int n = 0;
  for (size_t i = 0; i < RelatedHouseSlots; ++i)
    n += house.relatedHouses[i] != NoHouse && house.relationKind[i] == kind;
  return n;
}

// What the report counts of a house: its land, castles, corps, generals and troops.
struct HouseFigures {
  long koku = 0, mine = 0, town = 0;
  int provinces = 0, castles = 0, corps = 0, generals = 0;
  unsigned long soldiers = 0, guns = 0;
};

HouseFigures CountHouse(uint8_t h) {
  HouseFigures f;
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const long control = ProvinceControl(p, h);
    f.koku += Provinces[p].koku * control / 100;
    f.mine += control * Provinces[p].mine / 100;
    f.provinces += Provinces[p].ownerHouse == h;
  }
  for (const CastleRecord& castle : Castles)
    if (castle.ownerHouse == h) {
      ++f.castles;
      f.town += castle.town;
    }
  for (uint16_t corps : Houses[h].corpsList) {
    if (corps >= CorpsCount) continue;
    ++f.corps;
    for (uint16_t member : Corps[corps].members) f.generals += member < GeneralCount;
    f.soldiers += CountCorpsSoldiers(corps);
    f.guns += CountCorpsGuns(corps);
  }
  return f;
}

// The CP a computer house disposes of: four fifths of its own and of its reserved envelopes.
int ReportedCp(uint8_t h) {
  const HouseRecord& house = Houses[h];
  if (h == Game.playerHouse) return house.cp;
  return (house.cp + house.aiMilitaryCp + house.aiPoliticsCp + house.aiCp + house.aiMoveCp + house.aiOpsCp) * 4 / 5;
}

}  // namespace

void TGxMDIClient::CmdHouseInfo() {
  if (Ui.openFlags[OpenFlag::HouseList]) return;
  SetPhaseTitle("［%4s：大名情報］");
  Windows().OpenHouseInfoGrid("大名一覧(諜報)");
  Windows().FillHouseGrid(0, 0);
  ShowPrompt("情報を見たい大名を選択して下さい");
  {
    SequencerPause pause(sequencer);
    Windows().RunHouseGrid();
  }
  EndCommand();
}

void TGxMDIClient::HouseInfoPick(uint8_t house) {
  if (house >= HouseCount || Houses[house].headGeneral == NoGeneral) return;
  if (house == Game.playerHouse) {
    if (!AskAboutPick("よろしいですか？")) return;
  } else {
    if (!CanPayEspionage(*this)) return;
    char name[16], text[FormatSjisCap];
    FormatHouseName(name, house);
    FormatSjis(text, "%8s家の情報を見るには、\nＣＰ(1)、費用(%3d)\nが必要です。よろしいですか？", name, EspionageFee());
    if (!AskAboutPick(text)) return;
    PayEspionage();
    RefreshDaimyoPalette();
  }
  // The grid gives the report its place, and takes it back afterwards.
  Windows().MoveHouseGridAside();
  ShowHouseInfo(house);
  Windows().PutHouseGridBack();
}

void TGxMDIClient::ShowHouseInfo(uint8_t b) {
  if (b >= HouseCount) return;
  const HouseRecord& house = Houses[b];
  Game.actingHouse = b;

  const HouseFigures f = CountHouse(b);
  char name[16], title[FormatSjisCap], lines[CommandWindows::HouseReportLines][FormatSjisCap];
  FormatHouseName(name, b);
  const NameText head = GeneralDisplayName(house.headGeneral);
  FormatSjis(lines[0], "%8s家 当主:%14s 総石高%4ld 領国数  %2d 城塞数 %3d 動員率    %3d%%", name, head.text,
             f.koku / 10, f.provinces, f.castles, house.mobilisation);
  FormatTitle(title, house);
  FormatSjis(lines[1], "    %8s 官位:%-12s 鉱山  %4ld 同盟大名 %1d 軍団数  %2d 兵士数 %7lu",
             house.rank < 6 ? RankNames[house.rank] : "", title, f.mine / 10, CountRelations(house, 0), f.corps,
             f.soldiers * 10);
  FormatSjis(lines[2], "    威信%2d  ＣＰ%2d  残金%6ld  町  %5ld 従属大名 %1d 武将数 %3d 鉄炮数 %7lu", house.prestige,
             ReportedCp(b), static_cast<long>(house.money), f.town, CountRelations(house, 1), f.generals, f.guns * 10);
  FormatSjis(lines[3], "%s家の支配状況", name);
  const CommandWindows::HouseReport report{{lines[0], lines[1], lines[2], lines[3]},
                                           house.overlord != b && house.overlord < HouseCount};

  MarkCastleRelations(b);
  ShowRelationProvinces(CastleRelation::Own);
  {
    SequencerPause pause(sequencer);
    Windows().RunHouseReport(report);
  }
  MarkCastleRelations(Game.playerHouse);
  Game.actingHouse = Game.playerHouse;
  RefreshInfoPalettes();
  ColourMap(Game.playerHouse, MapForPlayer);
  DrawProvince(Game.curProvince, Highlighted);
}
