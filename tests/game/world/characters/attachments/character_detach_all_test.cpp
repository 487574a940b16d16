/*
 * Checks that tearing a character, creature or live record loose leaves no link, joint or body
 * behind, whatever it was attached to. The first tests call the detach functions directly on
 * objects owned by the scene fixture. The later ones hand the objects over to records as live
 * instances and go through detach_live_objects, which also destroys the instance and takes its
 * radio entry out. Several tests run the detach twice with the same expectations, so that
 * repeating it on something already free must change nothing. Constraints and bodies are counted
 * only after apply_queued_events has carried out the removals.
 */
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/attachments/creature_carry.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/object_attachment.h"

#include "support/carry_scene.h"

#include <gtest/gtest.h>

namespace
{

class detach_all_fixture : public testing::Test
{
protected:
    carry_scene world;
};

TEST_F(detach_all_fixture, a_carrier_on_a_ladder_gripping_and_holding_a_rope_is_left_free_twice_over)
{
    c_scene_object_character& carrier = world.character({50.0, 1.0, 50.0});
    c_scene_object_character& carried = world.character({52.0, 1.0, 50.0}, 1);
    character_pick_up_character(world.scene, &carrier, &carried);

    c_ladder_registry ladders;
    mm_physics_scene_object_box* owner =
        world.scene.create_box({50.0, 0.0, 50.0}, {0.1f, 0.1f, 0.1f}, 0.0f, 0, 0, false, false);
    c_scene_vehicle_component_ladder block;
    mm_mat3 frame;
    math_mat3_rotation_x(frame, -1.5707963267948966f);
    block.ladder_record = ladders.add(owner, {0.0, 0.0, 0.0}, {0.0, 4.0, 0.0}, frame);
    world.scene.apply_queued_events();
    // Straight onto the ladder: a carrier never climbs one by the rules, but it can be put there.
    carrier.attachment_state = character_attachment_none;
    character_attach_to_ladder(world.scene, carrier, &block, nullptr);
    // Put back after the attach, so that the detach meets a character that is carrying and
    // climbing at once and has to undo both.
    carrier.attachment_state = character_attachment_carrying_character;
    c_scene_vehicle_component_handle handle;
    character_grab_handle_grip_1(world.scene, carrier, handle);
    c_rope rope;
    // The rope is linked by hand from both ends. The peer id gets a value other than -1 so that
    // its reset can be seen.
    rope.holder = &carrier;
    rope.character_peer_id = 3;
    carrier.held_rope = &rope;
    world.scene.apply_queued_events();
    ASSERT_NE(carrier.ladder, nullptr);
    ASSERT_EQ(carrier.right_handle, &handle);

    // The second pass starts from a character that is already free and must find the same state,
    // without following links that the first pass cleared.
    for (int pass = 0; pass < 2; ++pass)
    {
        character_detach_all(world.scene, carrier);
        world.scene.apply_queued_events();
        EXPECT_EQ(carrier.ladder, nullptr);
        EXPECT_EQ(carrier.right_handle, nullptr);
        EXPECT_EQ(carrier.carried, nullptr);
        EXPECT_EQ(carrier.held_rope, nullptr);
        EXPECT_EQ(carrier.attachment_state, character_attachment_none);
        EXPECT_EQ(carried.carrier, nullptr);
        EXPECT_EQ(carried.attachment_state, character_attachment_none);
        // The rope is only flagged for later destruction and its holder is cleared; the object
        // itself stays alive, which is why it can still be read here.
        EXPECT_TRUE(rope.deferred_destroy_flag);
        EXPECT_EQ(rope.character_peer_id, -1);
        EXPECT_EQ(rope.holder, nullptr);
        EXPECT_EQ(world.link_constraints(), 0u);
        EXPECT_EQ(world.scene.slider_constraints.size(), 0u);
    }
    const mm_vec3_f64 from = carrier.get_position();
    const mm_vec3_f64 at = carried.get_position();
    // The drop lies 0.5 m along (sin yaw, cos yaw): yaw 0 gives an offset of (0, 0.5) in x and z,
    // and a quarter turn gives (0.5, 0). As this is measured after both passes, it also shows that
    // the second one did not move the carried character.
    EXPECT_NEAR(at.x - from.x, 0.5 * std::sin(double(carrier.look_yaw)), 1e-6);
    EXPECT_NEAR(at.z - from.z, 0.5 * std::cos(double(carrier.look_yaw)), 1e-6);

    world.scene.destroy_box(owner);
    world.scene.apply_queued_events();
}

TEST_F(detach_all_fixture, a_carried_creature_holding_a_movable_is_freed_of_both)
{
    c_scene_object_character& carrier = world.character({50.0, 1.0, 50.0});
    c_scene_object_creature& dog = world.creature({53.0, 1.0, 50.0});
    c_scene_object_movable& stick = world.movable({56.0, 1.0, 50.0});
    creature_pick_up_movable(world.scene, dog, stick);
    // Only the links and the state are set, with no joint between the two, so the detach also has
    // to cope with a carried creature that has no carry joint.
    dog.carrier = &carrier;
    carrier.carried = &dog;
    carrier.attachment_state = character_attachment_carrying_creature;
    for (int pass = 0; pass < 2; ++pass)
    {
        creature_detach_all(world.scene, dog);
        world.scene.apply_queued_events();
        EXPECT_EQ(dog.carrier, nullptr);
        EXPECT_EQ(carrier.carried, nullptr);
        EXPECT_EQ(dog.dragged_object, nullptr);
        EXPECT_EQ(stick.creature_carrier, nullptr);
        EXPECT_EQ(world.link_constraints(), 0u);
    }
}

// Records whose instance slots the test fills with live objects of the fixture; the
// teardown takes them back from the fixture, which no longer owns them.
class live_detach_fixture : public detach_all_fixture
{
protected:
    // Makes a character in the fixture and moves it into a new instance on its own record. From
    // then on the record's detach is what destroys it; out stays valid only until that happens.
    dynamic_object_data& live_character(int32_t ai_kind, c_scene_object_character*& out)
    {
        // Spaced by the characters the fixture still owns: with none it stands at x = 60, with two
        // at x = 66. Live ones have left the list and do not count.
        out = &world.character({60.0 + 3.0 * world.characters.size(), 1.0, 60.0}, ai_kind);
        dynamic_object_data& record = *out->owner_record;
        record.instance = new dynamic_object_instance;
        // Ownership is released before the entry is popped; popping first would destroy the
        // character that the record is about to hold.
        record.instance->character = world.characters.back().release();
        world.characters.pop_back();
        // Registered so that the detach has an entry to remove, which the radio count in the test
        // relies on.
        radios.add(&out->radio_link);
        return record;
    }

    // The same hand-over for a movable, without a radio entry.
    dynamic_object_data& live_movable(c_scene_object_movable*& out, const mm_vec3_f64& at)
    {
        out = &world.movable(at);
        dynamic_object_data& record = *out->owner_record;
        record.instance = new dynamic_object_instance;
        record.instance->object = world.movables.back().release();
        world.movables.pop_back();
        return record;
    }

    void TearDown() override
    {
        // Forced, so that attachments an AI would otherwise keep are undone too. This has to
        // happen here, while the world and the radios still exist; records without a live instance
        // have nothing left to give back.
        for (dynamic_object_data& record : world.records)
            record.detach_live_objects(world.scene, lists(), true);
        world.scene.apply_queued_events();
    }

    // Holds the addresses of the fixture's members, so the result must not outlive the fixture.
    dynamic_object_world_lists lists() { return {&world.queue, &radios}; }

    c_vehicle_world_radios radios;
};

TEST_F(live_detach_fixture, without_force_an_ai_keeps_its_links_and_a_player_loses_them)
{
    // Runs all four pairs of kind and force, each with a new character, record and handle.
    for (int32_t ai_kind : {0, 1})
        for (bool force : {false, true})
        {
            c_scene_object_character* live = nullptr;
            dynamic_object_data& record = live_character(ai_kind, live);
            c_scene_vehicle_component_handle handle;
            character_grab_handle_grip_1(world.scene, *live, handle);
            // As if the handle sat on a vehicle: the record remembers the grip.
            record.attach_state.vehicle_handle_right.is_attached = true;
            // Counted after the character was registered, so exactly one entry fewer is expected
            // once it is gone.
            const uint32_t radio_entries = radios.endpoints.size();

            record.detach_live_objects(world.scene, lists(), force);
            world.scene.apply_queued_events();
            // Of the four cases only an AI without force keeps the grip: kind 1 with force loses
            // it, and kind 0 loses it either way. The live instance is destroyed in all four, so a
            // kept grip lives on in the record and in the handle's holder list.
            const bool kept = ai_kind != 0 && !force;
            EXPECT_EQ(record.attach_state.vehicle_handle_right.is_attached, kept) << ai_kind << force;
            EXPECT_EQ(handle.holders.size(), kept ? 1u : 0u) << ai_kind << force;
            EXPECT_EQ(record.instance, nullptr);
            EXPECT_EQ(radios.endpoints.size(), radio_entries - 1u) << "the radio entry went with it";
        }
    EXPECT_EQ(world.scene.capsules.size(), 0u) << "no character body is left behind";
}

TEST_F(live_detach_fixture, a_charge_fixed_to_another_record_falls_free_when_that_record_goes)
{
    c_scene_object_movable* crate = nullptr;
    dynamic_object_data& crate_record = live_movable(crate, {80.0, 1.0, 80.0});
    c_scene_object_movable& charge = world.movable({80.0, 1.6, 80.0}, movable_kind_charge);
    // The bomb fields are filled by hand with real values, so that their reset to UINT32_MAX and
    // false can be told from never having been set.
    charge.owner_record->bomb_vehicle_id = 4;
    charge.owner_record->bomb_unique_id = crate_record.id;
    charge.owner_record->bomb_component = true;

    attach_object_to_object(world.scene, charge, &crate_record);
    world.scene.apply_queued_events();
    ASSERT_NE(charge.attach_constraint, nullptr);
    EXPECT_EQ(charge.attached_record, &crate_record);
    // The link runs both ways: the charge points to the crate's record and the record lists the
    // charge, which is how the crate finds what to free when it goes.
    ASSERT_EQ(crate_record.attached_objects.size(), 1u);
    // Without a live instance nothing is fixed.
    c_scene_object_movable& loose = world.movable({84.0, 1.0, 80.0});
    dynamic_object_data parked;
    attach_object_to_object(world.scene, loose, &parked);
    EXPECT_EQ(loose.attach_constraint, nullptr);

    // Taken once before the loop. Both passes expect one box fewer than this, so a second detach
    // must not remove another body.
    const uint32_t boxes = world.scene.boxes.size();
    for (int pass = 0; pass < 2; ++pass)
    {
        // Without force this time: whatever hangs on the crate has to come loose even in an
        // ordinary detach, because the body it is joined to disappears.
        crate_record.detach_live_objects(world.scene, lists(), false);
        world.scene.apply_queued_events();
        EXPECT_EQ(crate_record.instance, nullptr);
        EXPECT_EQ(crate_record.attached_objects.size(), 0u);
        EXPECT_EQ(charge.attach_constraint, nullptr);
        EXPECT_EQ(charge.attached_record, nullptr);
        EXPECT_EQ(charge.owner_record->bomb_vehicle_id, UINT32_MAX);
        EXPECT_EQ(charge.owner_record->bomb_unique_id, UINT32_MAX);
        EXPECT_FALSE(charge.owner_record->bomb_component);
        EXPECT_EQ(world.link_constraints(), 0u);
        EXPECT_EQ(world.scene.boxes.size(), boxes - 1u) << "the crate's body went once";
    }
    // Cleared fields alone would not prove that the joint is gone, so the charge is also given
    // time to fall.
    const double before = carry_scene::position_of(charge.body).y;
    for (int i = 0; i < 20; ++i)
        world.scene.step();
    EXPECT_LT(carry_scene::position_of(charge.body).y, before) << "the freed charge falls";
}

} // namespace
