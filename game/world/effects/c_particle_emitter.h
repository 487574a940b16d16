#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"

#include <cstdint>

class c_particle_effect_definition;

// One particle of an emitter.
struct particle_record
{
    mm_vec3_f64 position;
    float size = 0.0f;
    mm_vec3 velocity{};
    float life = 1.0f;
    float lifetime = 0.0f;
    float random_a = 0.0f;
    float random_b = 0.0f;
    mm_color8 color_birth{};
    mm_color8 color_death{};
    uint8_t strip_start = 0;
    uint8_t strip_break = 0;
};

// The base colour moved by a random offset per channel of `variation`; the variation's
// alpha is one offset shared by r, g and b. The result is opaque.
mm_color8 particle_color_vary(const mm_color8& base, const mm_color8& variation);

// The particles of one effect that game code emits into; shared by handle between the
// system's list and the owner.
class c_particle_emitter : public c_vehicle_world_emitter
{
public:
    // No emitter holds more: the particle batch could never draw them, and one call with a
    // huge magnitude would otherwise append without end.
    static constexpr uint32_t max_particles = 4096;

    explicit c_particle_emitter(c_particle_effect_definition* effect_definition)
        : definition(effect_definition)
    {
    }

    c_particle_effect_definition* definition = nullptr;
    mm_vec3_f64 bounds_min;
    mm_vec3_f64 bounds_max;
    mm_queue<particle_record> particles;
    float emission_remainder = 1.0f;
    uint8_t flag = 0;
    uint32_t strip_counter = 0;

    // Emits at the position; axis_a carries the definition's local y, axis_b its x, axis_c its z.
    // The velocity is the emitter's own, in metres per second.
    void emit(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread, float magnitude,
              float scale, const mm_vec3& axis_a, const mm_vec3& axis_b, const mm_vec3& axis_c, float size);
    // The vehicles' form of the same call: value is the magnitude, magnitude the velocity
    // scale, the axes a, b, c in order and scale the particles' size.
    void emit(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread, float value,
              float magnitude, const mm_vec3 axes[3], float scale) override;
    // One tick with the wind in metres per tick.
    void update(const mm_vec3& wind);

private:
    void emit_billboards(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread,
                         float magnitude, float scale, const mm_vec3 axes[3], float size);
    void emit_strip(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread, float magnitude,
                    float scale, const mm_vec3 axes[3], float size);
    // A particle with everything but its position and velocity drawn from the definition.
    particle_record born(float size) const;
};

using c_particle_emitter_handle = mm_shared_data<c_vehicle_world_emitter>;
