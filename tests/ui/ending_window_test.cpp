// The ending: its five sequences on the virtual clock, the clicks that hurry or end them, the
// fades, the texts, and the history replay over a small log written here.

#include "ui/ending_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/gx_window.h"
#include "gfx/main_dib.h"
#include "model/ending_variants.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/delayed_click.h"
#include "support/game_app.h"
#include "support/recording_audio.h"
#include "support/tiny_world.h"
#include "ui/ending_palette.h"

namespace {

// A history log built entry by entry.
class LogBuilder {
 public:
  // The header's raw bytes open the log, and every later Append follows straight on with no
  // separator, so the log is exactly the bytes in the order they were built.
  LogBuilder(int16_t year, uint8_t season) {
    const HistoryHeader header{year, season};
    Append(&header, sizeof header);
  }
  // Every province with its own code, SnapshotCodeOf (province, shift), the first province of a
  // byte in its high pair.
  LogBuilder& Season(int shift) {
    // Zeroed first because each province's code is ORed into its byte. For example, province 5
    // with shift 1 gets code (5 + 1 + 1) % 4 = 3, and at 6 - 2 * 1 = 4 bits up it sets 0x30 in
    // byte 1.
    uint8_t snapshot[SeasonSnapshotSize] = {};
    for (int p = 0; p < static_cast<int>(ProvinceCount); ++p)
      snapshot[p / 4] |= static_cast<uint8_t>(SnapshotCodeOf(p, shift) << (6 - 2 * (p % 4)));
    Append(snapshot, sizeof snapshot);
    return *this;
  }
  // Each place of a byte holds each code in turn as the bytes go on.
  static int SnapshotCodeOf(int province, int shift) { return (province + province / 4 + shift) % 4; }
  // Always appends sizeof record bytes, whatever record.size says, so a test can make the size
  // field disagree with the bytes actually written.
  LogBuilder& Battle(const HistoryRecord& record) {
    Append(&record, sizeof record);
    return *this;
  }
  // Loose bytes go in unchanged. They fill the gap after a record whose size field claims more
  // than sizeof HistoryRecord.
  LogBuilder& Bytes(const std::vector<uint8_t>& extra) {
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    return *this;
  }
  // Public so WriteLog can put exactly these bytes into KANIME.BIN.
  std::vector<uint8_t> bytes;

 private:
  void Append(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
};

// A battle for castle 2 of province 0 of the tiny world, the names padded with blanks as the
// battle writes them.
HistoryRecord BattleAt(int attackersFallen, int defendersFallen, bool fell) {
  // Value-initialised, so unused fallen-name slots and the tails of the names are zero.
  HistoryRecord r{};
  // The tag is copied at its full size with no terminator, as a byte marker and not a string.
  std::memcpy(r.tag, HistoryTag, sizeof r.tag);
  // Matches what Battle writes; tests change it afterwards to try records of another size.
  r.size = sizeof r;
  r.year = 1570;
  r.era = 7;
  r.eraYear = 13;
  r.season = 2;
  r.outcome = fell;
  // Blanks on both sides of the attacker's name let the tests see the replay trim them.
  std::strcpy(r.attackerName, "  織田    ");
  r.attackerSoldiers = 1200;
  r.attackerFallenCount = static_cast<uint8_t>(attackersFallen);
  // Each name is bounded to 20 bytes and padded with a blank at each end, so the first becomes "
  // 武将01 " and is expected trimmed to "武将01".
  for (int i = 0; i < attackersFallen; ++i) std::snprintf(r.attackerFallen[i], 20, " 武将%02d ", i + 1);
  std::strcpy(r.defenderName, "浅井");
  r.defenderSoldiers = 800;
  r.defenderFallenCount = static_cast<uint8_t>(defendersFallen);
  for (int i = 0; i < defendersFallen; ++i) std::snprintf(r.defenderFallen[i], 20, "敵将%02d", i + 1);
  // Castle 2, with a name padded on its right, which the replay is expected to show as "小谷".
  r.castle = 2;
  std::strcpy(r.castleName, "小谷  ");
  r.castleFell = fell;
  return r;
}

// Each test gets a built client whose map is reset, a tiny world set in 1582 spring with house 1
// as the player, and no history log unless the test writes one.
class Ending : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Client().KillTimer(1);  // only the ending's timer runs, as during the end checks
    Client().FillMapPattern();
    Client().ResetMap();
    BuildTinyWorld(1582, 0);
    Game.playerHouse = 1;
    Game.era = 9;
    Game.eraYear = 10;
    Game.lastYear = 1600;
    // Removed so every test starts without a history; WriteLog puts one back where the replay is
    // needed.
    folder.Remove("KANIME.BIN");
  }
  // The ending window is destroyed here, before the fixture's other members.
  void TearDown() override { window.reset(); }

  // A second Open replaces the previous window, so tests can run several endings in turn. The
  // variant is selected before Create.
  TEndingWin& Open(int variant) {
    window = std::make_unique<TEndingWin>(&Client(), "Ending");
    window->SetCallerOwned();
    window->SelectEnding(variant);
    window->Create();
    return *window;
  }
  void WriteLog(const LogBuilder& log) const { folder.Write("KANIME.BIN", log.bytes); }
  // Goes by IsCreated rather than the pointer: the object outlives its closing, so its fields stay
  // readable after the ending ends.
  bool Closed() const { return !window->IsCreated(); }
  // One tick of the ending's timer; the states seen are kept.
  void Tick() {
    // One timer period on the virtual clock, so the ending's timer fires once. States are recorded
    // only while the window is still open.
    WaitMilliseconds(TEndingWin::TickMs);
    if (!Closed()) seen.insert(window->state);
  }
  // Ticks until the condition holds or the window closes; false when it never held.
  bool TickUntil(const std::function<bool()>& done, int limit = 5000) {
    // done is checked before each tick, so a condition that already holds costs no tick. Running
    // out of the limit or the window closing returns false unless done holds at the end.
    for (int i = 0; i < limit && !Closed(); ++i) {
      if (done()) return true;
      Tick();
    }
    return !Closed() && done();
  }
  bool TickToState(int state, int limit = 5000) {
    return TickUntil([&] { return window->state == state; }, limit);
  }
  // Returns the ticks spent, which equals limit when the window never closed; callers compare it
  // against a bound.
  int TickUntilClosed(int limit = 20000) {
    int ticks = 0;
    while (!Closed() && ticks < limit) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
  // Colours are palette indices nearest to black and white in the base palette, because the pixel
  // checks read the 8-bit surface and not RGB.
  uint8_t Black() const { return NearestPaletteIndex(*window->basePalette, TColor::Black()); }
  uint8_t White() const { return NearestPaletteIndex(*window->basePalette, TColor::White()); }
  // The rectangle is half-open, with right and bottom excluded, and is read straight from the
  // memory bitmap's rows.
  int CountPixels(const TRect& r, uint8_t value) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += window->memDC->Bitmap().Row(y)[x] == value;
    return n;
  }
  void Grab(const char* name) { EXPECT_TRUE(window->GrabToPng(ArtifactPath(name))) << name; }

  RecordingAudio audio;
  std::unique_ptr<TEndingWin> window;
  std::set<int> seen;
};

// Two seasons are logged so the unification ending has a replay to enter. Kampaku must close
// without ever reaching the replay states 12, 13, 15 and 16.
TEST_F(Ending, KampakuClosesAfterItsNarrativeWhileUnificationGoesOnIntoTheReplay) {
  WriteLog(LogBuilder(1560, 1).Season(1).Season(2));
  struct Case {
    int variant;
    bool replays;
  };
  for (const Case c : {Case{EndingVariant::Kampaku, false}, Case{EndingVariant::Unification, true}}) {
    seen.clear();
    Open(c.variant);
    EXPECT_STREQ(window->titles[2], c.variant == 0 ? "関白に任命されました" : "全国を統一しました");
    // State 5 is common to both variants, and the court music plays alone by then.
    ASSERT_TRUE(TickToState(5));
    EXPECT_EQ(audio.Playing(), std::vector<std::string>{"CHOUTEI.MID"});
    TickUntilClosed();
    ASSERT_TRUE(Closed()) << "variant " << c.variant;
    for (int state : {4, 5, 6, 7, 8, 10})
      EXPECT_TRUE(seen.count(state)) << "variant " << c.variant << " state " << state;
    for (int state : {12, 13, 15, 16}) EXPECT_EQ(seen.count(state) > 0, c.replays) << "state " << state;
  }
}

TEST_F(Ending, CtrlClickCompletesTheDoorsTheTitlesAndTheScroll) {
  struct Case {
    int state;
    int TEndingWin::*field;
    int value;
  };
  // Each case gives a state, the field it animates, and the end value a Ctrl+click jumps that
  // field to; in state 10, for example, reveal goes straight to 960.
  const Case cases[] = {{7, &TEndingWin::doorOpening, 96},
                        {6, &TEndingWin::reveal, 192},
                        {8, &TEndingWin::doorOpening, 192},
                        {10, &TEndingWin::reveal, 960}};
  for (const Case& c : cases) {
    Open(EndingVariant::Kampaku);
    ASSERT_TRUE(TickToState(c.state)) << c.state;
    Tick();  // well inside the state
    window->EvLButtonUp(MK_CONTROL, {300, 300});
    EXPECT_EQ((*window).*c.field, c.value) << "state " << c.state;
    Tick();
    // After the jump the state finishes on its next tick and goes to state 1, the wait.
    EXPECT_EQ(window->state, 1) << "state " << c.state << " ends on its next tick";
  }
  // During a wait Ctrl+click ends the wait.
  Open(EndingVariant::Kampaku);
  // A newly opened ending starts in the wait, state 1. Ctrl+click ends it, and the next tick goes
  // on to state 4.
  ASSERT_EQ(window->state, 1);
  window->EvLButtonUp(MK_CONTROL, {});
  Tick();
  EXPECT_EQ(window->state, 4);
}

TEST_F(Ending, APlainClickOutsideAHoldAndTheReplayDoesNothing) {
  Open(EndingVariant::Kampaku);
  for (int state : {5, 7, 6, 10}) {
    ASSERT_TRUE(TickToState(state));
    const TEndingWin& w = *window;
    // Six fields are taken before and after the click and compared as whole vectors, so a change
    // to any one of them fails.
    const std::vector<int> before = {w.state, w.nextState, w.wait, w.doorOpening, w.reveal, w.zoom};
    window->EvLButtonUp(0, {320, 200});
    EXPECT_EQ(before, (std::vector<int>{w.state, w.nextState, w.wait, w.doorOpening, w.reveal, w.zoom}))
        << "state " << state;
  }
}

TEST_F(Ending, DoorsZoomAndFadeInAtTheirPace) {
  Open(EndingVariant::Kampaku);
  ASSERT_TRUE(TickToState(4));
  Tick();
  // The first tick of state 4 raises brightness from 0 by its step of 25 and sets the doors' zoom
  // to 192.
  EXPECT_EQ(window->brightness, 25) << "state 4 starts the fade in";
  EXPECT_EQ(window->zoom, 192);
  int fadeTicks = 1;
  while (window->brightness < 1000 && fadeTicks < 100) {
    Tick();
    ++fadeTicks;
  }
  // Brightness climbs 25 per tick to 1000, which takes 1000 / 25 = 40 ticks, counting the one
  // already taken.
  EXPECT_EQ(fadeTicks, 40);
  // The surface is shown through the scaled palette.
  const RgbQuad shown = window->memDC->Bitmap().Color(White());
  // At full brightness the palette entry for white is back to full red.
  EXPECT_EQ(shown.red, 255);

  // A fresh window, so the zoom is measured from its own start in state 5, from 192 up to 256.
  Open(EndingVariant::Kampaku);
  ASSERT_TRUE(TickToState(5));
  int zoomTicks = 0;
  while (window->state == 5) {
    Tick();
    ++zoomTicks;
  }
  EXPECT_EQ(window->zoom, 256);
  // 28 ticks of exact growth; the integer steps lose a little on each.
  EXPECT_EQ(zoomTicks, 32);
}

TEST_F(Ending, TheFadeOutDimsByAHundredATickAndClearsThePictureAtBlack) {
  Open(EndingVariant::HouseDestroyed);
  // The click only fades out once hold is set, so the test ticks until hold is set first.
  ASSERT_TRUE(TickUntil([&] { return window->hold == 1; }));
  window->EvLButtonUp(0, {});  // hold is set: the click fades out
  // The click itself moves to state 2 at once, with no tick needed.
  EXPECT_EQ(window->state, 2);
  Tick();
  EXPECT_EQ(window->brightness, 900);
  const RgbQuad half = window->memDC->Bitmap().Color(White());
  // One tick takes 100 off, leaving 900, and white's red is scaled to 255 * 900 / 1000 = 229.
  EXPECT_EQ(half.red, 255 * 900 / 1000);
  for (int i = 0; i < 9; ++i) Tick();
  EXPECT_EQ(window->brightness, 0);
  // Nine more ticks reach 0, and at black the whole 640 by 400 surface, 256000 pixels, is cleared
  // to the black index.
  EXPECT_EQ(CountPixels(TRect(0, 0, 640, 400), Black()), 640 * 400);
}

TEST_F(Ending, TheDestroyedHouseStaysOnItsPictureUntilAClick) {
  // Set before Open because the ending draws the caller's message under its picture.
  std::strcpy(Game.msgText, "織田  家は、滅亡しました");
  Open(EndingVariant::HouseDestroyed);
  ASSERT_TRUE(TickToState(18));
  EXPECT_EQ(audio.Playing(), std::vector<std::string>{"MAKE.MID"});
  audio.Finish(audio.DeviceOf("MAKE.MID"));
  OneLoopPass();
  // Finishing the device is delivered on the next loop pass; the same tune must then be playing
  // again.
  EXPECT_EQ(audio.Playing(), std::vector<std::string>{"MAKE.MID"}) << "it plays again from its start";
  ASSERT_TRUE(TickUntil([&] { return window->brightness == 1000; }));
  EXPECT_GT(CountPixels(TRect(224, 380, 440, 396), White()), 40) << "the caller's message under the picture";
  Grab("ending_fallen_castle.png");
  ASSERT_TRUE(TickUntil([&] { return window->state == 0 && window->hold; }, 1000));
  // A thousand ticks without a click must leave the window open; only the click ends this ending.
  for (int i = 0; i < 1000; ++i) Tick();
  ASSERT_FALSE(Closed());
  window->EvLButtonUp(0, {10, 10});
  EXPECT_LE(TickUntilClosed(), 40);
  EXPECT_TRUE(Closed());
}

TEST_F(Ending, TheFinalYearShowsTheMapWithTheClosingSentenceAndClosesByItself) {
  Open(EndingVariant::FinalYear);
  ASSERT_TRUE(TickToState(22));
  // The year comes from Game.lastYear, which SetUp sets to 1600.
  EXPECT_STREQ(Game.msgText, "1600年 春、長すぎた戦国の世は暮れていきます");
  EXPECT_GT(CountPixels(TRect(0, 292, 640, 308), White()), 100);
  Grab("ending_final_year.png");
  EXPECT_LT(TickUntilClosed(), 100);
}

TEST_F(Ending, TheSystemCloseEndsTheRunWithTwo) {
  int result = 0;
  // Runs inside Execute's modal loop. The close with its low bits set must still count as the
  // system close.
  modals.Then([](ModalRun& run) {
    EXPECT_FALSE(run.window.EvSysCommand(0xF020)) << "other system commands get the default";
    EXPECT_TRUE(run.window.EvSysCommand(SC_CLOSE | 3));
  });
  TEndingWin ending(&Client(), "Ending");
  ending.SelectEnding(EndingVariant::Kampaku);
  result = ending.Execute();
  // Execute returns 2 when the system close ends the ending.
  EXPECT_EQ(result, 2);
}

TEST_F(Ending, WithoutAHistoryTheDarkWindowWaitsForAClickOrTheSystemClose) {
  // SetUp removed the log, so HistoryOnly has nothing to replay. The dark window must sit in state
  // 0 for 2000 ticks and never start the replay's state 12.
  for (bool click : {true, false}) {
    Open(EndingVariant::HistoryOnly);
    for (int i = 0; i < 2000; ++i) Tick();
    ASSERT_FALSE(Closed());
    EXPECT_EQ(window->state, 0);
    EXPECT_FALSE(seen.count(12));
    if (click) {
      window->EvLButtonUp(0, {100, 100});
      EXPECT_LE(TickUntilClosed(), 40) << "faded out and closed as after the closing line";
    } else {
      window->EvSysCommand(SC_CLOSE);
    }
    EXPECT_TRUE(Closed());
  }
}

TEST(EndingTexts, WesternYearsAreFullWidthDigitsWithoutBlanks) {
  // Years from 0 to 9999 come out as full-width digits; 10000 and -1 leave an empty string.
  const std::pair<int, const char*> cases[] = {{1570, "１５７０"}, {999, "９９９"}, {0, "０"},
                                               {9999, "９９９９"}, {10000, ""},     {-1, ""}};
  for (const auto& [year, digits] : cases) {
    // Starting as "x" makes an untouched buffer fail the cases that expect an empty result.
    char out[24] = "x";
    FormatWesternYear(out, year);
    EXPECT_STREQ(out, digits) << year;
  }
}

TEST(EndingTexts, TrimSpacesTakesBlanksFromBothEnds) {
  const std::pair<const char*, const char*> cases[] = {
      {"  小谷  ", "小谷"}, {"", ""}, {"   ", ""}, {"織田 信長", "織田 信長"}, {"a ", "a"}};
  for (const auto& [text, trimmed] : cases) {
    char buffer[32];
    std::strcpy(buffer, text);
    TrimSpaces(buffer);
    EXPECT_STREQ(buffer, trimmed) << "'" << text << "'";
  }
}

TEST_F(Ending, TitlesNameTheYearInKanjiAndTheHeadWithoutBlanks) {
  struct Case {
    uint16_t year;
    const char* name;
    const char* line1;
    const char* line2;
  };
  // Years are written in kanji digits, with 〇 for zero as in 1600. The house and general names
  // lose their padding blanks in the second line.
  const Case cases[] = {
      {1582, "織田  信長", "一五八二年", "織田家の織田信長が"},
      {1600, "徳川  家康", "一六〇〇年", "徳川家の徳川家康が"},
      {1575, "\xEB\x9F\xEB\xA0\xEB\xA1元親", "一五七五年", "長宗我部家の長宗我部元親が"},
  };
  for (const Case& c : cases) {
    Game.year = c.year;
    std::strcpy(Generals[10].name, c.name);
    TEndingWin ending(&Client(), "Ending");
    ending.ComposeEndingTitle();
    EXPECT_STREQ(ending.titles[0], c.line1);
    EXPECT_STREQ(ending.titles[1], c.line2);
  }
}

TEST_F(Ending, NarrativesComposeTheDateAndTheNames) {
  TEndingWin ending(&Client(), "Ending");
  ending.ComposeKampakuText();
  // With SetUp's 1582 spring, the first line starts with the era name and carries the western year
  // in full-width digits and the season.
  EXPECT_EQ(ending.narrative[0].rfind("天正", 0), 0u);
  EXPECT_NE(ending.narrative[0].find("年（１５８２）春、"), std::string::npos);
  EXPECT_NE(ending.narrative[0].find("織田  信長公、"), std::string::npos);
  EXPECT_EQ(ending.narrative[4], "織田  家の御威勢、飛ぶ鳥落とさんばかりの有り");
  EXPECT_EQ(ending.narrative[6], "  されど、  信長公武略優れたる大将なれば、御");
  ending.ComposeUnificationText();
  EXPECT_EQ(ending.narrative[3], "    信長公、武家の棟梁たる候征夷大将軍の御位");
  EXPECT_EQ(ending.narrative[8], "事果たされ候事、初代  信長公の武略優れたる由");
  // The limit is in bytes, since std::string::size counts bytes and not characters.
  for (const std::string& line : ending.narrative) EXPECT_LE(line.size(), 46u) << line;
}

// A damaged save can carry an era year past the numerals; the ending tells it as the palette does.
TEST_F(Ending, AnEraYearPastNinetyNineIsToldAsNinetyNine) {
  // Both 100 and the byte's largest value, 255, must come out as ninety-nine.
  for (const uint8_t eraYear : {100, 255}) {
    Game.eraYear = eraYear;
    TEndingWin ending(&Client(), "Ending");
    ending.ComposeKampakuText();
    EXPECT_NE(ending.narrative[0].find("九九年（１５８２）"), std::string::npos) << ending.narrative[0];
  }
}

// ---- the replay

TEST_F(Ending, ALogOfOnlyItsHeaderClosesOnTheHeadersOwnSeason) {
  // A log with its header alone still replays. The closing message names the header's own season,
  // 2, which is autumn.
  WriteLog(LogBuilder(1561, 2));
  Open(EndingVariant::HistoryOnly);
  ASSERT_TRUE(TickToState(16));
  EXPECT_STREQ(Game.msgText, "1561年秋、  織田  信長は征夷大将軍に任命されました");
  EXPECT_EQ(audio.Playing(), std::vector<std::string>{"END.MID"});
  EXPECT_LT(TickUntilClosed(), 300) << "the window closes by itself after its hold";
}

// The first snapshot is shown as the header's spring. The second moves on one season, so the
// closing message says summer.
TEST_F(Ending, AHeaderOfSpringShowsTheFirstSnapshotAsThatSpring) {
  WriteLog(LogBuilder(1561, 0).Season(2).Season(1));
  Open(EndingVariant::HistoryOnly);
  ASSERT_TRUE(TickUntil([&] { return window->snapshotsShown == 1; }));
  EXPECT_EQ(window->replayYear, 1561);
  EXPECT_EQ(window->replaySeason, 0);
  ASSERT_TRUE(TickToState(16));
  EXPECT_STREQ(Game.msgText, "1561年夏、  織田  信長は征夷大将軍に任命されました");
}

TEST_F(Ending, EachProvinceTakesTheColourOfItsOwnPairOfBits) {
  WriteLog(LogBuilder(1570, 2).Season(1));
  Open(EndingVariant::HistoryOnly);
  ASSERT_TRUE(TickUntil([&] { return window->snapshotsShown == 1; }));
  // The map as the replay showed it, below the season caption, against the map drawn here from
  // each province's own code.
  const TDib& shown = window->memDC->Bitmap();
  MainDib& map = Client().MapWindow()->Surface();
  // Each two-bit code is mapped to the palette index the replay is expected to use for it.
  const uint8_t colourOfCode[4] = {4, 3, 2, 6};
  for (int p = 0; p < static_cast<int>(ProvinceCount); ++p)
    map.DrawProvince(p, colourOfCode[LogBuilder::SnapshotCodeOf(p, 1)]);
  // Map rows 40 to 287 must match byte for byte across the full 640-pixel width.
  for (int y = 40; y < 288; ++y) ASSERT_EQ(std::memcmp(shown.Row(y), map.Row(y), 640), 0) << "row " << y;
}

TEST_F(Ending, ADamagedBattleYearIsToldWithTheDigitsItHas) {
  HistoryRecord battle = BattleAt(0, 0, false);
  // A three-digit year still yields a heading of more than 100 white pixels.
  battle.year = 999;
  WriteLog(LogBuilder(1570, 2).Season(1).Battle(battle));
  Open(EndingVariant::HistoryOnly);
  ASSERT_TRUE(TickUntil([&] { return window->recordPhase == 2; }));
  EXPECT_GT(CountPixels(TRect(16, 320, 640, 336), White()), 100) << "the heading";
}

// As the narratives do, the replay tells a damaged era year past the numerals as ninety-nine.
TEST_F(Ending, AReplayedEraYearPastNinetyNineIsToldAsNinetyNine) {
  // Returns the heading band's 16 rows, or nothing if the heading never came. The window is reset
  // each time so the next call opens a fresh one.
  const auto heading = [&](uint8_t eraYear) {
    HistoryRecord battle = BattleAt(0, 0, false);
    battle.eraYear = eraYear;
    WriteLog(LogBuilder(1570, 2).Season(1).Battle(battle));
    Open(EndingVariant::HistoryOnly);
    std::vector<uint8_t> pixels;
    if (TickUntil([&] { return window->recordPhase == 2; }))
      for (int y = 320; y < 336; ++y)
        pixels.insert(pixels.end(), window->memDC->Bitmap().Row(y), window->memDC->Bitmap().Row(y) + 640);
    window.reset();
    return pixels;
  };
  const std::vector<uint8_t> ninetyNine = heading(99);
  ASSERT_FALSE(ninetyNine.empty());
  // Every era year above 99 must draw exactly the heading that 99 draws.
  for (const uint8_t eraYear : {100, 150, 255}) EXPECT_TRUE(heading(eraYear) == ninetyNine) << int{eraYear};
}

TEST_F(Ending, ABattleIsToldSideBySideAndItsProvinceBlinks) {
  // Twelve attackers fall and the castle falls. The later Season(2) snapshot makes the final
  // season winter.
  WriteLog(LogBuilder(1570, 2).Season(1).Battle(BattleAt(12, 2, true)).Season(2));
  Open(EndingVariant::HistoryOnly);
  ASSERT_TRUE(TickUntil([&] { return window->recordPhase == 1; }));
  EXPECT_STREQ(window->record.castleName, "小谷") << "names are trimmed";
  EXPECT_STREQ(window->record.attackerFallen[0], "武将01");
  // The map part of the picture alternates between the recorded colours and the blink.
  auto mapSum = [&] {
    long sum = 0;
    for (int y = 40; y < 288; ++y)
      for (int x = 0; x < 640; ++x) sum += window->memDC->Bitmap().Row(y)[x];
    return sum;
  };
  std::vector<long> shades;
  for (int step = 0; step < 4; ++step) {
    shades.push_back(mapSum());
    // The sum is taken at each entry into state 14; the extra Tick moves past it so the next wait
    // finds the following entry.
    ASSERT_TRUE(TickUntil([&] { return window->state == 14; }));
    Tick();
  }
  EXPECT_NE(shades[0], shades[1]);
  // The shades alternate: entries 0 and 2 are equal, entries 1 and 3 are equal, and the two pairs
  // differ.
  EXPECT_EQ(shades[0], shades[2]);
  EXPECT_EQ(shades[1], shades[3]);
  // The attackers' twelve fallen: the tenth is the last one on the bitmap.
  ASSERT_TRUE(TickUntil([&] { return window->recordPhase == 2 && window->recordTick == 11; }));
  // Only ten of the twelve names fit, and the tenth ends in the bottom-right corner.
  EXPECT_GT(CountPixels(TRect(512, 384, 640, 400), White()), 10) << "the tenth name";
  EXPECT_GT(CountPixels(TRect(0, 352, 640, 368), White()), 50) << "the side's strength";
  Grab("ending_replay_battle.png");
  ASSERT_TRUE(TickUntil([&] { return window->recordPhase == 4 && window->recordTick == 1; }));
  EXPECT_GT(CountPixels(TRect(16, 352, 200, 368), White()), 20) << "the fall of the castle";
  ASSERT_TRUE(TickToState(16));
  EXPECT_STREQ(Game.msgText, "1570年冬、  織田  信長は征夷大将軍に任命されました");
}

TEST_F(Ending, ACastleThatHeldEndsAfterTheSidesWithTheBandCleared) {
  WriteLog(LogBuilder(1570, 2).Season(1).Battle(BattleAt(1, 1, false)).Season(1));
  Open(EndingVariant::HistoryOnly);
  // A castle that held goes through phase 3 and back to 0, with no fall to show.
  ASSERT_TRUE(TickUntil([&] { return window->recordPhase == 3; }));
  ASSERT_TRUE(TickUntil([&] { return window->recordPhase == 0; }));
  // The text band, rows 320 to 399, must be all black: 640 * 80 = 51200 pixels.
  EXPECT_EQ(CountPixels(TRect(0, 320, 640, 400), Black()), 640 * 80);
  // Another snapshot follows the battle, so the replay must not have reached its end state 15.
  EXPECT_FALSE(seen.count(15)) << "the log goes on";
}

TEST_F(Ending, RecordsOfAnotherSizeAreSkippedOrEndTheLog) {
  HistoryRecord longer = BattleAt(0, 0, true);
  longer.size = sizeof longer + 4;
  HistoryRecord shorter = BattleAt(0, 0, true);
  shorter.size = 100;
  struct Case {
    HistoryRecord record;
    std::vector<uint8_t> after;
    int snapshots;
  };
  // The longer record's four extra bytes are stepped over, so both snapshots show. A size of 100
  // stops the log after the first snapshot.
  const Case cases[] = {{longer, {1, 2, 3, 4}, 2}, {shorter, {}, 1}};
  for (const Case& c : cases) {
    LogBuilder log(1570, 0);
    log.Season(1).Battle(c.record).Bytes(c.after).Season(2);
    WriteLog(log);
    Open(EndingVariant::HistoryOnly);
    ASSERT_TRUE(TickToState(16));
    EXPECT_EQ(window->snapshotsShown, c.snapshots) << "size " << c.record.size;
  }
}

TEST_F(Ending, ClicksDuringTheReplayHurryItOrSkipIt) {
  WriteLog(LogBuilder(1570, 2).Season(1).Battle(BattleAt(3, 0, true)).Season(1).Season(2).Season(1));
  Open(EndingVariant::HistoryOnly);
  ASSERT_TRUE(TickUntil([&] { return window->recordPhase == 1 && window->state == 1; }));
  // A plain click during the wait before the sides jumps to state 14 and phase 2 from its first
  // tick.
  window->EvLButtonUp(0, {});
  EXPECT_EQ(window->state, 14);
  EXPECT_EQ(window->recordPhase, 2);
  EXPECT_EQ(window->recordTick, 0);
  Tick();
  EXPECT_GT(CountPixels(TRect(0, 352, 640, 368), White()), 50) << "the attackers at once";
  // Ctrl+click skips the rest, which goes through the wait to state 16 without showing all four
  // snapshots.
  window->EvLButtonUp(MK_CONTROL, {});
  Tick();
  EXPECT_EQ(window->state, 1);
  EXPECT_EQ(window->nextState, 16) << "the rest of the log is skipped";
  EXPECT_LT(window->snapshotsShown, 4);
}

TEST_F(Ending, PicturesOfTheUnificationEnding) {
  WriteLog(LogBuilder(1570, 2).Season(1).Battle(BattleAt(6, 3, true)).Season(2));
  Open(EndingVariant::Unification);
  // Pictures are taken at set points on the unification path: doors half open, the titles, the
  // narrative and the replay.
  ASSERT_TRUE(TickUntil([&] { return window->state == 7 && window->doorOpening >= 48; }));
  Grab("ending_doors_half_open.png");
  ASSERT_TRUE(TickUntil([&] { return window->nextState == 8; }));
  EXPECT_GT(CountPixels(TRect(277, 96, 361, 331), White()), 300) << "the titles stand through the wait";
  Grab("ending_titles.png");
  ASSERT_TRUE(TickUntil([&] { return window->state == 10 && window->reveal >= 400; }));
  Grab("ending_narrative.png");
  ASSERT_TRUE(TickUntil([&] { return window->recordPhase == 3 && window->recordTick >= 4; }));
  Grab("ending_replay_unification.png");
}

// ---- in the running game

// A game of house 1 loaded from slot 1 and run to the data check just before the end checks, with
// every castle the player's: the end checks show the unification ending.
class EndingInTheGame : public GameAppTest {
 protected:
  void SetUp() override {
    PlayTinySaveToTheEndChecks(1);
    // Stops early when the game could not be played up to the end checks, so no castles are
    // changed.
    if (HasFatalFailure()) return;
    // Owning every castle is what makes the end checks choose the unification ending.
    for (CastleRecord& castle : Castles) castle.ownerHouse = 1;
  }
  RecordingAudio audio;
};

TEST_F(EndingInTheGame, WithoutAHistoryThePlayersClickEndsTheEndingAndTheGameGoesBackToTheTitle) {
  folder.Remove("KANIME.BIN");
  std::unique_ptr<DelayedClick> click;
  // Only the ending among the modal windows gets a click, 30 s of real time after it opens.
  modals.Always([&](ModalRun& run) {
    if (auto* ending = dynamic_cast<TEndingWin*>(&run.window)) click = std::make_unique<DelayedClick>(*ending, 30'000);
  });
  const uint64_t start = NowMs();
  // One step runs the end checks, which return only once the ending has closed.
  Ticks(1);  // the end checks, which run the ending inside their step
  ASSERT_TRUE(click);
  // Less than 40 s overall shows that the click closed the ending.
  EXPECT_LT(NowMs() - start, 40'000u) << "the click at 30 s closed the ending";
  EXPECT_EQ(Game.flowGame, 0);
  // Cancelling the start dialog then lets the next step go on to the title.
  modals.Press(DialogStart, IDCANCEL);
  Ticks(1);
  EXPECT_EQ(CurrentStep(), 0x0D000000u) << "back at the title";
}

}  // namespace
