#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

// The location selector as the mission editor shows it on a 1280 x 720 window, with the
// generated tiles' map files.

namespace
{

using selector_t = c_ui_mission_editor_location_selector;

class location_selector_picture : public ui_picture_fixture
{
protected:
    location_selector_picture() : ui_picture_fixture(1280, 720, mm_color8{0x30, 0x34, 0x38, 0xff}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        localisation_register_builtin_texts(files);
    }

    selector_t::location& card(uint32_t i) const { return *static_cast<selector_t::location*>(selector->grid->items.get(i)); }

    // The pixel (from the left, from the top) over a point of the root.
    std::pair<int, int> pixel_of(mm_vec2 at) const
    {
        const mm_platform_cursor c = ui_cursor_over(platform, ui, at);
        return {int((c.x + 1.0f) * 0.5f * float(width)), int((c.y + 1.0f) * 0.5f * float(height))};
    }

    // Pixels of the card's map, a margin in from its edges, that are not the sea.
    int land_pixels(const std::vector<uint8_t>& picture, uint32_t i) const
    {
        const c_ui_mission_editor_location_image& image = *card(i).image;
        const mm_vec2 low = ui_element_corner(image);
        const auto [left, top] = pixel_of(mm_vec2{low.x, low.y + image.height});
        const auto [right, bottom] = pixel_of(mm_vec2{low.x + image.width, low.y});
        EXPECT_GT(right - left, 50);
        int land = 0;
        for (int y = top + 3; y < bottom - 3; ++y)
            for (int x = left + 3; x < right - 3; ++x)
            {
                const uint8_t* p = pixel(picture, x, y);
                if (std::abs(p[0] - 40) > 2 || std::abs(p[1] - 100) > 2 || std::abs(p[2] - 110) > 2)
                    ++land;
            }
        return land;
    }

    const mission_location_entry island =
        mission_location_entry_make(mm_string("Starter Base"), mm_string("island12"),
                                    mm_string("A small island with a harbour and a workbench."));
    const mission_location_entry arid =
        mission_location_entry_make(mm_string("Arid Island"), mm_string("arid_island_3_7"),
                                    mm_string("Dry hills and a long beach."));
    const mission_location_entry ocean =
        mission_location_entry_make(mm_string("Open Ocean"), mm_string(), mm_string("Nothing but water."));
    const mission_location_entry no_map =
        mission_location_entry_make(mm_string("Lost Reef"), mm_string("no_such_tile"), mm_string());
    selector_t* selector = nullptr;
};

} // namespace

// Four cards to a row, titles in capitals over their maps and descriptions: the two islands'
// maps on the teal sea, sea only for the open ocean and the tile without a map file, and the
// card without a record reading "No location set" and "No description".
TEST_F(location_selector_picture, five_cards_show_their_maps_titles_and_descriptions)
{
    selector = static_cast<selector_t*>(ui.add_leaf_child(ui.ctx, new selector_t(2, 30)));
    for (const mission_location_entry* entry : {&island, &arid, &ocean, &no_map, static_cast<const mission_location_entry*>(nullptr)})
        selector->add_location(platform, ui.ctx, entry);
    selector->set_shown(true, false);
    steps(60);
    const std::vector<uint8_t> picture = draw();

    EXPECT_STREQ(selector->heading->text_element->text.c_str(), "SELECT LOCATION");
    EXPECT_EQ(selector->grid->columns, 4u);
    EXPECT_STREQ(card(0).title->text.c_str(), "STARTER BASE");
    EXPECT_STREQ(card(4).title->text.c_str(), "No location set");
    EXPECT_STREQ(card(4).description->text.c_str(), "No description");
    EXPECT_GT(land_pixels(picture, 0), 500);
    EXPECT_GT(land_pixels(picture, 1), 500);
    EXPECT_EQ(land_pixels(picture, 2), 0) << "the open ocean";
    EXPECT_EQ(land_pixels(picture, 3), 0) << "no map file";
    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/location_selector.png");
}
