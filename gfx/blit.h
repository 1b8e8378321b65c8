#pragma once
// The block copy every recolouring of the national map goes through: clipped once per call, rows
// copied in 4-byte words, or past a colour key in 16-byte blocks.

#include <cstdint>

class TDib;

// Copies the w x h block of src into dest at (x, y), clipped to dest; w or h 0 take the source's
// size. The block is src's first h stored rows and first w columns (its bottom-left corner; the
// whole picture when w and h are its size). With keyed, source bytes equal to key are skipped.
// False when dest is known to be as it was: nothing visible, or a keyed copy that changed no byte.
bool BlitDib(TDib& dest, bool keyed, int x, int y, const TDib& src, int w, int h, uint8_t key);

// width bytes of each of rows rows; the strides are signed byte distances between rows.
void CopyRows(uint8_t* dst, int width, int rows, int dstStride, const uint8_t* src, int srcStride);
// The same, leaving the destination byte alone wherever the source byte is key. Returns whether
// any destination byte changed.
bool CopyRowsKeyed(uint8_t* dst, int width, int rows, int dstStride, const uint8_t* src, int srcStride, uint8_t key);
