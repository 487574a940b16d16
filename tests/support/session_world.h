#pragma once

#include "engine/platform/mm_platform_base.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/services/items/c_item_data.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/world/dynamic/item_data_link.h"
#include "game/world/scene/c_scene.h"

#include "support/journey_boat.h"
#include "support/journey_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// The journey's world for the session's tests: a new single-player game on the generated
// tiles, ticked as the host ticks it until the player's character stands on the start
// island and the test boat floats, awake, by its pier. It opens the session's loopback
// port. Nothing is ticked after that unless a test does.
class test_session_world
{
public:
    static constexpr uint32_t wake_tick_limit = 40 * 60;

    test_session_world()
    {
        platform.audio.init();
        journey = std::make_unique<journey_world>(platform, journey_boat_path());
        journey->start();
        awake = journey->tick_until(
            [&] { return journey->scene->get_focus_character() != nullptr && journey->boat_body() != nullptr; },
            wake_tick_limit);
    }

    // One world for all the session's tests of a process: waking it takes most of a minute
    // under the sanitizers. Made on first use; it goes after the last test, before the
    // process's own teardown. Tests that change it put back what others read.
    static test_session_world& shared()
    {
        static test_session_world* instance = nullptr;
        if (instance == nullptr)
        {
            instance = new test_session_world();
            ::testing::AddGlobalTestEnvironment(new releaser(instance));
        }
        instance->relink_items();
        return *instance;
    }

    c_scene& world() const { return *journey->scene; }

    // A point of the boat's body given in voxels, in the world.
    mm_vec3_f64 boat_point(const mm_vec3_s32& voxel) const
    {
        return body_voxel_world_point(journey->boat_body(), {double(voxel.x), double(voxel.y), double(voxel.z)});
    }

    mm_platform_base platform;
    std::unique_ptr<journey_world> journey;
    // Whether the character and the boat woke in time.
    bool awake = false;

private:
    // The item table is the process's: a test's own world, made and released since, points
    // it at that world's definitions and then at none. It is pointed at this world's again,
    // written only when it has to be, since the world's workers read it.
    void relink_items() const
    {
        const component_definition_library& library = world().components;
        for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
        {
            const c_item_data& record = c_item_data::get(kind);
            if (record.storage_definition != (record.id_name.empty() ? nullptr : library.find_by_name(record.id_name)))
            {
                item_data_link_definitions(library);
                return;
            }
        }
    }

    // Deletes the shared world when the tests are over.
    class releaser : public ::testing::Environment
    {
    public:
        explicit releaser(test_session_world* world_in) : world(world_in) {}
        void TearDown() override { delete world; }

    private:
        test_session_world* world;
    };
};
