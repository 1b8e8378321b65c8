#pragma once
// The game folder's SOUND folder, where the music and the effects go.

#include <cstdint>
#include <string>
#include <vector>

// Writes a file into SOUND, making the folder; throws when it cannot.
void WriteSoundFile(const std::string& gameFolder, const std::string& name, const std::vector<uint8_t>& bytes);
// The bytes of a file in SOUND; empty when it is missing.
std::vector<uint8_t> ReadSoundFile(const std::string& gameFolder, const std::string& name);
// The file's path, as problems name it.
std::string SoundFilePath(const std::string& gameFolder, const std::string& name);
