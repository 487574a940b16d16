/*
 * Spawns, simulates and synchronises the fish. The host takes spawn centres from the viewers,
 * sends spawn events and removes fish that stay away from the centres; every peer then creates the
 * capsules still lacking, updates all its fish and probes one of them. Spawn events are sent
 * without an id: each peer numbers new fish from its own fish_uid. Peers therefore have to apply
 * the same spawn events in the same order from the same counter, or later despawn and sync events
 * would reach the wrong fish.
 */
#include "game/world/wildlife/c_wildlife_manager.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/world/creatures/fish_types.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

constexpr float fish_two_pi = 6.28318531f;
constexpr double fish_centre_height_limit = 100.0;
constexpr float fish_centre_sea_floor_limit = -20.0f;
constexpr double fish_near_centre_squared = 22500.0;
constexpr uint32_t fish_despawn_after_ticks = 301;
constexpr double fish_sync_distance = 50.0;
constexpr float fish_probe_length = 4.0f;
// Strips the count in bits 58 to 63, which popcount would otherwise take for species: a count of 3
// would add two.
constexpr uint64_t fish_species_bits = (uint64_t(1) << fish_type_count) - 1;

c_server_to_client_event_list* fish_event_list(const wildlife_player& player)
{
    if (player.peer == nullptr || player.peer->current_update == nullptr)
        return nullptr;
    return &player.peer->current_update->events;
}

// A centre is a viewer low over open sea or deep water.
bool fish_is_spawn_centre(const wildlife_player& player, const c_world_tile_layout* tiles)
{
    if (!player.has_viewer || player.viewer_position.y >= fish_centre_height_limit || tiles == nullptr)
        return false;
    const c_pseudo_data_tile* cell = tiles->find_tile_at(player.viewer_position.x, player.viewer_position.z);
    return cell != nullptr && (cell->tile_file_name.empty() || cell->sea_floor_height <= fish_centre_sea_floor_limit);
}

// The species bits of a habitat cell, lowest first.
uint64_t fish_cell_species(uint32_t band, uint32_t depth)
{
    return g_fish_habitat_grid[band][depth] & fish_species_bits;
}

// Finds the set bit that has rank set bits below it: mask 11 (bits 0, 1 and 3) with rank 2 gives
// 3. The rank has to be below the number of set bits, as 0 is also the result when the search runs
// out.
uint32_t fish_nth_bit(uint64_t mask, uint32_t rank)
{
    for (uint32_t k = 0; k < 64; ++k)
    {
        if ((mask >> k & 1u) == 0)
            continue;
        if (rank == 0)
            return k;
        --rank;
    }
    return 0;
}

} // namespace

// A linear congruential step whose bits 16 to 30 give 0 to 32767, so both 0 and 1 can come out.
// Overflow wraps, as the state is unsigned.
float c_wildlife_manager::next_fish_random()
{
    fish_random_state = fish_random_state * 214013u + 2531011u;
    return float((fish_random_state >> 16) & 0x7FFF) / 32767.0f;
}

void c_wildlife_manager::try_spawn_fish(const wildlife_tick_args& args, const mm_vec3_f64& centre)
{
    // Elevation a stays within about 0.94 radians, bearing b goes all the way round and distance d
    // runs from 50 to 140 m.
    const float a = 1.8849556f * next_fish_random() - 0.9424778f;
    const float b = fish_two_pi * next_fish_random() - 3.14159265f;
    const float d = 50.0f + 90.0f * next_fish_random();
    mm_vec3_f64 at{centre.x + double(d * std::cos(a) * std::cos(b)), centre.y + double(d * 0.5f * std::sin(a)),
                   centre.z - double(d * std::cos(a) * std::sin(b))};
    if (args.ocean != nullptr)
        at.y = std::min(at.y, args.ocean->get_surface_height(at) - 10.0);
    const float c = 2.0f * next_fish_random() - 1.0f;
    // x and z point from the spawn point back to the centre, and c turns that direction by up to 1
    // radian either way, so the fish starts out roughly towards the viewer.
    const float x = -std::cos(a) * std::cos(b);
    const float z = std::cos(a) * std::sin(b);
    const mm_vec3 heading{x * std::cos(c) + z * std::sin(c), -0.5f * std::sin(a), z * std::cos(c) - x * std::sin(c)};

    // The habitat cell of the spawn point: its band along world z and its depth.
    const double band_fraction = std::clamp((at.z + 25000.0) / 50000.0, 0.0, 1.0);
    const double depth_fraction = 1.0 - std::clamp((at.y + 500.0) / 500.0, 0.0, 1.0);
    // At z 0 and y -125 the fractions are 0.5 and 0.25, which gives band 5 and depth 2. The limit
    // of 8 keeps band + 1 and depth + 1 inside the ten cells.
    const uint32_t band = std::min(uint32_t(std::floor(10.0 * band_fraction)), 8u);
    const uint32_t depth = std::min(uint32_t(std::trunc(10.0 * depth_fraction)), 8u);
    const uint64_t cells[4] = {fish_cell_species(band, depth), fish_cell_species(band, depth + 1),
                               fish_cell_species(band + 1, depth), fish_cell_species(band + 1, depth + 1)};
    // A species present in several of the four cells counts once for each, which makes it likelier
    // to be picked.
    uint32_t total = 0;
    for (uint64_t cell : cells)
        total += uint32_t(std::popcount(cell));
    if (total == 0)
        return;
    fish_random_state = fish_random_state * 214013u + 2531011u;
    uint32_t pick = ((fish_random_state >> 16) & 0x7FFF) % total;
    uint32_t species = 0;
    // With cell counts 2, 0, 3 and 1 and pick 4, the first cell lowers pick to 2, the empty one
    // leaves it, and the third yields its bit of rank 2.
    for (uint64_t cell : cells)
    {
        const uint32_t n = uint32_t(std::popcount(cell));
        if (pick < n)
        {
            species = fish_nth_bit(cell, pick);
            break;
        }
        pick -= n;
    }
    for (const wildlife_player& player : args.players)
    {
        // The host's own player gets the event too, and applying it is what adds the fish on the
        // host.
        if (c_server_to_client_event_list* events = fish_event_list(player))
            events->push_spawn_fish(species, at, heading, 1.0f);
    }
}

void c_wildlife_manager::despawn_fish_at(const wildlife_tick_args& args, uint32_t index)
{
    // Copied first, as remove_fish deletes the fish. The local player gets no event because the
    // host removes the fish itself.
    const uint32_t uid = fish.get(index)->uid;
    for (const wildlife_player& player : args.players)
    {
        if (player.peer == nullptr || player.peer->is_local)
            continue;
        if (c_server_to_client_event_list* events = fish_event_list(player))
            events->push_despawn_fish(uid);
    }
    remove_fish(*args.physics, uid);
}

void c_wildlife_manager::update_fish_host(const wildlife_tick_args& args)
{
    fish_limit = fish_per_player * args.player_count;
    mm_queue<mm_vec3_f64> centres;
    for (const wildlife_player& player : args.players)
    {
        if (fish_is_spawn_centre(player, args.tiles))
            centres.push_back(player.viewer_position);
    }
    // Without a centre the fish leave one per tick, from the end of the list.
    if (centres.empty())
    {
        if (!fish.empty())
            despawn_fish_at(args, fish.size() - 1);
        return;
    }
    // fish_uid grows with each spawn, so the centres take turns: with 3 centres, id 7 uses index
    // 1. An attempt that finds no species leaves fish_uid as it was.
    if (fish.size() < fish_limit)
        try_spawn_fish(args, centres.get(fish_uid % centres.size()));
    for (uint32_t i = 0; i < fish.size();)
    {
        wildlife_fish& f = *fish.get(i);
        const mm_vec3_f64 at = f.position();
        bool near = false;
        for (const mm_vec3_f64& centre : centres)
        {
            const double dx = at.x - centre.x, dy = at.y - centre.y, dz = at.z - centre.z;
            near = near || dx * dx + dy * dy + dz * dz < fish_near_centre_squared;
        }
        // This loop only raises the count; coming near a centre again does not clear it here.
        if (!near)
            ++f.despawn_ticks;
        if (f.despawn_ticks >= fish_despawn_after_ticks)
        {
            despawn_fish_at(args, i);
            continue;
        }
        ++i;
    }
}

// Runs on the first update after a fish arrives by event, save or snapshot, as none of these makes
// a capsule.
void c_wildlife_manager::create_fish_capsule(mm_physics_scene& physics, wildlife_fish& f)
{
    const bool host = network_is_server();
    const float length = f.length();
    f.capsule = physics.create_capsule(f.position(), std::max(0.2f, 0.25f * length), length, 10.0f, 33, 0xFFFFFFFFu,
                                       !host, false, physics_axis_y);
    physics.set_transform(f.capsule, f.transform);
    if (!host)
    {
        physics.set_transform_kinematic(f.capsule, f.transform);
        f.motion_state.transform = f.transform;
    }
    // Points into the fish, so the fish has to outlive the capsule.
    f.capsule->user_data = &f.contact_record;
    f.set_state(f.state, true);
    // The blend starts at its end value, so a new fish does not ramp up from rest.
    const float power = f.state == fish_state_dead ? 0.0f : 1.0f;
    f.swim_power_blend.target = power;
    f.swim_power_blend.current = power;
    f.swim_power_blend.start = power;
    f.swim_power_blend.change = 0.0f;
    f.swim_power_blend.step = 0.0f;
    f.swim_power_blend.duration = 120.0f;
    f.swim_power_blend.mode = blend_mode_in_out;
    f.phase = fish_two_pi * float(mm_rand() & 0x7FFF) / 32767.0f;
}

void c_wildlife_manager::probe_and_sync(const wildlife_tick_args& args)
{
    if (fish.empty())
        return;
    // One fish is handled per call, so with 32 fish each gets a turn about every 32 ticks.
    // Removals can leave the index past the end, hence the check.
    if (fish_round_robin >= fish.size())
        fish_round_robin = 0;
    wildlife_fish& f = *fish.get(fish_round_robin);
    const mm_vec3_f64 at = f.position();
    // A miss keeps the full 4 m, so a sum below 8 means that at least one ray hit.
    float hits[2] = {fish_probe_length, fish_probe_length};
    for (int side = 0; side < 2; ++side)
    {
        // The two rays follow the fish's local y axis, which is also the capsule's axis, tilted
        // 0.2 radians to either side.
        const double turn = side == 0 ? -0.2 : 0.2;
        const mm_vec3_f64 along = math_mat4_f64_rotate_vec3(f.transform, {-std::sin(turn), std::cos(turn), 0.0});
        const mm_segment_f64 ray{at, {at.x + fish_probe_length * along.x, at.y + fish_probe_length * along.y,
                                      at.z + fish_probe_length * along.z}};
        mm_vec3_f64 point;
        mm_physics_scene_object* object = nullptr;
        if (args.physics->ray_cast_closest(ray, point, object, 127, 255))
        {
            const double dx = point.x - at.x, dy = point.y - at.y, dz = point.z - at.z;
            hits[side] = float(std::sqrt(dx * dx + dy * dy + dz * dz));
        }
    }
    const float d1 = hits[0], d2 = hits[1];
    if (d1 + d2 < 2.0f * fish_probe_length)
    {
        f.turn_factor = d1 < d2 ? 0.01f : -0.01f;
        // Hits at 0.5 and 0.7 m average 0.6 and add 0.004; an average of 1 m or more adds nothing.
        f.door_stuck += 0.01f * std::clamp(1.0f - (d1 + d2) / 2.0f, 0.0f, 1.0f);
    }
    if (network_is_server())
    {
        for (const wildlife_player& player : args.players)
        {
            if (player.peer == nullptr || player.peer->is_local)
                continue;
            const mm_vec3_f64& p = player.peer->position;
            const double dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
            if (std::sqrt(dx * dx + dy * dy + dz * dz) - double(f.scale) >= fish_sync_distance)
                continue;
            c_server_to_client_event_list* events = fish_event_list(player);
            if (events == nullptr)
                continue;
            auto* event = new c_server_to_client_event_sync_fish();
            event->fish_id = f.uid;
            event->behaviour_state = uint32_t(f.state);
            // Floats travel as their raw bits, which apply_sync_fish turns back exactly. No
            // position is set in the event, as each peer moves the fish itself.
            event->value_a = std::bit_cast<uint32_t>(f.turn_factor);
            event->value_b = std::bit_cast<uint32_t>(f.door_stuck);
            event->vector = f.target_heading;
            event->values[0] = uint16_t(f.scare_timer);
            event->values[1] = uint16_t(f.jump_timer);
            event->values[2] = uint16_t(f.out_of_water_timer);
            events->push(event);
        }
    }
    ++fish_round_robin;
}

void c_wildlife_manager::update_fish(const wildlife_tick_args& args, const mm_queue<wildlife_disturbance>& disturbances)
{
    if (args.physics == nullptr)
        return;
    if (network_is_server())
        update_fish_host(args);
    // Done after the host's removals and before the updates, so that update runs on fish that have
    // been given a capsule.
    for (wildlife_fish* f : fish)
    {
        if (f->capsule == nullptr)
            create_fish_capsule(*args.physics, *f);
    }
    for (wildlife_fish* f : fish)
        f->update(args, disturbances);
    probe_and_sync(args);
}

void c_wildlife_manager::apply_spawn_fish(const c_server_to_client_event_spawn_fish& event)
{
    // Checked before fish_uid is used, so a rejected event spends no id.
    if (event.fish_type >= fish_type_count)
        return;
    auto* f = new wildlife_fish();
    fish.push_back_owned(f);
    f->uid = fish_uid++;
    f->species = int32_t(event.fish_type);
    // A quarter turn about x lays the local y axis, along which the probes look ahead, flat.
    math_mat4_f64_set_rotation_x(f->transform, -1.57079633);
    math_mat4_f64_translation(f->transform) = event.position;
    f->target_heading = event.vector;
    f->scale = event.value;
}

void c_wildlife_manager::apply_despawn_fish(mm_physics_scene& physics,
                                            const c_server_to_client_event_despawn_fish& event)
{
    remove_fish(physics, event.fish_id);
}

// A sync for a fish that this peer does not have is ignored.
void c_wildlife_manager::apply_sync_fish(const c_server_to_client_event_sync_fish& event)
{
    wildlife_fish* f = find_fish(event.fish_id);
    if (f == nullptr)
        return;
    f->set_state(int32_t(event.behaviour_state), false);
    f->turn_factor = std::bit_cast<float>(event.value_a);
    f->door_stuck = std::bit_cast<float>(event.value_b);
    f->target_heading = event.vector;
    f->scare_timer = event.values[0];
    f->jump_timer = event.values[1];
    f->out_of_water_timer = event.values[2];
}
