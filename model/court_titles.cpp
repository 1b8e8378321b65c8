/*
 * Holds the court title names and the tiers of grantable title ids. It picks the title the court
 * grants a house from the house's prestige, its present title and who holds the capital province.
 */
#include "model/court_titles.h"

#include <algorithm>

#include "model/model_rules.h"
#include "model/world_tables.h"

const char CourtTitles[CourtTitleCount][12] = {
    "守護",     "右馬頭",     "右衛門佐", "右兵衛佐",   "侍従",       "左馬頭",     "左衛門佐",
    "左兵衛佐", "鎮守府将軍", "太宰少弐", "右近衛少将", "左近衛少将", "大膳大夫",   "奥州探題",
    "九州探題", "太宰大弐",   "政所執事", "右京大夫",   "右衛門督",   "右兵衛督",   "右近衛中将",
    "左京大夫", "左衛門督",   "左兵衛督", "左近衛中将", "関東管領",   "侍所所司",   "左大弁",
    "右大弁",   "管領",       "参議",     "右近衛大将", "中納言",     "左近衛大将", "大納言",
    "内大臣",   "右大臣",     "左大臣",   "太政大臣",   "関白",       "太閤",
};

const uint8_t TitleTiers[TitleTierCount][TitleTierWidth] = {
    {0, 0, 0, 0},     {1, 2, 3, 4},     {5, 6, 7, 8},     {9, 10, 11, 12},  {13, 14, 15, 16}, {17, 18, 19, 20},
    {21, 22, 23, 24}, {25, 26, 27, 28}, {29, 29, 29, 29}, {30, 30, 30, 30}, {31, 31, 31, 31}, {32, 32, 32, 32},
    {33, 33, 33, 33}, {34, 34, 34, 34}, {35, 35, 35, 35}, {36, 36, 36, 36}, {37, 37, 37, 37}, {38, 38, 38, 38},
};

namespace {
constexpr uint8_t CapitalProvince = 33;    // 山城
constexpr uint8_t FirstCapitalTitle = 36;  // 右大臣 and above need the capital
}  // namespace

uint8_t CourtTitleGranted(uint8_t house) {
  // house must be below HouseCount, because it indexes Houses unchecked.
  const HouseRecord& h = Houses[house];
  // For example, prestige 12 reads row 4, and prestige 30 is clamped to the last row. Prestige 8
  // or less reads TitleTiers[0][0].
  const uint8_t drawn =
      h.prestige > FirstTierPrestige
          ? TitleTiers[std::min<int>(h.prestige - FirstTierPrestige, TitleTierCount - 1)][Random(TitleTierWidth - 1)]
          : TitleTiers[0][0];
  const uint8_t old = h.courtTitle;
  // A house with no title (0xFF) that draws 右大臣 or above without the capital keeps 0xFF.
  const bool keeps =
      old == Kampaku || old == Taiko || (drawn >= FirstCapitalTitle && Provinces[CapitalProvince].ownerHouse != house);
  return keeps ? old : drawn;
}
