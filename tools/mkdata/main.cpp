// mkdata: writes the game folder (pictures, scenario tables, help, music and effects) from the sources
// in data/.
//   mkdata [--data <sources>] <game folder>   build the folder, then check what was written
//   mkdata --check <game folder>               check a built folder; each problem names its place
//   mkdata --resources <folder>                draw the bitmap resources compiled into the program

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/mkdata/battle_pictures.h"
#include "tools/mkdata/brushes.h"
#include "tools/mkdata/checks.h"
#include "tools/mkdata/effects.h"
#include "tools/mkdata/ending_pictures.h"
#include "tools/mkdata/event_pictures.h"
#include "tools/mkdata/geography.h"
#include "tools/mkdata/help_files.h"
#include "tools/mkdata/music.h"
#include "tools/mkdata/national_map.h"
#include "tools/mkdata/people.h"
#include "tools/mkdata/profile_texts.h"
#include "tools/mkdata/province_pictures.h"
#include "tools/mkdata/scenario_builder.h"
#include "tools/mkdata/scenario_source.h"
#include "tools/mkdata/scenario_writer.h"
#include "tools/mkdata/wallpapers.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: mkdata [--data <sources>] <folder> | --check <folder> | --resources <folder>\n");
  return 2;
}

// Prints the problems; 1 when there are any.
int Report(const std::vector<std::string>& problems) {
  for (const std::string& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
  return problems.empty() ? 0 : 1;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// Everything read from the sources comes first, so a mistake in them stops the build before the
// long work of drawing and composing.
void BuildGameFolder(const std::string& sources, const std::string& folder) {
  mkdir(folder.c_str(), 0755);
  const Geography geo = LoadGeography(sources);
  const People people = LoadPeople(sources, geo);
  const ProfileTexts profiles = LoadProfileTexts(sources, geo, people);
  for (const char* code : ScenarioFolders) {
    const ScenarioSource source = LoadScenarioSource(sources, code, geo, people);
    const BuiltScenario built = BuildScenario(geo, people, source);
    WriteScenarioFolder(folder, source, built, profiles);
  }
  WriteHelpFiles(sources, folder, geo);
  WriteEmptySlots(folder);
  WriteProvinceMaps(folder, geo);
  WriteWallpapers(folder);
  WriteNationalMap(folder);
  WriteEventPictures(folder);
  WriteBattlePictures(folder);
  WriteEndingPictures(folder);
  WriteProvinceMapPictures(folder, geo);
  WriteMusic(folder);
  WriteEffects(folder);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string sources = MKDATA_SOURCE_FOLDER;
  if (args.size() == 3 && args[0] == "--data") {
    sources = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  const bool check = args.size() == 2 && args[0] == "--check";
  const bool resources = args.size() == 2 && args[0] == "--resources";
  if (args.size() != 1 && !check && !resources) return Usage();
  const std::string folder = args.back();
  try {
    if (resources) {
      mkdir(folder.c_str(), 0755);
      WriteBitmapResources(folder);
      return Report(SplitLines(CheckBitmapResources(folder)));
    }
    if (!check) BuildGameFolder(sources, folder);
    return Report(GameFolderProblems(folder));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdata: %s\n", e.what());
    return 1;
  }
}
