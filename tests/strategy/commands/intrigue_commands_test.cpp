// 武将引抜, 隣国工作 and 朝廷使者: who may be lured and who comes over, what an attempt costs
// whatever its outcome, how far a province can be stirred up, and which prestige and title the
// court gives. The world is the command lists' (support/list_world.h): the player's corps 66 of
// 前田利家 stands in 那古野 (castle 3) with a free garrison entry beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/runtime_random.h"
#include "strategy/commands/refusal_texts.h"
#include "support/list_world.h"
#include "support/seed_search.h"
#include "support/tables_only.h"
#include "support/world_snapshot.h"
#include "tests/support/tiny_world_names.h"

namespace {

using Outcome = TGxMDIClient::IntrigueOutcome;
using list_world::PutGeneral;

constexpr uint16_t Maeda = 66;     // the acting corps, in 那古野, intellect rating 10
constexpr uint16_t Yamagata = 21;  // leader of house 2's corps 67 in 岩倉

bool InGarrison(uint16_t castle, uint16_t corps) {
  const auto& g = Castles[castle].garrison;
  return std::find(std::begin(g), std::end(g), corps) != std::end(g);
}

bool InCorpsList(uint8_t house, uint16_t corps) {
  const auto& list = Houses[house].corpsList;
  return std::find(std::begin(list), std::end(list), corps) != std::end(list);
}

// The world of the intrigues, for the fixture with the program and the one without.
struct IntrigueWorld {
  // The world again, with the houses' purses, standing and attitudes set.
  static void Prepare() {
    list_world::BuildListWorld();
    for (uint8_t h : {uint8_t{1}, uint8_t{2}}) {
      HouseRecord& house = Houses[h];
      house.cp = 10;
      house.money = 1000;
      house.prestige = 10;
      house.totalKoku = 100;
      std::fill(std::begin(house.attitude), std::end(house.attitude), uint8_t{50});
    }
    Houses[1].rank = 2;
    Generals[14].intellect = 100;
    Generals[14].politics = 100;
  }
};

class Intrigue : public list_world::ListTest, protected IntrigueWorld {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    Prepare();
  }
  // Runs the attempt with the world prepared afresh each time, the draws going on from one seed,
  // until it ends as wanted; false when twenty attempts never gave it.
  bool RunUntil(Outcome wanted, const std::function<void()>& arrange, const std::function<Outcome()>& attempt) {
    RuntimeSrand(12345);
    for (int tries = 0; tries < 20; ++tries) {
      Prepare();
      arrange();
      if (attempt() == wanted) return true;
    }
    return false;
  }
  Outcome Poach(uint16_t general) { return Client().PoachGeneralResolve(Maeda, general); }
};

// The rules that read and write only the tables, on the same world and without the program.
class IntrigueTables : public TablesOnlyTest, protected IntrigueWorld {
 protected:
  void SetUp() override { Prepare(); }
};

// ---- 武将引抜

TEST_F(Intrigue, ASuccessBringsTheCorpsOrTheGeneralIntoThePlayersBand) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    uint16_t general;
    bool wholeCorps;
    uint8_t rival;  // the house the general served, NoHouse for the independents
  };
  const auto houseTwoWeak = [] {
    Houses[2].totalKoku = 1;
    Houses[1].totalKoku = 1000;
  };
  const Case cases[] = {
      {"the leader of a full corps",
       [&] {
         houseTwoWeak();
         for (uint16_t g : {23, 24, 25}) PutGeneral({g, "  山県昌満  ", 67, 0, 30, 50, 50, 50, 80, 240, 100, 20});
         list_world::PutCorps(67, 4, 0, {Yamagata, 23, 24, 25});
       },
       Yamagata, true, 2},
      {"a lone member",
       [&] {
         houseTwoWeak();
         PutGeneral({23, "  土屋昌続  ", 67, 0, 30, 50, 50, 50, 80, 240, 100, 20});
         list_world::PutCorps(67, 4, 0, {Yamagata, 23});
       },
       23, false, 2},
      {"an independents' leader",
       [&] {
         PutGeneral({32, "  雑賀孫一  ", 321, 0, 30, 50, 50, 50, 1, 240, 100, 20});
         PutGeneral({33, "  鈴木重秀  ", 321, 0, 30, 50, 50, 50, 80, 10, 100, 20});
         list_world::PutCorps(321, 5, 1, {32, 33});
         Game.indepCorps[1] = 321;
       },
       32, true, NoHouse},
      {"a former head, whose house holds no land",
       [&] {
         Houses[2].totalKoku = 0;
         PutGeneral({23, "  今川氏真  ", 67, 0, 30, 50, 50, 50, 250, 240, 100, 20});
         list_world::PutCorps(67, 4, 0, {Yamagata, 23});
       },
       23, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string houses;
    uint8_t loyaltyBefore = 0;
    uint16_t formerCorps = NoCorps, formerCastle = NoCastle;
    ASSERT_TRUE(RunUntil(
        Outcome::Succeeded,
        [&] {
          c.arrange();
          houses.assign(reinterpret_cast<const char*>(Houses), sizeof Houses);
          loyaltyBefore = Generals[c.general].loyalty;
          formerCorps = Generals[c.general].corps;
          formerCastle = Corps[formerCorps].castle;
        },
        [&] { return Poach(c.general); }));

    const uint16_t n = Generals[c.general].corps;
    ASSERT_LT(n, 64) << "a record of the player's band";
    const CorpsRecord& band = Corps[n];
    EXPECT_EQ(band.castle, NagoyaCastle);
    EXPECT_EQ(band.flags, CorpsFlag::Acted);
    EXPECT_EQ(band.targetCastle, NoCastle);
    EXPECT_TRUE(InGarrison(NagoyaCastle, n));
    EXPECT_TRUE(InCorpsList(1, n));
    EXPECT_EQ(Houses[1].cp, 7);
    EXPECT_EQ(band.members[0], c.general);
    EXPECT_EQ(band.members[1] != NoGeneral, c.wholeCorps) << "the corps came with its leader";
    EXPECT_EQ(Corps[formerCorps].members[0] == NoGeneral, c.wholeCorps) << "the old record is empty";
    if (c.wholeCorps) {
      EXPECT_FALSE(InGarrison(formerCastle, formerCorps));
      if (c.rival != NoHouse) {
        EXPECT_FALSE(InCorpsList(c.rival, formerCorps));
      }
    }
    int drop = 0;
    for (uint16_t member : band.members) {
      if (member == NoGeneral) continue;
      const GeneralRecord& g = Generals[member];
      EXPECT_EQ(g.corps, n);
      EXPECT_GE(g.loyalty, 30);
      EXPECT_LE(g.stipend, 250);
      drop += TGxMDIClient::GeneralWorth(member) / 2;
    }
    const GeneralRecord& lured = Generals[c.general];
    // The lure cost him 10 to 20 loyalty before the draw; a loyalty above 200 leaves nothing to draw.
    const int least = std::max(1, loyaltyBefore - 20);
    EXPECT_LE(lured.loyalty, 30 + std::max(0, (200 - least) / 2));
    if (loyaltyBefore == 250) {
      EXPECT_EQ(lured.loyalty, 30);
    }
    if (c.rival == NoHouse) {
      // Nothing but the player's CP and corps list changes: no house 255 is read or written.
      HouseRecord expected[HouseCount];
      std::memcpy(expected, houses.data(), sizeof expected);
      expected[1].cp = Houses[1].cp;
      std::memcpy(expected[1].corpsList, Houses[1].corpsList, sizeof expected[1].corpsList);
      EXPECT_EQ(std::memcmp(expected, Houses, sizeof expected), 0) << "no attitude toward the independents";
    } else {
      EXPECT_EQ(Houses[1].attitude[c.rival], std::max(1, 50 - drop));
      EXPECT_EQ(Houses[c.rival].attitude[1], Houses[1].attitude[c.rival]) << "mirrored";
    }
  }
}

TEST_F(Intrigue, AFailedLureStillCostsItsCpAndTheGeneralsLoyalty) {
  Generals[Yamagata].loyalty = 200;
  Houses[1].totalKoku = 0;
  const uint16_t corps = Generals[Yamagata].corps;
  EXPECT_EQ(Poach(Yamagata), Outcome::Failed);
  EXPECT_EQ(Houses[1].cp, 7);
  EXPECT_GE(Generals[Yamagata].loyalty, 180);
  EXPECT_LE(Generals[Yamagata].loyalty, 190);
  EXPECT_EQ(Generals[Yamagata].corps, corps);
  EXPECT_EQ(Houses[1].attitude[2], 50);
}

// The player's band of records 0-63 can be full while his corps list has room: the attempt is
// refused before it costs or changes anything.
TEST_F(Intrigue, AFullBandRefusesTheLureBeforeAnyCost) {
  for (uint16_t c = 0; c < 64; ++c)
    if (Corps[c].members[0] == NoGeneral) Corps[c].members[0] = 100;
  const WorldSnapshot before;
  EXPECT_EQ(Poach(Yamagata), Outcome::Refused);
  EXPECT_TRUE(before.Unchanged());
  EXPECT_STREQ(LastMessage.text, RefusalTexts[Refusal::CorpsAtMost]);
}

TEST_F(Intrigue, PicksRefuseWhomTheCommandCannotTake) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool target;  // the general pick, else the corps pick
    uint16_t id;
    const char* refusal;
  };
  const Case cases[] = {
      {"a head or heir", [] {}, true, 31, "当主・世継は引抜けません"},
      {"a special independent", [] {}, true, 30, "特殊な独立勢力は引抜けません"},
      {"status 9", [] { Generals[30].status = 9; }, true, 30, "特殊な独立勢力は引抜けません"},
      {"a lent general", [] {}, true, 22, "援軍は引抜けません"},
      {"an ordinary general", [] {}, true, Yamagata, nullptr},
      {"an acted corps", [] { Corps[Maeda].flags |= CorpsFlag::Acted; }, false, Maeda, "行動済みです"},
      {"a full castle", [] { Castles[NagoyaCastle].garrison[2] = 67; }, false, Maeda, "城に３軍団います"},
      {"the head's corps", [] {}, false, 64, "当主のいる軍団です"},
      {"a free corps", [] {}, false, Maeda, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare();
    c.arrange();
    Game.commandId = 40;
    Game.listRows[0] = {c.id, 0, 0, 0, 0, 0};
    LastMessage.text[0] = '\0';
    const uint16_t result = c.target ? Client().PoachGeneralPickTarget(0) : Client().PoachGeneralPick(0);
    EXPECT_EQ(result, c.refusal ? 1 : 0);
    EXPECT_STREQ(LastMessage.text, c.refusal ? c.refusal : "");
    EXPECT_EQ(Game.listRows[0].state, c.refusal ? 0 : 0x80);
  }
}

// ---- 隣国工作

TEST_F(Intrigue, SubversionNeverTakesResidentsBelowThirty) {
  Provinces[1].residents = 35;
  ASSERT_TRUE(RunUntil(
      Outcome::Succeeded, [] { Provinces[1].residents = 35; },
      [&] { return Client().SubvertProvinceResolve(Maeda, 1); }));
  EXPECT_EQ(Provinces[1].residents, 30) << "35 less 10 to 30 stops at 30";
  EXPECT_EQ(Houses[1].cp, 8);
  EXPECT_EQ(uint32_t{Houses[1].money}, 910u);
}

TEST_F(Intrigue, AFailedSubversionIsPaidForToo) {
  ASSERT_TRUE(RunUntil(
      Outcome::Failed, [] {}, [&] { return Client().SubvertProvinceResolve(Maeda, 1); }));
  EXPECT_EQ(Houses[1].cp, 8);
  EXPECT_EQ(uint32_t{Houses[1].money}, 1000u - 90u) << "(rank 2 + 1) squared x 10";
  EXPECT_EQ(Provinces[1].residents, 50);
}

// A name that runs to its record's last byte: the question and the results show its six bytes.
TEST_F(Intrigue, SubversionTextsShowTheProvincesSixStoredBytes) {
  for (bool success : {true, false}) {
    SCOPED_TRACE(success ? "success" : "failure");
    Prepare();
    Provinces[1].name[6] = 'X';
    Game.listRows[0].id = 1;
    std::vector<std::string> shown;  // the question, then the message over each wait
    modals.Always([&](ModalRun& run) {
      if (run.caption != "確認") return shown.push_back(LastMessage.text);
      shown.push_back(run.text);
      static_cast<TDialog&>(run.window).PressButton(IDOK);
    });
    FirstSeedWhere([&] { return (Random(30) < 10) == success; });  // corps 66's intellect rating is 10
    EXPECT_EQ(Client().SubvertProvinceExecute(Maeda, 0), 0);
    std::vector<std::string> expected = {"  美濃国に工作します",
                                         success ? "  美濃国への工作は成功しました" : "  美濃国への工作は失敗しました"};
    char residents[8];
    std::snprintf(residents, sizeof residents, "%3d", Provinces[1].residents);
    if (success) expected.push_back(std::string("  美濃国の住民感情は、") + residents + "になりました");
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(IntrigueTables, SubversionSoursTheLordByTheStoredControl) {
  struct Case {
    uint8_t owner, controlPct, residents;
    int attitude;
  };
  const Case cases[] = {
      {2, 10, 50, 50 - 50},  // 10 x 50 / 10 = 50 reaches 0: 1
      {2, 4, 50, 50 - 20},
      {2, 0, 90, 50},
      {NoHouse, 90, 90, 50},  // a province of no house sours nobody
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.owner) << " " << int(c.controlPct));
    Prepare();
    Provinces[1].ownerHouse = c.owner;
    Provinces[1].controlPct = c.controlPct;
    Provinces[1].residents = c.residents;
    TGxMDIClient::LowerRelationAfterSubversion(Maeda, 1);
    EXPECT_EQ(Houses[1].attitude[2], std::max(1, c.attitude));
    EXPECT_EQ(Houses[2].attitude[1], std::max(1, c.attitude));
  }
}

// ---- 朝廷使者

TEST_F(Intrigue, TheCourtGivesPrestigeAndATitleOfItsTier) {
  for (const uint8_t prestige : {5, 8, 24, 25})
    for (const bool capital : {false, true})
      for (const uint8_t title : {NoCourtTitle, uint8_t{12}, Kampaku}) {
        SCOPED_TRACE(testing::Message() << "prestige " << int(prestige) << (capital ? " with" : " without")
                                        << " the capital, title " << int(title));
        const auto arrange = [&] {
          Houses[1].prestige = prestige;
          Houses[1].courtTitle = title;
          Houses[1].money = 10000;
          Provinces[33].ownerHouse = capital ? 1 : NoHouse;
        };
        ASSERT_TRUE(RunUntil(Outcome::Succeeded, arrange, [&] { return Client().CourtEnvoyResolve(Maeda); }));
        const uint8_t risen = std::min(25, prestige + 1);
        EXPECT_EQ(Houses[1].prestige, risen);
        EXPECT_EQ(Houses[1].cp, 9);
        EXPECT_EQ(uint32_t{Houses[1].money}, 10000u - prestige * prestige * 10u);
        const uint8_t* row = risen <= 8 ? TitleTiers[0] : TitleTiers[risen - 8];
        const bool needsCapital = row[0] >= 36;
        const uint8_t got = Houses[1].courtTitle;
        if (title == Kampaku || (needsCapital && !capital)) {
          EXPECT_EQ(got, title) << "the old title stays";
        } else {
          EXPECT_NE(std::find(row, row + TitleTierWidth, got), row + TitleTierWidth) << int(got);
        }
      }
}

TEST_F(Intrigue, AFailedEnvoyIsPaidForToo) {
  Houses[1].prestige = 7;
  ASSERT_TRUE(RunUntil(
      Outcome::Failed, [] { Houses[1].prestige = 7; }, [&] { return Client().CourtEnvoyResolve(Maeda); }));
  EXPECT_EQ(Houses[1].cp, 9);
  EXPECT_EQ(uint32_t{Houses[1].money}, 1000u - 490u);
  EXPECT_EQ(Houses[1].prestige, 7);
}

TEST(TitleTiers, EveryTitleOfARowNeedsThatRowsPrestige) {
  for (int r = 0; r < TitleTierCount; ++r)
    for (uint8_t title : TitleTiers[r]) EXPECT_EQ(TitlePrestigeRequirement(title), r + 8) << "row " << r;
}

}  // namespace
