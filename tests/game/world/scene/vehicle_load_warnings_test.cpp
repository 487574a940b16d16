/*
 * Builds vehicles at and just beyond each limit, runs report_vehicle_load_warnings on them and
 * reads back the notifications that two peers received. warnings_for wraps a built group in an
 * entry and a spawn record, reports it to a new pair of peers and checks that both heard the same
 * before it returns the list. Since all of this is made anew for each call, no warning carries
 * over from one case to the next.
 */
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/scene/vehicle_load_warnings.h"

#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// The host's own player and one client, each with an open update.
struct load_warning_peers
{
    mm_queue_owned<c_network_peer> peers;

    load_warning_peers()
    {
        for (bool local : {true, false})
        {
            auto* peer = new c_network_peer();
            peer->is_local = local;
            // The notifications are read back from this update, and notifications() follows the
            // pointer without a check, so each peer needs one before the report runs.
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(1, 0);
            peers.push_back_owned(peer);
        }
    }

    // "kind:text" of every notification the peer got.
    static std::vector<std::string> notifications(const c_network_peer& peer)
    {
        std::vector<std::string> out;
        // Events of other types fail the cast and are skipped. The title is checked here, so the
        // returned strings need to hold only the kind and the text.
        for (const c_server_to_client_event* event : peer.current_update->events.events)
            if (auto* note = dynamic_cast<const c_server_to_client_event_add_hud_notification*>(event))
            {
                EXPECT_STREQ(note->title.c_str(), "WARNING");
                out.push_back(std::to_string(note->notification_type) + ":" + note->text.c_str());
            }
        return out;
    }
};

const char* const unsupported_size =
    "10:A vehicle has loaded that was created in a modified version of the game. This is not supported and may "
    "cause low framerate.";

} // namespace

class vehicle_load_warnings : public vehicle_lifecycle_test
{
protected:
    void SetUp() override { load_definitions({"01_block", "small_light", "monitor_1"}); }

    // A record whose live vehicle `build` makes.
    std::vector<std::string> warnings_for(const std::function<void(c_scene_vehicle_group&)>& build,
                                          bool record_static = false)
    {
        // The record only points at the entry, which owns the group; both are locals that last
        // until the report has been read.
        c_vehicle_local_container_entry entry;
        entry.group = std::make_unique<c_scene_vehicle_group>();
        build(*entry.group);
        c_vehicle_spawn_record record;
        record.is_static = record_static;
        record.entry = &entry;
        load_warning_peers session;
        report_vehicle_load_warnings(session.peers, &record);
        const std::vector<std::string> own = load_warning_peers::notifications(*session.peers.get(0));
        EXPECT_EQ(own, load_warning_peers::notifications(*session.peers.get(1)));
        return own;
    }

    // Blocks at two opposite voxels, spanning (x, y, z) metres.
    void span(c_scene_vehicle_group& group, double x, double y, double z)
    {
        c_scene_vehicle_body& body = *group.add_body(1);
        place(body, "01_block", {0, 0, 0});
        // Four voxels make a metre: 37.5 m becomes voxel 150 and 37.25 m voxel 149. The cast cuts
        // off anything finer than a quarter of a metre.
        place(body, "01_block", {int32_t(x * 4.0), int32_t(y * 4.0), int32_t(z * 4.0)});
    }

    void blocks(c_scene_vehicle_group& group, const char* name, int32_t count)
    {
        c_scene_vehicle_body& body = *group.add_body(1);
        // Every second voxel is used, so 51 blocks end at voxel 100, or 25 m. That is well inside
        // the first area, and no size warning mixes with the count being tested.
        for (int32_t i = 0; i < count; ++i)
            place(body, name, {i * 2, 0, 0});
    }
};

TEST_F(vehicle_load_warnings, each_limit_warns_only_beyond_it_and_every_peer_hears_it)
{
    const std::string bodies =
        "7:Performance Warning: A vehicle has loaded that contains a large number of physics bodies.";
    const std::string lights = "7:Performance Warning: A vehicle has loaded that contains a large number of lights.";
    const std::string monitors =
        "7:Performance Warning: A vehicle has loaded that contains a large number of monitors.";
    const std::string file_10 = "7:A vehicle has loaded with a large file size (>10MB) and may impact performance.";
    const std::string file_14 =
        "10:A vehicle has loaded with a large file size (>14MB) and may impact performance or fail to load correctly.";
    const uint32_t mib = 1024 * 1024;

    struct case_t
    {
        const char* what;
        std::function<void(c_scene_vehicle_group&)> build;
        std::vector<std::string> expected;
    };
    // The count cases pair the last accepted value with the first refused one. For files, exactly
    // 14 MiB still gets the 10 MB text and one byte more changes it to the 14 MB text; the two are
    // never sent together.
    const std::vector<case_t> cases = {
        {"30 x 15 x 40 m fits neither area", [&](auto& g) { span(g, 30, 15, 40); }, {unsupported_size}},
        {"20 x 20 x 50 m fits the second area", [&](auto& g) { span(g, 20, 20, 50); }, {}},
        {"exactly 37.5 m in x never fits the first area", [&](auto& g) { span(g, 37.5, 1, 1); }, {unsupported_size}},
        {"just under 37.5 m fits the first area", [&](auto& g) { span(g, 37.25, 10.75, 35.75); }, {}},
        {"50 bodies", [&](auto& g) { for (uint32_t i = 0; i < 50; ++i) g.add_body(i + 1); }, {}},
        {"51 bodies", [&](auto& g) { for (uint32_t i = 0; i < 51; ++i) g.add_body(i + 1); }, {bodies}},
        {"50 lights", [&](auto& g) { blocks(g, "small_light", 50); }, {}},
        {"51 lights", [&](auto& g) { blocks(g, "small_light", 51); }, {lights}},
        {"30 monitors", [&](auto& g) { blocks(g, "monitor_1", 30); }, {}},
        {"31 monitors", [&](auto& g) { blocks(g, "monitor_1", 31); }, {monitors}},
        {"a file of exactly 10 MiB", [&](auto& g) { g.source_size = 10 * mib; }, {}},
        {"a file of exactly 14 MiB", [&](auto& g) { g.source_size = 14 * mib; }, {file_10}},
        {"a file of 14 MiB and a byte", [&](auto& g) { g.source_size = 14 * mib + 1; }, {file_14}},
        {"a static vehicle",
         [&](auto& g) {
             // Without the static flag this size and a 20 MiB file would give two warnings, so the
             // empty list can only come from the flag.
             span(g, 30, 15, 40);
             g.source_size = 20 * mib;
             g.is_static = true;
         },
         {}},
        {"every check in its order",
         [&](auto& g) {
             // The lists are compared in order, so the expected one also fixes the sequence in
             // which the warnings are sent.
             span(g, 30, 15, 40);
             blocks(g, "monitor_1", 31);
             blocks(g, "small_light", 51);
             // span and the two calls of blocks add one body each, and these 49 bring the total to
             // 52, past the limit of 50.
             for (uint32_t i = 0; i < 49; ++i)
                 g.add_body(100 + i);
             // Between the two file limits, so only the 10 MB text is expected.
             g.source_size = 11 * mib;
         },
         {unsupported_size, bodies, lights, monitors, file_10}},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(warnings_for(c.build), c.expected) << c.what;

    // A record spawned static is never checked, nor is one without a live vehicle.
    EXPECT_TRUE(warnings_for([&](auto& g) { span(g, 30, 15, 40); }, true).empty());
    // This record has no entry. Both calls report to the same session, so the one check after them
    // covers the null record as well.
    c_vehicle_spawn_record asleep;
    load_warning_peers session;
    report_vehicle_load_warnings(session.peers, &asleep);
    report_vehicle_load_warnings(session.peers, nullptr);
    EXPECT_TRUE(load_warning_peers::notifications(*session.peers.get(0)).empty());
}

TEST_F(vehicle_load_warnings, the_shapes_of_every_body_are_counted)
{
    const std::string shapes =
        "7:Performance Warning: A vehicle has loaded that contains a large number of physics shapes.";
    // Two bodies of 1000 shapes make 2000 and stay silent, while 2002 warn. A check that looked at
    // one body at a time would see no more than 1001.
    for (uint32_t per_body : {1000u, 1001u})
    {
        // Owns the shapes outside the builder, because the bodies get bare pointers that are still
        // read after the builder has returned.
        std::vector<std::unique_ptr<mm_physics_scene_object_compound_shape>> objects;
        const std::vector<std::string> got = warnings_for([&](c_scene_vehicle_group& group) {
            for (uint32_t b = 0; b < 2; ++b)
            {
                auto object = std::make_unique<mm_physics_scene_object_compound_shape>(1.0f, mm_vec3_f64{}, 0, 0);
                for (uint32_t i = 0; i < per_body; ++i)
                    object->add_box(mm_mat4_f64{}, {0.125f, 0.125f, 0.125f});
                // The pointer stays valid after the move below, which hands over ownership and
                // leaves the object where it is.
                group.add_body(b + 1)->physics_object = object.get();
                objects.push_back(std::move(object));
            }
        });
        EXPECT_EQ(got, per_body == 1000u ? std::vector<std::string>{} : std::vector<std::string>{shapes}) << per_body;
    }
}
