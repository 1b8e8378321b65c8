// Where the palettes open before the player moves them: nothing a command opens goes over the house,
// province or message palette, and everything lies inside the game's window.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "support/band_cover.h"
#include "support/game_app.h"
#include "support/tiny_world.h"
#include "ui/info_palettes.h"
#include "ui/msg_palette.h"
#include "windows/castle_info_palette.h"
#include "windows/cmd_palette.h"
#include "windows/daim_list_palette.h"
#include "windows/info_corps_list.h"
#include "windows/info_general_list.h"
#include "windows/info_house_palette.h"
#include "windows/list_palette.h"
#include "windows/organize_palette.h"
#include "windows/profile_palette.h"
#include "windows/province_map_palette.h"

namespace {

// The info palettes are opened last, after the world, house and phase are set, so that the house,
// province and message palettes exist as the band every case is checked against.
class PalettePlaces : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
    Frame().Show(true);
    BuildTinyWorld(1565, 1);
    Game.playerHouse = Game.actingHouse = 1;
    Game.phase = 2;
    Client().OpenInfoPalettes();
  }
};

TEST_F(PalettePlaces, NothingACommandOpensCoversTheHouseProvinceOrMessagePalette) {
  // The band must hold exactly the three palettes, each inside the client area, before any command
  // opens anything.
  ASSERT_EQ(InformationBand(Client()).size(), 3u);
  for (TWindow* kept : InformationBand(Client())) EXPECT_TRUE(Inside(kept->GetWindowRect(), Client().GetWindowRect()));
  // Each opens what a command opens, as the command does; a list brings the province map along.
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  std::vector<TWindow*> made;
  // keep creates the window, records it for deletion and hands it back, so a case can use one
  // palette as the parent of the next.
  const auto keep = [&](TWindow* palette) {
    palette->Create();
    made.push_back(palette);
    return palette;
  };
  const Case cases[] = {
      {"命令", [&] { Client().OpenCommandPalette(); }},
      {"国内地図", [&] { Client().OpenProvinceMap(); }},
      {"command list",
       [&] { Client().listPalette = static_cast<ListPalette*>(keep(new ListPalette(&Client(), "一覧"))); }},
      {"国情報(諜報)", [&] { keep(new InfoSenPalette(&Client(), "国情報(諜報)")); }},
      {"城情報 and its corps",
       [&] {
         Client().OpenProvinceMap();
         auto* castle =
             static_cast<SiroDataPalette*>(keep(new SiroDataPalette(&Client().senPalette->Client(), "城情報")));
         keep(new GunDataPalette(&castle->Client(), "軍団情報"));
       }},
      {"大名一覧", [&] { keep(new DaimListPalette(&Client(), "大名一覧")); }},
      // The report opens from the house grid, which owns it.
      {"大名情報 over its grid",
       [&] { keep(new DaimInfoPalette(keep(new DaimListPalette(&Client(), "大名一覧(諜報)")), "大名情報")); }},
      {"軍団一覧", [&] { keep(new GunListPalette(&Client(), "軍団一覧")); }},
      {"武将一覧", [&] { keep(new BListPalette(&Client(), "武将一覧")); }},
      {"プロフィール", [&] { Client().ShowCastleProfile(0xFFFF); }},
      {"軍団編成", [&] { keep(new OrganizePalette(&Client(), "軍団編成")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The saved positions are reset before every case, so each palette opens at its default place
    // and not where an earlier case left it.
    for (PalettePos& pos : Ui.palettePos) pos = PalettePos{};  // never moved
    c.open();
    int opened = 0;
    // BandCoverProblems returns one text per problem it finds, so an empty list means nothing
    // covers the band; opened reports how many windows it checked.
    EXPECT_EQ(BandCoverProblems(Client(), &opened), std::vector<std::string>{});
    EXPECT_GT(opened, 0) << "something opened";
    // Deleting in reverse order of creation removes children before the windows that own them,
    // such as the report before its house grid.
    for (auto it = made.rbegin(); it != made.rend(); ++it) delete *it;
    made.clear();
    // Palettes opened through the client are deleted only when their open flag says they exist;
    // the pointers are then cleared so that the next case starts with none of them.
    if (Ui.openFlags[OpenFlag::Command]) delete Client().cmdPalette;
    if (Ui.openFlags[OpenFlag::ProvinceMap]) delete Client().senPalette;
    if (Ui.openFlags[OpenFlag::Profile]) delete Client().profilePalette;
    // The list palette was deleted through made, so only its pointer is left to clear here.
    Client().listPalette = nullptr;
    Client().cmdPalette = nullptr;
    Client().senPalette = nullptr;
    Client().profilePalette = nullptr;
  }
}

}  // namespace
