#pragma once
// The world the command-list tests read, and an open list palette whose lines they read back.
//
// The player is house 1 (head 織田信長) in province 0 尾張 (castles 0-5):
// - castle 2 清洲 (the player's): corps 64, members 10 織田信長 (the head, family), 11 柴田勝家,
//   12 丹羽長秀, 13 佐久間信盛; linked to castles 3, 6 and 4;
// - castle 3 那古野 (the player's): corps 66, a newly submitted vassal corps of 14 前田利家;
// - castle 4 岩倉 (house 2): corps 67 of 21 山県昌景, and corps 68 of 22 馬場信春 lent by house 3;
// - castle 5 石山 (the independents): corps 320 of 30 (special status 2) and 31 (family of no house);
//   its first link is empty, its second leads to castle 12 in province 2.
// House 2 (head 武田信玄) also holds castle 6 稲葉山 in province 1 美濃, with corps 65.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "support/game_app.h"
#include "support/line_colours.h"
#include "support/tiny_world.h"
#include "windows/list_palette.h"

namespace list_world {

inline void SetName(char* field, size_t width, const char* name) {
  std::memset(field, 0, width);
  std::memcpy(field, name, std::min(std::strlen(name), width - 1));
}

struct GeneralSpec {
  uint16_t id;
  const char* name;  // as the data stores it: the family right-aligned in 6 bytes, the given name left
  uint16_t corps;
  uint8_t status, age, military, intellect, politics, loyalty, stipend;
  uint16_t soldiers, guns;
};

inline void PutGeneral(const GeneralSpec& s) {
  GeneralRecord& g = Generals[s.id];
  SetName(g.name, sizeof g.name, s.name);
  g.corps = s.corps;
  g.status = s.status;
  g.age = s.age;
  g.military = s.military;
  g.intellect = s.intellect;
  g.politics = s.politics;
  g.loyalty = s.loyalty;
  g.stipend = s.stipend;
  g.soldiers = s.soldiers;
  g.guns = s.guns;
}

inline void PutCorps(uint16_t corps, uint16_t castle, int slot, std::initializer_list<uint16_t> members) {
  CorpsRecord& c = Corps[corps];
  std::fill(std::begin(c.members), std::end(c.members), NoGeneral);
  std::copy(members.begin(), members.end(), c.members);
  c.castle = castle;
  Castles[castle].garrison[slot] = corps;
}

inline void BuildListWorld() {
  BuildTinyWorld(1565, 1);
  Game.playerHouse = 1;
  Game.curProvince = 0;
  Game.soldierCap = 150;
  Game.listPage = 0;
  SetName(Provinces[0].name, sizeof Provinces[0].name, "  尾張");
  SetName(Provinces[1].name, sizeof Provinces[1].name, "  美濃");
  SetName(Provinces[2].name, sizeof Provinces[2].name, "  近江");
  Provinces[0].koku = 571;
  Provinces[0].residents = 64;
  Provinces[1].koku = 540;
  Provinces[1].residents = 50;
  Provinces[2].residents = 80;

  const char* const castleNames[] = {"  熱田", "  鳴海", "  清洲", "那古野", "  岩倉", "  石山", "稲葉山"};
  for (int c = 0; c < 7; ++c) SetName(Castles[c].name, sizeof Castles[c].name, castleNames[c]);
  CastleRecord& kiyosu = Castles[2];
  kiyosu.level = 5, kiyosu.levelMax = 8, kiyosu.terrain = 3, kiyosu.provisions = 60;
  kiyosu.town = 40, kiyosu.townMax = 90;
  kiyosu.links[1] = MakeLinkWord(6, 12, false);
  kiyosu.links[2] = MakeLinkWord(4, 8, false);
  CastleRecord& nagoya = Castles[3];
  nagoya.level = 8, nagoya.levelMax = 8, nagoya.terrain = 1, nagoya.provisions = 100;
  nagoya.town = 20, nagoya.townMax = 20;
  Castles[4].relation = 1;
  Castles[6].relation = 1;
  Castles[5].links[1] = MakeLinkWord(12, 20, false);

  PutCorps(64, 2, 0, {10, 11, 12, 13});
  PutCorps(66, 3, 0, {14});
  PutCorps(67, 4, 0, {21});
  PutCorps(68, 4, 1, {22});
  PutCorps(320, 5, 0, {30, 31});
  Corps[64].morale = 80, Corps[64].fatigue = 10;
  Corps[66].morale = 60, Corps[66].fatigue = 30;
  Corps[66].flags = CorpsFlag::NewVassal;
  Corps[68].lenderHouse = 3;
  Houses[1].corpsList[1] = 66;
  Houses[2].corpsList[1] = 67;
  Houses[2].corpsList[2] = 68;
  Game.indepCorps[0] = 320;

  const GeneralSpec generals[] = {
      {10, "  織田信長  ", 64, 1, 26, 95, 88, 82, 100, 0, 120, 30},
      {11, "  柴田勝家  ", 64, 0, 38, 91, 40, 52, 85, 40, 150, 10},
      {12, "  丹羽長秀  ", 64, 0, 50, 70, 75, 86, 90, 35, 80, 80},
      {13, "佐久間信盛  ", 64, 0, 55, 65, 60, 61, 70, 30, 300, 250},
      {14, "  前田利家  ", 66, 0, 47, 84, 55, 50, 60, 20, 60, 0},
      {20, "  武田信玄  ", 65, 1, 44, 98, 92, 95, 100, 0, 200, 20},
      {21, "  山県昌景  ", 67, 0, 36, 90, 60, 55, 88, 45, 150, 30},
      {22, "  馬場信春  ", 68, 0, 50, 89, 70, 62, 92, 40, 140, 10},
      {30, "本願寺顕如  ", 320, 2, 42, 60, 80, 75, 100, 0, 250, 40},
      {31, "  下間頼廉  ", 320, 1, 27, 72, 65, 58, 100, 0, 90, 5},
  };
  for (const GeneralSpec& g : generals) PutGeneral(g);
}

inline void PutHouse(uint8_t house, uint16_t head, const char* name, uint16_t castle, uint16_t corps) {
  Houses[house].headGeneral = Houses[house].heirs[0] = head;
  Houses[house].overlord = house;
  Houses[house].corpsList[0] = corps;
  Castles[castle].ownerHouse = house;
  PutCorps(corps, castle, 0, {head});
  PutGeneral({head, name, corps, 1, 40, 70, 70, 70, 100, 0, 100, 0});
}

inline void Relate(uint8_t a, uint8_t b, uint8_t kind, int slot) {
  Houses[a].relatedHouses[slot] = b;
  Houses[a].relationKind[slot] = kind;
}

inline void GiveCastles(uint16_t first, uint16_t last, uint8_t house) {
  for (uint16_t c = first; c <= last; ++c) Castles[c].ownerHouse = house;
}

// Beside the list world: house 3 上杉 far away in 近江; house 4 北条, serving 上杉, on 熱田's road
// from 清洲; house 5 徳川, the player's vassal, on 鳴海's road from 那古野; house 6 浅井, the
// player's ally, in 近江. Houses 0 and 7-60 are destroyed. The player has 1000 in money.
inline void BuildHouseWorld() {
  BuildListWorld();
  PutHouse(3, 40, "  上杉謙信  ", 12, 70);
  PutHouse(4, 41, "  北条氏康  ", 1, 71);
  PutHouse(5, 42, "  徳川家康  ", 0, 72);
  PutHouse(6, 43, "  浅井長政  ", 13, 73);
  Castles[2].links[3] = MakeLinkWord(1, 6, false);
  Castles[3].links[1] = MakeLinkWord(0, 6, false);
  Houses[4].overlord = 3;
  Relate(3, 4, 1, 0);
  Houses[5].overlord = 1;
  Relate(1, 5, 1, 0);
  Relate(1, 6, 0, 1);
  Relate(6, 1, 0, 0);
  Houses[1].money = 1000;
  const uint8_t attitudes[] = {0, 0, 50, 10, 85, 70, 100};
  for (int h = 2; h <= 6; ++h) Houses[1].attitude[h] = attitudes[h];
  MarkCastleRelations(1);
}

// The world, the program's windows, and a plain list palette open as a command's list is.
class ListTest : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildListWorld();
    Client().Sequencer().Hold();  // the test is the player's input step
    for (CastleMarker& marker : ProvinceMap.markers) marker = {NoCastle, 0, 0};
  }
  void TearDown() override {
    if (Client().listPalette) delete Client().listPalette;
  }

  ListClient& Open(const char* title = "武将一覧") {
    Client().listPalette = new ListPalette(&Client(), title);
    Client().listPalette->Create();
    return List();
  }
  ListClient& List() const { return Client().listPalette->Client(); }
  std::string Line(int line) const { return List().lines[line].text; }
  TColor Colour(int line) const { return List().lines[line].colour; }
  // The number of rows a builder made: the entries before the first empty one.
  static int RowCount() {
    int count = 0;
    while (count < static_cast<int>(ListRowCount) && Game.listRows[count].id != 0xFFFF) ++count;
    return count;
  }
};

// Whether the list shows the client of this kind.
template <class Client>
bool Is(ListClient& client) {
  return dynamic_cast<Client*>(&client) != nullptr;
}

}  // namespace list_world
