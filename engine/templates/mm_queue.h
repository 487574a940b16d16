#pragma once

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/memory/mm_memory.h"
#include "engine/foundation/memory/mm_relocatable.h"
#include "engine/templates/e_sort_compare_result.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// A comparator that can be empty (a null function pointer, an empty std::function).
template <typename F>
concept mm_nullable_callable = std::is_pointer_v<F> || requires(const F& f) { f.operator bool(); };

// The engine's growable ring deque, used as vector, FIFO, stack, sorted list and heap.
// Element i lives in slot (head + i) mod capacity. A full queue grows to max(32, 2 x
// capacity); after each removal the storage is freed when the count reaches 0, and
// otherwise halved once when the count falls below half of a capacity above 32, so a
// long-lived queue that drains gives its memory back. Accessors do not check bounds.
// Short lists kept by the thousand (a vehicle block's ports) pass a smaller first
// capacity, which then stands for the 32 throughout.
template <typename T, uint32_t first_capacity = 32>
class mm_queue
{
public:
    // Elements change slots by byte copy only where that is safe for the type; all others
    // are move-constructed into the new slot and destroyed in the old one.
    static constexpr bool relocates_by_bytes = mm_is_trivially_relocatable_v<T>;
    static_assert(relocates_by_bytes || std::is_nothrow_move_constructible_v<T>,
                  "mm_queue relocates elements while it resizes: their move must not throw");
    static_assert(alignof(T) <= mm_memory_alignment, "mm_queue storage is 16-byte aligned");

    // {queue, element index}; end() holds the count at the time it was taken.
    template <bool is_const>
    struct basic_iterator
    {
        using queue_type = std::conditional_t<is_const, const mm_queue, mm_queue>;
        using element_type = std::conditional_t<is_const, const T, T>;

        queue_type* queue;
        uint32_t index;

        basic_iterator& next()
        {
            ++index;
            return *this;
        }
        element_type* deref() const { return queue->at(index); }
        T value() const { return *deref(); }
        bool not_equal(const basic_iterator& other) const { return !(*this == other); }

        basic_iterator& operator++() { return next(); }
        element_type& operator*() const { return *deref(); }
        element_type* operator->() const { return deref(); }
        bool operator==(const basic_iterator&) const = default;
    };
    using iterator = basic_iterator<false>;
    using const_iterator = basic_iterator<true>;

    mm_queue() = default;
    ~mm_queue() { clear(); }

    mm_queue(const mm_queue& other)
        requires std::is_copy_constructible_v<T>
    {
        if (other.capacity == 0)
            return;
        data = allocate(other.capacity);
        capacity = other.capacity;
        try
        {
            for (; count < other.count; ++count)
                ::new (static_cast<void*>(data + count)) T(*other.at(count));
        }
        catch (...)
        {
            clear();
            throw;
        }
    }

    mm_queue(mm_queue&& other) noexcept
        : data(other.data), capacity(other.capacity), head(other.head), count(other.count)
    {
        other.forget_storage();
    }

    mm_queue& operator=(const mm_queue& other)
        requires std::is_copy_constructible_v<T>
    {
        if (this != &other)
            *this = mm_queue(other);
        return *this;
    }

    mm_queue& operator=(mm_queue&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            data = other.data;
            capacity = other.capacity;
            head = other.head;
            count = other.count;
            other.forget_storage();
        }
        return *this;
    }

    // Storage.

    // Reallocates to exactly n slots and unwraps the elements so that element i is in slot
    // i. Without old storage the head keeps its slot. The caller keeps n >= the count.
    void set_capacity(uint32_t n)
    {
        assert(n >= count);
        if (n == capacity)
            return;
        if (n == 0)
        {
            mm_aligned_free(data);
            data = nullptr;
            capacity = 0;
            return;
        }
        T* block = allocate(n);
        if (data == nullptr)
        {
            // A head kept from a larger freed block keeps its slot, now below the capacity.
            head %= n;
        }
        else
        {
            if (head + count > capacity)
            {
                uint32_t first = capacity - head;
                relocate(block, data + head, first);
                relocate(block + first, data, count - first);
            }
            else
            {
                relocate(block, data + head, count);
            }
            mm_aligned_free(data);
            head = 0;
        }
        data = block;
        capacity = n;
    }

    // Destroys every element in order, frees the storage and zeroes the four fields.
    void clear()
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
        {
            for (uint32_t i = 0; i < count; ++i)
                at(i)->~T();
        }
        mm_aligned_free(data);
        forget_storage();
    }

    // Adding.

    T& push_back(T value)
    {
        T* slot = ::new (static_cast<void*>(free_back_slot())) T(std::move(value));
        ++count;
        return *slot;
    }

    // The new last element is default-initialised: for plain types it is left unwritten
    // and the caller stores it.
    T* push_back_slot()
    {
        T* slot = ::new (static_cast<void*>(free_back_slot())) T;
        ++count;
        return slot;
    }

    // The new last element is value-initialised (the type's default state).
    T* emplace_back()
    {
        T* slot = ::new (static_cast<void*>(free_back_slot())) T();
        ++count;
        return slot;
    }

    // A new element 0, default-initialised (plain types are left unwritten).
    T* push_front()
    {
        uint32_t slot = free_front_slot();
        T* element = ::new (static_cast<void*>(data + slot)) T;
        commit_front(slot);
        return element;
    }

    // A new element 0 in the type's default state.
    T* emplace_front()
    {
        uint32_t slot = free_front_slot();
        T* element = ::new (static_cast<void*>(data + slot)) T();
        commit_front(slot);
        return element;
    }

    // Removing; each removal ends with the shrink rule.

    // Moves element 0 out and returns it.
    T pop_front()
    {
        T* slot = data + head;
        T result(std::move(*slot));
        slot->~T();
        head = head == capacity - 1 ? 0 : head + 1;
        --count;
        shrink_after_removal();
        return result;
    }

    void pop_back()
    {
        back()->~T();
        --count;
        shrink_after_removal();
    }

    // Removes element i and closes the gap, keeping the order of the rest. The element's
    // life ends here; take_at hands its value to the caller instead.
    void erase(uint32_t i)
    {
        at(i)->~T();
        for (uint32_t k = i; k + 1 < count; ++k)
            relocate(at(k), at(k + 1), 1);
        --count;
        shrink_after_removal();
    }

    // For values this is erase; queues that own their pointees delete them here.
    void remove_at(uint32_t i) { erase(i); }

    T take_at(uint32_t i)
    {
        T result(std::move(*at(i)));
        erase(i);
        return result;
    }

    // Constant-time removal: the last element takes the place of element i.
    void erase_swap_last(uint32_t i)
    {
        uint32_t last = count - 1;
        at(i)->~T();
        if (i != last)
            relocate(at(i), at(last), 1);
        --count;
        shrink_after_removal();
    }

    // Removes, in one pass, every element for which `removes(element)` holds, keeping the
    // order of the rest; gives how many went. The test must not throw.
    template <typename Pred>
    uint32_t remove_if(Pred&& removes)
    {
        uint32_t kept = 0;
        for (uint32_t k = 0; k < count; ++k)
        {
            T* element = at(k);
            if (removes(*element))
            {
                element->~T();
                continue;
            }
            if (kept != k)
                relocate(at(kept), element, 1);
            ++kept;
        }
        const uint32_t removed = count - kept;
        count = kept;
        if (removed != 0)
            shrink_after_removal();
        return removed;
    }

    // Removes the first element equal to v, keeping order; without a match nothing changes.
    void remove_value(const T& v)
    {
        for (uint32_t k = 0; k < count; ++k)
        {
            if (*at(k) == v)
            {
                erase(k);
                return;
            }
        }
    }

    // Access.

    T* at(uint32_t i) { return data + slot_of(i); }
    const T* at(uint32_t i) const { return data + slot_of(i); }
    T& get(uint32_t i) { return *at(i); }
    const T& get(uint32_t i) const { return *at(i); }
    T* back() { return at(count - 1); }
    const T* back() const { return at(count - 1); }
    bool empty() const { return count == 0; }
    uint32_t size() const { return count; }
    uint32_t get_capacity() const { return capacity; }
    uint32_t get_head() const { return head; }
    const T* get_data() const { return data; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, count}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }

    // Exchanges elements i and j.
    void swap_elements(uint32_t i, uint32_t j)
    {
        if (i == j)
            return;
        T* a = at(i);
        T* b = at(j);
        if constexpr (relocates_by_bytes)
        {
            alignas(T) unsigned char saved[sizeof(T)];
            std::memcpy(saved, static_cast<void*>(a), sizeof(T));
            std::memcpy(static_cast<void*>(a), static_cast<void*>(b), sizeof(T));
            std::memcpy(static_cast<void*>(b), saved, sizeof(T));
        }
        else
        {
            using std::swap;
            swap(*a, *b);
        }
    }

    // Ordering.

    // Quicksort with a random pivot drawn from mm_rand, so every peer that sorts the same
    // list from the same generator state gets the same order, also among equal elements
    // (which is otherwise undefined). compare(a, b) answers an e_sort_compare_result and
    // must answer sort_compare_equal for an element and itself. An empty comparator leaves
    // the queue as it is.
    template <typename Compare>
    void sort(Compare compare)
    {
        if constexpr (mm_nullable_callable<Compare>)
        {
            if (!compare)
                return;
        }
        if (count > 1)
            sort_range(0, count - 1, compare);
    }

    // Min-heap on key(element): element 0 is the smallest, the children of element k are
    // 2k + 1 and 2k + 2. Keys compare strictly, so equal keys never move past each other on
    // the way up.
    template <typename Key>
    void push_heap(T item, const Key& key)
    {
        push_back(std::move(item));
        uint32_t i = count - 1;
        while (i > 0)
        {
            uint32_t parent = (i - 1) / 2;
            if (!(key(*at(parent)) > key(*at(i))))
                break;
            swap_elements(parent, i);
            i = parent;
        }
    }

    // Removes and returns the smallest item; on equal children the right one rises.
    template <typename Key>
    T pop_heap(const Key& key)
    {
        if (count > 1)
            swap_elements(0, count - 1);
        T* last = back();
        T result(std::move(*last));
        last->~T();
        --count;
        shrink_after_removal();

        uint32_t i = 0;
        for (;;)
        {
            uint32_t l = 2 * i + 1;
            uint32_t r = 2 * i + 2;
            uint32_t c;
            if (r < count)
                c = key(*at(r)) > key(*at(l)) ? l : r;
            else if (l < count)
                c = l;
            else
                break;
            if (!(key(*at(i)) > key(*at(c))))
                break;
            swap_elements(i, c);
            i = c;
        }
        return result;
    }

    // Repairs the order below parent after a key inside the heap was lowered. Answers false
    // after an exchange; the caller repeats (0, 1) until true, then (0, 2) until true.
    template <typename Key>
    bool heap_check(uint32_t parent, uint32_t child, const Key& key)
    {
        if (parent >= count || child >= count)
            return true;
        if (key(*at(parent)) > key(*at(child)))
        {
            swap_elements(parent, child);
            return false;
        }
        for (uint32_t grandchild : {2 * child + 1, 2 * child + 2})
        {
            if (grandchild >= count)
                break;
            while (!heap_check(child, grandchild, key))
            {
                if (key(*at(parent)) > key(*at(child)))
                {
                    swap_elements(parent, child);
                    return false;
                }
            }
        }
        return true;
    }

private:
    static T* allocate(uint32_t n)
    {
        return static_cast<T*>(mm_aligned_alloc(std::size_t(n) * sizeof(T)));
    }

    // Moves n live elements from src to the free slots at dst; src is dead afterwards.
    static void relocate(T* dst, T* src, uint32_t n)
    {
        if constexpr (relocates_by_bytes)
        {
            if (n != 0)
                std::memcpy(static_cast<void*>(dst), static_cast<void*>(src), std::size_t(n) * sizeof(T));
        }
        else
        {
            for (uint32_t k = 0; k < n; ++k)
            {
                ::new (static_cast<void*>(dst + k)) T(std::move(src[k]));
                src[k].~T();
            }
        }
    }

    // Element i's slot. The head is below the capacity and i at most the capacity, so one
    // subtraction wraps it: a division per access would cost more than most loop bodies.
    uint32_t slot_of(uint32_t i) const
    {
        const uint32_t slot = head + i;
        return slot >= capacity ? slot - capacity : slot;
    }

    void forget_storage()
    {
        data = nullptr;
        capacity = 0;
        head = 0;
        count = 0;
    }

    void grow_if_full()
    {
        if (count == capacity)
            set_capacity(std::max(first_capacity, 2 * capacity));
    }

    // The slot that the next element at the back goes to; the count is not yet raised, so a
    // constructor that throws leaves the queue as it was.
    T* free_back_slot()
    {
        grow_if_full();
        return data + slot_of(count);
    }

    uint32_t free_front_slot()
    {
        grow_if_full();
        return head == 0 ? capacity - 1 : head - 1;
    }

    void commit_front(uint32_t slot)
    {
        head = slot;
        ++count;
    }

    void shrink_after_removal()
    {
        if (count == 0)
            set_capacity(0);
        else if (count < capacity / 2 && capacity > first_capacity)
            set_capacity(capacity / 2);
    }

    template <typename Compare>
    void sort_range(uint32_t lo, uint32_t hi, Compare& compare)
    {
        if (lo >= hi)
            return;
        uint32_t p = partition(lo, hi, compare);
        sort_range(lo, p, compare);
        sort_range(p + 1, hi, compare);
    }

    // Hoare partition around a random pivot moved to lo. The reference is whatever stands at
    // lo at the time of each comparison. Returns j with lo <= j < hi.
    template <typename Compare>
    uint32_t partition(uint32_t lo, uint32_t hi, Compare& compare)
    {
        // Full-width index arithmetic: for lists up to 65535 elements it picks the same
        // pivot as 16-bit indices would, and longer lists still sort instead of dividing by
        // zero or picking a pivot outside the range.
        uint32_t r = uint32_t(mm_rand());
        swap_elements(lo + r % (hi + 1 - lo), lo);
        uint32_t i = lo - 1;
        uint32_t j = hi + 1;
        for (;;)
        {
            do
                ++i;
            while (compare(*at(i), *at(lo)) == sort_compare_before);
            do
                --j;
            while (compare(*at(j), *at(lo)) == sort_compare_after);
            if (i >= j)
                return j;
            swap_elements(i, j);
        }
    }

    T* data = nullptr;
    uint32_t capacity = 0;
    uint32_t head = 0;
    uint32_t count = 0;
};

// A queue holds no pointer into itself, so queues of queues move by byte copy.
template <typename T, uint32_t first_capacity>
struct mm_is_trivially_relocatable<mm_queue<T, first_capacity>> : std::true_type
{
};
