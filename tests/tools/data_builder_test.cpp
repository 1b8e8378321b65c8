// The data builder as a program: the same sources always give the same bytes, a mistake in a
// source is reported at its file and line, and the check of a built folder names the file, the
// record and the field of every broken rule.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/game_folder.h"
#include "tools/source_data.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status;
  std::string output;
};

// Runs the data builder with the arguments, stdout and stderr together.
RunResult RunBuilder(const std::string& args) {
  const std::string command = DataBuilderPath() + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/torvane-mkdata-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file under the folder by its relative path, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
  return files;
}

// How long a build takes is measured in bench/ (data_builder_bench.cpp), not here. The first of the
// two builds is the game folder the build itself wrote with the same builder and sources.
TEST(DataBuilder, BuildsTheSameBytesTwice) {
  TempFolder second;
  const RunResult b = RunBuilder((second.Path() / "game").string());
  ASSERT_EQ(b.status, 0) << b.output;

  const auto one = Files(GeneratedGamePath());
  const auto two = Files(second.Path() / "game");
  ASSERT_GE(one.size(), 3 * 13 + 5 + 1u) << "three scenarios, five slots and the map blocks at least";
  ASSERT_EQ(one.size(), two.size());
  for (const auto& [name, bytes] : one) {
    const auto other = two.find(name);
    ASSERT_NE(other, two.end()) << name << " is missing from the second build";
    EXPECT_TRUE(bytes == other->second) << name << " differs between two builds";
  }
}

// A mistake written into one line of a source, and what the builder must say about it at which
// line (the edited one unless reportedAt names another). The sources and the builder's messages are
// UTF-8, so these texts are too.
struct SourceMistake {
  const char* name;
  const char* file;        // under data/
  const char* linePrefix;  // the line to edit starts with this
  const char* from;
  const char* to;
  const char* message;
  const char* reportedAt = nullptr;  // prefix of the line the message names
};

// The 1-based number of the first line starting with prefix; 0 when there is none.
int LineStarting(const std::string& text, const std::string& prefix) {
  int number = 1;
  for (std::size_t at = 0; at < text.size(); ++number) {
    if (text.compare(at, prefix.size(), prefix) == 0) return number;
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return 0;
}

TEST(DataBuilder, SourceMistakesNameTheirFileAndLine) {
  const std::vector<SourceMistake> mistakes = {
      {"road to an unknown castle", "geo/castles.tsv", u8"南陸奥\t猪苗代\t", u8"\t黒川", u8"\t黒河",
       u8"unknown castle \"黒河\""},
      {"province name too long", "geo/provinces.tsv", u8"3\t出羽\t", u8"\t出羽\t", u8"\t出羽出羽出羽\t",
       u8"province name \"出羽出羽出羽\" is 12 bytes, at most 6 fit"},
      {"character outside code page 932", "geo/castles.tsv", u8"北奥羽\t湊\t", u8"\t湊\t", u8"\t湊㐀\t",
       u8"castle name \"湊㐀\" holds a character outside code page 932"},
      {"koku above its maximum", "geo/provinces.tsv", u8"0\t北奥羽\t", "\t300\t420\t", "\t500\t420\t",
       "koku 500 out of range 0-420"},
      {"a land road over the strait", "geo/castles.tsv", u8"豊前\t門司\t", u8"~櫛崎:3", u8"櫛崎:3",
       u8"a road from 門司 to 櫛崎 crosses the sea"},
      {"a sixth link", "geo/castles.tsv", u8"丹波\t八木\t", "\t-\n", u8"\t二条\n",
       u8"castle 二条 has 6 links, at most 5 fit", u8"山城\t二条\t"},
      {"unknown general", "scenarios/DA.txt", u8"head\t南部晴政", u8"南部晴政", u8"南部晴正",
       u8"unknown general \"南部晴正\""},
      {"a general in two houses", "scenarios/DA.txt", u8"retainers\t寺島職定", u8"寺島職定", u8"寺島職定 柴田勝家",
       "general already used at"},
      {"a castle claimed twice", "scenarios/DA.txt", u8"castles\t檜山 湊", u8"檜山 湊", u8"檜山 湊 三戸",
       u8"castle 三戸 is claimed by two houses"},
      {"a vassal with a vassal of its own", "scenarios/DA.txt", u8"goals\t三河 遠江", u8"遠江", u8"遠江\nvassals\t北畠",
       u8"house 徳川 serves 今川 and cannot have vassals of its own", u8"vassals\t北畠"},
      {"unknown court title", "scenarios/DA.txt", u8"title\t奥州探題", u8"奥州探題", u8"奥州大将",
       "unknown court title"},
      {"a profile too long for the palette", "people/general_profiles.tsv", u8"織田信長\t", u8"討たれた。",
       u8"討たれた。その生涯は長く語り継がれて、今に伝わる。その生涯は長く語り継がれて、今に伝わる。"
       u8"その生涯は長く語り継がれて、今に伝わる。その生涯は長く語り継がれて、今に伝わる。"
       u8"その生涯は長く語り継がれて、今に伝わる。その生涯は長く語り継がれて、今に伝わる。",
       "profile text takes 8 lines, at most 7 fit"},
      {"a profile outside code page 932", "geo/castle_profiles.tsv", u8"岩屋/美作\t", u8"山城。", u8"山城㐀。",
       u8"profile text \"美作の山城㐀。\" holds a character outside code page 932"},
      {"a profile of nobody", "people/general_profiles.tsv", u8"織田信広\t", u8"織田信広", u8"織田信弘",
       u8"unknown general \"織田信弘\""},
      {"two profiles of one man", "people/general_profiles.tsv", u8"織田信広\t", u8"織田信広", u8"徳川家康",
       "a second profile; the first is at"},
      {"a note for no side", "people/retainer_notes.tsv", u8"武\t槍働き", u8"武\t", u8"剣\t",
       u8"a note's side is 武, 知 or 政, found \"剣\""},
      {"a help link to no section", "help/torva.txt", u8"あなたの番の間なら、", "(#55532)", "(#5553)",
       "a link to the unknown anchor \"5553\""},
      {"one help anchor for two sections", "help/torva.txt", u8"### 終了 {#24310}", "{#24310}", "{#55532}",
       "the anchor \"55532\" is given twice"},
  };
  for (const SourceMistake& m : mistakes) {
    SCOPED_TRACE(m.name);
    TempFolder temp;
    const fs::path data = temp.Path() / "data";
    fs::copy(SourceData(), data, fs::copy_options::recursive);
    const fs::path file = data / m.file;
    std::string text = ReadBytes(file);
    const int line = LineStarting(text, m.linePrefix);
    ASSERT_GT(line, 0) << "the sources no longer hold the line this case edits";
    const std::size_t begin = text.find(m.linePrefix);
    const std::size_t at = text.find(m.from, begin);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::strlen(m.from), m.to);
    WriteBytes(file, text);
    const int reported = m.reportedAt ? LineStarting(text, m.reportedAt) : line;

    const RunResult result = RunBuilder("--data " + data.string() + " " + (temp.Path() / "game").string());
    EXPECT_EQ(result.status, 1);
    const std::string expected = file.string() + ":" + std::to_string(reported) + ": " + m.message;
    EXPECT_NE(result.output.find(expected), std::string::npos)
        << "expected " << expected << "\nfound " << result.output;
  }
}

// A built folder spoilt in one place, and the message the check must give.
struct Spoilt {
  const char* name;
  const char* file;                                      // under the game folder
  std::function<std::string(std::string& bytes)> spoil;  // returns the expected message
  bool stopsItsFolder = false;  // the check reads nothing more of the scenario folder after this fault
};

// The first folder name of a path inside the game folder ("DA" for "DA/KUNI.BIN", "" for a file at
// the top).
std::string TopFolder(const std::string& file) {
  const std::size_t slash = file.find('/');
  return slash == std::string::npos ? "" : file.substr(0, slash);
}

// Cases share one spoilt copy and one run of the check when they spoil different files and none of
// them stops the check of a folder the other spoils; each round is such a group, in case order.
std::vector<std::vector<const Spoilt*>> Rounds(const std::vector<Spoilt>& cases) {
  const auto clash = [](const Spoilt& a, const Spoilt& b) {
    return std::string(a.file) == b.file ||
           ((a.stopsItsFolder || b.stopsItsFolder) && TopFolder(a.file) == TopFolder(b.file));
  };
  std::vector<std::vector<const Spoilt*>> rounds;
  for (const Spoilt& c : cases) {
    auto round = rounds.begin();
    while (round != rounds.end() &&
           std::any_of(round->begin(), round->end(), [&](const Spoilt* other) { return clash(c, *other); }))
      ++round;
    if (round == rounds.end())
      rounds.push_back({&c});
    else
      round->push_back(&c);
  }
  return rounds;
}

uint16_t U16(const std::string& bytes, std::size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// The game folder this build wrote: every test reads it, none writes to it.
fs::path BuiltGame() { return GeneratedGamePath(); }

TEST(BuiltFolder, TheCheckNamesTheFileRecordAndField) {
  const std::vector<Spoilt> cases = {
      {"a retainer's loyalty", "DA/BUSYO.BIN",
       [](std::string& b) {
         for (std::size_t g = 0; g < 1024; ++g) {
           const std::size_t r = g * 32;
           if (b[r + 29] == 0 && U16(b, r + 24) != 0xFFFF) {
             b[r + 18] = static_cast<char>(201);
             return "DA/BUSYO.BIN general " + std::to_string(g) + ": loyalty 201 out of range 0-200";
           }
         }
         return std::string("no serving retainer");
       }},
      {"a corps in the player's band", "DB/GUNDAN.BIN",
       [](std::string& b) {
         b.replace(0, 16, b.substr(64 * 16, 16));
         return std::string("DB/GUNDAN.BIN corps 0: records 0-63 must be free in a scenario");
       }},
      {"a one-way road", "DA/SIROB.BIN",
       [](std::string& b) {
         const uint16_t link = U16(b, 28);
         b[29] = static_cast<char>((link + 0x0200) >> 8);
         return "DA/SIROB.BIN castle 0: link to castle " + std::to_string(link & 0x1FF) + " is not mirrored";
       }},
      {"a province that forgets its neighbours", "DC/KUNI.BIN",
       [](std::string& b) {
         for (int i = 0; i < 8; ++i) b[20 + i] = static_cast<char>(0xFF);
         return std::string("DC/KUNI.BIN province 0: linked province");
       }},
      {"an attitude felt one way", "DA/DAIMYO.BIN",
       [](std::string& b) {
         b[174 + 1] = static_cast<char>(b[280 + 174] == 99 ? 98 : 99);
         return std::string("DA/DAIMYO.BIN house 0: attitude toward house 1 is not mirrored");
       }},
      {"an alliance one way", "DC/DAIMYO.BIN",
       [](std::string& b) {
         const auto house = [&](int h) { return b.data() + h * 280; };
         for (int h = 0; h < 61; ++h) {
           if (U16(b, h * 280) == 0xFFFF) continue;
           for (int slot = 0; slot < 8; ++slot) {
             const uint8_t other = static_cast<uint8_t>(house(h)[158 + slot]);
             if (other == 0xFF || house(h)[166 + slot] != 0) continue;
             for (int back = 0; back < 8; ++back)
               if (static_cast<uint8_t>(house(other)[158 + back]) == h)
                 house(other)[158 + back] = house(other)[166 + back] = static_cast<char>(0xFF);
             return "DC/DAIMYO.BIN house " + std::to_string(h) + ": alliance with house " + std::to_string(other) +
                    " is not mirrored";
           }
         }
         return std::string("no alliance");
       }},
      {"an attitude of 0", "DA/DAIMYO.BIN",
       [](std::string& b) {
         b[174 + 2] = 0;
         b[2 * 280 + 174] = 0;
         return std::string("DA/DAIMYO.BIN house 0: attitude toward house 2 is 0, out of 1-100");
       }},
      {"a vassal with a vassal of its own", "DB/DAIMYO.BIN",
       [](std::string& b) {
         const auto house = [&](int h) { return b.data() + h * 280; };
         const auto living = [&](int h) { return U16(b, h * 280) != 0xFFFF; };
         const auto master = [&](int h) { return static_cast<uint8_t>(house(h)[235]); };
         for (int v = 0; v < 61; ++v) {
           if (!living(v) || master(v) == v) continue;
           for (int w = 0; w < 61; ++w) {
             if (w == v || !living(w) || master(w) != w || w == master(v)) continue;
             house(v)[158] = static_cast<char>(w);  // first relation slot, kind 1: w serves v
             house(v)[166] = 1;
             house(w)[235] = static_cast<char>(v);
             return "DB/DAIMYO.BIN house " + std::to_string(v) + ": vassal " + std::to_string(w) +
                    " of a house that serves house " + std::to_string(master(v));
           }
         }
         return std::string("no vassal house");
       }},
      {"a rename of a name nobody bears", "DA/RBNAM.BIN",
       [](std::string& b) {
         b[4 + 6] = 'X';
         return std::string("DA/RBNAM.BIN rename 0: old name is not the general's name");
       }},
      {"a saved phase in a scenario", "DB/SYSDAT.BIN",
       [](std::string& b) {
         b[7] = 5;
         return std::string("DB/SYSDAT.BIN: phase 5, a scenario holds 6");
       }},
      {"a table one byte short", "DC/KUNI.BIN",
       [](std::string& b) {
         b.pop_back();
         return std::string("DC/KUNI.BIN: 3263 bytes, expected 3264");
       },
       true},
      {"a title too long for the dialog", "DA/TITLE.BIN",
       [](std::string& b) {
         b = std::string(18, '\0') + "ABCDEFGHIJKLMN" + '\0';
         return std::string("DA/TITLE.BIN: the name is not at most 12 bytes");
       }},
      {"a slot that is not empty", "D3/SYSTEM.BIN",
       [](std::string& b) {
         b[0] = 0x18;
         b[1] = 0x06;
         return std::string("D3/SYSTEM.BIN: not the header of an empty slot");
       }},
      {"a character cut by the profile's line", "DA/BINFO.BIN",
       [](std::string& b) {
         // Whatever the text holds, a run of single bytes brings a double-byte character onto the cut.
         b.replace(64, 51, std::string(51, 'a'));
         b[64 + 51] = static_cast<char>(0x88);
         b[64 + 52] = static_cast<char>(0xA0);
         return std::string("DA/BINFO.BIN record 0: a character straddles line 1");
       }},
      {"a menu command with no place in the help", "TORVA.HLP",
       [](std::string& b) {
         const std::string anchor = "<a name=\"24310\"></a>";
         b.erase(b.find(anchor), anchor.size());
         return std::string("TORVA.HLP: no anchor \"24310\"");
       }},
      {"two icons on one spot", "SENZYUTU.BIN",
       [](std::string& b) {
         b[2420 + 4 + 2] = b[2420 + 2];
         b[2420 + 4 + 3] = b[2420 + 3];
         return std::string("SENZYUTU.BIN block 0: marker 1: icon overlaps marker 0");
       }},
      {"a castle far from the province at its map's edge", "SENZYUTU.BIN",
       [](std::string& b) {
         // Block 0's own castles are 0, 1, 2, ...; the first other id is a castle of a neighbour.
         int i = 0;
         while (static_cast<uint8_t>(b[2420 + 4 * i]) == i && b[2420 + 4 * i + 1] == 0) ++i;
         b[2420 + 4 * i] = static_cast<char>(430 & 0xFF);
         b[2420 + 4 * i + 1] = static_cast<char>(430 >> 8);
         return "SENZYUTU.BIN block 0: marker " + std::to_string(i) + ": castle 430 is not one road from the province";
       }},
  };
  const auto rounds = Rounds(cases);
  ASSERT_LT(rounds.size(), cases.size() / 2) << "the cases hardly share a check";
  for (const auto& round : rounds) {
    TempFolder temp;
    const fs::path game = temp.Path() / "game";
    fs::copy(BuiltGame(), game, fs::copy_options::recursive);
    std::vector<std::string> messages;
    for (const Spoilt* c : round) {
      std::string bytes = ReadBytes(game / c->file);
      messages.push_back(c->spoil(bytes));
      WriteBytes(game / c->file, bytes);
    }
    const RunResult result = RunBuilder("--check " + game.string());
    EXPECT_EQ(result.status, 1);
    for (std::size_t i = 0; i < round.size(); ++i)
      EXPECT_NE(result.output.find(game.string() + "/" + messages[i]), std::string::npos)
          << round[i]->name << ": expected " << messages[i] << "\nfound " << result.output.substr(0, 4000);
  }
}

TEST(BuiltFolder, ASoundFolderPassesTheCheck) {
  const RunResult result = RunBuilder("--check " + BuiltGame().string());
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.output, "");
}

}  // namespace
