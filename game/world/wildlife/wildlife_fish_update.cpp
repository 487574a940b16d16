/*
 * Advances a fish by one tick. The capsule is the source of truth: update copies its transform and
 * velocity, then pushes it with impulses and leaves the movement to the physics. The water forces
 * run first, because the submersion they return decides whether the fish can be frightened,
 * strands or swims again. The state chosen from that then decides between hopping on dry ground,
 * lying dead and steering towards target_heading.
 */
#include "game/world/wildlife/wildlife_fish.h"

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/world/creatures/fish_types.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/scene/vehicle_compartment_water.h"
#include "game/world/wildlife/wildlife_disturbance.h"
#include "game/world/wildlife/wildlife_tick_args.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float fish_pi = 3.14159265f;
constexpr uint32_t fish_splash_cooldown = 30;
constexpr int32_t fish_jump_interval = 180;
constexpr float fish_probe_below = 0.5f;

// Keeps the low 15 bits, so the result runs from 0 to 1 with both ends possible.
float fish_random() { return float(mm_rand() & 0x7FFF) / 32767.0f; }

mm_vec3 fish_rotate(const mm_mat4_f64& m, float x, float y, float z)
{
    const mm_vec3_f64 v = math_mat4_f64_rotate_vec3(m, {x, y, z});
    return {float(v.x), float(v.y), float(v.z)};
}

// The unit horizontal part of v, or (1, 0, 0) when it has none.
mm_vec3 fish_horizontal_unit(float x, float z)
{
    const float length = std::sqrt(x * x + z * z);
    // Zero length would divide by zero, and a NaN or infinite one would spread into the headings.
    if (length == 0.0f || !std::isfinite(length))
        return {1.0f, 0.0f, 0.0f};
    return {x / length, 0.0f, z / length};
}

// v turned about the vertical by `angle` (from +x towards -z for a positive angle).
mm_vec3 fish_turn(const mm_vec3& v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

// The angle about the vertical that turns a's horizontal direction onto b's.
float fish_signed_angle(const mm_vec3& a, const mm_vec3& b)
{
    // The sign matches fish_turn: from (1, 0, 0) to (0, 0, -1) gives atan2(1, 0), a positive
    // quarter turn.
    return std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z);
}

} // namespace

void wildlife_fish::play_splash(const wildlife_tick_args& args, const char* first_sound, float gain, float pitch,
                                float priority)
{
    if (args.audio == nullptr || args.sounds == nullptr)
        return;
    // The pick is an offset from the first sound's id, so the three variants must have consecutive
    // ids in the sound table.
    const uint32_t first = audio_sound_id_of(mm_string(first_sound));
    const uint32_t pick = uint32_t(mm_rand() % 3);
    const mm_vec3_f64 at = position();
    const double where[3] = {at.x, at.y, at.z};
    const c_audio_sound& chosen = args.sounds->get_slot(first + pick);
    c_audio_positional_sound_handle sound =
        args.audio->play_sound(chosen, where, 2.0f, 15.0f, gain, pitch, priority, false, true);
    sound.release();
}

float wildlife_fish::apply_water_forces(const wildlife_tick_args& args)
{
    const bool dead = state == fish_state_dead;
    const float buoyancy_factor = dead ? 0.8f : 0.6f;
    const float lift_offset = dead ? 0.0f : 0.5f;
    const float probe_offset = dead ? -0.1f : 0.1f;

    const mm_vec3_f64 at = position();
    const mm_vec3_f64 probe{at.x, at.y + lift_offset, at.z};
    // Stands for no water: a surface this low clamps both s and t to 0, which leaves no drag and
    // no buoyancy.
    double surface = -1.0e9;
    mm_vec3 water_velocity{0.0f, 0.0f, 0.0f};
    if (!vehicle_compartment_water_at(args.vehicle_bodies, probe, surface, water_velocity) && args.ocean != nullptr)
        surface = double(args.ocean->get_surface_height_and_velocity(at, water_velocity));

    // The floor keeps the divisions below from dividing by zero for a species outside the table,
    // whose length is 0.
    const float h = std::max(length(), 0.01f);
    const float r = float(surface);
    const float o = float(at.y) + lift_offset;
    // Rises from 0 to 1 as the point sinks from h above the surface to h below it. With h = 0.5, a
    // point 0.5 above gives 0, one at the surface 0.5, and one 0.5 below 1.
    const float s = std::clamp(((o - r) - h) / (-2.0f * h), 0.0f, 1.0f);
    // Sampled lift_offset higher again, so a living fish's buoyancy sets in deeper than its drag;
    // for a dead fish t equals s.
    const float t = std::clamp(((lift_offset + o - r) - h) / (-2.0f * h), 0.0f, 1.0f);

    const float b = o - r > -5.0f ? 0.45f : buoyancy_factor;
    // The water's own motion fades with depth: 4 m down it counts for 0.6, and from 10 m down for
    // nothing, so drag there works against the fish's whole velocity.
    const float follow = std::clamp(1.0f - (r - o) / 10.0f, 0.0f, 1.0f) * t;
    const mm_vec3 v = capsule->linear_velocity;
    const mm_vec3 w{follow * water_velocity.x - v.x, follow * water_velocity.y - v.y,
                    follow * water_velocity.z - v.z};
    const mm_vec3 drag{2.0f * s * w.x, 2.0f * s * w.y, 2.0f * s * w.z};
    if (math_vec3_length_squared(drag) > 1e-5f)
        args.physics->apply_impulse(capsule, {60.0f * drag.x, 60.0f * (3.0f * t * b + drag.y), 60.0f * drag.z},
                                    fish_rotate(transform, 0.0f, probe_offset, 0.0f), true);

    // A splash needs the fish to meet the water at more than 2 downwards relative to it after over
    // 30 dry ticks. dry_ticks is updated further down, so this still sees the count from before
    // the touch.
    if (t > 0.0f && w.y > 2.0f && dry_ticks > 30)
    {
        if (args.splashes != nullptr)
        {
            if (c_water_splash* splash = water_splash_create(args.resources, at, *args.splashes, w.y - 2.0f))
                splash->released = true;
        }
        // 0 up to 0.25 m and 1 from 1 m, so bigger fish sound lower: 0.625 m gives 0.5 and a pitch
        // of 0.75.
        const float size = std::clamp((length() - 0.25f) / 0.75f, 0.0f, 1.0f);
        play_splash(args, "audio/fx4/fish_splash_1.ogg", std::clamp(w.y - 2.0f, 0.0f, 1.0f), 1.0f - 0.5f * size,
                    0.6f);
    }

    args.physics->set_damping(capsule, 0.5f * s + 0.05f, 0.8f);
    dry_ticks = t > 0.0f ? 0 : dry_ticks + 1;
    return s;
}

void wildlife_fish::update(const wildlife_tick_args& args, const mm_queue<wildlife_disturbance>& disturbances)
{
    if (capsule == nullptr || args.physics == nullptr)
        return;
    transform = capsule->transform;

    previous_velocity = current_velocity;
    current_velocity = capsule->linear_velocity;
    const mm_vec3 change{current_velocity.x - previous_velocity.x, current_velocity.y - previous_velocity.y,
                         current_velocity.z - previous_velocity.z};
    const float jolt = math_vec3_length(change);
    // A sudden change of velocity between two ticks counts as a knock. The cooldown keeps a fish
    // that goes on bouncing from sounding on each tick.
    if (jolt > (state == fish_state_stranded ? 1.0f : 2.0f) && splash_cooldown == 0)
    {
        const float size = std::clamp(length(), 0.0f, 1.0f);
        play_splash(args, "audio/fx4/fish_slap_1.ogg", std::min(1.0f, size * jolt / 10.0f),
                    1.0f - 0.25f * size + 0.4f * fish_random() - 0.2f, 0.5f);
        splash_cooldown = int32_t(fish_splash_cooldown);
    }
    else if (splash_cooldown > 0)
        --splash_cooldown;

    submersion = apply_water_forces(args);

    const mm_vec3_f64 at = position();
    if (state != fish_state_dead)
    {
        const wildlife_disturbance* fright = nullptr;
        if (submersion > 0.0f)
        {
            for (const wildlife_disturbance& d : disturbances)
            {
                const double dx = at.x - d.centre.x, dy = at.y - d.centre.y, dz = at.z - d.centre.z;
                // Squared distances: a sphere of radius 40 reaches sqrt(1600 + 900) = 50 m, a
                // character standing still 10 m, and one with movement 64 or more sqrt(100 + 800)
                // = 30 m.
                if (d.frightens(dx * dx + dy * dy + dz * dz, 900.0f, 100.0f, 800.0f))
                {
                    // The first match in the queue wins, even if a later one is closer.
                    fright = &d;
                    break;
                }
            }
        }
        if (fright != nullptr)
        {
            flee_heading = fish_horizontal_unit(float(at.x - fright->centre.x), float(at.z - fright->centre.z));
            // A fish already fleeing gets a new heading but keeps its running timer.
            if (state != fish_state_fleeing)
            {
                scare_timer = 300;
                set_swim(2.0f, 1.0f);
            }
            state = fish_state_fleeing;
        }
        else if (submersion == 0.0f && (state == fish_state_swimming || state == fish_state_fleeing))
            set_state(fish_state_stranded, false);
        else if (submersion > 0.0f && state == fish_state_stranded)
            set_state(fish_state_swimming, false);
    }

    if (submersion > 0.0f)
        out_of_water_timer = 2000;

    if (state == fish_state_fleeing && --scare_timer <= 0)
        set_state(fish_state_swimming, false);

    if (state == fish_state_stranded)
    {
        if (--jump_timer < 1)
        {
            mm_vec3_f64 hit_point;
            mm_physics_scene_object* hit = nullptr;
            const mm_segment_f64 down{at, {at.x, at.y - fish_probe_below, at.z}};
            if (args.physics->ray_cast_closest(down, hit_point, hit, 127, 255))
            {
                // Separate statements fix the order of the random draws, which function arguments
                // would leave open. The hop is 2000 to 4000 upwards and up to 500 either way along
                // x and z.
                const float point_y = 0.2f * fish_random() - 0.1f;
                const float z = 10.0f * (100.0f * fish_random() - 50.0f);
                const float y = 10.0f * (200.0f * fish_random() + 200.0f);
                const float x = 10.0f * (100.0f * fish_random() - 50.0f);
                args.physics->apply_impulse(capsule, {x, y, z}, fish_rotate(transform, 0.0f, point_y, 0.0f), true);
            }
            // Restarts even when the ray found no ground, so the next try is 180 ticks away either
            // way.
            jump_timer = fish_jump_interval;
        }
        if (--out_of_water_timer <= 0)
            set_state(fish_state_dead, false);
        return;
    }
    if (state == fish_state_dead)
        return;

    const mm_vec3 forward = fish_rotate(transform, 0.0f, 1.0f, 0.0f);
    // Closes a fortieth of the remaining angle per tick: 90 degrees off turns 2.25 degrees now and
    // less on the next tick.
    if (state == fish_state_fleeing)
        target_heading = fish_turn(target_heading, 0.025f * fish_signed_angle(target_heading, flee_heading));
    target_heading = fish_turn(target_heading, turn_factor + door_stuck);
    // Rounding can take the dot product just past 1, where acos returns NaN.
    const float angle = std::acos(std::clamp(math_vec3_dot(forward, target_heading), -1.0f, 1.0f));
    const mm_vec3 h = fish_horizontal_unit(target_heading.x, target_heading.z);
    // Full push when the body points along the target, none when it points the opposite way. Power
    // counts squared, so fleeing at 2 pushes four times as hard as swimming at 1.
    const float push = (1.0f - angle / fish_pi) * 250.0f * submersion * swim_power * swim_power;
    const float reach = swim_power != 0.0f ? length() / swim_power : 0.0f;
    args.physics->apply_impulse(capsule, {h.x * push, h.y * push, h.z * push},
                                {forward.x * reach, forward.y * reach, forward.z * reach}, true);
    // Steering terms fade by themselves: turn_factor halves in about 69 ticks, door_stuck in about
    // 34.
    turn_factor *= 0.99f;
    door_stuck *= 0.98f;
}
