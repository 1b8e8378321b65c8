#pragma once
// The block copy every recolouring of the national map goes through: clipped once per call, rows
// copied in 4-byte words, or past a colour key in 16-byte blocks (32 where the processor has AVX2).

#include <cstdint>

class TDib;

// Copies the w x h block of src into dest at (x, y), clipped to dest; w or h 0 take the source's
// size. The block is src's first h stored rows and first w columns (its bottom-left corner; the
// whole picture when w and h are its size). With keyed, source bytes equal to key are skipped.
// False when dest is known to be as it was: nothing visible, or a keyed copy that changed no byte.
bool BlitDib(TDib& dest, bool keyed, int x, int y, const TDib& src, int w, int h, uint8_t key);
