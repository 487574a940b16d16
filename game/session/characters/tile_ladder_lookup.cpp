/*
 * Finds a placed ladder by tile and object id, and returns it if the world still lists its
 * climbable record. A missing tile, object, ladder or record gives null.
 */
#include "game/session/characters/tile_ladder_lookup.h"

#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

c_scene_object_ladder* find_tile_ladder(c_scene& world, const mm_vec3_f64& at, int32_t tile_x, int32_t tile_z,
                                        uint32_t ladder_object_id)
{
    // Tiles are 1000 wide: a point at x 2500 with tile_x 2 is looked up at 500.
    const c_pseudo_data_tile* cell =
        world.tile_layout.find_tile_at(at.x - 1000.0 * double(tile_x), at.z - 1000.0 * double(tile_z));
    if (cell == nullptr || cell->tile == nullptr)
        return nullptr;
    c_scene_object* object = cell->tile->definition.find_object_by_id(ladder_object_id);
    c_scene_object_ladder* ladder = object != nullptr ? object->as_ladder() : nullptr;
    if (ladder == nullptr || ladder->ladder_record == nullptr)
        return nullptr;
    // Compared by pointer, so a ladder whose record is not registered is refused although its
    // object exists.
    for (const c_ladder_record* record : world.ladders.records)
        if (record == ladder->ladder_record)
            return ladder;
    return nullptr;
}
