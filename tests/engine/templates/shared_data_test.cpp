#include "engine/templates/mm_shared_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace
{
int alive = 0;

struct tracked
{
    tracked() { ++alive; }
    ~tracked() { --alive; }
    // A shared object may hold further handles; they are released with it.
    mm_shared_data<tracked> inner;
};
} // namespace

TEST(shared_data, the_last_release_destroys_the_object)
{
    alive = 0;
    mm_shared_data<tracked> a;
    EXPECT_EQ(a.get(), nullptr);
    a.reset(new tracked);
    EXPECT_EQ(a.get_block()->count, 1u);

    mm_shared_data<tracked> b;
    b.assign(a.get_block());
    EXPECT_EQ(b.get(), a.get());
    EXPECT_EQ(a.get_block()->count, 2u);
    b.assign(b.get_block()); // its own block: no change
    EXPECT_EQ(a.get_block()->count, 2u);

    a.release();
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(b.get_block()->count, 1u);
    b.release();
    EXPECT_EQ(alive, 0);
    b.release(); // empty: nothing
}

TEST(shared_data, reset_and_assign_release_what_the_handle_held)
{
    alive = 0;
    mm_shared_data<tracked> h;
    h.reset(nullptr);
    EXPECT_EQ(h.get(), nullptr);

    h.reset(new tracked);
    tracked* first = h.get();
    h.reset(first); // the same object again: kept
    EXPECT_EQ(alive, 1);
    h.reset(new tracked);
    EXPECT_EQ(alive, 1); // the first was destroyed

    mm_shared_data<tracked> empty;
    h.assign(empty);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(alive, 0);

    // Copies share, moves hand over.
    h.reset(new tracked);
    {
        mm_shared_data<tracked> copy(h);
        EXPECT_EQ(h.get_block()->count, 2u);
        mm_shared_data<tracked> moved(std::move(copy));
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(h.get_block()->count, 2u);
    }
    EXPECT_EQ(h.get_block()->count, 1u);
    h = h;
    EXPECT_EQ(h.get_block()->count, 1u);
    h.release();
    EXPECT_EQ(alive, 0);
}

TEST(shared_data, assigning_a_handle_held_by_the_released_object_keeps_its_block)
{
    alive = 0;
    mm_shared_data<tracked> outer;
    outer.reset(new tracked);
    outer.get()->inner.reset(new tracked);
    tracked* inner_object = outer.get()->inner.get();

    // Releasing the outer object destroys the only other handle to the inner block.
    outer.assign(outer.get()->inner);
    EXPECT_EQ(outer.get(), inner_object);
    EXPECT_EQ(outer.get_block()->count, 1u);
    EXPECT_EQ(alive, 1);
    outer.release();
    EXPECT_EQ(alive, 0);
}

TEST(shared_data, construct_makes_zeroed_values)
{
    mm_shared_data<mm_vec3> v;
    v.construct_vec3();
    v.get()->x = 5.0f;
    mm_shared_data<mm_vec3> keep(v);
    v.construct_vec3();
    EXPECT_EQ(keep.get()->x, 5.0f);
    EXPECT_EQ(keep.get_block()->count, 1u);
    EXPECT_EQ(v.get()->x, 0.0f);
    EXPECT_EQ(v.get()->z, 0.0f);
    EXPECT_EQ(v.get_block()->count, 1u);

    mm_shared_data<float> f;
    f.construct_f32();
    EXPECT_EQ(*f.get_unchecked(), 0.0f);
}

TEST(shared_data, copies_dropped_on_two_threads_at_once_destroy_each_object_once)
{
    static std::atomic<int> destroyed{0};
    struct counted
    {
        ~counted() { destroyed.fetch_add(1, std::memory_order_relaxed); }
        int value = 7;
    };
    destroyed = 0;
    constexpr int objects = 20000;
    std::vector<mm_shared_data<counted>> mine(objects);
    std::vector<mm_shared_data<counted>> theirs(objects);
    for (int i = 0; i < objects; ++i)
    {
        mine[i].reset(new counted);
        theirs[i] = mine[i];
    }

    // Both threads drop the same objects in the same order, racing for the last drop; the
    // object is read just before each drop, so a delete that is not ordered after it shows.
    std::atomic<bool> go{false};
    auto drop_all = [&go](std::vector<mm_shared_data<counted>>& handles) {
        while (!go.load())
        {
        }
        int sum = 0;
        for (mm_shared_data<counted>& h : handles)
        {
            sum += h.get()->value;
            h.release();
        }
        return sum;
    };
    int their_sum = 0;
    std::thread other([&] { their_sum = drop_all(theirs); });
    go = true;
    int my_sum = drop_all(mine);
    other.join();
    EXPECT_EQ(my_sum, 7 * objects);
    EXPECT_EQ(their_sum, 7 * objects);
    EXPECT_EQ(destroyed.load(), objects);
}
