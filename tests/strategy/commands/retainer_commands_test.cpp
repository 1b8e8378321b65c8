// 俸禄加増, 武将追放, 武将隠居 and the castle pick of 軍団編成: what each refusal says and leaves
// alone, where exiled generals go (ronin or rebels in an empty castle), who succeeds a retired
// general, and how far a stipend and loyalty rise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/format_sjis.h"
#include "platform/runtime_random.h"
#include "model/season_tables.h"
#include "support/game_app.h"
#include "support/seed_search.h"
#include "support/tables_only.h"
#include "support/world_snapshot.h"
#include "support/tiny_world.h"
#include "tests/support/tiny_world_names.h"
#include "ui/confirm.h"
#include "ui/info_palettes.h"
#include "ui/inform.h"
#include "windows/list_palette.h"
#include "support/list_world.h"

namespace {

// The player's empty castle in the same province, where rebel exiles settle.
constexpr uint16_t Refuge = 3;       // the player's empty castle in the same province
constexpr uint16_t BandCorps = 0;    // corps 0: leader 30, members 31 and 32
constexpr uint16_t SingleCorps = 1;  // corps 1: 33 alone
constexpr uint16_t Head = 10;        // the player's head, in corps 64 with 11
// Bit of a list row's state that marks the row as picked for the pending command; IsPicked tests
// only this bit.
constexpr uint8_t Picked = 0x80;

// Corps `corps` of the player's house with the given members, in a slot of a castle.
void StationRetainers(uint16_t corps, std::vector<uint16_t> members, int slot, uint16_t castle = KiyosuCastle) {
  // Member slots past the given list are set to NoGeneral, so a corps of one leaves the rest of
  // its record empty.
  CorpsRecord& c = Corps[corps];
  for (std::size_t i = 0; i < MemberSlots; ++i) c.members[i] = i < members.size() ? members[i] : NoGeneral;
  for (uint16_t g : members) Generals[g].corps = corps;
  c.castle = castle;
  c.morale = 70;
  c.lenderHouse = NoHouse;
  Castles[castle].garrison[slot] = corps;
  // The house's corps list is written at entry corps + 1, so corps 0 lands in entry 1 and corps 1
  // in entry 2; InHouseList searches the whole list for the number.
  Houses[PlayerHouse].corpsList[corps + 1] = corps;
}

// The rows the general list shows: every member of every corps of the player's castles of the
// province, in castle and slot order.
void FillRetainerRows() {
  // Every row is cleared first, so rows left from an earlier fill never linger past the last
  // member written.
  for (ListRow& row : Game.listRows) row = {NoGeneral, 0, 0, 0, 0, 0};
  int n = 0;
  // Only castles 0 to 5 are scanned, in index order, so the rows follow castle order and then
  // garrison slot order.
  for (uint16_t castle = 0; castle < 6; ++castle) {
    if (Castles[castle].ownerHouse != PlayerHouse) continue;
    for (uint16_t corps : Castles[castle].garrison) {
      // Empty garrison slots hold a value at or above CorpsCount and are skipped.
      if (corps >= CorpsCount) continue;
      // The third field of a row is 1 only for member slot 0, the corps leader; the exile pick's
      // look-ahead reads this to take a leader's whole corps.
      for (std::size_t m = 0; m < MemberSlots; ++m)
        if (Corps[corps].members[m] != NoGeneral)
          Game.listRows[n++] = {Corps[corps].members[m], 0, static_cast<uint8_t>(m == 0), 0, 0, 0};
    }
  }
}

// The world of every case: the tiny world with two more corps in the player's castle.
void RetainerWorld() {
  // Rebuilt from scratch on each Reset, so every case of a table-driven test starts from the same
  // tables.
  BuildTinyWorld(1565);
  Game.playerHouse = PlayerHouse;
  Game.curProvince = 0;
  Game.soldierCap = 500;
  Game.cpUnit = 1;  // as every starter of these commands sets it
  Houses[PlayerHouse].cp = 5;
  Houses[PlayerHouse].prestige = 10;
  const char* names[] = {"羽柴  秀吉", "前田  利家", "佐々  成政", "丹羽  長秀"};
  for (uint16_t i = 0; i < 4; ++i) {
    // Generals 30 to 33 get identical figures, so one expectation fits any of them: after an exile
    // each one's stipend works out to (60 + 50 + 40 + 1) / 20 = 7.
    GeneralRecord& g = Generals[30 + i];
    list_world::SetName(g.name, sizeof g.name, names[i]);
    g.age = 50;
    g.loyalty = 200;
    g.stipend = 20;
    g.military = 60;
    g.intellect = 50;
    g.politics = 40;
    g.soldiers = 100;
    g.guns = 20;
    g.appearHouse = PlayerHouse;
  }
  for (uint16_t g : {Head, uint16_t(11)}) {
    Generals[g].loyalty = 200;
    Generals[g].soldiers = 100;
    Generals[g].age = 50;
  }
  // Corps 0 takes garrison slot 1 and corps 1 slot 2 of Kiyosu; the refusal case for a one-general
  // castle overwrites slots 0 to 2 itself.
  StationRetainers(BandCorps, {30, 31, 32}, 1);
  StationRetainers(SingleCorps, {33}, 2);
  // Rows are filled only after both corps are stationed, so generals 30 to 33 appear in the list.
  FillRetainerRows();
}

class RetainerCommands : public GameAppTest {
 protected:
  void SetUp() override {
    // Build runs once per test; Reset is also called at the top of each loop pass to restore the
    // world.
    Build();
    Reset();
  }

  // The world of every case, the script held on the player's input step.
  void Reset() {
    RetainerWorld();
    // Holding the sequencer keeps the script on the player's input step, so nothing else moves the
    // world while a command runs.
    Client().Sequencer().Hold();
  }
  // Returns the first row showing the general, or -1 when no row does.
  static int32_t EntryOf(uint16_t general) {
    for (int32_t i = 0; i < static_cast<int32_t>(ListRowCount); ++i)
      if (Game.listRows[i].id == general) return i;
    return -1;
  }
  static bool IsPicked(uint16_t general) { return Game.listRows[EntryOf(general)].state & Picked; }
  static bool InHouseList(uint16_t corps) {
    for (uint16_t c : Houses[PlayerHouse].corpsList)
      if (c == corps) return true;
    return false;
  }
  // Queues a handler for the next modal window: it must be the confirmation dialog, and the given
  // button is pressed there.
  void Answer(int button) {
    modals.Then([button](ModalRun& run) {
      EXPECT_EQ(run.resourceId, ConfirmDialogId);
      static_cast<TDialog&>(run.window).PressButton(button);
    });
  }
  static std::string Message() { return LastMessage.text; }
  static void ExpectNoProblems(const std::vector<std::string>& problems) {
    // Each invariant problem is reported as a separate non-fatal failure, so one run lists all of
    // them.
    for (const std::string& p : problems) ADD_FAILURE() << p;
  }
};

// ---- refusals ----

struct RefusalCase {
  const char* name;
  std::function<void()> setup;
  // Member pointer to the pick handler under test; it takes the row entry and returns 1 for a
  // refusal.
  uint16_t (TGxMDIClient::*pick)(int32_t);
  uint16_t general;  // the row picked; NoGeneral: the castle list's first row, 清洲
  const char* text;  // "" when only the error sound plays
};

TEST_F(RetainerCommands, EveryRefusalShowsItsTextAndChangesNothing) {
  const auto noCp = [] { Houses[PlayerHouse].cp = 0; };
  const auto vassal = [] { Corps[BandCorps].flags |= CorpsFlag::NewVassal; };
  const RefusalCase cases[] = {
      {"exile without CP", noCp, &TGxMDIClient::ExilePick, 31, "ＣＰが、足りません"},
      {"exile of a new vassal", vassal, &TGxMDIClient::ExilePick, 31, "臣従武将は、追放できません"},
      {"exile of the head", [] {}, &TGxMDIClient::ExilePick, Head, "当主・世継武将は、追放できません"},
      {"retire without CP", noCp, &TGxMDIClient::RetirePick, 31, "ＣＰが、足りません"},
      {"retire a new vassal", vassal, &TGxMDIClient::RetirePick, 31, "臣従武将は、隠居できません"},
      {"retire the heir", [] { Generals[11].status = 1; }, &TGxMDIClient::RetirePick, 11,
       "当主・世継武将は、隠居できません"},
      {"retire at 44", [] { Generals[31].age = 44; }, &TGxMDIClient::RetirePick, 31,
       "隠居可能な武将は、４５歳以上です"},
      {"stipend of the head", [] { Game.listPage = 1; }, &TGxMDIClient::RaiseStipendPick, Head,
       "当主・世継は、できません"},
      {"stipend without CP",
       [] {
         Game.listPage = 1;
         Houses[PlayerHouse].cp = 0;
       },
       &TGxMDIClient::RaiseStipendPick, 31, "ＣＰが、足りません"},
      {"stipend at 250",
       [] {
         Game.listPage = 1;
         Generals[31].stipend = 250;
       },
       &TGxMDIClient::RaiseStipendPick, 31, "これ以上、俸禄を上げることはできません"},
      {"stipend on page 0", [] { Game.listPage = 0; }, &TGxMDIClient::RaiseStipendPick, 31, ""},
      {"organise a castle without corps", [] { Game.listRows[0].id = Refuge; }, &TGxMDIClient::OrganizeCorpsPick,
       NoGeneral, "軍団が、いません"},
      {"organise a castle of one general",
       [] {
         Castles[KiyosuCastle].garrison[0] = SingleCorps;
         Castles[KiyosuCastle].garrison[1] = Castles[KiyosuCastle].garrison[2] = NoCorps;
       },
       &TGxMDIClient::OrganizeCorpsPick, NoGeneral, "武将が、足りません"},
      {"organise without CP", noCp, &TGxMDIClient::OrganizeCorpsPick, NoGeneral, "ＣＰが、足りません"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Castle-pick cases put Kiyosu into row 0, because OrganizeCorpsPick reads a castle id from
    // the row. This happens before setup, so the case of a castle without corps can overwrite it
    // with Refuge.
    if (c.general == NoGeneral) Game.listRows[0] = {KiyosuCastle, 0, 0, 0, 0, 0};
    c.setup();
    const int32_t entry = c.general == NoGeneral ? 0 : EntryOf(c.general);
    // A sentinel text, so a refusal that only sounds can be told apart from one that writes a
    // message.
    std::strcpy(LastMessage.text, "before");
    const WorldSnapshot before;
    // The rows are copied separately, so a refusal that marks or moves a row is caught too.
    std::vector<ListRow> rows(Game.listRows, Game.listRows + ListRowCount);
    EXPECT_EQ((Client().*c.pick)(entry), 1);
    EXPECT_EQ(Message(), *c.text ? c.text : "before");
    if (*c.text) {
      EXPECT_EQ(LastMessage.colour, 0x0000FF) << "in red";
    }
    EXPECT_TRUE(before.Unchanged());
    EXPECT_EQ(0, std::memcmp(rows.data(), Game.listRows, sizeof Game.listRows));
    // No CP is counted toward the command by a refusal.
    EXPECT_EQ(Game.cpTotal, 0);
  }
}

// ---- 武将追放 ----

struct ExileCase {
  const char* name;
  uint16_t general;
  std::vector<uint16_t> going;
  std::vector<uint16_t> staying;  // what is left of corps 0, in order
};

TEST_F(RetainerCommands, ExiledGeneralsBecomeRoninAndTheWorldStaysSound) {
  const ExileCase cases[] = {
      {"a leader takes his corps", 30, {30, 31, 32}, {}},
      {"a member goes alone", 31, {31}, {30, 32}},
  };
  for (const ExileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Client().CmdExile();
    FillRetainerRows();
    uint32_t loyaltyLost = 0;
    // With every general at loyalty 200 each one going costs 20, so general 33 ends at 140 when
    // the leader's corps of three leaves and at 180 when one member leaves.
    for (uint16_t g : c.going) loyaltyLost += Generals[g].loyalty / 10;
    const uint32_t troops = CountHouseSoldiers(PlayerHouse);

    // A pick returns 0 when accepted; picking a leader marks his members' rows as well.
    ASSERT_EQ(Client().ExilePick(EntryOf(c.general)), 0);
    for (uint16_t g : {30, 31, 32})
      EXPECT_EQ(IsPicked(g), std::find(c.going.begin(), c.going.end(), g) != c.going.end()) << g;
    // The pick only counts 1 CP; the house's CP drops from 5 to 4 only when the exile executes.
    EXPECT_EQ(Game.cpTotal, 1);
    Answer(IDOK);
    Client().ExileExecute();

    EXPECT_EQ(Houses[PlayerHouse].cp, 4);
    for (uint16_t g : c.going) {
      EXPECT_EQ(Generals[g].corps, NoCorps);
      EXPECT_EQ(Generals[g].soldiers, 1);
      EXPECT_EQ(Generals[g].guns, 0);
      EXPECT_EQ(Generals[g].appearHouse, NoHouse);
      EXPECT_EQ(Generals[g].stipend, (60 + 50 + 40 + 1) / 20);
    }
    // The total stays the same even though each exile keeps just 1 soldier.
    EXPECT_EQ(CountHouseSoldiers(PlayerHouse), troops) << "their soldiers went to the other corps";
    EXPECT_EQ(Generals[33].loyalty, 200 - loyaltyLost);
    if (c.staying.empty()) {
      EXPECT_FALSE(InHouseList(BandCorps));
      // When corps 0 is gone, corps 1 moves from slot 2 to slot 1 and slot 2 empties.
      EXPECT_EQ(Castles[KiyosuCastle].garrison[1], SingleCorps) << "the castle's slots closed up";
      EXPECT_EQ(Castles[KiyosuCastle].garrison[2], NoCorps);
      EXPECT_EQ(FindFreeCorpsSlot(PlayerHouse), BandCorps) << "the record can be used again";
      EXPECT_EQ(Corps[BandCorps].targetCastle, NoCastle);
    } else {
      EXPECT_EQ(Corps[BandCorps].members[0], c.staying[0]);
      EXPECT_EQ(Corps[BandCorps].members[1], c.staying[1]);
      EXPECT_EQ(Corps[BandCorps].members[2], NoGeneral);
    }
    EXPECT_EQ(Message(), "追放する武将を選択して下さい(CP 1)");
    EXPECT_EQ(Game.uiMode, 1);
    ExpectNoProblems(WorldInvariantProblems());
  }
}

TEST_F(RetainerCommands, ARebelCorpsTakesTheEmptyCastleForTheIndependents) {
  for (bool wholeCorps : {true, false}) {
    SCOPED_TRACE(wholeCorps ? "a corps" : "one general");
    Reset();
    const uint16_t general = wholeCorps ? 30 : 31;
    // Zero loyalty and a province troop quality of 55, which the rebel corps takes as its morale.
    Generals[general].loyalty = 0;
    Provinces[0].troopQuality = 55;
    // The free Independents record is found before the exile, so the test knows which record the
    // rebels fill.
    const uint16_t rebels = FindFreeCorpsSlot(Independents);
    ASSERT_EQ(Client().ExilePick(EntryOf(general)), 0);
    Answer(IDOK);
    // The seed is one whose first draw, Random(1999) + 1, is under 200; under it the exile is
    // expected to turn rebel rather than ronin.
    FirstSeedWhere([] { return Random(1999) + 1 < 200; });
    Client().ExileExecute();

    const CorpsRecord& n = Corps[rebels];
    EXPECT_EQ(n.members[0], general);
    EXPECT_EQ(n.members[1], wholeCorps ? 31 : NoGeneral);
    EXPECT_EQ(n.castle, Refuge);
    EXPECT_EQ(n.morale, 55);
    EXPECT_EQ(n.fatigue, 0);
    EXPECT_EQ(n.flags, 0);
    EXPECT_EQ(Castles[Refuge].garrison[0], rebels);
    EXPECT_EQ(Castles[Refuge].ownerHouse, Independents);
    // The castle's band number is the rebel record's index minus 320.
    EXPECT_EQ(Castles[Refuge].indepBand, rebels - 320);
    EXPECT_EQ(Generals[general].corps, rebels);
    EXPECT_EQ(Generals[general].stipend, 0);
    EXPECT_EQ(Generals[general].soldiers, 100) << "rebels keep their soldiers";
    // Exiling the leader takes the whole corps away; exiling member 31 leaves corps 0 in the
    // house.
    EXPECT_EQ(InHouseList(BandCorps), !wholeCorps);
    EXPECT_EQ(Houses[PlayerHouse].prestige, 9);
    EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 0) << "no list was open, so none is refilled";
    ExpectNoProblems(WorldInvariantProblems());
  }
}

TEST_F(RetainerCommands, RoninCostPrestigeHalfTheTime) {
  for (bool drop : {true, false}) {
    Reset();
    ASSERT_EQ(Client().ExilePick(EntryOf(31)), 0);
    Answer(IDOK);
    // The first draw, Random(1999), is consumed so the seed is chosen on the second, Random(99),
    // which decides whether prestige drops.
    FirstSeedWhere([drop] {
      Random(1999);
      return (Random(99) < 50) == drop;
    });
    Client().ExileExecute();
    EXPECT_EQ(Houses[PlayerHouse].prestige, drop ? 9 : 10);
  }
  Reset();
  // Starting at 1, a drop that the seed forces must leave prestige unchanged.
  Houses[PlayerHouse].prestige = 1;
  ASSERT_EQ(Client().ExilePick(EntryOf(31)), 0);
  Answer(IDOK);
  FirstSeedWhere([] {
    Random(1999);
    return Random(99) < 50;
  });
  Client().ExileExecute();
  EXPECT_EQ(Houses[PlayerHouse].prestige, 1) << "never below 1";
}

TEST_F(RetainerCommands, DeclinedExileOrRetirementChangesNothing) {
  for (auto rules : {std::pair{&TGxMDIClient::ExilePick, &TGxMDIClient::ExileExecute},
                     std::pair{&TGxMDIClient::RetirePick, &TGxMDIClient::RetireExecute}}) {
    Reset();
    const WorldSnapshot before;
    // General 30 leads corps 0, so the pick marks three rows, and the cancel must unmark all
    // three.
    ASSERT_EQ((Client().*rules.first)(EntryOf(30)), 0);
    Answer(IDCANCEL);
    (Client().*rules.second)();
    EXPECT_TRUE(before.Unchanged());
    EXPECT_EQ(Game.cpTotal, 0);
    for (uint16_t g : {30, 31, 32}) EXPECT_FALSE(IsPicked(g));
  }
}

TEST_F(RetainerCommands, TheListKeepsItsScrollAfterAnExile) {
  // Eight more generals in the other castle: fourteen rows.
  for (uint16_t g = 40; g < 48; ++g) Generals[g] = Generals[31];
  StationRetainers(2, {40, 41, 42, 43}, 0, Refuge);
  StationRetainers(3, {44, 45, 46, 47}, 1, Refuge);
  // FillRetainerRows is not run again, so the rows for generals 40 to 47 come from CmdExile's own
  // fill.
  Client().CmdExile();
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  ListClient& list = Client().listPalette->Client();
  // Both the game's top and the list window's anchor are set to 3, as a scroll would leave them.
  Game.listTop = 3;  // as the scroll bar leaves it
  list.SetTop(3);
  ASSERT_EQ(Client().ExilePick(EntryOf(45)), 0);
  Answer(IDOK);
  Client().ExileExecute();
  EXPECT_EQ(Generals[45].corps, NoCorps);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  EXPECT_EQ(Game.listTop, 3);
  EXPECT_EQ(Client().listPalette->Client().anchorTop, 3);
  EXPECT_EQ(EntryOf(46), 11) << "the rows after him moved up";
}

// In the wait after an exile's result the house palette shows the CP it cost and the corps the
// house has left, before the execute returns.
TEST_F(RetainerCommands, TheWaitAfterAnExileShowsWhatItCost) {
  // The info palettes are opened for the player's house, so the house palette shows its figures.
  Game.actingHouse = PlayerHouse;
  Client().OpenInfoPalettes();
  Client().CmdExile();
  FillRetainerRows();
  ASSERT_EQ(Client().ExilePick(EntryOf(30)), 0);  // he takes his corps with him
  Answer(IDOK);
  std::vector<std::string> shown, had;
  modals.Then([&](ModalRun& run) {
    EXPECT_NE(dynamic_cast<WaitWindow*>(&run.window), nullptr);
    const DaimClient& palette = Client().daimPalette->Client();
    shown = {palette.Line(1), palette.Line(2)};
    char cp[FormatSjisCap], corps[FormatSjisCap];
    FormatSjis(cp, "ＣＰ  %2d", Houses[PlayerHouse].cp);
    FormatSjis(corps, "軍団 %3d", CountHouseCorps(PlayerHouse));
    had = {cp, corps};
  });
  Client().ExileExecute();
  ASSERT_EQ(shown.size(), 2u) << "the wait ran";
  EXPECT_EQ(Houses[PlayerHouse].cp, 4);
  // Each expected string only has to occur within its palette line, not fill it.
  for (std::size_t i = 0; i < had.size(); ++i) EXPECT_NE(shown[i].find(had[i]), std::string::npos) << had[i];
}

// The leader of the list's last rows: the look-ahead stops at the table's end.
TEST_F(RetainerCommands, ALeaderOnTheLastRowsPicksOnlyRowsOfTheTable) {
  for (ListRow& row : Game.listRows) row = {NoGeneral, 0, 0, 0, 0, 0};
  // The leader and his member sit in the table's last two rows, 254 and 255.
  Game.listRows[254] = {30, 0, 1, 0, 0, 0};
  Game.listRows[255] = {31, 0, 0, 0, 0, 0};
  // What lies past the table reads as a row of the same corps.
  const ListRow beyond = {32, 0, 0, 0, 0, 0};
  // A member row for general 32 is planted in msgText, so a look-ahead that read past row 255
  // would find it and mark it.
  std::memcpy(Game.msgText, &beyond, sizeof beyond);
  ASSERT_EQ(Client().ExilePick(254), 0);
  EXPECT_TRUE(Game.listRows[254].state & Picked);
  EXPECT_TRUE(Game.listRows[255].state & Picked);
  ListRow after;
  std::memcpy(&after, Game.msgText, sizeof after);
  EXPECT_EQ(after.state, 0) << "nothing past the table is marked";
}

// ---- 武将隠居 ----

TEST_F(RetainerCommands, ARetiredGeneralsSonTakesOverOrNoOneDoes) {
  // With a successor: a new man in the same record and corps.
  Client().CmdRetire();
  FillRetainerRows();
  ASSERT_EQ(Client().RetirePick(EntryOf(31)), 0);
  Answer(IDOK);
  // The seed makes the first Random(100) fall under 80, the case where a successor takes the same
  // record.
  FirstSeedWhere([] { return Random(100) < 80; });
  Client().RetireExecute();
  EXPECT_EQ(Generals[31].corps, BandCorps);
  EXPECT_LT(Generals[31].age, 45);
  // The first six bytes of the name hold the family name and its padding, so the successor is of
  // the same family.
  EXPECT_EQ(std::string(Generals[31].name, 6), "前田  ");
  EXPECT_FALSE(IsPicked(31));
  // rfind with position 0 checks that the message starts with 代わりに.
  EXPECT_EQ(Message().rfind("代わりに", 0), 0u) << Message();
  EXPECT_EQ(Houses[PlayerHouse].cp, 4);

  // Without one: a member leaves and his troops go to the house; a lone leader takes his corps.
  for (uint16_t general : {31, 33}) {
    SCOPED_TRACE(general);
    Reset();
    const uint32_t troops = CountHouseSoldiers(PlayerHouse);
    ASSERT_EQ(Client().RetirePick(EntryOf(general)), 0);
    Answer(IDOK);
    // A first draw of 80 or more gives no successor.
    FirstSeedWhere([] { return Random(100) >= 80; });
    Client().RetireExecute();
    EXPECT_EQ(Generals[general].corps, NoCorps);
    EXPECT_EQ(Generals[general].appearYear, 0xFF) << "out of play for good";
    EXPECT_EQ(CountHouseSoldiers(PlayerHouse), troops);
    EXPECT_EQ(Message(), "隠居させる武将を選択して下さい(CP 1)");
    // General 33 leads corps 1 alone, so that corps is dissolved and its slot and record are
    // freed.
    if (general == 33) {
      EXPECT_FALSE(InHouseList(SingleCorps));
      EXPECT_EQ(Castles[KiyosuCastle].garrison[2], NoCorps);
      EXPECT_EQ(FindFreeCorpsSlot(PlayerHouse), SingleCorps);
    } else {
      EXPECT_EQ(Corps[BandCorps].members[1], 32);
    }
    ExpectNoProblems(WorldInvariantProblems());
  }
}

// ---- 俸禄加増 ----

TEST_F(RetainerCommands, AStipendRisesByTheRankFeeAndLoyaltyByTenToThirtyWithinTheirCaps) {
  struct Case {
    uint8_t stipend, loyalty;
    int stipendAfterLow, stipendAfterHigh, loyaltyLow, loyaltyHigh;
  };
  // Generals 30 to 33 all start at stipend 20; the expected rise is this fee.
  const int fee = StipendFee[3];
  // Case one rises by exactly the fee and gains 10 to 30 loyalty, so 50 becomes 60 to 80. Case two
  // hits both caps: stipend 249 stops at 250 and loyalty 195 at 200.
  const Case cases[] = {
      {10, 50, 10 + fee, 10 + fee, 60, 80},
      {249, 195, 250, 250, 200, 200},
  };
  for (const Case& c : cases) {
    Reset();
    Client().CmdRaiseStipend();
    FillRetainerRows();
    Generals[31].stipend = c.stipend;
    Generals[31].loyalty = c.loyalty;
    // The pick returns 1 even when it is taken; the confirmation and the raise happen in the
    // execute.
    EXPECT_EQ(Client().RaiseStipendPick(EntryOf(31)), 1) << "answers 1 even when taken";
    Answer(IDOK);
    Client().RaiseStipendExecute();
    EXPECT_GE(Generals[31].stipend, c.stipendAfterLow);
    EXPECT_LE(Generals[31].stipend, c.stipendAfterHigh);
    EXPECT_GE(Generals[31].loyalty, c.loyaltyLow);
    EXPECT_LE(Generals[31].loyalty, c.loyaltyHigh);
    EXPECT_EQ(Houses[PlayerHouse].cp, 4);
    // The counted CP is cleared once the execute has spent it.
    EXPECT_EQ(Game.cpTotal, 0);
    EXPECT_FALSE(IsPicked(31));
  }
}

TEST_F(RetainerCommands, TheStipendExecuteAfterARefusedPickFindsNothing) {
  Client().CmdRaiseStipend();
  FillRetainerRows();
  const WorldSnapshot before;
  // The head is refused, so nothing is picked for the execute to find.
  EXPECT_EQ(Client().RaiseStipendPick(EntryOf(Head)), 1);
  Client().RaiseStipendExecute();
  EXPECT_TRUE(modals.Captions().empty()) << "nothing asked";
  EXPECT_TRUE(before.Unchanged());
}

// The rules of the commands that read and write only the tables, on the same world and without the
// program.
class RetainerTables : public TablesOnlyTest {
 protected:
  // Only the tables are built; there is no application around them.
  void SetUp() override { RetainerWorld(); }
};

TEST_F(RetainerTables, LoyaltyLossesKeepEveryGeneralAtOneOrMore) {
  Generals[30].loyalty = 35;
  Generals[31].loyalty = 3;
  Generals[32].loyalty = 4;
  Generals[20].loyalty = 50;
  // An argument of 39 takes 3 loyalty from each of the player's generals: 35 falls to 32, and 3
  // and 4 would fall to 0 and 1, but both end at 1.
  TGxMDIClient::LowerPlayerGeneralsLoyalty(39);
  EXPECT_EQ(Generals[30].loyalty, 32);
  EXPECT_EQ(Generals[31].loyalty, 1);
  EXPECT_EQ(Generals[32].loyalty, 1);
  EXPECT_EQ(Generals[20].loyalty, 50) << "another house's general is left alone";
}

}  // namespace
