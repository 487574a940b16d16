#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

class c_scene;
class c_scene_vehicle_component_base;
class mm_network_api;

// How a request names a vehicle block: its vehicle and its body's place in the vehicle's
// body list (with the block's voxel).
struct vehicle_block_address
{
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
};

// The block's address; false when its body belongs to no vehicle of the world.
bool vehicle_block_address_of(const c_scene& world, const c_scene_vehicle_component_base& block,
                              vehicle_block_address& out);
// A press or release of a block at a point in its own frame, named as `named` calls that
// point; `is_release` ends every press of the block.
void push_use_vehicle_button(mm_network_api& network, const vehicle_block_address& address, const mm_vec3_s32& voxel,
                             bool pressed, const mm_vec3& point, bool is_release,
                             const c_scene_vehicle_component_base& named);
// A manual door, hinged or sliding, flipped open or shut on this peer at once and the host
// asked to do the same; a door locked shut stays shut. False when the block is no manual
// door or did not move.
bool push_flip_manual_door(mm_network_api& network, const vehicle_block_address& address,
                           c_scene_vehicle_component_base& block);
