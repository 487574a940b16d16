// Writes the small test boat from the generated component definitions.
//
//   boat_writer output.xml [boat|bed|motor_boat|depot]
//   boat_writer --presets folder
//
// "motor_boat" writes the Small Motor Boat of the presets (tools/boat_writer_open_boats.cpp),
// which the rescue mission moors at its piers. "bed" writes the debris vehicle of the bed
// edit areas instead of the boat: a frame of blocks 3 wide, 1 high and 7 long (the bed
// preset's 0.75 x 0.25 x 1.75 m) around a bed seat at the head end. "depot" writes the fuel stations' depot (tools/fuel_depot_builder.h).
// The second form writes the editor's preset vehicles with their pictures instead
// (tools/boat_writer_presets.cpp).
// The definitions are read from the data folder (TIDEHOLLOW_DATA, as the game reads them);
// the boat is built from the vehicle's own classes and written by the vehicle serialiser,
// so the file reads back to the vehicle it was written from.
//
// The boat (tools/journey_boat_layout.h), in voxels of 0.25 m, its bow along +z:
// - a closed hull 9 wide (x 0 to 8), 7 high (y 0 to 6) and 20 long (z 0 to 19), whose
//   inside is one dry cabin;
// - at the stern: the engine inside, turned so that its shaft faces aft, a battery set into
//   the bottom wall beside it (its starter's power; it closes the wall as the block it
//   replaces would), a shaft block set in the stern wall and the marine propeller behind it,
//   pushing along +z;
// - the seat facing the bow, the space its occupant takes rising over it, wired straight to
//   the engine: its axis 2 output (the forward axis) to the throttle and its hotkey 1 output
//   (a toggle) to the engine's switch. Every wire ends at the cell of the node it names.

#include "tools/boat_builder.h"
#include "tools/boat_writer_presets.h"
#include "tools/fuel_depot_builder.h"
#include "tools/journey_boat_layout.h"
#include "tools/tool_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace
{

using namespace journey_boat_layout;

// Turned a quarter about y: the block's +x points along the body's -z.
constexpr int32_t shaft_aft[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};

} // namespace

bool build_journey_boat(boat_builder& boat)
{
    if (!boat.load({"01_block", "engine", "battery_small", "trans_block_straight",
                    "propeller_marine", "seat"}))
        return false;

    // The working blocks first; the hull then fills every cell of its walls they leave.
    c_scene_vehicle_component_base* engine = boat.place("engine", engine_at, shaft_aft);
    c_scene_vehicle_component_base* battery = boat.place("battery_small", battery_at);
    boat.place("trans_block_straight", shaft_at);
    boat.place("propeller_marine", propeller_at);
    c_scene_vehicle_component_base* seat = boat.place("seat", seat_at);
    if (boat.failed || engine == nullptr || battery == nullptr || seat == nullptr)
        return false;
    for (int32_t x = 0; x < hull_width; ++x)
        for (int32_t y = 0; y < hull_height; ++y)
            for (int32_t z = 0; z < hull_length; ++z)
            {
                const bool inside = x > 0 && x < hull_width - 1 && y > 0 && y < hull_height - 1 && z > 0 &&
                                    z < hull_length - 1;
                if (!inside && boat.body->find_component_at_voxel({x, y, z}) == nullptr)
                    boat.place("01_block", {x, y, z});
            }
    if (boat.failed)
        return false;

    return wire_seat_to_engine(boat, *seat, *engine, *battery);
}

bool build_bed(boat_builder& bed)
{
    if (!bed.load({"01_block", "seat_bed"}))
        return false;
    constexpr mm_vec3_s32 bed_seat_at = {1, 0, 1};
    if (bed.place("seat_bed", bed_seat_at) == nullptr)
        return false;
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t z = 0; z < 7; ++z)
            if (bed.body->find_component_at_voxel({x, 0, z}) == nullptr)
                bed.place("01_block", {x, 0, z});
    return !bed.failed;
}

bool wire_seat_to_engine(boat_builder& boat, c_scene_vehicle_component_base& seat,
                         c_scene_vehicle_component_base& engine, c_scene_vehicle_component_base& battery)
{
    // Each wire ends at the cell of the node it names.
    const mm_vec3_s32 forward_axis = boat.node_cell(seat, "Axis 2");
    const mm_vec3_s32 hotkey = boat.node_cell(seat, "Hotkey 1");
    const mm_vec3_s32 throttle = boat.node_cell(engine, "Throttle");
    const mm_vec3_s32 switch_on = boat.node_cell(engine, "On");
    const mm_vec3_s32 engine_power = boat.node_cell(engine, "Electric");
    const mm_vec3_s32 battery_power = boat.node_cell(battery, "Electric");
    if (boat.failed)
        return false;
    boat.link(forward_axis, throttle, logic_node_type_number);
    boat.link(hotkey, switch_on, logic_node_type_on_off);
    boat.link(battery_power, engine_power, logic_node_type_electric);
    return true;
}

bool write_vehicle_file(boat_builder& boat, const std::string& path)
{
    vehicle_serialise_context context;
    context.definition_library = &boat.library;
    const mm_string text = boat.vehicle.write_xml(context);
    tool_output output;
    output.raw(text.c_str(), text.length);
    if (!output.save(path.c_str()))
    {
        std::fprintf(stderr, "boat_writer: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--presets") == 0)
        return write_preset_vehicles(argv[2]) ? 0 : 1;
    const char* kind = argc == 3 ? argv[2] : "boat";
    bool (*build)(boat_builder&) = nullptr;
    if (std::strcmp(kind, "boat") == 0)
        build = &build_journey_boat;
    else if (std::strcmp(kind, "bed") == 0)
        build = &build_bed;
    else if (std::strcmp(kind, "motor_boat") == 0)
        build = &build_motor_boat;
    else if (std::strcmp(kind, "depot") == 0)
        build = &build_fuel_depot;
    if (argc < 2 || argc > 3 || build == nullptr)
    {
        std::fprintf(stderr, "usage: boat_writer output.xml [boat|bed|motor_boat|depot] | boat_writer --presets folder\n");
        return 2;
    }
    boat_builder boat;
    if (!build(boat))
        return 1;
    return write_vehicle_file(boat, argv[1]) ? 0 : 1;
}
