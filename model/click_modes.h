#pragma once
// What a click on the national map and on the province map does: a command sets the modes it
// needs, the maps read them.

#include <cstdint>

// A click on the national map: a command sets the mode it needs for each button.
namespace MapClickMode {
constexpr int None = -1;
constexpr int SelectProvince = 5;  // left button: focus a province
constexpr int MoveCorps = 32;      // left button: 領内移動 brings a reachable province's castles up
constexpr int ProvinceInfo = 8;     // both buttons: 国情報 picks a province (left) or ends (right)
constexpr int OwnProvincesView = 10;     // right button: ends the 自国領 view
constexpr int AlliedProvincesView = 20;  // right button: ends the 同盟国 view
constexpr int VassalProvincesView = 30;  // right button: ends the 従属国 (主家) view
constexpr int GunProvincesView = 40;     // right button: ends the 鉄炮国 view
}  // namespace MapClickMode

// A click on a castle icon of the province map, and which lines of an open list get marked on it.
namespace MarkMode {
constexpr int32_t CastleInfo = 0;    // a click opens the castle's information
constexpr int32_t ListCastle = 1;    // a click picks the castle for the castle list
constexpr int32_t ListGenerals = 2;  // the highlighted general's castle is marked
constexpr int32_t ListCastles = 3;   // the highlighted castle is marked
constexpr int32_t ListCorps = 4;     // the highlighted corps' castle is marked
constexpr int32_t Inert = 5;         // clicks do nothing
constexpr int32_t ProvinceInfo = 6;  // the information view: a click opens the castle's information
}  // namespace MarkMode
