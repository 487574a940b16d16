#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// Where the boats a player sails (the Small Motor Boat preset, which the rescue mission also
// moors at its piers, and the Simple Raft) have their parts, in voxels of 0.25 m of their
// one body, bow along +z. Tests read the layout from here.
namespace open_boat_layout
{

// The motor boat: a closed hull 9 wide (x 0 to 8), 4 high (y 0 to 3) and 24 long (z 0 to
// 23), whose roof is the open deck; a gunwale one block high runs round the deck but for the
// stern, where a ladder on the transom comes up out of the water.
constexpr int32_t boat_width = 9;
constexpr int32_t boat_hull_height = 4;
constexpr int32_t boat_length = 24;
// The helm on the deck facing the bow, on the port (+x) side, which lies against a
// pier's edge where the boat is moored or launched; a seat for a passenger (a survivor put
// there) ahead of it on the centre line.
constexpr mm_vec3_s32 boat_helm_at{6, 4, 9};
constexpr mm_vec3_s32 boat_passenger_at{4, 4, 15};
// The drive low at the stern: the motor set into the bottom (it closes the hull as the block
// it replaces would), its shaft through the transom, the propeller behind that and the
// rudder behind the propeller; the batteries in two rows along the keel, inside the dry hull,
// from z 3 on.
constexpr mm_vec3_s32 boat_motor_at{4, 0, 1};
constexpr mm_vec3_s32 boat_propeller_at{4, 0, -1};
constexpr int32_t boat_battery_first_z = 3;
constexpr int32_t boat_batteries = 24;
// Where it floats at rest on a calm sea: the body's origin (the centre of voxel 0, 0, 0) this
// far under the surface. A boat moored static there sits as it would float.
constexpr float boat_afloat_origin_y = -0.36f;
// The transom ladder's pieces stand on one another from the keel's level to the deck's, on
// the starboard quarter clear of the propeller.
constexpr int32_t boat_ladder_x = 7;
constexpr int32_t boat_ladder_pieces = 5;

// The raft: a deck of blocks 9 wide and 12 long, one block thick, so low that a swimmer
// climbs over its stern; a seat in its middle facing the bow, ten batteries on the deck ahead
// of it, and under the deck's stern the motor, the propeller and the rudder, in the water.
constexpr int32_t raft_width = 9;
constexpr int32_t raft_length = 12;
constexpr mm_vec3_s32 raft_seat_at{4, 1, 5};
constexpr mm_vec3_s32 raft_motor_at{4, -1, 2};
constexpr mm_vec3_s32 raft_propeller_at{4, -1, 0};
constexpr int32_t raft_battery_first_z = 9;
constexpr int32_t raft_batteries = 10;

// Both are driven from their seat: axis 1 (index 0, right +1) turns the rudder and axis 2
// (index 1, forward +1) is the motor's throttle. The motor runs while the throttle is held.
constexpr uint32_t steer_axis = 0;
constexpr uint32_t throttle_axis = 1;

} // namespace open_boat_layout
