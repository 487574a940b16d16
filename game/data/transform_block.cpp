/*
 * Moves the rotation, then the translation, through the binary stream.
 */
#include "game/data/transform_block.h"

void transform_block::serialise(mm_stream& stream)
{
    stream.serialise(rotation);
    stream.serialise(translation);
}
