// 軍団情報 and 武将情報: the player's corps by castle, and his generals in the order the player
// sorts them. A click on a row focuses its province.

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/commands/command_lists.h"
#include "strategy/commands/information_commands.h"

using namespace information;

namespace {

// ClearListRows puts this id in every row, so a row that a command does not fill holds no entry.
constexpr uint16_t NoEntry = 0xFFFF;
// The general status value that IsFamily counts as family, alongside the house's head.
constexpr uint8_t Family = 1;
// Colour types for SetCorpsInfoItem. FillCorpsRows uses Yellow for a corps that has already acted
// and Black otherwise.
constexpr int Yellow = 6, Black = 7;
const char* const NoMember = "--------------";

// Every row is reset, so entries left by a longer earlier list cannot show up in the new one.
void ClearListRows() {
  for (ListRow& row : Game.listRows) row = ListRow{NoEntry, 0, 0, 0, 0, 0};
}

constexpr char NoPlaceName[] = "------";

// A corps member's name in display form, as wide as every family name takes; dashes for no member.
void MemberName(char (&out)[24], uint16_t general) {
  std::strcpy(out, general < GeneralCount ? GeneralDisplayName(general).text : NoMember);
}

// Gives dashes when the castle is invalid or no province is found for it.
NameText ProvinceNameOf(uint16_t castle) {
  const uint8_t p = castle < CastleCount ? FindCastleProvince(castle) : NoProvince;
  return p < ProvinceCount ? NameText(Provinces[p].name) : NameText(NoPlaceName);
}
NameText CastleNameOf(uint16_t castle) {
  return castle < CastleCount ? NameText(Castles[castle].name) : NameText(NoPlaceName);
}

bool IsHead(uint16_t general) { return general == Houses[Game.playerHouse].headGeneral; }
bool IsFamily(uint16_t general) { return IsHead(general) || Generals[general].status == Family; }
bool InNewVassalCorps(uint16_t general) {
  const uint16_t corps = Generals[general].corps;
  return corps < CorpsCount && (Corps[corps].flags & CorpsFlag::NewVassal);
}
uint16_t CorpsCastle(uint16_t general) {
  const uint16_t corps = Generals[general].corps;
  return corps < CorpsCount ? Corps[corps].castle : NoCastle;
}

// The head, then the family, then the others by a value, the highest first.
long FamilyFirstThen(uint16_t general, long value) {
  // Other generals get their value negated, so loyalty 8 (-8) comes before loyalty 5 (-5). The
  // head's -2000 and the family's -1000 sort ahead of them while the value stays below 1000.
  if (IsHead(general)) return -2000;
  if (IsFamily(general)) return -1000;
  return -value;
}

// Head 0, family 1, member of a newly vassal corps 2, others 3; the smaller value sorts first.
int Standing(uint16_t general) {
  if (IsHead(general)) return 0;
  if (IsFamily(general)) return 1;
  return InNewVassalCorps(general) ? 2 : 3;
}

// The first character after leading blanks as a two-byte code, the first byte high.
long NameCode(uint16_t general) {
  const char* name = Generals[general].name;
  size_t i = 0;
  while (i + 1 < sizeof Generals[general].name && name[i] == ' ') ++i;
  return (long{static_cast<unsigned char>(name[i])} << 8) | static_cast<unsigned char>(name[i + 1]);
}

// The row's place under a key: a smaller value comes first.
long SortValue(uint8_t key, const ListRow& row) {
  // Most keys are negated so that the larger value comes first. Province and Castle sort by
  // ascending index, and LeadersFirst puts member slot 0 first. Stats are divided by 10 before
  // comparing, so military 74 and 78 both give -7 and keep their order under the stable sort.
  const GeneralRecord& g = Generals[row.id];
  switch (key) {
    case GeneralSort::Age: return -g.age;
    case GeneralSort::Loyalty: return FamilyFirstThen(row.id, g.loyalty / 10);
    case GeneralSort::Military: return -(g.military / 10);
    case GeneralSort::Intellect: return -(g.intellect / 10);
    case GeneralSort::Politics: return -(g.politics / 10);
    case GeneralSort::Soldiers: return -g.soldiers;
    case GeneralSort::Guns: return -g.guns;
    case GeneralSort::Stipend: return FamilyFirstThen(row.id, g.stipend);
    case GeneralSort::Province: {
      const uint16_t castle = CorpsCastle(row.id);
      return castle < CastleCount ? FindCastleProvince(castle) : NoProvince;
    }
    case GeneralSort::Castle: return CorpsCastle(row.id);
    case GeneralSort::Name: return -NameCode(row.id);
    case GeneralSort::LeadersFirst: return row.tag == 0 ? 0 : 1;
    case GeneralSort::Standing: return Standing(row.id);
    // Keys without a case, including None once masked (0xFF & 0x0F = 15), give 0 to every row, so
    // the stable sort leaves the list as filled.
    default: return 0;
  }
}

}  // namespace

// Sorts nothing if any of the first count rows holds a non-general id, because SortValue indexes
// Generals with row.id. Count is clamped to 0..ListRowCount first.
void SortGeneralRows(uint8_t key, int count) {
  const int n = std::clamp(count, 0, static_cast<int>(ListRowCount));
  ListRow* first = Game.listRows;
  if (std::any_of(first, first + n, [](const ListRow& row) { return row.id >= GeneralCount; })) return;
  std::stable_sort(first, first + n,
                   [key](const ListRow& a, const ListRow& b) { return SortValue(key, a) < SortValue(key, b); });
}

int GeneralRowEntry(int row, int count, bool reversed) {
  const int top = Game.listTop;
  // With count 10 and listTop 2, row 0 is entry 2. Reversed, it is 10 − 1 − 0 − 2 = 7.
  const int entry = reversed ? count - 1 - row - top : top + row;
  return entry >= 0 && entry < count && entry < static_cast<int>(ListRowCount) ? entry : -1;
}

// ---- 軍団情報

void TGxMDIClient::CmdCorpsInfo() {
  if (Ui.openFlags[OpenFlag::CorpsList]) return;
  Windows().OpenCorpsInfoList("軍団一覧");
  ClearListRows();
  std::vector<uint16_t> corps;
  for (uint16_t k : Houses[Game.playerHouse].corpsList)
    if (k < CorpsCount) corps.push_back(k);
  // Corps in the same castle end up adjacent and keep their corpsList order; invalid ids were
  // skipped when collecting them.
  std::stable_sort(corps.begin(), corps.end(),
                   [](uint16_t a, uint16_t b) { return Corps[a].castle < Corps[b].castle; });
  // Only the first corps.size() rows get ids; the rest keep the cleared entry.
  for (size_t i = 0; i < corps.size(); ++i) Game.listRows[i].id = corps[i];

  SetPhaseTitle("［%4s：軍団情報］");
  char name[8], text[FormatSjisCap];
  CopyHouseFamilyName(name, Game.playerHouse);
  FormatSjis(text, "%6s家  軍団総数 %2d軍団", name, static_cast<int>(corps.size()));
  ShowMessage(text);
  Windows().SetCorpsInfoCount(static_cast<int>(corps.size()));
  Game.listTop = 0;
  FillCorpsRows();
  {
    SequencerPause pause(sequencer);
    Windows().RunCorpsInfoList();
  }
  EndCommand();
}

// An entry past the list's end is emptied, so a scrolled list never shows a corps twice.
void TGxMDIClient::FillCorpsRows() {
  if (!Windows().CorpsInfoListIsOpen()) return;
  for (int entry = 0; entry < CommandWindows::CorpsInfoEntries; ++entry) {
    // Entry is the visible row, so the list index is listTop + entry. An index past the table, or
    // a row without a corps, blanks both of the row's lines.
    const uint32_t index = Game.listTop + static_cast<uint32_t>(entry);
    const uint16_t corps = index < ListRowCount ? uint16_t{Game.listRows[index].id} : NoEntry;
    if (corps >= CorpsCount) {
      Windows().SetCorpsInfoItem(entry, 0, "", Black);
      Windows().SetCorpsInfoItem(entry, 1, "", Black);
      continue;
    }
    FormatCorpsInfoEntry(entry, (Corps[corps].flags & CorpsFlag::Acted) ? Yellow : Black);
  }
}

void TGxMDIClient::RefillCorpsRows() { FillCorpsRows(); }

void TGxMDIClient::FormatCorpsInfoEntry(int entry, int colourType) {
  // Looks up its own corps from listTop + entry. A caller passes the visible row, not the list
  // index.
  if (!Windows().CorpsInfoListIsOpen() || entry < 0) return;
  const uint32_t index = Game.listTop + static_cast<uint32_t>(entry);
  const uint16_t k = index < ListRowCount ? uint16_t{Game.listRows[index].id} : NoEntry;
  if (k >= CorpsCount) return;
  const CorpsRecord& corps = Corps[k];
  char names[MemberSlots][24];
  for (size_t m = 0; m < MemberSlots; ++m) MemberName(names[m], corps.members[m]);
  char text[FormatSjisCap];
  // The first line names the leader twice, as the corps' name and in the member column, followed
  // by slot 1. The second line carries slots 2 and 3. Soldiers and guns are stored in tens and
  // shown multiplied by 10.
  FormatSjis(text, "%14s軍団 政%2d 兵%5d 現地%6s %6s %14s %14s", names[0], CorpsPoliticsRating(k),
             CountCorpsSoldiers(k) * 10, ProvinceNameOf(corps.castle).text, CastleNameOf(corps.castle).text, names[0],
             names[1]);
  Windows().SetCorpsInfoItem(entry, 0, text, colourType);
  FormatSjis(text, "  士%3d 疲%3d 軍%2d 知%2d 鉄%5d 目標%6s %6s %14s %14s", corps.morale, corps.fatigue,
             CorpsMilitaryRating(k), CorpsIntellectRating(k), CountCorpsGuns(k) * 10,
             ProvinceNameOf(corps.targetCastle).text, CastleNameOf(corps.targetCastle).text, names[2], names[3]);
  Windows().SetCorpsInfoItem(entry, 1, text, colourType);
}

// ---- 武将情報

// The list is sorted by the kept key whatever it is, so the column buttons always match what is
// shown.
void TGxMDIClient::CmdGeneralInfo() {
  if (Ui.openFlags[OpenFlag::GeneralList]) return;
  Windows().OpenGeneralInfoList("武将一覧");
  ClearListRows();
  // Rows are filled corps by corps, with each general's member slot stored in tag. Tag 0 therefore
  // marks a corps leader for LeadersFirst and the 軍団長 column. Filling stops at ListRowCount.
  int n = 0;
  for (uint16_t k : Houses[Game.playerHouse].corpsList) {
    if (k >= CorpsCount) continue;
    for (size_t m = 0; m < MemberSlots && n < static_cast<int>(ListRowCount); ++m) {
      const uint16_t general = Corps[k].members[m];
      if (general >= GeneralCount) continue;
      Game.listRows[n].id = general;
      Game.listRows[n].tag = static_cast<uint8_t>(m);
      ++n;
    }
  }
  SetPhaseTitle("［%4s：武将情報］");
  char name[16], text[FormatSjisCap];
  FormatHouseName(name, Game.playerHouse);
  FormatSjis(text, "%8s家　武将総数 %d人", name, n);
  ShowMessage(text);
  Windows().SetGeneralInfoCount(n);
  Game.listTop = 0;
  // generalListSort keeps the key in its low four bits and the reversed flag in its top bit. For
  // example, 0x82 sorts by Military and shows the list from its end.
  SortGeneralRows(generalListSort & GeneralSort::KeyMask, n);
  FormatGeneralInfoRow(n, generalListSort & GeneralSort::Reversed);
  {
    SequencerPause pause(sequencer);
    Windows().RunGeneralInfoList();
  }
  EndCommand();
}

void TGxMDIClient::FormatGeneralInfoRow(int count, uint8_t flags) {
  if (!Windows().GeneralInfoListIsOpen()) return;
  const bool reversed = flags & GeneralSort::Reversed;
  for (int row = 0; row < CommandWindows::GeneralInfoRows; ++row) {
    const int entry = GeneralRowEntry(row, count, reversed);
    // A row past either end (entry −1) gets the dashed line.
    const uint16_t id = entry < 0 ? NoEntry : uint16_t{Game.listRows[entry].id};
    if (id >= GeneralCount) {
      Windows().SetGeneralInfoItem(
          row, "---- -------------- -- -- -- -- -- ---- ---- ----  ----   ----   ----  ----");
      continue;
    }
    const GeneralRecord& g = Generals[id];
    const bool family = IsFamily(id);
    const NameText name = GeneralDisplayName(id);
    char loyalty[FormatSjisCap] = "--", stipend[FormatSjisCap] = "----", text[FormatSjisCap];
    // The head and family show dashes for loyalty and stipend instead of their values.
    if (!family) {
      FormatSjis(loyalty, "%2d", g.loyalty / 10);
      FormatSjis(stipend, "%4d", g.stipend);
    }
    const char* standing = IsHead(id) ? "当主" : family ? "世継" : InNewVassalCorps(id) ? "臣従" : "----";
    const uint16_t castle = CorpsCastle(id);
    // The first column numbers the visible position, listTop + row + 1, whether or not the list is
    // reversed.
    FormatSjis(text, "%4d %14s %2d %2s %2d %2d %2d %4s %4d %4d %6s %6s %6s %4s", Game.listTop + row + 1, name.text,
               g.age, loyalty, g.military / 10, g.intellect / 10, g.politics / 10, stipend, g.soldiers * 10,
               g.guns * 10, ProvinceNameOf(castle).text, CastleNameOf(castle).text,
               Game.listRows[entry].tag == 0 ? "軍団長" : " ---- ", standing);
    Windows().SetGeneralInfoItem(row, text);
  }
}
