#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_resource_program.h"
#include "engine/render/mm_resource_texture.h"

// The names every program that draws the sea surface shares (the include "sea_surface.glsl"):
// the sea map that calms the waves near land and the one rogue wave or whirlpool.

// One repeat of the sea map every 256 km, as the ocean reads it.
constexpr float sea_map_world_to_texture_scale = 1.0f / 256000.0f;

template <class M>
void add_sea_map_uniforms(M& m)
{
    m.texture_wave_height_scale = m.program->add_uniform("texture_wave_height_scale");
    m.world_to_texture_scale = m.program->add_uniform("world_to_texture_scale");
}

template <class M>
void add_wave_event_uniforms(M& m)
{
    m.wave_timer = m.program->add_uniform("wave_timer");
    m.wave_origin = m.program->add_uniform("wave_origin");
    m.wave_magnitude = m.program->add_uniform("wave_magnitude");
    m.whirlpool_factor = m.program->add_uniform("whirlpool_factor");
}

// With a sea map: it on unit 0, its scale and the world offset; without one nothing is touched.
template <class M>
void set_sea_map(const M& m, const mm_resource_texture* sea_map, const mm_vec3_f64& world_offset)
{
    if (sea_map == nullptr)
        return;
    glUniform1i(m.texture_wave_height_scale->location, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sea_map->gl_name);
    glUniform1f(m.world_to_texture_scale->location, sea_map_world_to_texture_scale);
    glUniform3f(m.world_offset->location, float(world_offset.x), float(world_offset.y), float(world_offset.z));
}

template <class M>
void set_wave_event(const M& m, float timer, const mm_vec3& origin, float magnitude, float whirlpool)
{
    glUniform1f(m.wave_timer->location, timer);
    glUniform3f(m.wave_origin->location, origin.x, origin.y, origin.z);
    glUniform1f(m.wave_magnitude->location, magnitude);
    glUniform1f(m.whirlpool_factor->location, whirlpool);
}
