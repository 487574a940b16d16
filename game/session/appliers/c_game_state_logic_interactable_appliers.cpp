#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <cmath>

void c_game_state_logic::apply_use_interactable(mm_network_api* session, uint16_t peer_id, uint32_t interactable_id,
                                                bool is_start)
{
    if (session == nullptr)
        return;
    dynamic_object_data* record = scene->find_joining_player_record(*session, peer_id);
    if (record == nullptr)
        return;
    // Tile object ids are unique within a tile only: the one the player stands in is meant.
    const mm_vec3_f64& at = math_mat4_f64_translation(record->transform);
    if (!std::isfinite(at.x) || !std::isfinite(at.z))
        return;
    // The cell's own live copy, whose logic is bound and ticked and whose objects are drawn:
    // the library's copy of the tile file is a template that never moves.
    c_pseudo_data_tile* tile = scene->tile_layout.find_tile_at(at.x, at.z);
    if (tile == nullptr || !tile->is_live() || tile->tile == nullptr)
        return;
    c_scene_object* object = tile->tile->definition.find_object_by_id(interactable_id);
    c_scene_object_interactable* interactable = object != nullptr ? object->as_interactable() : nullptr;
    if (interactable == nullptr)
        return;
    if (is_start)
        interactable->trigger();
    else
        interactable->release();
}
