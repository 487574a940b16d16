#pragma once

#include "engine/render/c_resource_handle.h"
#include "game/vehicle/definitions/surfaces/surface_shape_record.h"

#include <array>
#include <cstdint>

class c_resource_manager_deferred;

// The shared GPU meshes of every surface shape kind in three variants: 0 plain, 1 outlined,
// 2 plain with back faces; handle index = variant × 67 + kind. Kind 0's handles stay empty.
// The renderer's shared resources and the component editor each own one set and destroy
// its handles when they go.
inline constexpr uint32_t block_shape_mesh_variant_count = 3;
using block_shape_meshes = std::array<c_resource_handle, block_shape_mesh_variant_count * surface_shape_count>;

inline constexpr uint32_t block_shape_mesh_index(uint32_t variant, uint32_t kind)
{
    return variant * surface_shape_count + kind;
}

// Builds the kind at the identity with transmission 0 (a white ring for kind 3) and queues
// its upload into the handle, creating the handle's geometry when the handle is empty. A
// kind without geometry leaves the handle as it was.
void block_shape_mesh_create(c_resource_handle& handle, c_resource_manager_deferred& resources, uint32_t kind,
                             bool outlined, bool double_sided);

// All 201: kind by kind, the plain, outlined and double-sided variants.
void block_shape_meshes_create(block_shape_meshes& handles, c_resource_manager_deferred& resources);
