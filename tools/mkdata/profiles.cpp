#include "tools/mkdata/profiles.h"

#include <cstring>
#include <stdexcept>

#include "model/world_tables.h"
#include "platform/sjis_text.h"

namespace {

// The text up to its first NUL within the field, without the blanks that pad it.
std::string Trimmed(const char* field, std::size_t size) {
  std::string text(field, strnlen(field, size));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

std::string Number(int value) { return std::to_string(value); }

std::string HouseName(int house) {
  if (house < 0 || Houses[house].headGeneral == NoGeneral) return "";
  return Trimmed(Generals[Houses[house].headGeneral].name, 6);
}

std::string ProvinceName(int province) { return Trimmed(Provinces[province].name, sizeof Provinces[province].name); }

const char* const CastleKinds[4] = {"山城", "平城", "平山城", "砦"};

// The general's strong side, from his three abilities.
const char* StrongSide(const GeneralRecord& g) {
  if (g.military >= g.intellect && g.military >= g.politics) return "戦場での駆け引きに優れる。";
  if (g.intellect >= g.politics) return "知略に長け、謀を好む。";
  return "政務に明るく、民をよく治める。";
}

}  // namespace

std::string ProfileRecord(const std::string& title, const std::vector<std::string>& lines) {
  if (title.size() >= ProfileTitleBytes) throw std::logic_error("profile title too long: " + SjisToUtf8(title));
  std::string text;
  std::size_t count = 0;
  for (const std::string& line : lines) {
    std::string row;
    for (std::size_t i = 0; i < line.size();) {
      const std::size_t width = IsSjisLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
      if (row.size() + width > ProfileLineBytes) {
        text += row + std::string(ProfileLineBytes - row.size(), ' ');
        ++count;
        row.clear();
      }
      row.append(line, i, width);
      i += width;
    }
    text += row + std::string(ProfileLineBytes - row.size(), ' ');
    ++count;
  }
  if (count > ProfileLines) throw std::logic_error("profile of more than 7 lines: " + SjisToUtf8(title));
  std::string record(ProfileBytes, '\0');
  record.replace(0, title.size(), title);
  record.replace(ProfileTitleBytes, text.size(), text);
  return record;
}

std::string CastleProfiles(const Geography& geo) {
  std::string out;
  for (std::size_t c = 0; c < CastleCount; ++c) {
    const CastleRecord& castle = Castles[c];
    const std::string name = Trimmed(castle.name, sizeof castle.name);
    std::vector<std::string> lines;
    lines.push_back(ProvinceName(geo.castles[c].province) + "国の" + CastleKinds[castle.picture % 4] + "。");
    if (castle.levelMax >= 44)
      lines.push_back("天下に聞こえた堅城で、大軍を容れる。");
    else if (castle.levelMax >= 32)
      lines.push_back("国の要となる城で、守りは固い。");
    else if (castle.levelMax >= 20)
      lines.push_back("郡を押さえる城である。");
    else
      lines.push_back("小さな砦で、守りは薄い。");
    if (castle.townMax >= 150)
      lines.push_back("城下には大きな町が開け、商いが盛んである。");
    else if (castle.townMax >= 60)
      lines.push_back("城下に町が開けている。");
    else if (castle.townMax >= 20)
      lines.push_back("麓に小さな町がある。");
    for (uint16_t link : castle.links)
      if (LinkWordIsSea(link)) {
        lines.push_back("湊から船で他国と結ばれている。");
        break;
      }
    out += ProfileRecord(name + "城", lines);
  }
  return out;
}

std::string GeneralProfiles(const People& people, const BuiltScenario& built) {
  std::string out;
  for (std::size_t id = 0; id < GeneralCount; ++id) {
    const GeneralRecord& g = Generals[id];
    const GeneralNote& note = built.generals[id];
    const std::string title = Trimmed(g.name, 6) + Trimmed(g.name + 6, 6);
    const std::string house = HouseName(note.house);
    const std::string province = ProvinceName(note.province);
    std::vector<std::string> lines;
    if (note.person >= 0)
      lines.push_back(Number(people.persons[note.person].born) + "年、" + province + "国に生まれる。");
    switch (note.role) {
      case GeneralNote::Head: lines.push_back(house + "家の当主。"); break;
      case GeneralNote::Family: lines.push_back(house + "家の一門。"); break;
      case GeneralNote::Retainer: lines.push_back(house + "家に仕える。"); break;
      case GeneralNote::Newcomer:
        lines.push_back(Number(1500 + g.appearYear) + "年頃、" + house + "家に加わる。");
        break;
      case GeneralNote::Independent: lines.push_back(province + "国に根を張る国人。"); break;
      case GeneralNote::Religious: lines.push_back("一向宗の門徒を束ね、寺内に籠もる。"); break;
      case GeneralNote::EventLeader: lines.push_back("一揆の先頭に立ち、門徒を率いる。"); break;
      case GeneralNote::Refugee: lines.push_back(house + "家を頼り、将軍家の再興を待つ。"); break;
      case GeneralNote::Placeholder:
        lines.push_back(id == PlaceholderFirstId ? "鉄炮衆を従えて蜂起する一揆の将。"
                                                 : "一向宗の門徒が蜂起した一揆勢。");
        break;
      case GeneralNote::Wanderer: lines.push_back(province + "国に流れ住む浪人。"); break;
      case GeneralNote::Model: lines.push_back("いまだ世に出ぬ侍。"); break;
    }
    if (note.role != GeneralNote::Placeholder) lines.push_back(StrongSide(g));
    out += ProfileRecord(title, lines);
  }
  return out;
}
