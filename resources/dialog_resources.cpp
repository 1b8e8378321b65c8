/*
 * Describes each dialog the game shows as data and hands it to RegisterDialogResource under its id
 * from resource_ids.h. Each entry gives a title, a font name and size, the width and height, two
 * flags, the list of controls and, for some, a DialogPlace. Each control gives its kind, id, text,
 * then x, y, width and height. Ids 1 and 2 are shared by the paired choices of many dialogs.
 * Choice buttons are numbered from 101 and texts from 1000, most of those texts left empty here.
 * Labels whose text is fixed take -1.
 */
#include "platform/resources.h"
#include "resources/resource_ids.h"

namespace {

using K = DialogControl::Kind;

// The dialogs a battle step opens over the battle window: the sortie question, the withdrawal
// notice, the surrender, the defenders' retreat and the siege command. None has a close box.
void RegisterBattleStepDialogs() {
  // The sortie question carries two answer sets in one layout. はい and いいえ sit 16 from each edge of
  // the 168-wide dialog (16+50 = 66, 102+50 = 152), while 確認 is centred, (168-50)/2 = 59, and
  // overlaps them. Texts 1005 (no general can take the field) and 1004 (fight a field battle?)
  // also share the row at y 64, and only 1005 passes the trailing false.
  RegisterDialogResource(DialogSortie, {"野戦",
                                        "ＭＳ Ｐゴシック",
                                        9,
                                        168,
                                        94,
                                        false,
                                        true,
                                        {
                                            {K::Button, 1, "はい", 16, 76, 50, 14},
                                            {K::Button, 2, "いいえ", 102, 76, 50, 14},
                                            {K::Button, 101, "確認", 59, 76, 50, 14},
                                            {K::CenteredStatic, 1000, "", 4, 4, 160, 8},
                                            {K::Static, 1001, "", 8, 16, 60, 8},
                                            {K::Static, 1002, "", 16, 28, 140, 8},
                                            {K::Static, -1, "我が軍の戦力", 8, 40, 60, 8},
                                            {K::Static, 1003, "", 16, 52, 140, 8},
                                            {K::CenteredStatic, 1005, "野戦可能な武将がいません", 38, 64, 92, 8, false},
                                            {K::CenteredStatic, 1004, "野戦をしますか？", 54, 64, 60, 8},
                                        },
                                        DialogPlace::Screen});
  // The 50-wide 確認 is centred the same way, (128-50)/2 = 39. Of the five step dialogs, this is the
  // only one with a DefaultButton and the only one given no DialogPlace.
  RegisterDialogResource(DialogWithdrawNotice,
                         {"野戦不可能の確認",
                          "ＭＳ Ｐゴシック",
                          9,
                          128,
                          45,
                          false,
                          true,
                          {
                              {K::DefaultButton, 1, "確認", 39, 28, 50, 14},
                              {K::CenteredStatic, -1, "兵が少なすぎて野戦が行えません", 4, 4, 120, 8},
                              {K::CenteredStatic, -1, "退却します", 44, 16, 40, 8},
                          }});
  // 家臣にする (make a retainer) takes id 1 and 追放する (banish) takes id 2. Each sits 4 from its edge of
  // the 128 width (4+50 = 54, 74+50 = 124), under the empty text 1000.
  RegisterDialogResource(DialogSurrender, {"降伏",
                                           "ＭＳ Ｐゴシック",
                                           9,
                                           128,
                                           38,
                                           false,
                                           true,
                                           {
                                               {K::Button, 1, "家臣にする", 4, 20, 50, 14},
                                               {K::Button, 2, "追放する", 74, 20, 50, 14},
                                               {K::CenteredStatic, 1000, "", 4, 4, 120, 8},
                                           },
                                           DialogPlace::Screen});
  // Up to three retreating corps are offered as buttons 101 to 103 at y 20, 32 and 44, each 12
  // high, so they touch without gaps. Texts 1000 and 1001 share one rectangle at y 64, and 決定
  // (104) and 確認 (105) share another at x 74, so each pair are alternatives for one place. The
  // heading is centred, (108-82)/2 = 13.
  RegisterDialogResource(DialogRetreat, {"",
                                         "ＭＳ Ｐゴシック",
                                         9,
                                         108,
                                         78,
                                         false,
                                         false,
                                         {
                                             {K::CenteredStatic, -1, "退却軍団を決めて下さい", 13, 5, 82, 8},
                                             {K::Button, 101, "", 4, 20, 100, 12},
                                             {K::Button, 102, "", 4, 32, 100, 12},
                                             {K::Button, 103, "", 4, 44, 100, 12},
                                             {K::Static, 1000, "", 4, 64, 70, 8},
                                             {K::Static, 1001, "退却できません", 4, 64, 70, 8},
                                             {K::Button, 104, "決定", 74, 60, 30, 14},
                                             {K::Button, 105, "確認", 74, 60, 30, 14},
                                         },
                                         DialogPlace::Screen});
  // 強襲 (assault), 包囲 (siege) and 内応 (betrayal from within) stack down the left at y 20, 34 and 48,
  // and 退却 (retreat) stands alone at the top right. Text 1000 sits under 退却 at x 92, and the
  // 108-wide heading is centred, (156-108)/2 = 24.
  RegisterDialogResource(DialogSiegeCommand, {"",
                                              "ＭＳ Ｐゴシック",
                                              9,
                                              156,
                                              66,
                                              false,
                                              false,
                                              {
                                                  {K::CenteredStatic, -1, "命令を選択して下さい", 24, 4, 108, 8},
                                                  {K::Button, 101, "強襲", 4, 20, 80, 14},
                                                  {K::Button, 102, "包囲", 4, 34, 80, 14},
                                                  {K::Button, 103, "内応", 4, 48, 80, 14},
                                                  {K::Button, 104, "退却", 102, 20, 40, 14},
                                                  {K::CenteredStatic, 1000, "", 92, 44, 60, 8},
                                              },
                                              DialogPlace::Screen});
}

}  // namespace

// Registers the start, new-game and in-game dialogs, then the battle step dialogs, then the field
// battle's order dialogs. Each dialog id in resource_ids.h gets exactly one call, either here or
// in RegisterBattleStepDialogs.
void RegisterDialogResources() {
  // The slot list has five 184-wide buttons, 101 to 105, at y 2, 14, 26, 38 and 50. Each is 12
  // high, so they stack without gaps, and they leave 2 at each side of the 188 width. Prompts 1000
  // (choose a slot to save) and 1001 (choose a slot to load) share one rectangle, so one layout
  // carries both. ｷｬﾝｾﾙ ends 2 from the right edge, 138+48 = 186.
  RegisterDialogResource(DialogSlots, {"保存シナリオ",
                                       "FixedSys",
                                       8,
                                       188,
                                       78,
                                       true,
                                       true,
                                       {
                                           {K::Button, 101, "", 2, 2, 184, 12},
                                           {K::Button, 102, "", 2, 14, 184, 12},
                                           {K::Button, 103, "", 2, 26, 184, 12},
                                           {K::Button, 104, "", 2, 38, 184, 12},
                                           {K::Button, 105, "", 2, 50, 184, 12},
                                           {K::Button, 2, "ｷｬﾝｾﾙ", 138, 64, 48, 12},
                                           {K::Static, 1000, "保存するスロットを選択して下さい", 2, 66, 130, 8},
                                           {K::Static, 1001, "読み出すスロットを選択して下さい", 2, 66, 130, 8},
                                       }});
  // The slot layout is cut to three scenario buttons, 101 to 103. The height drops to 54, and
  // ｷｬﾝｾﾙ and the fixed prompt move up to y 40 and 42.
  RegisterDialogResource(DialogScenario, {"新規シナリオ",
                                          "FixedSys",
                                          8,
                                          188,
                                          54,
                                          true,
                                          true,
                                          {
                                              {K::Button, 101, "", 2, 2, 184, 12},
                                              {K::Button, 102, "", 2, 14, 184, 12},
                                              {K::Button, 103, "", 2, 26, 184, 12},
                                              {K::Button, 2, "ｷｬﾝｾﾙ", 138, 40, 48, 12},
                                              {K::Static, -1, "シナリオを選択して下さい", 2, 42, 130, 8},
                                          }});
  // A heading centred at (164-96)/2 = 34 sits above three house buttons, 101 to 103. They are 160
  // wide, leaving 2 at each side of the 164 width.
  RegisterDialogResource(DialogHouseChoice, {"大名家の選択",
                                             "FixedSys",
                                             8,
                                             164,
                                             64,
                                             true,
                                             true,
                                             {
                                                 {K::CenteredStatic, -1, "大名家を選択して下さい", 34, 2, 96, 8},
                                                 {K::Button, 101, "", 2, 12, 160, 12},
                                                 {K::Button, 102, "", 2, 24, 160, 12},
                                                 {K::Button, 103, "", 2, 36, 160, 12},
                                                 {K::Button, 2, "ｷｬﾝｾﾙ", 57, 50, 48, 12},
                                             }});
  // Three 48-by-24 buttons, 初級, 中級 and 上級 (easy, normal, hard), sit at x 4, 60 and 116, a step of
  // 56. The fixed prompt is centred under them at (168-74)/2 = 47.
  RegisterDialogResource(DialogDifficulty, {"難易度",
                                            "ＭＳ Ｐゴシック",
                                            9,
                                            168,
                                            48,
                                            false,
                                            true,
                                            {
                                                {K::Button, 101, "初級", 4, 4, 48, 24},
                                                {K::Button, 102, "中級", 60, 4, 48, 24},
                                                {K::Button, 103, "上級", 116, 4, 48, 24},
                                                {K::CenteredStatic, -1, "難易度を選んで下さい", 47, 35, 74, 8},
                                            }});
  // The title screen's choice uses a 12-point font, larger than any other dialog here. 新規 (101)
  // and 継続 (102) stack at y 2 and 18, while 終了 takes id 2 and stands apart at y 40.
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
  // A general yes-or-no question. Text 1000 is 24 high, three times the 8 of single-row texts, and
  // the DefaultButton OK takes id 1 against ｷｬﾝｾﾙ's 2.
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
  // The command palette's client: four command buttons over a tab panel, and 終了 beside them.
  RegisterDialogResource(DialogCommand, {"命令",
                                         "ＭＳ Ｐゴシック",
                                         9,
                                         234,
                                         48,
                                         false,
                                         false,
                                         {
                                             {K::Button, 101, "", 4, 30, 45, 15},
                                             {K::Button, 102, "", 50, 30, 45, 15},
                                             {K::Button, 103, "", 96, 30, 45, 15},
                                             {K::Button, 104, "", 142, 30, 45, 15},
                                             {K::Tab, 105, "", 0, 14, 190, 34},
                                             {K::Button, 106, "終了", 194, 28, 38, 18},
                                         }});
  // The five battle step dialogs are registered here, after the command palette and before the
  // field battle's order dialogs.
  RegisterBattleStepDialogs();
  // The field battle's orders: the whole army's (a right click), the column a reserve unit goes
  // to, one's own unit's six commands, and an enemy unit's lines.
  RegisterDialogResource(DialogArmyOrders, {"",
                                            "ＭＳ Ｐゴシック",
                                            9,
                                            128,
                                            72,
                                            true,
                                            true,
                                            {
                                                {K::Button, 101, "命令終了", 4, 40, 60, 14},
                                                {K::Button, 102, "全軍退却", 64, 40, 60, 14},
                                                {K::Button, 103, "予備出陣", 4, 54, 60, 14},
                                                {K::Button, 104, "戦力一覧", 64, 54, 60, 14},
                                                {K::CenteredStatic, 1000, "", 4, 4, 120, 8},
                                                {K::CenteredStatic, 1001, "", 4, 16, 120, 8},
                                                {K::CenteredStatic, 1002, "", 4, 28, 120, 8},
                                            },
                                            DialogPlace::Pointer});
  // Six columns fill a three-by-two grid of 40-wide buttons at x 4, 44 and 84 and y 16 and 30. The
  // five numbered columns take 101 to 105, and 別動隊 (the detached force) takes 106. Unlike the
  // other three order dialogs, it is placed on the Screen rather than at the Pointer.
  RegisterDialogResource(DialogSortieColumn, {"",
                                              "ＭＳ Ｐゴシック",
                                              9,
                                              128,
                                              48,
                                              true,
                                              true,
                                              {
                                                  {K::CenteredStatic, -1, "どの部隊を出陣させますか", 19, 4, 90, 8},
                                                  {K::Button, 101, "第壱部隊", 4, 16, 40, 14},
                                                  {K::Button, 102, "第弐部隊", 44, 16, 40, 14},
                                                  {K::Button, 103, "第参部隊", 84, 16, 40, 14},
                                                  {K::Button, 104, "第四部隊", 4, 30, 40, 14},
                                                  {K::Button, 105, "第五部隊", 44, 30, 40, 14},
                                                  {K::Button, 106, "別動隊", 84, 30, 40, 14},
                                              },
                                              DialogPlace::Screen});
  // Three texts, 1000, 1001 and 1003, sit above six order buttons with ids 101 to 106 in order. 攻撃
  // (attack), 突撃 (charge) and 鉄砲 (guns) fill the row at y 42, and 前進 (advance), 後退 (fall back) and
  // 交替 (relieve) fill the row at y 56.
  RegisterDialogResource(DialogUnitOrders, {"",
                                            "ＭＳ Ｐゴシック",
                                            9,
                                            128,
                                            74,
                                            true,
                                            true,
                                            {
                                                {K::Button, 101, "攻撃", 4, 42, 40, 14},
                                                {K::Button, 102, "突撃", 44, 42, 40, 14},
                                                {K::Button, 103, "鉄砲", 84, 42, 40, 14},
                                                {K::Button, 104, "前進", 4, 56, 40, 14},
                                                {K::Button, 105, "後退", 44, 56, 40, 14},
                                                {K::Button, 106, "交替", 84, 56, 40, 14},
                                                {K::CenteredStatic, 1000, "", 4, 4, 120, 8},
                                                {K::CenteredStatic, 1001, "", 4, 16, 120, 8},
                                                {K::CenteredStatic, 1003, "", 4, 30, 120, 8},
                                            },
                                            DialogPlace::Pointer});
  // Has the same three-row text block as the army orders, 1000 to 1002 at y 4, 16 and 28, but no
  // buttons, so it is only 40 high.
  RegisterDialogResource(DialogEnemyUnit, {"",
                                           "ＭＳ Ｐゴシック",
                                           9,
                                           128,
                                           40,
                                           true,
                                           true,
                                           {
                                               {K::CenteredStatic, 1000, "", 4, 4, 120, 8},
                                               {K::CenteredStatic, 1001, "", 4, 16, 120, 8},
                                               {K::CenteredStatic, 1002, "", 4, 28, 120, 8},
                                           },
                                           DialogPlace::Pointer});
}
