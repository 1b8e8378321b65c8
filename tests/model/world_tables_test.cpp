/*
 * Checks that link words pack a castle, a distance and a sea bit and unpack them again, and that
 * WorldInvariantProblems reports each broken rule of a small world as one exact message. The
 * fixture builds the same sound world before each case. Each BreakCase then makes one change and
 * compares the whole list of messages, order included. The tables are globals shared with other
 * tests, so TearDown zeroes them afterwards.
 */
#include "model/world_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "model/world_invariants.h"
#include "support/tiny_world.h"

namespace {

struct LinkCase {
  uint16_t castle;
  uint8_t distance;
  bool sea;
  uint16_t word;
};

// These cases fix the layout: castle in the low nine bits, distance in bits 9 to 14, sea in bit
// 15. Castle 430 at distance 63 by sea is 0x8000 + 63×0x200 (0x7E00) + 0x1AE, which gives 0xFFAE.
const LinkCase LinkCases[] = {
    {0, 0, false, 0x0000},  {1, 1, false, 0x0201}, {430, 0, false, 0x01AE},
    {0, 63, false, 0x7E00}, {0, 0, true, 0x8000},  {430, 63, true, 0xFFAE},
};

// Each word must come apart into the same three values that made it.
TEST(LinkWord, PacksCastleDistanceAndSeaBitAndTakesThemApartAgain) {
  for (const LinkCase& c : LinkCases) {
    SCOPED_TRACE(testing::Message() << "castle " << c.castle << " distance " << int(c.distance) << " sea " << c.sea);
    const uint16_t word = MakeLinkWord(c.castle, c.distance, c.sea);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(LinkWordCastle(word), c.castle);
    EXPECT_EQ(LinkWordDistance(word), c.distance);
    EXPECT_EQ(LinkWordIsSea(word), c.sea);
  }
}

// An empty entry reads as no castle, distance 0 and no sea, not as whatever its bits would unpack
// to.
TEST(LinkWord, EmptyEntryIsNoLinkNotCastle511AtDistance63) {
  EXPECT_EQ(LinkWordCastle(NoLink), NoCastle);
  EXPECT_EQ(LinkWordDistance(NoLink), 0);
  EXPECT_FALSE(LinkWordIsSea(NoLink));
}

// Every record empty, every province owning six castles of its own; then house 1 holding castles
// 2 and 3 of province 0 with corps 64 (head general 10, family, and general 11) in castle 2.
// General 12 is out of service.
class WorldInvariants : public testing::Test {
 protected:
  void SetUp() override {
    BuildEmptyWorld();

    // House 1 owns province 0 as well as its castles 2 and 3.
    Provinces[0].ownerHouse = 1;
    // Neighbours are named both ways.
    Provinces[0].neighbours[0] = 1;
    Provinces[1].neighbours[0] = 0;
    Castles[2].ownerHouse = Castles[3].ownerHouse = 1;
    // Castles 2 and 3 link to each other by land at distance 5, one entry each way.
    Castles[2].links[0] = MakeLinkWord(3, 5, false);
    Castles[3].links[0] = MakeLinkWord(2, 5, false);
    Castles[2].garrison[0] = 64;
    // General 10 is both the head and the first heir.
    Houses[1].headGeneral = Houses[1].heirs[0] = 10;
    Houses[1].corpsList[0] = 64;
    Corps[64].members[0] = 10;
    Corps[64].members[1] = 11;
    Corps[64].castle = 2;
    // Both members point back at corps 64, so the corps and general links agree.
    Generals[10].corps = Generals[11].corps = 64;
    // Status 1 marks general 10 as family, which the member-order rule reads: a family member must
    // not follow a non-family one.
    Generals[10].status = 1;
  }

  // Back to program start, for the other tests sharing the tables.
  void TearDown() override { ClearTables(); }

  static void ClearTables() {
    std::memset(Provinces, 0, sizeof Provinces);
    std::memset(Castles, 0, sizeof Castles);
    std::memset(Houses, 0, sizeof Houses);
    std::memset(Corps, 0, sizeof Corps);
    std::memset(Generals, 0, sizeof Generals);
  }
};

// The world SetUp builds breaks no rule, so each message in the cases below comes from that case's
// change alone.
TEST_F(WorldInvariants, SoundWorldHasNoProblems) { EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{}); }

// expected holds every message the checker must return, in its order; an empty list means the
// change keeps the world sound.
struct BreakCase {
  const char* name;
  void (*change)();
  std::vector<std::string> expected;
};

// In the empty world each province owns six castles in turn, so province 0 holds 0-5 and province
// 1 holds 6-11. The messages put the limits at castle 430, province 67, house 60, corps 575 and
// general 1023, and corps 320 is one of the independents'. Where a change breaks two rules, house
// messages come before corps ones, and corps messages before general ones.
const BreakCase BreakCases[] = {
    // Province castle ranges.
    {"reversed range",
     [] { Provinces[5].firstCastle = 35, Provinces[5].lastCastle = 30; },
     {"province 5: castle range 35-30 is reversed"}},
    {"range past the last castle",
     [] { Provinces[67].lastCastle = 431; },
     {"province 67: lastCastle 431 out of range"}},
    // Touching each neighbour's range by one castle, from above and from below.
    {"overlapping ranges",
     [] { Provinces[2].firstCastle = 5, Provinces[2].lastCastle = 6; },
     {"province 2: castle range 5-6 overlaps province 0 (0-5)",
      "province 2: castle range 5-6 overlaps province 1 (6-11)"}},
    {"neighbour out of range", [] { Provinces[0].neighbours[1] = 68; }, {"province 0: neighbours[1] 68 out of range"}},
    {"province owner out of range", [] { Provinces[3].ownerHouse = 61; }, {"province 3: ownerHouse 61 out of range"}},

    // Castles.
    {"link past the last castle",
     [] { Castles[3].links[1] = MakeLinkWord(431, 4, false); },
     {"castle 3: links[1] castle 431 out of range"}},
    {"castle owner out of range", [] { Castles[7].ownerHouse = 61; }, {"castle 7: ownerHouse 61 out of range"}},
    {"garrison entry out of range", [] { Castles[3].garrison[0] = 576; }, {"castle 3: garrison[0] 576 out of range"}},
    {"gap in a garrison",
     [] { Castles[2].garrison[0] = NoCorps, Castles[2].garrison[1] = 64; },
     {"castle 2: garrison[1] follows an empty entry"}},
    {"attacker out of range", [] { Castles[4].attackers[0] = 0xFFFE; }, {"castle 4: attackers[0] 65534 out of range"}},

    // Houses.
    {"head out of service", [] { Houses[1].headGeneral = 12; }, {"house 1: head general 12 is not in service"}},
    // Its last general fell in battle: the house keeps its head, with no one to succeed him.
    {"no general left",
     [] {
       // Every link to corps 64 is cleared along with it, so nothing names a free corps. The fill
       // sets each member entry to NoGeneral, the value that marks it empty.
       Generals[10].corps = Generals[11].corps = NoCorps;
       Corps[64] = CorpsRecord{};
       std::fill(std::begin(Corps[64].members), std::end(Corps[64].members), NoGeneral);
       Castles[2].garrison[0] = NoCorps;
       Houses[1].corpsList[0] = NoCorps;
     },
     {}},
    // Taken in after his corps gave itself up, the head serves another corps; his house, with a
    // general of its own still, is owed a successor.
    {"head serving another's corps",
     [] {
       // General 10 moves behind general 12 into independents' corps 320 in castle 7. Band 0 keeps
       // that garrisoned castle sound, and status 0 keeps him from being family behind a
       // non-family leader, so only the head's message is left.
       Corps[64].members[0] = 11, Corps[64].members[1] = NoGeneral;
       Corps[320].members[0] = 12, Corps[320].members[1] = 10, Corps[320].castle = 7;
       Castles[7].garrison[0] = 320, Castles[7].indepBand = 0;
       Generals[12].corps = Generals[10].corps = 320, Generals[10].status = 0;
     },
     {"house 1: head general 10 serves corps 320, not one of the house's"}},
    // With no general left the house keeps his id, as it keeps a fallen head's, until its end.
    {"head serving another's corps, no general left",
     [] {
       // As above, but general 11 leaves too, so corps 64 and all links to it are cleared; with no
       // general left, the head serving elsewhere is not reported.
       Generals[11].corps = NoCorps;
       Corps[64] = CorpsRecord{};
       std::fill(std::begin(Corps[64].members), std::end(Corps[64].members), NoGeneral);
       Castles[2].garrison[0] = NoCorps;
       Houses[1].corpsList[0] = NoCorps;
       Corps[320].members[0] = 12, Corps[320].members[1] = 10, Corps[320].castle = 7;
       Castles[7].garrison[0] = 320, Castles[7].indepBand = 0;
       Generals[12].corps = Generals[10].corps = 320, Generals[10].status = 0;
     },
     {}},
    {"head out of range", [] { Houses[1].headGeneral = 1024; }, {"house 1: headGeneral 1024 out of range"}},
    {"heir out of range", [] { Houses[1].heirs[5] = 2000; }, {"house 1: heirs[5] 2000 out of range"}},
    {"related house out of range",
     [] { Houses[1].relatedHouses[7] = 61; },
     {"house 1: relatedHouses[7] 61 out of range"}},
    {"0xFF as overlord", [] { Houses[1].overlord = 0xFF; }, {"house 1: overlord 255 out of range"}},
    {"corps list names a free corps",
     [] { Houses[1].corpsList[1] = 65; },
     {"house 1: corpsList[1] corps 65 is not in use"}},
    {"corps list entry out of range",
     [] { Houses[1].corpsList[63] = 576; },
     {"house 1: corpsList[63] 576 out of range"}},
    {"corps in another house's castle",
     [] { Castles[2].ownerHouse = 2; },
     {"house 1: corps 64 stands in castle 2, owned by house 2"}},
    {"corps in an independents' castle",
     [] { Castles[2].ownerHouse = Independents, Castles[2].indepBand = 0; },
     {"house 1: corps 64 stands in castle 2, owned by the independents"}},

    // Corps.
    {"gap among members",
     [] { Corps[64].members[1] = NoGeneral, Corps[64].members[2] = 11; },
     {"corps 64: members[2] follows an empty entry"}},
    {"member out of range", [] { Corps[64].members[2] = 1024; }, {"corps 64: members[2] 1024 out of range"}},
    {"member out of service", [] { Generals[11].corps = NoCorps; }, {"corps 64: members[1] general 11 has corps none"}},
    {"member serving in a free corps",
     [] { Generals[11].corps = 65; },
     {"corps 64: members[1] general 11 has corps 65", "general 11: corps 65 is not in use"}},
    {"head behind another member",
     [] { Corps[64].members[0] = 11, Corps[64].members[1] = 10; },
     {"corps 64: members[1] general 10, head of the castle's house, is not the leader"}},
    {"family behind the rest",
     [] { Corps[64].members[2] = 12, Generals[12].corps = 64, Generals[12].status = 1; },
     {"corps 64: members[2] general 12 (family) follows a non-family member"}},
    {"corps in no castle", [] { Corps[64].castle = NoCastle; }, {"corps 64: in use but stands in no castle"}},
    {"corps castle out of range", [] { Corps[64].castle = 431; }, {"corps 64: castle 431 out of range"}},
    {"corps missing from its castle's garrison",
     [] { Corps[64].castle = 3; },
     {"corps 64: castle 3's garrison does not list it"}},
    {"target out of range", [] { Corps[64].targetCastle = 431; }, {"corps 64: targetCastle 431 out of range"}},
    {"lender out of range", [] { Corps[64].lenderHouse = 61; }, {"corps 64: lenderHouse 61 out of range"}},

    // The bands of corps records and of castles.
    {"house castle naming a band", [] { Castles[2].indepBand = 3; }, {"castle 2: a house's castle with indepBand 3"}},
    {"garrisoned castle of the independents naming no band",
     [] { Corps[320].members[0] = 12, Corps[320].castle = 7, Castles[7].garrison[0] = 320, Generals[12].corps = 320; },
     {"castle 7: a garrisoned castle of the independents names no band"}},
    {"independents' corps in a house's castle",
     [] { Corps[320].members[0] = 12, Corps[320].castle = 3, Castles[3].garrison[0] = 320, Generals[12].corps = 320; },
     {"corps 320: an independents' corps in castle 3, owned by house 1"}},
    {"house listing a corps of the independents",
     [] {
       // Independents' corps 320 joins castle 2 as its second garrison and house 1 lists it, which
       // breaks two rules at once.
       Corps[320].members[0] = 12, Corps[320].castle = 2, Castles[2].garrison[1] = 320, Generals[12].corps = 320;
       Houses[1].corpsList[1] = 320;
     },
     {"house 1: corpsList[1] corps 320 is the independents'",
      "corps 320: an independents' corps in castle 2, owned by house 1"}},
    {"house corps no house lists",
     [] { Corps[66].members[0] = 12, Corps[66].castle = 3, Castles[3].garrison[0] = 66, Generals[12].corps = 66; },
     {"corps 66: a house corps no house lists"}},

    // Generals.
    {"general his corps does not list", [] { Generals[12].corps = 64; }, {"general 12: corps 64 does not list him"}},
    {"general corps out of range", [] { Generals[12].corps = 576; }, {"general 12: corps 576 out of range"}},
    {"appearance province out of range",
     [] { Generals[12].appearProvince = 68; },
     {"general 12: appearProvince 68 out of range"}},
    {"appearance house out of range",
     [] { Generals[12].appearHouse = 61; },
     {"general 12: appearHouse 61 out of range"}},

    // Changes that keep the world sound.
    {"destroyed house keeps stale fields",
     [] { Houses[2].corpsList[0] = 64, Houses[2].overlord = 0xFF, Houses[2].relatedHouses[0] = 99; },
     {}},
    {"independents' corps in their castle",
     [] {
       // Band 0 is what lets an independents' corps stand in their own castle 7 with no message.
       Corps[320].members[0] = 12, Corps[320].castle = 7, Castles[7].garrison[0] = 320, Generals[12].corps = 320;
       Castles[7].indepBand = 0;
     },
     {}},
    {"empty castle of the independents naming no band", [] { Castles[7].indepBand = NoHouse; }, {}},
    {"sea link to the last castle at the longest distance",
     [] { Castles[3].links[4] = MakeLinkWord(430, 63, true); },
     {}},
    // Each link named once.
    {"corps listed twice", [] { Houses[1].corpsList[1] = 64; }, {"corps 64: in 2 corps list entries"}},
    {"general twice in his corps",
     [] { Corps[64].members[2] = 11; },
     {"corps 64: members[2] general 11 is listed before"}},
    {"garrison naming a free corps",
     [] { Castles[3].garrison[0] = 65; },
     {"castle 3: garrison[0] corps 65 is not in use"}},
    // Attackers stand before a castle only while its battle is fought.
    {"corps attacking a castle",
     [] { Corps[64].targetCastle = 3, Castles[3].attackers[0] = 64; },
     {"castle 3: attackers[0] holds corps 64 outside a battle"}},
};

// SetUp runs again before each case, rebuilding the sound world so that no change carries into the
// next case; TearDown zeroes the tables once, after the last.
TEST_F(WorldInvariants, EachBrokenInvariantIsReportedOnItsOwn) {
  for (const BreakCase& c : BreakCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change();
    EXPECT_EQ(WorldInvariantProblems(), c.expected);
  }
}

}  // namespace
