#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/meshes/c_mesh_set.h"

#include <cstdint>

class c_mesh_render_list;
class component_definition;

// The beacon's red, lit and unlit.
constexpr mm_color8 beacon_colour{255, 32, 32, 255};

// Where a part of an indicator is drawn this frame and the last.
struct indicator_part_place
{
    mm_mat4_f64 at;
    mm_mat4_f64 previous;
};

// The moving and glowing parts of an indicator, from its definition's part sets 0 and 1,
// placed exactly where the caller says (the definition's list draw adds its mirror, which
// is undone first).
struct indicator_part_painter
{
    const component_definition& definition;
    c_mesh_render_list& list;
    const mm_mat4_f64& world;
    const mm_mat4_f64& previous_world;
    // The plain layer's three colours (0xAABBGGRR) and the lit layer's.
    uint32_t paint[3] = {};
    uint32_t additive = 0;
    float lit_intensity = 0.0f;
    // Whether the lit layer shows: on (or previewed), intact and not recoloured.
    bool lit_on = false;
    uint8_t damaged = 0;

    // The part at the block's matrices times `local`.
    indicator_part_place local(const mm_mat4_f64& local) const;
    // The part turned by `rotation` alone, at the block's position.
    indicator_part_place absolute(const mm_mat4_f64& rotation) const;

    // One range list of set 0 or 1 (the definition's mesh_0 and mesh_1) in one colour.
    void draw(uint32_t set, const mm_queue<mesh_range>& ranges, const indicator_part_place& place, uint32_t colour,
              float intensity, uint8_t damaged_flag) const;
    // The plain list in the paint, or in one colour; with the damaged flag.
    void plain(uint32_t set, const indicator_part_place& place) const;
    void plain_in(uint32_t set, const indicator_part_place& place, uint32_t colour) const;
    // The lit list while lit, in the additive colour or in one colour.
    void lit(uint32_t set, const indicator_part_place& place) const;
    void lit_in(uint32_t set, const indicator_part_place& place, uint32_t colour) const;

private:
    const c_mesh_set& set_of(uint32_t set) const;
    void put(uint32_t set, const mm_queue<mesh_range>& ranges, const indicator_part_place& place, uint32_t c1,
             uint32_t c2, uint32_t c3, float intensity, uint8_t damaged_flag) const;
};
