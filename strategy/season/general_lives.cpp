// The generals' lives through the seasons: age, illness and death, a son taking over his father's
// troops, scripted new names for generals and castles, and the drift of loyalty.

#include <cstring>
#include <initializer_list>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "core/main_steps.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/season/season_news.h"
#include "strategy/season/season_update.h"

namespace {

constexpr uint8_t LeaderOfRising = 2;  // the special leaders neither age nor die
constexpr uint8_t TempleLeader = 9;
constexpr uint8_t Family = 1;
// A serving general who reaches this age dies outright in ApplyGeneralDeaths, and one out of
// service leaves play in AgeGenerals.
constexpr uint8_t LastAge = 100;
constexpr int RenameChance = 25;  // in 101
// DriftGeneralLoyalty never raises loyalty above this.
constexpr uint8_t LoyaltyCap = 200;
// RenameGenerals compares and copies all twelve bytes, so a name matches only byte for byte, not
// up to a terminator.
constexpr std::size_t NameBytes = 12;
// RebuildCastles compares and copies castle names over exactly these six bytes.
constexpr std::size_t CastleNameBytes = 6;

bool IsSpecialLeader(const GeneralRecord& g) { return g.status == LeaderOfRising || g.status == TempleLeader; }

// appearYear counts years from 1500: appearYear 20 means appeared from 1520 on, and 0xFF holds a
// general back until 1755.
bool HasAppeared(const GeneralRecord& g) { return Game.year - 1500 >= g.appearYear; }

// NoProvince for an out-of-range corps id; otherwise the province of the corps' castle.
uint8_t CorpsProvince(uint16_t corps) {
  return corps < CorpsCount ? FindCastleProvince(Corps[corps].castle) : NoProvince;
}

// Each ability stops at 0, so the byte never wraps to 255.
void LowerAbilities(GeneralRecord& g) {
  for (uint8_t* ability : {&g.military, &g.politics, &g.intellect})
    if (*ability > 0) --*ability;
}

// An old man loses a point of each ability every season of an odd year of age, and one more near
// the end of his life.
void AgeAbilities(GeneralRecord& g) {
  if (g.age % 2 == 0) return;
  if (g.age > 50) LowerAbilities(g);
  // Example: age 51 with lifespan 53 gives 53 < 54, so a second point goes; a lifespan of 54 would
  // spare it.
  if (g.lifespan < g.age + 3) LowerAbilities(g);
}

// The son joins the family at its end; one who stood in no family list serves as an ordinary man.
void PlaceSonInFamily(uint8_t house, uint16_t general) {
  GeneralRecord& g = Generals[general];
  // A house id at or above HouseCount leaves his status unchanged.
  if (g.status != Family || house >= HouseCount) return;
  // The son reuses the dead father's record id, which FindHeirSlot looks up; clearing that slot
  // and compacting frees the last slot, where he is written before the list is compacted again.
  const uint16_t slot = FindHeirSlot(house, general);
  if (slot == NoSlot) {
    g.status = 0;
    return;
  }
  uint16_t* heirs = Houses[house].heirs;
  heirs[slot] = NoGeneral;
  CompactHeirSlots(house);
  heirs[HeirSlots - 1] = general;
  CompactHeirSlots(house);
}

// The step's head does nothing; each sub-step is one rule.
const StepHandler GeneralLifeRows[] = {
    {MainStep::GeneralLives, [](TGxMDIClient&) {}},
    {MainStep::GeneralsAge, [](TGxMDIClient&) { season::AgeGenerals(); }},
    {MainStep::GeneralDeaths, [](TGxMDIClient& game) { season::ApplyGeneralDeaths(game); }},
    {MainStep::GeneralNames, [](TGxMDIClient& game) { season::RenameGenerals(game); }},
    {MainStep::NewGenerals, [](TGxMDIClient& game) { season::IntroduceNewGenerals(game); }},
    {MainStep::CastleRebuilding, [](TGxMDIClient& game) { season::RebuildCastles(game); }},
};

}  // namespace

const StepHandlers GeneralLifeStepHandlers = HandlersOf(GeneralLifeRows);

// Runs the row of GeneralLifeRows that matches the sequencer's current code under WholeCodeMask.
void season::GeneralLifeStep(TGxMDIClient& game) {
  GeneralLifeStepHandlers.Run(game.Sequencer().MaskedCode(WholeCodeMask), game);
}

void season::AgeGenerals() {
  // Ageing happens once a year, in season 0 only.
  if (Game.season != 0) return;
  for (GeneralRecord& g : Generals) {
    if (IsSpecialLeader(g)) continue;
    // A general who has not appeared keeps his age; the 0xFF check stops the byte wrapping to 0.
    if (HasAppeared(g) && g.age < 0xFF) ++g.age;
    if (g.corps != NoCorps || g.age < LastAge) continue;
    g.soldiers = g.guns = 0;
    // An appearYear of 0xFF makes IntroduceNewGenerals skip him from then on.
    g.appearYear = 0xFF;
    g.appearProvince = NoProvince;
    g.appearHouse = NoHouse;
  }
}

void season::ApplyGeneralDeaths(TGxMDIClient& game) {
  for (uint16_t id = 0; id < GeneralCount; ++id) {
    GeneralRecord& g = Generals[id];
    // Only serving, non-special generals can die here.
    if (g.corps >= CorpsCount || IsSpecialLeader(g)) continue;
    // Five points per year past lifespan: age 62 with lifespan 60 gives 10, so a draw below 10
    // kills him; at or below lifespan the chance is 0.
    const int32_t chance = g.age >= g.lifespan ? (g.age - g.lifespan) * 5 : 0;
    if (Random(99) < chance || g.age == LastAge) {
      const uint16_t corps = g.corps;
      const uint16_t castle = Corps[corps].castle;
      const uint8_t province = FindCastleProvince(castle);
      // The house falls back to the independents when the corps' castle id is out of range.
      const uint8_t house = castle < CastleCount ? Castles[castle].ownerHouse : Independents;
      char text[FormatSjisCap];
      FormatSjis(text, "%12sが病のため死亡しました", NameText(g.name).text);
      game.Events().Post(new KuniEvent1(province, text, NewsSound));
      if (RollNoSuccessor(house, id)) {
        FormatSjis(text, "%12sの跡継ぎは、いませんでした", NameText(g.name).text);
        game.Events().Post(new KuniEvent2(province, text, -1));
        // Soldiers and guns are read before RemoveGeneral so they can be handed out after it.
        const uint32_t soldiers = g.soldiers;
        const uint32_t guns = g.guns;
        RemoveGeneral(id);
        SortCorpsMembers(corps);
        // After sorting, an empty first member slot means nobody is left, so the corps is detached
        // from the house and the castle's garrison is repacked.
        if (Corps[corps].members[0] == NoGeneral) {
          DetachCorps(house, corps, castle);
          if (castle < CastleCount) CompactCastleCorps(castle);
        }
        DistributeTroops(house, soldiers, guns);
        continue;
      }
      // The record is refilled as the son, so the message below reads the new name from g.
      MakeRandomGeneral(id);
      FormatSjis(text, "%12sが代わりに兵を引き継ぎます", NameText(g.name).text);
      game.Events().Post(new KuniEvent2(province, text, -1));
      PlaceSonInFamily(house, id);
    }
    // A general removed without heir skips this through the continue; a son who just took over
    // still ages here.
    AgeAbilities(g);
  }
}

void season::RenameGenerals(TGxMDIClient& game) {
  for (GeneralRename& entry : Renames.generals) {
    if (entry.general >= GeneralCount || entry.year > Game.year) continue;
    GeneralRecord& g = Generals[entry.general];
    // Only a serving general still bearing the old name is renamed, so a son refilled into the
    // record is left alone.
    if (g.corps >= CorpsCount || std::memcmp(g.name, entry.oldName, NameBytes) != 0) continue;
    // A failed draw leaves the entry for a later season.
    if (Random(100) >= RenameChance) continue;
    char text[FormatSjisCap];
    FormatSjis(text, "%14sが名を改め、%14sと名乗りました", NameText(entry.oldName, NameBytes).InDisplayForm().text,
               NameText(entry.newName, NameBytes).InDisplayForm().text);
    game.Events().Post(new KuniEvent3(CorpsProvince(g.corps), text, NewsSound));
    std::memcpy(g.name, entry.newName, NameBytes);
    // Clearing the id makes the check above skip this entry from now on.
    entry.general = NoGeneral;
  }
}

void season::RebuildCastles(TGxMDIClient& game) {
  for (CastleRename& entry : Renames.castles) {
    if (entry.castle >= CastleCount || entry.year > Game.year) continue;
    CastleRecord& castle = Castles[entry.castle];
    // A castle already bearing the new name is skipped and its entry kept.
    if (std::memcmp(castle.name, entry.newName, CastleNameBytes) == 0) continue;
    if (Random(100) >= RenameChance) continue;
    char text[FormatSjisCap];
    FormatSjis(text, "%6s城が取り壊され、%6s城が築かれました", NameText(castle.name).text,
               NameText(entry.newName).text);
    game.Events().Post(new KuniEvent3(FindCastleProvince(entry.castle), text, NewsSound));
    std::memcpy(castle.name, entry.newName, CastleNameBytes);
    // The maxima are only raised to the entry's minimums, never lowered.
    if (castle.levelMax < entry.minLevelMax) castle.levelMax = entry.minLevelMax;
    if (castle.townMax < entry.minTownMax) castle.townMax = entry.minTownMax;
    // Clearing the id keeps the entry from being applied twice.
    entry.castle = NoCastle;
  }
}

void season::DriftGeneralLoyalty() {
  for (GeneralRecord& g : Generals) {
    // Only serving ordinary (status 0) generals drift.
    if (g.corps == NoCorps || g.status != 0) continue;
    const uint16_t draw = Random(99);
    // A draw below 5 adds 10 up to LoyaltyCap, 5 to 9 takes 10 but not below 0; loyalty 195
    // becomes 200, loyalty 7 becomes 0.
    if (draw < 5)
      g.loyalty = static_cast<uint8_t>(g.loyalty + 10 > LoyaltyCap ? LoyaltyCap : g.loyalty + 10);
    else if (draw < 10)
      g.loyalty = static_cast<uint8_t>(g.loyalty < 10 ? 0 : g.loyalty - 10);
  }
}
