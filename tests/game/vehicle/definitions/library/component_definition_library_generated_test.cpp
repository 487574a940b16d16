/*
 * Checks the component definition library against the definition files the game really uses. The
 * suite loads the library and links its research tree once, and the tests share that one object
 * through a static pointer. One test checks the tree's links, hidden flags and prices, one applies
 * unlocks, and one checks which variants hold mesh sets. The unlock test changes the shared
 * library for good, but neither of the others reads unlock or research state, so their order does
 * not matter.
 */
#include "game/services/c_application_data.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "support/loaded_definition_library.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The library over the definition files the build writes into the game's data folder,
// loaded once for the suite.
class generated_library : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        state = std::make_unique<test_loaded_definition_library>();
        // Linking fills in the definitions, hidden flags, costs and durations of the nodes, so it
        // has to follow the load and come before any test body.
        state->library.link_research_nodes();
    }
    // Frees the library at the end of the suite instead of leaving it to static destruction.
    static void TearDownTestSuite() { state.reset(); }

    static inline std::unique_ptr<test_loaded_definition_library> state;
    // Bound anew for each test's fixture object, which googletest constructs after SetUpTestSuite;
    // before that the pointer is null and there is nothing to bind to.
    component_definition_library& library = state->library;
};

bool static_or_deprecated(const component_definition& definition)
{
    return definition.flags & (component_definition::flag_static | component_definition::flag_deprecated);
}

TEST_F(generated_library, every_tree_block_has_its_definition_and_only_the_rules_hide_nodes)
{
    // Keeps the loops below from passing because there was next to nothing to loop over.
    ASSERT_GT(library.primary_definitions.size(), 653u);
    EXPECT_EQ(library.definitions.size(), 8 * library.primary_definitions.size());
    uint32_t hidden = 0;
    for (const research_tree_node* node : library.nodes)
    {
        SCOPED_TRACE(std::string(node->name.c_str()) + " / tech " + std::to_string(node->tech_id));
        bool expect_hidden;
        if (node->kind == research_node_kind_component)
        {
            // Stops the test here, because the lines below dereference the definition.
            ASSERT_NE(node->definition, nullptr);
            EXPECT_EQ(node->definition->mirror_flags, 0);
            // The microprocessor is hidden by its name, whatever its flags say.
            expect_hidden = node->name.equals_c_string("microprocessor") || static_or_deprecated(*node->definition);
        }
        else
        {
            // Starting from true means a technology without children is expected to be hidden; a
            // single shown child makes it false.
            expect_hidden = true;
            for (const research_tree_node* child : node->children)
                expect_hidden = expect_hidden && child->hidden;
        }
        EXPECT_EQ(node->hidden != 0, expect_hidden);
        hidden += node->hidden;
        // Every node is priced and timed.
        EXPECT_GE(node->cost, 1);
        // The smallest duration the link step gives: one counted child at depth 0 makes (1 * 1 +
        // 2) * 18000 = 54000.
        EXPECT_GE(node->duration, 54000u);
    }
    EXPECT_GE(hidden, 2u) << "the microcontroller and the static block at least";
    EXPECT_TRUE(library.find_component_node(mm_string("microprocessor"))->hidden);
    EXPECT_TRUE(library.find_component_node(mm_string("01_block_static"))->hidden);

    // A definition without a node of the tree gets one under the root, child parts and
    // static blocks aside.
    for (const component_definition* definition : library.primary_definitions)
    {
        const research_tree_node* node = library.find_component_node(definition->file_name);
        // These flags only mean that a node is not required. If the tree has one anyway, its depth
        // still has to match the reward tier.
        const bool unranked =
            definition->flags & (component_definition::flag_multibody_child | component_definition::flag_static);
        if (!unranked)
        {
            ASSERT_NE(node, nullptr) << definition->file_name.c_str();
        }
        if (node != nullptr)
        {
            EXPECT_EQ(definition->reward_tier, uint32_t(node->depth)) << definition->file_name.c_str();
        }
    }
}

TEST_F(generated_library, a_new_game_unlocks_its_starter_blocks_in_every_variant)
{
    c_application_data application;
    c_game_data game_data;
    game_data.reset_for_new_game(application);
    ASSERT_EQ(game_data.unlocked_components.size(), 13u);

    // The second pass applies the same unlocks to a library that already has them and must end in
    // the same state.
    for (int pass = 0; pass < 2; ++pass)
    {
        library.apply_unlocks(game_data);
        // The eight variants share a file name, so the mirrored ones are held to the same answer
        // as variant 0.
        for (const component_definition* definition : library.definitions)
            EXPECT_EQ(definition->unlocked, game_data.is_component_unlocked(definition->file_name) ? 1 : 0)
                << definition->file_name.c_str();
        for (const mm_string& name : game_data.unlocked_components)
        {
            const component_definition* definition = library.find_by_name(name);
            ASSERT_NE(definition, nullptr) << name.c_str();
            for (const component_definition* variant : definition->variants)
                EXPECT_EQ(variant->unlocked, 1) << name.c_str();
            EXPECT_EQ(library.find_component_node(name)->state, uint32_t(research_state_researched)) << name.c_str();
        }
        for (const research_tree_node* node : library.root.children)
        {
            // Nothing above these nodes is still to be researched, so one that is not unlocked is
            // available rather than locked.
            if (!game_data.is_component_unlocked(node->name))
            {
                EXPECT_EQ(node->state, uint32_t(research_state_available)) << node->name.c_str();
            }
        }
    }

    // Later passes with fewer unlocks lock the blocks but leave the research done.
    c_game_data empty;
    library.apply_unlocks(empty);
    library.apply_unlocks(empty);
    for (const mm_string& name : game_data.unlocked_components)
    {
        EXPECT_EQ(library.find_by_name(name)->unlocked, 0) << name.c_str();
        EXPECT_EQ(library.find_component_node(name)->state, uint32_t(research_state_researched)) << name.c_str();
    }
    // A technology researched later opens its children.
    c_game_data helicopters;
    helicopters.unlocked_research.push_back(0);
    library.apply_unlocks(helicopters);
    for (const research_tree_node* node : library.nodes)
    {
        if (node->kind == research_node_kind_technology && node->tech_id == 1)
        {
            EXPECT_EQ(node->state, uint32_t(research_state_available));
        }
        // Opening reaches one level only: this technology's own parent is not researched yet, so
        // it stays locked.
        if (node->kind == research_node_kind_technology && node->tech_id == 2)
        {
            EXPECT_EQ(node->state, uint32_t(research_state_locked));
        }
    }
}

// The mirrored variants draw variant 0's meshes: a variant holds mesh sets only once its loader
// asked for one, and one that never did reads six empty sets.
TEST_F(generated_library, only_a_variant_that_loads_a_mesh_set_holds_the_sets)
{
    uint32_t holding = 0;
    for (const component_definition* definition : library.definitions)
    {
        SCOPED_TRACE(std::string(definition->file_name.c_str()) + " / " + std::to_string(definition->mirror_flags));
        bool asked = false;
        for (const c_mesh_set& set : definition->mesh_sets)
            asked = asked || set.resource_manager != nullptr;
        // Asked after the loop has read the sets, so this also fails if merely reading them made
        // the variant hold them.
        EXPECT_EQ(definition->mesh_sets.held(), asked);
        holding += definition->mesh_sets.held();
        if (asked)
            continue;
        for (const c_mesh_set& set : definition->mesh_sets)
        {
            EXPECT_EQ(set.loaded, 0);
            EXPECT_EQ(set.index_data.count + set.vertex_data.count, 0u);
            EXPECT_TRUE(set.opaque_ranges.empty() && set.glass_ranges.empty() && set.additive_ranges.empty());
            EXPECT_TRUE(set.geometry.empty());
        }
    }
    // Variant 0 of most kinds loads its sets; the mirrored variants of most do not.
    EXPECT_GT(holding, library.primary_definitions.size() / 2);
    // With 654 primaries there are 5232 definitions, so the count has to lie above 327 and below
    // 1308, fewer than two holders per primary on average.
    EXPECT_LT(holding, library.definitions.size() / 4);
}

} // namespace
