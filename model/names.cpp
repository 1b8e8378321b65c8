#include "model/names.h"

const char* const SeasonNames[4] = {"春", "夏", "秋", "冬"};
const char* const PhaseNames[7] = {"", "更新", "軍備", "政略", "作戦", "独立", "合戦"};
const char RankNames[6][10] = {"国人    ", "豪族    ", "小大名  ", "戦国大名", "覇者    ", "天下人  "};
