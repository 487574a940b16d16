/*
 * Moves a grid cell's coordinates one after another, 12 bytes when all fit.
 */
#include "engine/net/records/voxel_position_record.h"

void stream_serialise_voxel_position(mm_stream& stream, mm_vec3_s32& voxel_position)
{
    stream.serialise(voxel_position.x);
    stream.serialise(voxel_position.y);
    stream.serialise(voxel_position.z);
}
