#include "tools/world_generator/world_gen_missions.h"

#include "engine/foundation/files/mm_file_system.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/c_playlist.h"
#include "tools/tool_output.h"
#include "tools/world_generator/world_gen_table.h"

#include <fstream>
#include <sstream>

namespace world_gen
{

namespace
{

constexpr const char* rescue_folder = "data/missions/rescue_at_sea";
constexpr const char* start_island_tile = "data/tiles/island12.xml";
// The prop type of a buoyancy ring.
constexpr uint32_t buoyancy_ring_object = 26;

struct pier_place
{
    double x = 0.0;
    double z = 0.0;
};

// The start island's pier: the "prop pier <x> <z> ..." line of its feature file. Its deck
// runs 38 m south from there.
pier_place read_pier(const std::string& tables)
{
    std::ifstream in(tables + "/island12.txt");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string command, name;
        pier_place place;
        if (words >> command >> name >> place.x >> place.z && command == "prop" && name == "pier")
            return place;
    }
    throw world_gen_error{"island12.txt: no pier for the rescue mission"};
}

c_playlist_location_component& add_component(c_playlist& playlist, c_playlist_location& location, uint32_t kind,
                                             const char* display_name, float x, float y, float z)
{
    auto* made = new c_playlist_location_component();
    location.components.push_back_owned(made);
    c_playlist_location_component& component = *made;
    component.id = playlist.new_component_id();
    component.component_type = kind;
    component.display_name.assign_c_string(display_name);
    component.name.assign_c_string(display_name);
    math_mat4_translation(component.spawn_transform) = {x, y, z};
    component.spawn_bounds = addon_component_type_default_bounds(kind);
    return component;
}

c_playlist_location& add_location(c_playlist& playlist, const char* name, const char* tile)
{
    auto* made = new c_playlist_location();
    playlist.locations.push_back_owned(made);
    c_playlist_location& location = *made;
    location.id = playlist.new_location_id();
    location.name.assign_c_string(name);
    location.tile.assign_c_string(tile);
    return location;
}

// A rescue boat and the hospital on the start island's pier; a survivor adrift with a
// buoyancy ring, which the script places out at sea.
void make_rescue_at_sea(c_playlist& playlist, const pier_place& pier)
{
    playlist.name.assign_c_string("Rescue at Sea");
    playlist.folder_path.assign_c_string(rescue_folder);
    playlist.file_store = addon_store_rom;

    c_playlist_location& harbour = add_location(playlist, "pier", start_island_tile);
    c_playlist_location_component& hospital = add_component(playlist, harbour, addon_component_type_zone, "hospital",
                                                            float(pier.x), 2.5f, float(pier.z + 26.0));
    hospital.spawn_bounds = {{-4.0, -2.0, -8.0}, {4.0, 4.0, 8.0}};
    hospital.show_zone_on_map = true;
    // West of the deck, clear of its ladder on the east side.
    c_playlist_location_component& boat = add_component(playlist, harbour, addon_component_type_vehicle,
                                                        "rescue_boat", float(pier.x - 13.0), 0.5f,
                                                        float(pier.z + 30.0));
    boat.vehicle_file_name.assign_c_string((std::string(rescue_folder) + "/vehicle_1.xml").c_str());
    boat.vehicle_file_store = addon_store_rom;
    boat.vehicle_is_show_on_map = true;

    c_playlist_location& adrift = add_location(playlist, "adrift", "");
    add_component(playlist, adrift, addon_component_type_character, "survivor", 0.0f, 0.5f, 0.0f);
    c_playlist_location_component& ring =
        add_component(playlist, adrift, addon_component_type_object, "buoyancy_ring", 1.5f, 0.2f, 0.0f);
    ring.dynamic_object_type = buoyancy_ring_object;
}

} // namespace

void write_builtin_missions(const std::string& tables, const std::string& rom)
{
    c_playlist rescue;
    make_rescue_at_sea(rescue, read_pier(tables));
    mm_string text;
    playlist_xml_write(rescue, text);
    const std::string path = rom + "/" + rescue_folder + "/playlist.xml";
    file_create_parent_directories(mm_string(path.c_str()));
    tool_output out;
    out.bytes.assign(text.c_str(), text.length);
    if (!out.save(path))
        throw world_gen_error{path + " cannot be written"};
}

} // namespace world_gen
