/*
 * Carries a body through a tick: its transform is taken from the physics object, hull forces are
 * prepared and queued as a task, and components, tracks, bubbles, trains and fires are advanced.
 * The task has a water part that a force worker, the task itself or a helping thread may run, and
 * an atomic progress value lets just one of them do so. The previous task must be finished before
 * start_tick_task prepares the hull again. That method also stores the wind that update_components
 * later hands to the components.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/templates/mm_task_worker.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/hull/vehicle_force_workers.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>
#include <cmath>

namespace
{

// The body frame in the world: the physics object sits at the centre of mass.
mm_mat4_f64 physics_body_frame(const mm_physics_scene_object& object, const mm_vec3& center_of_mass)
{
    mm_mat4_f64 m = object.transform;
    // The centre of mass is in body axes and the translation in world axes, so it is rotated
    // before it is taken off. For an unrotated object at x = 10 with a centre of mass at x = 2,
    // the body's origin lands at x = 8.
    const mm_vec3_f64 c = math_mat4_f64_rotate_vec3(m, {center_of_mass.x, center_of_mass.y, center_of_mass.z});
    m.m[12] -= c.x;
    m.m[13] -= c.y;
    m.m[14] -= c.z;
    return m;
}

} // namespace

// Progress goes from 0 (free) to 1 (running) to 2 (done), and the exchange lets one thread alone
// make the first step. False means that another thread has claimed the part, not that its work is
// finished.
bool vehicle_body_water_task::run_if_free()
{
    int32_t expected = 0;
    if (!progress.compare_exchange_strong(expected, 1))
        return false;
    if (hull != nullptr)
        hull->compute_water_forces();
    // Stored before the notify, so that a woken thread finds the 2 it waits for. A null hull
    // reaches this too, or waiters would never leave.
    progress.store(2);
    progress.notify_all();
    return true;
}

void vehicle_body_water_task::run_or_wait()
{
    // A part whose queued entries were cancelled with their workers is still free, so
    // it runs here.
    if (run_if_free())
        return;
    // The wait blocks just while the value still equals `seen`, so a store that lands between the
    // load and the wait is not missed. The loop loads again after each wake.
    for (int32_t seen = progress.load(); seen != 2; seen = progress.load())
        progress.wait(seen);
}

void vehicle_body_tick_task::execute()
{
    if (body == nullptr)
        return;
    // The compartment forces and the effects after them start once the water forces are complete,
    // whichever thread computed those.
    water.run_or_wait();
    body->hull.compute_compartment_forces(world);
    if (run_water_effects != 0 && body->no_water_effects == 0)
    {
        if (body->foam_trail != nullptr)
            body->foam_trail->step(body->hull);
        if (body->foam_particles != nullptr)
            body->foam_particles->step(body->hull);
    }
}

void c_scene_vehicle_body::post_physics_update(mm_physics_scene& scene, c_resource_manager_deferred& resources,
                                               const vehicle_world& world, c_audio_positional_manager* audio,
                                               const mm_mat4_f64& inverse_vehicle_transform, uint32_t index,
                                               c_network_message_sink* message_sink, uint32_t vehicle_id)
{
    if (physics_object == nullptr)
        return;
    // The inverse vehicle transform turns the world frame into one relative to the vehicle;
    // start_tick_task multiplies by the vehicle transform to get back to the world.
    local_transform = math_mat4_from_mat4_f64(
        math_mat4_f64_mul(inverse_vehicle_transform, physics_body_frame(*physics_object, center_of_mass)));
    for (c_scene_vehicle_component_dynamic_base* component : phase_lists.apply_physics_list)
        component->apply_physics(scene, physics_object, center_of_mass);
    handle_impacts(scene, resources, world, audio, message_sink, vehicle_id, index);
}

bool c_scene_vehicle_body::start_tick_task(mm_task_worker& worker, const vehicle_world& world,
                                           const mm_mat4_f64& vehicle_transform, vehicle_force_workers* force_workers)
{
    if (physics_object == nullptr)
        return false;
    const mm_mat4_f64 body_world = math_mat4_f64_mul(vehicle_transform, math_mat4_f64_from_mat4(local_transform));
    const mm_vec3_f64 position = math_mat4_f64_translation(physics_object->transform);
    const bool contained = containing_compartment != nullptr;
    // Cleared first, so a body inside a compartment or a world without weather has still air
    // instead of the wind of an earlier tick.
    wind_velocity = {};
    if (!contained && world.weather != nullptr)
    {
        const float shelter = world.environment != nullptr ? world.environment->get_tile_zone_influence(position) : 0.0f;
        const mm_vec3 wind = world.weather->sample_wind(position);
        // A shelter of 0.25 lets three quarters through: a wind of 8 becomes 6.
        wind_velocity = {wind.x * (1.0f - shelter), wind.y * (1.0f - shelter), wind.z * (1.0f - shelter)};
    }
    const mm_aabb_f64 bounds = tick_bounds();
    // The previous task must be done before the preparation rewrites what it reads.
    finish_tick_task();
    hull.prepare_forces(containing_water_level, network_is_server(), contained, wind_velocity, physics_object, bounds,
                        body_world, center_of_mass, no_water_effects, world);
    auto task = std::make_unique<vehicle_body_tick_task>();
    task->body = this;
    task->run_water_effects = 1;
    task->world = world;
    task->water.hull = &hull;
    if (force_workers != nullptr)
        force_workers->enqueue_shared(&task->water);
    // Moving the pointer leaves the task where it is, so the water address already queued stays
    // valid. The assignment destroys the previous task, which finish_tick_task has waited for
    // above.
    tick_task = std::move(task);
    worker.enqueue(tick_task.get());
    return true;
}

const mm_aabb_f64& c_scene_vehicle_body::tick_bounds()
{
    // The count catches a map changed around the body's own methods.
    if (!tick_bounds_valid || tick_bounds_voxels != voxel_map.get_count())
    {
        tick_bounds_cache = {};
        get_local_bounds(tick_bounds_cache);
        tick_bounds_valid = true;
        tick_bounds_voxels = voxel_map.get_count();
    }
    return tick_bounds_cache;
}

// Waits for both the task and its water part to be idle, whether or not the water work is already
// done, because the caller goes on to replace them.
void c_scene_vehicle_body::finish_tick_task()
{
    if (tick_task == nullptr)
        return;
    tick_task->wait_until_idle();
    tick_task->water.wait_until_idle();
}

// A lighter wait than finish_tick_task: once the water work has run, an entry for it that is still
// queued is not waited for.
void c_scene_vehicle_body::finish_tick_work()
{
    if (tick_task == nullptr)
        return;
    tick_task->wait_until_idle();
    // A cancelled task may have left the part to a worker still running it.
    if (!tick_task->water.has_run())
        tick_task->water.wait_until_idle();
}

// Lets the calling thread take the water part if no one has claimed it; it does not wait for a
// part already running.
void c_scene_vehicle_body::run_free_water_part()
{
    if (tick_task != nullptr)
        tick_task->water.run_if_free();
}

void c_scene_vehicle_body::update_components(vehicle_component_update_args args)
{
    if (physics_object != nullptr)
    {
        // `args` is this call's own copy, so filling in the body's values does not leak into the
        // next body.
        args.physics_object = physics_object;
        args.center_of_mass = center_of_mass;
        args.wind_velocity = wind_velocity;
        args.bubbles = &bubbles;
        args.unique_id = unique_id;
        for (c_scene_vehicle_component_dynamic_base* component : phase_lists.update_list)
            component->update(args);
    }
    // Stands outside the physics test, so compartment temperatures advance for a body without a
    // physics object too.
    if (args.world != nullptr)
        update_compartment_temperatures(*args.world);
}

void c_scene_vehicle_body::update(vehicle_component_post_update_args args, c_resource_manager_deferred& resources,
                                  c_audio_positional_manager* audio, c_client_to_server_request_queue* requests,
                                  uint32_t body_index)
{
    if (physics_object == nullptr)
        return;
    args.physics_object = physics_object;
    args.center_of_mass = center_of_mass;
    // An empty stand-alone world for the reference below to bind to when the caller passes none.
    const vehicle_world no_world;
    const vehicle_world& world = args.world != nullptr ? *args.world : no_world;

    // Tracks: the wheels of a loop share their signed mean spin.
    for (track_loop* loop : tracks)
    {
        if (loop->wheels.empty())
            continue;
        float spin = 0.0f;
        // A flipped wheel counts with its sign turned, and the mean is turned back when it is
        // handed out. Speeds of 4 and -2 with the second wheel flipped sum to 6, so the wheels get
        // 3 and -3.
        for (c_scene_vehicle_component_wheel_advanced* wheel : loop->wheels)
            spin += wheel->rotation_speed * (wheel->drive_flip ? -1.0f : 1.0f);
        const float n = float(loop->wheels.size());
        for (c_scene_vehicle_component_wheel_advanced* wheel : loop->wheels)
        {
            wheel->rotation_speed = spin / n * (wheel->drive_flip ? -1.0f : 1.0f);
            wheel->track_linked = true;
        }
    }

    for (c_scene_vehicle_component_dynamic_base* component : phase_lists.post_update_list)
        component->post_update(args);
    for (c_scene_vehicle_component_dynamic_base* component : phase_lists.update_render_list)
        component->update_render_resources(resources);
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        component->count_down_emp();

    // Bubbles: spent ones leave from the front, the rest rise.
    while (!bubbles.empty() && bubbles.get(0).life == 0)
        bubbles.pop_front();
    for (vehicle_body_bubble& bubble : bubbles)
    {
        bubble.position.x += bubble.velocity.x;
        bubble.position.y += bubble.velocity.y;
        bubble.position.z += bubble.velocity.z;
        // A bubble that is spent behind a living one stays queued until it reaches the front, so
        // its life must not be counted below zero.
        if (bubble.life != 0)
            --bubble.life;
    }

    // The scene is dereferenced here, so a server has to pass one. Breaches and sprays below are
    // updated on clients as well.
    if (network_is_server())
        update_door_seals(*args.scene, args.message_sink, audio);
    update_breaches(world, args.vehicle_id);
    update_opening_sprays(world);

    // Wheel phases of the trains: the drive of the tick and the lead's speed along its axis.
    for (train_group* train : phase_wheels)
    {
        // Taken and reset before the lead is tested, so a train without a usable lead does not
        // pile up drive for a later tick.
        train->drive_input = train->drive_accumulator;
        train->drive_accumulator = 0.0f;
        c_scene_vehicle_component_train* lead = train->lead != nullptr ? train->lead->as_train() : nullptr;
        if (lead == nullptr || lead->box == nullptr || lead->definition == nullptr)
            continue;
        const mm_vec3& v = physics_object->linear_velocity;
        const mm_vec3& axis = lead->forward_axis;
        // Negated, so motion against the axis counts as positive: a velocity of -3 along it gives
        // 3.
        const float e = -(v.x * axis.x + v.y * axis.y + v.z * axis.z);
        const float l = std::min(e, 5.0f) / 5.0f;
        const float n = float(std::max<uint32_t>(train->member_count, 1u));
        // A definition without force or radius adds nothing for that term: its quotient
        // would put infinities into the phase.
        const float drive_scale = n * lead->definition->force_emitter_max_force * 1.4f;
        const float circumference = lead->definition->wheel_radius * 2.0f * float(M_PI);
        // The first term is the drive, scaled by speed with a floor of 0.05 so that a standing
        // train still responds. With two members and a force of 10 the scale is 28, so a drive of
        // 0.28 at full l adds 1. The second term is wheel turns per second.
        const float rate = (drive_scale > 0.0f ? train->drive_input * 100.0f * std::max(0.05f, l) / drive_scale : 0.0f) +
                           (circumference > 0.0f ? e / circumference : 0.0f);
        train->speed = rate;
        const float phase = train->phase + rate / 60.0f;
        // Keeps the phase from 0 up to 1 in both directions: 1.05 becomes 0.05, and -0.05 becomes
        // 0.95.
        train->phase = phase - std::floor(phase);
    }

    fires.update(hull, voxel_map, physics_object, center_of_mass, args.ignition_requests, world.particles, requests,
                 args.vehicle_id, unique_id);

    // Blocks the fire reached break down once.
    mm_queue<body_mesh_chunk_ref> chunks;
    for (c_scene_vehicle_component_base* component : fires.damaged)
    {
        if (component->damage != 0)
            continue;
        component->set_damage(1);
        if (args.message_sink != nullptr)
            args.message_sink->push_component_damaged(args.vehicle_id, component->voxel_position, 1, body_index);
        const mm_vec3_s32 lo = component->get_voxel_min();
        const mm_vec3_s32 hi = component->get_voxel_max();
        // The box is one cell larger on each side, so a block at the edge of a chunk also brings
        // in the chunk next to it. All blocks add to one list, which is rebuilt once after the
        // loop.
        collect_chunks_in_box(chunks, {lo.x - 1, lo.y - 1, lo.z - 1}, {hi.x + 1, hi.y + 1, hi.z + 1});
    }
    // Dropped every tick, so the list holds no pointer to a component that is removed later.
    fires.damaged.clear();
    rebuild_chunks(resources, chunks);
}

void c_scene_vehicle_body::rebuild_chunks(c_resource_manager_deferred& resources,
                                          const mm_queue<body_mesh_chunk_ref>& list)
{
    for (const body_mesh_chunk_ref& ref : list)
    {
        // Positions are looked up in this body's own meshes, so entries that belong to another
        // body are passed over.
        if (ref.body != this)
            continue;
        rebuild_surface_mesh_chunk(resources, ref.position, 0);
        rebuild_damage_mesh_chunk(resources, ref.position);
    }
}
