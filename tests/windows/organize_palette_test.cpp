// The corps organisation window, driven by the player's mouse: picking a general and his
// destination, swaps, joins and new corps, what each costs and what 中止 or the close box undoes,
// the refusals, the hover frame, and how the window looks.

#include "windows/organize_palette.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/qt/window_host.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/recording_audio.h"
#include "support/world_snapshot.h"
#include "support/tiny_world.h"

namespace {

constexpr uint8_t Player = 1;
// Tests compare generals' castle links and garrison slots against this castle.
constexpr uint16_t KiyosuCastle = 2;  // 清洲, the player's
constexpr uint16_t HeadCorps = 64;    // the head 10 and general 11
constexpr uint16_t Band = 0;          // 30, 31, 32
constexpr uint16_t Single = 1;        // 33 alone
constexpr uint16_t Head = 10;

// The whole field is zeroed before the copy, so a shorter name is followed only by zeros, and
// nothing of an earlier name is left.
void SetName(uint16_t general, const char* name) {
  std::memset(Generals[general].name, 0, sizeof Generals[general].name);
  std::memcpy(Generals[general].name, name, std::strlen(name));
}

class Organize : public GameAppTest {
 protected:
  // Reset is static and is also called again by the tests that loop over cases, so each case
  // starts from the same castle.
  void SetUp() override {
    Build();
    Frame().Show(true);
    Client().Sequencer().Hold();
    Reset();
  }

  // The castle of every case: the head's corps, 30's three and 33 alone, in that order.
  static void Reset() {
    // Every table is rebuilt here, so nothing a case changed carries into the next one.
    BuildTinyWorld(1565);
    Game.playerHouse = Player;
    Game.curProvince = 0;
    Game.commandId = 16;
    // Five CP lets a test tell an unpaid run, still 5, from a paid one, 4.
    Houses[Player].cp = 5;
    const char* names[] = {"羽柴  秀吉", "前田  利家", "佐々  成政", "丹羽  長秀"};
    // Generals 30 to 33 get the same stats and differ only in name and age, so any difference a
    // test sees comes from where they stand.
    for (uint16_t i = 0; i < 4; ++i) {
      GeneralRecord& g = Generals[30 + i];
      SetName(30 + i, names[i]);
      g.age = static_cast<uint8_t>(30 + i);
      g.loyalty = 90;
      g.stipend = 20;
      g.military = 70;
      g.intellect = 60;
      g.politics = 50;
      g.soldiers = 100;
      g.guns = 10;
    }
    // The head and general 11 have 200 soldiers each; the morale numbers in the tests count only
    // the 100 each that 30 to 33 bring.
    for (uint16_t g : {Head, uint16_t(11)}) {
      Generals[g].soldiers = 200;
      Generals[g].age = 32;
      Generals[g].military = 90;
      Generals[g].intellect = 80;
      Generals[g].politics = 70;
      Generals[g].stipend = 30;
    }
    Generals[11].loyalty = 80;
    // A corps founded from the head's corps takes this 60, as the founding test checks.
    Corps[HeadCorps].morale = 60;
    Station(Band, {30, 31, 32}, 1, 80);
    Station(Single, {33}, 2, 40);
    // Cleared so that the value the hover test reads comes from its own run.
    OrganizeLastHover = -1;
  }

  // The same slot index is written to the castle's garrison and to the house's corps list. Member
  // slots after the given generals are padded with NoGeneral, and each general's own corps link is
  // pointed back at the corps.
  static void Station(uint16_t corps, std::vector<uint16_t> members, int slot, uint8_t morale) {
    CorpsRecord& c = Corps[corps];
    for (std::size_t i = 0; i < MemberSlots; ++i) c.members[i] = i < members.size() ? members[i] : NoGeneral;
    for (uint16_t g : members) Generals[g].corps = corps;
    c.castle = KiyosuCastle;
    c.morale = morale;
    c.lenderHouse = NoHouse;
    Castles[KiyosuCastle].garrison[slot] = corps;
    Houses[Player].corpsList[slot] = corps;
  }
  // Castle slots 1 and 2 empty, corps 0 and 1 unused, their generals out of service.
  static void OnlyTheHeadCorps() {
    // Corps Band and Single sit in slots 1 and 2, so c + 1 is their slot. Only the first member is
    // cleared, because the tests treat a record as taken by its first member (they fill members[0]
    // to mark one in use).
    for (uint16_t g = 30; g < 34; ++g) Generals[g].corps = NoCorps;
    for (uint16_t c : {Band, Single}) {
      Corps[c].members[0] = NoGeneral;
      Castles[KiyosuCastle].garrison[c + 1] = NoCorps;
      Houses[Player].corpsList[c + 1] = NoCorps;
    }
  }

  // Runs the window for 清洲 as the castle pick leaves it (1 CP pending); play acts on it while
  // it runs, then presses its button or, with button 0, its close box.
  void Run(const std::function<void(OrganizeClient&)>& play, int button) {
    // Row 0 names 清洲 as the castle already picked. cpTotal 1 is the pending CP that every test
    // expects back at 0 once the window has closed.
    Game.listRows[0] = {KiyosuCastle, 0x80, 0, 0, 0, 0};
    Game.cpTotal = 1;
    // The callback runs while OpenOrganizePalette has the window open. Its by-reference captures
    // stay valid because Run does not return until that call ends.
    modals.Then([&](ModalRun& run) {
      auto& palette = static_cast<OrganizePalette&>(run.window);
      // The test fixture keeps the pointer so a test body can paint and grab the window. It is
      // cleared once the run returns.
      window = &palette;
      OrganizeClient& client = palette.Client();
      play(client);
      // Any value other than the two button ids takes the close box, which is why the tests pass 0
      // for it.
      if (button == OrganizeClient::DoneButtonId)
        client.doneButton->Click();
      else if (button == OrganizeClient::CancelButtonId)
        client.cancelButton->Click();
      else
        ClickCloseBox(palette);
    });
    Client().OpenOrganizePalette();
    window = nullptr;
  }

  // A mouse message as the player's mouse sends it to the client.
  static void Mouse(OrganizeClient& client, QEvent::Type type, Qt::MouseButton button, const TPoint& at) {
    // sendEvent delivers the event at once, so the client has handled it before the next step of a
    // test. Buttons count as held only on a press, so a release or a move reports none held, as a
    // real click would.
    QWidget* surface = client.Host()->Surface();
    const QPointF local(at.x, at.y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, local, surface->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &event);
  }
  // Cells go four to a garrison slot: 0–3 are slot 0, 4–7 slot 1 and 8–11 slot 2. For example, in
  // Reset's castle cell 4 is 30 and cell 8 is 33.
  static TPoint OnCell(int cell) {
    const TRect r = OrganizeClient::GetCellRect(cell);
    return {r.left + 40, r.top + 10};
  }
  // A press and a release on the same cell make one player click.
  static void Click(OrganizeClient& client, int cell, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(client, QEvent::MouseButtonPress, button, OnCell(cell));
    Mouse(client, QEvent::MouseButtonRelease, button, OnCell(cell));
  }
  static void Hover(OrganizeClient& client, int cell) { Mouse(client, QEvent::MouseMove, Qt::NoButton, OnCell(cell)); }
  // The first click picks the general and the second his destination, as the stage checks in the
  // tests show.
  static void Move(OrganizeClient& client, int from, int to) {
    Click(client, from);
    Click(client, to);
  }
  static bool InHouseList(uint16_t corps) {
    const uint16_t* list = Houses[Player].corpsList;
    return std::find(list, list + CorpsListSlots, corps) != list + CorpsListSlots;
  }
  // Counts every opening of the error sound over the whole test, so a test expecting one sound
  // fails on a second refusal.
  int ErrorSounds() const {
    const std::vector<std::string> opened = audio.Opened();
    return static_cast<int>(std::count(opened.begin(), opened.end(), "ERROR.WAV"));
  }
  // Each problem becomes its own failure, and the test goes on.
  static void ExpectNoProblems() {
    for (const std::string& p : WorldInvariantProblems()) ADD_FAILURE() << p;
  }

  RecordingAudio audio;
  OrganizePalette* window = nullptr;
};

TEST_F(Organize, CancelOrTheCloseBoxRestoresEveryTableByteForByte) {
  for (int button : {int(OrganizeClient::CancelButtonId), 0}) {
    // The trace label relies on CancelButtonId being non-zero.
    SCOPED_TRACE(button ? "中止" : "close box");
    Reset();
    // The snapshot is taken after Reset and before the window opens, so it holds the world as the
    // castle pick left it.
    const WorldSnapshot before;
    bool movedMeanwhile = false;
    Run(
        [&](OrganizeClient& client) {
          Move(client, 4, 8);  // the leader 30 swaps with 33: both are demoted
          Move(client, 5, 3);  // 31 joins the head's corps
          // This is checked inside the run, because the moves must be seen taking effect before 中止
          // or the close box undoes them.
          movedMeanwhile = Generals[31].corps == HeadCorps && Generals[30].loyalty < 90;
        },
        button);
    EXPECT_TRUE(movedMeanwhile) << "moves change the world at once";
    EXPECT_TRUE(before.Unchanged());
    // Nothing is paid, the pending CP is dropped, and the message line goes back to the castle
    // prompt with its CP 1.
    EXPECT_EQ(Houses[Player].cp, 5);
    EXPECT_EQ(Game.cpTotal, 0);
    EXPECT_STREQ(LastMessage.text, "編成を行なう城を選んで下さい(CP 1)");
  }
}

TEST_F(Organize, DoneCostsOneCpOnlyAfterAMove) {
  for (bool move : {true, false}) {
    SCOPED_TRACE(move ? "a move" : "no move");
    Reset();
    Run(
        [&](OrganizeClient& client) {
          // Move 5 to 6 swaps 31 and 32 inside one corps, which is still a paid move.
          if (move) Move(client, 5, 6);
        },
        OrganizeClient::DoneButtonId);
    EXPECT_EQ(Houses[Player].cp, move ? 4 : 5);
    EXPECT_EQ(Game.cpTotal, 0);
    EXPECT_EQ(Game.uiMode, 1);
    EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 0) << "no list was open, so none is refilled";
    ExpectNoProblems();
  }
}

TEST_F(Organize, MovingTheLastGeneralOutDissolvesHisCorps) {
  // 33's corps stands between the head's and 30's: the slots close up behind it.
  Castles[KiyosuCastle].garrison[1] = Single;
  Castles[KiyosuCastle].garrison[2] = Band;
  // With the two slots swapped, cell 4 is 33 and cell 11 is the empty fourth place of 30's corps.
  Run([&](OrganizeClient& client) { Move(client, 4, 11); }, OrganizeClient::DoneButtonId);
  EXPECT_EQ(Generals[33].corps, Band);
  EXPECT_EQ(Corps[Band].members[3], 33);
  EXPECT_FALSE(InHouseList(Single));
  EXPECT_EQ(Castles[KiyosuCastle].garrison[0], HeadCorps);
  EXPECT_EQ(Castles[KiyosuCastle].garrison[1], Band);
  EXPECT_EQ(Castles[KiyosuCastle].garrison[2], NoCorps);
  EXPECT_EQ(Corps[Single].castle, NoCastle);
  // The freed record is the first free one again.
  EXPECT_EQ(FindFreeCorpsSlot(Player), Single);
  // 300 soldiers at 80 and 100 at 40.
  EXPECT_EQ(Corps[Band].morale, (80 * 300 + 100 * 40) / 400);
  ExpectNoProblems();
}

TEST_F(Organize, ALoneLeaderCannotFoundACorpsButAMemberOfTwoCan) {
  OnlyTheHeadCorps();
  // 33 now stands alone in slot 1, and slot 2 (cells 8–11) is empty.
  Station(Single, {33}, 1, 40);
  // With records 0 and 2 to 4 taken and 1 held by 33, record 5 is the first free one. The founding
  // must clear its old lender and target.
  Corps[5].lenderHouse = 7;  // a record once lent, free now
  Corps[5].targetCastle = 100;
  for (uint16_t c = 0; c < 5; ++c)
    if (c != Single) Corps[c].members[0] = 900 + c;  // records of the band in use elsewhere
  const WorldSnapshot before;
  // 33's leaving would empty his own corps only to found another, and this is refused.
  Run([&](OrganizeClient& client) { Move(client, 4, 8); }, OrganizeClient::DoneButtonId);
  EXPECT_TRUE(before.Unchanged()) << "できません";
  EXPECT_EQ(ErrorSounds(), 1);
  EXPECT_EQ(Houses[Player].cp, 5);

  // General 11 leaves the head's corps (cell 1) for the empty slot 2, which founds record 5 and
  // costs the one CP.
  Run([&](OrganizeClient& client) { Move(client, 1, 8); }, OrganizeClient::DoneButtonId);
  const CorpsRecord& founded = Corps[5];
  EXPECT_EQ(Generals[11].corps, 5);
  EXPECT_EQ(founded.members[0], 11);
  EXPECT_EQ(founded.castle, KiyosuCastle);
  EXPECT_EQ(founded.morale, 60) << "the morale of the corps he left";
  EXPECT_EQ(founded.lenderHouse, NoHouse);
  EXPECT_EQ(founded.targetCastle, NoCastle);
  EXPECT_EQ(Castles[KiyosuCastle].garrison[2], 5);
  EXPECT_TRUE(InHouseList(5));
  EXPECT_EQ(Corps[HeadCorps].members[1], NoGeneral);
  EXPECT_EQ(Houses[Player].cp, 4);
  // The borrowed first members are put back before the invariant check, with 33 staying in his
  // corps.
  for (uint16_t c = 0; c < 5; ++c) Corps[c].members[0] = c == Single ? 33 : NoGeneral;
  ExpectNoProblems();
}

TEST_F(Organize, AFullBandOfCorpsRecordsRefusesANewCorps) {
  OnlyTheHeadCorps();
  // HeadCorps is 64, so records 0 to 63 are the ones a new corps could take.
  for (uint16_t c = 0; c < 64; ++c) Corps[c].members[0] = 900;  // every record of the band in use elsewhere
  const WorldSnapshot before;
  // 11 to the empty slot 1 would found a corps, but no record is free.
  Run([&](OrganizeClient& client) { Move(client, 1, 4); }, OrganizeClient::DoneButtonId);
  EXPECT_TRUE(before.Unchanged());
  EXPECT_EQ(ErrorSounds(), 1);
  EXPECT_EQ(Houses[Player].cp, 5);
}

// The refusals in red, left on the message line after the grid is refilled.
TEST_F(Organize, EachRefusalSaysWhyAndStaysShown) {
  // A destination of -1 means the case needs only the first click to be refused.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int from, to;
    const char* text;
  };
  const Case cases[] = {
      {"a new vassal corps", [] { Corps[Single].flags = CorpsFlag::NewVassal; }, 8, -1, "臣従軍団の編成はできません"},
      {"a full band",
       [] {
         OnlyTheHeadCorps();
         for (uint16_t c = 0; c < 64; ++c) Corps[c].members[0] = 900;
       },
       1, 4, "これ以上軍団を増やすことはできません"},
      {"a lone leader founding",
       [] {
         OnlyTheHeadCorps();
         Station(Single, {33}, 1, 40);
       },
       4, 8, "できません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.arrange();
    std::string said;
    int32_t colour = 0;
    Run(
        [&](OrganizeClient& client) {
          Click(client, c.from);
          if (c.to >= 0) Click(client, c.to);
          // The message is read before 中止 is pressed, while the grid refilled after the refusal is
          // still shown.
          said = LastMessage.text;
          colour = LastMessage.colour;
          // After a refusal nothing stays picked.
          EXPECT_EQ(client.stage, 0);
        },
        OrganizeClient::CancelButtonId);
    EXPECT_EQ(said, c.text);
    EXPECT_EQ(colour, 0x0000FF) << "in red";
  }
}

// A general whose own corps link disagrees with the castle's corps (a damaged table) swaps by the
// slots the grid shows him in, and the links come out right.
TEST_F(Organize, ASwapTakesTheSlotsItsRowsShow) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"the picked general's link names another corps", [] { Generals[31].corps = Single; }},
      {"the destination's link is cleared", [] { Generals[33].corps = NoCorps; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.damage();
    // 31 at cell 5 takes 33's place at cell 8. The row shown, not the damaged link, decides which
    // slots swap.
    Run([&](OrganizeClient& client) { Move(client, 5, 8); }, OrganizeClient::DoneButtonId);
    EXPECT_EQ(Corps[Single].members[0], 31);
    EXPECT_EQ(Corps[Band].members[0], 30);
    EXPECT_EQ(Corps[Band].members[1], 33);
    EXPECT_EQ(Corps[Band].members[2], 32);
    EXPECT_EQ(Generals[31].corps, Single);
    EXPECT_EQ(Generals[33].corps, Band);
    ExpectNoProblems();
  }
}

// A corps founded in a castle whose slots have a gap takes the empty slot picked, beside the rest.
TEST_F(Organize, ANewCorpsTakesThePickedEmptySlotOfAnUnpackedGarrison) {
  OnlyTheHeadCorps();
  // Slot 1 is empty and 30's corps is in slot 2, so cells 8 to 10 hold 30, 31 and 32.
  Station(Band, {30, 31, 32}, 2, 80);                                                      // slot 1 empty, slot 2 held
  Run([&](OrganizeClient& client) { Move(client, 9, 4); }, OrganizeClient::DoneButtonId);  // 31 to the gap
  const uint16_t founded = Generals[31].corps;
  // This stops the test before the garrison checks if 31 has no valid corps.
  ASSERT_LT(founded, CorpsCount);
  EXPECT_NE(founded, Band);
  EXPECT_EQ(Castles[KiyosuCastle].garrison[0], HeadCorps);
  EXPECT_EQ(Castles[KiyosuCastle].garrison[1], founded);
  EXPECT_EQ(Castles[KiyosuCastle].garrison[2], Band) << "the corps that stood there stays";
  EXPECT_EQ(Corps[Band].castle, KiyosuCastle);
  ExpectNoProblems();
}

TEST_F(Organize, SwapsMixMoraleAndDemoteLeadersOfNoFamily) {
  struct Case {
    const char* name;
    int from, to;
    uint8_t moraleBand, moraleOther;  // after, corps 0 and the other corps
    uint16_t other;
  };
  const Case cases[] = {
      // Within one corps the morale stays.
      {"31 and 32 in one corps", 5, 6, 80, 80, Band},
      // 31 for 33: corps 0 keeps 200 at 80 and takes 100 at 40; corps 1 takes 100 at 80.
      {"31 for 33", 5, 8, (80 * 200 + 100 * 40) / 300, 80, Single},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Run([&](OrganizeClient& client) { Move(client, c.from, c.to); }, OrganizeClient::DoneButtonId);
    EXPECT_EQ(Corps[Band].morale, c.moraleBand);
    EXPECT_EQ(Corps[c.other].morale, c.moraleOther);
    EXPECT_EQ(Generals[31].loyalty, 90) << "not a leader";
    ExpectNoProblems();
  }

  struct Demotion {
    uint16_t general;
    int cell;
    uint8_t loyalty;
    int lowest, highest;
  };
  // Leader 30, swapped with 33 at cell 8, drops by one to six from 90. At 1 he stays at 1. The
  // head, moved out in the same way, keeps 50.
  for (const Demotion& d : {Demotion{30, 4, 90, 84, 89}, Demotion{30, 4, 1, 1, 1}, Demotion{Head, 0, 50, 50, 50}}) {
    SCOPED_TRACE(d.general);
    Reset();
    Generals[d.general].loyalty = d.loyalty;
    Run([&](OrganizeClient& client) { Move(client, d.cell, 8); }, OrganizeClient::DoneButtonId);
    EXPECT_EQ(Generals[d.general].corps, Single);
    EXPECT_GE(Generals[d.general].loyalty, d.lowest);
    EXPECT_LE(Generals[d.general].loyalty, d.highest);
  }
}

// With no soldiers on any side there is nothing to weigh the morale by, so both corps keep their
// own.
TEST_F(Organize, CorpsWithoutSoldiersKeepTheirMorale) {
  for (uint16_t g : {30, 31, 32, 33}) Generals[g].soldiers = 0;
  Run([&](OrganizeClient& client) { Move(client, 5, 8); }, OrganizeClient::DoneButtonId);
  EXPECT_EQ(Corps[Band].morale, 80);
  EXPECT_EQ(Corps[Single].morale, 40);
}

TEST_F(Organize, ANewVassalCorpsIsLockedAndARightClickDropsThePick) {
  Corps[Single].flags = CorpsFlag::NewVassal;
  const WorldSnapshot before;
  Run(
      [&](OrganizeClient& client) {
        // Cell 8 is 33, whose corps is locked.
        Click(client, 8);
        EXPECT_EQ(client.stage, 0) << "the locked corps' general is not picked";
        EXPECT_EQ(ErrorSounds(), 1);
        Click(client, 4);
        EXPECT_EQ(client.stage, 1);
        // A row's state 1 marks the picked general's row.
        EXPECT_EQ(Game.listRows[4].state, 1);
        Click(client, 9);  // a locked row is no destination
        EXPECT_EQ(client.stage, 1);
        // A right click drops the pick and clears the row's mark.
        Click(client, 4, Qt::RightButton);
        EXPECT_EQ(client.stage, 0);
        EXPECT_EQ(Game.listRows[4].state, 0);
      },
      OrganizeClient::DoneButtonId);
  EXPECT_TRUE(before.Unchanged());
}

TEST_F(Organize, TheHoverStaysOnTheLastCellThatQualifies) {
  Run(
      [&](OrganizeClient& client) {
        Hover(client, 5);
        EXPECT_EQ(client.hoverCell, 5);
        Hover(client, 7);  // an empty row, while a general is to be picked
        EXPECT_EQ(client.hoverCell, 5);
        Click(client, 5);
        Hover(client, 7);  // now a destination
        EXPECT_EQ(client.hoverCell, 7);
        EXPECT_EQ(client.prevHoverCell, 5);
        Hover(client, 5);  // the picked row is no destination
        EXPECT_EQ(client.hoverCell, 7);
      },
      OrganizeClient::CancelButtonId);
  // The last hover outlives the window and is kept after 中止.
  EXPECT_EQ(OrganizeLastHover, 7);
}

TEST_F(Organize, TheWindowShowsThreeCorpsWithThePickInRedAndALockedCorpsInYellow) {
  Corps[Single].flags = CorpsFlag::NewVassal;
  // Figures large enough to fill their columns in the picture.
  Generals[33].soldiers = 450;
  Generals[33].guns = 120;
  TPoint corner;
  TSize size, own;
  Run(
      [&](OrganizeClient& client) {
        Click(client, 5);
        Hover(client, 6);
        // The window is painted before it is grabbed, with 31 picked and the hover on cell 6.
        window->UpdateWindow();
        corner = window->GetWindowRect().TopLeft();
        own = window->GetWindowRect().Size();
        size = client.GetClientRect().Size();
        EXPECT_TRUE(window->GrabToPng(ArtifactPath("organize_corps.png")));
      },
      OrganizeClient::CancelButtonId);
  EXPECT_EQ(size, TSize(376, 384));
  const TRect parent = Client().GetWindowRect();
  // The window is centred on the game window. Its corner is the parent's centre less half of the
  // window's own size.
  EXPECT_EQ(corner,
            TPoint(parent.left + parent.Width() / 2 - own.cx / 2, parent.top + parent.Height() / 2 - own.cy / 2));
}

}  // namespace
