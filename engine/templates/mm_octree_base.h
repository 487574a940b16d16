#pragma once

#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_octree_storage.h"
#include "engine/templates/mm_queue.h"

#include <bit>
#include <cstdint>
#include <new>

// Node of the value octree with eight slots: the root and the nodes above the leaves. A node
// of extent 2 holds the values themselves (T*); every other node holds child nodes. Nodes
// store no position: it follows from the path and is recomputed on the way down.
//
// The nodes of extent 2 below the root (the leaves) are packed instead: a word saying where
// each child is, then only the values that exist, in index order. A leaf of a vehicle's map holds
// two values on average, so eight slots a leaf were mostly empty. Nodes above the leaves
// keep eight slots: decoding a packed node at every level made look-ups slower.
struct mm_octree_node
{
    void* children[8] = {};
};

// Inner node of the counted octree: also counts the values stored below it.
struct mm_counted_octree_node
{
    void* children[8] = {};
    uint32_t count = 0;
};

// The part shared by the value and counted octrees: a sparse map from integer positions
// inside the root cube [-E/2, E/2) to owned values. Child i of a node covers the upper half
// on x when bit 0 is set, on y for bit 1, on z for bit 2. The tree deletes its values on
// removal and clear, and a removal prunes every node that it leaves empty.
//
// Positions come from files: insert refuses a position outside the root or one that already
// holds a value (the caller keeps the value then), and lookups outside the root find
// nothing instead of aliasing a cell on the nearest face.
//
// The tree takes its nodes from blocks of its own (mm_octree_storage; the first block long
// enough for one path down) rather than one allocation per node; a pruned or outgrown node
// waits for the next insert, and clear() gives every block back.
template <typename T, int32_t E, typename Node>
class mm_octree_base
{
    static_assert(E >= 2 && E <= (1 << 30) && (E & (E - 1)) == 0, "the root extent is a power of two");

    static constexpr bool counted = requires(Node& n) { n.count; };
    // The counted octree's walks (and its callers') read `children` of every node, so its
    // nodes keep eight slots; the value octree packs its nodes of extent 2 below the root.
    static constexpr bool packed = !counted;
    static constexpr uint32_t node_words = sizeof(Node) / sizeof(void*);
    static_assert(sizeof(Node) % sizeof(void*) == 0 && node_words <= mm_octree_storage::max_words);

public:
    static constexpr int32_t extent = E;

    mm_octree_base() = default;
    ~mm_octree_base() { clear(); }
    mm_octree_base(const mm_octree_base&) = delete;
    mm_octree_base& operator=(const mm_octree_base&) = delete;

    static bool is_inside_root(const mm_vec3_s32& p)
    {
        return p.x >= -E / 2 && p.x < E / 2 && p.y >= -E / 2 && p.y < E / 2 && p.z >= -E / 2 && p.z < E / 2;
    }

    static mm_vec3_s32 root_corner() { return {-E / 2, -E / 2, -E / 2}; }

    // Stores the value at p and takes ownership of it. False, with nothing changed, when p
    // lies outside the root or already holds a value.
    bool insert(T* value, const mm_vec3_s32& p)
    {
        if (!is_inside_root(p))
            return false;
        Node* path[max_levels];
        int levels = 0;
        Node* node = &root_node;
        mm_vec3_s32 corner = root_corner();
        for (int32_t s = E;; s /= 2)
        {
            path[levels++] = node;
            mm_vec3_s32 child_corner;
            void*& slot = node->children[child_slot(p, corner, s, child_corner)];
            if (s == 2)
            {
                if (slot != nullptr)
                    return false;
                slot = value;
                break;
            }
            if (packed && s == 4)
            {
                if (!leaf_insert(slot, child_slot(p, child_corner, 2, child_corner), value))
                    return false;
                break;
            }
            if (slot == nullptr)
                slot = new_node();
            node = static_cast<Node*>(slot);
            corner = child_corner;
        }
        ++count;
        if constexpr (counted)
        {
            for (int k = 0; k < levels; ++k)
                ++path[k]->count;
        }
        return true;
    }

    // The value stored at p, or null.
    T* find(const mm_vec3_s32& p) const
    {
        if (!is_inside_root(p))
            return nullptr;
        const Node* node = &root_node;
        mm_vec3_s32 corner = root_corner();
        for (int32_t s = E;; s /= 2)
        {
            mm_vec3_s32 child_corner;
            void* child = node->children[child_slot(p, corner, s, child_corner)];
            if (child == nullptr || s == 2)
                return static_cast<T*>(child);
            if (packed && s == 4)
                return static_cast<T*>(leaf_view(child)[child_slot(p, child_corner, 2, child_corner)]);
            node = static_cast<const Node*>(child);
            corner = child_corner;
        }
    }

    // Deletes the value at p and prunes the nodes left empty; the root stays. False when p
    // holds no value (then nothing changes, counts included).
    bool remove(const mm_vec3_s32& p)
    {
        if (!is_inside_root(p))
            return false;
        Node* path[max_levels];
        uint32_t slots[max_levels];
        int levels = 0;
        Node* node = &root_node;
        mm_vec3_s32 corner = root_corner();
        for (int32_t s = E;; s /= 2)
        {
            mm_vec3_s32 child_corner;
            uint32_t i = child_slot(p, corner, s, child_corner);
            path[levels] = node;
            slots[levels] = i;
            ++levels;
            void* child = node->children[i];
            if (child == nullptr)
                return false;
            if (s == 2)
            {
                node->children[i] = nullptr;
                delete static_cast<T*>(child);
                break;
            }
            if (packed && s == 4)
            {
                if (!leaf_remove(node->children[i], child_slot(p, child_corner, 2, child_corner)))
                    return false;
                break;
            }
            node = static_cast<Node*>(child);
            corner = child_corner;
        }
        --count;
        if constexpr (counted)
        {
            for (int k = 0; k < levels; ++k)
                --path[k]->count;
        }
        // Bottom up: a node left without children goes, which may empty its parent.
        for (int k = levels - 1; k > 0 && is_empty(*path[k]); --k)
        {
            storage.give(reinterpret_cast<void**>(path[k]), node_words);
            path[k - 1]->children[slots[k - 1]] = nullptr;
        }
        return true;
    }

    // Deletes every node and value; the root stays.
    void clear()
    {
        clear_node<false>(&root_node, E);
        for (void*& child : root_node.children)
            child = nullptr;
        count = 0;
        if constexpr (counted)
            root_node.count = 0;
        storage.clear();
    }

    // The inclusive box of all occupied positions; false, with the outputs untouched, when
    // the tree is empty.
    bool get_bounds(mm_vec3_s32& out_min, mm_vec3_s32& out_max) const
    {
        if (count == 0)
            return false;
        mm_vec3_s32 min = {E / 2, E / 2, E / 2};
        mm_vec3_s32 max = root_corner();
        get_bounds_in_node<false>(&root_node, root_corner(), E, min, max);
        out_min = min;
        out_max = max;
        return true;
    }

    // Appends every value whose position lies in the inclusive box [min, max]. The walk takes
    // the children of every node in ascending (x, y, z) order of their corners, x outermost,
    // so values come out in that order cell by cell (bit-interleaved, not sorted by x first).
    void query_box(mm_queue<T*>& out, const mm_vec3_s32& min, const mm_vec3_s32& max) const
    {
        query_box_in_node<false>(out, min, max, &root_node, root_corner(), E);
    }

    uint32_t get_count() const { return count; }
    const Node& root() const { return root_node; }
    // Bytes of the node blocks the tree holds (the root and the values not included).
    size_t get_node_bytes() const { return storage.bytes(); }

protected:
    // Levels of nodes from the root down to the nodes of extent 2.
    static constexpr int max_levels = 31;

    // The index of the child of the node (corner, extent s) that holds p, and that child's
    // corner.
    static uint32_t child_slot(const mm_vec3_s32& p, const mm_vec3_s32& corner, int32_t s, mm_vec3_s32& child_corner)
    {
        int32_t half = s / 2;
        mm_vec3_s32 mid = {corner.x + half, corner.y + half, corner.z + half};
        bool ux = p.x >= mid.x;
        bool uy = p.y >= mid.y;
        bool uz = p.z >= mid.z;
        child_corner = {ux ? mid.x : corner.x, uy ? mid.y : corner.y, uz ? mid.z : corner.z};
        return uint32_t(ux) | uint32_t(uy) << 1 | uint32_t(uz) << 2;
    }

    // Child i's corner in a node of extent s.
    static mm_vec3_s32 child_corner_of(const mm_vec3_s32& corner, int32_t s, uint32_t i)
    {
        int32_t half = s / 2;
        return {corner.x + (i & 1 ? half : 0), corner.y + (i & 2 ? half : 0), corner.z + (i & 4 ? half : 0)};
    }

    // Children in ascending (x, y, z) order of their corners: x outermost, z innermost.
    static constexpr uint32_t xyz_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

    // The children of a node by index: a packed leaf (a node of extent 2 below the root of the
    // value octree) or a node with eight slots.
    template <bool leaf>
    struct children_of
    {
        void* const* words;
        uint64_t places;

        explicit children_of(const void* node)
        {
            if constexpr (leaf)
            {
                words = static_cast<void* const*>(node);
                places = uint64_t(reinterpret_cast<uintptr_t>(words[0]));
            }
            else
            {
                words = static_cast<const Node*>(node)->children;
                places = 0;
            }
        }

        void* operator[](uint32_t i) const
        {
            if constexpr (leaf)
            {
                uint64_t at = places >> (4 * i) & 15;
                return at != 0 ? words[at] : nullptr;
            }
            else
            {
                return words[i];
            }
        }
    };

    static children_of<true> leaf_view(const void* leaf) { return children_of<true>(leaf); }

    // Deletes the values below the node, in child index order; the nodes go with their blocks.
    template <bool leaf>
    static void clear_node(const void* node, int32_t s)
    {
        children_of<leaf> children(node);
        for (uint32_t i = 0; i < 8; ++i)
        {
            void* child = children[i];
            if (child == nullptr)
                continue;
            if (s == 2)
                delete static_cast<T*>(child);
            else if (packed && s == 4)
                clear_node<true>(child, 2);
            else
                clear_node<false>(child, s / 2);
        }
    }

    template <bool leaf>
    static void get_bounds_in_node(const void* node, const mm_vec3_s32& corner, int32_t s, mm_vec3_s32& min,
                                   mm_vec3_s32& max)
    {
        children_of<leaf> children(node);
        int32_t half = s / 2;
        for (uint32_t i : xyz_order)
        {
            const void* child = children[i];
            if (child == nullptr)
                continue;
            mm_vec3_s32 c = child_corner_of(corner, s, i);
            if (half == 1)
            {
                min = {c.x < min.x ? c.x : min.x, c.y < min.y ? c.y : min.y, c.z < min.z ? c.z : min.z};
                max = {c.x > max.x ? c.x : max.x, c.y > max.y ? c.y : max.y, c.z > max.z ? c.z : max.z};
                continue;
            }
            // A cell already inside the running box cannot widen it.
            bool inside = c.x >= min.x && c.y >= min.y && c.z >= min.z && c.x + half - 1 <= max.x &&
                          c.y + half - 1 <= max.y && c.z + half - 1 <= max.z;
            if (inside)
                continue;
            if (packed && half == 2)
                get_bounds_in_node<true>(child, c, half, min, max);
            else
                get_bounds_in_node<false>(child, c, half, min, max);
        }
    }

    template <bool leaf>
    static void query_box_in_node(mm_queue<T*>& out, const mm_vec3_s32& min, const mm_vec3_s32& max,
                                  const void* node, const mm_vec3_s32& corner, int32_t s)
    {
        if (max.x < corner.x || max.y < corner.y || max.z < corner.z || min.x >= corner.x + s ||
            min.y >= corner.y + s || min.z >= corner.z + s)
            return;
        children_of<leaf> children(node);
        int32_t half = s / 2;
        for (uint32_t i : xyz_order)
        {
            void* child = children[i];
            if (child == nullptr)
                continue;
            mm_vec3_s32 c = child_corner_of(corner, s, i);
            if (half > 1)
            {
                if (packed && half == 2)
                    query_box_in_node<true>(out, min, max, child, c, half);
                else
                    query_box_in_node<false>(out, min, max, child, c, half);
            }
            else if (c.x >= min.x && c.x <= max.x && c.y >= min.y && c.y <= max.y && c.z >= min.z &&
                     c.z <= max.z)
            {
                out.push_back(static_cast<T*>(child));
            }
        }
    }

private:
    // A packed leaf is its places word, then its values in child index order. Four bits of
    // the places word per child i: 0 when it is missing, else the word that holds it (1 to 8),
    // so a look-up takes a shift where a bit count would cost a library call.
    static uint64_t places_of(void* const* leaf) { return uint64_t(reinterpret_cast<uintptr_t>(leaf[0])); }
    static constexpr uint64_t nibble_ones = 0x11111111;

    // One bit per child, in the low bit of its four: set for the children the leaf holds.
    static uint64_t held_of(uint64_t places)
    {
        return (places | places >> 1 | places >> 2 | places >> 3) & nibble_ones;
    }
    // The children in `held` (as held_of gives it).
    static uint32_t count_held(uint64_t held) { return uint32_t((held * nibble_ones) >> 28 & 15); }
    // The four-bit fields of the children after child i.
    static uint64_t after(uint32_t i) { return nibble_ones & ~((uint64_t(16) << (4 * i)) - 1); }

    // The words of a leaf of n values: room for 1, 2, 4 or 8, so that a leaf filled one
    // value at a time moves three times at most.
    static uint32_t leaf_words(uint32_t n) { return n <= 2 ? n + 1 : n <= 4 ? 5 : 9; }

    // Stores the value as child i of the leaf at `link` (made when null), which moves to a
    // longer room when full; false, with nothing changed, when child i is there already.
    bool leaf_insert(void*& link, uint32_t i, T* value)
    {
        void** leaf = static_cast<void**>(link);
        uint64_t places = leaf != nullptr ? places_of(leaf) : 0;
        if ((places >> (4 * i) & 15) != 0)
            return false;
        uint64_t held = held_of(places);
        uint32_t n = count_held(held);
        // The word of the new value: after the children before it; those after it move up one.
        uint32_t at = 1 + count_held(held & ~after(i));
        void** grown = leaf;
        if (leaf == nullptr || leaf_words(n + 1) != leaf_words(n))
        {
            grown = storage.take(leaf_words(n + 1));
            for (uint32_t k = 1; k < at; ++k)
                grown[k] = leaf[k];
        }
        for (uint32_t k = n; k >= at; --k)
            grown[k + 1] = leaf[k];
        grown[at] = value;
        grown[0] = reinterpret_cast<void*>(uintptr_t(places + (held & after(i)) + (uint64_t(at) << (4 * i))));
        if (grown != leaf)
        {
            if (leaf != nullptr)
                storage.give(leaf, leaf_words(n));
            link = grown;
        }
        return true;
    }

    // Deletes child i of the leaf at `link`, which moves to a shorter room when it would be
    // half empty, or goes (link null) with its last value. False, with nothing changed, when
    // child i is missing.
    bool leaf_remove(void*& link, uint32_t i)
    {
        void** leaf = static_cast<void**>(link);
        uint64_t places = places_of(leaf);
        uint32_t at = uint32_t(places >> (4 * i) & 15);
        if (at == 0)
            return false;
        uint64_t held = held_of(places);
        uint32_t n = count_held(held);
        void* value = leaf[at];
        void** shrunk = nullptr;
        if (n > 1)
        {
            shrunk = leaf;
            if (leaf_words(n - 1) != leaf_words(n))
            {
                shrunk = storage.take(leaf_words(n - 1));
                for (uint32_t k = 1; k < at; ++k)
                    shrunk[k] = leaf[k];
            }
            for (uint32_t k = at + 1; k <= n; ++k)
                shrunk[k - 1] = leaf[k];
            shrunk[0] = reinterpret_cast<void*>(uintptr_t(places - (held & after(i)) - (uint64_t(at) << (4 * i))));
        }
        if (shrunk != leaf)
        {
            storage.give(leaf, leaf_words(n));
            link = shrunk;
        }
        delete static_cast<T*>(value);
        return true;
    }

    static bool is_empty(const Node& node)
    {
        for (void* child : node.children)
        {
            if (child != nullptr)
                return false;
        }
        return true;
    }

    Node* new_node() { return ::new (storage.take(node_words)) Node(); }

    // Room for one path below the root.
    static constexpr uint32_t path_words = node_words * uint32_t(std::countr_zero(uint32_t(E)));

    uint32_t count = 0;
    Node root_node;
    mm_octree_storage storage{path_words};
};
