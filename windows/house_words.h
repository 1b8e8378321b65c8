#pragma once
// The words the house lists show for how the player feels toward a house and how it is bound to him.

#include <cstdint>

constexpr int AttitudeWordCount = 6;
constexpr int RelationMarkCount = 4;
// By attitude level: 0 none, then 1 (attitude 1-20) to 5 (81-100).
extern const char AttitudeWords[AttitudeWordCount][6];
// By HouseRelationCode: none, ally, bound, master.
extern const char RelationMarks[RelationMarkCount][4];

// The word of an attitude level (AttitudeLevel, model/house_relations.h) and the mark of a relation code; a number past its table shows as
// none.
const char* AttitudeWord(int level);
const char* RelationMark(int code);
