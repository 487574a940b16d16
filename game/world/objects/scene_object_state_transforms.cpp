/*
 * Passes both transforms through one stream call each; reading relies on the same order as
 * writing.
 */
#include "game/world/objects/scene_object_state_transforms.h"

#include "engine/net/records/transform_record.h"
#include "game/world/objects/c_scene_object.h"

void scene_object_serialise_transforms(c_scene_object& object, mm_stream& stream)
{
    stream_serialise_transform(stream, object.transform);
    stream_serialise_transform(stream, object.transform_parent_relative);
}
