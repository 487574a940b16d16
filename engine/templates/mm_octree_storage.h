#pragma once

#include <cstddef>
#include <cstdint>

// The nodes of one octree, carved from blocks of pointer-sized words that the tree owns:
// the first block is given its size (at least the longest node), each next one is twice as long, up to 2,048 words. A
// node given back waits, by its length in words, for the next node of that length; clear()
// gives every block back. Not locked: a tree is built and read by one thread at a time.
class mm_octree_storage
{
public:
    // The longest node, in words.
    static constexpr uint32_t max_words = 65;

    explicit mm_octree_storage(uint32_t first_block_words)
        : first_block((first_block_words > max_words ? first_block_words : max_words) + 1)
    {
    }
    ~mm_octree_storage() { clear(); }
    mm_octree_storage(const mm_octree_storage&) = delete;
    mm_octree_storage& operator=(const mm_octree_storage&) = delete;

    // Room for `words` words (1 to max_words), left as it was when given back.
    void** take(uint32_t words)
    {
        if (void** node = free_nodes[words]; node != nullptr)
        {
            free_nodes[words] = static_cast<void**>(node[0]);
            return node;
        }
        if (block_size - block_used < words)
            start_block();
        void** node = blocks + block_used;
        block_used += words;
        return node;
    }

    // The node's room back, for the next node of the same length.
    void give(void** node, uint32_t words)
    {
        node[0] = free_nodes[words];
        free_nodes[words] = node;
    }

    // Every block back; every node taken is gone.
    void clear()
    {
        // Each block's first word links to the block made before it.
        while (blocks != nullptr)
        {
            void** older = static_cast<void**>(blocks[0]);
            delete[] blocks;
            blocks = older;
        }
        for (void**& list : free_nodes)
            list = nullptr;
        block_used = block_size = 0;
        held_bytes = 0;
    }

    // Bytes of the blocks held, the nodes given back included.
    size_t bytes() const { return held_bytes; }

private:
    void start_block()
    {
        // The rest of the full block serves a shorter node later.
        if (uint32_t rest = block_size - block_used; rest != 0)
            give(blocks + block_used, rest);
        uint32_t size = block_size == 0 ? first_block : block_size * 2 - 1;
        size = size < 2049 ? size : 2049;
        void** block = new void*[size];
        block[0] = blocks;
        blocks = block;
        block_size = size;
        block_used = 1;
        held_bytes += size_t(size) * sizeof(void*);
    }

    void** blocks = nullptr;
    // Given-back nodes by length in words, each linked through its first word.
    void** free_nodes[max_words + 1] = {};
    uint32_t block_used = 0;
    uint32_t block_size = 0;
    uint32_t first_block;
    size_t held_bytes = 0;
};
