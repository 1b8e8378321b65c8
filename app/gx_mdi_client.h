#pragma once
// The game object: the main frame's MDI client and the owner of the running game. Nearly every rule
// of the game is a member, so it can reach the sequencer, the palettes and the message line; each
// group below is defined in the file named above it.

#include <cstdint>
#include <memory>
#include <string>

#include "core/gx_command.h"
#include "platform/mdi.h"
#include "platform/window_ptr.h"
#include "sound/sound.h"

class BattlePalette;
class CmdPalette;
class CommandWindows;
class DaimPalette;
class DaimListPalette;
class EventAccess;
class GameWindows;
class InfoTextPalette;
class KuniPalette;
class ListPalette;
class MsgPalette;
class SenPalette;
class TDib;
struct HistoryRecord;
class TGxWindow;

class TGxMDIClient : public TMDIClient {
 public:
  // ---- app/gx_mdi_client.cpp: construction, timer, painting, closing
  TGxMDIClient();
  ~TGxMDIClient() override;
  void Create() override;
  void Destroy() override;
  void EvTimer(unsigned timerId) override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  bool CanClose() override;
  MainCommand& Sequencer() { return sequencer; }
  // The display-event queue the rules post their news to.
  EventAccess& Events() const { return *events; }
  // The national map window, the client of the map child.
  TGxWindow* MapWindow() const { return mapWindow; }
  // What the commands ask of their windows, set when the frame is built; a test may stand in its own.
  CommandWindows& Windows() const { return *commandWindows; }
  void SetCommandWindows(std::unique_ptr<CommandWindows> windows);
  // What the game object's services ask of the windows, made with the game object: a service may
  // run before the frame is built.
  GameWindows& ServiceWindows() const { return *serviceWindows; }

  // ---- app/menu_commands.cpp: menu 100
  bool EvCommand(int id) override;
  void EvCommandEnable(TCommandEnabler& enabler) override;
  void SetWallpaper(int32_t wallpaper);
  // The サウンド option switched.
  void ToggleMusic();

  // ---- app/main_step.cpp: the main script and its start-up steps
  void Step();
  void ResetToTitle();
  int RunStartDialog();
  void CheckScenarioFolders();
  void QuitGame();
  // The error path: a step failed, so the game ends with the error box.
  void FailGame();

  // ---- core/messages.cpp: the message line
  // The message with the current command title as its speaker.
  void ShowMessage(const char* text);
  // A command's result, read with the house and province palettes showing what it has cost so far
  // (RedrawInfoPalettes).
  void ShowResultMessage(const char* text);
  void ShowSpeakerMessage(const char* speaker, const char* text);
  // In red; plays the error sound.
  void ShowSystemMessage(const char* text);
  // The message that asks the player for his next pick, kept until the command ends so that the
  // question about a pick can show it again (AskAboutPick).
  void ShowPrompt(const char* text);
  void OpenMessagePalette();
  // Whether the player may close the message palette (a prompt that must stay forbids it).
  void SetMessageClosable(bool closable);
  MsgPalette& MessagePalette() const { return *msgPalette; }

  // ---- core/palette_services.cpp: the house, province, message and command palettes
  // Step 0x11: the three palettes of a game open, the message palette closable again.
  void OpenInfoPalettes();
  // Opens the command palette with the tabs of the current phase, or refreshes its buttons and shows it.
  void OpenCommandPalette();
  void RefreshDaimyoPalette();
  void RefreshProvincePalette();
  void RefreshInfoPalettes();
  // The house and province palettes show the world as it stands, keeping none of the figures their
  // refresh keeps for the rules: for what a command has spent before its result is shown.
  void RedrawInfoPalettes();
  // The house and province palettes, then the province map palette opened or refreshed.
  void RefreshInfoPalettesAndMap();
  // The same while the map shows the command's view, then the palettes as the game shows them.
  void RefreshProvinceViews();
  // Opens the province map palette on the focused province, or refreshes it.
  void OpenProvinceMap();
  // Shows or hides the command palette when it is open.
  void ShowCommandPalette(bool visible);
  // Destroys the command palette and the house, province and message palettes that are open.
  void DestroyGamePalettes();
  void ToggleHousePalette();
  void ToggleProvincePalette();
  void ToggleMessagePalette();
  // The profile palette, opened unless open, showing a castle's or a general's profile.
  void ShowCastleProfile(uint16_t castle);
  void ShowGeneralProfile(uint16_t general);
  // ConfirmOnClient with the general's profile shown while the question is open. The profile goes
  // with the question, unless the player had the palette open: it then shows again what it showed.
  int ConfirmShowingProfile(uint16_t general, const char* message, const char* first, const char* second);

  // ---- core/map_colouring.cpp: the national map's colouring
  // Draws a province with a colour code (2 highlighted, 3 partly, 6 marked, else plain).
  void DrawProvince(uint8_t province, uint8_t code);
  // The whole map surface tiled with the pattern of GameState.frameRank.
  void FillMapPattern();
  // The bare map, every province plain; left alone while a command shows something on it.
  void ResetMap();
  // Sets every province's state byte by the mode for the house and draws it (modes 0-5).
  void ColourMap(uint8_t house, int16_t mode);
  // True when no castle of the province owned by the house has a corps in its first garrison entry.
  static bool LacksGarrison(uint8_t province, uint8_t house);

  // ---- core/province_selection.cpp
  // A left click on the national map: a province shown other than plain takes the focus; a click
  // on the focused province opens its map.
  void SelectProvince(int x, int y);

  // ---- core/sound_services.cpp: music and sound effects
  // Starts a background track (MusicFiles) and remembers it as the wanted one; while the
  // application is inactive or the サウンド option is off it is only remembered. -1 changes nothing.
  void PlayMusic(int32_t track);
  // Stops the music and forgets the track.
  void StopMusic();
  // Stops and closes the music player but keeps the wanted track, so it can start again.
  void SilenceMusic();
  // The map music of the player's house: its rank + 2; -1 before a house is chosen.
  int32_t MapMusicTrack() const;
  // Plays an effect (SoundFiles), cutting the one still playing; nothing while inactive, and
  // nothing for -1 (no sound) or any number outside the table.
  void PlaySoundEffect(int32_t effect);

  // ---- core/confirm_services.cpp
  // The confirmation dialog: 0 when the player chose the first button, 1 otherwise.
  int Confirm(TWindow* owner, const char* message, const char* first, const char* second);
  int ConfirmOnClient(const char* message, const char* first, const char* second);
  // The question about the pick just taken, 決定 or 中止, over the window it was picked in (the
  // command's house grid, else its list, else the client): true on 決定. The message line shows the
  // command's prompt meanwhile, not the refusal of an earlier pick, which would read as the answer.
  bool AskAboutPick(const char* question);
  // An invisible pause of so many ticks of 100 ms, cut short by a click; the main timer stops meanwhile.
  void ShowWaitWindow(int32_t ticks);

  // ---- strategy/commands/command_dispatch.cpp
  // Starts a command by its id (the palette has set it busy); an id without a starter ends at once.
  void DoCommand(uint8_t commandId);

  // ---- core/command_services.cpp: the end of a command and the input steps of the player's turn
  // Ends a command however it finished: the message line cleared, the palette's buttons back with
  // fresh reason codes, the map selecting provinces again.
  void EndCommand();
  // The player's turn: the palette opens and the map selects provinces; then the script holds on
  // the input step until the palette closes; then the map stops selecting.
  void BeginCommandInput();
  void HoldForCommands();
  void EndCommandInput();

  // The house walks and the end checks are strategy/turns/turns.h's, outside the game object.
  // The computer houses' thinking is strategy/computer/computer_thinking.h's, outside the game object.

  // ---- windows/command_list_factory.cpp
  // Opens the current command's list beside the province map, or refills it when it is open. A
  // command whose list is not in the factory's table ends.
  void OpenCommandList();
  // Refills the command's list if it is still open and tells whether it was: for a rule after a
  // modal window, when the list may have gone meanwhile and must not be opened anew.
  bool RefillCommandList();

  // ---- windows/general_list.cpp, castle_list.cpp, corps_list.cpp, province_list.cpp: the command
  // lists' rows. A builder fills GameState.listRows for the current command; Show*List draws the
  // header, the ten lines and the footers of the open list, Show*Rows the ten lines, Set*ListItem
  // one visible line (0-9).
  void BuildGeneralList();
  void ShowGeneralList();
  void ShowGeneralRows();
  void SetGeneralListItem(int line);
  void ShowGeneralFooter();
  void BuildCastleList();
  // The castles linked by road to the castle that the player does not own, at most five.
  void BuildNeighbourCastleList(uint16_t castle);
  void ShowCastleList();
  void ShowCastleRows();
  void SetCastleListItem(int line);
  void ShowCastleFooter();
  void BuildCorpsList();
  void ShowCorpsList();
  void ShowCorpsRows();
  void SetCorpsListItem(int line);
  void ShowCorpsFooter();
  void BuildProvinceList();
  void ShowProvinceList();
  void ShowProvinceRows();
  void SetProvinceListItem(int line);
  void ShowProvinceFooter();

  // ---- strategy/commands/house_grid_rows.cpp: the rows of the 61 houses for the diplomatic commands
  void BuildDaimyoList();
  // 0 when the house can be picked (its row is marked); 1 after telling the player why not.
  uint8_t ExplainDaimyoRow(uint8_t house);
  // ---- windows/daimyo_list.cpp: the grid of the houses on the screen
  // Writes every house's cell (rows 0-60 of GameState.listRows) into the open grid.
  void ShowDaimyoList();

  // ---- strategy/commands/recruit_commands.cpp: 兵の募集 and 鉄炮購入. Picks and unpicks take the entry of
  // GameState.listRows and return 0 when taken, 1 when refused.
  void CmdRecruit();
  uint16_t RecruitPick(int32_t entry);
  uint16_t RecruitUnpick(int32_t entry);
  void RecruitExecute();
  void CmdBuyGuns();
  uint16_t BuyGunsPick(int32_t entry);
  uint16_t BuyGunsUnpick(int32_t entry);
  void BuyGunsExecute();

  // ---- strategy/commands/levy_reforms.cpp: 兵農分離 and 郷士制度, which open no list
  void CmdSeparateFarmers();
  void CmdGoshiSystem();

  // ---- strategy/commands/castle_commands.cpp: 城の普請 and 兵糧増加
  void CmdCastleWorks();
  uint16_t CastleWorksPick(int32_t entry);
  uint16_t CastleWorksUnpick(int32_t entry);
  void CastleWorksExecute();
  void CmdAddProvisions();
  uint16_t AddProvisionsPick(int32_t entry);
  uint16_t AddProvisionsUnpick(int32_t entry);
  void AddProvisionsExecute();

  // ---- strategy/commands/corps_commands.cpp: 軍団編成
  void CmdOrganizeCorps();
  uint16_t OrganizeCorpsPick(int32_t entry);
  uint16_t OrganizeCorpsUnpick(int32_t entry);
  // The organisation window for the picked castle, run modally; then the castle list again.
  void OpenOrganizePalette();

  // ---- strategy/commands/retainer_commands.cpp: 俸禄加増, 武将追放 and 武将隠居
  void CmdRaiseStipend();
  uint16_t RaiseStipendPick(int32_t entry);
  uint16_t RaiseStipendUnpick(int32_t entry);
  void RaiseStipendExecute();
  void CmdExile();
  uint16_t ExilePick(int32_t entry);
  uint16_t ExileUnpick(int32_t entry);
  void ExileExecute();
  void CmdRetire();
  uint16_t RetirePick(int32_t entry);
  uint16_t RetireUnpick(int32_t entry);
  void RetireExecute();
  // Every general of the player's corps loses amount / 10 loyalty, keeping at least 1.
  static void LowerPlayerGeneralsLoyalty(uint8_t amount);

  // ---- core/data_check.cpp
  // Step 0x03: reports the broken links between the tables, each in its own box.
  void CheckData();

  // ---- strategy/turns/phase_heads.cpp
  // The head of a phase (0x04-0x0B): true when the phase runs this time; otherwise the head jumps on.
  bool EnterPhase(uint8_t phaseByte);

  // ---- app/game_load_save.cpp: scenario folders and save slots
  // The slot button caption of a folder into out (FormatSjisCap bytes); 1 when it holds a game.
  int SlotSummary(int folder, char* out);
  // Reads the folder's SYSTEM.BIN into SlotHeaders, then its caption as SlotSummary gives it; -1 with
  // a caption that says so when the header cannot be read.
  int ReadSlotSummary(int folder, char* out);
  // Loads a scenario folder or a save slot into the tables. A folder that cannot be read or whose
  // records name nothing, or a history or profile that cannot be written into the program folder,
  // shows the file's box and throws FileError, leaving the tables as they were.
  void LoadScenario(int folder);
  // Saves into slot 0-4; the slot is replaced in one step once every file of the new one is written
  // and on the disk. False, with the slot as it was, when any file failed.
  bool WriteSlot(int slot);

  // ---- core/history_log_entries.cpp: the seasons and battles the history log keeps
  void AppendSeasonSnapshot();
  void AppendBattleRecord(const HistoryRecord& record);

  // ---- app/new_game.cpp: starting a game, saving one, ending a scenario
  // Step 0x02: choice 0 a new game, 1 a saved one; 1 when the player cancelled, else 0.
  int NewOrLoadGame(int choice);
  // 0 when saved, -1 when the player cancelled, 1 when the save failed (its messages named the files).
  int SaveGame();
  void EndScenario();
  void ChoosePlayerHouse();
  uint16_t PickHouseOnMap();
  uint16_t SelectHouseInProvince(uint8_t province);
  void ColourProvinces();
  void DrawRankFrame();
  void AskDifficulty();

  // ---- core/ending_services.cpp: the endings in their window
  void ShowUnificationEnding();
  // The 関白 ending, then the question whether to play on: 1 when the player declines.
  int ShowKampakuEndingAndAsk();
  // Runs one ending (EndingVariant) modally; every ending but 関白 first closes the message palette
  // and hides the frame.
  void RunEnding(int variant);
  void CloseMessagePalette();

  // The season update is strategy/season/season_update.h's, outside the game object.

  // ---- strategy/commands/domestic_commands*.cpp: 治水開墾, 楽市楽座, 鉱山開発 and 領内移動
  // Each works with one corps of the focused province. Picks and unpicks take the entry of
  // GameState.listRows and return 0 when taken, 1 when refused; the executes of 28-30 ask, carry
  // the command out and return 0, or 1 when nothing was carried out.
  void CmdIrrigation();
  uint16_t IrrigationPick(int32_t entry);
  uint16_t IrrigationUnpick(int32_t entry);
  uint16_t IrrigationExecute();
  void CmdFreeMarket();
  uint16_t FreeMarketPick(int32_t entry);
  uint16_t FreeMarketUnpick(int32_t entry);
  uint16_t FreeMarketExecute();
  void CmdMineDevelopment();
  uint16_t MineDevelopmentPick(int32_t entry);
  uint16_t MineDevelopmentUnpick(int32_t entry);
  uint16_t MineDevelopmentExecute();
  // domestic_commands_move.cpp: 領内移動, a corps picked in the list, then its castle on the map.
  void CmdMoveCorps();
  uint16_t MoveCorpsPick(int32_t entry);
  uint16_t MoveCorpsUnpick(int32_t entry);
  // 0 after a move, MoveCorpsSwitched after the focus moved to the castle's province, else 1.
  static constexpr uint16_t MoveCorpsSwitched = 1000;
  uint16_t MoveCorpsExecute(int32_t castle);
  // A national map click while a corps waits for its castle: a province with a reachable castle
  // takes the focus.
  void MoveCorpsSwitchProvince(const TPoint& point);
  void MoveCorpsRestoreProvince();
  void MoveCorpsRestart();
  void MoveCorpsEnd();
  // Provinces with a castle the moving corps can reach marked (6), the others plain (4).
  void ColourReachableProvinces();

  // ---- strategy/commands/intrigue_commands*.cpp: 武将引抜, 隣国工作 and 朝廷使者
  // Starters, picks and executes of the player's commands; a pick or execute returns 0 when taken
  // or done, 1 when refused or cancelled, and the unpicks do nothing. Entries index GameState.listRows.
  void CmdPoachGeneral();
  uint16_t PoachGeneralPick(int32_t entry);
  uint16_t PoachGeneralUnpick(int32_t entry);
  // The generals of the castles around the focused province for the picked corps, which it returns.
  uint16_t PoachGeneralListGenerals();
  uint16_t PoachGeneralPickTarget(int32_t entry);
  uint16_t PoachGeneralUnpickTarget(int32_t entry);
  uint16_t PoachGeneralExecute(uint16_t corps, int32_t entry);
  void CmdSubvertProvince();
  uint16_t SubvertProvincePick(int32_t entry);
  uint16_t SubvertProvinceUnpick(int32_t entry);
  // The provinces next to the focused one for the picked corps, which it returns.
  uint16_t SubvertProvinceListProvinces();
  uint16_t SubvertProvincePickTarget(int32_t entry);
  uint16_t SubvertProvinceUnpickTarget(int32_t entry);
  uint16_t SubvertProvinceExecute(uint16_t corps, int32_t entry);
  void CmdCourtEnvoy();
  uint16_t CourtEnvoyPick(int32_t entry);
  uint16_t CourtEnvoyUnpick(int32_t entry);
  uint16_t CourtEnvoyExecute(int32_t entry);
  // What became of an attempt: refused before anything changed, failed, or succeeded.
  enum class IntrigueOutcome : uint8_t { Refused, Failed, Succeeded };
  // Whose attempt it is: the player's pays its CP (and money) in the attempt and shows, sounds and
  // waits for its result; the computer's has paid beforehand and tells nothing here.
  enum class IntrigueTeller : uint8_t { Player, Computer };
  // The attempts, for the corps of any house.
  IntrigueOutcome PoachGeneralResolve(uint16_t corps, uint16_t general, IntrigueTeller teller = IntrigueTeller::Player);
  IntrigueOutcome SubvertProvinceResolve(uint16_t corps, uint8_t province,
                                         IntrigueTeller teller = IntrigueTeller::Player);
  IntrigueOutcome CourtEnvoyResolve(uint16_t corps);
  // (military + intellect + politics + soldiers + guns) / 50; 0 for NoGeneral.
  static uint16_t GeneralWorth(uint16_t general);
  // The owner of the corps' castle and the province's owner sour toward each other by the
  // province's controlPct x residents / 10, keeping at least 1; nothing when either is no house.
  static void LowerRelationAfterSubversion(uint16_t corps, uint8_t province);

  // ---- windows/two_level_lists.cpp: a second list that takes the command list's place
  // A corps command's start (windows/two_level_lists.h): its own corps list opened as the current
  // list with the command's id, title and costs, its rows drawn and the prompt shown; nothing while a
  // command list is open.
  void OpenCorpsCommandList(uint8_t commandId, const char* title, const char* prompt);
  // A result is shown: the command's lists hide, and the province map too when the corps list
  // opened it.
  void HideCommandLists();
  // The corps list while a second list stands in its place; nullptr otherwise.
  WindowPtr<ListPalette> parkedListPalette;

  // ---- strategy/commands/diplomacy_commands*.cpp: 使者派遣, 大名従属, 大名臣従, 同盟破棄 and 援軍要請
  // Each sends a corps of the focused province as envoy to a house picked on the house grid. Picks
  // take the corps list's entry; the openers run the grid and return UiChoice (0 when a house was
  // dealt with); the executes take the house and return 0 when carried out, 1 when declined.
  void CmdRequestReinforcement();
  uint16_t RequestReinforcementPick(int32_t entry);
  uint16_t RequestReinforcementUnpick(int32_t entry);
  uint16_t RequestReinforcementOpenHouses();
  uint16_t RequestReinforcementExecute(uint8_t house);
  void CmdSendEnvoy();
  uint16_t SendEnvoyPick(int32_t entry);
  uint16_t SendEnvoyUnpick(int32_t entry);
  uint16_t SendEnvoyOpenHouses();
  uint16_t SendEnvoyExecute(uint8_t house);
  void CmdSubordinateHouse();
  uint16_t SubordinateHousePick(int32_t entry);
  uint16_t SubordinateHouseUnpick(int32_t entry);
  uint16_t SubordinateHouseOpenHouses();
  uint16_t SubordinateHouseExecute(uint8_t house);
  void CmdVassalizeHouse();
  uint16_t VassalizeHousePick(int32_t entry);
  uint16_t VassalizeHouseUnpick(int32_t entry);
  uint16_t VassalizeHouseOpenHouses();
  uint16_t VassalizeHouseExecute(uint8_t house);
  void CmdBreakAlliance();
  uint16_t BreakAlliancePick(int32_t entry);
  uint16_t BreakAllianceUnpick(int32_t entry);
  uint16_t BreakAllianceOpenHouses();
  uint16_t BreakAllianceExecute(uint8_t house);

  // ---- windows/daim_list*.cpp: the house grid of the diplomatic commands
  // The living houses' cells in their normal colours (mode 0; a filter 1..6 keeps only that level),
  // or those of level filter red and the player's own white (mode 1).
  void FillHouseGrid(uint8_t mode, uint8_t filter);
  // The open house grid; null once it is deleted.
  WindowPtr<DaimListPalette> daimListPalette;

  // ---- strategy/commands/operations*.cpp: the player's operations commands
  // 作戦行動: the corps pick (0 when taken), the castles it may attack marked and the target asked
  // for, the order given on a castle clicked on the map (0 when given, 1 when refused or declined).
  void CmdAttackOrder();
  uint16_t AttackOrderPick(int32_t entry);
  void AttackOrderChooseTarget();
  uint16_t AttackOrderExecute(int32_t castle);
  uint16_t AttackOrderUnpick(int32_t entry);
  // 総動員: asked, paid and carried out at once.
  void CmdGeneralMobilisation();
  // operations_sabotage.cpp: 城の破壊, 兵糧減少 and 敵の混乱 through a corps list and a castle list
  // (windows/two_level_lists.h). The castle-list builders return the picked corps; the executes ask
  // and return 0 once the attempt was made; a resolve pays for the attempt and works it out.
  void CmdDestroyCastle();
  uint16_t DestroyCastlePick(int32_t entry);
  uint16_t DestroyCastleUnpick(int32_t entry);
  uint16_t DestroyCastleListCastles();
  uint16_t DestroyCastlePickTarget(int32_t entry);
  uint16_t DestroyCastleUnpickTarget(int32_t entry);
  uint16_t DestroyCastleExecute(uint16_t corps, int32_t entry);
  void DestroyCastleResolve(uint16_t corps, uint16_t castle);
  void CmdReduceProvisions();
  uint16_t ReduceProvisionsPick(int32_t entry);
  uint16_t ReduceProvisionsUnpick(int32_t entry);
  uint16_t ReduceProvisionsListCastles();
  uint16_t ReduceProvisionsPickTarget(int32_t entry);
  uint16_t ReduceProvisionsUnpickTarget(int32_t entry);
  uint16_t ReduceProvisionsExecute(uint16_t corps, int32_t entry);
  void ReduceProvisionsResolve(uint16_t corps, uint16_t castle);
  void CmdConfuseEnemy();
  uint16_t ConfuseEnemyPick(int32_t entry);
  uint16_t ConfuseEnemyUnpick(int32_t entry);
  uint16_t ConfuseEnemyListCastles();
  uint16_t ConfuseEnemyPickTarget(int32_t entry);
  uint16_t ConfuseEnemyUnpickTarget(int32_t entry);
  uint16_t ConfuseEnemyExecute(uint16_t corps, int32_t entry);
  void ConfuseEnemyResolve(uint16_t corps, uint16_t castle);

  // ---- strategy/independents/independents*.cpp: the independent forces' phase
  // One call per tick while the script stands in the phase; it acts on the current step code.
  void IndependentsPhase();
  // A corps' growth for the season with its province highlighted; then, where the province's
  // independents act together, it becomes a joint candidate (bit 1), else it chooses its target.
  void GrowIndependentCorps(uint16_t corps);
  // A target for the corps alone, next to which it moves (into a free third slot only).
  void ChooseIndependentTarget(uint16_t corps);
  // Groups of three of the province's corps reached from the candidate's castle, each sent to a
  // staging castle next to a target or gathered in the weakest castle.
  void PlanIndependentJointOperation(uint16_t corps);

  // ---- war/battle/battle_phase.cpp: the battle phase, the marches and the battle window's opening
  // Row 0x09: the ordered corps of the independents, then of each house, march and fight; lent
  // corps then go home.
  void BattlePhase();
  // An ordered independent corps marches on its target, with the corps of its castle when the
  // province's independents act together, and the battle there is fought.
  void MarchIndependentCorps(uint16_t corps);
  // The house's ordered corps march, then every castle they stand before is fought over.
  void MarchHouseCorps(uint8_t house);
  // Every corps the house has borrowed goes back to its lender, or stays as the house's own.
  void ReturnReinforcements(uint8_t house);
  // Fights the battle for the castle in the modal battle window; the main script waits meanwhile.
  void OpenBattle(uint16_t castle);
  // The battle window while a battle runs, else null.
  WindowPtr<BattlePalette> battlePalette;
  // Runs the battle for BattleWork.castle in its modal window until its last row closes it, then
  // throws again a failure a step met there; app/ gives the game object its window's.
  void (*runBattleWindow)(TGxMDIClient& game) = nullptr;

  // ---- strategy/events/random_events*.cpp: the season's random events
  // Step 0x040B0000: the season's random events, each changing the world at once and queuing its
  // news for the event row that follows.
  void RandomEvents();
  // One uprising test of the temple followers in the province, from their list 0 or 1; first is 1
  // while no picture of theirs has opened this season, and the value returned goes to the next call.
  uint8_t IkkoUprising(uint8_t province, uint8_t first, int list);
  // koku, mine and residents (resp. level, provisions and town) times a, b and c percent; each at
  // least 1 and at most its maximum, but residents may reach 0.
  static void ScaleProvince(uint8_t province, int a, int b, int c);
  static void ScaleCastle(uint16_t castle, int a, int b, int c);

  // ---- strategy/commands/information_commands*.cpp, windows/info_*.cpp: 国情報, 大名情報, 軍団情報, 武将情報
  // and the map colourings
  // Starters of 大名情報, 国情報, 軍団情報, 武将情報 and of the map views 自国領, 同盟国, 従属国 (主家)
  // and 鉄炮国.
  void CmdHouseInfo();
  void CmdProvinceInfo();
  void CmdCorpsInfo();
  void CmdGeneralInfo();
  void CmdShowOwnProvinces();
  void CmdShowAlliedProvinces();
  void CmdShowVassalProvinces();
  void CmdShowGunProvinces();
  // 国情報's national map clicks: a province to inspect (espionage where the player holds none of
  // it), and the right click that ends the command.
  void ProvinceInfoPick(int x, int y);
  void ProvinceInfoCancel();
  // The right click that ends each map view.
  void CancelOwnProvincesView();
  void CancelAlliedProvincesView();
  void CancelVassalProvincesView();
  void CancelGunProvincesView();
  // 大名情報's grid click: nothing for a destroyed house; the player's own is asked about, another
  // is espionage (1 CP and a fee); then the house's report.
  void HouseInfoPick(uint8_t house);
  // The report of a house, run modally, its territory shown on the map; afterwards the player's
  // relations, colours and acting house are back.
  void ShowHouseInfo(uint8_t house);
  // The focused province's information view, run modally.
  void OpenProvinceInfoPalette();
  // The corps list's eight entries from GameState.listTop; one entry's two lines, in a colour type.
  void FillCorpsRows();
  void RefillCorpsRows();
  void FormatCorpsInfoEntry(int entry, int colourType);
  // The general list's fifteen rows from GameState.listTop among count entries, from the end when
  // flags has GeneralSort::Reversed.
  void FormatGeneralInfoRow(int count, uint8_t flags);
  // A list row's province takes the focus, and the province map shows it; nothing for NoProvince.
  void FocusProvince(uint8_t province);
  // Every province drawn by its share of castles of one relation (CastleRecord.relation) as the last
  // MarkCastleRelations wrote them: plain at 0, partly below 80, highlighted from 80.
  void ShowRelationProvinces(uint8_t kind);
  // 100 x the level + terrain of the province's castles of that relation over that of all its
  // castles; 0 when they weigh nothing.
  static uint8_t ProvinceShareByMark(uint8_t province, uint8_t kind);
  // The general list's sort key and direction (strategy/commands/information_commands.h), kept for the run.
  uint8_t generalListSort = 1;

  // Palettes of each kind while they exist: each reads null once its window is deleted (the window
  // tree owns them).
  WindowPtr<DaimPalette> daimPalette;
  WindowPtr<KuniPalette> kuniPalette;
  WindowPtr<InfoTextPalette> profilePalette;
  WindowPtr<MsgPalette> msgPalette;
  WindowPtr<CmdPalette> cmdPalette;
  WindowPtr<SenPalette> senPalette;
  WindowPtr<ListPalette> listPalette;  // the open command list

 private:
  Music music;
  Sound effects;
  WindowPtr<TGxWindow> mapWindow;
  std::unique_ptr<CommandWindows> commandWindows;
  std::unique_ptr<GameWindows> serviceWindows;
  std::unique_ptr<EventAccess> events;
  MainCommand sequencer;
  std::unique_ptr<TDib> wallpaperDib;
  std::string pickPrompt;  // ShowPrompt's text, until EndCommand
};

// ---- core/find_game_object.cpp
// The game object a window belongs to, found through its parents; none outside a game's windows.
TGxMDIClient* FindGameObject(TWindow* window);
// The window as the game object, when it is one.
TGxMDIClient* AsGameObject(TWindow* window);
// A game object is found from its construction to the end of its destructor's own work.
void ListGameObject(TGxMDIClient& game);
void UnlistGameObject(TGxMDIClient& game);

// The message last shown, for a message palette opened later: speaker, text, colour (0 black,
// 255 red).
struct KeptMessage {
  char speaker[160];
  char text[240];
  int32_t colour;
};
extern KeptMessage LastMessage;

// The start dialog's choice: 0 new game, 1 continue, 2 quit.
extern int StartChoice;
