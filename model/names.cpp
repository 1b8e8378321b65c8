/*
 * Defines the season, era, phase and rank name tables, indexed by the GameState and HouseRecord
 * fields named in the header.
 */
#include "model/names.h"

const char* const SeasonNames[4] = {"春", "夏", "秋", "冬"};
const char* const EraNames[16] = {"明応", "文亀", "永正", "大永", "亨禄", "天文", "弘治", "永禄",
                                  "元亀", "天正", "文禄", "慶長", "元和", "寛永", "正保", "慶安"};
const char* const PhaseNames[7] = {"", "更新", "軍備", "政略", "作戦", "独立", "合戦"};
const char RankNames[6][10] = {"国人    ", "豪族    ", "小大名  ", "戦国大名", "覇者    ", "天下人  "};
