#include "engine/physics/mm_physics_island_solver.h"

#include "engine/templates/mm_task_worker.h"
#include "engine/templates/mm_thread_task.h"

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btQuickprof.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <utility>

namespace
{
constexpr uint64_t field_mask = (uint64_t(1) << 20) - 1;
constexpr uint32_t most_groups = uint32_t(field_mask);
constexpr int round_shift = 40;
constexpr int count_shift = 20;
constexpr uint64_t round_mask = (uint64_t(1) << (64 - round_shift)) - 1;
constexpr std::chrono::microseconds helper_patience{1000};
// Beyond this many untagged moving bodies (kinematic ones) the check gives up and the
// groups run in order.
constexpr size_t most_untagged = 64;

// The island a joint is solved with, as the library files it: its first body's, unless that
// body has none.
int joint_island(const btTypedConstraint* joint)
{
    const btCollisionObject& a = joint->getRigidBodyA();
    const btCollisionObject& b = joint->getRigidBodyB();
    return a.getIslandTag() >= 0 ? a.getIslandTag() : b.getIslandTag();
}

// Bodies the solver gives a solver body of its own, and so writes: the rest it only reads.
bool solver_writes(const btCollisionObject* object)
{
    const btRigidBody* body = btRigidBody::upcast(object);
    return body != nullptr && (body->getInvMass() != 0 || body->isKinematicObject());
}

// The library's profiler numbers each thread at its first sample without a lock: a helper
// takes its number here, one at a time.
std::mutex profiler_numbering;
} // namespace

struct mm_physics_island_solver::helper
{
    struct runner : mm_thread_task
    {
        runner(mm_physics_island_solver& owner) : owner(owner) {}
        void execute() override { owner.help(solver); }

        mm_physics_island_solver& owner;
        btSequentialImpulseConstraintSolver solver;
    };
    struct numbering : mm_thread_task
    {
        void execute() override
        {
            auto guard = std::lock_guard(profiler_numbering);
            btQuickprofGetCurrentThreadIndex2();
        }
    };

    explicit helper(mm_physics_island_solver& owner) : task(owner)
    {
        worker.enqueue(&number);
        number.wait();
    }

    runner task;
    numbering number;
    // Last, so it goes first: the thread ends before the tasks it runs.
    mm_task_worker worker;
};

mm_physics_island_solver::mm_physics_island_solver(uint32_t helpers)
{
    for (uint32_t i = 0; i < helpers; ++i)
        helpers_.push_back(std::make_unique<helper>(*this));
}

mm_physics_island_solver::~mm_physics_island_solver() = default;

bool mm_physics_island_solver::takes(const btConstraintSolver& solver, const btContactSolverInfo& info)
{
    return solver.getSolverType() == BT_SEQUENTIAL_IMPULSE_SOLVER &&
           typeid(solver) == typeid(btSequentialImpulseConstraintSolver) &&
           (info.m_solverMode & SOLVER_RANDMIZE_ORDER) == 0;
}

void mm_physics_island_solver::setup(const btContactSolverInfo& solver_info, btTypedConstraint** sorted_joints,
                                     int count, btIDebugDraw* debug_drawer, btDispatcher* world_dispatcher)
{
    info = &solver_info;
    sorted = sorted_joints;
    sorted_count = count;
    debug = debug_drawer;
    dispatcher = world_dispatcher;
    // `pending` was emptied by the last pass's solve_groups.
    used = 0;
}

mm_physics_island_solver::group& mm_physics_island_solver::next_group()
{
    if (used == groups.size())
        groups.emplace_back();
    group& g = groups[used++];
    g.bodies.clear();
    g.manifolds.clear();
    g.constraints.clear();
    return g;
}

void mm_physics_island_solver::processIsland(btCollisionObject** bodies, int body_count,
                                             btPersistentManifold** manifolds, int manifold_count, int island)
{
    if (island < 0)
    {
        // Islands not split: everything in one group.
        group& g = next_group();
        g.bodies.assign(bodies, bodies + body_count);
        g.manifolds.assign(manifolds, manifolds + manifold_count);
        g.constraints.assign(sorted, sorted + sorted_count);
        return;
    }
    // The island's joints lie together in the sorted list.
    int first = 0;
    while (first < sorted_count && joint_island(sorted[first]) != island)
        ++first;
    int joints = 0;
    for (int i = first; i < sorted_count; ++i)
    {
        if (joint_island(sorted[i]) == island)
            ++joints;
    }
    if (info->m_minimumSolverBatchSize <= 1)
    {
        group& g = next_group();
        g.bodies.assign(bodies, bodies + body_count);
        g.manifolds.assign(manifolds, manifolds + manifold_count);
        g.constraints.assign(sorted + first, sorted + first + joints);
        return;
    }
    pending.bodies.insert(pending.bodies.end(), bodies, bodies + body_count);
    pending.manifolds.insert(pending.manifolds.end(), manifolds, manifolds + manifold_count);
    if (joints > 0)
        pending.constraints.insert(pending.constraints.end(), sorted + first, sorted + first + joints);
    if (int(pending.constraints.size() + pending.manifolds.size()) > info->m_minimumSolverBatchSize)
    {
        group& g = next_group();
        std::swap(g, pending);
    }
}

bool mm_physics_island_solver::groups_share_a_body(int objects)
{
    tag_owner.assign(size_t(objects > 0 ? objects : 0), -1);
    untagged.clear();
    // False when the body is already another group's.
    auto claim_body = [&](const btCollisionObject* object, int g) {
        if (object == nullptr || !solver_writes(object))
            return true;
        const int tag = object->getIslandTag();
        if (tag >= 0 && tag < objects)
        {
            int& owner = tag_owner[size_t(tag)];
            if (owner < 0)
                owner = g;
            return owner == g;
        }
        for (const auto& [known, owner] : untagged)
        {
            if (known == object)
                return owner == g;
        }
        if (untagged.size() >= most_untagged)
            return false;
        untagged.emplace_back(object, g);
        return true;
    };
    for (uint32_t i = 0; i < used; ++i)
    {
        const int g = int(i);
        for (const btCollisionObject* body : groups[i].bodies)
            if (!claim_body(body, g))
                return true;
        for (const btPersistentManifold* manifold : groups[i].manifolds)
            if (!claim_body(manifold->getBody0(), g) || !claim_body(manifold->getBody1(), g))
                return true;
        for (const btTypedConstraint* joint : groups[i].constraints)
            if (!claim_body(&joint->getRigidBodyA(), g) || !claim_body(&joint->getRigidBodyB(), g))
                return true;
    }
    return false;
}

void mm_physics_island_solver::solve(btConstraintSolver& solver, group& g) const
{
    solver.solveGroup(g.bodies.empty() ? nullptr : g.bodies.data(), int(g.bodies.size()),
                      g.manifolds.empty() ? nullptr : g.manifolds.data(), int(g.manifolds.size()),
                      g.constraints.empty() ? nullptr : g.constraints.data(), int(g.constraints.size()), *info,
                      debug, dispatcher);
}

void mm_physics_island_solver::wake_helpers()
{
    // As many as the last pass's groups needed (all before the first pass); the groups
    // call the rest if this pass has more.
    const size_t wake = used == 0 ? helpers_.size() : std::min(helpers_.size(), size_t(used) - 1);
    if (wake == 0 || woken)
        return;
    expected.store(round + 1, std::memory_order_relaxed);
    for (size_t i = 0; i < wake; ++i)
        helpers_[i]->worker.enqueue(&helpers_[i]->task);
    woken_count = wake;
    woken = true;
}

void mm_physics_island_solver::help(btConstraintSolver& solver)
{
    // Woken before the island pass, a helper may come before the groups are out; one that
    // comes after its round is over leaves at once.
    const uint64_t target = expected.load(std::memory_order_relaxed);
    const auto until = std::chrono::steady_clock::now() + helper_patience;
    while ((claim.load(std::memory_order_acquire) >> round_shift) < (target & round_mask))
    {
        if (std::chrono::steady_clock::now() > until)
            return;
        std::this_thread::yield();
    }
    take_groups(solver, target);
}

void mm_physics_island_solver::take_groups(btConstraintSolver& solver, uint64_t target)
{
    uint64_t word = claim.load(std::memory_order_acquire);
    for (;;)
    {
        if ((word >> round_shift) != (target & round_mask))
            return;
        const uint32_t count = uint32_t((word >> count_shift) & field_mask);
        const uint32_t next = uint32_t(word & field_mask);
        if (next >= count)
            return;
        if (!claim.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        solve(solver, groups[next]);
        finished.fetch_add(1, std::memory_order_release);
        word = claim.load(std::memory_order_acquire);
    }
}

void mm_physics_island_solver::solve_groups(btConstraintSolver& solver, int objects)
{
    // The library solves what is left once the pass is over, an empty group too.
    {
        group& g = next_group();
        std::swap(g, pending);
    }
    const bool together = used >= 2 && used <= most_groups && !helpers_.empty() && !groups_share_a_body(objects);
    published_groups.store(used, std::memory_order_relaxed);
    published_side_by_side.store(together ? used : 0, std::memory_order_relaxed);
    // Every pass is a round, so helpers woken for it stop waiting either way.
    ++round;
    finished.store(0, std::memory_order_relaxed);
    claim.store(((round & round_mask) << round_shift) | (uint64_t(together ? used : 0) << count_shift),
                std::memory_order_release);
    const bool were_woken = woken;
    woken = false;
    if (!together)
    {
        for (uint32_t i = 0; i < used; ++i)
            solve(solver, groups[i]);
        return;
    }
    const size_t wake = std::min(helpers_.size(), size_t(used - 1));
    const size_t first = were_woken ? woken_count : 0;
    if (first < wake)
    {
        expected.store(round, std::memory_order_relaxed);
        for (size_t i = first; i < wake; ++i)
            helpers_[i]->worker.enqueue(&helpers_[i]->task);
    }
    take_groups(solver, round);
    // What is still running was taken by a helper that is at work on it.
    while (finished.load(std::memory_order_acquire) < used)
        std::this_thread::yield();
}
