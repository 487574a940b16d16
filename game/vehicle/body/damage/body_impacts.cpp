/*
 * Applies collisions and repairs to a body's components. Impacts are queued as records and drained
 * in one pass, where each either breaks a rotor blade or lights fires and damages the components
 * within a sphere. Damage also records a breach: the compartments the sphere touches and the
 * damaged blocks beside them. Damage and repair both gather the affected mesh chunks while they
 * change components and rebuild them together at the end. Impact positions are relative to the
 * centre of mass, so center_of_mass is added before a voxel lookup.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_mask.h"
#include "game/vehicle/body/damage/body_sphere_cells.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace
{

// Keeps 15 random bits and divides by their largest value, so both 0 and 1 can come out.
float uniform() { return float(mm_rand() & 0x7fff) / 32767.0f; }

bool finite(const mm_vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const vehicle_body_impact& impact)
{
    return finite(impact.position) && finite(impact.hit_vector) && std::isfinite(impact.impulse) &&
           std::isfinite(impact.radius);
}

// Takes a point relative to the centre of mass, as impact positions are, and gives it in world
// space in double precision.
mm_vec3_f64 world_point(const mm_physics_scene_object& object, const mm_vec3& point)
{
    return math_mat4_f64_transform_point(object.transform, {point.x, point.y, point.z});
}

// One of four crash sounds at a world point: the large set for hard hits.
void play_crash(c_audio_positional_manager* audio, const c_audio_sound (&small)[4], const c_audio_sound (&large)[4],
                const mm_vec3_f64& at, float impulse)
{
    if (audio == nullptr)
        return;
    // Strictly above: an impulse of exactly 2000 still takes the small set.
    const bool hard = impulse > 2000.0f;
    // The mask gives 0 to 3, which matches the four sounds the parameter types demand.
    const c_audio_sound& sound = (hard ? large : small)[mm_rand() & 3];
    const double position[3] = {at.x, at.y, at.z};
    // The random argument runs from 0.8 to 1.2, so repeats of one sound differ.
    audio->play_sound(sound, position, hard ? 50.0f : 10.0f, hard ? 200.0f : 50.0f, 1.0f, 0.8f + 0.4f * uniform(), 1.0f,
                      false, true);
}

void spawn_impact(const vehicle_world& world, const mm_vec3_f64& at, float size, float magnitude)
{
    if (world.particles == nullptr)
        return;
    const mm_vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    world.particles->spawn_effect(c_vehicle_world_particles::effect_impact, at, {}, {size, size, size}, magnitude,
                                  magnitude, axes, 1.0f);
}

} // namespace

// Only stores the impact; its effects come when handle_impacts next runs. The position is relative
// to the centre of mass.
void c_scene_vehicle_body::queue_impact(int32_t kind, const mm_vec3& position, const mm_vec3& hit_vector,
                                        float impulse, float radius, uint8_t ignites)
{
    vehicle_body_impact impact;
    impact.kind = kind;
    impact.position = position;
    impact.hit_vector = hit_vector;
    impact.impulse = impulse;
    impact.radius = radius;
    impact.ignites = ignites;
    // Records come from peers: one that is not a number anywhere describes no place.
    if (finite(impact))
        impacts.push_back(impact);
}

// Handles the queued impacts in order and then empties the queue. Kind 1 is a rotor hit and every
// other kind a hull hit. A rotor hit that finds no usable rotor or blade is dropped, not treated
// as a hull hit.
void c_scene_vehicle_body::handle_impacts(mm_physics_scene& scene, c_resource_manager_deferred& resources,
                                          const vehicle_world& world, c_audio_positional_manager* audio,
                                          c_network_message_sink* message_sink, uint32_t vehicle_id,
                                          uint32_t body_index)
{
    for (uint32_t n = 0; n < impacts.size(); ++n)
    {
        vehicle_body_impact impact = impacts.get(n);
        if (!finite(impact))
            continue;
        const mm_vec3 body_point = {center_of_mass.x + impact.position.x, center_of_mass.y + impact.position.y,
                                    center_of_mass.z + impact.position.z};
        const mm_vec3_s32 voxel = sphere_centre_voxel(body_point);
        // May be null for a hull hit: the centre can lie in an empty cell while the sphere around
        // it still reaches components.
        c_scene_vehicle_component_base* component = find_component_at_voxel(voxel);
        if (impact.kind == 1)
        {
            c_scene_vehicle_component_force_emitter* rotor =
                component != nullptr ? component->as_force_emitter() : nullptr;
            // Only a rotor hit needs the body's physics object (for the rotor's frame and the
            // blade body); hull hits damage and ignite without one.
            if (rotor == nullptr || rotor->blade_body == nullptr || physics_object == nullptr)
                continue;
            const mm_vec3 v = {impact.hit_vector.x + rotor->blade_centre.x, impact.hit_vector.y + rotor->blade_centre.y,
                               impact.hit_vector.z + rotor->blade_centre.z};
            const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            // So short a vector has no usable direction, and a zero length would divide by zero
            // below.
            if (length < 0.0001f)
                continue;
            // At least 1 keeps the step below finite; at most 32 keeps the blade index within the
            // bits of a 32-bit mask.
            const uint32_t n_blades = std::clamp(rotor->blade_count, 1u, 32u);
            // Signed angle from (0, 1) to the hit's direction in the rotor plane.
            const float a = std::atan2(-v.x / length, v.z / length);
            const float step = 2.0f * float(M_PI) / float(n_blades);
            // Picks the nearest blade, counting down from an angle of pi. With 4 blades the step
            // is pi/2, so a hit along +z has a = 0 and gives 2 - 1 = 1.
            int32_t index = int32_t(std::lround((float(M_PI) - a) / step)) - 1;
            // The angle jumps between pi and -pi along -z. With 4 blades, pi gives -1, which wraps
            // to 3, and -pi gives 4 - 1 = 3, so both sides of the jump name the same blade.
            if (index < 0)
                index += int32_t(n_blades);
            // A blade already lost has its bit clear, so hitting its place again makes no sound or
            // effect.
            if (index < 0 || uint32_t(index) >= n_blades || (rotor->active_rotors >> index & 1u) == 0)
                continue;
            const mm_mat4_f64 frame = rotor->get_world_frame(*physics_object, center_of_mass);
            const mm_vec3_f64 hit = math_mat4_f64_transform_point(
                frame, {impact.hit_vector.x, impact.hit_vector.y, impact.hit_vector.z});
            play_crash(audio, crash_sounds_small, crash_sounds_large, hit, impact.impulse);
            // An impulse of 250 gives 0.5, 800 gives 0.8, and 1000 or more gives 1.
            const float magnitude = std::clamp(impact.impulse / 1000.0f, 0.5f, 1.0f);
            spawn_impact(world, hit, 0.25f, magnitude);
            // Placed before the rebuild below, so it uses the pose of the blade body that was hit.
            spawn_impact(world, math_mat4_f64_translation(rotor->blade_body->transform), 0.25f, magnitude);
            // The bit is cleared first so that the rebuild runs with this blade already gone.
            rotor->active_rotors &= ~(1u << index);
            rotor->rebuild_blade_body(scene, physics_object, center_of_mass);
            continue;
        }
        float impulse = impact.impulse;
        // Only the component at the centre dampens, and the reduced impulse then applies to the
        // whole sphere: 2500 with a dampening of 600 leaves 1900.
        if (component != nullptr && component->definition != nullptr)
            impulse -= component->definition->phys_collision_dampen;
        // Ignition does not look at the dampened impulse, so a hit too weak to damage anything can
        // still start fires.
        if (impact.ignites != 0)
        {
            // Null when the voxel has no surface cell, in which case nothing is lit.
            const voxel_face_mask* cell = hull.find_surface_cell(voxel);
            for (uint32_t kind = 0; cell != nullptr && kind <= 57; ++kind)
                if (cell->has(kind))
                    fires.ignite(hull, voxel, kind);
        }
        // A fully dampened impact leaves no damage, crash sound or breach.
        if (impulse > 0.0f)
            apply_impact_damage(resources, world, audio, impact.position, impulse, impact.radius, message_sink,
                                vehicle_id, body_index);
    }
    impacts.clear();
}

// Works in two passes over the same sphere. The first finds the components and the breach's
// bounds, after which their damage is raised; the second looks for holes and must come later,
// because it tests the damage just raised.
void c_scene_vehicle_body::apply_impact_damage(c_resource_manager_deferred& resources, const vehicle_world& world,
                                               c_audio_positional_manager* audio, const mm_vec3& position,
                                               float impulse, float radius, c_network_message_sink* message_sink,
                                               uint32_t vehicle_id, uint32_t body_index)
{
    if (!finite(position) || !std::isfinite(impulse) || !std::isfinite(radius))
        return;
    // Used only for the sound and the effect; the damage itself is worked out in voxels and needs
    // no physics object.
    const mm_vec3_f64 at = physics_object != nullptr ? world_point(*physics_object, position)
                                                     : mm_vec3_f64{position.x, position.y, position.z};
    // Hull impacts handled in one pass share a single sound: the first sets the cooldown and the
    // rest find it above zero. Rotor hits do not consult it.
    if (crash_sound_cooldown == 0)
    {
        play_crash(audio, crash_sounds_small, crash_sounds_large, at, impulse);
        crash_sound_cooldown = 10;
    }
    const mm_vec3_s32 centre = sphere_centre_voxel(
        {center_of_mass.x + position.x, center_of_mass.y + position.y, center_of_mass.z + position.z});
    const int32_t r = sphere_radius_voxels(radius);

    auto* breach = new vehicle_body_breach();
    breach->position = position;
    // The queue owns the breach from here on, while the raw pointer goes on filling it in.
    breaches.push_back_owned(breach);

    // The components of the sphere, first met first, with their nearest cell.
    struct hit
    {
        c_scene_vehicle_component_base* component;
        // Squared distance from the sphere's centre, in voxels.
        int64_t nearest;
    };
    mm_queue<hit> hits;
    // Maps a component to its place in hits. The separate queue keeps damage and messages in the
    // order the cells were visited, not in hash order.
    std::unordered_map<c_scene_vehicle_component_base*, uint32_t> index_of;
    bool any_cell = false;
    for_each_sphere_cell(centre, r, [&](const mm_vec3_s32& cell, int64_t d2) {
        c_scene_vehicle_component_base* component = find_component_at_voxel(cell);
        if (component == nullptr)
            return;
        // The first occupied cell sets both corners, so the breach's initial values never stretch
        // the box.
        if (!any_cell)
            breach->voxel_min = breach->voxel_max = cell;
        any_cell = true;
        breach->voxel_min = {std::min(breach->voxel_min.x, cell.x), std::min(breach->voxel_min.y, cell.y),
                             std::min(breach->voxel_min.z, cell.z)};
        breach->voxel_max = {std::max(breach->voxel_max.x, cell.x), std::max(breach->voxel_max.y, cell.y),
                             std::max(breach->voxel_max.z, cell.z)};
        // The size before the push is the index the new element will get; for a component already
        // known, emplace changes nothing and returns its stored index.
        auto [it, added] = index_of.emplace(component, hits.size());
        if (added)
            hits.push_back({component, d2});
        else
            hits.get(it->second).nearest = std::min(hits.get(it->second).nearest, d2);
    });

    // Whole impulse steps of 2000, saturated: a huge impulse still ends at the damage cap.
    const int64_t steps = int64_t(saturate_s32(std::trunc(double(impulse) / 2000.0)));
    mm_queue<body_mesh_chunk_ref> chunks;
    bool visible = false;
    for (const hit& h : hits)
    {
        c_scene_vehicle_component_base& component = *h.component;
        // Tests the damage from before this hit. A component already past 4 causes no mesh rebuild
        // and no impact effect, though its damage still rises.
        if (component.damage <= 4)
        {
            const mm_vec3_s32 lo = component.get_voxel_min();
            const mm_vec3_s32 hi = component.get_voxel_max();
            // One voxel wider on each side, so chunks that merely border the component are rebuilt
            // too: a span of 7 to 8 asks for 6 to 9.
            collect_chunks_in_box(chunks, {lo.x - 1, lo.y - 1, lo.z - 1}, {hi.x + 1, hi.y + 1, hi.z + 1});
            visible = true;
        }
        // Rounds to the nearest whole voxel: a squared distance of 5 gives 2, and 7 gives 3.
        const int64_t dist = int64_t(std::floor(std::sqrt(double(h.nearest)) + 0.5));
        // An impulse of 5000 makes 2 steps: distance 2 adds (8 - 2) / 3 + 1 = 3, distance 8 adds 1
        // and distance 11 adds 0. Division truncates towards zero, so even with 0 steps a
        // component within 2 voxels gains 1. The 64-bit type matters, since 4 * steps can pass the
        // 32-bit range.
        const int64_t extra = std::max<int64_t>(0, (4 * steps - dist) / 3 + 1);
        const uint64_t raised = std::min<uint64_t>(uint64_t(component.damage) + uint64_t(extra),
                                                   c_scene_vehicle_component_base::max_damage);
        component.set_damage(uint32_t(raised));
        // Sends the points this hit adds, at most 50, as a positive number; repairs send a
        // negative one.
        if (message_sink != nullptr)
            message_sink->push_component_damaged(vehicle_id, component.voxel_position,
                                                 int32_t(std::min<int64_t>(extra, 50)), body_index);
    }
    if (visible)
        spawn_impact(world, at, radius, std::min(1.0f, impulse / 1000.0f));

    // The sides the holes join: compartments by index, the outside as -1.
    static const mm_vec3_s32 directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Widened before multiplying so that a large radius cannot overflow.
    const int64_t r2 = int64_t(r) * r;
    for_each_sphere_cell(centre, r, [&](const mm_vec3_s32& cell, int64_t) {
        const int32_t* compartment = hull.find_voxel_compartment(cell);
        int32_t key = -1;
        // A cell in no compartment counts as outside only if it is empty; an occupied one belongs
        // to no side and is skipped.
        if (compartment != nullptr)
            key = *compartment;
        else if (find_component_at_voxel(cell) != nullptr)
            return;
        // A side is recorded as soon as the sphere touches it, even if no hole is then found
        // beside it.
        vehicle_breach_member& member = breach->find_or_add_member(key);
        for (const mm_vec3_s32& d : directions)
        {
            // In 64 bits, so stepping past the end of the 32-bit range gives a value the next test
            // can reject instead of overflowing.
            const int64_t nx = int64_t(cell.x) + d.x, ny = int64_t(cell.y) + d.y, nz = int64_t(cell.z) + d.z;
            const int64_t dx = nx - centre.x, dy = ny - centre.y, dz = nz - centre.z;
            // Keeps neighbours strictly inside the radius: with r = 3 an offset of (2, 2, 0) gives
            // 8 and stays, while (3, 0, 0) gives 9 and is left out.
            if (dx * dx + dy * dy + dz * dz >= r2 || nx != int32_t(nx) || ny != int32_t(ny) || nz != int32_t(nz))
                continue;
            const mm_vec3_s32 next = {int32_t(nx), int32_t(ny), int32_t(nz)};
            const c_vehicle_voxel_entry* entry = voxel_map.find(next);
            c_scene_vehicle_component_base* block = entry != nullptr ? entry->get_component() : nullptr;
            // A hole is a block of definition type 0 with any damage at all; an undamaged block
            // still separates the sides.
            if (block == nullptr || block->damage == 0 || block->definition == nullptr || block->definition->type != 0)
                continue;
            // A block can border several cells of one side, so it is listed once per member, with
            // the direction from the first cell that met it. Members on both sides of a wall can
            // each list the same block.
            bool known = false;
            for (const vehicle_breach_hole& hole : member.holes)
                known = known || math_vec3_s32_equal(hole.voxel, next);
            // The stored direction points from the block back to the cell: a block found by
            // stepping +x gets (-1, 0, 0).
            if (!known)
                member.holes.push_back({next, {-d.x, -d.y, -d.z}});
        }
    });
    rebuild_chunks(resources, chunks);
}

// Lowers the damage of each component the sphere touches by the same amount, whatever its distance
// from the centre. The sphere is placed by centre_voxel, while point only places the light,
// streaks and sound.
void c_scene_vehicle_body::repair_in_sphere(c_resource_manager_deferred& resources, const vehicle_world& world,
                                            c_audio_positional_manager* audio, const c_audio_sound* repair_sound,
                                            const mm_vec3_f64& point, const mm_vec3_s32& centre_voxel,
                                            uint32_t amount, float radius, c_network_message_sink* message_sink,
                                            uint32_t vehicle_id, uint32_t body_index)
{
    if (!std::isfinite(radius))
        return;
    const int32_t r = sphere_radius_voxels(radius);
    mm_queue<c_scene_vehicle_component_base*> found;
    std::unordered_map<c_scene_vehicle_component_base*, bool> seen;
    for_each_sphere_cell(centre_voxel, r, [&](const mm_vec3_s32& cell, int64_t) {
        c_scene_vehicle_component_base* component = find_component_at_voxel(cell);
        // The insertion succeeds only the first time, so a component filling many cells is
        // repaired once.
        if (component != nullptr && seen.emplace(component, true).second)
            found.push_back(component);
    });
    mm_queue<body_mesh_chunk_ref> chunks;
    bool repaired = false;
    for (c_scene_vehicle_component_base* component : found)
    {
        // Components at or below their repair floor keep their damage.
        if (component->damage > component->repair_floor)
        {
            const mm_vec3_s32 lo = component->get_voxel_min();
            const mm_vec3_s32 hi = component->get_voxel_max();
            collect_chunks_in_box(chunks, {lo.x - 1, lo.y - 1, lo.z - 1}, {hi.x + 1, hi.y + 1, hi.z + 1});
            const uint32_t old = component->damage;
            // Compared first because the values are unsigned: damage 5 with amount 8 becomes 0
            // instead of wrapping.
            component->set_damage(old > amount ? old - amount : 0u);
            // Reports the change actually stored: going from 5 to 2 sends -3. The 64-bit casts
            // keep the subtraction signed.
            if (message_sink != nullptr)
                message_sink->push_component_damaged(vehicle_id, component->voxel_position,
                                                     int32_t(int64_t(component->damage) - int64_t(old)), body_index);
            repaired = true;
        }
        // Outside the damage test, so blades are mended even when the rotor component itself needs
        // no repair.
        if (c_scene_vehicle_component_force_emitter* rotor = component->as_force_emitter())
            if (rotor->is_bladed())
                rotor->repair_blade();
    }
    // Mending blades does not count here, so that alone triggers no chunk rebuild, light or sound.
    if (!repaired)
        return;
    rebuild_chunks(resources, chunks);
    if (world.particles != nullptr)
    {
        world.particles->add_flash_light(point, {24.0f, 22.0f, 16.0f}, 1.5f, 5);
        for (int32_t i = 0; i < 10; ++i)
        {
            // Each axis runs from -1 to 1, so the streaks scatter to all sides and their
            // directions are not of unit length.
            const mm_vec3 direction = {uniform() * 2.0f - 1.0f, uniform() * 2.0f - 1.0f, uniform() * 2.0f - 1.0f};
            world.particles->add_streak(point, direction, 10.0f + 5.0f * uniform(), 0.2f + 0.2f * uniform(),
                                        0.1f + 0.2f * uniform());
        }
    }
    if (audio != nullptr && repair_sound != nullptr)
    {
        const double position[3] = {point.x, point.y, point.z};
        audio->play_sound(*repair_sound, position, 1.0f, 20.0f, 1.0f, 1.0f, 1.0f, false, true);
    }
}
