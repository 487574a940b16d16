#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/serialise/mm_xml_pool_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

struct held_block
{
    unsigned char* data;
    std::size_t size;
    unsigned char fill;
};

} // namespace

// Blocks of every size class are aligned, usable to their last byte and never overlap:
// each keeps its own fill while all the others are live, whatever order they are freed in.
TEST(xml_pool_blocks, blocks_are_aligned_whole_and_apart)
{
    const std::size_t sizes[] = {1, 15, 16, 1046, 4000, 16 * 1024 - 16, 16 * 1024, 16 * 1024 + 1, 200 * 1024};
    std::vector<held_block> held;
    for (int round = 0; round < 40; ++round)
        for (std::size_t size : sizes)
        {
            auto* data = static_cast<unsigned char*>(mm_xml_pool_block_alloc(size));
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % 16, 0u) << size;
            const auto fill = static_cast<unsigned char>(held.size() * 7 + 1);
            std::memset(data, fill, size);
            held.push_back({data, size, fill});
        }
    for (std::size_t i = 0; i < held.size(); ++i)
    {
        const held_block& b = held[i];
        EXPECT_TRUE(b.data[0] == b.fill && b.data[b.size - 1] == b.fill && b.data[b.size / 2] == b.fill) << i;
    }
    // Every other block first, then the rest, so chunks empty out of order.
    for (std::size_t i = 0; i < held.size(); i += 2)
        mm_xml_pool_block_free(held[i].data);
    for (std::size_t i = 1; i < held.size(); i += 2)
        mm_xml_pool_block_free(held[i].data);
    mm_xml_pool_block_free(nullptr);
}

// Trees parsed on one thread and released on another: the chunks' blocks go back from
// whichever thread frees them, while the parsing thread goes on carving.
TEST(xml_pool_blocks, archives_freed_on_another_thread)
{
    std::string text = "<root>";
    for (int i = 0; i < 3000; ++i)
        text += "<item name=\"n" + std::to_string(i) + "\" value=\"" + std::to_string(i * 3) + "\"/>";
    text += "</root>";
    const mm_string xml(text.c_str());
    std::vector<std::unique_ptr<mm_xml_archive>> parsed(8);
    std::thread parser([&] {
        for (auto& archive : parsed)
        {
            archive = std::make_unique<mm_xml_archive>(false);
            ASSERT_TRUE(archive->parse(xml));
        }
    });
    parser.join();
    std::thread releaser([&] {
        for (auto& archive : parsed)
        {
            uint32_t items = 0;
            for (mm_xml_node* node = archive->first_node()->first_node(); node != nullptr; node = node->next_sibling())
                ++items;
            EXPECT_EQ(items, 3000u);
            archive.reset();
        }
    });
    releaser.join();
}
