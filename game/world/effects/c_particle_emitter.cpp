#include "game/world/effects/c_particle_emitter.h"

void c_particle_emitter::emit(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread,
                              float magnitude, float scale, const mm_vec3& axis_a, const mm_vec3& axis_b,
                              const mm_vec3& axis_c, float size)
{
    (void)position, (void)velocity, (void)spread, (void)magnitude, (void)scale, (void)axis_a, (void)axis_b,
        (void)axis_c, (void)size;
}

void c_particle_emitter::emit(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread,
                              float value, float magnitude, const mm_vec3 axes[3], float scale)
{
    (void)position, (void)velocity, (void)spread, (void)value, (void)magnitude, (void)axes, (void)scale;
}

void c_particle_emitter::update(const mm_vec3& wind)
{
    (void)wind;
}
