#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_shared_data.h"

#include <array>
#include <cstdint>

// The fixed properties of one species of small fish.
struct fish_type
{
    // Equal to the row's position.
    int32_t index = 0;
    mm_string display_name;
    mm_string mesh_path;
    // Metres at scale 1; the fish's body is sized from it.
    float length = 0.0f;
    // The species' place on the two environment coordinates the spawning grid uses.
    float habitat_a = 0.0f;
    float habitat_b = 0.0f;
    // Loaded and released with the wildlife's resources; empty until then.
    mm_shared_data<c_resource_mesh> mesh;
};

constexpr uint32_t fish_type_count = 43;

// Every species, by index; readers index it, nothing looks a species up by name.
extern std::array<fish_type, fish_type_count> fish_types;

// Fills the rows in index order; runs once before main through a static initialiser.
void fish_types_init();
