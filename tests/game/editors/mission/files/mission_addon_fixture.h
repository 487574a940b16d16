#pragma once

#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_manager.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/mission/files/mission_addon_folders.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/scene/c_scene.h"

#include "support/journey_boat.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// The mission editor made and created over the build's data, with a user data folder and a
// temporary folder of the test's own.
class mission_addon_test : public test_user_files
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<mm_platform>();
        localisation_register_builtin_texts(platform->file_system);
        localisation_reset_to_builtin(platform->file_system);
        data.main_font.reset(new mm_font);
        data.main_font.get()->load_bmfont(platform->file_system, mm_file_path(mm_file_root_system, "small.xml"));
        data.fixed_width_font = data.main_font;
        scene = std::make_unique<c_scene>();
        editor = std::make_unique<c_game_state_mission_editor>(deferred, gpu, *scene);
        editor->create(*platform, gpu, data, scene->audio_environment, *scene, logic_to_game);
    }

    void TearDown() override
    {
        if (editor != nullptr)
            editor->destroy_ui(*platform, data);
        editor.reset();
    }

    mm_file_system& file_system() { return platform->file_system; }
    c_playlist& addon() { return editor->playlist; }

    c_playlist_location& add_location(bool env_mod, const char* tile = "data/tiles/island12.xml")
    {
        auto* location = new c_playlist_location;
        location->id = addon().new_location_id();
        location->tile = mm_string(tile);
        location->is_env_mod = env_mod;
        addon().locations.push_back(location);
        return *location;
    }

    c_playlist_location_component& add_component(c_playlist_location& location, uint32_t type)
    {
        auto* component = new c_playlist_location_component;
        component->id = addon().new_component_id();
        component->component_type = type;
        location.components.push_back(component);
        return *component;
    }

    // A vehicle component whose working copy holds `bytes`; none is written for empty bytes.
    c_playlist_location_component& add_vehicle(c_playlist_location& location, const std::string& bytes)
    {
        c_playlist_location_component& vehicle = add_component(location, addon_component_type_vehicle);
        vehicle.vehicle_file_name = mission_vehicle_working_path(vehicle.id);
        vehicle.vehicle_file_store = 4;
        if (!bytes.empty())
            put_user(mission_vehicle_working_path(vehicle.id).c_str(), bytes);
        return vehicle;
    }

    void put_user(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = in_user(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string read_file(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string read_user(const std::string& relative) const { return read_file(in_user(relative)); }
    bool user_exists(const std::string& relative) const { return std::filesystem::exists(in_user(relative)); }

    static const std::string& boat()
    {
        static const std::string bytes = read_file(journey_boat_path());
        return bytes;
    }

    std::unique_ptr<mm_platform> platform;
    c_application_data data;
    std::unique_ptr<c_scene> scene;
    c_resource_manager_deferred deferred;
    mm_resource_manager gpu;
    c_event_logic_to_game_queue logic_to_game;
    std::unique_ptr<c_game_state_mission_editor> editor;
};
