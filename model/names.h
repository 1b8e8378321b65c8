#pragma once
// Names the texts of the game are made of: seasons, eras, phases and house ranks.

// 春 夏 秋 冬, by GameState.season.
extern const char* const SeasonNames[4];
// The era names, by GameState.era (明応 .. 慶安).
extern const char* const EraNames[16];
// By GameState.phase: entry 0 empty, then 更新 軍備 政略 作戦 独立 合戦.
extern const char* const PhaseNames[7];
// By HouseRecord.rank, each padded with spaces to 8 bytes.
extern const char RankNames[6][10];
