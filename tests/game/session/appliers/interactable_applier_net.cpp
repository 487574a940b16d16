#include "game/world/objects/logic/c_scene_object_logic_two_pos.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

namespace
{

// The start island's hangar door button in a copy of its tile, or null.
c_scene_object_interactable* hangar_door_button(c_scene_tile_definition& tile)
{
    for (c_scene_object_interactable* button : tile.interactables)
        if (button->label.equals_c_string("hangar door"))
            return button;
    return nullptr;
}

double height_of(const c_scene_object& object)
{
    return math_mat4_f64_translation(object.transform).y;
}

} // namespace

// A player's press on the start island's hangar door button: the id names an object of the
// live copy of the tile the player stands in, and of no other tile; the door that copy draws
// rises with its mesh, stays up, and comes down at the next press.
TEST(interactable_applier, the_hangar_door_button_raises_the_door_of_the_tile_the_player_stands_in)
{
    session_applier_rig rig;
    ASSERT_TRUE(rig.targets.live()) << "the appliers' targets never came live";
    c_scene& world = rig.world();
    dynamic_object_data& other = *rig.targets.other();
    const mm_vec3_f64 stands = math_mat4_f64_translation(other.transform);
    c_pseudo_data_tile* cell = world.tile_layout.find_tile_at(stands.x, stands.z);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->is_live());
    ASSERT_NE(cell->tile, nullptr);
    c_scene_tile_definition& live = cell->tile->definition;
    c_scene_object_interactable* button = hangar_door_button(live);
    ASSERT_NE(button, nullptr);
    c_scene_object_logic_two_pos* mover = button->target != nullptr ? button->target->as_logic_two_pos() : nullptr;
    ASSERT_NE(mover, nullptr);
    c_scene_object* door = mover->movable;
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->children.empty()) << "the door's mesh hangs from its body";
    c_scene_object* mesh = door->children.get(0);
    const double closed = height_of(*door);
    // The library's template of the same tile holds an object of the same id, which is
    // never drawn.
    c_scene_tile_definition* library = world.tile_layout.find_tile_definition(cell->tile_file_name);
    ASSERT_NE(library, nullptr);
    ASSERT_NE(library->find_object_by_id(button->numeric_id), nullptr);

    // Standing two tiles away, the id names nothing of the start island.
    const mm_mat4_f64 kept = other.transform;
    math_mat4_f64_translation(other.transform) = {stands.x + 2000.0, stands.y, stands.z};
    EXPECT_NE(world.tile_layout.find_tile_at(stands.x + 2000.0, stands.z), cell);
    rig.logic.apply_use_interactable(rig.context.session, rig.targets.other_peer_id, button->numeric_id, true);
    EXPECT_FALSE(mover->is_on);

    other.transform = kept;
    const auto press = [&] {
        rig.logic.apply_use_interactable(rig.context.session, rig.targets.other_peer_id, button->numeric_id, true);
        rig.logic.apply_use_interactable(rig.context.session, rig.targets.other_peer_id, button->numeric_id, false);
    };
    journey_world& journey = *rig.targets.session.journey;
    press();
    EXPECT_TRUE(journey.tick_until([&] { return height_of(*door) > closed + 0.5; }, 120))
        << "the door stayed at " << height_of(*door);
    world.wait_physics_step();
    EXPECT_NEAR(height_of(*mesh), height_of(*door), 1e-6) << "the mesh drawn follows the door";

    // Once up it stays up, and the next press brings it down.
    mover->pos_factor = 1.0f;
    mover->apply_position(&world.physics);
    journey.tick();
    const double open = height_of(*door);
    EXPECT_GT(open, closed + 5.0);
    for (int i = 0; i < 5; ++i)
        journey.tick();
    EXPECT_EQ(height_of(*door), open);
    press();
    EXPECT_TRUE(journey.tick_until([&] { return height_of(*door) < open - 0.5; }, 120))
        << "the door stayed at " << height_of(*door);

    // Shut again for the other tests.
    world.wait_physics_step();
    mover->pos_index = 0;
    mover->pos_factor = 0.0f;
    mover->apply_position(&world.physics);
    door->propagate_child_transforms(&world.physics);
}
