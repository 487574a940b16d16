/*
 * Keeps a body's component list, its dynamic sublist and its voxel map in step as blocks come and
 * go, and takes the body apart again. Adding places voxels first and lists the block after;
 * removing and detaching undo both and drop the cached tank list. Teardown has two stages:
 * remove_from_world waits for the tick task and lets go of physics and ladders, then release
 * deletes the blocks and their geometry. That order matters, because the first stage walks the
 * dynamic list that the second one empties. The remaining code computes bounds and centre of mass,
 * and gathers the mesh chunks to rebuild after a block changes.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/physics/body_physics.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/vehicle/world/c_vehicle_world_ladders.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"

#include <algorithm>

namespace
{

const char* const door_seal_sound_file = "audio/fx2/tidehollow_door_open_03.ogg";
const char* const door_unseal_sound_file = "audio/fx2/tidehollow_door_open_02.ogg";
// Four entries, matching the fixed loop count in load_sounds and the size of the member array;
// change all three together.
const char* const crash_small_sound_files[4] = {
    "audio/fx2/tidehollow_crash_small_01.ogg", "audio/fx2/tidehollow_crash_small_02.ogg",
    "audio/fx2/tidehollow_crash_small_03.ogg", "audio/fx2/tidehollow_crash_small_04.ogg"};
const char* const crash_large_sound_files[4] = {
    "audio/fx2/tidehollow_crash_large_01.ogg", "audio/fx2/tidehollow_crash_large_02.ogg",
    "audio/fx2/tidehollow_crash_large_03.ogg", "audio/fx2/tidehollow_crash_large_04.ogg"};

// Rounds down to the lowest voxel of the chunk, also below zero, where plain division would round
// towards zero. With 16-voxel chunks, 17 gives 16, -1 gives -16 and -16 stays -16. The negation is
// done in 64 bits because the lowest int32_t has no positive counterpart.
int32_t floor_to_chunk(int32_t v)
{
    return v >= 0 ? v / body_mesh_chunk_size * body_mesh_chunk_size
                  : -((-int64_t(v) + body_mesh_chunk_size - 1) / body_mesh_chunk_size) * body_mesh_chunk_size;
}

// Erases the first match only and returns at once, so the index is not used again after the list
// has shifted. False means the value was not in the list.
template <class T>
bool erase_value(mm_queue<T>& list, T value)
{
    for (uint32_t i = 0; i < list.size(); ++i)
    {
        if (list.get(i) == value)
        {
            list.erase(i);
            return true;
        }
    }
    return false;
}

} // namespace

c_scene_vehicle_body::c_scene_vehicle_body(uint32_t body_unique_id) : unique_id(body_unique_id)
{
}

c_scene_vehicle_body::~c_scene_vehicle_body()
{
    // The worker must be done with the body before anything of it goes.
    finish_tick_task();
    // The entries lead back to their components, so the map is emptied before the blocks are
    // deleted.
    voxel_map.clear();
    for (c_scene_vehicle_component_base* component : components)
        delete component;
}

void c_scene_vehicle_body::smooth_to_network_transform(mm_physics_scene& scene, mm_physics_scene_object* object,
                                                       uint32_t step)
{
    motion_replication.smooth_to_network_transform(scene, object, step);
}

bool c_scene_vehicle_body::get_local_bounds(mm_aabb_f64& box) const
{
    // A cell is 0.25 m wide and centred on its coordinate, hence the half cell of 0.125 on both
    // sides. Voxels -2 to 3 on an axis span -0.625 to 0.875 m.
    mm_vec3_s32 min;
    mm_vec3_s32 max;
    if (!voxel_map.get_bounds(min, max))
        return false;
    box.min = {double(float(min.x) * 0.25f - 0.125f), double(float(min.y) * 0.25f - 0.125f),
               double(float(min.z) * 0.25f - 0.125f)};
    box.max = {double(float(max.x) * 0.25f + 0.125f), double(float(max.y) * 0.25f + 0.125f),
               double(float(max.z) * 0.25f + 0.125f)};
    return true;
}

bool c_scene_vehicle_body::add_component(c_scene_vehicle_component_base* component)
{
    // Nothing is listed until every cell is placed, so after a false return the component is still
    // the caller's to delete.
    if (component == nullptr || !place_component_voxels(*component))
        return false;
    component->body = this;
    components.push_back(component);
    water_components_valid = false;
    if (c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic())
        dynamic_components.push_back(dynamic);
    return true;
}

bool c_scene_vehicle_body::remove_component(c_scene_vehicle_component_base* component)
{
    if (component == nullptr)
        return false;
    remove_component_voxels(*component);
    // A component that is not in this body's list is left alive and stays with the caller, though
    // its cells have been cleared by then.
    if (!erase_value(components, component))
        return false;
    // The cached tank list holds plain pointers, so it must be marked stale before a block that
    // may be in it is deleted.
    water_components_valid = false;
    // The dynamic list holds a second pointer to the same block; it has to go while the component
    // can still be asked for it.
    if (c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic())
        erase_value(dynamic_components, dynamic);
    delete component;
    return true;
}

// Works like remove_component, but ownership passes to the caller instead of ending in a delete.
c_scene_vehicle_component_base* c_scene_vehicle_body::detach_component(uint32_t index)
{
    if (index >= components.size())
        return nullptr;
    c_scene_vehicle_component_base* component = components.get(index);
    remove_component_voxels(*component);
    components.erase(index);
    water_components_valid = false;
    if (c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic())
        erase_value(dynamic_components, dynamic);
    return component;
}

bool c_scene_vehicle_body::add_voxel_entry(const c_vehicle_voxel_entry& entry, const mm_vec3_s32& p)
{
    if (p.x < -voxel_limit || p.x > voxel_limit || p.y < -voxel_limit || p.y > voxel_limit || p.z < -voxel_limit ||
        p.z > voxel_limit)
        return false;
    // Marked stale before the insert, so a refused insert costs no more than one needless
    // recalculation of the bounds.
    tick_bounds_valid = false;
    return voxel_map.insert(entry, p);
}

c_scene_vehicle_component_base* c_scene_vehicle_body::find_component_at_voxel(const mm_vec3_s32& position) const
{
    const c_vehicle_voxel_entry* entry = voxel_map.find(position);
    return entry != nullptr ? entry->get_component() : nullptr;
}

// Sums each block's mass times its centre in body metres, then divides by the total mass. A mass
// of 1 at x = 0 and a mass of 3 at x = 1 m give 0.75 m. Blocks without a definition add neither
// mass nor position.
void c_scene_vehicle_body::compute_center_of_mass(mm_vec3& out_point, float& out_total_mass) const
{
    mm_vec3 sum{};
    float total = 0.0f;
    for (const c_scene_vehicle_component_base* component : components)
    {
        if (component->definition == nullptr)
            continue;
        const float m = component->definition->mass;
        mm_vec3 p{};
        // A microprocessor's centre is the mean of its own cells that have flag bit 0 set, not the
        // centre from its definition. With no such cell, p stays at zero, which is the block's
        // origin.
        if (component_as_microprocessor(*component) != nullptr)
        {
            const mm_queue<component_voxel_definition>* cells = component_cell_list(*component);
            uint32_t solid = 0;
            for (const component_voxel_definition& cell : *cells)
            {
                if ((cell.flags & 1u) == 0)
                    continue;
                p.x += float(cell.position.x) * 0.25f;
                p.y += float(cell.position.y) * 0.25f;
                p.z += float(cell.position.z) * 0.25f;
                ++solid;
            }
            if (solid != 0)
                p = {p.x / float(solid), p.y / float(solid), p.z / float(solid)};
        }
        else
        {
            p = component->definition->physics_centre;
        }
        // The rotation is stored column by column, so a row is read at steps of three: r[0], r[3],
        // r[6] give x. The block's voxel position is added after rotating, scaled to metres.
        const int32_t* r = component->rotation;
        const mm_vec3 world{
            float(r[0]) * p.x + float(r[3]) * p.y + float(r[6]) * p.z + float(component->voxel_position.x) * 0.25f,
            float(r[1]) * p.x + float(r[4]) * p.y + float(r[7]) * p.z + float(component->voxel_position.y) * 0.25f,
            float(r[2]) * p.x + float(r[5]) * p.y + float(r[8]) * p.z + float(component->voxel_position.z) * 0.25f};
        sum.x += m * world.x;
        sum.y += m * world.y;
        sum.z += m * world.z;
        total += m;
    }
    out_total_mass = total;
    out_point = total != 0.0f ? mm_vec3{sum.x / total, sum.y / total, sum.z / total} : mm_vec3{};
}

void c_scene_vehicle_body::load_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    door_seal_sound = bank.get_sound(files, mm_string(door_seal_sound_file));
    door_unseal_sound = bank.get_sound(files, mm_string(door_unseal_sound_file));
    for (int i = 0; i < 4; ++i)
        crash_sounds_small[i] = bank.get_sound(files, mm_string(crash_small_sound_files[i]));
    for (int i = 0; i < 4; ++i)
        crash_sounds_large[i] = bank.get_sound(files, mm_string(crash_large_sound_files[i]));
    // Reaches only the components listed at this moment; a block added later gets no sounds from
    // this call.
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        component->assign_sounds(bank, files);
}

void c_scene_vehicle_body::remove_from_world(c_resource_manager_deferred& resources, mm_physics_scene& scene,
                                             c_vehicle_world_ladders* ladders)
{
    // The task reads the hull and the physics object that leave with the world.
    finish_tick_task();
    tick_task.reset();
    phase_lists.clear();
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        component->detach_runtime();
    // Each panel mesh chunk destroys its geometry through the manager that made it.
    (void)resources;
    door_seals.clear();
    // Exactly the components that create_physics gave physics let go of it.
    if (physics_object != nullptr)
        for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
            if (component_has_own_physics(*component))
                component->destroy_physics(scene);
    if (physics_object != nullptr)
    {
        // The body's physics object is always its compound.
        scene.destroy_compound_shape(static_cast<mm_physics_scene_object_compound_shape*>(physics_object));
        physics_object = nullptr;
    }
    // The blocks forget their records before the world frees them.
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        if (c_scene_vehicle_component_ladder* ladder = component->as_ladder())
            ladder->ladder_record = nullptr;
    // The parameter hides the member of the same name, so the body's own list needs this->. The
    // registry frees the records; the body only drops its pointers, which it does even when no
    // registry is given.
    if (ladders != nullptr)
        for (c_ladder_record* ladder : this->ladders)
            ladders->remove(ladder);
    this->ladders.clear();
}

void c_scene_vehicle_body::release(c_resource_manager_deferred& resources)
{
    // Render resources go first, because the loop needs the components alive and the manager at
    // hand.
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        component->destroy_render_resources(resources);
    voxel_map.clear();
    tick_bounds_valid = false;
    for (c_scene_vehicle_component_base* component : components)
        delete component;
    // Emptying the list keeps the destructor from deleting the same components a second time.
    components.clear();
    water_components_valid = false;
    dynamic_components.clear();
    body_mesh_chunks_release_all(surface_chunks, resources);
    body_mesh_chunks_release_all(damage_chunks, resources);
    resources.destroy_object(debug_mesh_geometry);
    debug_mesh_parts.clear();
    hull.clear();
    resources.destroy_object(bubble_geometry);
    bubbles.clear();
    if (no_water_effects == 0)
    {
        if (foam_trail != nullptr)
            foam_trail->release_geometry(resources);
        if (foam_particles != nullptr)
            foam_particles->release_geometry(resources);
    }
    // The spray's geometry is released through the manager before the body gives up its share of
    // the effect.
    if (c_vehicle_world_spray_effect* spray = jets.get())
        spray->release_geometry(resources);
    jets = {};
}

void c_scene_vehicle_body::collect_chunks_in_box(mm_queue<body_mesh_chunk_ref>& list, const mm_vec3_s32& min,
                                                 const mm_vec3_s32& max)
{
    // The counters are 64-bit so that stepping past a maximum near the int32_t limit cannot
    // overflow. A box from -3 to 17 on an axis visits the chunks at -16, 0 and 16.
    const int64_t step = body_mesh_chunk_size;
    for (int64_t x = floor_to_chunk(min.x); x <= max.x; x += step)
        for (int64_t y = floor_to_chunk(min.y); y <= max.y; y += step)
            for (int64_t z = floor_to_chunk(min.z); z <= max.z; z += step)
            {
                const mm_vec3_s32 key{int32_t(x), int32_t(y), int32_t(z)};
                bool known = false;
                // One list may gather chunks from several bodies, so the same position counts as
                // known only when the body matches too. The search is linear and sees the keys
                // added earlier in this call.
                for (const body_mesh_chunk_ref& ref : list)
                    known = known || (ref.body == this && ref.position.x == key.x && ref.position.y == key.y &&
                                      ref.position.z == key.z);
                if (!known)
                    list.push_back(body_mesh_chunk_ref{key, this});
            }
}

void c_scene_vehicle_body::collect_chunks_around_component(c_scene_vehicle_component_base& component,
                                                           mm_queue<body_mesh_chunk_ref>& list)
{
    if (component.body == nullptr || component.definition == nullptr)
        return;
    // Rotation can swap which corner is the lower one on an axis, so minimum and maximum are taken
    // again from both rotated corners.
    const mm_vec3_s32 a = component_rotate(component, component.definition->voxel_min);
    const mm_vec3_s32 b = component_rotate(component, component.definition->voxel_max);
    const mm_vec3_s32& p = component.voxel_position;
    // The sums are made in 64 bits and then limited, which bounds the chunk loops even for extreme
    // definitions or positions. The limit lies well outside the ±255 range that voxels may occupy.
    const auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, -1024, 1024)); };
    // The box grows by one voxel on each side so that chunks holding the touching neighbours are
    // included. A single-voxel block at x = 15 gives 14 to 16, which reaches the chunks at 0 and
    // 16.
    const mm_vec3_s32 min{clamp(int64_t(std::min(a.x, b.x)) + p.x - 1), clamp(int64_t(std::min(a.y, b.y)) + p.y - 1),
                          clamp(int64_t(std::min(a.z, b.z)) + p.z - 1)};
    const mm_vec3_s32 max{clamp(int64_t(std::max(a.x, b.x)) + p.x + 1), clamp(int64_t(std::max(a.y, b.y)) + p.y + 1),
                          clamp(int64_t(std::max(a.z, b.z)) + p.z + 1)};
    component.body->collect_chunks_in_box(list, min, max);
}

void rebuild_group_chunks(c_resource_manager_deferred& resources, const mm_queue<body_mesh_chunk_ref>& list,
                          const c_scene_vehicle_group* group, uint32_t flag)
{
    // Entries without a body or from another group are skipped and stay in the list, so a mixed
    // list can be passed once for each group.
    for (const body_mesh_chunk_ref& ref : list)
        if (ref.body != nullptr && ref.body->group == group)
            ref.body->rebuild_surface_mesh_chunk(resources, ref.position, flag);
}
