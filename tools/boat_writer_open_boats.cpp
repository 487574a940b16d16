// The boats a player sails: the Small Motor Boat (also the rescue mission's boat) and the
// Simple Raft (tools/open_boat_layout.h). Each is boarded from the water, over its stern, and
// driven by an electric motor from a bank of batteries, so that it runs without fuel: engines
// burn fuel that reaches them through pipes, and no pipe block is built. The seat's forward
// axis is the throttle and its side axis the rudder, each labelled on the seat so that the
// player sees its keys.

#include "tools/boat_writer_presets.h"
#include "tools/open_boat_layout.h"

#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include <vector>

namespace
{

using namespace open_boat_layout;

// Turned a quarter about y: the block's +x points along the body's -z (the motor's shaft
// aft).
constexpr int32_t shaft_aft[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
// A ladder piece's run (its +z) climbs the body's +y, its open cell (+y) aft of the transom.
constexpr int32_t ladder_on_transom[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
// The rudder's hinge (its +x) upright, its blade's face (+z) to the sides.
constexpr int32_t rudder_upright[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};

// The drive: the motor's shaft aft through a shaft block into the propeller, the rudder
// behind it; the seat's forward axis on the throttle and its side axis on the rudder; every
// battery's power to both.
bool build_drive(boat_builder& boat, c_scene_vehicle_component_base& seat, const mm_vec3_s32& motor_at,
                 const std::vector<mm_vec3_s32>& batteries)
{
    const mm_vec3_s32& m = motor_at;
    c_scene_vehicle_component_base* motor = boat.place("motor_small", m, shaft_aft);
    boat.place("trans_block_straight", {m.x, m.y, m.z - 1});
    boat.place("propeller_marine", {m.x, m.y, m.z - 2});
    c_scene_vehicle_component_base* rudder = boat.place("rudder", {m.x, m.y, m.z - 3}, rudder_upright);
    if (boat.failed || motor == nullptr || rudder == nullptr)
        return false;
    boat.link(boat.node_cell(seat, "Axis 2"), boat.node_cell(*motor, "Throttle"), logic_node_type_number);
    boat.link(boat.node_cell(seat, "Axis 1"), boat.node_cell(*rudder, "Angle"), logic_node_type_number);
    for (const mm_vec3_s32& at : batteries)
    {
        c_scene_vehicle_component_base* battery = boat.place("battery_small", at);
        if (battery == nullptr)
            return false;
        const mm_vec3_s32 power = boat.node_cell(*battery, "Electric");
        boat.link(power, boat.node_cell(*motor, "Electric"), logic_node_type_electric);
        boat.link(power, boat.node_cell(*rudder, "Electric"), logic_node_type_electric);
    }
    c_scene_vehicle_component_seat::control_settings& controls =
        static_cast<c_scene_vehicle_component_seat&>(seat).controls_for_write();
    controls.axis_labels[steer_axis].assign_c_string("Rudder");
    controls.axis_labels[throttle_axis].assign_c_string("Throttle");
    return !boat.failed;
}

// The batteries of a bank: a row along z at each x, from z `first` on.
std::vector<mm_vec3_s32> battery_bank(std::initializer_list<int32_t> xs, int32_t y, int32_t first, int32_t count)
{
    std::vector<mm_vec3_s32> cells;
    for (int32_t x : xs)
        for (int32_t k = 0; k < count; ++k)
            cells.push_back({x, y, first + k});
    return cells;
}

// The blocks every boat is built of, and its own.
std::vector<const char*> drive_parts(std::initializer_list<const char*> own)
{
    std::vector<const char*> names{"01_block", "seat", "motor_small", "battery_small", "trans_block_straight",
                                   "propeller_marine", "rudder"};
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

} // namespace

bool build_motor_boat(boat_builder& boat)
{
    if (!boat.load(drive_parts({"seat_passenger", "ladder_small"})))
        return false;
    c_scene_vehicle_component_base* helm = boat.place("seat", boat_helm_at);
    boat.place("seat_passenger", boat_passenger_at);
    // The batteries lie along the keel, inside the dry hull.
    const std::vector<mm_vec3_s32> bank =
        battery_bank({1, boat_width - 2}, 1, boat_battery_first_z, boat_batteries / 2);
    if (boat.failed || helm == nullptr || !build_drive(boat, *helm, boat_motor_at, bank))
        return false;
    for (int32_t y = 0; y < boat_ladder_pieces; ++y)
        boat.place("ladder_small", {boat_ladder_x, y, -1}, ladder_on_transom);
    // The hull's walls and deck round the working blocks, then the gunwale.
    for (int32_t x = 0; x < boat_width; ++x)
        for (int32_t y = 0; y < boat_hull_height; ++y)
            for (int32_t z = 0; z < boat_length; ++z)
            {
                const bool inside = x > 0 && x < boat_width - 1 && y > 0 && y < boat_hull_height - 1 && z > 0 &&
                                    z < boat_length - 1;
                if (!inside && boat.body->find_component_at_voxel({x, y, z}) == nullptr)
                    boat.place("01_block", {x, y, z});
            }
    for (int32_t z = 1; z < boat_length; ++z)
        for (int32_t x : {0, boat_width - 1})
            boat.place("01_block", {x, boat_hull_height, z});
    for (int32_t x = 1; x < boat_width - 1; ++x)
        boat.place("01_block", {x, boat_hull_height, boat_length - 1});
    return !boat.failed;
}

bool build_simple_raft(boat_builder& boat)
{
    if (!boat.load(drive_parts({})))
        return false;
    c_scene_vehicle_component_base* seat = boat.place("seat", raft_seat_at);
    // The motor under the deck's stern, in the water; the batteries on the deck ahead of the
    // seat.
    const std::vector<mm_vec3_s32> bank = battery_bank({2, 3, 4, 5, 6}, 1, raft_battery_first_z, 2);
    if (boat.failed || seat == nullptr || !build_drive(boat, *seat, raft_motor_at, bank))
        return false;
    for (int32_t x = 0; x < raft_width; ++x)
        for (int32_t z = 0; z < raft_length; ++z)
            if (boat.body->find_component_at_voxel({x, 0, z}) == nullptr)
                boat.place("01_block", {x, 0, z});
    return !boat.failed;
}
