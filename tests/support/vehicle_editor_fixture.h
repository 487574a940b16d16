#pragma once

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_manager.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/services/c_application_data.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/vehicles/workbench_vehicle_block.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_scene.h"

#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

// The vehicle editor over a world that holds only the generated definitions (nothing
// researched), its create run on a worker thread without GL as the game's load runs it,
// and custom edit areas to enter. The world is loaded once per process; each test gets a
// new editor and puts the settings back.
class vehicle_editor_test : public ::testing::Test
{
public:
    struct shared_world
    {
        mm_platform platform;
        c_resource_manager_deferred deferred;
        c_game_data empty_game;
        std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();

        shared_world()
        {
            platform.audio.init();
            scene->components.load_all(platform.file_system, deferred, empty_game, scene->audio.bank);
            localisation_register_builtin_texts(platform.file_system);
            localisation_reset_to_builtin(platform.file_system);
        }
    };

    static shared_world& world()
    {
        static shared_world* instance = new shared_world();
        return *instance;
    }

protected:
    void SetUp() override
    {
        kept_settings = game_settings_get_game_mode_settings();
        data.main_font.reset(new mm_font);
        data.main_font.get()->load_bmfont(world().platform.file_system, mm_file_path(mm_file_root_system, "small.xml"));
        data.fixed_width_font = data.main_font;
        editor = std::make_unique<c_game_state_vehicle_editor>(deferred, gpu, *world().scene,
                                                               data.persistent.editor_preferences);
        std::thread worker([&] {
            editor->create(world().platform, gpu, data, world().scene->audio_environment, *world().scene,
                           logic_to_game);
        });
        worker.join();
    }

    void TearDown() override
    {
        editor->destroy_ui(world().platform, data);
        editor.reset();
        for (auto kept = kept_unlocked.rbegin(); kept != kept_unlocked.rend(); ++kept)
            kept->first->unlocked = kept->second;
        game_settings_get_game_mode_settings() = kept_settings;
    }

    c_scene& scene() { return *world().scene; }
    c_scene_vehicle_group& vehicle() { return *editor->vehicle; }

    // A custom edit area of the size (metres) at the position.
    c_scene_object_edit_grid* area(const mm_vec3_f64& at, const mm_vec3& size)
    {
        c_scene_object_edit_grid* grid =
            scene_object_create_edit_grid(areas, at, c_scene_object_edit_grid::grid_size_custom, 0, mm_string("area"));
        grid->set_size(size.x, size.y, size.z);
        return grid;
    }

    // The switch record of opening the area with the block (empty: none).
    void enter(c_scene_object_edit_grid* grid, mm_byte_buffer block = mm_byte_buffer())
    {
        handover.workbench = grid != nullptr ? workbench_area_of(*grid) : c_workbench_area();
        handover.workbench_data = std::move(block);
        handover.requested = game_state_index_vehicle_editor;
        editor->enter(world().platform, data, handover);
    }
    void leave() { editor->leave(world().platform, data, handover); }

    // A vehicle of "01_block"s in a row along x from the origin, as a compressed block.
    mm_byte_buffer row_block(int32_t length)
    {
        c_scene_vehicle_group row;
        c_scene_vehicle_body* body = row.add_body(1);
        for (int32_t x = 0; x < length; ++x)
            test_place_block(scene().components, *body, "01_block", {x, 0, 0});
        mm_byte_buffer compressed;
        EXPECT_TRUE(buffer_compress(workbench_vehicle_block(scene(), row), compressed));
        return compressed;
    }

    // The definition's unlocked byte set for this test only.
    void set_unlocked(const char* name, uint8_t unlocked)
    {
        component_definition* found = scene().components.find_by_name(mm_string(name));
        ASSERT_NE(found, nullptr) << name;
        kept_unlocked.emplace_back(found, found->unlocked);
        found->unlocked = unlocked;
    }

    uint32_t component_count()
    {
        uint32_t count = 0;
        for (c_scene_vehicle_body* body : vehicle().bodies)
            count += body->components.size();
        return count;
    }
    bool holds_only_new_block()
    {
        return vehicle().bodies.size() == 1 && component_count() == 1 &&
               vehicle().bodies.get(0)->components.get(0)->definition->file_name == mm_string("01_block") &&
               vehicle().bodies.get(0)->components.get(0)->voxel_position.x == 0;
    }

    // The editor's own queue: nothing runs its requests (there is no GL), they go with it.
    c_resource_manager_deferred deferred;
    mm_resource_manager gpu;
    c_application_data data;
    c_event_logic_to_game_queue logic_to_game;
    c_game_state_switch handover;
    mm_queue_owned<c_scene_object_edit_grid> areas;
    std::unique_ptr<c_game_state_vehicle_editor> editor;
    game_settings::game_mode kept_settings;
    std::vector<std::pair<component_definition*, uint8_t>> kept_unlocked;
};
