#pragma once

#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <bit>
#include <cstdint>

// Inner node of the value octree. A node of extent 2 holds the values themselves (T*) in
// its slots; every other node holds child nodes. Nodes store no position: it follows from
// the path and is recomputed on the way down.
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
// The tree takes its nodes from blocks of its own (the first one long enough for one path
// down, each next one twice as long, up to 256 nodes) rather than one allocation per node;
// a pruned node waits for the next insert, and clear() gives every block back.
template <typename T, int32_t E, typename Node>
class mm_octree_base
{
    static_assert(E >= 2 && E <= (1 << 30) && (E & (E - 1)) == 0, "the root extent is a power of two");

    static constexpr bool counted = requires(Node& n) { n.count; };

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
            free_node(path[k]);
            path[k - 1]->children[slots[k - 1]] = nullptr;
        }
        return true;
    }

    // Deletes every node and value; the root stays.
    void clear()
    {
        clear_node(root_node, E);
        count = 0;
        if constexpr (counted)
            root_node.count = 0;
        // Each block's first node links to the block made before it.
        while (node_blocks != nullptr)
        {
            Node* older = static_cast<Node*>(node_blocks->children[0]);
            delete[] node_blocks;
            node_blocks = older;
        }
        free_nodes = nullptr;
        block_used = block_size = 0;
    }

    // The inclusive box of all occupied positions; false, with the outputs untouched, when
    // the tree is empty.
    bool get_bounds(mm_vec3_s32& out_min, mm_vec3_s32& out_max) const
    {
        if (count == 0)
            return false;
        mm_vec3_s32 min = {E / 2, E / 2, E / 2};
        mm_vec3_s32 max = root_corner();
        get_bounds_in_node(root_node, root_corner(), E, min, max);
        out_min = min;
        out_max = max;
        return true;
    }

    // Appends every value whose position lies in the inclusive box [min, max]. The walk takes
    // the children of every node in ascending (x, y, z) order of their corners, x outermost,
    // so values come out in that order cell by cell (bit-interleaved, not sorted by x first).
    void query_box(mm_queue<T*>& out, const mm_vec3_s32& min, const mm_vec3_s32& max) const
    {
        query_box_in_node(out, min, max, root_node, root_corner(), E);
    }

    uint32_t get_count() const { return count; }
    const Node& root() const { return root_node; }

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

    static bool is_empty(const Node& node)
    {
        for (void* child : node.children)
        {
            if (child != nullptr)
                return false;
        }
        return true;
    }

    // Deletes the values below the node; the nodes go with their blocks.
    static void clear_node(Node& node, int32_t s)
    {
        for (void*& child : node.children)
        {
            if (child == nullptr)
                continue;
            if (s > 2)
            {
                clear_node(*static_cast<Node*>(child), s / 2);
            }
            else
            {
                delete static_cast<T*>(child);
            }
            child = nullptr;
        }
    }

    static void get_bounds_in_node(const Node& node, const mm_vec3_s32& corner, int32_t s, mm_vec3_s32& min,
                                   mm_vec3_s32& max)
    {
        int32_t half = s / 2;
        for (uint32_t i : xyz_order)
        {
            const void* child = node.children[i];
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
            if (!inside)
                get_bounds_in_node(*static_cast<const Node*>(child), c, half, min, max);
        }
    }

    static void query_box_in_node(mm_queue<T*>& out, const mm_vec3_s32& min, const mm_vec3_s32& max,
                                  const Node& node, const mm_vec3_s32& corner, int32_t s)
    {
        if (max.x < corner.x || max.y < corner.y || max.z < corner.z || min.x >= corner.x + s ||
            min.y >= corner.y + s || min.z >= corner.z + s)
            return;
        int32_t half = s / 2;
        for (uint32_t i : xyz_order)
        {
            void* child = node.children[i];
            if (child == nullptr)
                continue;
            mm_vec3_s32 c = child_corner_of(corner, s, i);
            if (half > 1)
            {
                query_box_in_node(out, min, max, *static_cast<const Node*>(child), c, half);
            }
            else if (c.x >= min.x && c.x <= max.x && c.y >= min.y && c.y <= max.y && c.z >= min.z &&
                     c.z <= max.z)
            {
                out.push_back(static_cast<T*>(child));
            }
        }
    }

    Node* new_node()
    {
        if (free_nodes != nullptr)
        {
            Node* node = free_nodes;
            free_nodes = static_cast<Node*>(node->children[0]);
            *node = Node();
            return node;
        }
        if (block_used == block_size)
        {
            // First the levels below the root on one path (log2 E - 1) and the link, then
            // twice the nodes each time.
            uint32_t size = block_size == 0 ? uint32_t(std::countr_zero(uint32_t(E))) : block_size * 2 - 1;
            size = size < 257 ? size : 257;
            Node* block = new Node[size];
            block[0].children[0] = node_blocks;
            node_blocks = block;
            block_size = size;
            block_used = 1;
        }
        return &node_blocks[block_used++];
    }

    // A pruned node is linked through its first slot.
    void free_node(Node* node)
    {
        node->children[0] = free_nodes;
        free_nodes = node;
    }

    uint32_t count = 0;
    Node root_node;
    Node* node_blocks = nullptr;
    Node* free_nodes = nullptr;
    uint32_t block_used = 0;
    uint32_t block_size = 0;
};
