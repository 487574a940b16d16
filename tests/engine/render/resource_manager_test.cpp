/*
 * Checks when the resource manager creates, updates, releases and deletes, without touching GL:
 * probe and probe_task append a line to an event_log for each call they get. Resources start in a
 * pool's pending list, move to live when created and to released when a live one loses its last
 * reference; several tests make the first move by hand with live.push_back. take() returns the log
 * and empties it, so a comparison covers only the events since the previous one.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_resource_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using event_log = std::vector<std::string>;

// A resource kind that records what the manager does to it and calls no GL.
class probe : public mm_resource
{
public:
    // The log is held by reference and written to again in the destructor, so it must outlive the
    // probe.
    probe(event_log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~probe() override { m_log.push_back("delete " + m_name); }
    void create(mm_file_system&) override { m_log.push_back("create " + m_name); }
    void release_gl() override { m_log.push_back("release " + m_name); }
    void update() override { m_log.push_back("update " + m_name); }

private:
    event_log& m_log;
    std::string m_name;
};

// execute and finish are logged apart because the manager calls them at different times:
// create_pending executes a task, and release_all finishes it.
class probe_task : public mm_resource_task
{
public:
    probe_task(event_log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~probe_task() override { m_log.push_back("delete " + m_name); }
    void execute(mm_resource_manager&, mm_file_system&) override { m_log.push_back("execute " + m_name); }
    void finish(mm_resource_manager&) override { m_log.push_back("finish " + m_name); }

private:
    event_log& m_log;
    std::string m_name;
};

class resource_manager : public testing::Test
{
protected:
    // The pool takes ownership of the new probe, which starts out pending with a reference count
    // of 1.
    probe* add(mm_resource_pool& pool, const char* name) { return pool.add(new probe(log, name)); }

    // The log from here on.
    event_log take()
    {
        event_log out;
        out.swap(log);
        return out;
    }

    event_log log;
    mm_file_system files;
    // Declared last so that it goes first, while the log still exists.
    mm_resource_manager manager;
};

mm_texture_description texture(const char* path, uint32_t wrap = 0)
{
    mm_texture_description d;
    d.file = mm_file_path(mm_file_root_rom, path);
    d.mag_filter = 1;
    d.min_filter = 2;
    d.wrap = wrap;
    return d;
}

TEST_F(resource_manager, textures_with_the_same_file_and_codes_are_shared_while_pending_or_live)
{
    mm_resource_texture* a = manager.get_texture(texture("graphics/a.txtr"));
    mm_resource_texture* b = manager.get_texture(texture("graphics/a.txtr"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->reference_count, 2);
    EXPECT_NE(manager.get_texture(texture("graphics/a.txtr", 1)), a);

    // Once live it is still found.
    manager.textures.live.push_back(a);
    EXPECT_EQ(manager.get_texture(texture("graphics/a.txtr")), a);
    EXPECT_EQ(a->reference_count, 3);

    mm_texture_description other_root = texture("graphics/a.txtr");
    other_root.file.root = mm_file_root_system;
    EXPECT_NE(manager.get_texture(other_root), a);
    // Textures filled in memory are never shared.
    EXPECT_NE(manager.get_texture(texture("")), manager.get_texture(texture("")));
}

TEST_F(resource_manager, the_last_release_deletes_a_pending_resource_and_retires_a_live_one)
{
    probe* pending = add(manager.geometry, "pending");
    probe* live = add(manager.geometry, "live");
    manager.geometry.live.push_back(live);
    // Makes two references, the one from add and this one, so it takes two releases to retire the
    // probe.
    ++live->reference_count;

    // A pending resource has not been created, so it is deleted at once and no "release" is
    // logged.
    manager.release_geometry(pending);
    EXPECT_EQ(take(), event_log{"delete pending"});

    manager.release_geometry(live);
    EXPECT_TRUE(manager.geometry.live.contains(live));
    // The count goes from 1 to 0 and the probe changes lists. Its GL release and deletion wait for
    // release_one.
    manager.release_geometry(live);
    EXPECT_TRUE(manager.geometry.released.contains(live));
    // Releasing again neither moves it nor takes the count below zero.
    manager.release_geometry(live);
    EXPECT_EQ(live->reference_count, 0);
    EXPECT_TRUE(take().empty());

    EXPECT_TRUE(manager.release_one());
    EXPECT_EQ(take(), (event_log{"release live", "delete live"}));
    EXPECT_FALSE(manager.release_one());
}

TEST_F(resource_manager, a_buffer_watched_three_times_is_updated_once)
{
    probe* b = add(manager.buffers, "b");
    probe* c = add(manager.buffers, "c");
    manager.create_pending(files);
    take();

    for (int i = 0; i < 3; ++i)
        manager.watch_resource(b);
    EXPECT_EQ(manager.buffers.update_list.queue.size(), 1u);
    manager.flush_and_release(files);
    EXPECT_EQ(take(), event_log{"update b"});
    manager.flush_and_release(files);
    EXPECT_TRUE(take().empty());

    // A watched buffer whose last reference goes is not updated, nor can it be watched.
    manager.watch_resource(c);
    // Dropping the last reference also takes c off the update list. It is retired but not yet
    // deleted, so the next call may still be given the pointer.
    manager.release_buffer(c);
    manager.watch_resource(c);
    EXPECT_TRUE(manager.buffers.update_list.queue.empty());
}

TEST_F(resource_manager, create_pending_runs_tasks_then_pools_in_order)
{
    // Added in the reverse of the expected order, so the log shows the manager's own order and not
    // that of adding.
    add(manager.programs, "program");
    add(manager.geometry, "geometry");
    add(manager.buffers, "buffer");
    add(manager.textures, "texture");
    add(manager.targets, "target");
    manager.queued_tasks.push_back(new probe_task(log, "task"));

    manager.create_pending(files);
    EXPECT_EQ(take(), (event_log{"execute task", "create target", "create texture", "create buffer",
                                 "create geometry", "create program"}));
    // The task has run but is kept here; the log holds no finish or delete for it yet.
    EXPECT_EQ(manager.executed_tasks.size(), 1u);
    EXPECT_EQ(manager.programs.live.count, 1u);
    EXPECT_FALSE(manager.programs.create_one(files));
}

TEST_F(resource_manager, flush_leaves_textures_to_its_one_final_release)
{
    probe* t = add(manager.textures, "texture");
    probe* target = add(manager.targets, "target");
    probe* pending_texture = add(manager.textures, "pending texture");
    manager.textures.live.push_back(t);
    manager.targets.live.push_back(target);
    manager.textures.release(t);
    manager.targets.release(target);
    add(manager.buffers, "buffer");

    manager.flush_and_release(files);
    // The target goes first, then the pending buffer is created, and the texture is released last.
    // A flush does not create pending textures, which is why the third one stays where it was.
    EXPECT_EQ(take(), (event_log{"release target", "delete target", "create buffer", "release texture",
                                 "delete texture"}));
    EXPECT_TRUE(manager.textures.pending.contains(pending_texture));
}

TEST_F(resource_manager, collect_released_hands_everything_to_the_release_lists)
{
    probe* live = add(manager.programs, "live");
    manager.programs.live.push_back(live);
    ++live->reference_count;  // still held: collected all the same
    add(manager.buffers, "pending");
    manager.watch_resource(live);
    manager.queued_tasks.push_back(new probe_task(log, "executed"));
    // Runs the first task before the second is queued, so that collect_released meets one executed
    // and one waiting task.
    manager.run_next_task(files);
    manager.queued_tasks.push_back(new probe_task(log, "queued"));
    take();

    manager.collect_released();
    // The queued task never ran and the buffer was never created, so both are deleted on the spot,
    // without finish or release. The live program is only moved, although its count is 2.
    EXPECT_EQ(take(), (event_log{"delete queued", "delete pending"}));
    EXPECT_TRUE(manager.buffers.update_list.queue.empty());

    manager.release_all();
    // finish comes before a task's deletion and release_gl before a resource's, while the objects
    // still exist.
    EXPECT_EQ(take(), (event_log{"finish executed", "delete executed", "release live", "delete live"}));
    for (mm_resource_pool* pool :
         {&manager.textures, &manager.targets, &manager.buffers, &manager.geometry, &manager.programs})
        EXPECT_TRUE(pool->pending.empty() && pool->live.empty() && pool->released.empty());
    EXPECT_TRUE(manager.tasks_to_delete.empty());
}

TEST_F(resource_manager, destruction_deletes_tasks_then_pools_last_first_and_released_before_live_before_pending)
{
    // Declared outside the block because the probes still write to it while m is being destroyed.
    event_log order;
    {
        mm_resource_manager m;
        m.textures.add(new probe(order, "texture"));
        m.targets.add(new probe(order, "target"));
        m.buffers.add(new probe(order, "buffer"));
        m.geometry.add(new probe(order, "geometry"));
        probe* live = m.programs.add(new probe(order, "program live"));
        probe* released = m.programs.add(new probe(order, "program released"));
        m.programs.add(new probe(order, "program pending"));
        m.programs.live.push_back(live);
        m.programs.live.push_back(released);
        m.programs.release(released);
        m.queued_tasks.push_back(new probe_task(order, "queued task"));
        m.tasks_to_delete.push_back(new probe_task(order, "task to delete"));
    }
    // There is no "release" entry: destruction deletes resources without calling release_gl, so GL
    // objects have to be let go earlier, through collect_released and release_all.
    EXPECT_EQ(order, (event_log{"delete task to delete", "delete queued task", "delete program released",
                                "delete program live", "delete program pending", "delete geometry", "delete buffer",
                                "delete target", "delete texture"}));
}

// The links and the owner are members of the resource itself, so it can be in one list at a time,
// and push_back has to unlink it from the old list first.
TEST(resource_list, push_back_moves_a_resource_out_of_its_old_list)
{
    mm_resource_list a;
    mm_resource_list b;
    auto* first = new mm_resource;
    auto* middle = new mm_resource;
    auto* last = new mm_resource;
    a.push_back(first);
    a.push_back(middle);
    a.push_back(last);

    b.push_back(middle);
    EXPECT_EQ(a.count, 2u);
    EXPECT_EQ(first->next, last);
    EXPECT_EQ(last->previous, first);
    EXPECT_EQ(b.head, middle);
    EXPECT_EQ(middle->owner, &b);

    b.push_back(last);
    // last was the tail of a, so removing it must step the tail back to first.
    EXPECT_EQ(a.tail, first);
    EXPECT_EQ(b.tail, last);
    EXPECT_EQ(b.count, 2u);
    // Deleting a listed resource unlinks it first.
    delete middle;
    EXPECT_EQ(b.head, last);
    EXPECT_EQ(b.count, 1u);
}

} // namespace
