/*
 * Builds the main menu as a tree of MenuItem values and registers it under MenuMain. Command pairs
 * a text with a command id, Separator is an empty item with id 0, and Popup carries its children
 * with id 0.
 */
#include "platform/resources.h"
#include "resources/resource_ids.h"

namespace {

using K = MenuItem::Kind;

MenuItem Command(const char* text, int id) { return {K::Command, text, id, {}}; }
MenuItem Separator() { return {K::Separator, "", 0, {}}; }
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return {K::Popup, text, 0, std::move(items)}; }

}  // namespace

void RegisterMenuResources() {
  // The file, options, window and help popups alternate with top-level separators. In each text
  // the character after & is the access key, and the text after \t is shown as the shortcut.
  RegisterMenuResource(
      MenuMain,
      {
          Popup("ﾌｧｲﾙ(&F)",
                {Command("シナリオ保存(&S)", CmSaveScenario), Separator(), Command("シナリオ終了(&E)", CmEndScenario),
                 Separator(), Command("終了(&X)\tAlt+F4", CmExit)}),
          Separator(),
          Popup("オプション(&O)",
                {Command("サウンド(&S)", CmSound), Command("野戦時の絵(&B)", CmBattlePictures), Separator(),
                 Popup("壁紙(&W)", {Command("ﾊﾟﾀｰﾝ1(&1)", CmWallpaper1), Command("ﾊﾟﾀｰﾝ2(&2)", CmWallpaper2),
                                    Command("ﾊﾟﾀｰﾝ3(&3)", CmWallpaper3), Command("無地(&N)", CmWallpaperPlain)}),
                 Popup("ｲﾍﾞﾝﾄ画表示(&I)",
                       {Command("ﾒｯｾｰｼﾞの上(&U)", CmEventAbove), Command("ﾒｯｾｰｼﾞの下(&L)", CmEventBelow)})}),
          Separator(),
          Popup("ｳｨﾝﾄﾞｳ(&W)",
                {Command("大名情報ﾊﾟﾚｯﾄ(&D)", CmHousePalette), Command("国情報ﾊﾟﾚｯﾄ(&K)", CmProvincePalette),
                 Command("ﾒｯｾｰｼﾞﾊﾟﾚｯﾄ(&M)", CmMessagePalette)}),
          Separator(),
          Popup("ﾍﾙﾌﾟ(&H)", {Command("ヘルプ(&H)", CmHelp), Separator(), Command("Talvenaﾌﾞﾗｳｻﾞ(&C)", CmBrowser)}),
      });
}
