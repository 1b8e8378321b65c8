// The information commands on the house world (tests/support/list_world.h): what espionage costs,
// what the province view and the house report show, how the corps and general lists order and
// answer clicks, and the map views; and that each leaves the player's map, focus and relations as
// they were.

#include "strategy/commands/information_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QWheelEvent>
#include <QStyleOptionButton>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_window.h"
#include "model/battle_work.h"
#include "model/castle_relations.h"
#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "platform/scroll_bar.h"
#include "platform/sjis_text.h"
#include "resources/resource_ids.h"
#include "support/grabbed_picture.h"
#include "support/list_world.h"
#include "support/player_clicks.h"
#include "tests/support/cell_clicks.h"
#include "windows/castle_info_palette.h"
#include "windows/daim_list_clients.h"
#include "windows/info_corps_list.h"
#include "windows/info_general_list.h"
#include "windows/info_house_palette.h"
#include "windows/province_map_palette.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace information_commands_test {

using namespace list_world;

// Builds the app with the frame shown and the house world, and sets house 1 acting in phase 2.
// With the sequencer held, the test plays the input step itself, and commandBusy starts at 1.
// Every modal's caption and text are recorded before it is handled.
class InformationCommands : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildHouseWorld();
    Game.phase = 2;
    Game.actingHouse = 1;
    Client().Sequencer().Hold();  // the test is the player's input step
    Ui.commandBusy = 1;           // as the palette sets it
    modals.Always([this](ModalRun& run) {
      captions.push_back(run.caption);
      texts.push_back(run.text);
      if (action) return action(run);
      run.window.CloseWindow(answer);
    });
  }
  TGxWindow& Map() const { return *Client().MapWindow(); }
  // Scans the national map on a 2-pixel grid and returns the first point inside the province, or
  // {-1, -1} when the province has no land there.
  TPoint PointOf(uint8_t province) const {
    for (int y = 0; y < TGxWindow::MapHeight; y += 2)
      for (int x = 0; x < TGxWindow::MapWidth; x += 2)
        if (Map().ProvinceAt({x, y}) == province) return {x, y};
    return {-1, -1};
  }
  // House 1 is the acting house set in SetUp, used here as the player's.
  HouseRecord& Player() const { return Houses[1]; }

  // Handler for each modal while set; tests set it around one command and clear it afterwards,
  // after which each modal is closed with `answer`.
  std::function<void(ModalRun&)> action;
  int answer = IDOK;
  // Captions and texts of every modal run, in order, for checks of what was asked.
  std::vector<std::string> captions, texts;
};

// ---- 国情報

TEST_F(InformationCommands, EspionageOnAProvinceCostsOneCpAndTheFeeOnlyWhenTaken) {
  // The fee depends on the player's rank; it must be above zero so the case below the fee can set
  // fee - 1.
  const uint16_t fee = RankFee(InfoFees, Player().rank);
  ASSERT_GT(fee, 0);
  // Each case sets the player's CP and money and the confirmation's answer, then gives whether the
  // view opened, the CP and money afterwards, and the opening words of the refusal.
  struct Case {
    const char* what;
    uint8_t province;  // 2 近江 is foreign; 0 尾張 holds the player's castles
    uint8_t cp;
    uint32_t money;
    int answer;
    bool viewed;
    uint8_t cpAfter;
    uint32_t moneyAfter;
    const char* refusal;  // the red message, or "" when none
  };
  // Traced for 決定: CP 3 and money 1000 against the foreign 近江 open the view and leave CP 2 and
  // money 1000 - fee; 中止 takes nothing; the player's own province opens with no CP and no money.
  const Case cases[] = {
      {"no CP, money enough", 2, 0, 5000, IDOK, false, 0, 5000, "ＣＰが足りません（必要ＣＰ  1）"},
      {"money below the fee", 2, 3, fee - 1u, IDOK, false, 3, fee - 1u, "費用が足りません（必要費用"},
      {"決定", 2, 3, 1000, IDOK, true, 2, 1000u - fee, ""},
      {"中止", 2, 3, 1000, IDCANCEL, false, 3, 1000, ""},
      {"the player's own province, with no CP", 0, 0, 0, IDOK, true, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with the focus on 尾張 and a fresh 国情報 command, which turns the map's left
    // click into province info.
    Game.curProvince = 0;
    Client().CmdProvinceInfo();
    EXPECT_EQ(Map().leftMode, MapClickMode::ProvinceInfo);
    Player().cp = c.cp;
    Player().money = c.money;
    answer = c.answer;
    captions.clear();
    bool viewed = false;
    // The view counts as seen only if the focus is on the clicked province while the view is open;
    // any other modal, such as the confirmation, gets the case's answer.
    action = [&](ModalRun& run) {
      if (dynamic_cast<InfoSenPalette*>(&run.window)) {
        viewed = Game.curProvince == c.province;
        return run.window.CloseWindow(0);
      }
      run.window.CloseWindow(answer);
    };
    // One left release over the province runs the whole check, confirmation, payment and view
    // before it returns.
    Map().EvLButtonUp(0, PointOf(c.province));
    action = nullptr;
    EXPECT_EQ(viewed, c.viewed);
    EXPECT_EQ(Player().cp, c.cpAfter);
    EXPECT_EQ(uint32_t{Player().money}, c.moneyAfter);
    // A refusal stays on the message line in red; else the prompt asks for the next province.
    EXPECT_EQ(std::string(LastMessage.text).rfind(c.refusal, 0) == 0 && LastMessage.colour == 255, *c.refusal != 0)
        << LastMessage.text;
    if (!*c.refusal) {
      EXPECT_EQ(std::string(LastMessage.text), "情報を見たい国を選択して下さい(全国地図内で右ｸﾘｯｸ:ｷｬﾝｾﾙ)");
    }
    EXPECT_EQ(Game.curProvince, 0) << "the focus is back";
    // A right release ends the command and clears commandBusy, which is set back to 1 for the next
    // case, as the palette would.
    Map().EvRButtonUp(0, {0, 0});
    EXPECT_EQ(Ui.commandBusy, 0);
    Ui.commandBusy = 1;
  }
}

TEST_F(InformationCommands, TheViewAndTheRightClickLeaveTheFocusTheBlockTheModesAndTheMapsCastleAsBefore) {
  Game.curProvince = 0;
  // Reads the first record of the province map file into ProvinceMap and keeps a copy, to show
  // afterwards that the view's reload left the focused province's block restored.
  Client().Sequencer().ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap, 0);
  const ProvinceMapRecord block = ProvinceMap;
  Client().OpenProvinceMap();
  SenClient& map = Client().senPalette->Client();
  // The map shows castle 2's information, placed where the player left it.
  map.OpenCastleInfo(2);
  // The map's own castle palette and the saved castle-info position must be unchanged once the
  // view has closed.
  SiroDataPalette* mapsCastle = map.castlePalette;
  const PalettePos castlePlace = Ui.palettePos[PaletteSlot::CastleInfo];

  Client().CmdProvinceInfo();
  EXPECT_EQ(map.markMode, MarkMode::Inert);
  int castleShown = -1;
  action = [&](ModalRun& run) {
    auto* view = dynamic_cast<InfoSenPalette*>(&run.window);
    if (!view) return run.window.CloseWindow(IDOK);
    SenClient& info = view->Client();
    // Marker 0 of the shared block is changed before the view reloads its map, so the memcmp after
    // the right click proves the block was put back.
    ProvinceMap.markers[0] = {6, 48 / 8, 64 / 8};
    info.ReloadMap();
    // Clicks the first castle of province 1 that the view's map places; a nonzero CastlePosition
    // means that castle has no place there, and the 12-pixel offset lands inside the icon.
    for (uint16_t c = Provinces[1].firstCastle; c <= Provinces[1].lastCastle; ++c) {
      int x = 0, y = 0;
      if (info.mapDib->CastlePosition(c, x, y) != 0) continue;
      Click(info, QPointF(x + 12, y + 12));
      if (info.castlePalette) castleShown = info.castlePalette->Client().castle;
      break;
    }
    run.window.CloseWindow(0);
  };
  // Enough CP for the espionage on province 1 to go ahead.
  Player().cp = 5;
  Map().EvLButtonUp(0, PointOf(1));
  action = nullptr;
  EXPECT_GE(castleShown, static_cast<int>(Provinces[1].firstCastle)) << "a castle click in the view opens 城情報";
  EXPECT_EQ(Ui.openFlags[OpenFlag::CastleInfo], 1);
  EXPECT_EQ(Ui.palettePos[PaletteSlot::CastleInfo].x, castlePlace.x);
  EXPECT_EQ(Ui.palettePos[PaletteSlot::CastleInfo].y, castlePlace.y);
  EXPECT_EQ(map.castlePalette, mapsCastle);
  EXPECT_EQ(mapsCastle->Client().castle, 2);
  EXPECT_EQ(Ui.openFlags[OpenFlag::ProvinceInfo], 0);

  // The right release ends the command; each setting checked below must be as before it.
  Map().EvRButtonUp(0, {0, 0});
  EXPECT_EQ(Game.curProvince, 0);
  EXPECT_EQ(Game.pickProvince, 0);
  EXPECT_EQ(std::memcmp(&ProvinceMap, &block, sizeof block), 0) << "the focused province's block is back";
  EXPECT_EQ(Map().leftMode, MapClickMode::SelectProvince);
  EXPECT_EQ(Map().rightMode, MapClickMode::None);
  EXPECT_EQ(map.markMode, MarkMode::CastleInfo);
  EXPECT_EQ(Ui.commandBusy, 0);
}

// A profile opened from the view is the player's to close: it outlives the view, its castle and
// corps palettes, and the command's end.
TEST_F(InformationCommands, AGeneralsProfileOpenedInTheViewStaysOpenAfterTheCommandEnds) {
  Game.curProvince = 0;
  uint16_t profiled = NoGeneral;
  bool openedInTheView = false;
  // Two nested palettes are handled: the view, where castles of 尾張 are clicked until a corps
  // palette has opened, and the corps palette, where the first member is recorded and its line
  // clicked.
  action = [&](ModalRun& run) {
    if (auto* corps = dynamic_cast<GunDataPalette*>(&run.window)) {
      profiled = corps->Client().members[0];
      Click(corps->Client(), QPointF(100, 36));  // the first member's line
      openedInTheView = Ui.openFlags[OpenFlag::Profile] != 0;
      return run.window.CloseWindow(0);
    }
    auto* view = dynamic_cast<InfoSenPalette*>(&run.window);
    if (!view) return run.window.CloseWindow(IDOK);
    SenClient& info = view->Client();
    // Stops as soon as a member was recorded; castles with no first garrison or no place on the
    // view's map are skipped.
    for (uint16_t c = Provinces[0].firstCastle; c <= Provinces[0].lastCastle && profiled == NoGeneral; ++c) {
      int x = 0, y = 0;
      if (Castles[c].garrison[0] == NoCorps || info.mapDib->CastlePosition(c, x, y) != 0) continue;
      Click(info, QPointF(x + 12, y + 12));
      // Presses the castle palette's first corps button, which opens the corps palette handled
      // above.
      if (info.castlePalette) ClickWidget(info.castlePalette->Client().CorpsButton(0).Host()->Surface(), QPointF(20, 12));
    }
    run.window.CloseWindow(0);
  };
  Client().CmdProvinceInfo();
  // The click goes through Qt at the province's map point, not straight to the map's handler.
  Click(Map(), QPointF(PointOf(0).x, PointOf(0).y));
  action = nullptr;
  Map().EvRButtonUp(0, {0, 0});
  ASSERT_NE(profiled, NoGeneral) << "a corps of the province was shown";
  EXPECT_TRUE(openedInTheView) << "the click on its first member's line opened the profile";
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_EQ(Ui.openFlags[OpenFlag::Profile], 1);
}

TEST_F(InformationCommands, TheViewsLinesTellTheProvinceAsTheActingHouseSeesIt) {
  // A bare client: FormatProvinceInfo fills its lines from the focused province without a window.
  SenClient client;
  Game.curProvince = 0;
  Provinces[0].kokuMax = 600;
  Provinces[0].harvest = 77;
  Provinces[0].mine = 35;
  Provinces[0].mineMax = 90;
  Provinces[0].troopQuality = 66;
  FormatProvinceInfo(client);
  // 石高 and 鉱山 are shown in tenths: kokuMax 600 gives 60, and mine 35 of 90 gives 3/ 9.
  EXPECT_STREQ(client.infoLines[0], "  尾張国    勢力混在  石高  57/60") << "no house holds 80 of it";
  EXPECT_STREQ(client.infoLines[1], "支配  72   収穫  77   鉱山   3/ 9");
  EXPECT_STREQ(client.infoLines[2], "住民  64   兵質  66   城数   2/ 6");
  EXPECT_EQ(Provinces[0].controlPct, 72) << "the acting house's share, kept in the record";

  // Once GiveCastles has run, the header names 織田家 in place of 勢力混在.
  GiveCastles(0, 5, 1);
  FormatProvinceInfo(client);
  EXPECT_STREQ(client.infoLines[0], "  尾張国      織田家  石高  57/60");
  // The widest figures still fit the lines, whole.
  SetName(Provinces[0].name, sizeof Provinces[0].name, "尾張国");
  // 65535 is the largest 16-bit value; every line must still stay under 40 bytes and end on a
  // whole Shift-JIS character, since a split one would turn into U+FFFD in UTF-8.
  Provinces[0].koku = Provinces[0].kokuMax = 65535;
  FormatProvinceInfo(client);
  for (const char* line : client.infoLines) {
    EXPECT_LT(std::strlen(line), 40u) << line;
    EXPECT_EQ(SjisToUtf8(line).find("\xEF\xBF\xBD"), std::string::npos) << "no half character";
  }
}

// ---- 大名情報

class HouseInformation : public InformationCommands {
 protected:
  // Clicks the house's cell on the 大名情報 grid; the report's client as it ran, copied.
  void Pick(uint8_t house) {
    // Runs 大名情報 with a hook that clicks the house's cell on the grid, copies the report's four
    // lines, its vassal button's title and the acting house while it is open, then presses its
    // ally button; `reported` stays false when no report opened.
    reported = false;
    action = [&](ModalRun& run) {
      if (auto* grid = dynamic_cast<Com08DaimListPalette*>(&run.window)) {
        Click(grid->Client(), Middle(DaimListClient::CellRect(house)));
        return run.window.CloseWindow(0);
      }
      if (auto* report = dynamic_cast<DaimInfoPalette*>(&run.window)) {
        reported = true;
        for (int i = 0; i < 4; ++i) lines[i] = report->Client().lines[i];
        master = report->Client().vassalButton->Title();
        // Taken while the report is open, to show that the reported house acts during the report
        // and house 1 again afterwards.
        acting = Game.actingHouse;
        report->Client().allyButton->Click();
        return run.window.CloseWindow(0);
      }
      run.window.CloseWindow(answer);
    };
    Client().CmdHouseInfo();
    action = nullptr;
  }
  bool reported = false;
  std::string lines[4], master;
  uint16_t acting = 0;
};

TEST_F(HouseInformation, TheOwnHouseIsFreeAnotherCostsAndADestroyedOneDoesNothing) {
  // With 3 CP: destroyed house 9 opens no report, the player's house 1 costs nothing after the
  // よろしいですか？ confirmation, and house 2 costs 1 CP and the rank fee.
  Player().cp = 3;
  Pick(9);  // destroyed
  EXPECT_FALSE(reported);
  // Only the grid's caption was recorded, so no confirmation was asked for the destroyed house.
  EXPECT_EQ(captions, (std::vector<std::string>{"大名一覧(諜報)"}));
  EXPECT_EQ(Ui.commandBusy, 0);

  texts.clear();
  Pick(1);
  EXPECT_TRUE(reported);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1], "よろしいですか？");
  EXPECT_EQ(Player().cp, 3);
  EXPECT_EQ(uint32_t{Player().money}, 1000u);

  Pick(2);
  EXPECT_TRUE(reported);
  EXPECT_EQ(acting, 2);
  EXPECT_EQ(Player().cp, 2);
  EXPECT_EQ(uint32_t{Player().money}, 1000u - RankFee(InfoFees, Player().rank));
}

TEST_F(HouseInformation, TheReportCountsTheHouseAndLeavesThePlayersRelationsAsTheyWere) {
  HouseRecord& takeda = Houses[2];
  takeda.cp = 10;
  takeda.aiMilitaryCp = 1, takeda.aiPoliticsCp = 2, takeda.aiCp = 3, takeda.aiMoveCp = 4, takeda.aiOpsCp = 5;
  takeda.prestige = 9;
  takeda.money = 4321;
  takeda.mobilisation = 40;
  takeda.courtTitle = NoCourtTitle;
  Provinces[1].koku = 540;
  Provinces[1].mine = 50;
  // Towns of 30 and 12 in castles 4 and 6 give the 町 42 of the report.
  Castles[4].town = 30;
  Castles[6].town = 12;
  // Free slots of the related houses are not relations, whatever their kind byte says.
  takeda.relatedHouses[0] = 6, takeda.relationKind[0] = 0;
  takeda.relatedHouses[1] = NoHouse, takeda.relationKind[1] = 0;
  Player().cp = 1;
  // Castle relations are saved to show that the report and its ally button leave them unchanged.
  uint8_t relationsBefore[CastleCount];
  for (size_t c = 0; c < CastleCount; ++c) relationsBefore[c] = Castles[c].relation;

  Pick(2);
  ASSERT_TRUE(reported);
  // Each province's koku is scaled by house 2's control percent and divided by 100 in integers,
  // then the sum is divided by 10; after 総石高 the figure is right-aligned to four places.
  const int koku =
      (Provinces[0].koku * ProvinceControl(0, 2) / 100 + Provinces[1].koku * ProvinceControl(1, 2) / 100) / 10;
  EXPECT_NE(lines[0].find("総石高" + std::to_string(koku).insert(0, 4 - std::to_string(koku).size(), ' ')),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("官位:なし"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("同盟大名 1"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("ＣＰ20"), std::string::npos) << "(10 + 15) x 4 / 5: " << lines[2];
  EXPECT_NE(lines[2].find("町     42"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("従属大名 0"), std::string::npos) << lines[2];
  // 家の支配状況 starts at byte 8 of the fourth line.
  EXPECT_EQ(lines[3].find("家の支配状況"), 8u);
  EXPECT_EQ(master, "[従属国]");
  for (size_t c = 0; c < CastleCount; ++c) EXPECT_EQ(Castles[c].relation, relationsBefore[c]) << c;
  EXPECT_EQ(Game.actingHouse, 1);
}

TEST_F(HouseInformation, TitleTextsAndTheOverlordsButton) {
  struct Case {
    uint8_t title, prestige;
    const char* text;
  };
  // `high` ends as the last title whose prestige requirement exceeds 15; the cases try one below
  // that requirement and exactly at it.
  uint8_t high = 0;
  for (uint8_t t = 0; t < CourtTitleCount; ++t)
    if (TitlePrestigeRequirement(t) > 15) high = t;
  const uint8_t need = TitlePrestigeRequirement(high);
  // No title reads なし; below the requirement the title is marked 前; at it, 官位: is followed by two
  // spaces and no 前.
  const Case cases[] = {
      {NoCourtTitle, 25, "官位:なし"},
      {high, static_cast<uint8_t>(need - 1), "官位:前"},
      {high, need, "官位:  "},
  };
  // Money enough for the three paid reports.
  Player().money = 100000;
  for (const Case& c : cases) {
    Houses[4].courtTitle = c.title;
    Houses[4].prestige = c.prestige;
    Player().cp = 1;
    Pick(4);  // 北条 serves 上杉
    ASSERT_TRUE(reported);
    EXPECT_NE(lines[1].find(c.text), std::string::npos) << lines[1];
    EXPECT_EQ(master, "[主家国]");
  }
}

TEST(HouseReportLines, ALineOf160BytesOrMoreIsRefused) {
  // SetLine ignores a text of 160 bytes or more and keeps the old line, stores 159 whole, and
  // leaves the lines alone for index 4, past the four.
  DaimInfoClient client;
  client.SetLine(0, "old");
  client.SetLine(0, std::string(160, 'a').c_str());
  EXPECT_STREQ(client.lines[0], "old");
  client.SetLine(0, std::string(159, 'a').c_str());
  EXPECT_EQ(std::string(client.lines[0]).size(), 159u);
  client.SetLine(4, "x");
  EXPECT_STREQ(client.lines[3], "");
}

// The report's first line fills the client to its last pixel: the "%" of its mobilisation stands in
// the last cell, flush against the frame, whole. Its ink is the ink of the same glyph drawn in the
// middle of a line.
TEST_F(HouseInformation, TheMobilisationsPercentSignLiesWholeInsideTheReport) {
  // Mobilisation 50 makes the first line end in " 50%".
  Houses[2].mobilisation = 50;
  Player().cp = 3;
  QImage picture;
  QRect lastCell, middleCell;
  std::string first;
  action = [&](ModalRun& run) {
    if (auto* grid = dynamic_cast<Com08DaimListPalette*>(&run.window)) {
      Click(grid->Client(), Middle(DaimListClient::CellRect(2)));
      return run.window.CloseWindow(0);
    }
    if (auto* report = dynamic_cast<DaimInfoPalette*>(&run.window)) {
      DaimInfoClient& client = report->Client();
      first = client.lines[0];
      client.SetLine(2, (std::string(40, ' ') + "%").c_str());
      PumpWaitingMessages();
      picture = GrabbedPicture(*report, "house_report_percent.png");
      // The last cell is the 8 pixels before the client's right edge in the first row.
      const int right = DaimInfoClient::Size.cx;
      lastCell = InPicture(*report, client, TRect(right - 8, 0, right, 20));
      middleCell = InPicture(*report, client, TRect(320, 40, 328, 60));
      return run.window.CloseWindow(0);
    }
    run.window.CloseWindow(answer);
  };
  Client().CmdHouseInfo();
  action = nullptr;
  ASSERT_EQ(first.size(), static_cast<size_t>(DaimInfoClient::Size.cx / 8)) << "78 cells of 8 pixels";
  EXPECT_EQ(first.substr(first.size() - 4), " 50%");
  ASSERT_FALSE(picture.isNull());
  // Turns a cell into # for each pixel with grey below 64 and . otherwise, so two cells compare
  // dot for dot.
  const auto ink = [&](const QRect& cell) {
    std::string dots;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x) dots += qGray(picture.pixel(x, y)) < 64 ? '#' : '.';
    return dots;
  };
  EXPECT_NE(ink(lastCell).find('#'), std::string::npos) << "the sign is drawn";
  EXPECT_EQ(ink(lastCell), ink(middleCell)) << "and drawn whole";
}

// ---- 軍団情報

class CorpsInformation : public InformationCommands {
 protected:
  // Corps of the player: records 100, 101, ... in castles 3, 2, 3, 2, ... in list order.
  void PlayerCorps(uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
      Houses[1].corpsList[i] = 100 + i;
      PutCorps(100 + i, i % 2 == 0 ? 3 : 2, 0, {static_cast<uint16_t>(200 + i)});
      PutGeneral({static_cast<uint16_t>(200 + i), "  名無権兵衛", static_cast<uint16_t>(100 + i), 0, 30, 50, 50, 50, 50,
                  10, 10, 0});
    }
  }
};

TEST_F(CorpsInformation, TheListIsOrderedByCastleAndScrollsAndAClickFocusesTheProvince) {
  PlayerCorps(10);
  // In list order, castle 2's corps come first, 101 to 109, then castle 3's, 100 to 108.
  Castles[2].garrison[0] = 101;
  // Corps 100 + i shows 兵 100 + 10 i, so every entry names its corps.
  for (uint16_t i = 0; i < 10; ++i) Generals[200 + i].soldiers = static_cast<uint16_t>(10 + i);
  std::vector<uint16_t> order;
  std::string firstAtTwo, lastAtTwo;
  action = [&](ModalRun& run) {
    auto* list = dynamic_cast<GunListPalette*>(&run.window);
    if (!list) return run.window.CloseWindow(IDOK);
    // While the list is open, Game.listRows holds its order.
    for (int i = 0; i < 10; ++i) order.push_back(uint16_t{Game.listRows[i].id});
    GunListClient& client = list->Client();
    // Thumb 2 shows list entries 2 to 9 in the eight entries; thumb 9 is held at 2, because the
    // last corps already stands in the last entry.
    client.scrollBar->Request(SB_THUMBPOSITION, 2);
    firstAtTwo = client.entries[0].lines[0];
    lastAtTwo = client.entries[7].lines[0];
    client.scrollBar->Request(SB_THUMBPOSITION, 9);
    EXPECT_EQ(Game.listTop, 2) << "no further than the last corps in the last entry";
    EXPECT_EQ(client.entries[7].lines[0], lastAtTwo);
    // The focus is moved away to 1 first, so that the click bringing it back to 0 is seen.
    Game.curProvince = 1;
    // At scroll 2, entry 0 is corps 105 in 清洲 of 尾張; the click focuses that province and ends the
    // list.
    Click(client, Middle(GunListClient::EntryRect(0)));
  };
  Client().CmdCorpsInfo();
  action = nullptr;
  EXPECT_EQ(order, (std::vector<uint16_t>{101, 103, 105, 107, 109, 100, 102, 104, 106, 108}));
  // At scroll 2 the entries show the list's corps 2 (105 in 清洲) to 9 (108 in 那古野).
  EXPECT_NE(firstAtTwo.find("兵  150 現地  尾張   清洲"), std::string::npos) << firstAtTwo;
  EXPECT_NE(lastAtTwo.find("兵  180 現地  尾張 那古野"), std::string::npos) << lastAtTwo;
  EXPECT_EQ(Game.curProvince, 0) << "the click focused the corps' province";
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_EQ(Ui.openFlags[OpenFlag::CorpsList], 0);
}

// A notch of the wheel over the entries turns the bar as it does over the bar itself.
TEST_F(CorpsInformation, TheWheelOverTheEntriesScrollsTheList) {
  PlayerCorps(12);  // room below the first page for a notch
  for (uint16_t i = 0; i < 12; ++i) Generals[200 + i].soldiers = static_cast<uint16_t>(10 + i);
  std::vector<int> tops, bars;
  std::string firstShown;
  action = [&](ModalRun& run) {
    auto* list = dynamic_cast<GunListPalette*>(&run.window);
    if (!list) return run.window.CloseWindow(IDOK);
    GunListClient& client = list->Client();
    QWidget* surface = client.Host()->Surface();
    const QPointF at = Middle(GunListClient::EntryRect(1));
    // One notch down (-120), then one up (+120); the first entry shown is read after the down
    // notch.
    for (int notch : {-120, 120}) {
      QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(surface, &wheel);
      tops.push_back(Game.listTop);
      bars.push_back(client.scrollBar->GetPosition());
      if (firstShown.empty()) firstShown = client.entries[0].lines[0];
    }
    run.window.CloseWindow(0);
  };
  Client().CmdCorpsInfo();
  action = nullptr;
  const int notch = QApplication::wheelScrollLines();
  EXPECT_EQ(tops, (std::vector<int>{notch, 0})) << "down a notch, then back up";
  EXPECT_EQ(bars, tops) << "the bar shows where the list stands";
  // Entry 3 of the list, in castle order, is corps 107 (兵 170).
  EXPECT_NE(firstShown.find("兵  170"), std::string::npos) << firstShown;
}

// ---- 武将情報

class GeneralInformation : public InformationCommands {
 protected:
  // Runs the list; the test acts on it while it is open.
  void Run(const std::function<void(BListClient&)>& act) {
    // Runs 武将情報 with a hook that hands the list's client to `act`, then closes the list only while
    // its open flag is still set, since `act` may have ended it.
    action = [&](ModalRun& run) {
      auto* list = dynamic_cast<BListPalette*>(&run.window);
      if (!list) return run.window.CloseWindow(IDOK);
      act(list->Client());
      if (Ui.openFlags[OpenFlag::GeneralList]) run.window.CloseWindow(0);
    };
    Client().CmdGeneralInfo();
    action = nullptr;
  }
  // The general in each visible row, NoGeneral for a blank row.
  static std::vector<uint16_t> Shown(const BListClient& list) {
    std::vector<uint16_t> ids;
    for (int r = 0; r < BListClient::RowCount; ++r) ids.push_back(list.GeneralInRow(r));
    return ids;
  }
  // The first n ids of Game.listRows, the list's current order.
  static std::vector<uint16_t> Entries(int n) {
    std::vector<uint16_t> ids;
    for (int i = 0; i < n; ++i) ids.push_back(uint16_t{Game.listRows[i].id});
    return ids;
  }
};

// Pads the expected rows past the five generals.
constexpr uint16_t None = NoGeneral;

TEST_F(GeneralInformation, EachColumnSortsStablyAndPressedAgainReverses) {
  // The player's generals as built: 10 (the head), 11, 12, 13 of corps 64, 14 of the vassal corps 66.
  struct Case {
    int column;
    std::vector<uint16_t> order;
  };
  Generals[12].loyalty = 85;  // the same tenth as 11
  const Case cases[] = {
      {103, {13, 12, 14, 11, 10}},  // age
      {104, {10, 11, 12, 13, 14}},  // loyalty: the head first, then 85, 85 (list order), 70, 60
      {105, {10, 11, 14, 12, 13}},  // military / 10: 9, 9 (list order), 8, 7, 6
      {108, {10, 11, 12, 13, 14}},  // stipend: the head, then 40, 35, 30, 20
      {109, {13, 11, 10, 12, 14}},  // soldiers
      {113, {10, 14, 11, 12, 13}},  // leaders first
      {114, {10, 14, 11, 12, 13}},  // the head, the vassal corps' man, the others
  };
  Run([&](BListClient& list) {
    // The list as built is saved and put back before each column, so every sort starts from the
    // same order and stable ties can be seen.
    const std::vector<ListRow> built(Game.listRows, Game.listRows + 5);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.column);
      std::copy(built.begin(), built.end(), Game.listRows);  // each key sorts the list as built
      // The first press sorts by the column, the second shows the same order reversed, and the
      // third restores it.
      list.PressColumn(c.column);
      EXPECT_EQ(Entries(5), c.order);
      std::vector<uint16_t> shown = c.order;
      shown.resize(BListClient::RowCount, None);
      EXPECT_EQ(Shown(list), shown);
      list.PressColumn(c.column);
      std::vector<uint16_t> reversed(c.order.rbegin(), c.order.rend());
      reversed.resize(BListClient::RowCount, None);
      EXPECT_EQ(Shown(list), reversed) << "pressed again: reversed";
      // Row 5, past the five generals, shows only dashes.
      EXPECT_EQ(std::string(list.rows[5].text),
                "---- -------------- -- -- -- -- -- ---- ---- ----  ----   ----   ----  ----");
      list.PressColumn(c.column);
      EXPECT_EQ(Shown(list), shown) << "a third time: in order again";
    }
  });
}

TEST_F(GeneralInformation, AReversedKeySurvivesAReopeningAndAClickOpensTheGeneralShown) {
  Run([&](BListClient& list) {
    // Pressing age twice leaves it reversed; the client's saved sort must then read 0x80, and the
    // next opening starts reversed.
    list.PressColumn(103);
    list.PressColumn(103);
  });
  EXPECT_EQ(Client().generalListSort, 0x80);
  uint16_t firstShown = None;
  Run([&](BListClient& list) {
    firstShown = list.GeneralInRow(0);
    EXPECT_EQ(firstShown, 10) << "the youngest first, reversed";
    EXPECT_EQ(std::string(list.rows[0].text).rfind("   1 ", 0), 0u) << "numbers count from the first row shown";
    Click(list, Middle(BListClient::RowRect(7)));  // a blank row
    EXPECT_EQ(Ui.openFlags[OpenFlag::GeneralList], 1) << "a blank row does nothing";
    // A click on the first row opens that general's profile and ends the list.
    Click(list, Middle(BListClient::RowRect(0)));
  });
  EXPECT_EQ(Ui.openFlags[OpenFlag::Profile], 1);
  EXPECT_EQ(Ui.commandBusy, 0);
}

// The header's labels as drawn: every line of each within its button's face, the narrow buttons'
// in the 16-pixel font.
TEST_F(GeneralInformation, EveryColumnLabelFitsItsButton) {
  Run([&](BListClient& list) {
    for (int i = 0; i < BListClient::ColumnCount; ++i) {
      SCOPED_TRACE(BListClient::FirstColumnId + i);
      // From each column's Qt push button come its font and the style's contents rectangle; every
      // label line must fit that face in width, and all lines together in height.
      auto* button = qobject_cast<QPushButton*>(list.columns[i]->Host()->Outer());
      ASSERT_NE(button, nullptr);
      const int id = BListClient::FirstColumnId + i;
      // Columns 103 to 107 use the 16-pixel font, and no other column does.
      EXPECT_EQ(button->font().pixelSize() == 16, id >= 103 && id <= 107);
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QRect face = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      const QFontMetrics metrics(button->font());
      const QStringList lines = button->text().split(u'\n');
      for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), face.width()) << line.toStdString();
      EXPECT_LE(static_cast<int>(lines.size()) * metrics.lineSpacing(), face.height());
    }
  });
}

TEST(GeneralRows, InReverseOrderAnEntryPastEitherEndIsNoEntry) {
  // With the top at 3 of 5 entries, forward rows map to 3, then 4, then none; reversed rows map to
  // 5 - 1 - 3 = 1, then 0, then none.
  Game.listTop = 3;
  EXPECT_EQ(GeneralRowEntry(0, 5, false), 3);
  EXPECT_EQ(GeneralRowEntry(2, 5, false), -1);
  EXPECT_EQ(GeneralRowEntry(0, 5, true), 1);
  EXPECT_EQ(GeneralRowEntry(1, 5, true), 0);
  EXPECT_EQ(GeneralRowEntry(2, 5, true), -1) << "before the first entry, not a huge index";
  // The top is reset because Game is shared by later tests.
  Game.listTop = 0;
}

// ---- 自国領 to 鉄炮国

TEST_F(InformationCommands, TheMapViewsColourByShareOrGunsAndTheRightClickEndsThem) {
  // 尾張's castles weigh level + terrain: the player's 2 and 3 against the others'.
  for (uint16_t c = 0; c < 6; ++c) Castles[c].level = Castles[c].terrain = 0;
  Castles[2].level = 8, Castles[3].level = 2;  // the player's: 10 of 10
  Castles[4].level = 5;                        // 武田's: the player holds 10 of 15
  MarkCastleRelations(1);
  // The share is the player's weight over the province's whole weight in percent: 10 of 15 gives
  // 66 after truncation.
  EXPECT_EQ(TGxMDIClient::ProvinceShareByMark(0, CastleRelation::Own), 66);
  EXPECT_EQ(TGxMDIClient::ProvinceShareByMark(1, CastleRelation::Own), 0);
  for (uint16_t c = Provinces[2].firstCastle; c <= Provinces[2].lastCastle; ++c)
    Castles[c].level = Castles[c].terrain = 0;
  EXPECT_EQ(TGxMDIClient::ProvinceShareByMark(2, CastleRelation::Other), 0) << "castles weighing nothing";

  Client().CmdShowOwnProvinces();
  EXPECT_EQ(Provinces[0].mapColour, 3);
  EXPECT_EQ(Provinces[1].mapColour, 4);
  EXPECT_EQ(Map().rightMode, MapClickMode::OwnProvincesView);
  // Giving castle 4 to the player makes all of 尾張's weight his own, 15 of 15, and the view then
  // colours it 2.
  Castles[4].ownerHouse = 1;
  MarkCastleRelations(1);
  Client().ShowRelationProvinces(CastleRelation::Own);
  EXPECT_EQ(Provinces[0].mapColour, 2) << "from 80";
  // A right release ends the view and restores the map's click modes.
  Map().EvRButtonUp(0, {0, 0});
  EXPECT_EQ(Map().leftMode, MapClickMode::SelectProvince);
  EXPECT_EQ(Map().rightMode, MapClickMode::None);
  EXPECT_EQ(Ui.commandBusy, 0);

  // An overlord other than the house itself gives the 主家 title; overlord 1, the player's own
  // number, gives 従属国.
  Houses[1].overlord = 3;
  Client().CmdShowVassalProvinces();
  EXPECT_STREQ(Game.cmdTitle, "［軍備：  主家  ］");
  Map().EvRButtonUp(0, {0, 0});
  Houses[1].overlord = 1;
  Client().CmdShowVassalProvinces();
  EXPECT_STREQ(Game.cmdTitle, "［軍備： 従属国 ］");
  Map().EvRButtonUp(0, {0, 0});

  // The gun view takes the right click too, and a right release ends it.
  Client().CmdShowGunProvinces();
  EXPECT_EQ(Map().rightMode, MapClickMode::GunProvincesView);
  Map().EvRButtonUp(0, {0, 0});
  EXPECT_EQ(Map().rightMode, MapClickMode::None);
}

}  // namespace information_commands_test
}  // namespace
