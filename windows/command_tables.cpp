#include "windows/command_tables.h"

char CommandLabels[CommandCount][14] = {
    " ＬＯＡＤ ", " ＳＡＶＥ ", " 環境設定 ", " ＱＵＩＴ ", " 戦略地図へ ", "フェイズ終了", "**********", "**********",
    "大名情報 1", " 国情報  1", "軍団情報 0", "武将情報 0", "兵の募集 1",   "鉄炮購入 5",   "**********", "**********",
    "軍団編成 1", "俸禄加増 1", "武将追放 1", "武将隠居 1", "兵農分離 5",   "郷士制度 2",   "**********", "**********",
    "城の普請 1", "兵糧増加 1", "**********", "**********", "治水開墾 2",   "楽市楽座 1",   "鉱山開発 1", "**********",
    "領内移動 1", "援軍要請 1", "**********", "**********", "使者派遣 1",   "大名従属 1",   "大名臣従 1", "同盟破棄 2",
    "武将引抜 3", "隣国工作 2", "朝廷使者 1", "**********", "作戦行動 0",   "**********",   "**********", "**********",
    " 総動員  4", "**********", "**********", "**********", "城の破壊 3",   "兵糧減少 3",   "敵の混乱 3", "**********",
    " 自国領　0", " 同盟国  0", " 従属国  0", " 鉄炮国  0",
};

const CommandGroup CommandGroups[CommandGroupCount] = {
    {"System", 0, 4, {}},  {" 諜報 ", 8, 4, {}},  {" 終了 ", 5, 1, {}},  {" 軍備 ", 12, 2, {}}, {" 軍団 ", 16, 4, {}},
    {" 動員 ", 20, 2, {}}, {"  城  ", 24, 2, {}}, {" 諜報 ", 8, 4, {}},  {" 戦略 ", 4, 1, {}},  {" 内政 ", 28, 3, {}},
    {" 配備 ", 32, 2, {}}, {" 外交 ", 36, 4, {}}, {" 工作 ", 40, 3, {}}, {" 作戦 ", 44, 1, {}}, {" 動員 ", 48, 1, {}},
    {" 謀略 ", 52, 3, {}}, {" 諜報 ", 8, 4, {}},  {" 状況 ", 56, 4, {}},
};

const uint8_t PhaseCommandGroups[PhaseCount][8] = {
    {0, 1, 17, 2, NoGroup},           {NoGroup}, {0, 3, 4, 5, 6, 7, 17, NoGroup}, {0, 9, 10, 11, 12, 7, 17, NoGroup},
    {0, 13, 14, 15, 16, 17, NoGroup}, {NoGroup},
};

namespace {

// The 諜報 tabs of the phases all show the one intelligence group; their own entries only give the
// tab its caption.
constexpr uint8_t IntelligenceGroup = 1;
bool IsIntelligenceCaption(uint8_t group) { return group == 7 || group == 16; }

}  // namespace

std::vector<uint8_t> PhaseTabs(uint8_t phase) {
  std::vector<uint8_t> tabs;
  if (phase >= PhaseCount) return tabs;
  for (const uint8_t group : PhaseCommandGroups[phase]) {
    if (group == NoGroup) break;
    if (group != 0) tabs.push_back(group);
  }
  return tabs;
}

uint8_t TabGroup(uint8_t phase, int tab) {
  const std::vector<uint8_t> tabs = PhaseTabs(phase);
  if (tab < 0 || tab >= static_cast<int>(tabs.size())) return NoGroup;
  return IsIntelligenceCaption(tabs[tab]) ? IntelligenceGroup : tabs[tab];
}
