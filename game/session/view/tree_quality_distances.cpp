/*
 * Fills a pair of tree distances from the quality setting, the second larger than the first in
 * every branch.
 */
#include "game/session/view/tree_quality_distances.h"

void tree_quality_distances(int32_t quality, double (&distances)[2])
{
    if (quality == 1)
    {
        distances[0] = -1.0;
        distances[1] = 500.0;
    }
    else if (quality == 3)
    {
        distances[0] = 1000.0;
        distances[1] = 1500.0;
    }
    else
    {
        distances[0] = 500.0;
        distances[1] = 1000.0;
    }
}
