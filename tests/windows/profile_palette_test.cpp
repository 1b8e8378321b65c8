// The profile palette: how a record's text is cut into lines, the size error, the empty entry, a
// failed read, and the one palette every request reuses.

#include "windows/profile_palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/profile_record.h"
#include "support/game_app.h"
#include "ui/palette_places.h"

namespace {

class Profiles : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
  }
  // SINFO.BIN with the given records, castle n at record n.
  void WriteCastleProfiles(const std::vector<ProfileRecord>& records) {
    // The records are laid end to end as raw bytes, so castle n's record starts at n times the
    // record size.
    std::vector<uint8_t> bytes(records.size() * sizeof(ProfileRecord));
    std::memcpy(bytes.data(), records.data(), bytes.size());
    folder.Write("SINFO.BIN", bytes);
  }
  // The record starts all zeros, and each string is cut at its field's size. A string that fills
  // the whole field therefore leaves it without a zero end.
  static ProfileRecord Record(const std::string& title, const std::string& text) {
    ProfileRecord r{};
    std::memcpy(r.title, title.data(), std::min(title.size(), sizeof r.title));
    std::memcpy(r.text, text.data(), std::min(text.size(), sizeof r.text));
    return r;
  }
  InfoTextClient& Shown() { return Client().profilePalette->Client(); }
  // All the client's lines are copied, including the empty ones.
  std::vector<std::string> Lines() {
    return std::vector<std::string>(std::begin(Shown().lines), std::end(Shown().lines));
  }
};

TEST_F(Profiles, TheTextIsCutIntoLinesOf52Bytes) {
  struct Case {
    size_t length;
    std::vector<size_t> lineLengths;
  };
  // Seven lines of 52 bytes show at most 364 bytes of the text.
  const Case cases[] = {
      {52, {52, 0, 0, 0, 0, 0, 0}},
      {53, {52, 1, 0, 0, 0, 0, 0}},
      {366, {52, 52, 52, 52, 52, 52, 52}},  // the last two bytes are never shown
      {0, {0, 0, 0, 0, 0, 0, 0}},
  };
  std::vector<ProfileRecord> records;
  // Record i is castle i, so each case is shown by its own index.
  for (const Case& c : cases) records.push_back(Record("清洲城", std::string(c.length, 'a')));
  WriteCastleProfiles(records);
  for (uint16_t i = 0; i < std::size(cases); ++i) {
    Client().ShowCastleProfile(i);
    std::vector<size_t> lengths;
    for (const std::string& line : Lines()) lengths.push_back(line.size());
    EXPECT_EQ(lengths, cases[i].lineLengths) << "a text of " << cases[i].length << " bytes";
    EXPECT_STREQ(Shown().title, "清洲城");
  }
}

TEST_F(Profiles, AFieldWithoutItsEndShowsTheSizeError) {
  // A 64-byte title fills its field and has no end. The second record's text does the same to its
  // field.
  WriteCastleProfiles({Record(std::string(64, 'T'), "text"), Record("小谷城", std::string(368, 'x'))});
  Client().ShowCastleProfile(0);
  EXPECT_STREQ(Shown().title, "サイズオーバー");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"情報の文字列サイズが長すぎます。", "Index = 64, Infp = 0",
                                               std::string(20, 'T'), "", "", "", ""}));
  Client().ShowCastleProfile(1);
  EXPECT_EQ(Lines()[1], "Index = 6, Infp = 368");
  // For record 1 the third line is the record's own title.
  EXPECT_EQ(Lines()[2], "小谷城");
}

TEST_F(Profiles, NoEntryReadsNothingAndSaysSo) {
  folder.Remove("BINFO.BIN");
  // 0xFFFF is no entry, so the file is not read and no warning opens.
  Client().ShowGeneralProfile(0xFFFF);
  EXPECT_TRUE(modals.Captions().empty()) << "nothing was read";
  EXPECT_STREQ(Shown().title, "");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", "　　　　　　　該当する項目はありません。", "", "", "", ""}));
}

TEST_F(Profiles, AFailedReadKeepsTheTextShownAndTheGameGoesOn) {
  WriteCastleProfiles({Record("岐阜城", "美濃の要")});
  Client().ShowCastleProfile(0);
  // The answer is queued for the warning that the failed read opens.
  modals.Answer("警告！！", 1);
  Client().ShowCastleProfile(5);  // past the end of the file
  EXPECT_EQ(modals.Captions(), (std::vector<std::string>{"警告！！"}));
  EXPECT_STREQ(Shown().title, "岐阜城");
  EXPECT_EQ(Lines()[0], "美濃の要");
  // Input is enabled again after the warning has been answered.
  EXPECT_EQ(Ui.inputEnabled, 1);
  EXPECT_TRUE(Client().Sequencer().IsState(2)) << "the sequencer runs again";
}

TEST_F(Profiles, OnePaletteAtItsOwnPlaceServesEveryRequest) {
  WriteCastleProfiles(
      {Record("岐阜城", "美濃の要"), Record("安土城",
                                            "近江国蒲生郡の安土山に築かれた城。琵琶湖に臨み、五層七重の天主を持つ。"
                                            "城下には楽市が開かれ、商人と職人が集まった。")});
  Client().ShowCastleProfile(0);
  // The palette from the first request is kept, and the second request is checked against it.
  InfoTextPalette* palette = Client().profilePalette;
  const TRect area = Client().GetWindowRect();
  EXPECT_EQ(palette->GetWindowRect().TopLeft(),
            TPoint(area.left + PalettePlace::Profile.x, area.top + PalettePlace::Profile.y));
  // The palette's client area is 424 by 136.
  EXPECT_EQ(palette->GetClientWindow()->GetClientRect().Size(), TSize(424, 136));
  Client().ShowCastleProfile(1);
  EXPECT_EQ(Client().profilePalette, palette);
  EXPECT_STREQ(Shown().title, "安土城");
  ASSERT_TRUE(palette->GrabToPng(ArtifactPath("profile_palette.png")));
}

}  // namespace
