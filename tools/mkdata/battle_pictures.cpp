#include "tools/mkdata/battle_pictures.h"

#include <sys/stat.h>

#include "tools/mkdata/master_palette.h"

namespace {

constexpr int PictureHeight = 128;
constexpr const char* FileName = "/FIELD/BATTLE.BMP";

// The pictures by their first row counted from the bottom of the file, as the game reads them:
// the attack at 0, the volley at 130 and the charge at 260, each in its own ground colour.
struct Panel {
  int bottomRow;
  uint8_t ground;
};
constexpr Panel Panels[] = {{0, Grass}, {130, SkyLight}, {260, FlameOrange}};

}  // namespace

TDib DrawBattlePanels() {
  TDib dib(BattlePanelWidth, BattlePanelHeight);
  for (int y = 0; y < BattlePanelHeight; ++y)
    for (int x = 0; x < BattlePanelWidth; ++x) dib.Row(y)[x] = Sumi;
  for (const Panel& panel : Panels) {
    const int top = BattlePanelHeight - panel.bottomRow - PictureHeight;
    for (int y = 0; y < PictureHeight; ++y) {
      uint8_t* row = dib.Row(top + y);
      for (int x = 0; x < BattlePanelWidth; ++x) {
        const bool edge = x < 2 || y < 2 || x >= BattlePanelWidth - 2 || y >= PictureHeight - 2;
        row[x] = edge ? Banner : panel.ground;
      }
    }
  }
  SetMasterColours(dib);
  return dib;
}

void WriteBattlePictures(const std::string& gameFolder) {
  mkdir((gameFolder + "/FIELD").c_str(), 0755);
  DrawBattlePanels().WriteFile(gameFolder + FileName);
}

std::string CheckBattlePictures(const std::string& gameFolder) {
  const std::string path = gameFolder + FileName;
  try {
    return RawPictureProblems(path, TDib::FromFile(path), BattlePanelWidth, BattlePanelHeight, false);
  } catch (const DibError& e) {
    return path + ": " + e.what() + "\n";
  }
}
