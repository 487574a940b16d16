/*
 * Maps a squared distance to a mesh level, testing the farthest bound first; exactly 250000.0
 * still gives 0.
 */
#include "game/editors/shared/editor_ocean_level.h"

uint32_t editor_ocean_level(double squared_distance)
{
    if (squared_distance > 16000000.0)
        return 5;
    if (squared_distance > 12250000.0)
        return 4;
    if (squared_distance > 6250000.0)
        return 3;
    if (squared_distance > 1000000.0)
        return 2;
    if (squared_distance > 250000.0)
        return 1;
    return 0;
}
