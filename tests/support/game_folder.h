#pragma once
// A throw-away game folder for one test: made under the temporary folder, made the current
// directory (the game resolves ".\" paths against it) and removed again afterwards. It starts with
// the pictures the data builder wrote, so the program can start in it.

#include <cstdint>
#include <string>
#include <vector>

class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Writes a file at a game-relative path such as "DA/SYSTEM.BIN", making its folders.
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  void Remove(const std::string& relative) const;
  // The three scenario folders with an empty SYSTEM.BIN each, as the folder check needs them.
  void AddScenarioFolders() const;

 private:
  std::string path_;
  std::string previous_;
};

// Where tests leave pictures for a person to look at: build/artifacts/ (created on demand).
std::string ArtifactPath(const std::string& name);
