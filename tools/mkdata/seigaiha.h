#pragma once
// Seigaiha, the wave pattern of the sea in our pictures: rows of round scales `step` pixels wide,
// each row half a scale lower and half a scale across from the one above, the lower scale in front.

// The squared distance from (x, y) to the centre of the scale in front there, or -1 when no scale
// covers the point (only just above the first row).
int SeigaihaDistance2(int x, int y, int step);
