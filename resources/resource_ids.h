#pragma once
// Ids of the resources the game registers and of the menu commands.

constexpr int MenuMain = 100;
constexpr int IconMain = 1001;

constexpr int DialogSlots = 1;
constexpr int DialogScenario = 2;
constexpr int DialogHouseChoice = 3;
constexpr int DialogDifficulty = 4;
constexpr int DialogConfirm = 5;
constexpr int DialogCommand = 6;
constexpr int DialogStart = 7;
// The battle's step dialogs.
constexpr int DialogSortie = 9;
constexpr int DialogWithdrawNotice = 10;
constexpr int DialogSurrender = 11;
constexpr int DialogRetreat = 16;
constexpr int DialogSiegeCommand = 17;
// The field battle's order dialogs.
constexpr int DialogArmyOrders = 12;
constexpr int DialogSortieColumn = 13;
constexpr int DialogUnitOrders = 14;
constexpr int DialogEnemyUnit = 15;

// Menu 100.
constexpr int CmSaveScenario = 55532;
constexpr int CmEndScenario = 55539;
constexpr int CmExit = 24310;
constexpr int CmSound = 1;
constexpr int CmBattlePictures = 2;
constexpr int CmHousePalette = 3;
constexpr int CmProvincePalette = 4;
constexpr int CmMessagePalette = 6;
constexpr int CmWallpaper1 = 55534;
constexpr int CmWallpaper2 = 55533;
constexpr int CmWallpaper3 = 55535;
constexpr int CmWallpaperPlain = 55536;
constexpr int CmEventAbove = 55537;
constexpr int CmEventBelow = 55538;
constexpr int CmHelp = 55541;
constexpr int CmBrowser = 55540;

// Registers the dialogs and menus with the window layer; called once before any window exists.
void RegisterGameResources();
