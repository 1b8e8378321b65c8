// The history replay of the ending: the log read entry by entry, each season's hold coloured on the
// national map, each notable battle told in a few lines at the bottom while its province blinks.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "gfx/main_dib.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/names.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/format_sjis.h"
#include "ui/ending_window.h"

namespace {

// The map colour code of each snapshot code.
constexpr uint8_t SnapshotColours[4] = {4, 3, 2, 6};
constexpr int BlinkCode = 3;

uint8_t SnapshotCode(const uint8_t* snapshot, int province) {
  return (snapshot[province / 4] >> (6 - 2 * (province % 4))) & 3;
}

void SetSnapshotCode(uint8_t* snapshot, int province, uint8_t code) {
  const int shift = 6 - 2 * (province % 4);
  snapshot[province / 4] = static_cast<uint8_t>((snapshot[province / 4] & ~(3 << shift)) | (code << shift));
}

// A name field of the record as a string of the game: ended inside its field.
void EndInside(char* field, size_t size) {
  if (strnlen(field, size) == size) field[size - 1] = '\0';
  TrimSpaces(field);
}

}  // namespace

void TEndingWin::StartReplay() {
  StopMusic();
  ClearFrom(0);
  ReleasePictures();
  // Without a map or a log there is nothing to replay: the dark window waits for a click, which
  // closes it as after the replay's closing line.
  hold = 1;
  if (!client || !client->MapWindow()) return;
  TakePalettes(MapSurface());
  SelectHorizontalFont();
  history.open(HostPath(HistoryLogFile), std::ios::binary);
  HistoryHeader header{};
  if (!history.is_open() || !history.read(reinterpret_cast<char*>(&header), sizeof header)) {
    if (history.is_open()) history.close();
    return;
  }
  hold = 0;
  // Every snapshot advances the season before it is shown.
  replayYear = static_cast<uint16_t>(header.season == 0 ? header.year - 1 : header.year);
  replaySeason = static_cast<uint8_t>(header.season == 0 ? 3 : (header.season - 1) & 3);
  std::memset(snapshotBuffer, 0, sizeof snapshotBuffer);
  recordPhase = 0;
  snapshotsShown = 0;
  brightnessStep = 0;
  brightnessTarget = 1000;
  brightness = 999;
  WaitThen(10, EndingState::ReplayMusic);
}

void TEndingWin::StartReplayMusic() {
  PlayMusic(".\\SOUND\\GOOD.MID", false);
  memDC->DrawDib(0, 0, MapSurface(), TRect(0, 0, SurfaceWidth, SurfaceHeight));
  ticksPerEntry = 10;
  brightnessStep = 50;
  brightnessTarget = 0;
  WaitThen(50, EndingState::ReplayHeading);
}

void TEndingWin::ShowReplayHeading() {
  StopMusic();
  state = EndingState::Idle;
  PumpWaitingMessages();
  PlayMusic(".\\SOUND\\END.MID", true);
  memDC->SetTextColor(Nearest(TColor(0xDC, 0xDC, 0xF0)));
  memDC->SetBkColor(Nearest(TColor::Black()));
  memDC->TextOut(216, 292, "統一までの過程を表示します");
  WaitThen(20, EndingState::ReplayEntry);
}

bool TEndingWin::ReadHistoryEntry() {
  if (recordPhase > 0) {
    ShowBattleRecord();
    return true;
  }
  char tag[sizeof HistoryTag];
  if (!history.read(tag, sizeof tag)) return false;
  history.seekg(-static_cast<std::streamoff>(sizeof tag), std::ios::cur);
  return std::memcmp(tag, HistoryTag, sizeof tag) == 0 ? ReadBattleRecord() : ShowSeasonSnapshot();
}

bool TEndingWin::ShowSeasonSnapshot() {
  uint8_t next[SeasonSnapshotSize];
  if (!history.read(reinterpret_cast<char*>(next), sizeof next)) return false;
  std::memcpy(snapshotBuffer, next, sizeof next);
  if (++replaySeason > 3) {
    replaySeason = 0;
    ++replayYear;
  }
  ++snapshotsShown;
  DrawHistoryMap();
  return true;
}

void TEndingWin::DrawHistoryMap() {
  MainDib& map = client->MapWindow()->Surface();
  for (int p = 0; p < static_cast<int>(ProvinceCount); ++p)
    map.DrawProvince(p, SnapshotColours[SnapshotCode(snapshotBuffer, p)]);
  memDC->DrawDib(0, 0, map, TRect(0, 0, SurfaceWidth, SurfaceHeight));
  char caption[FormatSjisCap];
  FormatSjis(caption, " %4d年  %s", replayYear, SeasonNames[replaySeason & 3]);
  memDC->SetTextColor(Nearest(TColor::Black()));
  memDC->SetBkColor(Nearest(TColor::Black()));
  memDC->TextOut(33, 17, caption);
  memDC->SetTextColor(Nearest(TColor::White()));
  memDC->TextOut(32, 16, caption);
}

// A record of another size is skipped whole. One claiming less than its own fields is a broken
// log: going back by the difference would read the same bytes again, so the replay ends there.
bool TEndingWin::ReadBattleRecord() {
  if (!history.read(reinterpret_cast<char*>(&record), sizeof record)) return false;
  if (record.size < sizeof record) return false;
  if (record.size > sizeof record) {
    history.seekg(record.size - sizeof record, std::ios::cur);
    return true;
  }
  EndInside(record.castleName, sizeof record.castleName);
  EndInside(record.attackerName, sizeof record.attackerName);
  EndInside(record.defenderName, sizeof record.defenderName);
  for (int i = 0; i < 12; ++i) {
    EndInside(record.attackerFallen[i], sizeof record.attackerFallen[i]);
    EndInside(record.defenderFallen[i], sizeof record.defenderFallen[i]);
  }
  recordPhase = 1;
  recordTick = 0;
  ShowBattleRecord();
  return true;
}

void TEndingWin::ShowBattleRecord() {
  const uint8_t p = FindCastleProvince(record.castle);
  if (p < ProvinceCount) {
    const uint8_t recorded = SnapshotCode(snapshotBuffer, p);
    if (blinkCounter & 1) SetSnapshotCode(snapshotBuffer, p, BlinkCode);
    DrawHistoryMap();
    ++blinkCounter;
    SetSnapshotCode(snapshotBuffer, p, recorded);
  }
  memDC->SetTextColor(Nearest(TColor::White()));
  memDC->SetBkColor(Nearest(TColor::Black()));
  char text[FormatSjisCap];
  switch (recordPhase) {
    case 1:
      if (recordTick == 0) {
        char eraYear[8];
        FormatEraYear(eraYear, record.eraYear);
        char year[24];
        FormatWesternYear(year, record.year);
        FormatSjis(text, "%4s%4s年（%8s）%2s %8sの戦い  寄せ手%s%s", record.era < 16 ? EraNames[record.era] : "",
                   eraYear, year, SeasonNames[record.season & 3], record.castleName, record.attackerName,
                   record.outcome || record.castleFell ? "勝利" : "敗北");
        ClearFrom(320);
        memDC->TextOut(16, 320, text);
      }
      if (recordTick > 4) {
        recordPhase = 2;
        recordTick = -1;
      }
      break;
    case 2:
      BattleSide(record.attackerName, record.attackerSoldiers, record.attackerFallenCount, record.attackerFallen);
      break;
    case 3:
      BattleSide(record.defenderName, record.defenderSoldiers, record.defenderFallenCount, record.defenderFallen);
      break;
    case 4:
      if (!record.castleFell || recordTick > 5) {
        ClearFrom(320);
        recordPhase = 0;
      } else if (recordTick == 0) {
        FormatSjis(text, "%s城 落城", record.castleName);
        ClearFrom(352);
        memDC->TextOut(16, 352, text);
      }
      break;
    default: break;
  }
  ++recordTick;
}

// One side of the battle: its name and strength, then its fallen generals one a step, five to a row.
void TEndingWin::BattleSide(const char* name, uint16_t soldiers, uint8_t fallenCount, const char (*fallen)[20]) {
  const int n = std::min<int>(fallenCount, 12);
  auto place = [](int k) { return TPoint((k % 5) * 128, 368 + (k / 5) * 16); };
  if (recordTick == 0) {
    char text[FormatSjisCap];
    FormatSjis(text, "%-10s総兵数%6d人", name, soldiers * 10);
    ClearFrom(336);
    memDC->TextOut(16, 352, text);
  } else if (recordTick <= n) {
    const TPoint at = place(recordTick - 1);
    memDC->TextOut(at.x, at.y, fallen[recordTick - 1]);
  } else if (recordTick == n + 1 && n > 0) {
    const TPoint at = place(n);
    memDC->TextOut(at.x, at.y, "討死");
  }
  if (recordTick > n + 5) {
    ++recordPhase;
    recordTick = -1;
  }
}

void TEndingWin::NextRecordPhase() {
  if (recordPhase >= 4) {
    ClearFrom(320);
    recordPhase = 0;
    return;
  }
  ++recordPhase;
  recordTick = 0;
}

void TEndingWin::ShowReplayEnd() {
  // The closing line names the last season shown; a log without one, the season it begins with.
  if (snapshotsShown == 0 && ++replaySeason > 3) {
    replaySeason = 0;
    ++replayYear;
  }
  const std::string name = EndingHeadName();
  FormatSjis(Game.msgText, "%4d年%2s、%12sは征夷大将軍に任命されました", replayYear, SeasonNames[replaySeason & 3],
             name.c_str());
  if (Game.playerHouse < HouseCount) client->ColourMap(Game.playerHouse, 1);
  DrawHistoryMap();
  memDC->FillRect(TRect(0, 292, SurfaceWidth, SurfaceHeight), Nearest(TColor::Black()));
  memDC->SetTextColor(Nearest(TColor::White()));
  const int length = static_cast<int>(std::strlen(Game.msgText));
  memDC->TextOut((SurfaceWidth - length * 8) / 2, 292, Game.msgText);
  WaitThen(20, EndingState::ReplayHold);
}
