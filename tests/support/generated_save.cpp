/*
 * Builds a saved game from a generated scenario folder for the whole-program tests.
 * WriteGeneratedSave lays down the tiny game and loads the scenario's tables and system data into
 * the globals through ReadGeneratedScenario. It then lets the caller's prepare edit them and pick
 * the player's house, writes slot D0, and copies the scenario's profile files beside it.
 * OpenSlotOneAndAnswerOk scripts the dialogs that load that slot.
 */
#include "support/generated_save.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "strategy/turns/living_houses.h"
#include "support/game_folder.h"
#include "support/modal_script.h"
#include "support/tiny_world.h"

namespace {

constexpr uint8_t SavedAtTheSeasonsStart = 7;

// Reads exactly `bytes` bytes: a missing file or a shorter one fails the read and returns false.
bool ReadFile(const std::string& path, void* data, std::size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in.read(static_cast<char*>(data), static_cast<std::streamsize>(bytes)));
}

}  // namespace

void OpenSlotOneAndAnswerOk(ModalScript& modals) {
  // Always adds a repeating rule, so this catches every run that earlier rules of the script leave
  // unclaimed.
  modals.Always([](ModalRun& run) {
    if (run.resourceId == DialogStart)
      static_cast<TDialog&>(run.window).PressButton(102);
    else if (run.resourceId == DialogSlots)
      static_cast<TDialog&>(run.window).PressButton(101);
    else if (run.caption != "合戦")  // the battle window runs on its own
      run.window.CloseWindow(IDOK);
  });
}

bool ReadGeneratedScenario(const std::string& scenario) {
  const std::string from = GeneratedGamePath() + "/" + scenario + "/";
  // Each table is overwritten in place, so a failure part way leaves the earlier tables already
  // replaced.
  for (const TableFile& table : WorldTableFiles)
    if (!ReadFile(from + table.fileName, table.data, table.bytes)) return false;
  uint8_t sysdat[SysDatSize];
  if (!ReadFile(from + "SYSDAT.BIN", sysdat, sizeof sysdat)) return false;
  ReadSysDat(sysdat);
  return true;
}

uint8_t FirstLivingHouse() {
  uint8_t house = 0;
  while (house < HouseCount && !IsLivingHouse(house)) ++house;
  // When no house lives, the result is HouseCount, which WriteGeneratedSave rejects.
  return house;
}

uint8_t LargestHouse() {
  // Ties keep the lower index, because only a strictly greater koku replaces the current choice.
  uint8_t largest = FirstLivingHouse();
  for (uint8_t h = 0; h < HouseCount; ++h)
    if (IsLivingHouse(h) && Houses[h].totalKoku > Houses[largest].totalKoku) largest = h;
  return largest;
}

bool WriteGeneratedSave(const GameFolder& folder, const std::string& scenario,
                        const std::function<uint8_t()>& prepare) {
  // The tiny game is written first; the scenario read then replaces the world in memory before
  // anything reaches D0.
  WriteTinyGame(folder);
  if (!ReadGeneratedScenario(scenario)) return false;
  Game.playerHouse = prepare();
  // An out-of-range house, such as HouseCount from FirstLivingHouse, aborts before the save is
  // written.
  if (Game.playerHouse >= HouseCount) return false;
  // As a game started with this house would have them.
  MoveCorpsToPlayerBand(Game.playerHouse);
  Game.phase = SavedAtTheSeasonsStart;
  WriteSavedFolder(folder, "D0");
  std::error_code error;
  // The profiles are copied after WriteSavedFolder and replace whatever it wrote. The error_code
  // overload reports failure by its return instead of throwing.
  for (const char* profiles : {"SINFO.BIN", "BINFO.BIN"})
    if (!std::filesystem::copy_file(GeneratedGamePath() + "/" + scenario + "/" + profiles,
                                    folder.Path() + "/D0/" + profiles,
                                    std::filesystem::copy_options::overwrite_existing, error))
      return false;
  return true;
}
