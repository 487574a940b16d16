#include "tools/world_generator/world_gen_missions.h"

#include "engine/foundation/files/mm_file_system.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/addon_vehicle_spawn.h"
#include "game/world/addons/c_playlist.h"
#include "tools/open_boat_layout.h"
#include "tools/tool_output.h"

#include <string>
#include <utility>
#include <vector>

namespace world_gen
{

namespace
{

constexpr const char* rescue_folder = "data/missions/rescue_at_sea";
// The start islands with a harbour for the rescue mission: the Career start and the Starter
// Base. The script uses the one the game starts on.
constexpr const char* harbour_tiles[] = {"arid_island_5_14", "island12"};
// The prop type of a buoyancy ring.
constexpr uint32_t buoyancy_ring_object = 26;
// The rescue boat's mooring from the pier's root, in metres: alongside the 4 m deck's west
// edge, its helm by the deck and within reach from it, its bow 22 m out, short of the boat
// workbench's area further out, at the height it floats at.
constexpr double rescue_boat_x = -4.2;
constexpr float rescue_boat_y = open_boat_layout::boat_afloat_origin_y;
constexpr double rescue_boat_z = 16.0;

struct pier_place
{
    double x = 0.0;
    double z = 0.0;
};

// The tile's pier: the first "prop pier <x> <z> <yaw> ..." of its own lines or of its
// hand-made feature file, both in the tile's coordinates. Its deck runs 38 m along +z.
pier_place find_pier(const world_gen_row& row, const std::string& tables)
{
    std::vector<world_gen_line> lines = row.tile_lines;
    if (!row.features.empty() && row.features != "-")
        for (world_gen_line& l : world_gen_read_lines(tables + "/" + row.features))
            lines.push_back(std::move(l));
    for (const world_gen_line& l : lines)
        if (l.words.size() >= 5 && l.words[0] == "prop" && l.words[1] == "pier")
        {
            if (world_gen_number(l, 4) != 0.0)
                throw world_gen_error{l.where + ": the rescue mission's pier must run along +z"};
            return {world_gen_number(l, 2), world_gen_number(l, 3)};
        }
    throw world_gen_error{row.name + ": no pier for the rescue mission"};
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

// For each harbour tile a "pier" location: the hospital on its pier and a rescue boat
// moored beside it; a survivor adrift with a buoyancy ring, which the script places out at
// sea. The game reads a vehicle component's file as "vehicle_<component id>.xml": the boats
// are made first, as components 1 and 2, whose files the build writes.
void make_rescue_at_sea(c_playlist& playlist, const std::vector<world_gen_row>& rows, const std::string& tables)
{
    playlist.name.assign_c_string("Rescue at Sea");
    playlist.folder_path.assign_c_string(rescue_folder);
    playlist.file_store = addon_store_rom;

    std::vector<std::pair<c_playlist_location*, pier_place>> harbours;
    for (const char* tile : harbour_tiles)
    {
        const world_gen_row* row = nullptr;
        for (const world_gen_row& r : rows)
            if (r.name == tile)
                row = &r;
        if (row == nullptr)
            throw world_gen_error{std::string(tile) + ": no such tile for the rescue mission"};
        const std::string tile_file = "data/tiles/" + row->name + ".xml";
        harbours.emplace_back(&add_location(playlist, "pier", tile_file.c_str()), find_pier(*row, tables));
    }
    for (const auto& [harbour, pier] : harbours)
    {
        // Alongside the deck's west edge, clear of its ladder on the east side, bow out to sea.
        c_playlist_location_component& boat = add_component(playlist, *harbour, addon_component_type_vehicle,
                                                            "rescue_boat", float(pier.x + rescue_boat_x), rescue_boat_y,
                                                            float(pier.z + rescue_boat_z));
        const std::string file = std::string(rescue_folder) + "/vehicle_" + std::to_string(boat.id) + ".xml";
        if (boat.id > 2)
            throw world_gen_error{file + ": the build writes the rescue boats' files 1 and 2 only"};
        boat.vehicle_file_name.assign_c_string(file.c_str());
        boat.vehicle_file_store = addon_store_rom;
        boat.vehicle_is_show_on_map = true;
        // Held at its mooring until a player boards it.
        boat.vehicle_is_static = true;
        boat.name.assign_c_string((std::string("rescue_boat,") + addon_vehicle_moored_tag).c_str());
    }
    for (const auto& [harbour, pier] : harbours)
    {
        // The deck's seaward half and the berth beside it: a survivor aboard a boat brought back
        // to the berth is there.
        c_playlist_location_component& hospital = add_component(
            playlist, *harbour, addon_component_type_zone, "hospital", float(pier.x - 3.0), 1.5f, float(pier.z + 28.0));
        hospital.spawn_bounds = {{-6.0, -3.0, -10.0}, {6.0, 4.0, 10.0}};
        hospital.show_zone_on_map = true;
    }

    c_playlist_location& adrift = add_location(playlist, "adrift", "");
    add_component(playlist, adrift, addon_component_type_character, "survivor", 0.0f, 0.5f, 0.0f);
    c_playlist_location_component& ring =
        add_component(playlist, adrift, addon_component_type_object, "buoyancy_ring", 1.5f, 0.2f, 0.0f);
    ring.dynamic_object_type = buoyancy_ring_object;
}

} // namespace

void write_builtin_missions(const std::vector<world_gen_row>& rows, const std::string& tables, const std::string& rom)
{
    c_playlist rescue;
    make_rescue_at_sea(rescue, rows, tables);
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
