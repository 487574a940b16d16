#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/body/physics/vehicle_contact_records.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "tests/support/flat_world.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/host_flag.h"
#include "tests/support/vehicle_body_fixtures.h"
#include "tests/support/vehicle_group_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

// A block that reports what the test says it touched.
struct contact_block : c_scene_vehicle_component_water
{
    vehicle_impact_group group;
    vehicle_value_contact_list contacts;
    const vehicle_impact_group* get_impact_group() const override { return &group; }
    const vehicle_value_contact_list* get_value_contacts() const override { return &contacts; }
};

// A local peer and a remote one with this tick's update, and a remote one without.
struct test_peers
{
    test_peers()
    {
        for (int i = 0; i < 3; ++i)
            list.push_back_owned(new c_network_peer);
        list.get(0)->is_local = true;
        list.get(0)->current_update = &local_update;
        list.get(1)->current_update = &remote_update;
    }

    // The damage amounts one peer's update holds, in order.
    static std::vector<float> damage(const c_network_message_server_to_client_update& update, uint32_t character)
    {
        std::vector<float> amounts;
        for (const c_server_to_client_event* event : update.events.events)
            if (const auto* hit = dynamic_cast<const c_server_to_client_event_damage_character*>(event))
            {
                EXPECT_EQ(hit->character_id, character);
                amounts.push_back(hit->amount);
            }
        return amounts;
    }

    c_network_message_server_to_client_update local_update;
    c_network_message_server_to_client_update remote_update;
    mm_queue_owned<c_network_peer> list;
};

class vehicle_interactions : public test_generated_definitions
{
protected:
    vehicle_interactions()
    {
        scene.create_world(nullptr, nullptr);
        scene.apply_queued_events();
        math_mat4_f64_translation(place) = {0.0, 20.0, 0.0};
        args.scene = &scene;
        args.resources = &resources;
        args.world = &world.services;
        args.peers = &peers.list;
        args.host = true;
    }
    ~vehicle_interactions() override
    {
        for (c_vehicle_local_container_entry* entry : container.entries)
            if (entry->group != nullptr)
                for (c_scene_vehicle_body* body : entry->group->bodies)
                    if (body->physics_object != nullptr && body->tick_task != nullptr)
                        body->remove_from_world(resources, scene, nullptr);
        scene.apply_queued_events();
    }

    c_scene_vehicle_group& spawn(uint32_t vehicle_id,
                                 int32_t state = c_vehicle_local_container_entry::state_spawned)
    {
        c_vehicle_local_container_entry* entry = container.create_entry(vehicle_id, place, mm_string(""), {}, false,
                                                                         0, false, false, mm_string(""), true, false);
        entry->state = state;
        entry->group->vehicle_id = vehicle_id;
        return *entry->group;
    }

    // A spawned vehicle of one body without physics, whose block reports contacts from the
    // given list of its body (0 impact groups, 1 and 2 the push lists, 3 strikes).
    contact_block& contact_source(uint32_t list)
    {
        c_scene_vehicle_body& body = *spawn(next_id++).add_body(1);
        blocks.push_back(std::make_unique<contact_block>());
        body.phase_lists.container_lists[list].push_back(blocks.back().get());
        return *blocks.back();
    }

    // One body holding a generated block, with its hull and rigid body.
    c_scene_vehicle_body& physical_body(c_scene_vehicle_group& group)
    {
        c_scene_vehicle_body& body = *group.add_body(++group.bodies_id);
        EXPECT_TRUE(body.add_component(make_test_component(*block, {0, 0, 0}).release()));
        mm_queue<mm_vec3_s32> fill;
        body.hull.build(body.components, body.dynamic_components, body.voxel_map, body.door_seals, body.turrets, fill);
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        collision_voxel_set set;
        body.collect_collision_voxels(set);
        set.merge_regions();
        body.create_physics(scene, set, place);
        scene.apply_queued_events();
        return body;
    }

    void apply_contacts(bool host) { container.apply_contacts(scene, &world.services, &peers.list, host); }

    std::unique_ptr<component_definition> block = load("01_block");
    mm_physics_scene scene;
    c_resource_manager_deferred resources;
    flat_world world;
    mm_mat4_f64 place;
    c_vehicle_local_container container;
    vehicle_container_tick_args args;
    test_peers peers;
    std::vector<std::unique_ptr<contact_block>> blocks;
    uint32_t next_id = 1;
};

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();

} // namespace

// A character's impact value drops to −10000 k², k growing from 0 at 2 m/s to 1 at 10 m/s;
// only the right reference id counts, the first one for a free character and the second
// for a flagged one, and only a part whose mask bit is set.
TEST_F(vehicle_interactions, impacts_on_characters_follow_speed_ids_and_mask)
{
    struct row
    {
        const char* name;
        float speed;
        uint32_t ids[2];
        uint8_t flag;
        bool seated;
        uint32_t contact_id;
        uint32_t bit;
        uint32_t mask;
        float before;
        float after;
    };
    const row rows[] = {
        {"at 2 m/s k is 0", 2.0f, {1, 2}, 0, false, 1, 0, 1, 5.0f, 0.0f},
        {"at 2 m/s a lower value stays", 2.0f, {1, 2}, 0, false, 1, 0, 1, -3.0f, -3.0f},
        {"at 10 m/s", 10.0f, {1, 2}, 0, false, 1, 0, 1, 5.0f, -10000.0f},
        {"beyond 10 m/s", 50.0f, {1, 2}, 0, false, 1, 0, 1, 5.0f, -10000.0f},
        {"backwards", -10.0f, {1, 2}, 0, false, 1, 0, 1, 5.0f, -10000.0f},
        {"halfway", 6.0f, {1, 2}, 0, false, 1, 0, 1, 0.0f, -2500.0f},
        {"a lower value stays", 6.0f, {1, 2}, 0, false, 1, 0, 1, -9000.0f, -9000.0f},
        {"speed not a number", nan_value, {1, 2}, 0, false, 1, 0, 1, 5.0f, 0.0f},
        {"first id while flagged", 10.0f, {1, 2}, 1, false, 1, 0, 1, 5.0f, 5.0f},
        {"first id while seated", 10.0f, {1, 2}, 0, true, 1, 0, 1, 5.0f, 5.0f},
        {"second id while flagged", 10.0f, {1, 2}, 1, false, 2, 0, 1, 5.0f, -10000.0f},
        {"second id while free", 10.0f, {1, 2}, 0, false, 2, 0, 1, 5.0f, 5.0f},
        {"both ids alike", 10.0f, {1, 1}, 0, false, 1, 0, 1, 5.0f, 5.0f},
        {"another id", 10.0f, {1, 2}, 0, false, 3, 0, 1, 5.0f, 5.0f},
        {"mask bit clear", 10.0f, {1, 2}, 0, false, 1, 3, 0xFFFFFFF7u, 5.0f, 5.0f},
        {"highest mask bit", 10.0f, {1, 2}, 0, false, 1, 31, 0x80000000u, 5.0f, -10000.0f},
        {"bit past the mask", 10.0f, {1, 2}, 0, false, 1, 32, 0xFFFFFFFFu, 5.0f, 5.0f},
    };
    const c_scene_vehicle_component_seat* seat = reinterpret_cast<const c_scene_vehicle_component_seat*>(&rows);
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        container.entries.clear();
        mm_physics_scene_object other(1.0f, {0.0, 0.0, 0.0}, 0, 0);
        vehicle_character_contact_record character;
        character.reference_ids[0] = r.ids[0];
        character.reference_ids[1] = r.ids[1];
        character.flag = r.flag;
        character.seat = r.seated ? seat : nullptr;
        character.impact_value = r.before;
        world.characters.owners.clear();
        world.characters.set_owner(other, {c_vehicle_world_characters::kind_character, &character, nullptr});
        contact_block& source = contact_source(0);
        source.group.speed = r.speed;
        source.group.mask = r.mask;
        source.group.contacts.push_back({r.bit, &other, r.contact_id});

        apply_contacts(true);
        EXPECT_EQ(character.impact_value, r.after);
        EXPECT_EQ(character.push_value, 0.0f);
    }
}

// Hits on something a character carries damage the character: 1000 k² for an impact,
// 0.016 of the value for a strike, sent by the host to every peer with an update this tick
// and never by a peer that does not host, nor for a record that ignores hits.
TEST_F(vehicle_interactions, damage_through_linked_objects_only_on_the_host)
{
    mm_physics_scene_object other(1.0f, {0.0, 0.0, 0.0}, 0, 0);
    vehicle_character_link_record link;
    link.reference_id = 4;
    link.character_id = 77;
    world.characters.set_owner(other, {c_vehicle_world_characters::kind_character_link, nullptr, &link});

    contact_block& fast = contact_source(0);
    fast.group.speed = 10.0f;
    fast.group.mask = 1;
    fast.group.contacts.push_back({0, &other, 9});
    contact_block& slow = contact_source(0);
    slow.group.speed = 2.0f;
    slow.group.mask = 1;
    slow.group.contacts.push_back({0, &other, 9});
    contact_block& strike = contact_source(3);
    strike.contacts.push_back({&other, 9, 500.0f});
    strike.contacts.push_back({&other, 9, nan_value});

    // A vehicle that is still loading is not touched.
    spawn(50, c_vehicle_local_container_entry::state_loading).add_body(1)->phase_lists.impact_groups().push_back(&fast);

    apply_contacts(false);
    EXPECT_TRUE(test_peers::damage(peers.remote_update, 77).empty());

    apply_contacts(true);
    const std::vector<float> expected = {1000.0f, 0.0f, 500.0f * 0.016f};
    EXPECT_EQ(test_peers::damage(peers.remote_update, 77), expected);
    EXPECT_EQ(test_peers::damage(peers.local_update, 77), expected);
    EXPECT_EQ(link.push_value, 0.0f);

    link.ignore = 1;
    const size_t before = test_peers::damage(peers.remote_update, 77).size();
    apply_contacts(true);
    EXPECT_EQ(test_peers::damage(peers.remote_update, 77).size(), before);
}

// Pushes set a character's push value (strikes its impact value) to minus the contact's
// value when the id is either of its two, the first only while it is free; an object
// linked to a character takes pushes that name its own id, unless it ignores them.
TEST_F(vehicle_interactions, pushes_and_strikes)
{
    struct row
    {
        const char* name;
        uint32_t list;
        uint32_t kind;
        uint8_t flag;
        bool seated;
        uint8_t ignore;
        uint32_t contact_id;
        float push;
        float impact;
    };
    const row rows[] = {
        {"first push list, first id, free", 1, 2, 0, false, 0, 1, -3.0f, 0.0f},
        {"second push list, second id", 2, 2, 0, false, 0, 2, -3.0f, 0.0f},
        {"first id while seated", 1, 2, 0, true, 0, 1, 0.0f, 0.0f},
        {"first id while flagged", 2, 2, 1, false, 0, 1, 0.0f, 0.0f},
        {"second id while flagged", 1, 2, 1, true, 0, 2, -3.0f, 0.0f},
        {"another id", 1, 2, 0, false, 0, 3, 0.0f, 0.0f},
        {"strike, first id, free", 3, 2, 0, false, 0, 1, 0.0f, -3.0f},
        {"strike, first id while seated", 3, 2, 0, true, 0, 1, 0.0f, 0.0f},
        {"linked object, its id", 1, 12, 0, false, 0, 1, -3.0f, 0.0f},
        {"linked object, another id", 2, 12, 0, false, 0, 2, 0.0f, 0.0f},
        {"linked object ignoring", 1, 12, 0, false, 1, 1, 0.0f, 0.0f},
    };
    const c_scene_vehicle_component_seat* seat = reinterpret_cast<const c_scene_vehicle_component_seat*>(&rows);
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        container.entries.clear();
        mm_physics_scene_object other(1.0f, {0.0, 0.0, 0.0}, 0, 0);
        vehicle_character_contact_record character;
        character.reference_ids[0] = 1;
        character.reference_ids[1] = 2;
        character.flag = r.flag;
        character.seat = r.seated ? seat : nullptr;
        vehicle_character_link_record link;
        link.reference_id = 1;
        link.ignore = r.ignore;
        world.characters.owners.clear();
        if (r.kind == c_vehicle_world_characters::kind_character)
            world.characters.set_owner(other, {r.kind, &character, nullptr});
        else
            world.characters.set_owner(other, {r.kind, nullptr, &link});
        contact_block& source = contact_source(r.list);
        source.contacts.push_back({&other, r.contact_id, 3.0f});
        // Not a number never reaches a character.
        source.contacts.push_back({&other, r.contact_id, nan_value});

        apply_contacts(true);
        const float push = r.kind == c_vehicle_world_characters::kind_character ? character.push_value : link.push_value;
        EXPECT_EQ(push, r.push);
        EXPECT_EQ(character.impact_value, r.impact);
    }
}

// A push reaches the body it names, limited to 150 times the object's scale; a body index
// past the count, a vehicle still loading or an unknown vehicle gets nothing.
TEST_F(vehicle_interactions, body_impulses)
{
    struct target
    {
        uint32_t vehicle_id;
        uint32_t body_index;
        int32_t state;
        float push;
        bool moves;
    };
    const target targets[] = {
        {1, 0, c_vehicle_local_container_entry::state_spawned, 1.0e6f, true},
        {2, 0, c_vehicle_local_container_entry::state_spawned, 1500.0f, true},
        {3, 1, c_vehicle_local_container_entry::state_spawned, 1500.0f, false},
        {4, 0, c_vehicle_local_container_entry::state_loading, 1500.0f, false},
        {5, 0, c_vehicle_local_container_entry::state_requested, 1500.0f, true},
    };
    std::vector<mm_physics_scene_object*> boxes;
    for (const target& t : targets)
    {
        c_scene_vehicle_body& body = *spawn(t.vehicle_id, t.state).add_body(1);
        body.physics_object =
            scene.create_box({100.0 * t.vehicle_id, 50.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, false, true);
        boxes.push_back(body.physics_object);
    }
    scene.apply_queued_events();
    for (const target& t : targets)
        container.apply_body_impulse(scene, t.vehicle_id, t.body_index, {t.push, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    container.apply_body_impulse(scene, 99, 0, {1500.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    scene.apply_queued_events();
    scene.step();

    EXPECT_GT(boxes[0]->linear_velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(boxes[0]->linear_velocity.x, boxes[1]->linear_velocity.x);
    for (uint32_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->linear_velocity.x > 0.0f, targets[i].moves) << i;
    for (c_vehicle_local_container_entry* entry : container.entries)
        entry->group->bodies.get(0)->physics_object = nullptr;
}

// The container hands a bogie's track state to the first spawned vehicle of the id; a
// loading entry of the same id before it is passed over.
TEST_F(vehicle_interactions, bogie_track_joint_goes_to_the_spawned_vehicle)
{
    test_vehicle_parts parts;
    const component_definition& train = parts.define(vehicle_component_type_train, {{0, 0, 0}});
    auto* loading = parts.place<c_scene_vehicle_component_train>(
        *spawn(3, c_vehicle_local_container_entry::state_loading).add_body(1), train, {0, 0, 0});
    auto* spawned = parts.place<c_scene_vehicle_component_train>(*spawn(3).add_body(1), train, {0, 0, 0});
    ASSERT_NE(spawned, nullptr);

    container.set_bogie_track_joint(scene, 3, {0, 0, 0}, {1.0, 2.0, 3.0}, {0.0f, 0.0f, 1.0f}, true, false);
    EXPECT_NE(spawned->rail_attached, 0);
    EXPECT_EQ(spawned->rail_point.y, 2.0);
    EXPECT_EQ(loading->rail_attached, 0);
}

// Blocks ask in post_update for their surfaces to be entered again; the container serves
// the requests after every vehicle has ticked, so the list is empty whenever a tick starts.
TEST_F(vehicle_interactions, surface_refresh_requests_are_served_within_the_tick)
{
    struct requester : c_scene_vehicle_component_water
    {
        c_vehicle_local_container* container = nullptr;
        c_scene_vehicle_component_base* target = nullptr;
        c_scene_vehicle_body* body = nullptr;
        std::vector<uint32_t> seen;
        void update(const vehicle_component_update_args&) override
        {
            seen.push_back(container->surface_refresh_requests.size());
        }
        void post_update(const vehicle_component_post_update_args& post) override
        {
            ASSERT_NE(post.surface_refresh_requests, nullptr);
            post.surface_refresh_requests->push_back({target, body});
            // A request for a block the body does not hold is dropped.
            post.surface_refresh_requests->push_back({this, body});
        }
    };
    host_flag host(true);
    c_scene_vehicle_group& group = spawn(1);
    c_scene_vehicle_body& body = physical_body(group);
    requester asker;
    asker.container = &container;
    asker.target = body.components.get(0);
    asker.body = &body;
    body.phase_lists.update_list.push_back(&asker);
    body.phase_lists.post_update_list.push_back(&asker);
    ASSERT_NE(body.hull.find_surface_cell({0, 0, 0}), nullptr);

    for (int i = 0; i < 3; ++i)
    {
        body.hull.clear();
        container.submit_tick_tasks(world.services);
        container.tick(args);
        EXPECT_TRUE(container.surface_refresh_requests.empty());
        EXPECT_NE(body.hull.find_surface_cell({0, 0, 0}), nullptr);
    }
    EXPECT_EQ(asker.seen, (std::vector<uint32_t>{0, 0, 0}));
}

// The pre-tick puts one noise record per engine network into the source list: at the
// network's reference point in the world, as loud as crank speed times reference capacity
// over 10000, whichever way the crank turns.
TEST_F(vehicle_interactions, engine_noise_records)
{
    c_scene_vehicle_group& group = spawn(1);
    c_scene_vehicle_body& body = *group.add_body(1);
    body.physics_object = scene.create_box({10.0, 20.0, 30.0}, {0.5f, 0.5f, 0.5f}, 0.0f, 0, 0, false, false);
    scene.apply_queued_events();
    auto* turning = new engine_network();
    group.engine_networks.push_back_owned(turning);
    turning->body = &body;
    turning->center = {4.0, 0.0, 0.0};
    turning->crank_speed = -500.0f;
    turning->max_force = 40.0f;
    auto* still = new engine_network();
    group.engine_networks.push_back_owned(still);
    still->body = &body;

    group.pre_tick(scene, &world.sources);
    ASSERT_EQ(world.sources.noise_sources.size(), 2u);
    const component_noise_source& loud = *world.sources.noise_sources.get(0).get();
    EXPECT_DOUBLE_EQ(loud.position.x, 11.0);
    EXPECT_DOUBLE_EQ(loud.position.y, 20.0);
    EXPECT_DOUBLE_EQ(loud.position.z, 30.0);
    EXPECT_FLOAT_EQ(loud.loudness, 2.0f);
    EXPECT_EQ(world.sources.noise_sources.get(1).get()->loudness, 0.0f);

    group.pre_tick(scene, nullptr);
    EXPECT_EQ(group.tick_count, 2u);
    body.physics_object = nullptr;
}
