// The castle and corps information palettes: their texts by owner, corps and general, the
// background by relation, where the castle palette opens, the clicks that show profiles, the modal
// corps palette with the sequencer paused, and the player's turn going on when the windows under it
// close or when a corps button is pressed while the game waits after a command.

#include "windows/castle_info_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/profile_record.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/tiny_world.h"
#include "ui/inform.h"
#include "windows/cmd_palette.h"
#include "windows/command_tables.h"
#include "windows/profile_palette.h"
#include "windows/province_map_palette.h"

namespace {

constexpr uint16_t Kiyosu = 2;    // house 1's castle: corps 64 in slot 0, slot 1 empty, lent corps 66 in slot 2
constexpr uint16_t Ishiyama = 5;  // the independents' castle, held by corps 320
// The value a vacant member slot holds, as in the fourth slot the corps tests read.
constexpr uint16_t Empty = 0xFFFF;

// The whole field is zeroed and at most size−1 bytes are copied, so the name stays terminated and
// a longer name is cut.
void SetName(GeneralRecord& general, const char* name) {
  std::memset(general.name, 0, sizeof general.name);
  std::memcpy(general.name, name, std::min(std::strlen(name), sizeof general.name - 1));
}

// Sets only the fields the two palettes show. The member lines show military, intellect and
// politics by their tens digit and soldiers and guns times ten; for example, military 78 shows as
// 7 and 100 soldiers as 1000.
void SetGeneral(uint16_t id, const char* name, uint16_t corps, uint8_t status, uint8_t military, uint8_t intellect,
                uint8_t politics, uint16_t soldiers, uint16_t guns) {
  GeneralRecord& g = Generals[id];
  SetName(g, name);
  g.corps = corps;
  g.status = status;
  g.military = military;
  g.intellect = intellect;
  g.politics = politics;
  g.soldiers = soldiers;
  g.guns = guns;
}

class CastleInfo : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildTinyWorld();
    CastleRecord& kiyosu = Castles[Kiyosu];
    std::strcpy(kiyosu.name, "清洲");
    kiyosu.level = 5;
    kiyosu.levelMax = 9;
    kiyosu.terrain = 3;
    kiyosu.town = 40;
    kiyosu.townMax = 95;
    kiyosu.provisions = 80;
    kiyosu.picture = 2;
    kiyosu.relation = 0;
    // Slot 2 holds the lent corps 66 and slot 1 stays empty, which gives the disabled-button case.
    kiyosu.garrison[2] = 66;

    Corps[64].morale = 80;
    Corps[64].fatigue = 5;
    // General 13 goes into the third member slot; the corps test expects members 10, 11, 13 and
    // then an empty fourth slot.
    Corps[64].members[2] = 13;
    SetGeneral(10, "織田  信長  ", 64, 1, 95, 80, 70, 150, 20);
    Generals[10].age = 26;
    SetGeneral(11, "柴田  勝家  ", 64, 0, 78, 50, 40, 100, 0);
    Generals[11].age = 40;
    Generals[11].loyalty = 85;
    Generals[11].stipend = 30;
    SetGeneral(13, "滝川  一益  ", 64, 2, 60, 60, 30, 0, 0);
    Generals[13].age = 50;

    Corps[66].members[0] = 12;
    Corps[66].castle = Kiyosu;
    Corps[66].morale = 70;
    Corps[66].fatigue = 10;
    // The lender house is what puts 援 on slot 2's button.
    Corps[66].lenderHouse = 2;
    SetGeneral(12, "徳川  家康  ", 66, 0, 70, 70, 70, 50, 5);

    CastleRecord& ishiyama = Castles[Ishiyama];
    std::strcpy(ishiyama.name, "石山");
    ishiyama.relation = 3;
    ishiyama.garrison[0] = 320;
    Corps[320].members[0] = 30;
    Corps[320].castle = Ishiyama;
    Corps[320].morale = 60;
    Corps[320].fatigue = 12;
    SetGeneral(30, "下間  頼廉  ", 320, 2, 50, 50, 50, 80, 10);
  }

  // As the province map opens it.
  SiroDataPalette& OpenCastle(uint16_t castle) {
    // The palette is allocated with new and handed back by reference. Tests that open it more than
    // once delete it themselves, and deleting clears the CastleInfo open flag. The castle is set
    // before Create so the first lines are built for it.
    auto* palette = new SiroDataPalette(&Client(), "城情報");
    palette->Client().SetCastle(castle);
    palette->Create();
    return *palette;
  }

  // Record i starts with the bytes of titles[i] and the rest stays zero, so a profile index reads
  // the title placed at that position.
  void WriteProfiles(const std::string& file, const std::vector<std::string>& titles) {
    std::vector<uint8_t> bytes(titles.size() * sizeof(ProfileRecord));
    for (size_t i = 0; i < titles.size(); ++i)
      std::memcpy(bytes.data() + i * sizeof(ProfileRecord), titles[i].c_str(), titles[i].size());
    folder.Write(file, bytes);
  }
  InfoTextClient& Profile() { return Client().profilePalette->Client(); }
};

// The troop line sums every general at Kiyosu, lent corps included. Soldiers are 150+100+0+50 =
// 300, shown as 3000, and guns are 20+0+0+5 = 25, shown as 250.
TEST_F(CastleInfo, TheCastleLinesNameOwnerStateAndTroops) {
  SiroDataPalette& palette = OpenCastle(Kiyosu);
  const SiroDataClient& c = palette.Client();
  EXPECT_STREQ(c.lines[0], "  清洲城   織田  家");
  EXPECT_STREQ(c.lines[1], "Lv  5/ 9  地形 + 3");
  EXPECT_STREQ(c.lines[2], "町 40/95  兵糧  80");
  EXPECT_STREQ(c.lines[3], "兵士数  3000   鉄炮数   250");
  EXPECT_EQ(c.picture, 2);
  EXPECT_EQ(palette.GetClientWindow()->GetClientRect().Size(), TSize(250, 170));
  ASSERT_TRUE(palette.GrabToPng(ArtifactPath("castle_info_own.png")));
}

TEST_F(CastleInfo, EachGarrisonSlotHasAButtonWithItsCorps) {
  struct Case {
    uint8_t flags;
    uint8_t lender;
    const char* mark;
  };
  // The mark is two spaces, 臣 for NewVassal or 援 for a lender, and NewVassal wins when both are
  // set. "80  5" in the title is corps 64's morale and fatigue.
  const Case cases[] = {
      {0, NoHouse, "  "},
      {CorpsFlag::NewVassal, NoHouse, "臣"},
      {0, 3, "援"},
      {CorpsFlag::NewVassal, 3, "臣"},  // a new vassal's corps that is also lent
  };
  for (const Case& k : cases) {
    Corps[64].flags = k.flags;
    Corps[64].lenderHouse = k.lender;
    SiroDataPalette& palette = OpenCastle(Kiyosu);
    const TButton& button = palette.Client().CorpsButton(0);
    EXPECT_EQ(button.Title(), std::string("  織田  信長  軍団  80  5 ") + k.mark) << "flags " << int(k.flags);
    EXPECT_TRUE(button.IsWindowEnabled());
    EXPECT_EQ(button.GetWindowRect().Size(), TSize(248, 24));
    // Each case opens its own palette, so the last one is deleted before the next case.
    delete &palette;
  }
  SiroDataPalette& palette = OpenCastle(Kiyosu);
  EXPECT_EQ(palette.Client().CorpsButton(1).Title(), "------------------ --- --   ");
  EXPECT_FALSE(palette.Client().CorpsButton(1).IsWindowEnabled());
  EXPECT_EQ(palette.Client().CorpsButton(2).Title(), "  徳川  家康  軍団  70 10 援");
}

// Even with NewVassal and a lender set, an independents' band shows no mark, and 勢力 takes the
// place of 軍団. "60 12" is its morale and fatigue.
TEST_F(CastleInfo, AnIndependentsCastleShowsItsBandsWithoutMarks) {
  Corps[320].flags = CorpsFlag::NewVassal;
  Corps[320].lenderHouse = 3;
  SiroDataPalette& palette = OpenCastle(Ishiyama);
  EXPECT_STREQ(palette.Client().lines[0], "  石山城 独立勢力");
  EXPECT_EQ(palette.Client().CorpsButton(0).Title(), "  下間  頼廉  勢力  60 12");
  ASSERT_TRUE(palette.GrabToPng(ArtifactPath("castle_info_independents.png")));
}

// Relations 0 to 3 give blue, red, green and olive backgrounds, and 4 gives none. Both clients are
// built without windows, straight through SetCastle and SetCorps.
TEST_F(CastleInfo, BothPalettesAreColouredByTheCastlesRelation) {
  struct Case {
    uint8_t relation;
    bool coloured;
    TColor colour;
  };
  const Case cases[] = {
      {0, true, TColor(0, 0, 0x80)},    {1, true, TColor(0x80, 0, 0)}, {2, true, TColor(0, 0x80, 0)},
      {3, true, TColor(0x92, 0x92, 0)}, {4, false, TColor()},
  };
  for (const Case& k : cases) {
    Castles[Kiyosu].relation = k.relation;
    SiroDataClient castle;
    castle.SetCastle(Kiyosu);
    GunDataClient corps;
    corps.SetCorps(Kiyosu, 64);
    for (const TWindow* client : {static_cast<const TWindow*>(&castle), static_cast<const TWindow*>(&corps)}) {
      EXPECT_EQ(client->HasBkgndColor(), k.coloured) << "relation " << int(k.relation);
      if (k.coloured) {
        EXPECT_EQ(client->BkgndColor(), k.colour) << "relation " << int(k.relation);
      }
    }
  }
}

// The position is chosen in this order: the castle palette's own saved position if one is set,
// then the province info palette's if that palette is open, then the province map's. Whichever is
// chosen is written back as the castle palette's position.
TEST_F(CastleInfo, TheCastlePaletteOpensWhereItWasOrBesideTheMaps) {
  struct Case {
    bool placed;
    bool provinceInfoOpen;
    TPoint expected;
  };
  const TPoint own(40, 30), provinceInfo(300, 60), provinceMap(120, 90);
  const Case cases[] = {{true, true, own}, {false, true, provinceInfo}, {false, false, provinceMap}};
  for (const Case& k : cases) {
    // An all-zero PalettePos counts as not placed.
    Ui.palettePos[PaletteSlot::CastleInfo] = k.placed ? PalettePos{own.x, own.y} : PalettePos{};
    Ui.palettePos[PaletteSlot::ProvinceInfo] = {provinceInfo.x, provinceInfo.y};
    Ui.palettePos[PaletteSlot::ProvinceMap] = {provinceMap.x, provinceMap.y};
    Ui.openFlags[OpenFlag::ProvinceInfo] = k.provinceInfoOpen;
    SiroDataPalette& palette = OpenCastle(Kiyosu);
    EXPECT_EQ(palette.GetWindowRect().TopLeft(), k.expected);
    EXPECT_EQ(Ui.palettePos[PaletteSlot::CastleInfo].x, k.expected.x);
    EXPECT_EQ(Ui.palettePos[PaletteSlot::CastleInfo].y, k.expected.y);
    EXPECT_EQ(Ui.openFlags[OpenFlag::CastleInfo], 1);
    delete &palette;
    EXPECT_EQ(Ui.openFlags[OpenFlag::CastleInfo], 0);
  }
}

// The castle picture takes clicks from (4,4) to (67,59) inclusive; (3,4), (68,30) and (30,60) fall
// just outside it.
TEST_F(CastleInfo, TheCastlePictureShowsTheCastlesProfile) {
  WriteProfiles("SINFO.BIN", {"", "", "清洲城", ""});
  SiroDataClient& client = OpenCastle(Kiyosu).Client();
  struct Case {
    TPoint point;
    bool shows;
  };
  const Case cases[] = {{{68, 30}, false}, {{30, 60}, false}, {{3, 4}, false}, {{4, 4}, true}, {{67, 59}, true}};
  for (const Case& k : cases) {
    // The title is cleared first, so a case that shows nothing cannot pass on the previous case's
    // profile.
    if (Client().profilePalette && Ui.openFlags[OpenFlag::Profile]) std::strcpy(Profile().title, "");
    client.EvLButtonUp(0, k.point);
    const bool shown = Ui.openFlags[OpenFlag::Profile] && std::string(Profile().title) == "清洲城";
    EXPECT_EQ(shown, k.shows) << k.point.x << "," << k.point.y;
  }
}

// Status 0 shows age, loyalty and stipend, in white. Status 1 dashes loyalty and stipend and is
// shown in yellow. Status 2, and any other value such as 9, dashes age as well and is shown in
// white. Shizuta's line shows 78/50/40 as 7 5 4, and his 100 soldiers as 1000.
TEST_F(CastleInfo, TheCorpsLinesShowEachMemberByStatus) {
  struct Case {
    uint8_t status;
    std::string line;
    TColor colour;
  };
  const TColor white = TColor::White(), yellow(255, 255, 0);
  const Case cases[] = {
      {0, "  柴田  勝家   40  8  7  5  4   30   1000      0", white},
      {1, "  柴田  勝家   40 --  7  5  4 ----   1000      0", yellow},
      {2, "  柴田  勝家   -- --  7  5  4 ----   1000      0", white},
      {9, "  柴田  勝家   -- --  7  5  4 ----   1000      0", white},
  };
  for (const Case& k : cases) {
    Generals[11].status = k.status;
    GunDataClient client;
    client.SetCorps(Kiyosu, 64);
    EXPECT_EQ(client.lines[2], k.line) << "status " << int(k.status);
    EXPECT_EQ(client.colours[2], k.colour) << "status " << int(k.status);
  }
  GunDataClient client;
  client.SetCorps(Kiyosu, 64);
  EXPECT_STREQ(client.lines[0], "    武将名     年 忠 軍 知 政 俸禄 兵士数 鉄炮数");
  // The house head is cyan even though he is family (status 1) too.
  EXPECT_STREQ(client.lines[1], "  織田  信長   26 --  9  8  7 ----   1500    200");
  EXPECT_EQ(client.colours[1], TColor(0, 255, 255));
  EXPECT_STREQ(client.lines[4], "-------------- -- -- -- -- -- ---- ------ ------");
  // The totals line begins with morale 80 and fatigue 5. Its soldiers are (150+100+0)·10 = 2500
  // and its guns 20·10 = 200.
  EXPECT_STREQ(client.lines[5], "   士気 80   疲労  5  9  8  7 ----   2500    200");
  EXPECT_EQ(std::vector<uint16_t>(std::begin(client.members), std::end(client.members)),
            (std::vector<uint16_t>{10, 11, 13, Empty}));
}

TEST_F(CastleInfo, AClickOnAMemberLineShowsHisProfile) {
  std::vector<std::string> titles(14, "");
  titles[10] = "信長";
  titles[11] = "勝家";
  WriteProfiles("BINFO.BIN", titles);
  // Opens the profile palette once with no general, so Profile() can be reset and read from the
  // first case on.
  Client().ShowGeneralProfile(Empty);
  GunDataPalette palette(&Client(), "軍団情報");
  palette.Client().SetCorps(Kiyosu, 64);
  palette.Create();
  struct Case {
    TPoint point;
    const char* title;  // null: nothing shown
    bool noEntry = false;
  };
  // Member rows are 20 pixels high from y 26 and take clicks from x 4 to 387. So y 26 is Nobunaga,
  // y 65 is Shizuta, y 86 is the vacant fourth slot and y 106 is the totals.
  const Case cases[] = {
      {{200, 25}, nullptr},                                               // the header
      {{3, 30}, nullptr},   {{388, 30}, nullptr}, {{200, 106}, nullptr},  // the totals
      {{4, 26}, "信長"},    {{387, 65}, "勝家"},  {{100, 86}, "", true},  // the empty fourth slot
  };
  for (const Case& k : cases) {
    std::strcpy(Profile().title, "-");
    std::memset(Profile().lines, 0, sizeof Profile().lines);
    palette.Client().EvLButtonUp(0, k.point);
    EXPECT_STREQ(Profile().title, k.title ? k.title : "-") << k.point.x << "," << k.point.y;
    EXPECT_EQ(Profile().lines[2][0] != '\0', k.noEntry) << k.point.x << "," << k.point.y;
  }
}

// While the corps palette runs modally, the sequencer reads state 1, and it reads state 2 again
// after the palette closes. A click on the castle palette during the run opens no second palette,
// which is why only one caption is seen.
TEST_F(CastleInfo, ACorpsButtonRunsTheCorpsPaletteModallyWithTheSequencerPaused) {
  SiroDataPalette& castle = OpenCastle(Kiyosu);
  bool paused = false;
  TRect placed;
  TSize size;
  modals.Then([&](ModalRun& run) {
    paused = Client().Sequencer().IsState(1);
    placed = run.window.GetWindowRect();
    size = static_cast<GunDataPalette&>(run.window).GetClientWindow()->GetClientRect().Size();
    castle.Client().CorpsButton(0).Click();  // the castle palette takes no input meanwhile
    EXPECT_TRUE(run.window.GrabToPng(ArtifactPath("corps_info.png")));
    run.window.CloseWindow(IDCANCEL);
  });
  castle.Client().CorpsButton(2).Click();
  EXPECT_EQ(modals.Captions(), (std::vector<std::string>{"軍団情報"}));
  EXPECT_TRUE(paused);
  // Below the castle palette, moved in from its left edge as far as the game's window needs.
  const TRect below = castle.GetWindowRect(), area = Client().GetWindowRect();
  EXPECT_EQ(placed.top, below.bottom);
  // The left edge is kept so the palette's right side stays inside the game window: left =
  // min(castle left, area right − width).
  EXPECT_EQ(placed.left, std::min(below.left, area.right - placed.Width()));
  EXPECT_EQ(size, TSize(392, 128));
  EXPECT_TRUE(Client().Sequencer().IsState(2)) << "the sequencer runs again";

  castle.Client().CorpsButton(1).Click();                           // the empty slot's button is disabled
  castle.Client().EvCommand(SiroDataClient::FirstCorpsButton + 1);  // and its command finds no corps
  EXPECT_EQ(modals.Captions().size(), 1u);
}

// A saved game loaded from the start dialog and run to a data check, where the player's turn is
// opened as the input step opens it: the command palette up and the script held on the step.
class CorpsPaletteInThePlayersTurn : public GameAppTest {
 protected:
  // The step the player's turn holds on, and the value read while the sequencer is paused.
  // ScriptGoesOn counts neither as progress.
  static constexpr uint32_t HeldStep = 0x03000000;
  static constexpr uint32_t Paused = 0xFFFFFFFF;

  void SetUp() override {
    WriteTinyGame(folder);
    BuildTinyWorld(1565, 0);
    Game.playerHouse = 1;
    Game.phase = 7;
    WriteSavedFolder(folder, "D0");
    // The start dialog's button 102 and the slot dialog's button 101 load the saved game. The two
    // RunUntil calls wait until both answers are used and the script reaches the held step.
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    ASSERT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == HeldStep; }));
    Game.phase = 2;
    Client().BeginCommandInput();
    Client().HoldForCommands();
    Client().OpenProvinceMap();
    // The castle palette is opened from the province map, so it lives under senPalette, where the
    // tests reach its corps buttons.
    Client().senPalette->Client().OpenCastleInfo(Kiyosu);
  }
  void EndTurn() const { Client().cmdPalette->Client().PressButton(UsrCmd::EndTurnButton); }
  // Runs the corps palette of the castle's first corps; the player does `close` while it is up.
  // The run ends with it, the pause with the run, and the province map and the castle palette go.
  void CloseUnderTheCorpsPalette(const std::function<void()>& close) {
    ASSERT_EQ(Ui.openFlags[OpenFlag::CastleInfo], 1);
    // The handler runs inside the Click below, while `close` is still in scope.
    modals.Then([&](ModalRun&) { close(); });
    Client().senPalette->Client().castlePalette->Client().CorpsButton(0).Click();
    EXPECT_EQ(modals.Captions().back(), "軍団情報");
    EXPECT_TRUE(Client().Sequencer().IsState(2)) << "the pause ended with the run";
    OneLoopPass();
    EXPECT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 0);
    EXPECT_EQ(Ui.openFlags[OpenFlag::CastleInfo], 0);
  }
  bool ScriptGoesOn() {
    return RunUntil([&] { return CurrentStep() != HeldStep && CurrentStep() != Paused; });
  }
};

TEST_F(CorpsPaletteInThePlayersTurn, ClosingTheProvinceMapEndsTheCorpsPaletteAndTheTurnGoesOn) {
  CloseUnderTheCorpsPalette([&] { Client().senPalette->CloseWindow(IDCANCEL); });  // as its close box does
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 1);
  // Three ticks leave the step unchanged; the turn only moves on when EndTurn is pressed.
  Ticks(3);
  EXPECT_EQ(CurrentStep(), HeldStep) << "the turn's step runs on every tick";
  EndTurn();
  EXPECT_TRUE(ScriptGoesOn());
}

TEST_F(CorpsPaletteInThePlayersTurn, EndingTheTurnEndsTheCorpsPaletteAndTheScriptGoesOn) {
  CloseUnderTheCorpsPalette([&] { EndTurn(); });
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 0);
  EXPECT_TRUE(ScriptGoesOn());
}

// The player presses a button at a moment, as TButton::Click does.
class PressAt : public TWindow {
 public:
  // A window with no parent whose timer clicks the button once after `ms`; the timer is killed
  // first so the click happens only once.
  PressAt(TButton& button, unsigned ms) : TWindow(nullptr), button_(button) { SetTimer(1, ms); }
  void EvTimer(unsigned) override {
    KillTimer(1);
    button_.Click();
  }

 private:
  TButton& button_;
};

// 兵農分離 answered 決定 ends with the one-second wait. A corps button pressed within that second
// opens nothing, for the wait holds the mouse and takes the press; once the wait is over the button
// opens the corps palette, and its close box closes it.
TEST_F(CorpsPaletteInThePlayersTurn, ACorpsButtonPressedDuringTheWaitAfterACommandOpensNothing) {
  Frame().Show(true);
  HouseRecord& house = Houses[Game.playerHouse];
  // With cp 20 and mobilisation 40, a step of 10 and no reform done yet, 兵農分離 can run; afterwards
  // mobilisation is 40+10 = 50.
  house.cp = 20;
  house.mobilisation = 40;
  house.mobilisationStep = 10;
  house.reformDone = 0;
  TButton& corpsButton = Client().senPalette->Client().castlePalette->Client().CorpsButton(0);
  std::unique_ptr<PressAt> press;
  bool waiting = false;
  std::vector<bool> corpsPalettesInTheWait;
  modals.Press(DialogConfirm, IDOK);
  // The run after the confirmation must be the wait window. The press is scheduled 300 ms into the
  // wait, so any corps palette it opens is recorded with waiting true.
  modals.Then([&](ModalRun& run) {
    ASSERT_NE(dynamic_cast<WaitWindow*>(&run.window), nullptr);
    waiting = true;
    press = std::make_unique<PressAt>(corpsButton, 300);
  });
  modals.Always([&](ModalRun& run) {
    if (run.caption == "軍団情報") {
      corpsPalettesInTheWait.push_back(waiting);
      ClickCloseBox(run.window);
    }
  });
  const uint8_t mobilisationGroup = 5;
  const std::vector<uint8_t> tabs = PhaseTabs(Game.phase);
  // The command's tab index is found from where group 5 sits among this phase's tabs, not from a
  // fixed number.
  const auto tab = std::find(tabs.begin(), tabs.end(), mobilisationGroup) - tabs.begin();
  Client().cmdPalette->Client().ClickTab(UsrCmd::TabControlId, static_cast<int>(tab));
  Client().cmdPalette->Client().PressButton(UsrCmd::FirstCommandButton);
  // Cleared after the command returns, so a palette opened by a later click is recorded as outside
  // the wait.
  waiting = false;
  EXPECT_EQ(house.mobilisation, 50) << "兵農分離 was carried out";
  EXPECT_EQ(corpsPalettesInTheWait, std::vector<bool>{});

  // After the wait the same button opens the palette once, and the Always handler closes it
  // through its close box.
  corpsButton.Click();
  EXPECT_EQ(corpsPalettesInTheWait, std::vector<bool>{false});
  Ticks(3);
  EXPECT_EQ(CurrentStep(), HeldStep) << "the turn goes on";
  EndTurn();
  EXPECT_TRUE(ScriptGoesOn());
}

}  // namespace
