/*
 * Checks that destroying a record's instance frees the live objects and holders it owns and gives
 * up its shares in the effects it only refers to. The test fills all seven slots by hand, destroys
 * the instance twice and reads the share counts. A count of 1 means that only the test's own share
 * is left.
 */
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/objects/movables/c_scene_object_movable.h"

#include <gtest/gtest.h>

namespace
{

// Without physics the live objects are deleted as they are; the sanitizer's leak check
// sees any object or holder left behind.
TEST(dynamic_object_teardown, destroying_an_instance_with_every_slot_filled_frees_all_and_a_second_time_nothing)
{
    c_particle_system particles;
    // The world's own shares of the three effects, which outlive the record's.
    mm_shared_data<world_fire_source> fire;
    mm_shared_data<c_flare_record> flare;
    mm_shared_data<flare_glow_light> glow;
    fire.reset(new world_fire_source(particles));
    flare.reset(new c_flare_record(particles));
    glow.reset(new flare_glow_light());

    dynamic_object_data record;
    record.instance = new dynamic_object_instance();
    dynamic_object_instance& live = *record.instance;
    live.character = new c_scene_object_character();
    live.animal = new c_scene_object_animal();
    live.creature = new c_scene_object_creature();
    live.object = new c_scene_object_movable();
    live.fire = new dynamic_object_fire_holder();
    // Each holder takes a share of its own, raising the count to 2. Deleting the holder has to
    // bring it back to 1 without deleting the effect.
    live.fire->handle.assign(fire);
    live.flare = new dynamic_object_flare_holder();
    live.flare->handle.assign(flare);
    live.glow = new dynamic_object_glow_holder();
    live.glow->handle.assign(glow);

    // The reference named live dangles after this call, so later checks go through the record or
    // the test's own handles.
    record.destroy_instance();
    EXPECT_EQ(record.instance, nullptr);
    EXPECT_EQ(fire.get_block()->count.load(), 1u);
    EXPECT_EQ(flare.get_block()->count.load(), 1u);
    EXPECT_EQ(glow.get_block()->count.load(), 1u);

    // The null instance left by the first call makes this one a no-op. Giving up a share twice
    // would take the counts below 1.
    record.destroy_instance();
    EXPECT_EQ(record.instance, nullptr);
    EXPECT_EQ(glow.get_block()->count.load(), 1u);
}

} // namespace
