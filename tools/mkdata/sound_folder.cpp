/*
 * Builds SOUND paths under the game folder and reads or writes whole files there.
 */
#include "tools/mkdata/sound_folder.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

std::string SoundFilePath(const std::string& gameFolder, const std::string& name) {
  return gameFolder + "/SOUND/" + name;
}

void WriteSoundFile(const std::string& gameFolder, const std::string& name, const std::vector<uint8_t>& bytes) {
  // The result is not checked, so a folder that already exists is no failure; one that cannot be
  // made shows up as the stream failing below.
  mkdir((gameFolder + "/SOUND").c_str(), 0755);
  const std::string path = SoundFilePath(gameFolder, name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ReadSoundFile(const std::string& gameFolder, const std::string& name) {
  std::ifstream in(SoundFilePath(gameFolder, name), std::ios::binary);
  // A missing file leaves the stream failed, so the range is empty.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
