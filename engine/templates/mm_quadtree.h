#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <type_traits>

struct mm_quadtree_node
{
    void* children[4] = {};
};

// A sparse map from integer cell positions on the ground plane (inside the root square
// [-E/2, E/2), E = 256 or 512) to owned items. Child i of a node covers the upper half on
// x when bit 0 is set and on y for bit 1; a node of extent 2 holds the items themselves.
//
// mm_quadtree<void, E> is the cell-set form: its leaves are one-byte blocks that hold
// nothing, and their presence marks a cell.
//
// The count goes up by one for every leaf created and is left alone by removal and clear.
// Positions outside the root are refused by insert and get_or_create and found nowhere,
// rather than aliasing a cell on the nearest edge.
template <typename T, int32_t E>
class mm_quadtree
{
    static_assert(E >= 2 && E <= (1 << 30) && (E & (E - 1)) == 0, "the root extent is a power of two");
    static constexpr bool cell_set = std::is_void_v<T>;
    using leaf = std::conditional_t<cell_set, uint8_t, T>;

public:
    static constexpr int32_t extent = E;

    mm_quadtree() = default;
    ~mm_quadtree() { clear(); }
    mm_quadtree(const mm_quadtree&) = delete;
    mm_quadtree& operator=(const mm_quadtree&) = delete;

    static bool is_inside_root(const mm_vec2_s32& p)
    {
        return p.x >= -E / 2 && p.x < E / 2 && p.y >= -E / 2 && p.y < E / 2;
    }

    // Item form. Stores the item at p and takes ownership of it; false, with nothing
    // changed, when p lies outside the root or already holds an item.
    bool insert(T* item, const mm_vec2_s32& p)
        requires(!cell_set)
    {
        void** slot = leaf_slot(p, true);
        if (slot == nullptr || *slot != nullptr)
            return false;
        *slot = item;
        ++count;
        return true;
    }

    // The item at p, or null.
    T* find(const mm_vec2_s32& p) const
        requires(!cell_set)
    {
        return static_cast<T*>(find_leaf(p));
    }

    // Deletes the item at p and prunes the nodes left empty; the root stays. False when p
    // holds no item.
    bool remove(const mm_vec2_s32& p)
        requires(!cell_set)
    {
        if (!is_inside_root(p))
            return false;
        return remove_in_node(p, root_node, {-E / 2, -E / 2}, E);
    }

    // Appends every item whose position lies in the inclusive rectangle [min, max], in
    // ascending x and, within one x, ascending y.
    void query_rect(mm_queue<T*>& out, const mm_vec2_s32& min, const mm_vec2_s32& max) const
        requires(!cell_set)
    {
        query_in_node(root_node, {-E / 2, -E / 2}, E, min, max,
                      [&out](void* item, const mm_vec2_s32&) { out.push_back(static_cast<T*>(item)); });
    }

    // Cell-set form. The leaf that marks p, created when absent; null outside the root.
    uint8_t* get_or_create(const mm_vec2_s32& p)
        requires cell_set
    {
        void** slot = leaf_slot(p, true);
        if (slot == nullptr)
            return nullptr;
        if (*slot == nullptr)
        {
            *slot = new uint8_t(0);
            ++count;
        }
        return static_cast<uint8_t*>(*slot);
    }

    bool contains(const mm_vec2_s32& p) const
        requires cell_set
    {
        return find_leaf(p) != nullptr;
    }

    // Appends the position of every marked cell in the inclusive rectangle [min, max], in
    // the order of query_rect.
    void query_cells(mm_queue<mm_vec2_s32>& out, const mm_vec2_s32& min, const mm_vec2_s32& max) const
        requires cell_set
    {
        query_in_node(root_node, {-E / 2, -E / 2}, E, min, max,
                      [&out](void*, const mm_vec2_s32& cell) { out.push_back(cell); });
    }

    // Deletes every node, leaf and item; the root stays.
    void clear() { clear_node(root_node, E); }

    uint32_t get_count() const { return count; }
    const mm_quadtree_node& root() const { return root_node; }

    // The tree-cell form: one 500 m cell of trees per position, its centre at (x × 500, 0,
    // y × 500) in the world. Draws every occupied cell through the platform's debug drawer
    // (draw_quad_wire and draw_box_wire): the cell's square at height 0 in light grey, and
    // the box around the cell's trees in orange while they have physics bodies, dark orange
    // otherwise. T has `bounds_min` and `bounds_max` (mm_vec3_f64) and `has_physics_bodies`;
    // a cell without trees has min above max and gets no box.
    template <typename Drawer, typename Camera>
    void debug_draw(Drawer& drawer, const Camera& camera) const
        requires(!cell_set)
    {
        debug_draw_node(drawer, camera, root_node, {-E / 2, -E / 2}, E);
    }

private:
    template <typename Drawer, typename Camera>
    static void debug_draw_node(Drawer& drawer, const Camera& camera, const mm_quadtree_node& node,
                                const mm_vec2_s32& corner, int32_t s)
    {
        int32_t half = s / 2;
        for (uint32_t i = 0; i < 4; ++i)
        {
            void* child = node.children[i];
            if (child == nullptr)
                continue;
            mm_vec2_s32 child_corner = {corner.x + ((i & 1) != 0 ? half : 0), corner.y + ((i & 2) != 0 ? half : 0)};
            if (half == 1)
                debug_draw_cell(drawer, camera, *static_cast<const leaf*>(child), child_corner);
            else
                debug_draw_node(drawer, camera, *static_cast<const mm_quadtree_node*>(child), child_corner, half);
        }
    }

    template <typename Drawer, typename Camera>
    static void debug_draw_cell(Drawer& drawer, const Camera& camera, const leaf& cell, const mm_vec2_s32& p)
    {
        const mm_mat4_f64 identity;
        double x = p.x * 500.0;
        double z = p.y * 500.0;
        drawer.draw_quad_wire(camera, identity, {x - 250.0, 0.0, z - 250.0}, {x + 250.0, 0.0, z - 250.0},
                              {x + 250.0, 0.0, z + 250.0}, {x - 250.0, 0.0, z + 250.0}, mm_color8{200, 200, 200, 255});
        const mm_vec3_f64& min = cell.bounds_min;
        const mm_vec3_f64& max = cell.bounds_max;
        if (min.x > max.x || min.y > max.y || min.z > max.z)
            return;
        mm_color8 color = cell.has_physics_bodies ? mm_color8{255, 128, 0, 255} : mm_color8{128, 64, 0, 255};
        drawer.draw_box_wire(camera, identity, min, max, color);
    }

    static uint32_t child_slot(const mm_vec2_s32& p, const mm_vec2_s32& corner, int32_t s, mm_vec2_s32& child_corner)
    {
        int32_t half = s / 2;
        mm_vec2_s32 mid = {corner.x + half, corner.y + half};
        bool ux = p.x >= mid.x;
        bool uy = p.y >= mid.y;
        child_corner = {ux ? mid.x : corner.x, uy ? mid.y : corner.y};
        return uint32_t(ux) | uint32_t(uy) << 1;
    }

    // The slot of the extent-1 cell at p, creating the nodes on the way when asked; null
    // outside the root or when a node on the way is missing.
    void** leaf_slot(const mm_vec2_s32& p, bool create)
    {
        if (!is_inside_root(p))
            return nullptr;
        mm_quadtree_node* node = &root_node;
        mm_vec2_s32 corner = {-E / 2, -E / 2};
        for (int32_t s = E;; s /= 2)
        {
            void*& slot = node->children[child_slot(p, corner, s, corner)];
            if (s == 2)
                return &slot;
            if (slot == nullptr)
            {
                if (!create)
                    return nullptr;
                slot = new mm_quadtree_node();
            }
            node = static_cast<mm_quadtree_node*>(slot);
        }
    }

    void* find_leaf(const mm_vec2_s32& p) const
    {
        void** slot = const_cast<mm_quadtree*>(this)->leaf_slot(p, false);
        return slot == nullptr ? nullptr : *slot;
    }

    static bool is_empty(const mm_quadtree_node& node)
    {
        return node.children[0] == nullptr && node.children[1] == nullptr && node.children[2] == nullptr &&
               node.children[3] == nullptr;
    }

    static bool remove_in_node(const mm_vec2_s32& p, mm_quadtree_node& node, mm_vec2_s32 corner, int32_t s)
    {
        mm_vec2_s32 child_corner;
        void*& slot = node.children[child_slot(p, corner, s, child_corner)];
        if (slot == nullptr)
            return false;
        if (s == 2)
        {
            delete static_cast<leaf*>(slot);
            slot = nullptr;
            return true;
        }
        mm_quadtree_node* child = static_cast<mm_quadtree_node*>(slot);
        if (!remove_in_node(p, *child, child_corner, s / 2))
            return false;
        if (is_empty(*child))
        {
            delete child;
            slot = nullptr;
        }
        return true;
    }

    template <typename Emit>
    static void query_in_node(const mm_quadtree_node& node, const mm_vec2_s32& corner, int32_t s,
                              const mm_vec2_s32& min, const mm_vec2_s32& max, const Emit& emit)
    {
        if (max.x < corner.x || max.y < corner.y || min.x >= corner.x + s || min.y >= corner.y + s)
            return;
        int32_t half = s / 2;
        // x outermost: children 0, 2, 1, 3.
        static constexpr uint32_t order[4] = {0, 2, 1, 3};
        for (uint32_t i : order)
        {
            void* child = node.children[i];
            if (child == nullptr)
                continue;
            mm_vec2_s32 c = {corner.x + (i & 1 ? half : 0), corner.y + (i & 2 ? half : 0)};
            if (half > 1)
                query_in_node(*static_cast<const mm_quadtree_node*>(child), c, half, min, max, emit);
            else if (c.x >= min.x && c.x <= max.x && c.y >= min.y && c.y <= max.y)
                emit(child, c);
        }
    }

    static void clear_node(mm_quadtree_node& node, int32_t s)
    {
        for (void*& child : node.children)
        {
            if (child == nullptr)
                continue;
            if (s > 2)
            {
                clear_node(*static_cast<mm_quadtree_node*>(child), s / 2);
                delete static_cast<mm_quadtree_node*>(child);
            }
            else
            {
                delete static_cast<leaf*>(child);
            }
            child = nullptr;
        }
    }

    uint32_t count = 0;
    mm_quadtree_node root_node;
};
