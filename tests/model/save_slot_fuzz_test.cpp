// The save-slot reader driven with damaged copies of a real save: bytes flipped, files cut short,
// fields set to 0, 0xFF, 0xFFFF or just past their tables, or links between records (and the
// independents' list) changed to other records that exist. Whatever loads then goes through the
// data check and the season update (with changed links, a whole season: every phase and its
// battles), so the sanitizers see every id the rules follow. Each case has its own seed;
// TORVANE_FUZZ_CASES sets how many run (a longer run by hand: 50000), a fifth of them with changed
// links.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/main_step_table.h"
#include "model/game_files.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/season/season_update.h"
#include "support/game_app.h"
#include "support/saved_bytes.h"
#include "support/turn_rows.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int DefaultCases = 1500;  // about 45 s under the sanitizers on a busy machine

int CaseCount() {
  const char* set = std::getenv("TORVANE_FUZZ_CASES");
  return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : DefaultCases;
}

// The files of a slot the load reads field by field; the profiles are only copied.
const char* const MutatedFiles[] = {"BUSYO.BIN", "GUNDAN.BIN", "DAIMYO.BIN", "KUNI.BIN",  "SIROB.BIN",
                                    "RBNAM.BIN", "RSNAM.BIN",  "SYSDAT.BIN", "SYSTEM.BIN"};

// Values that sit on the edges of the id ranges and their none values.
constexpr uint16_t EdgeValues[] = {0,   1,   60,  61,  67,  68,   254,  255,    319,   320,
                                   430, 431, 511, 575, 576, 1023, 1024, 0xFFFE, 0xFFFF};

// One damage to one file, chosen by the generator.
void Damage(Bytes& bytes, std::mt19937& rng) {
  if (bytes.empty()) return;
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const std::size_t even = below(bytes.size()) & ~std::size_t{1};
  auto put16 = [&](uint16_t value) {
    bytes[even] = static_cast<uint8_t>(value);
    if (even + 1 < bytes.size()) bytes[even + 1] = static_cast<uint8_t>(value >> 8);
  };
  switch (below(8)) {
    case 0:  // a few bytes flipped
      for (std::size_t n = 1 + below(8); n > 0; --n) bytes[below(bytes.size())] ^= static_cast<uint8_t>(1 + below(255));
      break;
    case 1: bytes.resize(below(bytes.size())); break;
    case 2: bytes[below(bytes.size())] = below(2) ? 0xFF : 0; break;
    case 3: put16(below(2) ? 0xFFFF : 0); break;
    case 4: put16(EdgeValues[below(std::size(EdgeValues))]); break;
    case 5: put16(static_cast<uint16_t>(rng())); break;
    case 6: {  // a word from elsewhere in the file: an id that names a record, but the wrong one
      const std::size_t from = below(bytes.size()) & ~std::size_t{1};
      put16(static_cast<uint16_t>(bytes[from] | (from + 1 < bytes.size() ? bytes[from + 1] << 8 : 0)));
      break;
    }
    default: {  // a run of random bytes, as from a damaged disk
      const std::size_t start = below(bytes.size());
      const std::size_t end = std::min(bytes.size(), start + 1 + below(256));
      for (std::size_t i = start; i < end; ++i) bytes[i] = static_cast<uint8_t>(rng());
    }
  }
}

template <typename T>
T Pick(const std::vector<T>& from, std::mt19937& rng) {
  return from[rng() % from.size()];
}

std::vector<uint16_t> CorpsInUse() {
  std::vector<uint16_t> out;
  for (uint16_t c = 0; c < CorpsCount; ++c)
    if (Corps[c].members[0] != NoGeneral) out.push_back(c);
  return out;
}

std::vector<uint16_t> GarrisonedCastles() {
  std::vector<uint16_t> out;
  for (uint16_t k = 0; k < CastleCount; ++k)
    if (Castles[k].garrison[0] != NoCorps) out.push_back(k);
  return out;
}

std::vector<uint8_t> LivingHouses() {
  std::vector<uint8_t> out;
  for (uint8_t h = 0; h < HouseCount; ++h)
    if (Houses[h].headGeneral != NoGeneral) out.push_back(h);
  return out;
}

// The changes of one link each: every value names a record, but the records no longer agree.
enum LinkChange {
  ListOtherCorps,      // a house's corps list entry names some corps in use
  ClearCorpsCastle,    // a corps in use stands in no castle
  GarrisonOtherCorps,  // a garrison entry names another corps, in use or not
  LeaderOfOtherCorps,  // a member entry names a general of another corps
  ClearGeneralCorps,   // a member's corps link is cleared, or names another corps
  OwnerUnderCorps,     // a garrisoned castle changes owner
  SwapGarrisons,       // two castles' first garrison entries change places
  AttackerAtRest,      // an attacker slot holds a corps outside a battle
  ListInIndependents,  // the independents' list names a house's corps, or one of theirs twice
  LinkChangeCount
};

// SYSDAT.BIN's independents' list: 256 corps ids, a word each.
constexpr std::size_t IndependentsListAt = 70;
constexpr std::size_t IndependentsListEntries = 256;

uint16_t WordAt(const Bytes& bytes, std::size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); }

// Entry i of the saved independents' list becomes a house's corps in use or another entry's corps.
void ChangeIndependentsList(Bytes& sysdat, const std::vector<uint16_t>& corps, std::mt19937& rng) {
  std::vector<uint16_t> houseCorps;
  std::copy_if(corps.begin(), corps.end(), std::back_inserter(houseCorps), [](uint16_t c) { return c < 320; });
  const std::size_t i = rng() % IndependentsListEntries;
  const std::size_t other = (i + 1 + rng() % (IndependentsListEntries - 1)) % IndependentsListEntries;
  const uint16_t value = rng() % 2 ? Pick(houseCorps, rng) : WordAt(sysdat, IndependentsListAt + 2 * other);
  sysdat[IndependentsListAt + 2 * i] = static_cast<uint8_t>(value);
  sysdat[IndependentsListAt + 2 * i + 1] = static_cast<uint8_t>(value >> 8);
}

LinkChange ChangeLink(std::mt19937& rng, Bytes& sysdat) {
  const std::vector<uint16_t> corps = CorpsInUse();
  const std::vector<uint16_t> castles = GarrisonedCastles();
  const auto kind = static_cast<LinkChange>(rng() % LinkChangeCount);
  switch (kind) {
    case ListOtherCorps: {
      uint16_t* list = Houses[Pick(LivingHouses(), rng)].corpsList;
      list[rng() % 4] = Pick(corps, rng);
      break;
    }
    case ClearCorpsCastle: Corps[Pick(corps, rng)].castle = NoCastle; break;
    case GarrisonOtherCorps:
      Castles[Pick(castles, rng)].garrison[rng() % GarrisonSlots] =
          rng() % 2 ? Pick(corps, rng) : static_cast<uint16_t>(rng() % CorpsCount);
      break;
    case LeaderOfOtherCorps: {
      const uint16_t from = Pick(corps, rng);
      Corps[Pick(corps, rng)].members[rng() % 2] = Corps[from].members[0];
      break;
    }
    case ClearGeneralCorps:
      Generals[Corps[Pick(corps, rng)].members[0]].corps = rng() % 2 ? NoCorps : Pick(corps, rng);
      break;
    case OwnerUnderCorps: {
      const std::vector<uint8_t> houses = LivingHouses();
      Castles[Pick(castles, rng)].ownerHouse = rng() % 4 ? Pick(houses, rng) : Independents;
      break;
    }
    case SwapGarrisons:
      std::swap(Castles[Pick(castles, rng)].garrison[0], Castles[Pick(castles, rng)].garrison[0]);
      break;
    case AttackerAtRest: Castles[Pick(castles, rng)].attackers[rng() % GarrisonSlots] = Pick(corps, rng); break;
    default: ChangeIndependentsList(sysdat, corps, rng);
  }
  return kind;
}

class SaveSlotFuzz : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
    // The main timer would start the script behind the test's back inside a modal run.
    Client().KillTimer(1);
    // A battle window runs to its end on its own; every other box is answered OK.
    modals.Always([](ModalRun& run) {
      if (run.caption != "合戦") run.window.CloseWindow(IDOK);
    });
    MakeRealSave();
    // The profiles are only copied by a load; small ones keep each case quick.
    folder.Write("D0/SINFO.BIN", Bytes(432, 's'));
    folder.Write("D0/BINFO.BIN", Bytes(432, 'b'));
    for (const char* file : MutatedFiles) save[file] = ReadAll(SlotPath(file));
  }

  std::string SlotPath(const std::string& file) const { return folder.Path() + "/D0/" + file; }

  // The first scenario played by house 0 for one season and saved in the politics phase, by the
  // game's own load and save.
  void MakeRealSave() {
    Bytes sysdat = ReadAll(folder.Path() + "/DA/SYSDAT.BIN");
    ASSERT_EQ(sysdat.size(), SysDatSize);
    sysdat[8] = 0;  // the player's house, which the map would have asked for
    folder.Write("DA/SYSDAT.BIN", sysdat);
    Client().LoadScenario(FirstScenario);
    RunDataCheckAndOneSeason();
    Game.phase = 3;
    ASSERT_TRUE(Client().WriteSlot(0));
  }

  // The main script from the data check to the head of the military phase, step by step as the
  // timer would run it.
  void RunDataCheckAndOneSeason() {
    MainCommand& sequencer = Client().Sequencer();
    sequencer.Reset();
    sequencer.JumpTo(0x03000000);
    Game.phase = 6;  // the season update runs whatever phase the slot was saved in
    Game.flowGame = 1;
    for (int tick = 0; tick < 20000; ++tick) {
      const uint32_t phase = sequencer.Next();
      if (sequencer.StepCode() == 0x05000000) return;
      if (phase == 0x03000000) Client().CheckData();
      if (phase == 0x04000000) season::SeasonPhase(Client());
      if (phase == StepPlayEvents) Client().Events().Tick();
    }
    FAIL() << "the season update never reached the military phase";
  }

  // The main script from the data check through one whole season on the main timer, the player's
  // turns ended at once: the season update and every phase with its battles, to the end checks.
  void PlayOneWholeSeason() {
    MainCommand& sequencer = Client().Sequencer();
    sequencer.Reset();
    sequencer.JumpTo(0x03000000);
    Game.phase = 6;
    Game.flowGame = 1;
    Client().SetTimer(1, 100);
    const bool ran =
        Seasons().RunUntil([&] { return (CurrentStep() >> 24) == EndChecksPhase || Game.flowGame != 1; }, 3'600'000);
    Client().KillTimer(1);
    EXPECT_TRUE(ran) << Seasons().problem();
  }

  // The tables as the real save holds them.
  void PutSavedTables() {
    for (const TableFile& table : WorldTableFiles) std::memcpy(table.data, save[table.fileName].data(), table.bytes);
  }
  // The tables as they stand into the slot's table files.
  void WriteSlotTables() {
    for (const TableFile& table : WorldTableFiles) {
      const auto* p = static_cast<const uint8_t*>(table.data);
      folder.Write(std::string("D0/") + table.fileName, Bytes(p, p + table.bytes));
    }
  }

  std::map<std::string, Bytes> save;
};

TEST_F(SaveSlotFuzz, DamagedSlotsLoadSafelyOrAreRefused) {
  const int cases = CaseCount();
  int loaded = 0;
  std::set<std::string> dirty;
  for (int n = 0; n < cases; ++n) {
    SCOPED_TRACE("case " + std::to_string(n));
    std::mt19937 rng(static_cast<uint32_t>(n));
    std::map<std::string, Bytes> damaged;
    for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) {
      const std::string file = MutatedFiles[rng() % std::size(MutatedFiles)];
      if (!damaged.count(file)) damaged[file] = save[file];
      Damage(damaged[file], rng);
    }
    for (const std::string& file : dirty)
      if (!damaged.count(file)) folder.Write("D0/" + file, save[file]);
    dirty.clear();
    for (const auto& [file, bytes] : damaged) {
      folder.Write("D0/" + file, bytes);
      dirty.insert(file);
    }

    char caption[FormatSjisCap];
    if (Client().ReadSlotSummary(0, caption) != 1) continue;  // the dialog offers no such slot
    try {
      Client().LoadScenario(0);
    } catch (const FileError&) {
      continue;
    }
    ++loaded;
    RunDataCheckAndOneSeason();
    if (HasFatalFailure()) return;
  }
  std::printf("%d of %d damaged slots loaded and played a season\n", loaded, cases);
  EXPECT_GT(loaded, 0) << "damage to the fields no id lives in still loads";
}

// A slot whose links were changed is refused with the read box naming a file and leaves the tables
// as they were; one that still agrees (a change that changed nothing) plays its season.
TEST_F(SaveSlotFuzz, ContradictingLinksAreRefusedOrPlayASeason) {
  const int cases = std::max(CaseCount() / 5, 1);
  int refusedByKind[LinkChangeCount] = {};
  int loaded = 0;
  for (int n = 0; n < cases; ++n) {
    SCOPED_TRACE("case " + std::to_string(n));
    std::mt19937 rng(static_cast<uint32_t>(n));
    PutSavedTables();
    Bytes sysdat = save["SYSDAT.BIN"];
    const LinkChange kind = ChangeLink(rng, sysdat);
    const bool alone = rng() % 4 != 0;
    if (!alone) ChangeLink(rng, sysdat);
    WriteSlotTables();
    folder.Write("D0/SYSDAT.BIN", sysdat);
    PutSavedTables();
    const Bytes before = TableBytes();
    try {
      Client().LoadScenario(0);
    } catch (const FileError&) {
      ++refusedByKind[kind];
      ASSERT_FALSE(modals.Texts().empty());
      const std::string& text = modals.Texts().back();
      EXPECT_EQ(text.substr(0, 5), ".\\D0\\") << text;
      EXPECT_EQ(text.substr(text.size() - 3), "(5)") << text;
      EXPECT_TRUE(TableBytes() == before) << "the tables were put back";
      continue;
    }
    ++loaded;
    // Every change of the independents' list contradicts the game: no slot the game wrote has one.
    EXPECT_FALSE(alone && kind == ListInIndependents) << "a changed independents' list loaded";
    PlayOneWholeSeason();
    if (HasFailure()) return;
  }
  std::printf("%d of %d slots with changed links loaded and played a season\n", loaded, cases);
  for (int kind = 0; kind < LinkChangeCount; ++kind)
    EXPECT_GT(refusedByKind[kind], 0) << "no slot with link change " << kind << " was refused";
}

}  // namespace
