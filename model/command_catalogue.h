#pragma once
// The player's commands, one row each: everything the program knows about a command, in one place.
// The rows are text: each layer expands them with a macro of its own and compiles only the columns
// it may name, so the enum and the labels below the rules, the checks in the rules, the lists in the
// windows and the starters in the game object all come from the same rows, and no layer includes
// one above it. Adding a command is adding its row (and a button: windows/command_tables.cpp).
//
// COMMAND_CATALOGUE(ROW) expands ROW(name, id, label, starter, check, listTitle, listKind,
// listClient, costFooters) once per command, in id order:
//   name         the CommandId enumerator;
//   id           the command's number: the palette's button layout, GameState.commandId and saves
//                use it, so it never changes;
//   label        the button's caption, the name padded to 8 bytes, a space and the CP cost digit;
//   starter      the game object's member the palette's button runs (nullptr: none);
//   check        the availability check of strategy/commands/command_availability (nullptr: always
//                available);
//   listTitle    the title of the command's list palette (nullptr: the command opens none);
//   listKind     the ListKind of that list (None without one);
//   listClient   its client: a ComNNListClient the list factory makes, TwoLevel for a corps list
//                whose starter opens it (windows/two_level_lists), NoList for none;
//   costFooters  the lists that show the command's CP and cost in their footers (CostFooter bits).
//
// The ids without a row (6, 7, 14, ...) are the palette's empty slots.

#include <cstdint>

// Which lists show a command's CP and cost in their footers.
namespace CostFooter {
constexpr uint8_t None = 0;
constexpr uint8_t Generals = 1;
constexpr uint8_t Castles = 2;
constexpr uint8_t Corps = 4;
}  // namespace CostFooter

// clang-format off
#define COMMAND_CATALOGUE(ROW) \
  ROW(Load,                  0, " ＬＯＡＤ ",   nullptr, nullptr, nullptr, None, NoList, CostFooter::None) \
  ROW(Save,                  1, " ＳＡＶＥ ",   nullptr, nullptr, nullptr, None, NoList, CostFooter::None) \
  ROW(Settings,              2, " 環境設定 ",   nullptr, nullptr, nullptr, None, NoList, CostFooter::None) \
  ROW(Quit,                  3, " ＱＵＩＴ ",   nullptr, nullptr, nullptr, None, NoList, CostFooter::None) \
  ROW(StrategyMap,           4, " 戦略地図へ ", nullptr, nullptr, nullptr, None, NoList, CostFooter::None) \
  ROW(EndPhase,              5, "フェイズ終了", nullptr, nullptr, nullptr, None, NoList, CostFooter::None) \
  ROW(HouseInfo,             8, "大名情報 1",   &TGxMDIClient::CmdHouseInfo, nullptr, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(ProvinceInfo,          9, " 国情報  1",   &TGxMDIClient::CmdProvinceInfo, nullptr, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(CorpsInfo,            10, "軍団情報 0",   &TGxMDIClient::CmdCorpsInfo, nullptr, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(GeneralInfo,          11, "武将情報 0",   &TGxMDIClient::CmdGeneralInfo, nullptr, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(Recruit,              12, "兵の募集 1",   &TGxMDIClient::CmdRecruit, CheckRecruit, \
      "武将一覧(兵の募集)", Generals, Com12ListClient, CostFooter::None) \
  ROW(BuyGuns,              13, "鉄炮購入 5",   &TGxMDIClient::CmdBuyGuns, CheckBuyGuns, \
      "武将一覧(鉄炮購入)", Generals, Com13ListClient, CostFooter::None) \
  ROW(OrganizeCorps,        16, "軍団編成 1",   &TGxMDIClient::CmdOrganizeCorps, CheckOrganizeCorps, \
      "城一覧(軍団編成)", Castles, Com16ListClient, CostFooter::Castles) \
  ROW(RaiseStipend,         17, "俸禄加増 1",   &TGxMDIClient::CmdRaiseStipend, CheckRaiseStipend, \
      "武将一覧(俸禄加増)", Generals, Com17ListClient, CostFooter::Generals) \
  ROW(Exile,                18, "武将追放 1",   &TGxMDIClient::CmdExile, CheckExile, \
      "武将一覧(武将追放)", Generals, Com18ListClient, CostFooter::Generals) \
  ROW(Retire,               19, "武将隠居 1",   &TGxMDIClient::CmdRetire, CheckRetire, \
      "武将一覧(武将隠居)", Generals, Com19ListClient, CostFooter::Generals) \
  ROW(SeparateFarmers,      20, "兵農分離 5",   &TGxMDIClient::CmdSeparateFarmers, CheckSeparateFarmers, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(GoshiSystem,          21, "郷士制度 2",   &TGxMDIClient::CmdGoshiSystem, CheckGoshiSystem, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(CastleWorks,          24, "城の普請 1",   &TGxMDIClient::CmdCastleWorks, CheckCastleWorks, \
      "城一覧(城の普請)", Castles, Com24ListClient, CostFooter::Castles) \
  ROW(AddProvisions,        25, "兵糧増加 1",   &TGxMDIClient::CmdAddProvisions, CheckAddProvisions, \
      "城一覧(兵糧増加)", Castles, Com25ListClient, CostFooter::Castles) \
  ROW(Irrigation,           28, "治水開墾 2",   &TGxMDIClient::CmdIrrigation, CheckIrrigation, \
      "軍団一覧(治水開墾)", Corps, Com28ListClient, CostFooter::Corps) \
  ROW(FreeMarket,           29, "楽市楽座 1",   &TGxMDIClient::CmdFreeMarket, CheckFreeMarket, \
      "軍団一覧(楽市楽座)", Corps, Com29ListClient, CostFooter::Corps) \
  ROW(MineDevelopment,      30, "鉱山開発 1",   &TGxMDIClient::CmdMineDevelopment, CheckMineDevelopment, \
      "軍団一覧(鉱山開発)", Corps, Com30ListClient, CostFooter::Corps) \
  ROW(MoveCorps,            32, "領内移動 1",   &TGxMDIClient::CmdMoveCorps, CheckMoveCorps, \
      "軍団一覧(領内移動)", Corps, Com32ListClient, CostFooter::Corps) \
  ROW(RequestReinforcement, 33, "援軍要請 1",   &TGxMDIClient::CmdRequestReinforcement, CheckRequestReinforcement, \
      "軍団一覧(援軍要請)", Corps, Com33ListClient, CostFooter::Corps) \
  ROW(SendEnvoy,            36, "使者派遣 1",   &TGxMDIClient::CmdSendEnvoy, CheckSendEnvoy, \
      "軍団一覧(使者派遣)", Corps, Com36ListClient, CostFooter::Corps) \
  ROW(SubordinateHouse,     37, "大名従属 1",   &TGxMDIClient::CmdSubordinateHouse, CheckSubordinateHouse, \
      "軍団一覧(大名従属)", Corps, Com37ListClient, CostFooter::Corps) \
  ROW(VassalizeHouse,       38, "大名臣従 1",   &TGxMDIClient::CmdVassalizeHouse, CheckVassalizeHouse, \
      "軍団一覧(大名臣従)", Corps, Com38ListClient, CostFooter::Corps) \
  ROW(BreakAlliance,        39, "同盟破棄 2",   &TGxMDIClient::CmdBreakAlliance, CheckBreakAlliance, \
      "軍団一覧(同盟破棄)", Corps, Com39ListClient, CostFooter::Corps) \
  ROW(PoachGeneral,         40, "武将引抜 3",   &TGxMDIClient::CmdPoachGeneral, CheckPoachGeneral, \
      "軍団一覧(武将引抜)", Corps, TwoLevel, CostFooter::Corps | CostFooter::Generals) \
  ROW(SubvertProvince,      41, "隣国工作 2",   &TGxMDIClient::CmdSubvertProvince, CheckSubvertProvince, \
      "軍団一覧(隣国工作)", Corps, TwoLevel, CostFooter::Corps) \
  ROW(CourtEnvoy,           42, "朝廷使者 1",   &TGxMDIClient::CmdCourtEnvoy, CheckCourtEnvoy, \
      "軍団一覧(朝廷使者)", Corps, TwoLevel, CostFooter::Corps) \
  ROW(AttackOrder,          44, "作戦行動 0",   &TGxMDIClient::CmdAttackOrder, CheckAttackOrder, \
      "作戦行動", Corps, Com44ListClient, CostFooter::Corps) \
  ROW(TotalMobilisation,    48, " 総動員  4",   &TGxMDIClient::CmdGeneralMobilisation, CheckTotalMobilisation, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(DestroyCastle,        52, "城の破壊 3",   &TGxMDIClient::CmdDestroyCastle, CheckDestroyCastle, \
      "軍団一覧(城の破壊)", Corps, TwoLevel, CostFooter::Corps | CostFooter::Castles) \
  ROW(ReduceProvisions,     53, "兵糧減少 3",   &TGxMDIClient::CmdReduceProvisions, CheckReduceProvisions, \
      "軍団一覧(兵糧減少)", Corps, TwoLevel, CostFooter::Corps | CostFooter::Castles) \
  ROW(ConfuseEnemy,         54, "敵の混乱 3",   &TGxMDIClient::CmdConfuseEnemy, CheckConfuseEnemy, \
      "軍団一覧(敵の混乱)", Corps, TwoLevel, CostFooter::Corps | CostFooter::Castles) \
  ROW(OwnProvinces,         56, " 自国領　0",   &TGxMDIClient::CmdShowOwnProvinces, nullptr, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(AlliedProvinces,      57, " 同盟国  0",   &TGxMDIClient::CmdShowAlliedProvinces, nullptr, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(VassalProvinces,      58, " 従属国  0",   &TGxMDIClient::CmdShowVassalProvinces, nullptr, \
      nullptr, None, NoList, CostFooter::None) \
  ROW(GunProvinces,         59, " 鉄炮国  0",   &TGxMDIClient::CmdShowGunProvinces, nullptr, \
      nullptr, None, NoList, CostFooter::None)
// clang-format on
