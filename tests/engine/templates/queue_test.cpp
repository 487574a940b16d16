/*
 * Exercises the queue template, its owning variant, its sort and its heap calls against standard
 * containers, fixed examples and worked slot numbers. Elements sit in a ring: index i lives at
 * slot head + i, taken modulo the capacity. Capacity doubles when an add finds the ring full,
 * halves when a removal leaves it less than half full, though not below the first capacity, and
 * drops to nothing with the last element. A random test repeats its operations on a deque, for
 * elements that move by constructor and by byte copy, while live counts reveal lost or twice
 * destroyed objects.
 */
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace
{
template <typename T>
std::vector<T> contents(const mm_queue<T>& q)
{
    std::vector<T> out;
    for (const T& e : q)
        out.push_back(e);
    return out;
}

// Gives the physical position of logical element i, which is what makes wrapping visible: with
// head 30 and capacity 32, element 2 yields slot 0.
template <typename T>
std::ptrdiff_t slot_of(const mm_queue<T>& q, uint32_t i)
{
    return q.at(i) - q.get_data();
}

// Storage is either absent (and then the queue is empty) or 32 x 2^k slots holding the
// elements.
template <typename T>
void expect_storage_invariants(const mm_queue<T>& q)
{
    uint32_t c = q.get_capacity();
    EXPECT_EQ(c == 0, q.get_data() == nullptr);
    EXPECT_EQ(c == 0, q.size() == 0);
    EXPECT_LE(q.size(), c);
    if (c != 0)
    {
        // c / 32 has to be a power of two, tested by and-ing it with itself less one: 128 gives 4
        // & 3 = 0 and passes, 96 gives 3 & 2 = 2 and fails.
        EXPECT_TRUE(c >= 32 && c % 32 == 0 && ((c / 32) & (c / 32 - 1)) == 0) << c;
        EXPECT_LT(q.get_head(), c);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(q.get_data()) % 16, 0u);
    }
}
} // namespace

TEST(queue, grows_to_32_then_doubles_keeping_element_i_in_slot_i)
{
    mm_queue<uint32_t> q;
    EXPECT_EQ(q.get_capacity(), 0u);
    EXPECT_EQ(q.get_data(), nullptr);
    for (uint32_t n = 1; n <= 129; ++n)
    {
        q.push_back(n - 1);
        uint32_t expected = n <= 32 ? 32 : n <= 64 ? 64 : n <= 128 ? 128 : 256;
        ASSERT_EQ(q.get_capacity(), expected) << n;
        expect_storage_invariants(q);
    }
    for (uint32_t i = 0; i < q.size(); ++i)
    {
        EXPECT_EQ(slot_of(q, i), i);
        EXPECT_EQ(q.get(i), i);
    }
}

// A smaller first capacity (the lists of a vehicle block's ports) stands for the 32 in both
// the growth and the shrink rule; the elements keep their order through both.
TEST(queue, a_smaller_first_capacity_replaces_32_when_growing_and_shrinking)
{
    mm_queue<uint32_t, 4> q;
    const uint32_t grown[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    for (uint32_t n = 1; n <= 9; ++n)
    {
        q.push_back(n - 1);
        ASSERT_EQ(q.get_capacity(), grown[n - 1]) << n;
    }
    // shrunk[n] is the capacity after pop n, counting from 0. Eight elements are still half of 16
    // and change nothing, seven halve it to 8, three halve it to 4. Two and one stay at 4 since
    // that is the first capacity, and none frees the storage.
    const uint32_t shrunk[] = {16, 8, 8, 8, 8, 4, 4, 4, 0};
    for (uint32_t n = 0; n < 9; ++n)
    {
        EXPECT_EQ(q.pop_front(), n);
        ASSERT_EQ(q.get_capacity(), shrunk[n]) << n;
    }
    EXPECT_EQ(q.get_data(), nullptr);
}

TEST(queue, front_pushes_wrap_and_growth_unwraps_them)
{
    mm_queue<uint32_t> q;
    *q.push_front() = 1;
    EXPECT_EQ(q.get_capacity(), 32u);
    EXPECT_EQ(slot_of(q, 0), 31);
    *q.push_front() = 0;
    EXPECT_EQ(slot_of(q, 0), 30);
    q.push_back(2);
    // Head 30 plus index 2 is 32, which wraps to slot 0.
    EXPECT_EQ(slot_of(q, 2), 0);
    for (uint32_t v = 3; v < 32; ++v)
        q.push_back(v);
    EXPECT_EQ(q.get_capacity(), 32u);
    EXPECT_EQ(slot_of(q, 31), 29);

    q.push_back(32);
    EXPECT_EQ(q.get_capacity(), 64u);
    for (uint32_t i = 0; i < 33; ++i)
    {
        EXPECT_EQ(slot_of(q, i), i);
        EXPECT_EQ(q.get(i), i);
    }
}

TEST(queue, freed_storage_keeps_the_head_for_the_next_allocation)
{
    mm_queue<uint32_t> q;
    for (uint32_t v = 0; v < 3; ++v)
        q.push_back(v);
    EXPECT_EQ(q.pop_front(), 0u);
    EXPECT_EQ(q.pop_front(), 1u);
    EXPECT_EQ(q.pop_front(), 2u);
    EXPECT_EQ(q.get_data(), nullptr);
    // Three pops moved the head from 0 to 3. Freeing the empty storage does not reset it, so the
    // next push lands in slot 3, whereas clear does set it back to 0.
    EXPECT_EQ(q.get_head(), 3u);
    q.push_back(7);
    EXPECT_EQ(slot_of(q, 0), 3);
    q.clear();
    EXPECT_EQ(q.get_head(), 0u);

    // Storage smaller than the kept head: the elements take the same slots, wrapping.
    for (uint32_t v = 0; v < 3; ++v)
        q.push_back(v);
    for (uint32_t v = 0; v < 3; ++v)
        q.pop_front();
    // The kept head is 3 but there are only two slots, so 3 % 2 = 1 takes the first element and
    // the second wraps to slot 0.
    q.set_capacity(2);
    q.push_back(8);
    q.push_back(9);
    EXPECT_EQ(slot_of(q, 0), 1);
    EXPECT_EQ(slot_of(q, 1), 0);
    EXPECT_EQ(q.get(0), 8u);
    EXPECT_EQ(q.get(1), 9u);
    EXPECT_LT(q.get_head(), q.get_capacity());
}

TEST(queue, every_removal_applies_the_shrink_rule)
{
    using model = std::deque<uint32_t>;
    using queue = mm_queue<uint32_t>;
    // With all keys equal nothing is out of order, so pop_heap returns the front and the last
    // element, moved into its place, stays there.
    auto no_key = [](uint32_t) { return 0.0f; };
    struct removal
    {
        const char* name;
        std::function<void(queue&, model&)> apply;
    };
    const removal removals[] = {
        {"pop_front",
         [](queue& q, model& m) {
             EXPECT_EQ(q.pop_front(), m.front());
             m.pop_front();
         }},
        {"pop_back",
         [](queue& q, model& m) {
             q.pop_back();
             m.pop_back();
         }},
        {"erase middle",
         [](queue& q, model& m) {
             q.erase(q.size() / 2);
             m.erase(m.begin() + m.size() / 2);
         }},
        {"remove_at first",
         [](queue& q, model& m) {
             q.remove_at(0);
             m.pop_front();
         }},
        {"take_at middle",
         [](queue& q, model& m) {
             EXPECT_EQ(q.take_at(q.size() / 2), m[m.size() / 2]);
             m.erase(m.begin() + m.size() / 2);
         }},
        {"erase_swap_last first",
         [](queue& q, model& m) {
             q.erase_swap_last(0);
             m.front() = m.back();
             m.pop_back();
         }},
        {"remove_value of the front",
         [](queue& q, model& m) {
             q.remove_value(m.front());
             m.pop_front();
         }},
        {"pop_heap with equal keys",
         [&](queue& q, model& m) {
             EXPECT_EQ(q.pop_heap(no_key), m.front());
             m.front() = m.back();
             m.pop_back();
         }},
    };
    for (const removal& r : removals)
    {
        SCOPED_TRACE(r.name);
        queue q;
        model m;
        // Start wrapped so that the halving has to unwrap.
        for (uint32_t v = 0; v < 10; ++v)
        {
            *q.push_front() = 100 + v;
            m.push_front(100 + v);
        }
        for (uint32_t v = 0; v < 23; ++v)
        {
            q.push_back(v);
            m.push_back(v);
        }
        ASSERT_EQ(q.get_capacity(), 64u);
        r.apply(q, m);
        EXPECT_EQ(q.size(), 32u);
        EXPECT_EQ(q.get_capacity(), 64u);
        r.apply(q, m);
        EXPECT_EQ(q.size(), 31u);
        EXPECT_EQ(q.get_capacity(), 32u);
        EXPECT_EQ(contents(q), std::vector<uint32_t>(m.begin(), m.end()));
        // 32 is the first capacity, so nothing shrinks between 31 elements and one. Just the
        // removal of the last one frees the storage.
        while (q.size() > 1)
        {
            r.apply(q, m);
            ASSERT_EQ(q.get_capacity(), 32u);
        }
        r.apply(q, m);
        EXPECT_EQ(q.get_capacity(), 0u);
        EXPECT_EQ(q.get_data(), nullptr);
    }
}

TEST(queue, one_removal_halves_at_most_once)
{
    mm_queue<uint32_t> q;
    for (uint32_t v = 0; v < 10; ++v)
        q.push_back(v);
    q.set_capacity(256);
    // Nine elements would fit in 32 slots, yet this pop goes only from 256 to 128, and the next,
    // leaving eight, from 128 to 64.
    q.pop_back();
    EXPECT_EQ(q.get_capacity(), 128u);
    q.pop_back();
    EXPECT_EQ(q.get_capacity(), 64u);
    EXPECT_EQ(contents(q), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(queue, removals_in_the_middle)
{
    using list = std::vector<char>;
    struct example
    {
        const char* name;
        std::function<void(mm_queue<char>&)> apply;
        list input;
        list expected;
    };
    const example examples[] = {
        {"erase first", [](mm_queue<char>& q) { q.erase(0); }, {'a', 'b', 'c'}, {'b', 'c'}},
        {"erase last", [](mm_queue<char>& q) { q.erase(2); }, {'a', 'b', 'c'}, {'a', 'b'}},
        {"erase_swap_last first", [](mm_queue<char>& q) { q.erase_swap_last(0); }, {'a', 'b', 'c'}, {'c', 'b'}},
        {"erase_swap_last last", [](mm_queue<char>& q) { q.erase_swap_last(2); }, {'a', 'b', 'c'}, {'a', 'b'}},
        {"remove_value takes the first match", [](mm_queue<char>& q) { q.remove_value('a'); },
         {'a', 'b', 'a'}, {'b', 'a'}},
        {"take_at", [](mm_queue<char>& q) { EXPECT_EQ(q.take_at(1), 'b'); }, {'a', 'b', 'c'}, {'a', 'c'}},
        {"remove_if keeps the order of the rest",
         [](mm_queue<char>& q) { EXPECT_EQ(q.remove_if([](char c) { return c == 'x'; }), 3u); },
         {'x', 'a', 'x', 'x', 'b', 'c'}, {'a', 'b', 'c'}},
        {"remove_if of none", [](mm_queue<char>& q) { EXPECT_EQ(q.remove_if([](char) { return false; }), 0u); },
         {'a', 'b'}, {'a', 'b'}},
        {"remove_if of all", [](mm_queue<char>& q) { EXPECT_EQ(q.remove_if([](char) { return true; }), 2u); },
         {'a', 'b'}, {}},
    };
    for (const example& e : examples)
    {
        SCOPED_TRACE(e.name);
        mm_queue<char> q;
        for (char c : e.input)
            q.push_back(c);
        e.apply(q);
        EXPECT_EQ(contents(q), e.expected);
    }

    // A value that is absent changes nothing, not even the storage.
    mm_queue<char> q;
    for (char c : {'a', 'b'})
        q.push_back(c);
    const char* storage = q.get_data();
    q.remove_value('z');
    EXPECT_EQ(q.get_data(), storage);
    EXPECT_EQ(contents(q), (list{'a', 'b'}));

    // Closing a gap across the wrap point keeps the order.
    mm_queue<char> wrapped;
    // Pushed to the front in reverse, a, b and c occupy slots 29 to 31 and d, e and f slots 0 to
    // 2, so erasing index 1 opens a gap at slot 30, before the wrap.
    for (char c : {'c', 'b', 'a'})
        *wrapped.push_front() = c;
    for (char c : {'d', 'e', 'f'})
        wrapped.push_back(c);
    wrapped.erase(1);
    EXPECT_EQ(contents(wrapped), (list{'a', 'c', 'd', 'e', 'f'}));
}

TEST(queue, new_elements_take_the_default_state)
{
    struct triple
    {
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 1;
    };
    mm_queue<triple> triples;
    triple* t = triples.emplace_back();
    EXPECT_EQ(t->z, 1);
    EXPECT_EQ(triples.emplace_front()->z, 1);

    // A reused slot is cleared too.
    mm_queue<int32_t> ints;
    ints.push_back(7);
    ints.push_back(8);
    ints.pop_back();
    EXPECT_EQ(*ints.emplace_back(), 0);
    *ints.push_back_slot() = 9;
    EXPECT_EQ(contents(ints), (std::vector<int32_t>{7, 0, 9}));
}

namespace
{
// Moves by move constructor only: it points at itself, so a byte copy would leave the
// pointer at the old address.
struct self_tracking
{
    static inline int live = 0;
    self_tracking* self;
    std::string text;

    self_tracking() : self(this) { ++live; }
    explicit self_tracking(std::string t) : self(this), text(std::move(t)) { ++live; }
    self_tracking(const self_tracking& o) : self(this), text(o.text) { ++live; }
    self_tracking(self_tracking&& o) noexcept : self(this), text(std::move(o.text)) { ++live; }
    self_tracking& operator=(const self_tracking& o)
    {
        text = o.text;
        return *this;
    }
    self_tracking& operator=(self_tracking&& o) noexcept
    {
        text = std::move(o.text);
        return *this;
    }
    ~self_tracking()
    {
        // Fails when an element was moved to another address without its constructor running.
        EXPECT_EQ(self, this);
        --live;
    }
};

// Owns a heap block and moves by byte copy.
struct heap_text
{
    static inline int live = 0;
    char* block = nullptr;

    heap_text() : heap_text(std::string()) {}
    explicit heap_text(const std::string& t) : block(new char[t.size() + 1])
    {
        std::copy(t.c_str(), t.c_str() + t.size() + 1, block);
        ++live;
    }
    // Copies by text, so the source must still own a block; a moved-from object has a null one,
    // from which no std::string can be built.
    heap_text(const heap_text& o) : heap_text(std::string(o.block)) {}
    heap_text(heap_text&& o) noexcept : block(o.block)
    {
        // The source still gets its own destructor call, where delete[] of null does nothing. The
        // new object is counted in live as well, since both will count down.
        o.block = nullptr;
        ++live;
    }
    // Takes its argument by value and swaps, so the old block leaves with the parameter and is
    // freed by its destructor. Self-assignment works because the parameter is a separate copy.
    heap_text& operator=(heap_text o) noexcept
    {
        std::swap(block, o.block);
        return *this;
    }
    ~heap_text()
    {
        delete[] block;
        --live;
    }
};
} // namespace

// The block pointer stays right when the object's bytes move, as it points to the heap and not
// into the object. The old bytes must then be dropped without a destructor call, or the block
// would be freed twice.
MM_DECLARE_TRIVIALLY_RELOCATABLE(heap_text);

namespace
{
std::string text_of(const std::string& s)
{
    return s;
}
std::string text_of(const self_tracking& s)
{
    EXPECT_EQ(s.self, &s);
    return s.text;
}
std::string text_of(const heap_text& s)
{
    // No generated text equals this marker, so an emptied element left in the queue shows up as a
    // mismatch with the model.
    return s.block == nullptr ? "<moved>" : s.block;
}

template <typename E>
std::vector<std::string> texts(const mm_queue<E>& q)
{
    std::vector<std::string> out;
    for (const E& e : q)
        out.push_back(text_of(e));
    return out;
}

// Random adds and removals at both ends and in the middle, checked against a standard
// deque after every step; the queue fills past 128 and drains to empty twice.
template <typename E>
void run_against_model()
{
    mm_random random;
    random.state = 12345;
    mm_queue<E> q;
    std::deque<std::string> m;
    int made = 0;
    // Short texts stay inside std::string; long ones own heap blocks.
    auto make_text = [&] {
        ++made;
        return std::to_string(made) + (made % 2 ? " short" : " is a text long enough to live on the heap");
    };
    for (int phase = 0; phase < 4; ++phase)
    {
        bool filling = phase % 2 == 0;
        // Even phases fill for 600 steps. Odd ones drain for at least as long and then go on until
        // the model is empty, adding in just 3 of 10 cases while elements remain.
        for (int step = 0; step < 600 || (!filling && !m.empty()); ++step)
        {
            uint32_t n = q.size();
            uint32_t i = n == 0 ? 0 : random.next() % n;
            uint32_t op = random.next() % 10;
            bool add = n == 0 || (filling ? op < 6 : op < 3);
            if (add)
            {
                std::string t = make_text();
                switch (random.next() % 3)
                {
                case 0: q.push_back(E(t)); m.push_back(t); break;
                case 1: *q.emplace_back() = E(t); m.push_back(t); break;
                default: *q.emplace_front() = E(t); m.push_front(t); break;
                }
            }
            else
            {
                // Ops 6 to 9 map to cases 0 to 3, and ops 3, 4 and 5 to themselves. While filling,
                // only 6 to 9 reach this point, so take_at and erase_swap_last are exercised by
                // the draining phases.
                switch (op % 6)
                {
                case 0: EXPECT_EQ(text_of(q.pop_front()), m.front()); m.pop_front(); break;
                case 1: q.pop_back(); m.pop_back(); break;
                case 2: q.erase(i); m.erase(m.begin() + i); break;
                case 3: q.remove_at(i); m.erase(m.begin() + i); break;
                case 4: EXPECT_EQ(text_of(q.take_at(i)), m[i]); m.erase(m.begin() + i); break;
                default:
                    q.erase_swap_last(i);
                    m[i] = m.back();
                    m.pop_back();
                    break;
                }
            }
            // Now and then a sweep takes out every text of an odd number.
            if (step % 53 == 0)
            {
                // Looks at the last digit before the first space: in "13 short" the space is at 2
                // and the character at 1 is 3, hence odd. Without a space the minimum falls back
                // to the final character.
                auto odd = [](const std::string& t) { return (t[std::min(t.find(' '), t.size()) - 1] - '0') % 2 == 1; };
                const std::size_t before = m.size();
                std::erase_if(m, odd);
                EXPECT_EQ(q.remove_if([&](const E& e) { return odd(text_of(e)); }), before - m.size());
            }
            if (step % 97 == 0 && q.size() > 1)
            {
                q.swap_elements(0, q.size() / 2);
                std::swap(m[0], m[m.size() / 2]);
            }
            ASSERT_EQ(texts(q), std::vector<std::string>(m.begin(), m.end())) << "phase " << phase << " step " << step;
            expect_storage_invariants(q);
        }
        // Copies are independent; moves take the storage.
        mm_queue<E> copy(q);
        q.clear();
        EXPECT_EQ(q.get_data(), nullptr);
        q = std::move(copy);
        EXPECT_EQ(copy.get_data(), nullptr);
        ASSERT_EQ(texts(q), std::vector<std::string>(m.begin(), m.end()));
    }
}
} // namespace

TEST(queue, elements_that_move_by_constructor_survive_every_operation)
{
    static_assert(!mm_queue<std::string>::relocates_by_bytes);
    static_assert(!mm_queue<self_tracking>::relocates_by_bytes);
    run_against_model<std::string>();
    run_against_model<self_tracking>();
    EXPECT_EQ(self_tracking::live, 0);
}

TEST(queue, byte_relocated_owners_are_destroyed_exactly_once)
{
    static_assert(mm_queue<heap_text>::relocates_by_bytes);
    run_against_model<heap_text>();
    // Too many destructor calls would leave this negative, a lost element positive.
    EXPECT_EQ(heap_text::live, 0);
}

TEST(queue, queues_of_queues_copy_deeply_and_relocate_by_bytes)
{
    // Moving an inner queue's bytes leaves its strings where they are, in separate storage, so
    // this holds although std::string itself is not moved that way.
    static_assert(mm_queue<mm_queue<std::string>>::relocates_by_bytes);
    mm_queue<mm_queue<std::string>> outer;
    for (int i = 0; i < 40; ++i)
    {
        mm_queue<std::string>* inner = outer.emplace_back();
        for (int k = 0; k <= i; ++k)
            inner->push_back("entry " + std::to_string(i) + " of a nested list, " + std::to_string(k));
    }
    mm_queue<mm_queue<std::string>> copy;
    copy = outer;
    // Inner queue i holds i + 1 entries. The copy's number 3 grows from four to five and slides to
    // index 2 when the first is erased, while the one in outer keeps its four.
    copy.at(3)->push_back("only in the copy");
    copy.erase(0);
    EXPECT_EQ(outer.size(), 40u);
    EXPECT_EQ(outer.at(3)->size(), 4u);
    EXPECT_EQ(copy.at(2)->size(), 5u);
    for (int i = 0; i < 30; ++i)
        outer.erase(5);
    EXPECT_EQ(outer.get_capacity(), 32u);
    EXPECT_EQ(outer.back()->get(0), "entry 39 of a nested list, 0");
}

namespace
{
struct shape
{
    static inline int deleted = 0;
    virtual ~shape() { ++deleted; }
};
struct circle : shape
{
    static inline int deleted = 0;
    std::string name = "a circle with a name long enough for the heap";
    ~circle() override { ++deleted; }
};
} // namespace

TEST(queue_owned, deletes_non_null_pointees_on_clear_and_removal_only)
{
    shape::deleted = circle::deleted = 0;
    {
        mm_queue_owned<shape> q;
        q.push_back(new circle);
        q.push_back(nullptr);
        q.push_back(new shape);
        *q.push_back_slot() = nullptr;
        q.clear();
        EXPECT_EQ(shape::deleted, 2);
        EXPECT_EQ(circle::deleted, 1);
        EXPECT_EQ(q.get_capacity(), 0u);

        for (shape* p : std::initializer_list<shape*>{new circle, new shape, nullptr, new circle, new shape})
            q.push_back(p);
        shape::deleted = circle::deleted = 0;
        // erase and take_at leave the pointee to the caller, hence the two explicit deletes below.
        // erase returns nothing used here, so the pointer has to be read beforehand.
        shape* kept = q.get(1);
        q.erase(1); // unlinked, still alive
        shape* taken = q.take_at(0);
        EXPECT_EQ(shape::deleted, 0);
        delete kept;
        delete taken;
        // [null, circle, shape]
        shape::deleted = circle::deleted = 0;
        q.remove_at(0); // null: nothing to delete
        EXPECT_EQ(shape::deleted, 0);
        // These removals do delete: pop_front takes the circle, then erase_swap_last deletes the
        // shape and moves the newly added circle into its place, and pop_back deletes that one.
        q.pop_front();
        EXPECT_EQ(shape::deleted, 1);
        EXPECT_EQ(circle::deleted, 1);
        q.push_back(new circle);
        q.erase_swap_last(0);
        EXPECT_EQ(shape::deleted, 2);
        EXPECT_EQ(circle::deleted, 1);
        EXPECT_EQ(q.size(), 1u);
        q.pop_back();
        EXPECT_EQ(shape::deleted, 3);
        EXPECT_EQ(circle::deleted, 2);
        EXPECT_TRUE(q.empty());

        // A sweep deletes the pointees it takes and passes over null ones.
        for (shape* p : std::initializer_list<shape*>{new circle, nullptr, new shape, new circle})
            q.push_back(p);
        shape::deleted = circle::deleted = 0;
        // The predicate receives a reference, so a null entry cannot be offered to it. That is why
        // the null survives even the sweep that answers true for everything.
        EXPECT_EQ(q.remove_if([](shape& s) { return dynamic_cast<circle*>(&s) == nullptr; }), 1u);
        EXPECT_EQ(shape::deleted, 1);
        EXPECT_EQ(circle::deleted, 0);
        EXPECT_EQ(q.remove_if([](shape&) { return true; }), 2u);
        EXPECT_EQ(circle::deleted, 2);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q.get(0), nullptr);
        q.clear();

        q.push_back(new shape);
        mm_queue_owned<shape> other;
        other.push_back(new circle);
        shape::deleted = 0;
        other = std::move(q); // the circle goes, the shape changes owner
        EXPECT_EQ(shape::deleted, 1);
        EXPECT_EQ(other.size(), 1u);
        // Reset so that the one deletion counted after the scope is the shape's, made by other; a
        // second one by the moved-from q would show as 2.
        shape::deleted = 0;
    }
    EXPECT_EQ(shape::deleted, 1);
}

namespace
{
struct keyed
{
    uint32_t key;
    uint32_t id;
};

auto by_key = [](const keyed& a, const keyed& b) {
    return a.key < b.key ? sort_compare_before : a.key > b.key ? sort_compare_after : sort_compare_equal;
};

mm_queue<keyed> keyed_queue(const std::vector<uint32_t>& keys, uint32_t front_count)
{
    mm_queue<keyed> q;
    // Some elements go in at the front so that the queue wraps.
    for (uint32_t i = 0; i < keys.size(); ++i)
    {
        // Front pushes reverse their part: keys 5, 6, 7 with front_count 2 give the order 6, 5, 7,
        // with ids 1, 0, 2.
        if (i < front_count)
            *q.push_front() = {keys[i], i};
        else
            q.push_back({keys[i], i});
    }
    return q;
}
} // namespace

TEST(queue_sort, short_lists_never_call_the_comparator)
{
    int calls = 0;
    auto counting = [&](const keyed& a, const keyed& b) {
        ++calls;
        return by_key(a, b);
    };
    mm_queue<keyed> q;
    q.sort(counting);
    q.push_back({5, 0});
    q.sort(counting);
    EXPECT_EQ(calls, 0);
}

TEST(queue_sort, sorts_like_the_standard_sort_and_stays_inside_the_list)
{
    mm_random random;
    random.state = 99;
    std::vector<uint32_t> sizes;
    for (uint32_t n = 2; n <= 70; ++n)
        sizes.push_back(n);
    for (uint32_t n : {100u, 257u, 1000u, 4096u})
        sizes.push_back(n);
    for (uint32_t n : sizes)
    {
        for (uint32_t range : {2u, 10u, 1000000u})
        {
            std::vector<uint32_t> keys(n);
            // Two draws are joined, one shifted by 15 bits, so that the keys can exceed 32767 and
            // make use of the largest range.
            for (uint32_t& k : keys)
                k = (random.next() << 15 | random.next()) % range;
            mm_queue<keyed> q = keyed_queue(keys, n / 3);
            bool outside = false;
            // Turns the address of each argument back into a logical index: with head 30 and
            // capacity 32, slot 0 gives (0 + 32 - 30) % 32 = 2. An index at or past the size is a
            // slot outside the list. This needs sort to pass references into the storage and not
            // to a copied element. The result is gathered in a flag because ASSERT macros return
            // without a value and cannot be used in a lambda that returns one.
            auto checked = [&](const keyed& a, const keyed& b) {
                for (const keyed* e : {&a, &b})
                {
                    uint32_t slot = uint32_t(e - q.get_data());
                    uint32_t index = (slot + q.get_capacity() - q.get_head()) % q.get_capacity();
                    outside |= index >= q.size();
                }
                return by_key(a, b);
            };
            q.sort(checked);
            ASSERT_FALSE(outside) << n;
            std::vector<uint32_t> sorted = keys;
            std::sort(sorted.begin(), sorted.end());
            // Sorted keys alone could hide one element duplicated and another with the same key
            // lost; each id turning up once rules that out.
            std::vector<bool> seen(n);
            for (uint32_t i = 0; i < n; ++i)
            {
                ASSERT_EQ(q.get(i).key, sorted[i]) << n << " " << range;
                ASSERT_FALSE(seen[q.get(i).id]);
                seen[q.get(i).id] = true;
            }
        }
    }

    mm_queue<std::string> words;
    for (const char* w : {"pear", "apple", "a fig that is long enough to live on the heap", "kiwi", "apple"})
        words.push_back(w);
    words.sort([](const std::string& a, const std::string& b) {
        return a < b ? sort_compare_before : b < a ? sort_compare_after : sort_compare_equal;
    });
    EXPECT_EQ(contents(words), (std::vector<std::string>{"a fig that is long enough to live on the heap", "apple",
                                                         "apple", "kiwi", "pear"}));
}

TEST(queue_sort, equal_elements_get_the_same_order_from_the_same_generator_state)
{
    // Traced by hand: from seed 1 the pivots draw 41, 18467 and 6334 (indices 1, 1 and 2 of
    // their ranges) and leave four equal elements reversed.
    mm_srand(1);
    mm_queue<keyed> four = keyed_queue({5, 5, 5, 5}, 0);
    four.sort(by_key);
    EXPECT_EQ(four.get(0).id, 3u);
    EXPECT_EQ(four.get(1).id, 2u);
    EXPECT_EQ(four.get(2).id, 1u);
    EXPECT_EQ(four.get(3).id, 0u);
    // The draw that follows the three pivots in this generator's sequence, so the sort took
    // exactly three from it.
    EXPECT_EQ(mm_rand(), 26500);

    std::vector<uint32_t> keys(500, 7);
    for (uint32_t i = 0; i < 500; i += 3)
        keys[i] = 3;
    std::vector<uint32_t> first_ids;
    for (int run = 0; run < 2; ++run)
    {
        mm_srand(1234);
        mm_queue<keyed> q = keyed_queue(keys, 0);
        q.sort(by_key);
        std::vector<uint32_t> ids;
        for (const keyed& e : q)
            ids.push_back(e.id);
        for (uint32_t i = 1; i < 500; ++i)
            ASSERT_LE(q.get(i - 1).key, q.get(i).key);
        if (run == 0)
            first_ids = ids;
        else
            EXPECT_EQ(ids, first_ids);
    }
    // The order of equal elements really depends on the pivots drawn.
    mm_srand(99);
    mm_queue<keyed> other = keyed_queue(keys, 0);
    other.sort(by_key);
    std::vector<uint32_t> other_ids;
    for (const keyed& e : other)
        other_ids.push_back(e.id);
    EXPECT_NE(other_ids, first_ids);
}

TEST(queue_sort, empty_comparator_leaves_the_order_alone)
{
    mm_queue<keyed> q = keyed_queue({3, 1, 2}, 0);
    // Neither comparator may be called: a call through a null function pointer is undefined, and
    // an empty std::function throws std::bad_function_call.
    q.sort(static_cast<e_sort_compare_result (*)(const keyed&, const keyed&)>(nullptr));
    q.sort(std::function<e_sort_compare_result(const keyed&, const keyed&)>());
    EXPECT_EQ(q.get(0).key, 3u);
    EXPECT_EQ(q.get(1).key, 1u);
    EXPECT_EQ(q.get(2).key, 2u);
}

TEST(queue_sort, lists_longer_than_16_bit_indices_still_sort)
{
    // 65536 is the first count that 16 bits cannot hold and would become 0; 70001 would become
    // 4465.
    for (uint32_t n : {65536u, 70001u})
    {
        std::vector<uint32_t> keys(n);
        for (uint32_t i = 0; i < n; ++i)
            keys[i] = (i * 2654435761u) % 50000;
        mm_queue<keyed> q = keyed_queue(keys, 0);
        q.sort(by_key);
        std::sort(keys.begin(), keys.end());
        for (uint32_t i = 0; i < n; ++i)
            ASSERT_EQ(q.get(i).key, keys[i]) << n;
    }
}

namespace
{
struct search_node
{
    float cost;
    float estimate;
};

auto node_key = [](const search_node* n) { return n->cost + n->estimate; };

bool is_heap(const mm_queue<search_node*>& q)
{
    // Each element is compared with its parent at (i - 1) / 2, so 5 and 6 both look at 2. Equal
    // keys are allowed.
    for (uint32_t i = 1; i < q.size(); ++i)
        if (node_key(q.get((i - 1) / 2)) > node_key(q.get(i)))
            return false;
    return true;
}

// A single heap_check call need not finish the work, so each is repeated until it returns true. In
// a heap of one neither index 1 nor 2 exists, and the calls must still return true or the loops
// would not end.
void repair(mm_queue<search_node*>& q)
{
    while (!q.heap_check(0, 1, node_key))
    {
    }
    while (!q.heap_check(0, 2, node_key))
    {
    }
}
} // namespace

TEST(queue_heap, ties_and_single_items)
{
    search_node one{1, 0}, three_a{2, 1}, three_b{3, 0}, five{5, 0};
    mm_queue<search_node*> q;
    q.push_heap(&one, node_key);
    EXPECT_EQ(q.pop_heap(node_key), &one);
    EXPECT_EQ(q.get_data(), nullptr);

    for (search_node* n : {&one, &three_a, &three_b, &five})
        q.push_heap(n, node_key);
    EXPECT_EQ(contents(q), (std::vector<search_node*>{&one, &three_a, &three_b, &five}));
    // five moves from the end to the root, changes places with three_b and comes to rest at index
    // 2.
    EXPECT_EQ(q.pop_heap(node_key), &one);
    // The right child wins the tie.
    EXPECT_EQ(contents(q), (std::vector<search_node*>{&three_b, &three_a, &five}));

    // An equal key stays below its parent.
    mm_queue<search_node*> equal;
    equal.push_heap(&three_a, node_key);
    equal.push_heap(&three_b, node_key);
    EXPECT_EQ(contents(equal), (std::vector<search_node*>{&three_a, &three_b}));
}

TEST(queue_heap, pops_in_key_order_and_repairs_after_a_lowered_key)
{
    mm_random random;
    random.state = 7;
    for (int trial = 0; trial < 300; ++trial)
    {
        uint32_t n = 1 + random.next() % 80;
        std::vector<search_node> nodes(n);
        mm_queue<search_node*> q;
        // The heap holds pointers into this vector, which got its full size at the start and must
        // not grow while they are in use.
        for (search_node& node : nodes)
        {
            node = {float(random.next() % 20), float(random.next() % 3)};
            q.push_heap(&node, node_key);
            ASSERT_TRUE(is_heap(q));
        }

        // A valid heap is left exactly as it is.
        std::vector<search_node*> before = contents(q);
        repair(q);
        ASSERT_EQ(contents(q), before);

        search_node* lowered = q.get(random.next() % n);
        // The new cost lies between 0 and the old one, less 0 or 1: from 5 it lands in -1 to 5. It
        // never rises, so the repair only has to deal with a node that is too small for its place.
        lowered->cost = float(random.next() % std::max(1, int(lowered->cost) + 1)) - float(random.next() % 2);
        repair(q);
        ASSERT_TRUE(is_heap(q)) << trial;

        std::vector<search_node*> popped;
        while (!q.empty())
        {
            popped.push_back(q.pop_heap(node_key));
            ASSERT_TRUE(is_heap(q));
        }
        ASSERT_EQ(popped.size(), n);
        for (uint32_t i = 1; i < n; ++i)
            ASSERT_LE(node_key(popped[i - 1]), node_key(popped[i]));
        // Sorting the pointers brings repeats together; n pointers with no two alike mean that
        // every node came out once.
        std::sort(popped.begin(), popped.end());
        ASSERT_TRUE(std::adjacent_find(popped.begin(), popped.end()) == popped.end());
    }
}
