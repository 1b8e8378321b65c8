#pragma once
// A throw-away game folder for one test: made under the temporary folder, made the current
// directory (the game resolves ".\" paths against it) and removed again afterwards. It starts with
// everything the data builder wrote but the scenario and slot folders, so the program can start in it.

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
  // The scenario folders DA-DC and the empty save slots D0-D4 as the data builder wrote them.
  void CopyGeneratedScenarios() const;

 private:
  std::string path_;
  std::string previous_;
};

// The game folder the data builder wrote in this build, and the data builder, which the build
// keeps beside it.
std::string GeneratedGamePath();
std::string DataBuilderPath();

// Where tests leave pictures for a person to look at: build/artifacts/ (created on demand).
std::string ArtifactPath(const std::string& name);
