/*
 * Gives the addon file tests short ways to put locations, components and vehicle files into the
 * editor's playlist and to read and write files under the test's user folder. Ids come from the
 * playlist's own counters, and a vehicle's working file is named from its component id, so parts
 * added here look like those the editor makes. References returned by the add methods point at the
 * objects in the addon, and tests go on changing the addon through them.
 */
#pragma once

#include "game/editors/mission/files/mission_addon_folders.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/world/addons/addon_component_type.h"

#include "game/editors/mission/mission_editor_fixture.h"
#include "support/journey_boat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// The editor over the build's data with its own user and temporary folders, and the addon
// parts the file tests place.
class mission_addon_test : public mission_editor_fixture
{
protected:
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
        // With no file written, the component still names its working path, which is how tests get
        // a vehicle whose file is gone.
        if (!bytes.empty())
            put_user(mission_vehicle_working_path(vehicle.id).c_str(), bytes);
        return vehicle;
    }

    // Creates the folders on the way and replaces a file already there. Binary mode keeps the
    // bytes exactly as given.
    void put_user(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = in_user(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
    // fails when the file is missing.
    static std::string read_file(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string read_user(const std::string& relative) const { return read_file(in_user(relative)); }
    bool user_exists(const std::string& relative) const { return std::filesystem::exists(in_user(relative)); }

    // Read from disk on first use and shared by all later calls in the process.
    static const std::string& boat()
    {
        static const std::string bytes = read_file(journey_boat_path());
        return bytes;
    }

};
