#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_set.h"

#include <cstdint>

struct vehicle_door_seal;
struct voxel_face_mask;

// An enclosed volume of a body's hull that holds air and water: the inward-facing surfaces
// that bound it, what it measures and what it holds. Addressed everywhere by its index in
// the hull model's compartment list.
struct c_vehicle_compartment
{
    // The bounding surfaces with their voxel bounds and mesh; measuring fills `volume` (the
    // capacity, 1.5625 per whole voxel), `centre` (body metres) and `full_voxels`.
    voxel_face_set surfaces;
    // World heights of the box, refreshed by every force evaluation.
    float bottom = 0.0f;
    float top = 0.0f;
    // The fluid held: total, temperature (20 when made), contamination and the ten amounts.
    fluid_volume contents;
    // contents.vol_total / capacity, clamped to 0..1.
    float fill = 0.0f;
    uint8_t solid = 0;
    // The radiation inside from the compartment's own sources; the world's radiation query
    // adds it for a point asked about with this compartment as owner.
    float radiation = 0.0f;
    // Kept for the compartment's users; the hull does not use it.
    mm_queue<void*> list;
    c_math_blend_value<float> inflow_temperature{20.0f, 16.0f, blend_mode_none, blend_curve_polynomial};

    c_vehicle_compartment();
    c_vehicle_compartment(const c_vehicle_compartment&) = delete;
    c_vehicle_compartment& operator=(const c_vehicle_compartment&) = delete;

    float capacity() const { return surfaces.volume; }
    // The world height of the water inside at the last force evaluation.
    float water_level() const { return bottom + (top - bottom) * fill; }
    // The fill fraction again from the total held.
    void refresh_fill()
    {
        const float room = capacity();
        const float share = room > 0.0f ? contents.vol_total / room : 0.0f;
        fill = share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
    }
    // Surfaces, fill, fluid and amounts back to nothing.
    void empty();
};

// A door-surface note: a panel surface met by a walk, with the compartment it faces.
struct c_vehicle_door_note
{
    voxel_face_mask* cell = nullptr;
    uint32_t kind = 0;
    c_vehicle_compartment* compartment = nullptr;
};

// A door panel between two compartments, or between one and the outside.
struct c_vehicle_compartment_opening
{
    // Written by the opening sprays.
    mm_queue<mm_vec3_f64> spray_polygon;
    // The panel surfaces of the side reached first, and their back sides.
    mm_queue<c_vehicle_door_note> side;
    mm_queue<c_vehicle_door_note> back;
    c_vehicle_compartment* first = nullptr;
    c_vehicle_compartment* second = nullptr;
    vehicle_door_seal* door = nullptr;
    // The aperture's corners in body metres.
    mm_vec3 corners[4];
    uint8_t done = 0;
};
