// The end-of-game checks, run once a season after the battles, and the court titles they grant.

#include "strategy/turns/end_checks.h"

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/court_titles.h"
#include "model/ending_variants.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "platform/format_sjis.h"
#include "strategy/turns/living_houses.h"
#include "strategy/turns/turns.h"

uint8_t GameOverFlag = 0;

namespace {

// Timer id 1 at 100 ms: CheckGameEnd kills it before the checks and sets it again afterwards,
// whether or not the game ended.
constexpr unsigned MainTimer = 1;
constexpr unsigned MainTimerMs = 100;
constexpr uint8_t CapitalProvince = 33;  // the court's province: 関白 needs its control
constexpr uint8_t HighestRank = 5;
constexpr uint8_t KampakuPrestige = 18;
constexpr unsigned KampakuStrength = 20000;
constexpr unsigned TaikoStrength = 25000;
// Each point of prestige adds 500 to a house's strength in the 関白 and 太閤 sums, so prestige 18 adds
// 9,000.
constexpr unsigned PrestigeWeight = 500;
constexpr uint8_t CastleLevelNeeded = 30;
// The relationKind value that marks a related-house slot as a subordinate.
constexpr uint8_t SubordinateKind = 1;
// How long each 太閤 or computer 関白 announcement stays before the script goes on.
constexpr unsigned AnnouncementMs = 5000;

// True only when house sits in one of master's slots with the subordinate kind; another kind of
// relation does not count.
bool SubordinateOf(uint8_t master, uint8_t house) {
  const HouseRecord& m = Houses[master];
  for (size_t slot = 0; slot < RelatedHouseSlots; ++slot)
    if (m.relatedHouses[slot] == house && m.relationKind[slot] == SubordinateKind) return true;
  return false;
}

// A house that has a castle able to reach level 30 must have built one up to it.
bool CastleLevelReady(uint8_t house) {
  bool canReach = false;
  for (const CastleRecord& castle : Castles) {
    if (castle.ownerHouse != house) continue;
    // One castle already at level 30 settles it; otherwise the house fails only if some castle it
    // owns could reach 30, so a house with no castles passes.
    if (castle.level >= CastleLevelNeeded) return true;
    canReach = canReach || castle.levelMax >= CastleLevelNeeded;
  }
  return !canReach;
}

// The greatest strength of a living house other than this one; 0 when there is none.
unsigned GreatestRivalStrength(uint8_t house) {
  unsigned greatest = 0;
  for (uint8_t h = 0; h < HouseCount; ++h)
    if (h != house && IsLivingHouse(h)) greatest = std::max(greatest, HouseStrength(h));
  return greatest;
}

// What the court asks of a house before it makes its head 関白.
bool DeservesKampaku(uint8_t house) {
  const HouseRecord& h = Houses[house];
  if (ProvinceControl(CapitalProvince, house) < 80 || !CastleLevelReady(house)) return false;
  if (h.prestige < KampakuPrestige || h.rank != HighestRank) return false;
  const unsigned strength = HouseStrength(house);
  // Example: strength 15,000 and prestige 18 give 24,000, above 20,000; with the strongest rival
  // at 5,000 the house needs at least 15,000, so it passes.
  return strength + PrestigeWeight * h.prestige > KampakuStrength && strength >= 3 * GreatestRivalStrength(house);
}

// A special independent leader in any castle's garrison keeps the court from naming a 太閤.
bool SpecialLeaderGarrisoned() {
  for (const CastleRecord& castle : Castles)
    for (uint16_t corps : castle.garrison) {
      // Garrison entries at or above CorpsCount are skipped, as are member ids at or above
      // GeneralCount.
      if (corps >= CorpsCount) continue;
      for (uint16_t general : Corps[corps].members)
        if (general < GeneralCount && (Generals[general].status == 2 || Generals[general].status == 9)) return true;
    }
  return false;
}

// The head's name, for "%12s" texts.
const char* HeadName(uint8_t house) {
  // The name lives in Game.nameBuf, so the next use of that buffer overwrites the returned text.
  std::memset(Game.nameBuf, 0, sizeof Game.nameBuf);
  std::strcpy(Game.nameBuf, GeneralNameOf(Houses[house].headGeneral).text);
  return Game.nameBuf;
}

// A check that ended the game: the later ones do not run, and the step returns to the title.
void MarkGameOver() {
  // Unlike EndGame, uiMode stays 0 and no replay plays; the cleared flowGame stops the later
  // checks in CheckGameEnd.
  Game.uiMode = 0;
  Game.flowGame = 0;
  Game.flowSession = 0;
  GameOverFlag = 1;
}

}  // namespace

unsigned HouseStrength(uint8_t house) {
  // HouseKoku refreshes totalKoku before it is read; each subordinate is refreshed the same way.
  HouseKoku(house);
  unsigned strength = Houses[house].totalKoku;
  const HouseRecord& h = Houses[house];
  for (size_t slot = 0; slot < RelatedHouseSlots; ++slot) {
    const uint8_t related = h.relatedHouses[slot];
    // One level only: a subordinate's own subordinates are not added. Example: 3,000 with
    // subordinates of 1,000 and 500 gives 4,500.
    if (related >= HouseCount || h.relationKind[slot] != SubordinateKind) continue;
    HouseKoku(related);
    strength += Houses[related].totalKoku;
  }
  return strength;
}

void turns::CheckGameEnd(TGxMDIClient& game) {
  // With no game running the 0x0B head returns false without a jump, so the step does nothing.
  if (!game.EnterPhase(0x0B)) return;
  game.StopMusic();
  game.Sequencer().Pause();
  game.KillTimer(MainTimer);
  PumpWaitingMessages();
  turns::CheckPlayerDestroyed(game);
  turns::CheckUnification(game);
  // A destroyed house or a unification has cleared flowGame by now, which skips the titles.
  if (Game.flowGame == 1) {
    turns::CheckTaiko(game);
    turns::CheckPlayerKampaku(game);
  }
  // Checked again because the player may accept the 関白 ending, which ends the game through
  // EndGame.
  if (Game.flowGame == 1) {
    turns::CheckComputerKampaku(game);
    turns::CheckFinalYear(game);
  }
  // Restored even after a game over; the teardown below then resets the sequencer.
  game.SetTimer(MainTimer, MainTimerMs);
  game.Sequencer().Resume();
  if (!GameOverFlag) return;
  game.DestroyGamePalettes();
  game.Parent()->Show(false);
  game.Sequencer().Reset();
  GameOverFlag = 0;
}

void turns::CheckPlayerDestroyed(TGxMDIClient& game) {
  // A house with no corps left counts as destroyed.
  if (CountHouseCorps(Game.playerHouse) != 0) return;
  CopyHouseFamilyName(Game.nameBuf, Game.playerHouse);
  FormatSjis(Game.msgText, "%6s家は、滅亡しました", Game.nameBuf);
  game.RunEnding(EndingVariant::HouseDestroyed);
  MarkGameOver();
}

void turns::CheckUnification(TGxMDIClient& game) {
  if (Game.flowGame != 1) return;
  const uint8_t player = Game.playerHouse;
  // Every castle must be the player's or a valid subordinate house's; one castle with an owner at
  // or above HouseCount blocks the ending.
  for (const CastleRecord& castle : Castles)
    if (castle.ownerHouse != player && (castle.ownerHouse >= HouseCount || !SubordinateOf(player, castle.ownerHouse)))
      return;
  Game.cmdTitle[0] = '\0';
  turns::ShowCourtEnvoy(game);
  game.ShowUnificationEnding();
  turns::EndGame(game, false);
}

void turns::CheckTaiko(TGxMDIClient& game) {
  // One such leader anywhere stops the 太閤 for every house this season.
  if (SpecialLeaderGarrisoned()) return;
  for (unsigned h = 0; h < HouseCount; ++h) {
    HouseRecord& house = Houses[h];
    // Once made 太閤 a house no longer matches, so the title comes once.
    if (house.headGeneral == NoGeneral || house.courtTitle != Kampaku) continue;
    // Example: strength 17,000 and prestige 18 give 26,000, above 25,000, so the title is granted;
    // exactly 25,000 is not enough.
    if (HouseStrength(static_cast<uint8_t>(h)) + PrestigeWeight * house.prestige <= TaikoStrength) continue;
    Game.cmdTitle[0] = '\0';
    if (h == Game.playerHouse) turns::ShowCourtEnvoy(game);
    house.courtTitle = Taiko;
    FormatSjis(Game.msgText, "%12sは太閤となりました", HeadName(static_cast<uint8_t>(h)));
    game.ShowMessage(Game.msgText);
    WaitMilliseconds(AnnouncementMs);
    game.RefreshDaimyoPalette();
  }
}

void turns::CheckPlayerKampaku(TGxMDIClient& game) {
  if (Game.kampakuDone || Game.playerHouse >= HouseCount || !DeservesKampaku(Game.playerHouse)) return;
  Game.cmdTitle[0] = '\0';
  turns::ShowCourtEnvoy(game);
  Houses[Game.playerHouse].courtTitle = Kampaku;
  // An answer of 1 ends the game with the replay; any other answer keeps playing with the title.
  if (game.ShowKampakuEndingAndAsk() == 1) turns::EndGame(game, true);
  // Set on either answer, so the offer never repeats.
  Game.kampakuDone = 1;
}

void turns::CheckComputerKampaku(TGxMDIClient& game) {
  for (unsigned h = 0; h < HouseCount; ++h) {
    HouseRecord& house = Houses[h];
    // A house without a title stands below 関白 as much as one of a lower title.
    const bool belowKampaku = house.courtTitle < Kampaku || house.courtTitle == NoCourtTitle;
    // A dead house, or one already 関白 or above in the title order, is skipped.
    if (h == Game.playerHouse || !IsLivingHouse(static_cast<uint8_t>(h)) || !belowKampaku) continue;
    if (!DeservesKampaku(static_cast<uint8_t>(h))) continue;
    Game.cmdTitle[0] = '\0';
    game.ColourMap(static_cast<uint8_t>(h), 1);
    FormatSjis(Game.msgText, "%12sは関白となりました", HeadName(static_cast<uint8_t>(h)));
    game.ShowMessage(Game.msgText);
    game.PlaySoundEffect(CourtEnvoySound);
    WaitMilliseconds(AnnouncementMs);
    game.ShowMessage("");
    game.ColourMap(static_cast<uint8_t>(h), 3);
    // CheckTaiko already ran in this step, so a house named here can become 太閤 only from the next
    // end check on.
    house.courtTitle = Kampaku;
  }
}

void turns::CheckFinalYear(TGxMDIClient& game) {
  // Example: lastYear 20 ends the game at season 3 of year 19 and of any later year.
  if (Game.season != 3 || Game.year < Game.lastYear - 1) return;
  game.RunEnding(EndingVariant::FinalYear);
  MarkGameOver();
}
