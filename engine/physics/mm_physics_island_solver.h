#pragma once

// The world's constraint solve with the islands' batches spread over a few threads. Includes
// the physics library's headers: for the physics sources (and tests) only.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btConstraintSolver;
class btDispatcher;
class btIDebugDraw;
class btPersistentManifold;
class btSequentialImpulseConstraintSolver;
class btTypedConstraint;
class mm_task_worker;

// Gathers the groups the library's own in-place island callback hands its solver (islands
// combined in island order until they hold more than the minimum batch size of joints and
// manifolds) and solves them after the island pass, on the stepping thread and up to
// `helpers` more, each with a solver of its own. Each group is solved by the same code from
// the same inputs as one after another, so results stay bit for bit those of the library's
// pass: groups run side by side only when no moving body belongs to two of them (a joint to
// a target-driven body may tie two islands' groups together); otherwise, and for solvers or
// modes whose state carries from one group to the next (another solver class, a shuffled
// row order), they run in order on the world's solver.
class mm_physics_island_solver final : public btSimulationIslandManager::IslandCallback
{
public:
    explicit mm_physics_island_solver(uint32_t helpers);
    ~mm_physics_island_solver() override;
    mm_physics_island_solver(const mm_physics_island_solver&) = delete;
    mm_physics_island_solver& operator=(const mm_physics_island_solver&) = delete;

    // Whether this pass may take the solve from the library's own.
    static bool takes(const btConstraintSolver& solver, const btContactSolverInfo& info);

    // Before the island pass: the helpers wake and wait for its groups. Every pass that was
    // woken for ends in solve_groups, which tells them whether there is work.
    void wake_helpers();
    // Before the island pass: the joints sorted by island, as the library sorts them.
    void setup(const btContactSolverInfo& info, btTypedConstraint** sorted, int count, btIDebugDraw* debug,
               btDispatcher* dispatcher);
    // The island pass's call for each awake island (or once for all, id -1).
    void processIsland(btCollisionObject** bodies, int body_count, btPersistentManifold** manifolds,
                       int manifold_count, int island) override;
    // After the island pass: the last group closed, then every group solved; `objects` is
    // the world's collision object count, which bounds the island tags.
    void solve_groups(btConstraintSolver& solver, int objects);

    // Groups of the last pass, and how many of them ran side by side (0 when in order); may
    // be read from another thread while a step runs.
    uint32_t last_groups() const { return published_groups.load(std::memory_order_relaxed); }
    uint32_t last_groups_side_by_side() const { return published_side_by_side.load(std::memory_order_relaxed); }

private:
    struct group
    {
        std::vector<btCollisionObject*> bodies;
        std::vector<btPersistentManifold*> manifolds;
        std::vector<btTypedConstraint*> constraints;
    };
    struct helper;

    // The next group to fill, its lists emptied (their storage kept from earlier passes).
    group& next_group();
    bool groups_share_a_body(int objects);
    void solve(btConstraintSolver& solver, group& g) const;
    // A helper's turn: waits for the round it was woken for, then takes groups.
    void help(btConstraintSolver& solver);
    // Takes the round's groups that nobody has taken until none is left; nothing once the
    // claim word shows another round.
    void take_groups(btConstraintSolver& solver, uint64_t target);

    const btContactSolverInfo* info = nullptr;
    btTypedConstraint** sorted = nullptr;
    int sorted_count = 0;
    btIDebugDraw* debug = nullptr;
    btDispatcher* dispatcher = nullptr;

    // groups[0, used) are this pass's; `pending` gathers islands until a group is full.
    std::vector<group> groups;
    uint32_t used = 0;
    group pending;
    std::atomic<uint32_t> published_groups{0};
    std::atomic<uint32_t> published_side_by_side{0};

    // The island tag's group, for the sharing check.
    std::vector<int> tag_owner;
    std::vector<std::pair<const btCollisionObject*, int>> untagged;

    // The round's claim word: its number (bits 40 to 63), its group count (20 to 39) and
    // the next group to take (0 to 19). A helper that wakes after its round is over finds
    // nothing left and touches nothing else.
    std::atomic<uint64_t> claim{0};
    std::atomic<uint32_t> finished{0};
    uint64_t round = 0;
    // The round the helpers were last woken for, and whether that round is still to come.
    std::atomic<uint64_t> expected{0};
    bool woken = false;
    size_t woken_count = 0;
    std::vector<std::unique_ptr<helper>> helpers_;

    friend struct helper;
};
