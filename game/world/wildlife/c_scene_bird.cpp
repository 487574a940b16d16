/*
 * Moves one bird through perching, taking off, flying and landing, and keeps its animation in
 * step. Each tick update() advances the cross-fade, looks up clips if that is still to be done,
 * runs the step for the current state and then moves the animation on. State changes go through
 * set_state, which sets what the new state needs, such as its timer, tilt and animation. A bird
 * claims a perch in flight, holds it while it sits and frees it on taking off.
 */
#include "game/world/wildlife/c_scene_bird.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec.h"
#include "game/world/characters/animation/c_anim_rig.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float bird_pi = 3.14159265f;

struct bird_slot_row
{
    const char* name;
    float speed;
};

// Rows are matched to the animation constants by position, so their order must follow that
// enumeration. The names are what resolve_clips looks for in the rig.
constexpr bird_slot_row bird_slot_rows[bird_animation_count] = {
    {"sitting_idle", 4.0f}, {"preening_idle", 4.0f}, {"taking_off", 24.0f},
    {"flapping", 30.0f},    {"gliding", 4.0f},       {"landing", 12.0f},
};

// The mask keeps 15 bits, so the result runs from 0 to 1 with both ends possible.
float bird_random() { return float(mm_rand() & 0x7FFF) / 32767.0f; }

// Names match whatever the letter case of either.
bool bird_same_name(const mm_string& a, const mm_string& b)
{
    const char* x = a.c_str();
    const char* y = b.c_str();
    for (; *x != 0 && *y != 0; ++x, ++y)
    {
        const char cx = *x >= 'A' && *x <= 'Z' ? char(*x - 'A' + 'a') : *x;
        const char cy = *y >= 'A' && *y <= 'Z' ? char(*y - 'A' + 'a') : *y;
        if (cx != cy)
            return false;
    }
    // The loop stops at the end of the shorter name, so this test rejects a name that is only the
    // beginning of the other.
    return *x == *y;
}

// (x, z) scaled to unit length, or (1, 0) when it has none.
void bird_normalise(float& x, float& z)
{
    const float length = std::sqrt(x * x + z * z);
    // A length that overflowed or is not a number gets the fallback too, so the heading stays
    // usable for movement and yaw.
    if (length == 0.0f || !std::isfinite(length))
    {
        x = 1.0f;
        z = 0.0f;
        return;
    }
    x /= length;
    z /= length;
}

// These animations hand over to another one when their phase wraps, while the rest loop until
// set_animation replaces them.
bool bird_plays_once(int32_t animation)
{
    return animation == bird_animation_preening_idle || animation == bird_animation_taking_off ||
           animation == bird_animation_landing;
}

} // namespace

float bird_model_scale(int32_t species)
{
    return species == 4 ? 0.5f : 1.0f;
}

c_scene_bird::c_scene_bird(const mm_vec3_f64& position)
{
    construct_with_params(position, 0, mm_string());
    // Each bird gets its own height between 300 and 500, at which its climb ends.
    cruise_altitude = 300.0f + 200.0f * bird_random();
}

void c_scene_bird::init_species(int32_t new_species, c_anim_rig* species_rig)
{
    species = new_species;
    rig = species_rig;
    for (uint32_t i = 0; i < bird_animation_count; ++i)
    {
        auto slot = std::make_unique<bird_animation_slot>();
        slot->speed = bird_slot_rows[i].speed;
        slot->name = mm_string(bird_slot_rows[i].name);
        slots[i] = std::move(slot);
    }
    // The new slots know no clip indices yet, so the lookup has to run again against this rig.
    clips_resolved = 0;
    previous_animation = current_animation = 0;
    cross_fade.target = 1.0f;
    cross_fade.current = 0.0f;
    cross_fade.step = 0.0f;
    cross_fade.start = 0.0f;
    cross_fade.change = 1.0f;
    set_state(bird_state_perched);
    // The random facing must be written after set_state, whose yaw from the heading would
    // otherwise overwrite it. The heading is then zero until a fright gives the bird a direction.
    const float a = 2.0f * bird_pi * bird_random() - bird_pi;
    heading_x = 0.0f;
    heading_z = 0.0f;
    const float c = std::cos(a), s = std::sin(a);
    const float rows[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            transform.m[4 * r + k] = double(rows[r][k]);
}

void c_scene_bird::set_animation(int32_t animation)
{
    // The animation that had been fading out is rewound for its next use. The one now current
    // keeps its phase, so it can go on smoothly while it fades out in turn.
    if (previous_animation != current_animation && slots[uint32_t(previous_animation)] != nullptr)
        slots[uint32_t(previous_animation)]->phase = 0;
    previous_animation = current_animation;
    current_animation = animation;
    cross_fade.target = 1.0f;
    cross_fade.current = 0.0f;
    cross_fade.step = 0.0f;
    cross_fade.start = 0.0f;
    cross_fade.change = 1.0f;
}

// The heading's yaw, optionally pitched, into the transform's rotation rows.
void c_scene_bird::set_yaw(float pitch, bool pitched)
{
    const float a = math_vec2_signed_angle({heading_x, heading_z}, {0.0f, -1.0f});
    const float c = std::cos(a), s = std::sin(a);
    float rows[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
    if (pitched)
    {
        const float cp = std::cos(pitch), sp = std::sin(pitch);
        const float p[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, cp, sp}, {0.0f, -sp, cp}};
        float product[3][3] = {};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3; ++j)
                    product[r][k] += rows[r][j] * p[j][k];
        std::copy(&product[0][0], &product[0][0] + 9, &rows[0][0]);
    }
    // Only the three-by-three rotation part is written, so turning the bird doesn't move it.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            transform.m[4 * r + k] = double(rows[r][k]);
}

void c_scene_bird::clear_perch()
{
    // The flag must be cleared before the pointer is dropped, or the perch would count as taken
    // for every other bird from then on.
    if (perch != nullptr)
        perch->bird_occupied = 0;
    perch = nullptr;
}

// Entering a state sets up everything its step relies on. Taking off and landing read the heading
// through set_yaw, so callers must set a unit heading first.
void c_scene_bird::set_state(int32_t new_state)
{
    state = new_state;
    switch (new_state)
    {
    case bird_state_perched:
        set_yaw(0.0f, false);
        set_animation(bird_animation_sitting_idle);
        // This gives 300 to 1199 ticks until the bird preens. It doesn't send the bird off: only a
        // disturbance does that.
        timer = 300 + uint32_t(mm_rand() % 900);
        break;
    case bird_state_taking_off:
        clear_perch();
        set_yaw(0.3f, true);
        set_animation(bird_animation_taking_off);
        break;
    case bird_state_flying:
        timer = 200 + uint32_t(mm_rand() % 400);
        set_animation(bird_animation_gliding);
        break;
    case bird_state_landing:
        set_yaw(-0.3f, true);
        set_animation(bird_animation_flapping);
        break;
    default:
        break;
    }
}

void c_scene_bird::resolve_clips()
{
    // A rig without clips is tried again every tick, and until the lookup succeeds the bird moves
    // but its animation stands still.
    if (clips_resolved != 0 || rig == nullptr || rig->clips.count == 0)
        return;
    for (const std::unique_ptr<bird_animation_slot>& slot : slots)
    {
        if (slot == nullptr)
            continue;
        slot->clip = -1;
        for (uint32_t c = 0; c < rig->clips.count; ++c)
        {
            if (bird_same_name(rig->clips.at(c)->name, slot->name))
            {
                slot->clip = int32_t(c);
                break;
            }
        }
        // A name the rig lacks falls back to the first clip, which keeps the index valid because
        // the rig is known to have at least one.
        if (slot->clip < 0)
            slot->clip = 0;
    }
    clips_resolved = 1;
}

void c_scene_bird::update_perched(const c_scene_ocean* ocean, const mm_queue<wildlife_disturbance>& disturbances)
{
    mm_vec3_f64& at = math_mat4_f64_translation(transform);
    // A bird without a perch sits on the water, so it rides the surface up and down each tick.
    if (perch == nullptr && ocean != nullptr)
        at.y = ocean->get_surface_height(at);
    for (const wildlife_disturbance& d : disturbances)
    {
        const double dx = at.x - d.centre.x, dy = at.y - d.centre.y, dz = at.z - d.centre.z;
        if (!d.frightens(dx * dx + dy * dy + dz * dz, 169.0f, 9.0f, 160.0f))
            continue;
        float hx = float(dx), hz = float(dz);
        bird_normalise(hx, hz);
        // The bird flees away from the disturbance, with up to 0.45 added or taken on each axis so
        // that a flock scatters. The sum must be normalised again because movement assumes a unit
        // heading.
        hx += 0.9f * bird_random() - 0.45f;
        hz += 0.9f * bird_random() - 0.45f;
        bird_normalise(hx, hz);
        heading_x = hx;
        heading_z = hz;
        set_state(bird_state_taking_off);
        // The first disturbance that frightens the bird settles its direction, and the rest are
        // ignored.
        return;
    }
    // The timer stands still during preening and resumes once step_animation has returned the bird
    // to sitting.
    if (current_animation == bird_animation_sitting_idle)
    {
        timer = (timer - 1) & 0xFFFFu;
        if (timer == 0)
        {
            set_animation(bird_animation_preening_idle);
            timer = 300 + uint32_t(mm_rand() % 900);
        }
    }
}

void c_scene_bird::update_flying(const c_world_tile_layout* tiles)
{
    mm_vec3_f64& at = math_mat4_f64_translation(transform);
    if (timer != 0)
        timer = (timer - 1) & 0xFFFFu;
    else
    {
        timer = 200 + uint32_t(mm_rand() % 400);
        // When the timer runs out, the bird turns half the time, tries to land a quarter of the
        // time and otherwise flies straight on.
        if (mm_rand() % 2 == 0)
        {
            heading_x += 1.2f * bird_random() - 0.6f;
            heading_z += 1.2f * bird_random() - 0.6f;
            bird_normalise(heading_x, heading_z);
            set_yaw(0.0f, false);
        }
        else if (mm_rand() % 2 == 0)
        {
            c_pseudo_data_tile* record = tiles != nullptr ? tiles->find_tile_at(at.x, at.z) : nullptr;
            mm_queue<c_scene_object_perch*> free_perches;
            if (record != nullptr && record->tile != nullptr)
            {
                for (c_scene_object_perch* candidate : record->tile->definition.perches)
                    if (candidate->bird_occupied == 0)
                        free_perches.push_back(candidate);
            }
            if (!free_perches.empty())
            {
                perch = free_perches.get(uint32_t(mm_rand()) % free_perches.size());
                // Claiming the perch now, long before arrival, keeps other birds from choosing it
                // during the approach.
                perch->bird_occupied = 1;
                const mm_vec3_f64& target = math_mat4_f64_translation(perch->transform);
                heading_x = float(target.x - at.x);
                heading_z = float(target.z - at.z);
            }
            else
            {
                // The middle of the nearest quarter of a 1000 m cell: open water between tiles.
                auto water_target = [](double c) {
                    const double f = std::fmod(c, 1000.0);
                    const double k = std::floor(c / 1000.0 + 0.5) * 1000.0;
                    return f > 500.0 || f < -500.0 ? k - 500.0 : k + 500.0;
                };
                heading_x = float(water_target(at.x) - at.x);
                heading_z = float(water_target(at.z) - at.z);
            }
            // The offset to the target becomes a unit heading before set_state, which derives the
            // yaw from it, and before the step below, which would otherwise leap the whole way.
            bird_normalise(heading_x, heading_z);
            set_state(bird_state_landing);
        }
    }
    at.x += 0.2 * double(heading_x);
    at.z += 0.2 * double(heading_z);
}

void c_scene_bird::update_landing(const c_scene_ocean* ocean)
{
    mm_vec3_f64& at = math_mat4_f64_translation(transform);
    bool arrived = false;
    if (perch != nullptr)
    {
        const mm_vec3_f64& target = math_mat4_f64_translation(perch->transform);
        const float dy = float(at.y - target.y);
        const float dx = float(at.x - target.x);
        // Height alone decides arrival, since the drop per step is matched to the horizontal
        // distance left.
        if (dy <= 0.01f)
            arrived = true;
        else
        {
            float slope = 0.0f;
            if (std::fabs(dx) < 1e-6f || std::fabs(heading_x) < 1e-6f)
            {
                // Straight down the line to the perch, which is the same slope whenever
                // the bird heads at it, without dividing by a vanishing offset.
                const float dz = float(at.z - target.z);
                slope = -0.07f * dy / std::max(std::sqrt(dx * dx + dz * dz), 0.07f);
            }
            else
                slope = 0.07f * dy * heading_x / dx;
            // The heading points against dx, so the slope is negative and both offsets shrink
            // together. From 10 above and 20 away, each step drops 0.07 * 10 / 20 = 0.035.
            at.x += 0.07 * double(heading_x);
            at.y += double(slope);
            at.z += 0.07 * double(heading_z);
        }
    }
    else
    {
        at.x += 0.07 * double(heading_x);
        at.y -= 0.14;
        at.z += 0.07 * double(heading_z);
        // Without an ocean the bird comes down to height zero.
        const double surface = ocean != nullptr ? ocean->get_surface_height(at) : 0.0;
        if (surface > at.y)
        {
            at.y = surface;
            arrived = true;
        }
    }
    if (arrived)
    {
        // The order matters: set_state makes sitting current and leaves landing as the previous
        // animation, so the cross-fade runs from one to the other.
        set_animation(bird_animation_landing);
        set_state(bird_state_perched);
    }
}

void c_scene_bird::step_animation()
{
    if (clips_resolved == 0)
        return;
    bird_animation_slot* slot = slots[uint32_t(current_animation)].get();
    if (slot == nullptr)
        return;
    const uint16_t old_phase = slot->phase;
    // The phase gains 100 times the speed and wraps at 65536. Taking off, at speed 24, gains 2400
    // a tick and wraps on the 28th.
    slot->phase = uint16_t(uint32_t(old_phase) - uint32_t(int32_t(std::trunc(-100.0f * slot->speed))));
    // A phase lower than before means it has wrapped, which marks the end of an animation that
    // plays once. This works only while a step stays below 65536.
    if (!bird_plays_once(current_animation) || slot->phase >= old_phase)
        return;
    switch (state)
    {
    case bird_state_perched:
        set_animation(bird_animation_sitting_idle);
        break;
    case bird_state_flying:
        set_animation(bird_animation_gliding);
        break;
    default:
        // Taking off and landing both end up here, so the bird flaps for the rest of its climb or
        // descent.
        set_animation(bird_animation_flapping);
        break;
    }
}

void c_scene_bird::update(const c_scene_ocean* ocean, const c_world_tile_layout* tiles,
                          const mm_queue<wildlife_disturbance>& disturbances)
{
    cross_fade.update();
    resolve_clips();
    switch (state)
    {
    case bird_state_perched:
        update_perched(ocean, disturbances);
        break;
    case bird_state_taking_off:
    {
        mm_vec3_f64& at = math_mat4_f64_translation(transform);
        at.x += 0.07 * double(heading_x);
        // The climb rises two units for each one forward, the same angle at which a bird comes
        // down to water.
        at.y += 0.14;
        at.z += 0.07 * double(heading_z);
        if (at.y > double(cruise_altitude))
            set_state(bird_state_flying);
        break;
    }
    case bird_state_flying:
        update_flying(tiles);
        break;
    case bird_state_landing:
        update_landing(ocean);
        break;
    default:
        break;
    }
    // This runs last, so an animation chosen by the state step above already advances in the same
    // tick.
    step_animation();
}
