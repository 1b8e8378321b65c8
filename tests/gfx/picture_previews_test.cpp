// Pictures for a person to look at, left in the build's artifacts/ folder: province maps with their
// castle icons as the province-map palette shows them, the castle sprite sheet, and the unit
// sprites standing on a battlefield. They check nothing, so the test run leaves them out; make them
// by hand from the build folder:
//   tests/test_gfx --gtest_also_run_disabled_tests --gtest_filter='DISABLED_Previews.*'

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <fstream>
#include <string>

#include "core/gx_command.h"
#include "gfx/field_dib.h"
#include "gfx/map_dib.h"
#include "gfx/palette.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/bitmap_resources.h"
#include "support/game_folder.h"

namespace {

QImage ImageOf(const TDib& dib, int scale) {
  QImage image(dib.Width(), dib.AbsHeight(), QImage::Format_RGB32);
  for (int y = 0; y < dib.AbsHeight(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      const RgbQuad& c = dib.Color(dib.Row(y)[x]);
      image.setPixel(x, y, qRgb(c.red, c.green, c.blue));
    }
  return image.scaled(dib.Width() * scale, dib.AbsHeight() * scale);
}

void Save(const TDib& dib, const std::string& name, int scale) {
  ASSERT_TRUE(ImageOf(dib, scale).save(QString::fromStdString(ArtifactPath(name + ".png"))));
}

class DISABLED_Previews : public ::testing::Test {
 protected:
  DISABLED_Previews() : palette(BuildSharedPalette(LoadBitmapResource(5))) { Game.palette = &palette; }
  ~DISABLED_Previews() override { Game.palette = nullptr; }
  GameFolder folder;
  TPalette palette;
};

// Castles of every relation, size and garrison, one besieged and one marked as the start castle.
TEST_F(DISABLED_Previews, ProvinceMapsWithTheirCastles) {
  for (int province : {0, 16, 19, 24, 33, 57, 66}) {
    std::ifstream in("SENZYUTU.BIN", std::ios::binary);
    in.seekg(province * static_cast<std::streamoff>(sizeof ProvinceMap));
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(&ProvinceMap), sizeof ProvinceMap));
    int shown = 0;
    for (const CastleMarker& m : ProvinceMap.markers) {
      if (m.castle == 0xFFFF) continue;
      CastleRecord& c = Castles[m.castle];
      c.relation = static_cast<uint8_t>(shown % 4);
      c.level = static_cast<uint8_t>(std::array{18, 12, 5}[shown % 3]);
      std::fill(std::begin(c.garrison), std::end(c.garrison), NoCorps);
      for (int k = 0; k < shown % 4; ++k) c.garrison[k] = static_cast<uint16_t>(k);
      c.attackers[0] = shown == 2 ? 1 : NoCorps;
      c.mapMark = shown == 1 ? 2 : 0;
      ++shown;
    }
    Game.curProvince = static_cast<uint8_t>(province);
    MapDib map(352, 352);
    MainCommand files;
    map.LoadProvinceMap(files);
    map.DrawCastles();
    Save(map, "province_map_" + std::to_string(province), 1);
  }
}

TEST_F(DISABLED_Previews, CastleSpriteSheet) { Save(LoadBitmapResource(6), "castle_sprite_sheet", 3); }

TEST_F(DISABLED_Previews, CastlePictures) { Save(LoadBitmapResource(7), "castle_pictures", 3); }

// The enemy in the far rows, the player's units in the near ones, a detached unit on each side.
TEST_F(DISABLED_Previews, UnitSpritesOnTheField) {
  FieldDib field(640, 520);
  field.FillBox(0, 0, 639, 519, 56);  // grass
  field.FillBox(0, 0, 639, 110, 55);  // sky
  for (int row = 0; row < FieldRows; ++row)
    for (int column = 0; column < FieldColumns; ++column) {
      const bool enemy = row < 4;
      const uint8_t unit = static_cast<uint8_t>((column == 3 ? 5 : column % 5) | (enemy ? 0x80 : 0));
      if ((row + column) % 2 == 0) field.DrawUnit(column, row, unit);
    }
  Save(field, "unit_sprites_on_the_field", 2);
  TDib sprites(4 * 110, 8 * 58);
  sprites.SetNumColors(256);
  for (int i = 0; i < 256; ++i) sprites.SetColor(i, field.Color(i));
  std::memset(sprites.Bits(), 57, static_cast<size_t>(sprites.Stride()) * sprites.AbsHeight());
  for (int k = 0; k < FieldDib::SpriteCount; ++k) {
    const TDib& s = field.Sprite(k);
    for (int y = 0; y < s.AbsHeight(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        if (s.Row(y)[x] != 255) sprites.Row((k / 4) * 58 + y)[(k % 4) * 110 + x] = s.Row(y)[x];
  }
  Save(sprites, "unit_sprites", 3);
}

}  // namespace
