#pragma once
// The background music: General MIDI files composed in code on the Japanese pentatonic scales, for
// shakuhachi, koto, shamisen, taiko and, in the grand tracks, strings and horn. Each track loops
// seamlessly: it ends on its tonic exactly at a bar end, with no note sounding past it.

#include <cstdint>
#include <string>
#include <vector>

// The files under SOUND\, one per track (ranks 0 and 1 share GOUZOKU.MID).
extern const char* const MusicFileNames[12];

// The bytes of one file by its name; the same every time.
std::vector<uint8_t> ComposeMusic(const std::string& fileName);
// Writes every file into the game folder's SOUND folder.
void WriteMusic(const std::string& gameFolder);
// Problems with the written files, one line each; empty when they are sound.
std::string CheckMusic(const std::string& gameFolder);
