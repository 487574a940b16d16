/*
 * Runs a body's door seals and the water spray at its openings. update_door_seals tests whether a
 * door lines up with the ring it faces, joins or releases the two bodies on request and reports
 * changes to the message sink. update_opening_sprays compares the water levels on the two sides of
 * an open door and emits particles between them. The methods share is_open, which is 0 for a
 * lined-up door, so a door closed by the first gives no spray in the second.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/body/assemblies/spray_polygon.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr uint32_t effect_spray = 15;

// Voxels are 0.25 units wide and the transform's origin is the centre of mass, hence the scaling
// and the subtraction: voxel x 8 with the centre at 1.5 gives a local x of 0.5.
mm_vec3_f64 to_world(const mm_mat4_f64& transform, const mm_vec3_s32& voxel, const mm_vec3& center_of_mass)
{
    return math_mat4_f64_transform_point(transform, {double(voxel.x) * 0.25 - center_of_mass.x,
                                                     double(voxel.y) * 0.25 - center_of_mass.y,
                                                     double(voxel.z) * 0.25 - center_of_mass.z});
}

mm_vec3 rotate(const mm_mat4_f64& transform, const mm_vec3_s32& v)
{
    const mm_vec3_f64 r = math_mat4_f64_rotate_vec3(transform, {double(v.x), double(v.y), double(v.z)});
    return {float(r.x), float(r.y), float(r.z)};
}

float squared_difference(const mm_vec3& a, const mm_vec3& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

void play(c_audio_positional_manager* audio, const c_audio_sound& sound, const mm_vec3_f64& at)
{
    if (audio == nullptr)
        return;
    const double position[3] = {at.x, at.y, at.z};
    audio->play_sound(sound, position, 5.0f, 30.0f, 1.0f, 1.0f, 1.0f, false, true);
}

// The door's middle relative to its body's centre of mass, as a constraint frame.
mm_mat4_f64 middle_frame(const mm_vec3_s32& corner, const mm_vec3_s32& edge_1, const mm_vec3_s32& edge_2,
                         int32_t length_1, int32_t length_2, const mm_vec3& center_of_mass)
{
    mm_mat4_f64 frame;
    const double half_1 = double(length_1) * 0.5, half_2 = double(length_2) * 0.5;
    // Half of each edge is added to the corner before scaling: corner 4, edge 1 and length 3 give
    // 5.5 voxels, or 1.375 units before the centre of mass is taken off. Only the translation is
    // written here.
    math_mat4_f64_translation(frame) = {
        (corner.x + edge_1.x * half_1 + edge_2.x * half_2) * 0.25 - center_of_mass.x,
        (corner.y + edge_1.y * half_1 + edge_2.y * half_2) * 0.25 - center_of_mass.y,
        (corner.z + edge_1.z * half_1 + edge_2.z * half_2) * 0.25 - center_of_mass.z};
    return frame;
}

} // namespace

void c_scene_vehicle_body::update_door_seals(mm_physics_scene& scene, c_network_message_sink* message_sink,
                                             c_audio_positional_manager* audio)
{
    if (physics_object == nullptr)
        return;
    for (uint32_t index = 0; index < door_seals.size(); ++index)
    {
        vehicle_door_seal& door = *door_seals.get(index);
        vehicle_turret_ring* ring = door.facing;
        if (ring == nullptr || ring->body == nullptr || ring->body->physics_object == nullptr)
            continue;
        c_scene_vehicle_body& other = *ring->body;
        const mm_mat4_f64& here = physics_object->transform;
        const mm_mat4_f64& there = other.physics_object->transform;
        // Reads the door's flags at the moment of the call, so a flag must be changed before
        // sending.
        auto send = [&]() {
            if (message_sink != nullptr)
                message_sink->push_door_seal_state(index, door.vehicle_id, unique_id, door.sealed != 0,
                                                   door.is_open != 0);
        };
        // A sealed door is not measured again, so slight movement under the constraint cannot
        // reopen it.
        if (door.sealed == 0)
        {
            const mm_vec3_f64 a = to_world(here, door.corner, center_of_mass);
            const mm_vec3_f64 b = to_world(there, ring->base_corner, other.center_of_mass);
            const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
            // The limits are on squares: the corners must lie within about 0.07 units, and unit
            // edges may differ by about 0.03, roughly 1.8 degrees.
            const bool lined_up = dx * dx + dy * dy + dz * dz < 0.005 &&
                                  squared_difference(rotate(here, door.edge_1), rotate(there, ring->step_1)) < 0.001f &&
                                  squared_difference(rotate(here, door.edge_2), rotate(there, ring->step_2)) < 0.001f;
            const uint8_t is_open = lined_up ? 0 : 1;
            if (is_open != door.is_open)
            {
                door.is_open = is_open;
                send();
            }
        }
        const mm_vec3_f64 corner = to_world(here, door.corner, center_of_mass);
        // Sealing needs both a lined-up door and a request, so an early request takes effect only
        // once the door lines up. Releasing needs only that the request is gone.
        if (door.is_open == 0 && door.seal_requested != 0 && door.sealed == 0)
        {
            door.sealed = 1;
            send();
            if (door.constraint == nullptr)
                door.constraint = scene.create_constraint_fixed(
                    physics_object, other.physics_object,
                    middle_frame(door.corner, door.edge_1, door.edge_2, door.length_1, door.length_2, center_of_mass),
                    middle_frame(ring->base_corner, ring->step_1, ring->step_2, ring->extent_1, ring->extent_2,
                                 other.center_of_mass),
                    false);
            play(audio, door_seal_sound, corner);
        }
        else if (door.seal_requested == 0 && door.sealed != 0)
        {
            door.sealed = 0;
            send();
            if (door.constraint != nullptr)
                scene.destroy_constraint_fixed(door.constraint);
            // Cleared so that the next sealing creates a new constraint.
            door.constraint = nullptr;
            play(audio, door_unseal_sound, corner);
        }
    }
}

void c_scene_vehicle_body::update_opening_sprays(const vehicle_world& world)
{
    if (physics_object == nullptr)
        return;
    const mm_mat4_f64& transform = physics_object->transform;
    // Opening corners are already in units rather than voxels, so only the centre of mass is taken
    // off.
    auto world_of = [&](const mm_vec3& p) {
        return math_mat4_f64_transform_point(
            transform, {p.x - center_of_mass.x, p.y - center_of_mass.y, p.z - center_of_mass.z});
    };
    for (c_vehicle_compartment_opening* opening : hull.openings)
    {
        vehicle_door_seal* door = opening->door;
        if (door == nullptr || door->is_open == 0)
            continue;
        mm_vec3_f64 corners[4];
        mm_vec3_f64 centre{};
        for (uint32_t i = 0; i < 4; ++i)
        {
            corners[i] = world_of(opening->corners[i]);
            centre = {centre.x + corners[i].x * 0.25, centre.y + corners[i].y * 0.25, centre.z + corners[i].z * 0.25};
        }
        // Normally the water passes between the opening's own two compartments. A door joined to a
        // partner instead links one compartment of each opening, the first that is not null, and
        // both doors must be open.
        c_vehicle_compartment* sides[2] = {opening->first, opening->second};
        if (door->joins_partner != 0 && door->partner != nullptr)
        {
            if (door->partner->is_open == 0)
                continue;
            const c_vehicle_compartment_opening* far = door->partner->opening;
            sides[0] = opening->first != nullptr ? opening->first : opening->second;
            sides[1] = far == nullptr ? nullptr : (far->first != nullptr ? far->first : far->second);
        }
        float level[2], volume[2];
        for (uint32_t s = 0; s < 2; ++s)
        {
            if (sides[s] != nullptr)
            {
                level[s] = sides[s]->water_level();
                volume[s] = sides[s]->contents.vol_total;
            }
            else
            {
                // A null side is the outside: its level is the sea's height at the opening's
                // centre, and its volume is large enough to count as never empty. Without an ocean
                // the level is so low that the outside acts as dry.
                level[s] = world.ocean != nullptr ? float(world.ocean->get_surface_height(centre)) : -1000.0f;
                volume[s] = 1000000.0f;
            }
        }
        // Near-equal levels give no spray, and the negated test skips a NaN level too.
        if (!(std::fabs(level[0] - level[1]) > 0.1f))
            continue;
        const uint32_t high = level[0] > level[1] ? 0 : 1;
        const uint32_t low = 1 - high;
        mm_vec3 normal_body = !opening->side.empty()
                                  ? voxel_face_kind_normal_f32(opening->side.get(0).kind)
                                  : mm_vec3{float(door->normal.x), float(door->normal.y), float(door->normal.z)};
        const mm_vec3_f64 n = math_mat4_f64_rotate_vec3(transform, {normal_body.x, normal_body.y, normal_body.z});
        mm_vec3 jet = {float(n.x), float(n.y), float(n.z)};
        // The normal is treated as pointing from side 1 to side 0, so it is reversed when side 0
        // is the higher, which sends the jet toward the lower level.
        if (high == 0)
            jet = {-jet.x, -jet.y, -jet.z};

        spray_polygon& polygon = opening->spray_polygon;
        polygon.clear();
        for (const mm_vec3_f64& c : corners)
            polygon.push_back(c);
        // The two planes leave the part of the opening between the levels. With levels 3 and 1 and
        // an opening from height 0 to 5, the strip from 1 to 3 remains, and its area sets the
        // amount of spray.
        polygon_clip_by_plane(polygon, {{0.0, 1.0, 0.0}, double(level[high])});
        polygon_clip_by_plane(polygon, {{0.0, -1.0, 0.0}, -double(level[low])});

        float amount = polygon_area(polygon);
        const c_vehicle_compartment* destination = sides[low];
        const bool room = destination == nullptr || destination->fill < 1.0f;
        if (!(amount > 0.001f) || !(volume[high] > 0.001f) || !room || world.particles == nullptr)
            continue;
        c_vehicle_world_emitter* emitter = spray_emitter.get();
        // The emitter belongs to the body and serves all its openings, so it is made only when
        // none is alive; each particle gets its own opening's jet below.
        if (emitter == nullptr || !emitter->alive)
        {
            spray_emitter = world.particles->create_emitter(jet, effect_spray);
            emitter = spray_emitter.get();
        }
        if (emitter == nullptr || !(emitter->rate > 0.0f))
            continue;
        // The step is the area that one particle stands for, and the rate was checked above
        // because it divides here. A rate of 30 gives 0.02, so an area of 0.05 takes three rounds.
        const float step = 60.0f / (emitter->rate * 100.0f);
        const mm_vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
        // Bounded however small the world makes the step.
        for (uint32_t count = 0; amount > 0.0f && count < 4096; ++count, amount -= step)
        {
            mm_vec3_f64 at;
            // Paused emission is tested first, so no random point is drawn for a particle that
            // will not appear.
            if (!world.particles->emission_paused && polygon_random_point(polygon, at))
                emitter->emit(at, jet, {}, 1.0f, 1.0f, axes, 1.0f);
        }
    }
}
