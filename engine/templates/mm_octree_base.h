#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_octree_storage.h"
#include "engine/templates/mm_queue.h"

#include <array>
#include <bit>
#include <cstdint>
#include <new>
#include <type_traits>

// Node of the value octree with eight slots: the root and the nodes of extent 8 and above. A
// node of extent 2 holds the values themselves (T*); every other node holds child nodes.
// Nodes store no position: it follows from the path and is recomputed on the way down.
//
// Below the root, a node of extent 4 and its eight cells of extent 2 are one packed brick
// instead: a word with a bit per position (bit 8 i + j for cell j of child i), then only the
// values that exist, in bit order. A brick of a vehicle's map holds about four values, so
// the sixteen slots of a node and its leaves were mostly empty, and a look-up reads one
// word less on the way down. Nodes further up keep eight slots: decoding a packed node at
// every level made look-ups slower.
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

// A value the tree keeps in its slot instead of an owned object: a type that asks for it
// (`static constexpr bool kept_in_octree_slot = true`), one pointer wide and trivially
// copyable, whose all-zero bits mean "no value". A tree of such values allocates nothing per
// value and deletes nothing; a value's position is the cell's, known to every walk.
template <typename T>
concept mm_octree_slot_value = requires { requires T::kept_in_octree_slot; };

// A value kept in its slot with its cell: what query_box hands out for slot values.
template <typename T>
struct mm_octree_cell
{
    T value;
    mm_vec3_s32 position;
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
// Slot values (mm_octree_slot_value) are copied into the slots rather than owned: insert
// takes the value and refuses the empty one, find points into the slot (valid until the
// tree next changes), and removal and clear delete nothing.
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
    // nodes keep eight slots; the value octree packs its nodes of extent 4 below the root
    // into bricks (with their cells).
    static constexpr bool packed = !counted && E >= 8;
    static constexpr uint32_t node_words = sizeof(Node) / sizeof(void*);
    static_assert(sizeof(Node) % sizeof(void*) == 0 && node_words <= mm_octree_storage::max_words);

public:
    static constexpr int32_t extent = E;
    static constexpr bool in_slot = mm_octree_slot_value<T>;
    static_assert(!in_slot || (std::is_trivially_copyable_v<T> && sizeof(T) == sizeof(void*)),
                  "a slot value is one trivially copyable word");

    // What insert takes, find returns and query_box appends.
    using inserted = std::conditional_t<in_slot, T, T*>;
    using found = std::conditional_t<in_slot, const T*, T*>;
    using queried = std::conditional_t<in_slot, mm_octree_cell<T>, T*>;

    mm_octree_base() = default;
    ~mm_octree_base() { clear(); }
    mm_octree_base(const mm_octree_base&) = delete;
    mm_octree_base& operator=(const mm_octree_base&) = delete;

    static bool is_inside_root(const mm_vec3_s32& p)
    {
        return p.x >= -E / 2 && p.x < E / 2 && p.y >= -E / 2 && p.y < E / 2 && p.z >= -E / 2 && p.z < E / 2;
    }

    static mm_vec3_s32 root_corner() { return {-E / 2, -E / 2, -E / 2}; }

    // Stores the value at p and takes ownership of it (a slot value is copied). False, with
    // nothing changed, when p lies outside the root or already holds a value, or the slot
    // value is the empty one.
    bool insert(inserted value, const mm_vec3_s32& p)
    {
        void* word;
        if constexpr (in_slot)
            word = std::bit_cast<void*>(value);
        else
            word = value;
        const offsets o = offsets_of(p);
        if (in_slot && word == nullptr)
            return false;
        if (!inside(o))
            return false;
        // The walk starts at the deepest node of the last insert's path that holds p too.
        int levels = last_path.shared_levels(o);
        Node* node = last_path.nodes[levels - 1];
        bool stored = false;
        for (int bit = extent_bits - levels;; --bit)
        {
            void*& slot = node->children[child_index(o, bit)];
            if (bit == 0)
            {
                stored = slot == nullptr;
                if (stored)
                    slot = word;
                break;
            }
            if (packed && bit == 2)
            {
                stored = brick_insert(slot, brick_bit(o), word);
                break;
            }
            if (slot == nullptr)
                slot = new_node();
            node = static_cast<Node*>(slot);
            last_path.nodes[levels++] = node;
        }
        // Every node on the path is live, whether or not the value went in.
        last_path.levels = levels;
        last_path.last = o;
        if (!stored)
            return false;
        ++count;
        if constexpr (counted)
        {
            for (int k = 0; k < levels; ++k)
                ++last_path.nodes[k]->count;
        }
        return true;
    }

    // The value stored at p, or null. A slot value is read in its slot, which holds it until
    // the tree next changes.
    found find(const mm_vec3_s32& p) const
    {
        if constexpr (in_slot)
            return reinterpret_cast<const T*>(find_slot(p));
        else
            return find_owned(p);
    }

    // The slot value at p, to change in place (an empty value must not be written).
    T* find(const mm_vec3_s32& p)
        requires in_slot
    {
        return const_cast<T*>(reinterpret_cast<const T*>(find_slot(p)));
    }

private:
    T* find_owned(const mm_vec3_s32& p) const
    {
        const offsets o = offsets_of(p);
        if (!inside(o))
            return nullptr;
        const Node* node = &root_node;
        for (int bit = extent_bits - 1;; --bit)
        {
            void* child = node->children[child_index(o, bit)];
            if (child == nullptr || bit == 0)
                return static_cast<T*>(child);
            if (packed && bit == 2)
                return static_cast<T*>(brick_find(child, brick_bit(o)));
            node = static_cast<const Node*>(child);
        }
    }

    // The slot that holds the value at p, or null.
    void* const* find_slot(const mm_vec3_s32& p) const
    {
        const offsets o = offsets_of(p);
        if (!inside(o))
            return nullptr;
        const Node* node = &root_node;
        for (int bit = extent_bits - 1;; --bit)
        {
            void* const* slot = &node->children[child_index(o, bit)];
            if (*slot == nullptr)
                return nullptr;
            if (bit == 0)
                return slot;
            if (packed && bit == 2)
                return brick_slot(*slot, brick_bit(o));
            node = static_cast<const Node*>(*slot);
        }
    }

public:
    // Deletes the value at p and prunes the nodes left empty; the root stays. False when p
    // holds no value (then nothing changes, counts included).
    bool remove(const mm_vec3_s32& p)
    {
        const offsets o = offsets_of(p);
        if (!inside(o))
            return false;
        Node* path[extent_bits];
        uint32_t slots[extent_bits];
        int levels = 0;
        Node* node = &root_node;
        for (int bit = extent_bits - 1;; --bit)
        {
            uint32_t i = child_index(o, bit);
            path[levels] = node;
            slots[levels] = i;
            ++levels;
            void* child = node->children[i];
            if (child == nullptr)
                return false;
            if (bit == 0)
            {
                node->children[i] = nullptr;
                if constexpr (!in_slot)
                    delete static_cast<T*>(child);
                break;
            }
            if (packed && bit == 2)
            {
                void* value = brick_take(node->children[i], brick_bit(o));
                if (value == nullptr)
                    return false;
                if constexpr (!in_slot)
                    delete static_cast<T*>(value);
                break;
            }
            node = static_cast<Node*>(child);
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
            last_path.forget();
        }
        return true;
    }

    // Deletes every node and value; the root stays. Slot values go with their nodes' blocks.
    void clear()
    {
        if constexpr (!in_slot)
            clear_node(slots_view(&root_node), E);
        for (void*& child : root_node.children)
            child = nullptr;
        count = 0;
        if constexpr (counted)
            root_node.count = 0;
        storage.clear();
        last_path.forget();
    }

    // The inclusive box of all occupied positions; false, with the outputs untouched, when
    // the tree is empty.
    bool get_bounds(mm_vec3_s32& out_min, mm_vec3_s32& out_max) const
    {
        if (count == 0)
            return false;
        mm_vec3_s32 min = {E / 2, E / 2, E / 2};
        mm_vec3_s32 max = root_corner();
        get_bounds_in_node(slots_view(&root_node), root_corner(), E, min, max);
        out_min = min;
        out_max = max;
        return true;
    }

    // Appends every value whose position lies in the inclusive box [min, max]. The walk takes
    // the children of every node in ascending (x, y, z) order of their corners, x outermost,
    // so values come out in that order cell by cell (bit-interleaved, not sorted by x first).
    // Slot values come with their positions.
    void query_box(mm_queue<queried>& out, const mm_vec3_s32& min, const mm_vec3_s32& max) const
    {
        if (overlaps(min, max, root_corner(), E))
            query_box_in_node(out, min, max, slots_view(&root_node), root_corner(), E);
    }

    uint32_t get_count() const { return count; }
    const Node& root() const { return root_node; }
    // Bytes of the node blocks the tree holds (the root and the values not included).
    size_t get_node_bytes() const { return storage.bytes(); }

protected:
    // Levels of nodes from the root (extent E) down to the nodes of extent 2.
    static constexpr int extent_bits = std::countr_zero(uint32_t(E));

    // A position's offsets from the root's corner. Walks down read them bit by bit: the child
    // of a node of extent 2 << bit that holds the position is at index child_index(o, bit).
    struct offsets
    {
        uint32_t x;
        uint32_t y;
        uint32_t z;
    };

    static offsets offsets_of(const mm_vec3_s32& p)
    {
        // Unsigned: a position far outside wraps to a large offset instead of overflowing.
        return {uint32_t(p.x) + uint32_t(E / 2), uint32_t(p.y) + uint32_t(E / 2), uint32_t(p.z) + uint32_t(E / 2)};
    }

    static bool inside(const offsets& o) { return (o.x | o.y | o.z) < uint32_t(E); }

    static uint32_t child_index(const offsets& o, int bit)
    {
        return (o.x >> bit & 1) | (o.y >> bit & 1) << 1 | (o.z >> bit & 1) << 2;
    }

    // Child i's corner in a node of extent s.
    static mm_vec3_s32 child_corner_of(const mm_vec3_s32& corner, int32_t s, uint32_t i)
    {
        int32_t half = s / 2;
        return {corner.x + (i & 1 ? half : 0), corner.y + (i & 2 ? half : 0), corner.z + (i & 4 ? half : 0)};
    }

    // Children in ascending (x, y, z) order of their corners: x outermost, z innermost.
    static constexpr uint32_t xyz_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

    // Byte i: the bits set in byte i of x. By hand, as std::popcount would be a library call
    // on the builds' target.
    static uint64_t bits_per_byte(uint64_t x)
    {
        x = x - (x >> 1 & 0x5555555555555555);
        x = (x & 0x3333333333333333) + (x >> 2 & 0x3333333333333333);
        return (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
    }

    // The bits set in x.
    static uint32_t bits_in(uint64_t x) { return uint32_t((bits_per_byte(x) * 0x0101010101010101) >> 56); }

    // The bits set in each byte value.
    static constexpr auto byte_bits = [] {
        std::array<uint8_t, 256> counts{};
        for (uint32_t v = 0; v < 256; ++v)
            counts[v] = uint8_t(std::popcount(v));
        return counts;
    }();

    // The bits set in x (n) and those below bit b (below), from one count of x's bytes: an
    // insert or a removal in a brick needs both.
    static void bit_counts(uint64_t x, uint32_t b, uint32_t& n, uint32_t& below)
    {
        // Byte k: the bits set in bytes 0 to k.
        const uint64_t sums = bits_per_byte(x) * 0x0101010101010101;
        n = uint32_t(sums >> 56);
        const uint32_t low = b & ~7u;
        below = uint32_t((sums << 8) >> low & 255) + byte_bits[uint32_t(x >> low) & ((1u << (b & 7)) - 1)];
    }

    // The children by index of a node with eight slots.
    struct slots_view
    {
        void* const* slots;

        explicit slots_view(const void* node) : slots(static_cast<const Node*>(node)->children) {}
        void* operator[](uint32_t i) const { return slots[i]; }
    };

    // The values by index of a cell of a brick. Four bits of `places` per value j: 0 when it
    // is missing, else its word counted from `words` (1 to 8), so each value costs a shift.
    struct cell_view
    {
        void* const* words;
        uint32_t places;

        // `byte`: the cell's eight bits; `words[1]` is where its first value would be.
        cell_view(void* const* words, uint32_t byte) : words(words)
        {
            // Bit j to the low bit of four bits j, then the running count of them, kept where
            // a value is.
            uint32_t spread = (byte | byte << 12) & 0x000f000f;
            spread = (spread | spread << 6) & 0x03030303;
            spread = (spread | spread << 3) & 0x11111111;
            places = (spread * 0x11111111) & (spread * 15);
        }

        void* operator[](uint32_t j) const
        {
            uint32_t at = places >> (4 * j) & 15;
            return at != 0 ? words[at] : nullptr;
        }
    };

    // Which values a cell of a brick holds, each as non-null, for walks that need only their
    // positions.
    struct cell_bits
    {
        uint32_t byte;

        void* operator[](uint32_t j) const { return reinterpret_cast<void*>(uintptr_t(byte >> j & 1)); }
    };

    // The cells by index of a brick; a cell that holds values reads as non-null.
    struct brick_view
    {
        void* const* words;
        uint64_t bits;
        // Byte i: the values in the cells before cell i.
        uint64_t before;

        explicit brick_view(const void* brick) : words(static_cast<void* const*>(brick))
        {
            bits = uint64_t(reinterpret_cast<uintptr_t>(words[0]));
            before = (bits_per_byte(bits) * 0x0101010101010101) << 8;
        }

        void* operator[](uint32_t i) const
        {
            return (bits >> (8 * i) & 255) != 0 ? const_cast<void**>(words) : nullptr;
        }

        cell_view cell(uint32_t i) const
        {
            return cell_view(words + (before >> (8 * i) & 255), uint32_t(bits >> (8 * i) & 255));
        }
    };

    // Runs visit with the view of child i (not null, of extent `half`) of the node that
    // `children` shows.
    template <typename Children, typename Visit>
    static void visit_child(const Children& children, uint32_t i, const void* child, int32_t half, Visit&& visit)
    {
        if constexpr (std::is_same_v<Children, brick_view>)
        {
            visit(children.cell(i));
        }
        else if constexpr (packed)
        {
            if (half == 4)
                visit(brick_view(child));
            else
                visit(slots_view(child));
        }
        else
        {
            visit(slots_view(child));
        }
    }

    // Deletes the values below the node, in child index order; the nodes go with their blocks.
    static void clear_node(const slots_view& children, int32_t s)
    {
        for (uint32_t i = 0; i < 8; ++i)
        {
            void* child = children[i];
            if (child == nullptr)
                continue;
            if (s == 2)
                delete static_cast<T*>(child);
            else if (packed && s == 8)
                clear_brick(static_cast<void* const*>(child));
            else
                clear_node(slots_view(child), s / 2);
        }
    }

    // A brick keeps its values in bit order, which is child index order: one pass over them.
    static void clear_brick(void* const* brick)
    {
        const uint32_t n = bits_in(bits_of(brick));
        for (uint32_t k = 1; k <= n; ++k)
            delete static_cast<T*>(brick[k]);
    }

    template <typename Children>
    static void get_bounds_in_node(const Children& children, const mm_vec3_s32& corner, int32_t s,
                                   mm_vec3_s32& min, mm_vec3_s32& max)
    {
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
            if constexpr (std::is_same_v<Children, brick_view>)
            {
                // Positions alone: the cell's bits, not its values.
                get_bounds_in_node(cell_bits{uint32_t(children.bits >> (8 * i) & 255)}, c, half, min, max);
            }
            else
            {
                visit_child(children, i, child, half,
                            [&](const auto& below) { get_bounds_in_node(below, c, half, min, max); });
            }
        }
    }

    template <typename Children>
    static void query_box_in_node(mm_queue<queried>& out, const mm_vec3_s32& min, const mm_vec3_s32& max,
                                  const Children& children, const mm_vec3_s32& corner, int32_t s)
    {
        int32_t half = s / 2;
        for (uint32_t i : xyz_order)
        {
            void* child = children[i];
            if (child == nullptr)
                continue;
            mm_vec3_s32 c = child_corner_of(corner, s, i);
            if (half > 1)
            {
                // Tested before the child's view is made: a brick's costs a few steps.
                if (!overlaps(min, max, c, half))
                    continue;
                visit_child(children, i, child, half,
                            [&](const auto& below) { query_box_in_node(out, min, max, below, c, half); });
            }
            else if (c.x >= min.x && c.x <= max.x && c.y >= min.y && c.y <= max.y && c.z >= min.z &&
                     c.z <= max.z)
            {
                if constexpr (in_slot)
                    out.push_back({std::bit_cast<T>(child), c});
                else
                    out.push_back(static_cast<T*>(child));
            }
        }
    }

private:
    // Whether the box [min, max] meets the cell (corner, extent s).
    static bool overlaps(const mm_vec3_s32& min, const mm_vec3_s32& max, const mm_vec3_s32& corner, int32_t s)
    {
        return !(max.x < corner.x || max.y < corner.y || max.z < corner.z || min.x >= corner.x + s ||
                 min.y >= corner.y + s || min.z >= corner.z + s);
    }

    // The bit of a position in its brick: 8 i + j for cell j of child i.
    static uint32_t brick_bit(const offsets& o) { return 8 * child_index(o, 1) + child_index(o, 0); }

    static uint64_t bits_of(void* const* brick) { return uint64_t(reinterpret_cast<uintptr_t>(brick[0])); }

    // The words of a brick of n values: room for 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48 or 64,
    // so that a brick filled one value at a time moves at most twice per doubling.
    static constexpr uint32_t brick_room(uint32_t n)
    {
        if (n <= 2)
            return n + 1;
        uint32_t low = std::bit_floor(n - 1);
        return 1 + (n <= low + low / 2 ? low + low / 2 : 2 * low);
    }

    // Looked up on every insert: a table rather than the sums.
    static constexpr auto brick_rooms = [] {
        std::array<uint8_t, 65> rooms{};
        for (uint32_t n = 0; n <= 64; ++n)
            rooms[n] = uint8_t(brick_room(n));
        return rooms;
    }();

    static uint32_t brick_words(uint32_t n) { return brick_rooms[n]; }

    static void* brick_find(const void* brick, uint32_t b)
    {
        void* const* words = static_cast<void* const*>(brick);
        uint64_t bits = bits_of(words);
        if ((bits >> b & 1) == 0)
            return nullptr;
        return words[1 + bits_in(bits & ((uint64_t(1) << b) - 1))];
    }

    // The word of bit b in the brick, or null when it holds no value.
    static void* const* brick_slot(const void* brick, uint32_t b)
    {
        void* const* words = static_cast<void* const*>(brick);
        uint64_t bits = bits_of(words);
        if ((bits >> b & 1) == 0)
            return nullptr;
        return &words[1 + bits_in(bits & ((uint64_t(1) << b) - 1))];
    }

    // Stores the value at bit b of the brick at `link` (made when null), which moves to a
    // longer room when full; false, with nothing changed, when bit b holds a value already.
    bool brick_insert(void*& link, uint32_t b, void* value)
    {
        void** brick = static_cast<void**>(link);
        uint64_t bits = brick != nullptr ? bits_of(brick) : 0;
        uint64_t bit = uint64_t(1) << b;
        if ((bits & bit) != 0)
            return false;
        uint32_t n;
        uint32_t below;
        bit_counts(bits, b, n, below);
        // The word of the new value: after the values before it; those after it move up one.
        uint32_t at = 1 + below;
        void** grown = brick;
        if (brick == nullptr || brick_words(n + 1) != brick_words(n))
        {
            grown = storage.take(brick_words(n + 1));
            for (uint32_t k = 1; k < at; ++k)
                grown[k] = brick[k];
        }
        for (uint32_t k = n; k >= at; --k)
            grown[k + 1] = brick[k];
        grown[at] = value;
        grown[0] = reinterpret_cast<void*>(uintptr_t(bits | bit));
        if (grown != brick)
        {
            if (brick != nullptr)
                storage.give(brick, brick_words(n));
            link = grown;
        }
        return true;
    }

    // Takes the value at bit b out of the brick at `link` and returns it; the brick moves to
    // a shorter room when it would fit one, or goes (link null) with its last value. Null,
    // with nothing changed, when bit b holds no value.
    void* brick_take(void*& link, uint32_t b)
    {
        void** brick = static_cast<void**>(link);
        uint64_t bits = bits_of(brick);
        uint64_t bit = uint64_t(1) << b;
        if ((bits & bit) == 0)
            return nullptr;
        uint32_t n;
        uint32_t below;
        bit_counts(bits, b, n, below);
        uint32_t at = 1 + below;
        void* value = brick[at];
        void** shrunk = nullptr;
        if (n > 1)
        {
            shrunk = brick;
            if (brick_words(n - 1) != brick_words(n))
            {
                shrunk = storage.take(brick_words(n - 1));
                for (uint32_t k = 1; k < at; ++k)
                    shrunk[k] = brick[k];
            }
            for (uint32_t k = at + 1; k <= n; ++k)
                shrunk[k - 1] = brick[k];
            shrunk[0] = reinterpret_cast<void*>(uintptr_t(bits & ~bit));
        }
        if (shrunk != brick)
        {
            storage.give(brick, brick_words(n));
            link = shrunk;
        }
        return value;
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

    // The nodes from the root down to the last insert's deepest node, and that insert's
    // position. A block's cells are neighbours, so the next insert mostly shares all but the
    // last levels of this path and starts there instead of at the root. Forgotten when a
    // node goes (removal, clear).
    struct insert_path
    {
        Node* nodes[extent_bits];
        offsets last = {0, 0, 0};
        // Nodes held, the root always; the root alone starts the next walk at the root.
        int levels = 1;

        explicit insert_path(Node* root) { nodes[0] = root; }

        void forget() { levels = 1; }

        // How many of the held nodes hold o: nodes[k] (extent E >> k) does when the offsets
        // agree in every bit from extent_bits - k up.
        int shared_levels(const offsets& o) const
        {
            uint32_t differ = (o.x ^ last.x) | (o.y ^ last.y) | (o.z ^ last.z);
            int holding = extent_bits + 1 - int(std::bit_width(differ));
            return holding < levels ? holding : levels;
        }
    };

    uint32_t count = 0;
    Node root_node;
    mm_octree_storage storage{path_words};
    insert_path last_path{&root_node};
};
