#pragma once

#include "game/vehicle/framework/ports/component_port_block.h"

#include <cstdint>

// One list of a component_port_block, with a pointer list's interface. It has no storage of
// its own: it is an empty member laid over the block it reads (component_ports checks that
// each sits at the block's address), so it can be neither copied nor made elsewhere.
template <class T, uint32_t list>
class component_port_block_list
{
public:
    using iterator = T**;
    using const_iterator = T* const*;

    component_port_block_list(const component_port_block_list&) = delete;
    component_port_block_list& operator=(const component_port_block_list&) = delete;

    T*& push_back(T* value)
    {
        T** slot = static_cast<T**>(block().append_slot(list));
        *slot = value;
        return *slot;
    }
    void pop_back() { block().erase(list, size() - 1); }
    // Constant-time removal: the last item takes the place of item i.
    void erase_swap_last(uint32_t i) { block().erase_swap_last(list, i); }
    // Removes item i and closes the gap, keeping the order of the rest.
    void erase(uint32_t i) { block().erase(list, i); }
    void clear() { block().clear(list); }

    // Accessors do not check bounds.
    T*& get(uint32_t i) { return items()[i]; }
    T* get(uint32_t i) const { return items()[i]; }
    T** at(uint32_t i) { return items() + i; }
    T* const* at(uint32_t i) const { return items() + i; }
    T*& back() { return items()[size() - 1]; }
    T* back() const { return items()[size() - 1]; }
    bool empty() const { return size() == 0; }
    uint32_t size() const { return block().size(list); }
    // The items the list holds before the block must grow: its own and the block's spare.
    uint32_t get_capacity() const { return size() + block().get_capacity() - block().get_total(); }

    iterator begin() { return static_cast<T**>(block().items(list)); }
    iterator end() { return begin() + size(); }
    const_iterator begin() const { return static_cast<T* const*>(block().items(list)); }
    const_iterator end() const { return begin() + size(); }

private:
    friend class component_port_lists;
    friend class component_ports;
    component_port_block_list() = default;

    T** items() const { return static_cast<T**>(block().items_unchecked(list)); }
    component_port_block& block() { return *reinterpret_cast<component_port_block*>(this); }
    const component_port_block& block() const { return *reinterpret_cast<const component_port_block*>(this); }
};
