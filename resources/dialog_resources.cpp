#include "platform/resources.h"
#include "resources/resource_ids.h"

namespace {

using K = DialogControl::Kind;

}  // namespace

void RegisterDialogResources() {
  RegisterDialogResource(DialogStart, {"Torvane　～Talvena～　ゲーム開始",
                                       "ＭＳ Ｐゴシック",
                                       12,
                                       124,
                                       56,
                                       false,
                                       true,
                                       {
                                           {K::Button, 101, "新規ゲームの開始", 2, 2, 120, 14},
                                           {K::Button, 102, "保存シナリオの継続", 2, 18, 120, 14},
                                           {K::Button, 2, "終了", 2, 40, 120, 14},
                                       }});
  RegisterDialogResource(DialogConfirm, {"確認",
                                         "ＭＳ Ｐゴシック",
                                         9,
                                         148,
                                         56,
                                         false,
                                         true,
                                         {
                                             {K::DefaultButton, 1, "OK", 8, 36, 50, 16},
                                             {K::Button, 2, "ｷｬﾝｾﾙ", 90, 36, 50, 16},
                                             {K::CenteredStatic, 1000, "", 4, 4, 140, 24},
                                         }});
}
