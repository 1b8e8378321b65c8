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
  if (!fs::exists(folder / "WALL01.BMP")) throw std::runtime_error("the game folder has not been built: run mkdata");
  return folder;
}

}  // namespace

GameFolder::GameFolder() {
  const fs::path source = GeneratedGameFolder();
  previous_ = fs::current_path().string();
  char pattern[] = "/tmp/torvane-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(path_) / entry.path().filename());
  fs::current_path(path_);
}

GameFolder::~GameFolder() {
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
  for (const char* folder : {"DA", "DB", "DC"}) Write(std::string(folder) + "/SYSTEM.BIN", std::vector<uint8_t>(16));
}

std::string ArtifactPath(const std::string& name) {
  const fs::path folder = TORVANE_ARTIFACT_DIR;
  fs::create_directories(folder);
  return (folder / name).string();
}
