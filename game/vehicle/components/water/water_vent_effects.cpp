/*
 * The fluid that has just left through a pipe end becomes particles and sound. The volumes in
 * `moved` choose the plume and set its strength, while the steam share alone drives the sound's
 * gain and pitch. Emitters are kept between ticks and replaced only when the effect changes. The
 * two halves are independent, so paused or missing particles do not silence the block. The caller
 * must have moved the fluid first.
 */
#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>

// What an open pipe end shows and sounds like while it vents: smoke, exhaust and steam
// plumes, and a hiss (or the whistle) that grows with the steam.

namespace
{

constexpr uint32_t effect_smoke = 2;
constexpr uint32_t effect_hot_smoke = 3;
constexpr uint32_t effect_steam = 26;
// Hotter exhaust than this shows as hot smoke.
constexpr float hot_exhaust = 115.0f;

// The emitter of the effect, made again when it is missing or of another effect.
void ensure_emitter(c_vehicle_world_particles& particles, mm_shared_data<c_vehicle_world_emitter>& emitter,
                    uint32_t effect, const mm_vec3& direction)
{
    // Assigning to the handle drops this block's hold on the old emitter. Callers test the handle
    // again afterwards, as it may still be empty.
    c_vehicle_world_emitter* held = emitter.get();
    if (held == nullptr || held->effect_index != effect)
        emitter = particles.create_emitter(direction, effect);
}

} // namespace

void c_scene_vehicle_component_water::update_vent_effects(const vehicle_component_update_args& args,
                                                          const component_world_point& at, const fluid_volume& moved,
                                                          int32_t kind, const mm_vec3& up)
{
    const vehicle_world* world = args.world;
    const mm_vec3_f64& q = at.position;
    c_vehicle_world_particles* particles = world != nullptr ? world->particles : nullptr;
    if (particles != nullptr && !particles->emission_paused)
    {
        // The caps limit how dense a plume gets, whatever the flow: exhaust counts up to 0.02 and
        // steam up to 0.1.
        const float e = math_clamp_or_low(moved.vol[fluid_type_exhaust], 0.0f, 0.02f);
        const float st = math_clamp_or_low(moved.vol[fluid_type_steam], 0.0f, 0.1f);
        // Part of the block's own velocity is added to the push along `up`, so the plume of a
        // moving vehicle is carried with it.
        const mm_vec3 velocity{at.velocity.x / 60.0f + up.x * 0.125f, at.velocity.y / 60.0f + up.y * 0.125f,
                               at.velocity.z / 60.0f + up.z * 0.125f};
        const mm_vec3 spread{0.25f, 0.0f, 0.25f};
        const mm_vec3 axes[3] = {at.to_world({1.0f, 0.0f, 0.0f}), at.to_world({0.0f, 1.0f, 0.0f}),
                                 at.to_world({0.0f, 0.0f, 1.0f})};
        // Exhaust takes precedence: while it passes the threshold, steam in the same flow gets no
        // plume, though it is still heard. At the cap of 0.02 the two emitted amounts are 0.01 and
        // 0.015.
        if (e > 0.001f)
        {
            const uint32_t effect = moved.temp > hot_exhaust ? effect_hot_smoke : effect_smoke;
            ensure_emitter(*particles, smoke_emitter, effect, up);
            if (c_vehicle_world_emitter* smoke = smoke_emitter.get())
                smoke->emit(q, velocity, spread, 0.5f * e, 0.75f * e, axes, 1.0f);
            c_vehicle_world_emitter* trail = spray_emitters[0].get();
            // An outgoing trail of another effect gets one last emission with zero amounts. This
            // has to come before the next call replaces it.
            if (trail != nullptr && trail->effect_index != effect)
                trail->emit(q, velocity, spread, 0.0f, 0.0f, axes, 1.0f);
            ensure_emitter(*particles, spray_emitters[0], effect, up);
        }
        else if (st > 0.001f)
        {
            // Steam and exhaust share this emitter, so a change between them makes it again.
            ensure_emitter(*particles, smoke_emitter, effect_steam, up);
            if (c_vehicle_world_emitter* smoke = smoke_emitter.get())
                smoke->emit(q, velocity, spread, 0.1f * st, 0.1f * st, axes, 1.0f);
        }
        // Once made, the trail is fed on every tick, and with no exhaust its amounts are zero. Its
        // last amount is also zero below a speed of about 4.5, the root of 20.
        if (c_vehicle_world_emitter* trail = spray_emitters[0].get())
        {
            const float speed_squared =
                at.velocity.x * at.velocity.x + at.velocity.y * at.velocity.y + at.velocity.z * at.velocity.z;
            trail->emit(q, velocity, spread, 0.75f * e, speed_squared < 20.0f ? 0.0f : 0.75f * e, axes, 1.0f);
        }
    }

    // Also guards the definition that is read for the sound's range at the end.
    if (sounds == nullptr || sounds->steam.definition == nullptr)
        return;
    looped_sound_instance& steam_sound = sounds->steam;
    const float s = moved.vol[fluid_type_steam];
    bool audible;
    if (kind == water_steam_whistle)
    {
        // The whistle needs its switch as well as steam, while other pipe ends hiss from steam
        // alone.
        audible = s > 0.001f && input_activate;
        if (audible)
        {
            // Gain and pitch peak at different flows: full gain comes at 0.01, the top pitch of
            // 1.1 only at 0.02. A flow of 0.0055 gives half gain and a pitch of about 1.02.
            vent_gain = math_clamp_or_low((s - 0.001f) / 0.009f, 0.0f, 1.0f);
            vent_pitch = 1.0f + math_clamp_or_low((s - 0.001f) / 0.019f, 0.0f, 1.0f) * (1.1f - 1.0f);
        }
    }
    else
    {
        audible = s > 0.001f;
        if (audible)
        {
            // Gain and pitch rise together here: a flow of 0.0105 gives half gain and a pitch of
            // 1.1.
            vent_gain = math_clamp_or_low((s - 0.001f) / 0.019f, 0.0f, 1.0f);
            vent_pitch = 1.0f + vent_gain * (1.2f - 1.0f);
        }
    }
    const double position[3] = {q.x, q.y, q.z};
    // Called even when nothing is audible, so the loop learns that it should stop. vent_gain and
    // vent_pitch then still hold their last values.
    steam_sound.update(audible, position, vent_gain, audio_base_pitch * vent_pitch, 0.0f);
    // Tests the loop's state instead of `audible`, so a sound that is still ending counts as a
    // source too. Its reach shrinks with the volume.
    if (steam_sound.state != looped_state_idle && world != nullptr && world->sources != nullptr)
        world->sources->add_sound_source(q, steam_sound.volume * steam_sound.definition->range_outer);
}
