// mkdata: writes the game folder (pictures, scenario tables, help) from the sources in data/.
//   mkdata <game folder>           build the folder
//   mkdata --check <game folder>   check what was built; a problem fails with its file and place
//   mkdata --resources <folder>    draw the bitmap resources compiled into the program

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/mkdata/brushes.h"
#include "tools/mkdata/wallpapers.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: mkdata [--check | --resources] <folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  const bool resources = argc == 3 && std::strcmp(argv[1], "--resources") == 0;
  if (argc != 2 && !check && !resources) return Usage();
  const std::string folder = argv[argc - 1];
  try {
    if (resources) {
      mkdir(folder.c_str(), 0755);
      WriteBitmapResources(folder);
      return 0;
    }
    if (check) {
      const std::string problems = CheckWallpapers(folder);
      if (!problems.empty()) {
        std::fputs(problems.c_str(), stderr);
        return 1;
      }
      return 0;
    }
    mkdir(folder.c_str(), 0755);
    WriteWallpapers(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdata: %s\n", e.what());
    return 1;
  }
  return 0;
}
