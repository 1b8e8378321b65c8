/*
 * Defines the one province map block held in memory.
 */
#include "model/province_map.h"

ProvinceMapRecord ProvinceMap;
