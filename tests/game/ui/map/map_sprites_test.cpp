#include "engine/foundation/files/mm_file_system.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/ui_sprite_registry.h"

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
        const mm_ui_sprite* sprite = registry.find_sprite(mm_string(name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(sprite->u_right, sprite->u_left);
    }
}

} // namespace
