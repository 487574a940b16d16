#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/definition_variant_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Thousands of names (the table grows several times): each finds the variants it was added
// with, a name added again keeps its first ones, and near misses of a name find nothing.
TEST(definition_variant_index, finds_each_name_s_first_variants_exactly)
{
    auto pool = std::make_unique<component_definition[]>(9);
    const auto variants_from = [&](uint32_t start) {
        struct table
        {
            component_definition* at[definition_variant_index::variant_count];
        } made{};
        for (uint32_t v = 0; v < definition_variant_index::variant_count; ++v)
            made.at[v] = &pool[(start + v) % 9];
        return made;
    };
    definition_variant_index index;
    EXPECT_EQ(index.find("block", 0), nullptr) << "an empty index";

    constexpr uint32_t names = 3000;
    for (uint32_t i = 0; i < names; ++i)
        index.add("block_" + std::to_string(i), variants_from(i).at);
    index.add("block_7", variants_from(8).at);
    component_definition* const no_primary[definition_variant_index::variant_count] = {};
    index.add("unkept", no_primary);
    EXPECT_EQ(index.size(), names);

    for (uint32_t i = 0; i < names; ++i)
        for (uint32_t v = 0; v < definition_variant_index::variant_count; ++v)
            ASSERT_EQ(index.find("block_" + std::to_string(i), v), &pool[(i + v) % 9]) << i << " " << v;
    for (const char* missing : {"block_", "Block_1", "block_1 ", "block_30000", "", "unkept"})
        EXPECT_EQ(index.find(missing, 0), nullptr) << missing;
    EXPECT_EQ(index.find("block_1", 8), nullptr);
}
