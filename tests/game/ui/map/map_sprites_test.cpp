/*
 * Builds the sprite registry from the files and checks that the names used by the map panels and
 * by the research tree can be found in it, so a missing picture fails here by name.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/research/build_research_tree.h"
#include "game/vehicle/definitions/research/research_tree_node.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(map_panel_sprites, every_sprite_the_map_panels_name_is_drawn_into_the_build)
{
    mm_file_system files;
    mm_ui_context registry;
    build_ui_sprite_registry(files, registry);
    const char* names[] = {"map",      "cold",     "wet",          "fog",         "tsunami",
                           "research", "activate", "calendar",     "money",       "action_cross",
                           "action_tick", "arrow_right", "padlock", "timer",   "difficulty",
                           "distance", "main_ui_circle"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        // A missing name gives a null pointer, so the assertion has to end the test before the
        // width is read.
        const mm_ui_sprite* sprite = registry.find_sprite(mm_string(name));
        ASSERT_NE(sprite, nullptr);
        // A right edge beyond the left one means that the sprite covers some width and is not just
        // an empty entry.
        EXPECT_GT(sprite->u_right, sprite->u_left);
    }
}

// The research view and its notices draw each technology by its icon's name: every one of
// them is in the build, so a session's load asks for no sprite it lacks.
TEST(map_panel_sprites, every_technology_of_the_research_tree_has_its_picture)
{
    mm_file_system files;
    mm_ui_context registry;
    build_ui_sprite_registry(files, registry);
    component_definition_library library;
    // This test builds its own tree in a local library, so it sees the technologies as they are
    // defined.
    build_research_tree(library);
    uint32_t technologies = 0;
    for (const research_tree_node* node : library.nodes)
    {
        if (node->kind != research_node_kind_technology)
            continue;
        ++technologies;
        SCOPED_TRACE(node->icon_name.c_str());
        const mm_ui_sprite* sprite = registry.find_sprite(node->icon_name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(sprite->u_right, sprite->u_left);
    }
    // The exact count keeps the loop from passing on an empty tree. It has to change whenever a
    // technology is added or removed.
    EXPECT_EQ(technologies, 59u);
}

} // namespace
