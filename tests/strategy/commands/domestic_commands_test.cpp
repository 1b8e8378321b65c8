// The player's domestic commands, each from its start through its real corps list: 治水開墾,
// 楽市楽座 and 鉱山開発 ask, carry the work out and close; 領内移動 moves a corps to a castle clicked
// on the province map, switching provinces on the way when the castle lies in another one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "model/battle_work.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/qt/window_host.h"
#include "support/list_world.h"
#include "support/player_clicks.h"
#include "support/world_snapshot.h"
#include "tests/support/tiny_world_names.h"
#include "ui/confirm.h"
#include "windows/domestic_list_clients.h"
#include "windows/province_map_palette.h"

namespace {


constexpr uint8_t OwariProvince = 0, MinoProvince = 1;
// The player's castles: 1 熱田 (over the sea from 清洲), 2 清洲 (corps 64), 3 那古野 (corps 66) in
// 尾張; 7 in 美濃, reached from 那古野.
constexpr uint16_t AtsutaCastle = 1, Mino7 = 7;
constexpr uint16_t Shibata = 64;  // the corps of the head and three retainers, entry 0 of the list

// Every province's castles on its map, each on its own 3 x 3 cells, so a click on an icon picks it.
void WriteProvinceMaps(const GameFolder& folder) {
  // One record per province, each written whole as raw bytes below; a province's castles take its
  // first marker slots, at most 6, in castle order.
  std::vector<ProvinceMapRecord> blocks(ProvinceCount);
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    // Every slot first names no castle, so a province with fewer than 6 castles leaves its unused
    // slots with no icon to hit.
    for (CastleMarker& marker : blocks[p].markers) marker = {NoCastle, 0, 0};
    // Icons sit 6 cells apart on row 20: the first at x8 4, the second at 10, the third at 16,
    // leaving 3 empty cells between neighbours.
    for (uint16_t c = Provinces[p].firstCastle, i = 0; c <= Provinces[p].lastCastle && i < 6; ++c, ++i)
      blocks[p].markers[i] = {c, static_cast<uint8_t>(4 + 6 * i), 20};
  }
  // The records go end to end with no header, since ReadFocusBlock reads a province's block at
  // province × sizeof ProvinceMap.
  std::vector<uint8_t> bytes(blocks.size() * sizeof(ProvinceMapRecord));
  std::memcpy(bytes.data(), blocks.data(), bytes.size());
  folder.Write("SENZYUTU.BIN", bytes);
}

class DomesticCommands : public list_world::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    // The maps are written before Prepare, whose ReadFocusBlock reads them.
    WriteProvinceMaps(folder);
    Prepare();
  }
  // The list world afresh, with a purse, land to work, and castles to move to.
  void Prepare() {
    // BuildListWorld resets the tables, so each test case can call Prepare again for a fresh
    // world.
    list_world::BuildListWorld();
    HouseRecord& h = Player();
    h.rank = 0, h.cp = 10, h.money = 500, h.mobilisation = 1;  // a route then costs its distance
    ProvinceRecord& q = Provinces[OwariProvince];
    // Koku 300 of 600 and mine 4 of 20 leave room for irrigation and mining to grow.
    q.koku = 300, q.kokuMax = 600, q.residents = 64, q.mine = 4, q.mineMax = 20;
    for (uint16_t c : {AtsutaCastle, Mino7}) Castles[c].ownerHouse = 1;
    list_world::SetName(Castles[Mino7].name, sizeof Castles[Mino7].name, "  苗木");
    // Kiyosu and Nagoya are linked both ways at distance 20, and Nagoya and castle 7 at 10, so a
    // move from Kiyosu to castle 7 costs 20 + 10 = 30, as its question shows.
    Castles[KiyosuCastle].links[0] = MakeLinkWord(NagoyaCastle, 20, false);
    // The true third argument marks the Atsuta link as the sea route that the typhoon case closes.
    Castles[KiyosuCastle].links[3] = MakeLinkWord(AtsutaCastle, 5, true);
    Castles[NagoyaCastle].links[0] = MakeLinkWord(KiyosuCastle, 20, false);
    Castles[NagoyaCastle].links[1] = MakeLinkWord(Mino7, 10, false);
    Castles[Mino7].links[0] = MakeLinkWord(NagoyaCastle, 10, false);
    // Relations are marked after the ownership and link changes above, so the castle relations see
    // them.
    MarkCastleRelations(1);
    Game.curProvince = OwariProvince;
    Ui.openFlags[OpenFlag::MapChild] = 1;
    // This loads Owari's block into ProvinceMap, which ClickCastle searches for icons.
    ReadFocusBlock();
  }
  static HouseRecord& Player() { return Houses[1]; }
  void ReadFocusBlock() {
    // The offset picks the current province's record out of the file written in SetUp.
    Client().Sequencer().ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap,
                                    Game.curProvince * sizeof ProvinceMap);
  }

  void Start(uint8_t command) {
    // commandBusy is set before DoCommand, as the command palette would; the tests check it is
    // back at 0 once the list closes.
    Ui.commandBusy = 1;
    Game.commandId = command;
    Client().DoCommand(command);
  }
  // Both the open flag and the palette must be present: one without the other does not count as an
  // open list.
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }
  // A click on a visible line, as the player gives it.
  void ClickLine(int line, bool right = false) {
    const TPoint at{100, 30 + 20 * line};
    // A right click sends both down and up, as the left click does.
    if (right) {
      List().EvRButtonDown(0, at);
      List().EvRButtonUp(0, at);
    } else {
      List().EvLButtonDown(0, at);
      List().EvLButtonUp(0, at);
    }
    // One loop pass lets the work posted by the click run before the test looks.
    OneLoopPass();
  }
  SenClient& Map() const { return Client().senPalette->Client(); }
  // A click on a castle's icon on the province map.
  void ClickCastle(uint16_t castle) {
    // Only castles of the province now in ProvinceMap can be found, so a test must switch
    // provinces before clicking a castle elsewhere.
    for (const CastleMarker& marker : ProvinceMap.markers)
      if (marker.castle == castle) {
        // x8 and y8 count 8-pixel cells, and the +10 lands inside the icon's 3 × 3 cell block.
        Map().EvLButtonUp(0, {marker.x8 * 8 + 10, marker.y8 * 8 + 10});
        OneLoopPass();
        return;
      }
    ADD_FAILURE() << "castle " << castle << " has no icon on the province map";
  }
  int32_t MarkMode() const { return Map().markMode; }
  static std::string Said() { return LastMessage.text; }
  int Questions() const {
    // The count covers every dialog captioned 確認 since the fixture began, so tests compare it with
    // a count taken just before the click.
    return static_cast<int>(std::count(modals.Captions().begin(), modals.Captions().end(), "確認"));
  }
  static bool NoCastleMarked() {
    return std::all_of(std::begin(Castles), std::end(Castles), [](const CastleRecord& c) { return c.mapMark == 0; });
  }
  // The next confirmation is answered with the button; its question is kept.
  void Answer(int button) {
    // The handler serves only the next modal; it records the text of control 1000, the question,
    // before pressing the button.
    modals.Then([this, button](ModalRun& run) {
      EXPECT_EQ(run.resourceId, ConfirmDialogId);
      auto& dialog = static_cast<TDialog&>(run.window);
      questions.push_back(dialog.ControlText(1000));
      dialog.PressButton(button);
    });
  }
  std::vector<std::string> questions;
  // The cast holds only while the 領内移動 list is the open one.
  Com32ListClient& MoveList() const { return static_cast<Com32ListClient&>(List()); }
};

// ---- 治水開墾, 楽市楽座, 鉱山開発

TEST_F(DomesticCommands, EachWorkOpensItsCorpsListWithItsCosts) {
  struct Case {
    uint8_t command;
    const char* title;
    uint16_t costUnit, cpUnit;
    uint8_t uiMode;
  };
  const Case cases[] = {
      {28, "軍団一覧(治水開墾)", 50, 2, 2},
      {29, "軍団一覧(楽市楽座)", 0, 1, 2},
      {30, "軍団一覧(鉱山開発)", 20, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // uiMode is reset so each case shows the mode its own command sets.
    Game.uiMode = 0;
    Start(c.command);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Client().listPalette->Title(), c.title);
    EXPECT_EQ(+Game.costUnit, c.costUnit);
    EXPECT_EQ(+Game.cpUnit, c.cpUnit);
    // The totals start at zero, unlike 領内移動's, which start at one move's fee and cp.
    EXPECT_EQ(+Game.costTotal, 0);
    EXPECT_EQ(+Game.cpTotal, 0);
    EXPECT_EQ(Game.uiMode, c.uiMode);
    EXPECT_EQ(Said(), "どの軍団に実行させますか");
    EXPECT_EQ(+Game.listRows[0].id, Shibata);
    EXPECT_EQ(MarkMode(), MarkMode::ListCorps);
    // The finish button must close the list and clear commandBusy, or the next case would start
    // inside a busy command.
    List().finishButton->Click();
    OneLoopPass();
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Ui.commandBusy, 0);
  }
}

TEST_F(DomesticCommands, IrrigationDeclinedKeepsTheListWithNothingPaid) {
  Start(28);
  // The snapshot is taken after Start, so only the click and its declined question are checked for
  // changes.
  const WorldSnapshot before;
  const ProvinceRecord province = Provinces[OwariProvince];
  Answer(IDCANCEL);
  ClickLine(0);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(questions.back(), "    織田信長  軍団に、実行させます");
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(+Game.costTotal, 0);
  EXPECT_EQ(+Game.cpTotal, 0);
  EXPECT_EQ(Game.listRows[0].state & RowPicked, 0);
  EXPECT_TRUE(before.Unchanged());
  // The province is compared byte for byte, as the snapshot is taken separately from it.
  EXPECT_EQ(std::memcmp(&province, &Provinces[OwariProvince], sizeof province), 0);
}

// Corps 64's politics rating is (86 + 82) / 20 = 8; the draw of 10 + Random(20) runs from 10 to 30.
TEST_F(DomesticCommands, IrrigationPaysMarksAndGrowsTheLand) {
  struct Case {
    const char* name;
    uint16_t koku, kokuMax;
    uint8_t residents;
    int leastGain, mostGain;
  };
  // With rating 8 and a draw of 10 to 30, the gain runs from 50 × 8 × 2 × 10 / 1000 = 8 to 24
  // koku.
  const Case cases[] = {
      {"at half its cap", 300, 600, 64, 50 * 8 * 2 * 10 / 1000, 50 * 8 * 2 * 30 / 1000},
      {"one below its cap", 599, 600, 64, 0, 0},
      {"residents at 100", 100, 600, 100, 8, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    ProvinceRecord& q = Provinces[OwariProvince];
    // The case's values are set after Prepare, which overwrote them.
    q.koku = c.koku, q.kokuMax = c.kokuMax, q.residents = c.residents;
    Start(28);
    Answer(IDOK);
    ClickLine(0);
    EXPECT_FALSE(ListOpen()) << "a carried-out work closes its list";
    EXPECT_EQ(Ui.commandBusy, 0);
    EXPECT_EQ(+Player().cp, 8);
    // The price is 2 cp and 50 money for one corps: 10 − 2 = 8 and 500 − 50 = 450.
    EXPECT_EQ(+Player().money, 450);
    EXPECT_EQ(q.floodWorkDone, 1);
    EXPECT_TRUE(Corps[Shibata].flags & CorpsFlag::Acted);
    EXPECT_GE(+q.koku, c.koku + c.leastGain);
    // Capping at kokuMax makes the 599 case exact: min(599 + 0, 600) leaves 599.
    EXPECT_LE(+q.koku, std::min<int>(c.koku + c.mostGain, c.kokuMax));
    EXPECT_LE(q.residents, 100);
    // Residents must rise, except at 100, where min(100, 99) lets them stay at 100.
    EXPECT_GT(q.residents, std::min<int>(c.residents, 99));
    EXPECT_EQ(Game.uiMode, 1);
  }
}

TEST_F(DomesticCommands, AnActedCorpsIsRefusedAndChangesNothing) {
  // 領内移動 (32) refuses an acted corps just as the three works do.
  for (uint8_t command : {28, 29, 30, 32}) {
    SCOPED_TRACE(+command);
    Prepare();
    // The flag is set before Start, so the list is built with the corps already acted.
    Corps[Shibata].flags = CorpsFlag::Acted;
    Start(command);
    const WorldSnapshot before;
    ClickLine(0);
    EXPECT_EQ(Said(), "行動済みです");
    EXPECT_EQ(Questions(), 0);
    EXPECT_TRUE(before.Unchanged());
    ASSERT_TRUE(ListOpen());
    List().finishButton->Click();
    OneLoopPass();
  }
}

// With every general of corps 64 at politics 40 its rating is 4; at 50 it is 5.
TEST_F(DomesticCommands, TheMarketRefusesInItsOrderAndPricesByPolitics) {
  struct Case {
    const char* name;
    uint8_t politics, town, townMax, actionCount;
    uint32_t money;
    const char* said;
    uint16_t price;  // when taken
  };
  // The cases are ordered by refusal: with no money the money message comes first even though the
  // castle is done; with the castle done, the town's full size is not what is reported.
  const Case cases[] = {
      {"no money, castle done", 40, 30, 90, 1, 2, "残金が、足りません", 0},
      {"castle done, town full", 40, 90, 90, 1, 500, "  清洲城の楽市楽座は、実行済みです", 0},
      {"no castle town", 40, 0, 0, 0, 500, "  清洲城には、城下町がありません", 0},
      {"town at its cap", 40, 90, 90, 0, 500, "  清洲城の町規模は、すでに最大です", 0},
      {"town 30, politics 4", 40, 30, 90, 0, 500, nullptr, 3},
      {"town 30, politics 5", 50, 30, 90, 0, 500, nullptr, 1},
      {"the price just affordable", 40, 30, 90, 0, 3, nullptr, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    for (uint16_t g : {10, 11, 12, 13}) Generals[g].politics = c.politics;
    CastleRecord& k = Castles[KiyosuCastle];
    k.town = c.town, k.townMax = c.townMax, k.actionCount = c.actionCount;
    Player().money = c.money;
    // The message is cleared so a case cannot pass on the text left by the one before.
    std::memset(&LastMessage, 0, sizeof LastMessage);
    Start(29);
    const int asked = Questions();
    if (c.said) {
      const WorldSnapshot before;
      ClickLine(0);
      EXPECT_EQ(Said(), c.said);
      EXPECT_EQ(Questions(), asked);
      EXPECT_TRUE(before.Unchanged());
      List().finishButton->Click();
      OneLoopPass();
      continue;
    }
    Answer(IDOK);
    ClickLine(0);
    EXPECT_EQ(Questions(), asked + 1);
    EXPECT_EQ(questions.back(), "    織田信長  軍団に  清洲城で、\n実行させます");
    EXPECT_FALSE(ListOpen());
    // The price is 3 at politics 4 and 1 at politics 5; with exactly 3 money the case still goes
    // ahead and leaves 0.
    EXPECT_EQ(+Player().money, static_cast<int>(c.money - c.price));
    EXPECT_EQ(+Player().cp, 9);
    EXPECT_EQ(k.actionCount, 1);
    EXPECT_GT(k.town, c.town);
    EXPECT_LE(k.town, k.townMax);
  }
}

TEST_F(DomesticCommands, AMineGrowsAndTheListCloses) {
  // At 19 of 20 any gain meets the cap, so the mine ends at exactly 20.
  Provinces[OwariProvince].mine = 19;
  Start(30);
  Answer(IDOK);
  ClickLine(0);
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Provinces[OwariProvince].mine, 20) << "at least 1, and never past the cap";
  EXPECT_EQ(Provinces[OwariProvince].mineWorkDone, 1);
  EXPECT_EQ(+Player().cp, 9);
  // Mining costs 20 money and 1 cp: 500 − 20 = 480.
  EXPECT_EQ(+Player().money, 480);
  EXPECT_TRUE(Corps[Shibata].flags & CorpsFlag::Acted);
}

// ---- 領内移動

TGxWindow& NationalMap(const TGxMDIClient& game) { return *game.MapWindow(); }

TPoint PointOf(const TGxWindow& map, int province) {
  // The national map is scanned every second pixel, and the first pixel of the province found is
  // clicked.
  for (int y = 0; y < TGxWindow::MapHeight; y += 2)
    for (int x = 0; x < TGxWindow::MapWidth; x += 2)
      if (map.ProvinceAt({x, y}) == province) return {x, y};
  ADD_FAILURE() << "province " << province << " has no land";
  return {};
}

class CorpsMoves : public DomesticCommands {
 protected:
  // 領内移動 with corps 64 picked.
  void PickShibata() {
    Start(32);
    ASSERT_TRUE(ListOpen());
    ClickLine(0);
    // A picked corps clears waitingForCorps; the move then waits for a castle.
    ASSERT_EQ(MoveList().waitingForCorps, 0);
  }
  void ClickProvince(int province) {
    TGxWindow& map = NationalMap(Client());
    map.EvLButtonUp(0, PointOf(map, province));
    OneLoopPass();
  }
  // Back to picking a corps in the province the command began in.
  void ExpectWaitingForACorps() {
    // The command stays open after a refusal or a move, waiting for the next corps.
    EXPECT_EQ(MoveList().waitingForCorps, 1);
    EXPECT_EQ(MoveList().mapFollow, 1);
    EXPECT_EQ(MarkMode(), MarkMode::ListCorps);
    EXPECT_EQ(Game.curProvince, OwariProvince);
    EXPECT_TRUE(NoCastleMarked());
    EXPECT_EQ(NationalMap(Client()).leftMode, MapClickMode::None);
  }
};

TEST_F(CorpsMoves, ACorpsPickedWaitsForItsCastleWithTheReachableProvincesShown) {
  Start(32);
  ASSERT_TRUE(ListOpen());
  EXPECT_EQ(Client().listPalette->Title(), "軍団一覧(領内移動)");
  // With mobilisation 1 the unit cost is MoveFee[0], and the totals already hold one move's price
  // before any pick.
  EXPECT_EQ(+Game.costUnit, MoveFee[0]);
  EXPECT_EQ(+Game.costTotal, MoveFee[0]);
  EXPECT_EQ(+Game.cpUnit, 1);
  EXPECT_EQ(+Game.cpTotal, 1);
  EXPECT_EQ(+BattleWork.moveProvince, OwariProvince);
  EXPECT_EQ(Said(), "どの軍団を移動させますか");
  EXPECT_EQ(MoveList().waitingForCorps, 1);
  EXPECT_EQ(NationalMap(Client()).leftMode, MapClickMode::None);

  ClickLine(0);
  EXPECT_EQ(MoveList().waitingForCorps, 0);
  EXPECT_EQ(MarkMode(), MarkMode::ListCastle) << "castle clicks reach the list";
  EXPECT_EQ(+BattleWork.moveCastle, KiyosuCastle);
  EXPECT_EQ(+BattleWork.moveCorps, Shibata);
  EXPECT_EQ(Said(), "    織田信長  軍団を、どこに移動させますか");
  EXPECT_EQ(NationalMap(Client()).leftMode, MapClickMode::MoveCorps);
  // The start castle is marked 2 and a castle of another house 1; the player's Nagoya gets no
  // mark.
  EXPECT_EQ(Castles[KiyosuCastle].mapMark, 2);
  EXPECT_EQ(Castles[NagoyaCastle].mapMark, 0);
  EXPECT_EQ(Castles[IwakuraCastle].mapMark, 1);
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    EXPECT_EQ(Provinces[p].mapColour, p == OwariProvince || p == MinoProvince ? 6 : 4) << "province " << +p;

  // Rows take no left click until the castle is picked.
  ClickLine(1);
  EXPECT_EQ(+BattleWork.moveCorps, Shibata);
  EXPECT_EQ(MoveList().waitingForCorps, 0);
}

TEST_F(CorpsMoves, AMoveIsRefusedWithItsReasonOrCarriedOut) {
  struct Case {
    const char* name;
    void (*prepare)();
    uint16_t castle;
    const char* said;  // nullptr: the move is asked about and made
  };
  const Case cases[] = {
      {"a route of 100 - fatigue", [] { Corps[Shibata].fatigue = 80; }, NagoyaCastle, "那古野城までの移動はできません"},
      {"one less", [] { Corps[Shibata].fatigue = 79; }, NagoyaCastle, nullptr},
      {"not the player's", [] {}, IwakuraCastle, "  岩倉城は、我家の城ではありません"},
      {"the start castle", [] {}, KiyosuCastle, "  清洲城は、移動元です"},
      {"a sea link closed by a typhoon",
       [] {
         // The weather bit together with Kiyosu's disaster flag closes the sea link, and Atsuta's
         // route cost is then 101.
         Game.weatherFlags |= 2;
         Castles[KiyosuCastle].disasterHit = 1;
       },
       AtsutaCastle, "台風のため海路が不通です"},
      {"a full castle",
       [] {
         for (uint16_t corps : {70, 71}) {
           // Corps 70 and 71 join corps 66 at Nagoya, with generals 15 and 16 and the house's
           // corps slots 2 and 3, filling it with three corps.
           list_world::PutCorps(corps, NagoyaCastle, corps - 69, {static_cast<uint16_t>(corps - 55)});
           Houses[1].corpsList[corps - 68] = corps;
         }
       },
       NagoyaCastle, "那古野城には、すでに３軍団います"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    c.prepare();
    PickShibata();
    if (c.castle == AtsutaCastle) {
      EXPECT_EQ(Castles[AtsutaCastle].routeCost, 101);
    }
    // The corps record is copied before the click, so a refusal can be shown to change none of its
    // bytes.
    const CorpsRecord corps = Corps[Shibata];
    const int asked = Questions();
    Answer(IDOK);
    ClickCastle(c.castle);
    ASSERT_TRUE(ListOpen());
    ExpectWaitingForACorps();
    if (c.said) {
      EXPECT_EQ(Said(), c.said);
      EXPECT_EQ(Questions(), asked);
      EXPECT_EQ(std::memcmp(&corps, &Corps[Shibata], sizeof corps), 0);
      EXPECT_EQ(+Player().cp, 10);
      EXPECT_EQ(+Player().money, 500);
      // A refused move leaves Shibata first in Kiyosu's garrison.
      EXPECT_EQ(+Castles[KiyosuCastle].garrison[0], Shibata);
      List().finishButton->Click();
      OneLoopPass();
      continue;
    }
    EXPECT_EQ(Questions(), asked + 1);
    EXPECT_EQ(questions.back(), "那古野城に移動します(疲労 20)");
    EXPECT_EQ(+Corps[Shibata].castle, NagoyaCastle);
    EXPECT_EQ(+Corps[Shibata].fatigue, 99);
    EXPECT_TRUE(Corps[Shibata].flags & CorpsFlag::Acted);
    EXPECT_EQ(+Player().cp, 9);
    EXPECT_EQ(+Player().money, 500 - MoveFee[0]);
    EXPECT_EQ(Castles[KiyosuCastle].garrison[0], NoCorps) << "both garrisons stay packed";
    // Nagoya keeps 66 first and takes Shibata next, and Kiyosu's slot 0 is emptied rather than
    // left with a gap.
    EXPECT_EQ(Castles[NagoyaCastle].garrison[0], 66);
    EXPECT_EQ(Castles[NagoyaCastle].garrison[1], Shibata);
    EXPECT_EQ(Castles[NagoyaCastle].garrison[2], NoCorps);
    // The list is ordered by castle after the move, so Nagoya's corps 66 now stands in row 0.
    EXPECT_EQ(+Game.listRows[0].id, 66) << "the list is built afresh";
    List().finishButton->Click();
    OneLoopPass();
  }
}

TEST_F(CorpsMoves, ACastleInAnotherProvinceBringsItUpAndKeepsThePick) {
  PickShibata();
  const int asked = Questions();
  // PickMapCastle is called directly, the way the province map hands on a castle from another
  // province.
  List().PickMapCastle(Mino7);  // as the province map hands a castle on
  EXPECT_EQ(Questions(), asked) << "no question yet";
  EXPECT_EQ(Game.curProvince, MinoProvince);
  EXPECT_EQ(+ProvinceMap.markers[1].castle, Mino7) << "美濃's castles are on the province map";
  EXPECT_EQ(MoveList().waitingForCorps, 0);
  EXPECT_EQ(MoveList().mapFollow, 0);
  EXPECT_EQ(MarkMode(), MarkMode::ListCastle);

  Answer(IDOK);
  ClickCastle(Mino7);
  EXPECT_EQ(questions.back(), "  苗木城に移動します(疲労 30)");
  EXPECT_EQ(+Corps[Shibata].castle, Mino7);
  // The route's 30 fatigue is added, so the corps ends at 40.
  EXPECT_EQ(+Corps[Shibata].fatigue, 40);
  ExpectWaitingForACorps();
}

TEST_F(CorpsMoves, TheNationalMapSwitchesOnlyToReachableProvinces) {
  PickShibata();
  // Province 5 holds no castle of the house, so it is only picked and the focus stays in Owari.
  ClickProvince(5);  // no castle of the house: plain
  EXPECT_EQ(Game.curProvince, OwariProvince);
  EXPECT_EQ(Game.pickProvince, 5);
  ClickProvince(MinoProvince);
  EXPECT_EQ(Game.curProvince, MinoProvince);
  // mapFollow is 0 while the focus lies outside the province whose corps the list shows, and back
  // to 1 on return.
  EXPECT_EQ(MoveList().mapFollow, 0) << "the list's lines stand in another province";
  EXPECT_EQ(+ProvinceMap.markers[1].castle, Mino7);
  ClickProvince(OwariProvince);
  EXPECT_EQ(Game.curProvince, OwariProvince);
  EXPECT_EQ(MoveList().mapFollow, 1);
  EXPECT_EQ(MoveList().waitingForCorps, 0) << "the corps still waits for its castle";
}

TEST_F(CorpsMoves, ARightClickTakesThePickBack) {
  PickShibata();
  ClickProvince(MinoProvince);
  // A right click on any line, not only the picked one, takes the pick back.
  ClickLine(1, true);  // any row takes it back
  ExpectWaitingForACorps();
  EXPECT_EQ(Said(), "どの軍団を移動させますか");
  EXPECT_EQ(Game.listRows[0].state & RowPicked, 0);
  ClickLine(0);
  EXPECT_EQ(MoveList().waitingForCorps, 0) << "a corps can be picked again";
}

// The list is built afresh by castle after a move, so the moved corps changes lines: the frame the
// player's pointer left on his line must not stay there on another corps, nor its mark on the map.
TEST_F(CorpsMoves, AfterAMoveNoFrameNamesAnotherCorps) {
  Start(32);
  ASSERT_TRUE(ListOpen());
  QWidget* surface = List().Host()->Surface();
  const QPointF onShibata(100, 30);
  QMouseEvent move(QEvent::MouseMove, onShibata, surface->mapToGlobal(onShibata), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &move);
  Click(List(), onShibata);
  ASSERT_EQ(MoveList().waitingForCorps, 0);
  ASSERT_EQ(List().lines[0].framed, 1) << "the pointer framed his line";
  ASSERT_NE(Map().markerX, -1) << "and marked his castle";
  Answer(IDOK);
  // The castle is clicked through Qt events, not a direct handler call, so that the framing
  // follows the real pointer path.
  for (const CastleMarker& marker : ProvinceMap.markers)
    if (marker.castle == NagoyaCastle) Click(Map(), QPointF(marker.x8 * 8 + 10, marker.y8 * 8 + 10));
  OneLoopPass();
  ASSERT_EQ(+Corps[Shibata].castle, NagoyaCastle);
  ASSERT_EQ(+Game.listRows[0].id, 66) << "the corps of 那古野 comes first now";
  // Only framed lines are checked; each one must still name Shibata, not whichever corps the
  // rebuilt list put on that line.
  for (int line = 0; line < ListClient::LineCount; ++line) {
    if (!List().lines[line].framed) continue;
    EXPECT_EQ(+Game.listRows[Game.listTop + line].id, Shibata) << "line " << line;
  }
  EXPECT_EQ(Map().markerX, -1) << "no castle is marked for a line the pointer is not on";
}

TEST_F(CorpsMoves, ClosingTheListBringsTheFocusHomeAndClearsTheMarks) {
  PickShibata();
  ClickProvince(MinoProvince);
  List().finishButton->Click();
  OneLoopPass();
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_EQ(Game.curProvince, OwariProvince);
  // Owari's markers are back in ProvinceMap, its first slot holding the province's first castle.
  EXPECT_EQ(+ProvinceMap.markers[0].castle, Provinces[OwariProvince].firstCastle);
  EXPECT_TRUE(NoCastleMarked());
  EXPECT_EQ(NationalMap(Client()).leftMode, MapClickMode::SelectProvince);
  EXPECT_EQ(Provinces[5].mapColour, 4);
  EXPECT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 0) << "the list opened the province map, and closed it";
}

}  // namespace

namespace {

// While the move's question is open the province map is inert: a castle clicked meanwhile is not
// taken, so no second question opens inside the first.
TEST_F(CorpsMoves, TheMapTakesNoCastleWhileTheMoveIsAsked) {
  PickShibata();
  int32_t modeDuringQuestion = -1;
  int questionsDuringQuestion = -1;
  // The handler clicks Atsuta while the move's question is up, records what it sees, then
  // declines.
  modals.Then([&](ModalRun& run) {
    modeDuringQuestion = MarkMode();
    ClickCastle(AtsutaCastle);
    questionsDuringQuestion = Questions();
    static_cast<TDialog&>(run.window).PressButton(IDCANCEL);
  });
  ClickCastle(NagoyaCastle);
  EXPECT_EQ(modeDuringQuestion, MarkMode::Inert);
  // One question means the click during the question opened none of its own.
  EXPECT_EQ(questionsDuringQuestion, 1);
  EXPECT_EQ(+Corps[Shibata].castle, KiyosuCastle) << "declined";
  ExpectWaitingForACorps();
}

}  // namespace
