/*
 * Seats characters and a creature on spawned vehicles and follows the links a sit creates: the
 * pointer on the occupant, the occupant on the seat, the saved attachment in the record and the
 * fixed constraint that holds the body. Leaving, changing seats, emptying the vehicle and removing
 * it must each clear these links together. Hosts and clients place a seated or rising character
 * differently, so several tests run under both flags. The scene queues its physics changes, so
 * constraint lists and Bullet constraints are looked at after apply_queued_events.
 */
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/characters/attachments/c_world_vehicle_characters.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/attachments/creature_seat.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/objects/movables/object_vehicle_attachment.h"
#include "game/world/characters/attachments/vehicle_unseat_all_characters.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

namespace
{

// Seats of the generated definitions on a vehicle spawned into real Bullet, and survivors
// with their physics rig (and their records) sitting in them.
class character_seat_fixture : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"seat", "seat_harness", "seat_bed", "seat_stretcher", "handle", "ladder_small", "door"});
    }

    void TearDown() override
    {
        // Everyone is unseated first and the queue applied, so that the lists counted below hold
        // only what an unseat left behind. Bodies are destroyed after that count, and the base
        // class takes its vehicles down last.
        for (c_vehicle_local_container_entry* entry : container.entries)
            vehicle_unseat_all_characters(scene, *entry->group);
        scene.apply_queued_events();
        for (auto& character : characters)
            EXPECT_EQ(held_by(*character), 0u) << "no seat constraint is left";
        for (auto& character : characters)
            character->destroy_physics(scene);
        // A charge still fixed to a vehicle would be destroyed with a constraint on it, so the
        // count must be 0 first. The cast holds because charge_at makes boxes.
        for (auto& charge : charges)
        {
            EXPECT_EQ(fixed_on(charge->body), 0u);
            scene.destroy_box(static_cast<mm_physics_scene_object_box*>(charge->body));
        }
        if (creature_body != nullptr)
        {
            EXPECT_EQ(fixed_on(creature_body), 0u);
            scene.destroy_capsule(creature_body);
        }
        scene.apply_queued_events();
        spawned_vehicle_test::TearDown();
    }

    // The vehicle of the named blocks along x (a block turned about x when `turned`).
    c_scene_vehicle_group* spawn_blocks(std::initializer_list<const char*> names, bool turned = false)
    {
        // Each vehicle falls on its own.
        const uint32_t id = 7 + container.entries.size();
        // Tests that loop leave their earlier vehicles in the container, so the id and the place
        // both come from its size: the first vehicle is 7 at x = 3, the second 8 at x = 23. The
        // member then points at the latest one.
        vehicle = spawn(id, {3.0 + 20.0 * container.entries.size(), 20.0, -2.0},
                        [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            int32_t x = 0;
            for (const char* name : names)
            {
                c_scene_vehicle_component_base* block = place(body, name, {x, 0, 0});
                if (turned && block != nullptr)
                {
                    // y to z, z to -y.
                    const int32_t about_x[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
                    // The nine numbers are the turned axes one after another: entries 3 to 5 are
                    // where y goes, (0, 0, 1), and entries 6 to 8 where z goes, (0, -1, 0).
                    std::copy(about_x, about_x + 9, block->rotation);
                }
                // Blocks are 4 voxels apart, which is 1 m at 0.25 m a voxel. Tests find them again
                // by the same count: 0, 4, 8, 12.
                x += 4;
            }
        });
        return vehicle;
    }

    // The fixed constraints on the character's capsule besides its own crouch joint.
    uint32_t held_by(const c_scene_object_character& character) const
    {
        // The crouch joint is a fixed constraint on the same capsule and stays for as long as the
        // rig does, so counting it would make a free character look held.
        uint32_t count = 0;
        for (const mm_physics_constraint* constraint : scene.fixed_constraints)
            if (constraint != character.crouch_joint &&
                (constraint->object_a == character.capsule || constraint->object_b == character.capsule))
                ++count;
        return count;
    }

    // The fixed constraints that hold the object (as either end), once the queue is applied.
    uint32_t fixed_on(const mm_physics_scene_object* object) const
    {
        uint32_t count = 0;
        for (const mm_physics_constraint* constraint : scene.fixed_constraints)
            if (constraint->object_a == object || constraint->object_b == object)
                ++count;
        return count;
    }

    // Looks in the vehicle spawned last, with x in voxels. Tests check the result for null where a
    // block that failed to spawn would spoil the rest.
    template <class component_t>
    component_t* block(int32_t x)
    {
        return block_at<component_t>(*vehicle, {x, 0, 0});
    }

    // A survivor with its physics at `at`; AI-steered unless `player`.
    c_scene_object_character& survivor(const mm_vec3_f64& at, bool player = false)
    {
        dynamic_object_data& record = records.emplace_back();
        // The size is read after the new record went in, so ids start at 101. Charges take records
        // from the same deque, which leaves gaps between survivor ids but no repeats.
        record.id = 100 + uint32_t(records.size());
        record.char_type = player ? 0 : 1;
        auto& made = characters.emplace_back(
            std::make_unique<c_scene_object_character>(&record, at.x, at.y, at.z, player ? 0 : 1));
        made->is_local = player;
        // A player gets peer 2 and others get -1, which is also the value an empty seat shows for
        // its peer.
        made->peer_id = player ? 2 : -1;
        made->create_physics(scene, false);
        scene.apply_queued_events();
        return *made;
    }

    // Where the seat frame's point lies in the world, by the seat's body.
    mm_vec3_f64 seat_world_point(const c_scene_vehicle_component_seat& seat, const mm_vec3& point) const
    {
        // The test works out the expected point itself, from the definition's offset, the block's
        // turn and its voxel, so that the sit code is not checked against its own result.
        const component_definition& d = *seat.definition;
        const mm_vec3 p = {d.seat_offset.x + point.x, d.seat_offset.y + point.y, d.seat_offset.z + point.z};
        const int32_t* r = seat.rotation;
        const c_scene_vehicle_body& body = *seat.body;
        // With the turned block a point (0, 0.45, 0) becomes (0, 0, 0.45), because r[5] is 1. The
        // voxel position is then added in metres, and the centre of mass is taken off because the
        // physics body's origin lies there.
        const mm_vec3_f64 local = {
            r[0] * p.x + r[3] * p.y + r[6] * p.z + seat.voxel_position.x * 0.25 - body.center_of_mass.x,
            r[1] * p.x + r[4] * p.y + r[7] * p.z + seat.voxel_position.y * 0.25 - body.center_of_mass.y,
            r[2] * p.x + r[5] * p.y + r[8] * p.z + seat.voxel_position.z * 0.25 - body.center_of_mass.z};
        // The body's present transform is used, so the result is good only for this moment: a
        // falling vehicle takes the point with it.
        return math_mat4_f64_transform_point(body.physics_object->get_transform(), local);
    }

    static mm_vec3_f64 position_of(const c_scene_object_character& character)
    {
        return math_mat4_f64_translation(character.capsule->get_transform());
    }

    c_scene_vehicle_group* vehicle = nullptr;
    // Declared before the characters and charges that point at the records, so the records are
    // destroyed after them.
    std::deque<dynamic_object_data> records;
    std::vector<std::unique_ptr<c_scene_object_character>> characters;
    // Stays null except in the creature test, and TearDown uses that to know whether there is a
    // capsule to destroy.
    mm_physics_scene_object_capsule* creature_body = nullptr;
    c_ladder_registry ladders;
    std::vector<std::unique_ptr<c_scene_object_movable>> charges;

    // A charge (its record naming the vehicle) as a small box at `at`.
    c_scene_object_movable& charge_at(const mm_vec3_f64& at)
    {
        dynamic_object_data& record = records.emplace_back();
        // Needs a spawned vehicle, since the record takes its id from the member.
        record.bomb_vehicle_id = vehicle->vehicle_id;
        record.bomb_body_id = 0;
        record.bomb_unique_id = 1;
        record.bomb_component = true;
        // The voxel is not zero, so a detach that forgot to clear it would show.
        record.bomb_component_voxel = {1, 2, 3};
        auto& made = charges.emplace_back(std::make_unique<c_scene_object_movable>());
        made->kind = movable_kind_charge;
        made->owner_record = &record;
        made->body = scene.create_box(at, {0.1f, 0.1f, 0.1f}, 2.0f, 0, 0, false, false);
        scene.apply_queued_events();
        return *made;
    }

    // The ladder block's run registered on its body, as the world does when the vehicle enters it.
    void register_ladder(c_scene_vehicle_component_ladder& block)
    {
        // The run is given in the body's space: a block at voxel 4 starts at 4 * 0.25 = 1 m along
        // x, less the centre of mass. It ends 0.5 m higher.
        const mm_vec3_f64 base = {block.voxel_position.x * 0.25 - block.body->center_of_mass.x,
                                  block.voxel_position.y * 0.25 - block.body->center_of_mass.y,
                                  block.voxel_position.z * 0.25 - block.body->center_of_mass.z};
        mm_mat3 frame;
        math_mat3_rotation_x(frame, -1.5707963267948966f);
        block.ladder_record = ladders.add(block.body->physics_object, base, {base.x, base.y + 0.5, base.z}, frame);
    }
};

TEST_F(character_seat_fixture, a_free_character_sits_at_the_seat_point_held_by_a_fixed_constraint)
{
    for (bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        host_flag flag(host);
        // Turned on purpose: a placement that ignored the block's rotation would put the character
        // 0.45 m along y instead of along z.
        spawn_blocks({"seat"}, true);
        auto* seat = block<c_scene_vehicle_component_seat>(0);
        ASSERT_NE(seat, nullptr);
        ASSERT_EQ(seat->rotation[5], 1) << "the turned block is spawned turned";
        c_scene_object_character& pilot = survivor({0.0, 1.0, 0.0}, true);
        // Both values are set so that it can be seen that sitting down clears them.
        pilot.climb_ticks = 12;
        pilot.is_crouched = true;

        ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
        expect_near(position_of(pilot), seat_world_point(*seat, {0.0f, 0.45f, 0.0f}), 1e-5);
        EXPECT_EQ(pilot.seat, seat);
        EXPECT_EQ(pilot.attachment_state, character_attachment_seated);
        EXPECT_EQ(pilot.impact_grace_ticks, 20);
        EXPECT_EQ(pilot.climb_ticks, 0u);
        EXPECT_FALSE(pilot.is_crouched);
        EXPECT_EQ(pilot.physics_user.reserved, 1u) << "radars see the seated state";
        EXPECT_EQ(seat->seated_character, &pilot);
        EXPECT_EQ(seat->seated_peer_id, 2);
        EXPECT_EQ(seat->seated_object_id, int32_t(pilot.owner_record->id));
        // The record mirrors the live link by ids and voxel instead of pointers, so the two have
        // to agree after each sit.
        const c_vehicle_attachment& saved = pilot.owner_record->attach_state.vehicle_seat;
        EXPECT_TRUE(saved.is_attached);
        EXPECT_EQ(saved.vehicle_id, vehicle->vehicle_id);
        EXPECT_EQ(saved.body_index, 0u);
        EXPECT_EQ(saved.voxel_position.x, 0);
        ASSERT_NE(seat->seat_constraint, nullptr);
        // The seat's side is the first object and the occupant the second; the harness and
        // creature tests read the ends in the same order.
        EXPECT_EQ(seat->seat_constraint->object_a, seat->body->physics_object);
        EXPECT_EQ(seat->seat_constraint->object_b, pilot.capsule);

        // Held, the character does not fall out of the seat.
        scene.apply_queued_events();
        ASSERT_NE(seat->seat_constraint->constraint, nullptr);
        for (int i = 0; i < 30; ++i)
            scene.step();
        // The seat point is worked out again because the vehicle has moved during the steps. The
        // wider tolerance leaves room for the solver, which holds a constraint only approximately.
        expect_near(position_of(pilot), seat_world_point(*seat, {0.0f, 0.45f, 0.0f}), 0.05);
        character_leave_seat(scene, pilot);
    }
}

TEST_F(character_seat_fixture, a_taken_seat_refuses_and_sitting_again_is_a_first_sit)
{
    spawn_blocks({"seat"});
    auto* seat = block<c_scene_vehicle_component_seat>(0);
    c_scene_object_character& pilot = survivor({0.0, 1.0, 0.0});
    c_scene_object_character& other = survivor({2.0, 1.0, 0.0});
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    // Kept to show that a refused sit does not replace the constraint of the one who is seated.
    mm_physics_constraint* first = seat->seat_constraint;

    // A stale attachment, as from a save or a peer.
    other.owner_record->attach_state.vehicle_seat = pilot.owner_record->attach_state.vehicle_seat;
    // A refusal has to wipe the newcomer's saved attachment as well; otherwise its record would go
    // on naming a seat that another character holds.
    EXPECT_FALSE(character_sit_in_seat(scene, other, *seat));
    EXPECT_FALSE(other.owner_record->attach_state.vehicle_seat.is_attached);
    EXPECT_EQ(other.owner_record->attach_state.vehicle_seat.vehicle_id, 0u);
    EXPECT_EQ(other.seat, nullptr);
    EXPECT_EQ(other.attachment_state, character_attachment_none);
    EXPECT_EQ(seat->seated_character, &pilot);
    EXPECT_EQ(seat->seat_constraint, first);

    c_scene_object_creature dog;
    EXPECT_FALSE(creature_sit_in_seat_component(scene, dog, *seat)) << "a creature is refused too";

    // The seat is taken, but by the same character, so this is not refused. The earlier sit is
    // undone and a full new one made, with fresh links and a fresh constraint.
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    EXPECT_EQ(seat->seated_character, &pilot);
    EXPECT_EQ(pilot.attachment_state, character_attachment_seated);
    EXPECT_TRUE(pilot.owner_record->attach_state.vehicle_seat.is_attached);
    EXPECT_NE(seat->seat_constraint, nullptr);
    scene.apply_queued_events();
    // An old constraint left in the scene would make this 2, although the seat points at only one.
    EXPECT_EQ(fixed_on(seat->body->physics_object), 1u) << "the old constraint went with the old sit";
    expect_near(position_of(pilot), seat_world_point(*seat, {0.0f, 0.45f, 0.0f}), 1e-5);
}

TEST_F(character_seat_fixture, only_the_exact_bed_name_makes_a_bed)
{
    spawn_blocks({"seat_bed"});
    auto* bed = block<c_scene_vehicle_component_seat>(0);
    c_scene_object_character& sleeper = survivor({0.0, 1.0, 0.0});
    component_definition& row = *definition("seat_bed");
    // The row belongs to the loaded definitions, so its name is put back at the end of the test.
    const mm_string kept = row.name;
    // A capital letter and a longer name with the right beginning both fail, so the comparison is
    // by case and over the whole name.
    for (const auto& [name, is_bed] : {std::pair{"seat_bed", true}, {"Seat_bed", false}, {"seat_bed_x", false}})
    {
        row.name = mm_string(name);
        ASSERT_TRUE(character_sit_in_seat(scene, sleeper, *bed)) << name;
        EXPECT_EQ(sleeper.is_in_bed, is_bed) << name;
        // Leaving resets the flag, so each round starts with false and a true can come only from
        // its own sit.
        character_leave_seat(scene, sleeper);
        EXPECT_FALSE(sleeper.is_in_bed) << name;
    }
    row.name = kept;
}

TEST_F(character_seat_fixture, grips_survive_a_hanging_seat_and_any_other_seat_releases_them)
{
    spawn_blocks({"seat_harness", "seat", "handle", "handle"});
    auto* harness = block<c_scene_vehicle_component_seat>(0);
    auto* seat = block<c_scene_vehicle_component_seat>(4);
    auto* right = block<c_scene_vehicle_component_handle>(8);
    auto* left = block<c_scene_vehicle_component_handle>(12);
    ASSERT_NE(harness->hanging_body, nullptr) << "the harness hangs on its own body";
    c_scene_object_character& climber = survivor({0.0, 1.0, 0.0});
    // Each hand takes a different handle, because one handle can hold only one hand of a
    // character.
    character_grab_handle_grip_1(scene, climber, *right);
    character_grab_handle_grip_2(scene, climber, *left);

    ASSERT_TRUE(character_sit_in_seat(scene, climber, *harness));
    EXPECT_EQ(climber.right_handle, right);
    EXPECT_EQ(climber.left_handle, left);
    ASSERT_NE(harness->seat_constraint, nullptr);
    // A harness moves apart from the vehicle's body, so a constraint to seat->body would pin the
    // character while the harness swings.
    EXPECT_EQ(harness->seat_constraint->object_a, harness->hanging_body) << "held by the swinging body";

    // The character goes from seat to seat without a leave call, so this one call has to free the
    // harness, take the new seat and open both hands.
    ASSERT_TRUE(character_sit_in_seat(scene, climber, *seat));
    EXPECT_EQ(harness->seated_character, nullptr) << "the harness was left first";
    EXPECT_EQ(climber.right_handle, nullptr);
    EXPECT_EQ(climber.left_handle, nullptr);
    // The handles' lists are checked as well as the character's pointers, since a holder left
    // behind would point at someone who no longer grips.
    EXPECT_TRUE(right->holders.empty());
    EXPECT_TRUE(left->holders.empty());
    EXPECT_FALSE(climber.owner_record->attach_state.vehicle_handle_right.is_attached);
}

TEST_F(character_seat_fixture, getting_up_places_by_peer_and_a_ragdoll_stays)
{
    const mm_vec3_f64 elsewhere = {1.0, 30.0, 2.0};
    for (int c = 0; c < 3; ++c)
    {
        // Round 0 is a host, round 1 a client, and round 2 a host whose character is a ragdoll.
        const bool host = c != 1;
        const bool ragdoll = c == 2;
        SCOPED_TRACE(c);
        host_flag flag(host);
        // Off the body's centre of mass, the seat's speed depends on the body's turn.
        spawn_blocks({"handle", "seat"});
        auto* seat = block<c_scene_vehicle_component_seat>(4);
        c_scene_object_character& pilot = survivor({0.0, 1.0, 0.0});
        ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
        scene.apply_queued_events();
        // The vehicle under way, as the last physics step left it.
        mm_physics_scene_object& body = *seat->body->physics_object;
        // Written straight into the body with no step after it, so these speeds are still there
        // when the character gets up.
        body.linear_velocity = {1.0f, -4.0f, 2.0f};
        body.angular_velocity = {0.0f, 0.5f, 0.0f};
        const mm_vec3_f64 lever = {seat->voxel_position.x * 0.25 - seat->body->center_of_mass.x,
                                   seat->voxel_position.y * 0.25 - seat->body->center_of_mass.y,
                                   seat->voxel_position.z * 0.25 - seat->body->center_of_mass.z};
        // The lever is turned into world axes but not moved, because the velocity query takes an
        // offset from the body's centre, not a world position.
        const mm_vec3_f64 r = math_mat4_f64_rotate_vec3(body.get_transform(), lever);
        const mm_vec3 v = body.get_velocity_at_point({float(r.x), float(r.y), float(r.z)});
        // With a turn of 0.5 about y, the speed along z is 2 - 0.5 * r.x. The difference passes
        // 0.1 only if the seat lies more than 0.2 m from the centre along x; without that, a drift
        // taken from the body's own speed would pass unnoticed.
        ASSERT_GT(std::abs(v.z - 2.0f), 0.1f) << "the seat's lever turns with the body";

        // The crouched capsule away from the seat tells the host's placement from the client's.
        mm_mat4_f64 away;
        math_mat4_f64_translation(away) = elsewhere;
        scene.set_transform(pilot.capsule_crouched, away);
        if (ragdoll)
            pilot.ragdoll_bodies.push_back({});
        // This and the seat point are read before the character leaves: the first is where a
        // ragdoll has to stay, the second where a client has to put the character.
        const mm_vec3_f64 before = math_mat4_f64_translation(pilot.transform);
        const mm_vec3_f64 seat_point = seat_world_point(*seat, {0.0f, 0.45f, 0.0f});
        character_leave_seat(scene, pilot);

        // Getting up carries the character on by a sixtieth of a second at the seat's speed: -4
        // m/s along y gives about -0.067 m. On the host the height is then 30 + 0.45 - 0.067 =
        // 30.383.
        const mm_vec3_f64 drift = {v.x / 60.0, v.y / 60.0, v.z / 60.0};
        mm_vec3_f64 expected = before;
        if (!ragdoll && host)
            expected = {elsewhere.x + drift.x, elsewhere.y + 0.45 + drift.y, elsewhere.z + drift.z};
        else if (!ragdoll)
            expected = {seat_point.x + drift.x, seat_point.y + drift.y, seat_point.z + drift.z};
        expect_near(math_mat4_f64_translation(pilot.transform), expected, 1e-4);
        EXPECT_EQ(pilot.is_crouched, !ragdoll) << "gets up crouched";
        EXPECT_EQ(pilot.attachment_state, character_attachment_none);
        EXPECT_EQ(pilot.seat, nullptr);
        EXPECT_EQ(pilot.physics_user.reserved, 0u);
        EXPECT_EQ(seat->seated_character, nullptr);
        // -1 marks an empty seat for both the peer and the object.
        EXPECT_EQ(seat->seated_peer_id, -1);
        EXPECT_EQ(seat->seated_object_id, -1);
        EXPECT_EQ(seat->seat_constraint, nullptr);
        EXPECT_FALSE(pilot.owner_record->attach_state.vehicle_seat.is_attached);
        EXPECT_EQ(pilot.physics_dynamic, 1) << "full mass again";
        // The empty ragdoll entry only made the character count as a ragdoll, so it is taken out
        // before TearDown destroys the physics.
        pilot.ragdoll_bodies.clear();
    }
}

TEST_F(character_seat_fixture, a_creature_sits_and_leaves_by_its_seat_points)
{
    host_flag flag(true);
    spawn_blocks({"seat"});
    auto* seat = block<c_scene_vehicle_component_seat>(0);
    creature_type_info species;
    // Radius, size and size factor all differ, so a formula that used the wrong one would give
    // another height.
    species.body_radius = 0.5f;
    species.size_factor = 0.8f;
    c_scene_object_creature dog;
    dog.type_info = &species;
    dog.size = 2.0f;
    dog.object_id = 55;
    // The creature's own physics comes with its subsystem; a capsule stands for its body.
    creature_body = scene.create_capsule({0.0, 1.0, 0.0}, 0.3f, 0.6f, 20.0f, 0, 0, false, true, physics_axis_y);
    // The fixture keeps the capsule too, because dog is a local and is gone by the time TearDown
    // destroys the body.
    dog.body = creature_body;
    scene.apply_queued_events();

    ASSERT_TRUE(creature_sit_in_seat_component(scene, dog, *seat));
    EXPECT_EQ(seat->seated_creature, &dog);
    EXPECT_EQ(seat->seated_object_id, 55);
    // The mode is 4 while seated and must be 0 again after leaving.
    EXPECT_EQ(dog.physics_mode, 4u);
    // 0.5 * 2 = 1, so the creature sits at 0.45 - 0.08 + 1 = 1.37 above the seat frame's origin
    // and 0.1 back along its z.
    const float j = 0.5f * 2.0f;
    const mm_vec3_f64 sat = seat_world_point(*seat, {0.0f, 0.45f - 0.08f + j, -0.1f});
    expect_near(math_mat4_f64_translation(dog.transform), sat, 1e-5);
    // The creature's own transform and its physics body are moved separately, so both are
    // compared.
    expect_near(math_mat4_f64_translation(creature_body->get_transform()), sat, 1e-5);
    ASSERT_NE(seat->seat_constraint, nullptr);
    EXPECT_EQ(seat->seat_constraint->object_b, creature_body);
    EXPECT_FALSE(character_sit_in_seat(scene, survivor({0.0, 1.0, 0.0}), *seat)) << "a creature takes the seat";

    // The lift comes from size_factor alone: 0.8 / 2 = 0.4. The creature's own size of 2 has no
    // part in it.
    creature_leave_seat_component(scene, dog);
    // Not moving yet: getting up lifts it by half its species size.
    expect_near(math_mat4_f64_translation(dog.transform), {sat.x, sat.y + 0.4, sat.z}, 1e-5);
    EXPECT_EQ(seat->seated_creature, nullptr);
    EXPECT_EQ(seat->seat_constraint, nullptr);
    EXPECT_EQ(dog.seat, nullptr);
    EXPECT_EQ(dog.physics_mode, 0u);
}

TEST_F(character_seat_fixture, a_seat_on_a_body_without_physics_takes_its_occupant_unheld)
{
    // This group is not spawned into the scene, so its body has no physics object. TearDown walks
    // the container and does not reach it, which is why the pilot has to leave before the test
    // ends.
    c_scene_vehicle_group loose;
    c_scene_vehicle_body& body = *loose.add_body(1);
    auto* seat = static_cast<c_scene_vehicle_component_seat*>(place(body, "seat", {0, 0, 0}));
    ASSERT_NE(seat, nullptr);
    c_scene_object_character& pilot = survivor({5.0, 1.0, 5.0});
    const mm_vec3_f64 before = math_mat4_f64_translation(pilot.transform);
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    EXPECT_EQ(seat->seated_character, &pilot);
    EXPECT_EQ(pilot.seat, seat);
    EXPECT_EQ(seat->seat_constraint, nullptr);
    // Without a physics body there is no world point for the seat, so the links are made but the
    // character stays where it was.
    expect_near(math_mat4_f64_translation(pilot.transform), before);

    character_leave_seat(scene, pilot);
    EXPECT_EQ(seat->seated_character, nullptr) << "no physics does not keep it seated";
    EXPECT_EQ(pilot.seat, nullptr);
    EXPECT_EQ(pilot.attachment_state, character_attachment_none);
}

TEST_F(character_seat_fixture, emptying_a_vehicle_frees_everyone_and_everything_fixed_to_it)
{
    // The door gets its moving leaf on the host, and the second charge needs that leaf.
    host_flag flag(true);
    spawn_blocks({"seat", "ladder_small", "handle", "door"});
    auto* seat = block<c_scene_vehicle_component_seat>(0);
    auto* ladder = block<c_scene_vehicle_component_ladder>(4);
    auto* handle = block<c_scene_vehicle_component_handle>(8);
    auto* door = block<c_scene_vehicle_component_door>(12);
    ASSERT_NE(ladder, nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->leaf, nullptr) << "the host's door has its moving leaf";
    // Attaching reads the block's ladder record, so the run has to be registered first.
    register_ladder(*ladder);
    c_scene_vehicle_body& body = *seat->body;

    c_scene_object_character& pilot = survivor({0.0, 30.0, 0.0});
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    c_scene_object_character& climber = survivor({4.0, 30.0, 0.0});
    character_attach_to_ladder(scene, climber, ladder, nullptr);
    ASSERT_EQ(ladder->ladder_record->climbers.size(), 1u);
    c_scene_object_character& right = survivor({8.0, 30.0, 0.0});
    c_scene_object_character& both = survivor({10.0, 30.0, 0.0});
    c_scene_object_character& stale = survivor({12.0, 30.0, 0.0});
    character_grab_handle_grip_1(scene, right, *handle);
    character_grab_handle_grip_2(scene, both, *handle);
    // This character is in the handle's list but has no handle pointer of its own, so a release
    // that goes by the character's hands would miss it.
    handle->holders.push_back(&stale);

    const mm_vec3_f64 body_at = math_mat4_f64_translation(body.physics_object->get_transform());
    // One charge sits 2 m above the body and the other 3 m to the side as well, so the two boxes
    // do not touch.
    c_scene_object_movable& on_body = charge_at({body_at.x, body_at.y + 2.0, body_at.z});
    c_scene_object_movable& on_door = charge_at({body_at.x + 3.0, body_at.y + 2.0, body_at.z});
    // With the flag false the charge is fixed to the body and the voxel is not needed. With true
    // the voxel picks a component, here the door.
    attach_object_to_vehicle(vehicle, body.unique_id, false, {}, scene, on_body);
    attach_object_to_vehicle(vehicle, body.unique_id, true, door->voxel_position, scene, on_door);
    ASSERT_NE(on_body.attach_constraint, nullptr);
    ASSERT_NE(on_door.attach_constraint, nullptr);
    EXPECT_EQ(on_body.attach_constraint->object_b, body.physics_object);
    EXPECT_EQ(on_door.attach_constraint->object_b, door->leaf) << "the charge follows the door's leaf";
    EXPECT_EQ(on_body.attached_vehicle, vehicle);
    // The body lists both charges, including the one fixed to the leaf, so that emptying the
    // vehicle can find them from one place.
    ASSERT_EQ(body.attached_objects.size(), 2u);

    // Fixed, the charge does not fall.
    scene.apply_queued_events();
    for (int i = 0; i < 20; ++i)
        scene.step();
    // Charge and body are both read after the steps. The vehicle falls too, so what has to last is
    // the 2 m between them, not a height in the world.
    const mm_vec3_f64 held = math_mat4_f64_translation(on_body.body->get_transform());
    const mm_vec3_f64 body_now = math_mat4_f64_translation(body.physics_object->get_transform());
    expect_near(held, {body_now.x, body_now.y + 2.0, body_now.z}, 0.05);

    // One call must undo the seat, the ladder, the handles and the charges. Pointers and lists are
    // checked at once, the scene's constraints after the queue below.
    vehicle_unseat_all_characters(scene, *vehicle);
    EXPECT_EQ(seat->seated_character, nullptr);
    EXPECT_EQ(seat->seat_constraint, nullptr);
    EXPECT_EQ(pilot.seat, nullptr);
    EXPECT_TRUE(ladder->ladder_record->climbers.empty());
    EXPECT_EQ(climber.ladder, nullptr);
    EXPECT_EQ(climber.ladder_slider, nullptr);
    EXPECT_TRUE(handle->holders.empty()) << "the stale holder entry went too";
    EXPECT_EQ(right.right_handle, nullptr);
    EXPECT_EQ(both.left_handle, nullptr);
    EXPECT_TRUE(body.attached_objects.empty());
    for (c_scene_object_movable* charge : {&on_body, &on_door})
    {
        EXPECT_EQ(charge->attach_constraint, nullptr);
        EXPECT_EQ(charge->attached_vehicle, nullptr);
        // UINT32_MAX stands for none, because 0 is a usable body number, as in the record
        // charge_at fills in.
        EXPECT_EQ(charge->attached_body_id, UINT32_MAX);
        EXPECT_EQ(charge->owner_record->bomb_vehicle_id, UINT32_MAX) << "the record no longer names the vehicle";
        EXPECT_EQ(charge->owner_record->bomb_unique_id, UINT32_MAX);
        EXPECT_FALSE(charge->owner_record->bomb_component);
        // charge_at set this voxel to (1, 2, 3), so a y of 0 shows that it was cleared.
        EXPECT_EQ(charge->owner_record->bomb_component_voxel.y, 0);
    }
    scene.apply_queued_events();
    for (auto& character : characters)
        EXPECT_EQ(held_by(*character), 0u);
    uint32_t sliders = 0;
    // A slider can outlive the climber's pointer to it, so the scene's list is searched by
    // capsule.
    for (const mm_physics_constraint* slider : scene.slider_constraints)
        sliders += slider->object_a == climber.capsule ? 1u : 0u;
    EXPECT_EQ(sliders, 0u);
    EXPECT_EQ(fixed_on(on_body.body), 0u);
    EXPECT_EQ(fixed_on(on_door.body), 0u);
    for (int i = 0; i < 20; ++i)
        scene.step();
    // held was read before the release, so the drop is measured from where the constraint last
    // kept the charge.
    EXPECT_LT(math_mat4_f64_translation(on_body.body->get_transform()).y, held.y - 0.2) << "freed, it falls";
}

TEST_F(character_seat_fixture, the_container_empties_a_vehicle_before_it_leaves_the_world)
{
    spawn_blocks({"seat"});
    auto* seat = block<c_scene_vehicle_component_seat>(0);
    // The pilot outlives the vehicle, so a seat pointer left in it would point into a vehicle that
    // has gone.
    c_scene_object_character& pilot = survivor({0.0, 30.0, 0.0});
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));

    c_world_vehicle_characters world_characters;
    vehicle_remove_from_world_args remove;
    remove.resources = &resources;
    remove.scene = &scene;
    remove.radios = &world.radios;
    // This is the removal's way to the occupants: the container itself must have them unseated, as
    // the test makes no such call.
    remove.characters = &world_characters;
    // From here on the test reads only the pilot, the container and the scene, and no longer the
    // seat or the vehicle.
    container.remove_vehicle(vehicle->vehicle_id, remove);
    EXPECT_TRUE(container.entries.empty());
    EXPECT_EQ(pilot.seat, nullptr);
    EXPECT_EQ(pilot.attachment_state, character_attachment_none);
    EXPECT_FALSE(pilot.owner_record->attach_state.vehicle_seat.is_attached);
    scene.apply_queued_events();
    // The pilot's capsule is still in the scene, so a constraint to the removed body could still
    // be found here.
    EXPECT_EQ(held_by(pilot), 0u);
}

// A client puts its seated character back at the seat point each tick; the host's
// constraint does that work, so the host does not move it, and a ragdoll stays.
TEST_F(character_seat_fixture, a_client_places_its_seated_character_at_the_seat_point)
{
    for (bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        host_flag flag(host);
        spawn_blocks({"seat"}, true);
        auto* seat = block<c_scene_vehicle_component_seat>(0);
        ASSERT_NE(seat, nullptr);
        c_scene_object_character& pilot = survivor({0.0, 1.0, 0.0}, true);
        ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
        scene.apply_queued_events();
        const mm_vec3_f64 away = {40.0, 60.0, 40.0};
        // Moves the seated character far off, so that a call that puts it back can be told from
        // one that does nothing.
        pilot.set_position(&scene, away.x, away.y, away.z);
        scene.apply_queued_events();

        // No physics step runs between the move and the check. On the host the constraint
        // therefore cannot pull the capsule back, and any change read below comes from this call.
        character_follow_seat_on_client(scene, pilot);
        scene.apply_queued_events();
        if (host)
            expect_near(position_of(pilot), away, 1e-9);
        else
            expect_near(position_of(pilot), seat_world_point(*seat, {0.0f, 0.45f, 0.0f}), 1e-5);
        character_leave_seat(scene, pilot);
    }
}

} // namespace
