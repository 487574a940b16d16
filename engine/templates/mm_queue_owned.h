#pragma once

#include "engine/templates/mm_queue.h"

// A queue of pointers that owns its pointees: clearing, destroying and the removing
// operations below delete every non-null pointee (polymorphic ones through their virtual
// destructor). erase and take_at only unlink the pointer and leave the pointee alive.
template <typename T>
class mm_queue_owned : private mm_queue<T*>
{
    using base = mm_queue<T*>;

public:
    using typename base::const_iterator;
    using typename base::iterator;

    mm_queue_owned() = default;
    ~mm_queue_owned() { clear(); }
    mm_queue_owned(const mm_queue_owned&) = delete;
    mm_queue_owned& operator=(const mm_queue_owned&) = delete;
    mm_queue_owned(mm_queue_owned&&) noexcept = default;
    mm_queue_owned& operator=(mm_queue_owned&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            base::operator=(std::move(other));
        }
        return *this;
    }

    void clear()
    {
        // Checked here rather than at class scope so that a record may own a list of its own
        // kind (a tree), whose type is still incomplete where the list is declared.
        static_assert(!std::is_polymorphic_v<T> || std::has_virtual_destructor_v<T>,
                      "owned polymorphic pointees are deleted through their base");
        for (T* p : static_cast<base&>(*this))
            delete p;
        base::clear();
    }

    // Appends a pointee that the queue takes over: when the queue cannot grow, the pointee
    // is deleted before the failure goes on, so it never leaks.
    void push_back_owned(T* p)
    {
        try
        {
            base::push_back(p);
        }
        catch (...)
        {
            delete p;
            throw;
        }
    }

    void remove_at(uint32_t i)
    {
        delete base::get(i);
        base::erase(i);
    }

    // Deletes, in one pass, every pointee for which `removes(pointee)` holds (never a null
    // one) and closes the gaps, keeping the order of the rest; gives how many went.
    template <typename Pred>
    uint32_t remove_if(Pred&& removes)
    {
        return base::remove_if([&removes](T*& p) {
            if (p == nullptr || !removes(*p))
                return false;
            delete p;
            return true;
        });
    }

    void pop_front()
    {
        delete base::get(0);
        base::pop_front();
    }

    void pop_back()
    {
        delete *base::back();
        base::pop_back();
    }

    void erase_swap_last(uint32_t i)
    {
        delete base::get(i);
        base::erase_swap_last(i);
    }

    using base::at;
    using base::back;
    using base::begin;
    using base::emplace_front;
    using base::empty;
    using base::end;
    using base::erase;
    using base::get;
    using base::get_capacity;
    using base::push_back;
    using base::push_back_slot;
    using base::set_capacity;
    using base::size;
    using base::sort;
    using base::take_at;
};

template <typename T>
struct mm_is_trivially_relocatable<mm_queue_owned<T>> : std::true_type
{
};
