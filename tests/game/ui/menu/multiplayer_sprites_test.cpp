/*
 * Checks that the sprite names listed for the multiplayer screens can be found once the registry
 * is built and the box icon atlas is loaded.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/ui_sprite_registry.h"

#include <gtest/gtest.h>

namespace
{

TEST(multiplayer_sprites, every_sprite_the_multiplayer_screens_name_is_drawn_into_the_build)
{
    mm_file_system files;
    mm_ui_context registry;
    build_ui_sprite_registry(files, registry);
    // The menu loads the box icons besides.
    registry.load_atlas(files, mm_string("graphics/ui/boxes/atlas_box_icon.xml"));
    for (const char* name : {"multiplayer", "new", "load", "arrow_left", "redo", "action_tick", "item_pistol", "padlock"})
    {
        SCOPED_TRACE(name);
        const mm_ui_sprite* sprite = registry.find_sprite(mm_string(name));
        ASSERT_NE(sprite, nullptr);
        // The right edge must lie beyond the left, so a sprite that is registered but has no width
        // fails as well.
        EXPECT_GT(sprite->u_right, sprite->u_left);
    }
}

} // namespace
