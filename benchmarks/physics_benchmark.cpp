// Steps per second of a world of 1,000 boxes resting on a plane, through the scene (queue,
// target-driven world, copy-back) and, for comparison, the same world in the bare library.
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Two benchmarks take the same box layout from one position template, run sixty untimed steps so
// that the boxes come to rest, then time one step per iteration. One goes through the scene, which
// queues its creations and has to apply them before the first step. The other builds the Bullet
// world by hand from locals, whose declaration order decides what outlives what. Both report
// iterations as items, so their items per second are steps per second and compare directly.
const int rows = 40;
const int columns = 25; // 1,000 boxes
const double spacing = 1.5;
const int settle_steps = 60;

// Boxes of half extent 0.5 standing on the plane y = 0, kept awake so every step works.
template <typename F>
void for_each_box_position(F place)
{
    // With 40 rows and 25 columns, x runs from -20 * 1.5 = -30 to 19 * 1.5 = 28.5 and z from -18
    // to 18, all within the plane's half extent of 40. The 1.5 spacing leaves a gap of 0.5 between
    // unit boxes, so they touch the plane but not each other.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            place(btVector3((r - rows / 2) * spacing, 0.5, (c - columns / 2) * spacing));
}

void scene_step(benchmark::State& state)
{
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.create_box({0.0, -0.5, 0.0}, {40.0f, 0.5f, 40.0f}, 0.0f, 0, 0, false, false);
    for_each_box_position([&](const btVector3& p) {
        scene.create_box({p.x(), p.y(), p.z()}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, false, true);
    });
    scene.apply_queued_events();
    for (int i = 0; i < settle_steps; ++i)
        scene.step();

    for (auto _ : state)
    {
        scene.step();
        benchmark::DoNotOptimize(scene.boxes.get(scene.boxes.size() - 1)->transform.m[13]);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("steps");
}
BENCHMARK(scene_step)->Unit(benchmark::kMillisecond);

void bare_library_step(benchmark::State& state)
{
    btDefaultCollisionConstructionInfo construction;
    construction.m_defaultMaxPersistentManifoldPoolSize = 4096;
    construction.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
    construction.m_useEpaPenetrationAlgorithm = 1;
    btDefaultCollisionConfiguration configuration(construction);
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -10, 0));
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_linearSlop = 0.05;

    btBoxShape plane_shape(btVector3(40, 0.5, 40));
    btBoxShape box_shape(btVector3(0.5, 0.5, 0.5));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Mass 0 makes a static body and leaves the inertia at zero. The bodies share the shapes by
    // pointer, so both shapes must outlive them.
    auto add = [&](btBoxShape& shape, btScalar mass, const btVector3& position) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0)
            shape.calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
        // Set before the body is added, because adding it computes its broadphase bounds from this
        // transform.
        body->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), position));
        body->setSleepingThresholds(0.4, 0.5);
        // Without this, resting boxes would fall asleep and the timed steps would have little left
        // to solve.
        if (mass > 0)
            body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    };
    add(plane_shape, 0, btVector3(0, -0.5, 0));
    for_each_box_position([&](const btVector3& p) { add(box_shape, 1, p); });
    // Each call advances about 1/60 s in three substeps of about 1/180 s; 1000 is merely the cap
    // on substeps.
    for (int i = 0; i < settle_steps; ++i)
        world.stepSimulation(double(0.016666668f), 1000, double(0.0055555557f));

    for (auto _ : state)
    {
        world.stepSimulation(double(0.016666668f), 1000, double(0.0055555557f));
        benchmark::DoNotOptimize(bodies.back()->getWorldTransform().getOrigin().y());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("steps");

    // The bodies are declared after the world and so destroyed before it; removing them first
    // keeps the world's destructor from reaching freed bodies.
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
}
BENCHMARK(bare_library_step)->Unit(benchmark::kMillisecond);
} // namespace
