/*
 * Copies the built game data into a fresh temporary directory and makes it the process's current
 * directory. On destruction it goes back to the earlier directory and deletes the copy. The other
 * helpers write or remove files under the copy. They can also add scenario folders, either with a
 * blank SYSTEM.BIN or copied from the build.
 */
#include "support/game_folder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The folder the data builder wrote in this build.
fs::path GeneratedGameFolder() {
  const fs::path folder = TORVANE_GAME_FOLDER;
  // Without WALL01.BMP every test that makes a folder throws.
  if (!fs::exists(folder / "WALL01.BMP")) throw std::runtime_error("the game folder has not been built: run mkdata");
  return folder;
}

}  // namespace

GameFolder::GameFolder() {
  const fs::path source = GeneratedGameFolder();
  previous_ = fs::current_path().string();
  // mkdtemp replaces the six X's in the buffer itself and creates the directory, so the path is
  // read back from the same buffer.
  char pattern[] = "/tmp/torvane-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
  // The pictures and other program files; the scenario and slot folders (D*) only when a test asks.
  for (const auto& entry : fs::directory_iterator(source)) {
    const std::string name = entry.path().filename().string();
    // A two-character directory starting with D counts as a scenario or slot folder and is left
    // out. Every other file and folder is copied recursively.
    const bool gameFolder = entry.is_directory() && name.size() == 2 && name[0] == 'D';
    if (!gameFolder) fs::copy(entry.path(), fs::path(path_) / name, fs::copy_options::recursive);
  }
  fs::current_path(path_);
}

GameFolder::~GameFolder() {
  // Errors are swallowed because a destructor must not throw; a failure leaves the temporary
  // folder behind.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

void GameFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  const fs::path file = fs::path(path_) / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GameFolder::Remove(const std::string& relative) const { fs::remove(fs::path(path_) / relative); }

void GameFolder::AddScenarioFolders() const {
  // Each scenario folder gets a zero-filled SYSTEM.BIN of 16 bytes.
  for (const char* folder : {"DA", "DB", "DC"}) Write(std::string(folder) + "/SYSTEM.BIN", std::vector<uint8_t>(16));
}

void GameFolder::CopyGeneratedScenarios() const {
  // overwrite_existing lets this run after AddScenarioFolders and replace the files that call
  // wrote.
  for (const char* folder : {"DA", "DB", "DC", "D0", "D1", "D2", "D3", "D4"})
    fs::copy(GeneratedGameFolder() / folder, fs::path(path_) / folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string GeneratedGamePath() { return GeneratedGameFolder().string(); }

// The builder lives in the game folder's parent, under the name mkdata.
std::string DataBuilderPath() { return (GeneratedGameFolder().parent_path() / "mkdata").string(); }

std::string ArtifactPath(const std::string& name) {
  const fs::path folder = TORVANE_ARTIFACT_DIR;
  fs::create_directories(folder);
  return (folder / name).string();
}
