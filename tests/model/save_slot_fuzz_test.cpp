// The save-slot reader driven with damaged copies of a real save: bytes flipped, files cut short,
// fields set to 0, 0xFF, 0xFFFF or just past their tables. Whatever loads then goes through the
// data check and one season update, so the sanitizers see every id the rules follow. Each case has
// its own seed; TORVANE_FUZZ_CASES sets how many run (a longer run by hand: 50000).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/main_step_table.h"
#include "model/game_files.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "support/game_app.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int DefaultCases = 1500;  // about 45 s under the sanitizers on a busy machine

int CaseCount() {
  const char* set = std::getenv("TORVANE_FUZZ_CASES");
  return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : DefaultCases;
}

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

class SaveSlotFuzz : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
    // The main timer would start the script behind the test's back inside a modal run.
    Client().KillTimer(1);
    modals.Always([](ModalRun& run) { run.window.CloseWindow(IDOK); });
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
      if (phase == 0x04000000) Client().SeasonPhase();
      if (phase == StepPlayEvents) Client().Events().Tick();
    }
    FAIL() << "the season update never reached the military phase";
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

}  // namespace
