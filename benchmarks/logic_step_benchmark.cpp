// The 16 ms logic step: 1, 5, 20 and 50 vehicles of 1,000 blocks each, made from the
// definitions the build generates (a hull of plain blocks carrying engines, wheels,
// propellers and a microcontroller), loaded and spawned by the vehicle container as the host
// does, then ticked through the container's tick and the physics step. Reports the whole
// step's wall time and how much of the 16 ms budget it takes, the physics step's share
// apart, the logic thread's processor time and that of every other thread (the tick worker
// and the force workers), and the wall time per vehicle. Each count runs with the force
// workers sized to the machine and with none (the tick worker alone), side by side. Then
// the time to spawn one such vehicle and to remove it. `fleet_physics_step` sets the physics
// step of the 50 vehicles beside the same bodies, shapes and joints in the bare library.
#include "benchmarks/benchmark_clock.h"
#include "benchmarks/benchmark_data_environment.h"
#include "benchmarks/fleet_vehicle.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_world.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "support/flat_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

constexpr double budget_ms = 16.0;

struct fleet
{
    benchmark_data_environment environment;
    mm_audio audio;
    mm_file_system file_system;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    component_definition_library library;
    mm_physics_scene scene;
    flat_world world;
    c_vehicle_local_container container;
    uint32_t vehicle_count = 0;
    uint32_t working = 0;
    // One vehicle's file as the host keeps it.
    mm_byte_buffer compressed;

    fleet(uint32_t vehicles, uint32_t force_threads) : vehicle_count(vehicles)
    {
        container.force_workers.set_thread_count(force_threads);
        network_set_is_server(true);
        audio.init();
        scene.create_world(nullptr, nullptr);
        scene.apply_queued_events();
        for (const char* name : fleet_vehicle::working_blocks)
            if (fleet_vehicle::find(library, name) == nullptr)
                library.primary_definitions.push_back(
                    library.load_definition(file_system, resources, mm_string(name), sounds));
        library.primary_definitions.push_back(
            library.load_definition(file_system, resources, mm_string(fleet_vehicle::hull_block), sounds));
        world.weather.wind = {-6.0f, 0.0f, 2.0f};

        if (!buffer_compress(vehicle_file(), compressed))
            std::abort();
        for (uint32_t id = 1; id <= vehicle_count; ++id)
            spawn(id, compressed);
    }

    ~fleet()
    {
        for (uint32_t id = 1; id <= vehicle_count; ++id)
            remove(id);
    }

    void remove(uint32_t id)
    {
        vehicle_remove_from_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        args.couplers = &container.couplers;
        container.remove_vehicle(id, args);
        scene.apply_queued_events();
    }

    // One vehicle's file.
    mm_byte_buffer vehicle_file()
    {
        const mm_string text = fleet_vehicle::xml(library, &working);
        if (text.length == 0)
            std::abort();
        mm_byte_buffer bytes;
        bytes.resize(text.length);
        std::memcpy(bytes.data, text.c_str(), text.length);
        return bytes;
    }

    // The host's spawn: the file parsed on the load worker, then into the world, the
    // vehicles side by side on the sea.
    void spawn(uint32_t id, const mm_byte_buffer& compressed)
    {
        mm_mat4_f64 place;
        math_mat4_f64_translation(place) = {double(id % 5) * 60.0, 1.0, double(id / 5) * 60.0};
        c_vehicle_local_container_entry* entry = container.create_entry(
            id, place, mm_string(""), {}, false, 0, false, true, mm_string(""), true, false);
        vehicle_load_args load;
        load.scene = &scene;
        load.library = &library;
        load.is_first_spawn = true;
        mm_byte_buffer no_state;
        container.start_load_task(id, compressed, no_state, load);
        entry->load_task->wait();
        if (entry->group->load_failed)
            std::abort();
        vehicle_add_to_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        args.world = &world.services;
        args.sound_bank = &sounds;
        args.files = &file_system;
        args.couplers = &container.couplers;
        args.builds = &entry->load_task->builds;
        args.is_first_spawn = true;
        entry->group->add_to_world(args);
        entry->load_task.reset();
        entry->state = c_vehicle_local_container_entry::state_spawned;
        scene.apply_queued_events();
    }
};

// One game tick of the fleet: the vehicles follow the last physics step, the force tasks
// are submitted, the container ticks, then the physics step with the forces it queued.
// Arguments: the vehicle count, then 1 for force workers sized to the machine or 0 for none.
void logic_step(benchmark::State& state)
{
    const uint32_t vehicle_count = uint32_t(state.range(0));
    const uint32_t force_threads = state.range(1) != 0 ? vehicle_force_workers::default_thread_count() : 0;
    fleet vehicles(vehicle_count, force_threads);
    vehicle_container_tick_args args;
    args.scene = &vehicles.scene;
    args.resources = &vehicles.resources;
    args.world = &vehicles.world.services;
    args.host = true;
    double physics_seconds = 0.0;
    double submit_seconds = 0.0;
    double step_seconds = 0.0;
    double logic_cpu = 0.0;
    double process_cpu = 0.0;
    for (auto _ : state)
    {
        const double logic_before = clock_seconds(CLOCK_THREAD_CPUTIME_ID);
        const double process_before = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        vehicles.container.sync_transforms(args);
        vehicles.container.submit_tick_tasks(vehicles.world.services);
        const auto submitted = std::chrono::steady_clock::now();
        vehicles.container.tick(args);
        const auto before = std::chrono::steady_clock::now();
        submit_seconds += std::chrono::duration<double>(submitted - start).count();
        vehicles.scene.step();
        const auto end = std::chrono::steady_clock::now();
        logic_cpu += clock_seconds(CLOCK_THREAD_CPUTIME_ID) - logic_before;
        process_cpu += clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - process_before;
        physics_seconds += std::chrono::duration<double>(end - before).count();
        step_seconds += std::chrono::duration<double>(end - start).count();
        ++vehicles.world.clock.ticks;
    }
    uint32_t blocks = 0;
    uint32_t moving = 0;
    double height = 0.0;
    for (const c_vehicle_local_container_entry* entry : vehicles.container.entries)
        for (const c_scene_vehicle_body* body : entry->group->bodies)
        {
            blocks += body->components.size();
            if (body->physics_object != nullptr)
            {
                ++moving;
                height += math_mat4_f64_translation(body->physics_object->transform).y;
            }
        }
    using counter = benchmark::Counter;
    state.counters["blocks"] = double(blocks);
    state.counters["bodies"] = double(moving);
    state.counters["force_threads"] = double(force_threads);
    state.counters["mean_height"] = moving != 0 ? height / moving : 0.0;
    state.counters["working_blocks"] = double(vehicles.working * vehicle_count);
    state.counters["physics_ms"] = counter(physics_seconds * 1e3, counter::kAvgIterations);
    state.counters["submit_ms"] = counter(submit_seconds * 1e3, counter::kAvgIterations);
    state.counters["step_ms"] = counter(step_seconds * 1e3, counter::kAvgIterations);
    state.counters["of_16ms"] = counter(step_seconds * 1e3 / budget_ms, counter::kAvgIterations);
    state.counters["ms_per_vehicle"] = counter(step_seconds * 1e3 / vehicle_count, counter::kAvgIterations);
    state.counters["logic_cpu_ms"] = counter(logic_cpu * 1e3, counter::kAvgIterations);
    state.counters["workers_cpu_ms"] = counter((process_cpu - logic_cpu) * 1e3, counter::kAvgIterations);
}

// Spawning one 1,000-block vehicle into the world as the host does (the file parsed on the
// load worker, then added to the world) and removing it again, each timed apart: the goal
// is a spawn under 10 ms.
void vehicle_spawn(benchmark::State& state)
{
    fleet vehicles(0, 0);
    double spawn_seconds = 0.0;
    double remove_seconds = 0.0;
    uint32_t id = 1;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        vehicles.spawn(id, vehicles.compressed);
        const auto spawned = std::chrono::steady_clock::now();
        vehicles.remove(id);
        const auto end = std::chrono::steady_clock::now();
        spawn_seconds += std::chrono::duration<double>(spawned - start).count();
        remove_seconds += std::chrono::duration<double>(end - spawned).count();
        ++id;
    }
    using counter = benchmark::Counter;
    state.counters["spawn_ms"] = counter(spawn_seconds * 1e3, counter::kAvgIterations);
    state.counters["spawn_goal_ms"] = 10.0;
    state.counters["remove_ms"] = counter(remove_seconds * 1e3, counter::kAvgIterations);
}

// The fleet's bodies, shapes and joints in the bare library: a world of the library's own
// classes made with the scene's settings, each rigid body, ghost and hinge of the scene's
// world copied over in the world's order, the shapes shared.
class bare_fleet_world
{
public:
    explicit bare_fleet_world(btDynamicsWorld& from)
    {
        world.setGravity(from.getGravity());
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_linearSlop = from.getSolverInfo().m_linearSlop;
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs);
        btCollisionObjectArray& all = from.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
            copies[all[i]] = copy(*all[i]);
        for (int i = 0; i < all.size(); ++i)
            for (int j = 0; j < all[i]->getNumObjectsWithoutCollision(); ++j)
                copies[all[i]]->setIgnoreCollisionCheck(copies[all[i]->getObjectWithoutCollision(j)], true);
        for (int i = 0; i < from.getNumConstraints(); ++i)
            copy_hinge(*from.getConstraint(i));
    }

    ~bare_fleet_world()
    {
        for (auto& joint : joints)
            world.removeConstraint(joint.get());
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    btSoftRigidDynamicsWorld& step()
    {
        world.stepSimulation(double(0.016666668f), 1000, double(0.0055555557f));
        return world;
    }

private:
    static btDefaultCollisionConstructionInfo construction()
    {
        btDefaultCollisionConstructionInfo made;
        made.m_defaultMaxPersistentManifoldPoolSize = 4096;
        made.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
        made.m_useEpaPenetrationAlgorithm = 1;
        return made;
    }

    btCollisionObject* copy(btCollisionObject& object)
    {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        const int group = proxy->m_collisionFilterGroup;
        const int mask = proxy->m_collisionFilterMask;
        if (btGhostObject::upcast(&object) != nullptr)
        {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(object.getCollisionShape());
            ghost->setWorldTransform(object.getWorldTransform());
            ghost->setCollisionFlags(object.getCollisionFlags());
            world.addCollisionObject(ghost.get(), group, mask);
            objects.push_back(std::move(ghost));
            return objects.back().get();
        }
        btRigidBody* from = btRigidBody::upcast(&object);
        if (from == nullptr)
            std::abort();
        const btScalar mass = from->getInvMass() != 0 ? 1 / from->getInvMass() : 0;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, from->getCollisionShape(), from->getLocalInertia());
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(from->getWorldTransform());
        body->setInterpolationWorldTransform(from->getInterpolationWorldTransform());
        body->setLinearVelocity(from->getLinearVelocity());
        body->setAngularVelocity(from->getAngularVelocity());
        body->setDamping(from->getLinearDamping(), from->getAngularDamping());
        body->setFriction(from->getFriction());
        body->setRollingFriction(from->getRollingFriction());
        body->setSpinningFriction(from->getSpinningFriction());
        body->setRestitution(from->getRestitution());
        body->setSleepingThresholds(from->getLinearSleepingThreshold(), from->getAngularSleepingThreshold());
        body->setCollisionFlags(from->getCollisionFlags() & ~physics_collision_flag_target_driven);
        body->setLinearFactor(from->getLinearFactor());
        body->setAngularFactor(from->getAngularFactor());
        body->setCcdMotionThreshold(from->getCcdMotionThreshold());
        body->setCcdSweptSphereRadius(from->getCcdSweptSphereRadius());
        body->setFlags(from->getFlags());
        body->setContactProcessingThreshold(from->getContactProcessingThreshold());
        world.addRigidBody(body.get(), group, mask);
        body->setGravity(from->getGravity());
        body->forceActivationState(from->getActivationState());
        body->setDeactivationTime(from->getDeactivationTime());
        objects.push_back(std::move(body));
        return objects.back().get();
    }

    void copy_hinge(btTypedConstraint& joint)
    {
        if (joint.getConstraintType() != HINGE_CONSTRAINT_TYPE)
            std::abort();
        auto& from = static_cast<btHingeConstraint&>(joint);
        auto* a = btRigidBody::upcast(copies[&from.getRigidBodyA()]);
        auto* b = btRigidBody::upcast(copies[&from.getRigidBodyB()]);
        auto hinge = std::make_unique<btHingeConstraint>(*a, *b, from.getAFrame(), from.getBFrame(),
                                                         from.getUseReferenceFrameA());
        hinge->setLimit(from.getLowerLimit(), from.getUpperLimit(), from.getLimitSoftness(),
                        from.getLimitBiasFactor(), from.getLimitRelaxationFactor());
        hinge->enableAngularMotor(from.getEnableAngularMotor(), from.getMotorTargetVelocity(),
                                  from.getMaxMotorImpulse());
        hinge->setAngularOnly(from.getAngularOnly());
        hinge->setUseFrameOffset(from.getUseFrameOffset());
        hinge->setBreakingImpulseThreshold(from.getBreakingImpulseThreshold());
        hinge->setEnabled(from.isEnabled());
        // The bodies' ignore lists, copied above, already keep the linked bodies apart.
        world.addConstraint(hinge.get(), false);
        joints.push_back(std::move(hinge));
    }

    btDefaultCollisionConfiguration configuration{construction()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghost_pairs;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::unordered_map<const btCollisionObject*, btCollisionObject*> copies;
};

// The timed steps, kept out of line so that an instruction count can be taken of them
// alone (callgrind's --toggle-collect), without the ticks before.
[[gnu::noinline]] void timed_scene_step(mm_physics_scene& scene)
{
    scene.step();
}

[[gnu::noinline]] int timed_bare_step(bare_fleet_world& bare)
{
    return bare.step().getNumCollisionObjects();
}

// The physics step of the 50 vehicles alone, after 60 ticks of the whole logic step: through
// the scene (its target-driven world, its near callback, the queue and the copy-back) (0),
// against the same bodies, shapes and joints in the bare library (1). Without the vehicles' ticks no force holds them up and they fall freely;
// the flat sea gives no contacts either way, so each side steps the same joints and pairs.
void fleet_physics_step(benchmark::State& state)
{
    const int64_t path = state.range(0);
    fleet vehicles(50, 0);
    vehicle_container_tick_args args;
    args.scene = &vehicles.scene;
    args.resources = &vehicles.resources;
    args.world = &vehicles.world.services;
    args.host = true;
    for (int tick = 0; tick < 60; ++tick)
    {
        vehicles.container.sync_transforms(args);
        vehicles.container.submit_tick_tasks(vehicles.world.services);
        vehicles.container.tick(args);
        vehicles.scene.step();
        ++vehicles.world.clock.ticks;
    }
    vehicles.container.sync_transforms(args);
    std::unique_ptr<bare_fleet_world> bare;
    if (path == 1)
        bare = std::make_unique<bare_fleet_world>(*vehicles.scene.world);
    for (auto _ : state)
    {
        if (bare != nullptr)
            benchmark::DoNotOptimize(timed_bare_step(*bare));
        else
            timed_scene_step(vehicles.scene);
    }
    state.counters["objects"] = double(vehicles.scene.world->getNumCollisionObjects());
    state.counters["joints"] = double(vehicles.scene.world->getNumConstraints());
    state.SetLabel(path == 0 ? "scene" : "bare library");
}

} // namespace

BENCHMARK(fleet_physics_step)->Arg(0)->Arg(1)->ArgName("path")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(vehicle_spawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goal: 50 vehicles under 8 ms of wall time on 8 cores, and no more per vehicle at 50 than
// at 5.
BENCHMARK(logic_step)
    ->ArgsProduct({{1, 5, 20, 50}, {1, 0}})
    ->ArgNames({"vehicles", "force_workers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
