#pragma once
// The military phase's tabs of the command palette, as the whole-program tests pick them.

constexpr int LevyTab = 0;    // 兵の募集, 鉄炮購入
constexpr int CorpsTab = 1;   // 軍団編成 to 武将隠居
constexpr int CastleTab = 3;  // 城の普請, 兵糧増加
