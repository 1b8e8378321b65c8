/*
 * Defines the era, gun market, fee and region tables, and two look-ups that clamp an out-of-range
 * level or rank to the table's last row.
 */
#include "model/season_tables.h"

// End years rise down the table, and 慶安's 9999 lies beyond every other entry's end.
const EraEntry EraTable[EraCount] = {
    {"明応", 1501, 1}, {"文亀", 1504, 1}, {"永正", 1521, 2}, {"大永", 1528, 2}, {"亨禄", 1532, 2}, {"天文", 1555, 3},
    {"弘治", 1558, 1}, {"永禄", 1570, 1}, {"元亀", 1573, 2}, {"天正", 1592, 3}, {"文禄", 1596, 3}, {"慶長", 1615, 2},
    {"元和", 1624, 1}, {"寛永", 1644, 3}, {"正保", 1648, 1}, {"慶安", 9999, 0},
};

// Rows 0 and 1 sell no guns; from row 2 the CP falls while count and money grow with the level.
const GunRow GunTable[GunLevelCount] = {
    {0xFFFF, GunsNotForSale, 0, 0},
    {1545, GunsNotForSale, 0, 0},
    {1550, 8, 1, 10},
    {1555, 7, 2, 20},
    {1560, 6, 3, 30},
    {1565, 5, 4, 40},
    {1570, 4, 5, 50},
    {1575, 3, 10, 60},
    {1580, 3, 15, 70},
    {1585, 3, 20, 80},
    {1590, 3, 25, 90},
    {1595, 3, 30, 100},
    {0xFFFF, 3, 40, 120},
};

// For example, a level of 13 or more reads row 12.
const GunRow& GunRowOf(uint8_t level) { return GunTable[level < GunLevelCount ? level : GunLevelCount - 1]; }

const RankFees InfoFees = {5, 10, 20, 30, 50, 100};
const RankFees StipendFee = {1, 2, 3, 5, 10, 15};
const RankFees MoveFee = {1, 2, 3, 5, 10, 20};
const RankFees EnvoyFee = {10, 20, 30, 50, 100, 200};
const RankFees SubordinationFee = {20, 40, 60, 100, 200, 500};
const RankFees VassalageFee = {20, 40, 60, 100, 150, 200};
const RankFees BreakFee = {10, 20, 30, 50, 70, 100};
const RankFees OpsCostPct = {0, 5, 10, 15, 20, 25};

// For example, rank 9 pays fees[5], the highest fee.
uint16_t RankFee(const RankFees& fees, uint8_t rank) { return fees[rank < RankCount ? rank : RankCount - 1]; }

const uint8_t RankCpBonus[RankCount] = {1, 2, 5, 8, 11, 15};

// 東北, 関東, 東海, 甲信, 北陸, 近畿, 山陰, 山陽, 四国, 九州.
const ProvinceRange RegionProvinceRanges[RegionCount] = {
    {0, 4}, {4, 8}, {12, 8}, {20, 4}, {24, 6}, {30, 10}, {40, 7}, {47, 7}, {54, 5}, {59, 9},
};
