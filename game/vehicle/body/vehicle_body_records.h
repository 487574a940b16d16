#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_thread_task.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/vehicle/world/vehicle_world.h"
#include "game/vehicle/definitions/hull_geometry/voxel_mesh.h"
#include "game/vehicle/body/physics/physics_user_record.h"

#include <atomic>
#include <cstdint>

class c_scene_vehicle_body;
class c_vehicle_hull_model;
class c_scene_vehicle_component_base;
class mm_physics_scene_object;
struct mm_physics_constraint;
struct c_vehicle_compartment_opening;
struct vehicle_door_seal;

// The small records a vehicle body keeps. Those whose behaviour belongs to the hull,
// impact, ladder and tick code hold only what exists so far.

// A hole of a breach: the voxel of the damaged plain block and the axis direction from it
// toward the member's side. Kept by voxel, not by map entry, so that a block taken out of
// the body leaves no dangling hole.
struct vehicle_breach_hole
{
    mm_vec3_s32 voxel;
    mm_vec3_s32 direction;
};

// One side of a breach: a compartment by its index, or -1 for the outside.
struct vehicle_breach_member
{
    mm_queue<vehicle_breach_hole> holes;
    int32_t key = -1;
};

// A hull breach waiting for repair: the sides its holes join, the impact position (body
// metres from the centre of mass) and the box of the voxels of its sphere that held a block.
struct vehicle_body_breach
{
    mm_queue_owned<vehicle_breach_member> members;
    mm_vec3 position{};
    mm_vec3_s32 voxel_min;
    mm_vec3_s32 voxel_max;

    // The member with that key, appended empty when there is none.
    vehicle_breach_member& find_or_add_member(int32_t key);
};

// An impact waiting for the next post-physics update. Kind 1 is a rotor hit (the hit
// vector then is the hit point in the rotor's frame); any other kind hits the hull.
struct vehicle_body_impact
{
    int32_t kind = 0;
    // Body metres from the centre of mass.
    mm_vec3 position{};
    mm_vec3 hit_vector{};
    float impulse = 0.0f;
    float radius = 0.0f;
    uint8_t ignites = 0;
};

struct vehicle_body_bubble
{
    mm_vec3_f64 position;
    // Metres per tick.
    mm_vec3 velocity;
    int32_t life = 0;
};

// A ring under a turret that a door-seal record of another body can face.
struct vehicle_turret_ring
{
    c_scene_vehicle_body* body = nullptr;
    // The door-seal record of another body facing the ring; set by the vehicle group.
    vehicle_door_seal* partner = nullptr;
    mm_vec3_s32 normal;
    mm_vec3_s32 step_1;
    mm_vec3_s32 step_2;
    int32_t extent_1 = 0;
    int32_t extent_2 = 0;
    mm_vec3_s32 base_corner;
    // Every cell of the ring's rectangle holds the full face of its normal.
    uint8_t sealed = 0;
};

// A sealing door panel: a rectangle of cells that can close against a turret ring of
// another body of the vehicle.
struct vehicle_door_seal
{
    vehicle_turret_ring* facing = nullptr;
    mm_physics_constraint* constraint = nullptr;
    // The panel's surfaces as the hull walks met them.
    voxel_mesh mesh;
    mm_vec3_s32 normal;
    mm_vec3_s32 edge_1;
    mm_vec3_s32 edge_2;
    int32_t length_1 = 0;
    int32_t length_2 = 0;
    mm_vec3_s32 corner;
    uint32_t vehicle_id = 0;
    vehicle_door_seal* partner = nullptr;
    c_vehicle_compartment_opening* opening = nullptr;
    uint8_t check_clearance = 0;
    uint8_t joins_partner = 0;
    uint8_t is_open = 0;
    uint8_t seal_requested = 0;
    uint8_t sealed = 0;
};

// Wheels that turn in step: their count, drive, phase (0 to 1) and turning rate
// (revolutions per second), led by one wheel.
struct train_group
{
    uint32_t member_count = 0;
    float drive_input = 0.0f;
    float drive_accumulator = 0.0f;
    float phase = 0.0f;
    float speed = 0.0f;
    c_scene_vehicle_component_base* lead = nullptr;
};

// A render chunk of a body: its origin in voxels (multiples of 16) and the body.
struct body_mesh_chunk_ref
{
    mm_vec3_s32 position;
    c_scene_vehicle_body* body = nullptr;
};

// The water part of a body's hull forces. It is queued on several force workers, and the
// ordered tick worker and the logic thread may reach it too: the first thread to claim it
// runs it, the others skip it or wait for it. A late-waking worker thus leaves its share to
// the threads that are awake. The part reads and writes only its own hull, so the forces do
// not depend on which thread ran it.
class vehicle_body_water_task : public mm_thread_task
{
public:
    ~vehicle_body_water_task() override { wait_until_idle(); }
    // A queued entry: runs the part unless another thread has claimed it.
    void execute() override { run_if_free(); }
    // Runs the part here unless another thread has claimed it; false when one had.
    bool run_if_free();
    // Returns once the part has run, here when no thread had claimed it.
    void run_or_wait();
    // The part has run; what it wrote is visible to the caller.
    bool has_run() const { return progress.load() == 2; }

    c_vehicle_hull_model* hull = nullptr;

private:
    // 0 free, 1 running, 2 done.
    std::atomic<int32_t> progress{0};
};

// The body's worker task of one tick: the water and air forces of its hull, then its foam.
// The water part may run on another thread (see vehicle_body_water_task); this task, on the
// ordered tick worker, has it done before the rest, so that what touches other bodies and
// the world still happens body after body in submission order.
class vehicle_body_tick_task : public mm_thread_task
{
public:
    // Waits here, before the members go, for an execute that still reads them.
    ~vehicle_body_tick_task() override
    {
        wait_until_idle();
        water.wait_until_idle();
    }
    void execute() override;

    c_scene_vehicle_body* body = nullptr;
    uint8_t run_water_effects = 1;
    // The world services the force model reads, as the task was made.
    vehicle_world world;
    vehicle_body_water_task water;
};
