/*
 * Holds the words for attitude levels and relation marks. Each lookup turns any index outside its
 * table into entry 0, the dash, so -1 or 6 shows as none.
 */
#include "windows/house_words.h"

const char AttitudeWords[AttitudeWordCount][6] = {"－－", "絶交", "険悪", "平常", "親密", "盟友"};
const char RelationMarks[RelationMarkCount][4] = {"－", "同", "従", "主"};

const char* AttitudeWord(int level) { return AttitudeWords[level >= 0 && level < AttitudeWordCount ? level : 0]; }

const char* RelationMark(int code) { return RelationMarks[code >= 0 && code < RelationMarkCount ? code : 0]; }
