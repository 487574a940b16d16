#include "game/world/objects/logic/c_scene_object_logic_two_pos.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

// A player's use of an interactable of the start island's tile: the id names an object of
// the tile the player stands in, and of no other.

TEST(interactable_applier, only_the_players_own_tile_is_searched_for_the_interactable)
{
    session_applier_rig rig;
    ASSERT_TRUE(rig.targets.live()) << "the appliers' targets never came live";
    c_scene& world = rig.world();
    dynamic_object_data& other = *rig.targets.other();
    const mm_vec3_f64 stands = math_mat4_f64_translation(other.transform);
    c_pseudo_data_tile* tile = world.tile_layout.find_tile_at(stands.x, stands.z);
    ASSERT_NE(tile, nullptr);
    c_scene_tile_definition* definition = world.tile_layout.find_tile_definition(tile->tile_file_name);
    ASSERT_NE(definition, nullptr);
    // A button of the tile whose door flips its on state with each press, under an id the
    // tile's own objects do not use.
    constexpr uint32_t button_id = 0xFFFF0101u;
    ASSERT_EQ(definition->find_object_by_id(button_id), nullptr);
    c_scene_object_logic_two_pos door;
    door.behavior = c_scene_object_logic_two_pos::behavior_play_oscillate;
    auto* button = new c_scene_object_interactable;
    button->numeric_id = button_id;
    button->target = &door;
    definition->interactables.push_back_owned(button);

    // Standing two tiles away, the id names nothing of the start island.
    const mm_mat4_f64 kept = other.transform;
    math_mat4_f64_translation(other.transform) = {stands.x + 2000.0, stands.y, stands.z};
    EXPECT_NE(world.tile_layout.find_tile_at(stands.x + 2000.0, stands.z), tile);
    rig.logic.apply_use_interactable(rig.context.session, rig.targets.other_peer_id, button_id, true);
    EXPECT_FALSE(door.is_on);

    other.transform = kept;
    rig.logic.apply_use_interactable(rig.context.session, rig.targets.other_peer_id, button_id, true);
    EXPECT_TRUE(door.is_on);

    definition->interactables.remove_at(definition->interactables.size() - 1);
}
