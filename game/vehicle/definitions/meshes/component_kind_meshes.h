#pragma once

#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/definitions/meshes/c_mesh_set.h"
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"

#include <cstdint>

class c_resource_manager_deferred;

// The meshes only a few component kinds load besides their six sets: wheel and suspension
// parts, tank tracks, the pictures of stored items, the microcontroller's frame pieces, the
// instrument panel's parts and the weapons' shells and flash. A definition makes one only in
// the variant that loads it, so the thousands of other variants do not carry these.
struct component_kind_meshes
{
    static constexpr uint32_t inventory_item_count = 79;

    // Shared meshes, through the deferred manager's mesh list.
    mm_shared_data<c_resource_mesh> wheel_meshes[3];
    // Wishbone, plate, suspension base, suspension spring.
    mm_shared_data<c_resource_mesh> suspension_meshes[4];
    mm_shared_data<c_resource_mesh> track_mesh;
    // By inventory item number; items without a picture stay empty.
    mm_shared_data<c_resource_mesh> inventory_item_meshes[inventory_item_count];
    mm_shared_data<c_resource_mesh> speargun_unloaded_mesh;

    c_mesh_set microprocessor_mesh_sets[5];
    // A square face, plain and outlined.
    c_triangle_buffer microprocessor_face_geometry[2];
    c_mesh_set instrument_mesh_sets[27];
    c_mesh_set weapon_mesh_sets[5];

    // Drops every shared mesh and queues the release of every set's geometry.
    void release(c_resource_manager_deferred& resources);
};

// Queues the release of a loaded set's geometry through the manager that loaded it; a set
// never loaded is left alone.
void mesh_set_release(c_mesh_set& set);
