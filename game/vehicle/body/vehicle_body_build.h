#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/body/render/body_mesh_chunks.h"

// What one body's build after loading leaves for the vehicle reader: the render geometry
// of both meshes, to be uploaded when the vehicle enters the world, and the collision
// voxels merged into the regions its rigid body is made from.
struct vehicle_body_build
{
    mm_queue_owned<body_mesh_built_chunk> surface_lists;
    mm_queue_owned<body_mesh_built_chunk> damage_lists;
    collision_voxel_set collision_voxels;
};
