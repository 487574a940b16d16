#include "engine/platform/mm_steam_api.h"
#include "engine/ui/ui_format_date_time.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_chooser_view.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/fake_workshop.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{

using chooser_t = c_ui_vehicle_editor_workshop_chooser_view;

class workshop_chooser_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        build_ui_sprite_registry(files, ui.ctx);
        steam_workshop_set_backend(&workshop);
        ASSERT_TRUE(steam_api_init());
        chooser = screen->add_child(ui.ctx, new chooser_t(15, 12));
        chooser->set_shown(true, true);
        step();
    }

    void TearDown() override
    {
        widget_root_test::TearDown();
        steam_api_shutdown();
        steam_workshop_set_backend(nullptr);
    }

    // Published items, the newest first as the service sorts them.
    void publish(uint32_t count, const char* tags = "vehicle,Land")
    {
        for (uint32_t i = 0; i < count; ++i)
            workshop.items.push_back({100u + i, steam_ugc_file_type_community, 1'700'000'000u - i,
                                      "Boat " + std::to_string(i), "about " + std::to_string(i), tags});
    }

    // Runs the layer's callbacks and UI steps until the pending query ends.
    void answer_query()
    {
        const auto started = std::chrono::steady_clock::now();
        while (chooser->query_pending != 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        {
            steam_api_run_callbacks();
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        step();
    }

    chooser_t::workshop_list_item& entry(size_t index)
    {
        return *static_cast<chooser_t::workshop_list_item*>(chooser->item_list->items.get(uint32_t(index)));
    }

    // The titles of the list, each followed by ";".
    std::string listed()
    {
        std::string out;
        for (size_t i = 0; i < chooser->item_list->items.size(); ++i)
            out += std::string(entry(i).title_text->text.c_str()) + ";";
        return out;
    }

    void click(const mm_ui_element& element)
    {
        step();
        const mm_vec2 at = corner(element);
        click_at(at.x + element.width / 2.0f, at.y + element.height / 2.0f);
    }

    test_fake_workshop workshop;
    chooser_t* chooser = nullptr;
};

// The player's published vehicles follow the new-item entry in the service's order, each
// with its values and its date line, the spinner turning until the last page; a player
// without any sees only the new-item entry.
TEST_F(workshop_chooser_test, published_vehicles_follow_the_new_item_entry_page_by_page)
{
    ASSERT_EQ(chooser->item_list->items.size(), 1u);
    EXPECT_EQ(entry(0).is_new_item, 1);
    EXPECT_STREQ(entry(0).title_text->text.c_str(), "UPLOAD NEW VEHICLE");
    EXPECT_EQ(entry(0).date_text, nullptr);

    chooser->refresh();
    answer_query();
    EXPECT_EQ(listed(), "UPLOAD NEW VEHICLE;") << "nothing published";
    ASSERT_EQ(workshop.queries.size(), 1u);
    EXPECT_EQ(workshop.queries[0].list_type, steam_ugc_list_published);
    EXPECT_EQ(workshop.queries[0].required_tags, std::vector<std::string>{"vehicle"});
    EXPECT_EQ(workshop.queries[0].page, 1u);

    publish(60);
    chooser->refresh();
    EXPECT_EQ(chooser->query_pending, 1);
    step();
    EXPECT_EQ(chooser->loading_icon->alpha, 255) << "the spinner shows while the query runs";
    answer_query();
    EXPECT_EQ(chooser->query_pending, 0);
    EXPECT_EQ(chooser->loading_icon->alpha, 0);
    ASSERT_EQ(chooser->item_list->items.size(), 61u) << "a full page and the rest";
    EXPECT_EQ(workshop.queries.back().page, 2u);
    for (size_t i : {size_t(1), size_t(50), size_t(51), size_t(60)})
    {
        const chooser_t::workshop_list_item& row = entry(i);
        const uint32_t n = uint32_t(i - 1);
        EXPECT_EQ(row.is_new_item, 0);
        EXPECT_EQ(row.title.c_str(), "Boat " + std::to_string(n));
        EXPECT_EQ(row.description.c_str(), "about " + std::to_string(n));
        EXPECT_STREQ(row.tags.c_str(), "vehicle,Land");
        EXPECT_EQ(row.published_file_id, 100u + n);
        EXPECT_EQ(row.time_updated, 1'700'000'000u - n);
        EXPECT_EQ(row.title_text->text.c_str(), "Boat " + std::to_string(n));
        ASSERT_NE(row.date_text, nullptr);
        EXPECT_EQ(std::string(row.date_text->text.c_str()),
                  "Last updated " + std::string(format_date_time(1'700'000'000 - n).c_str()));
        EXPECT_FLOAT_EQ(row.height, chooser_t::item_entry_height);
    }
    // The list stacks them below each other.
    EXPECT_LT(corner(entry(2)).y, corner(entry(1)).y);

    // Faded out, the view fades its parts and the rows.
    chooser->set_alpha(ui.ctx, 0);
    EXPECT_EQ(chooser->title_text->alpha, 0);
    EXPECT_EQ(chooser->description_text->alpha, 0);
    EXPECT_EQ(entry(60).title_text->alpha, 0);
    EXPECT_EQ(entry(60).date_text->alpha, 0);
}

// Only the player's items tagged "vehicle" are listed: a tag that merely starts with it, one
// other kind, or no tags at all leave the item out.
TEST_F(workshop_chooser_test, items_without_the_vehicle_tag_are_absent)
{
    const std::pair<const char*, const char*> published[] = {
        {"Ferry", "Land, vehicle"}, {"Chip", "Microcontroller"}, {"Vans", "vehicles,Land"},
        {"Bare", ""},               {"Tug", "VEHICLE"},          {"Isle", "Environment Mod,Mission"},
    };
    for (const auto& [title, tags] : published)
        workshop.items.push_back({700u + uint32_t(workshop.items.size()), steam_ugc_file_type_community,
                                  1'700'000'000u - uint32_t(workshop.items.size()), title, "", tags});
    chooser->refresh();
    answer_query();
    EXPECT_EQ(listed(), "UPLOAD NEW VEHICLE;Ferry;Tug;");
}

// A click on a published item selects it and raises the item command; the new-item entry
// clears the selection and raises its own; a refresh forgets the selection.
TEST_F(workshop_chooser_test, clicks_select_an_item_and_the_new_item_entry_clears_it)
{
    publish(2);
    chooser->refresh();
    answer_query();
    ASSERT_EQ(chooser->item_list->items.size(), 3u);

    click(*entry(2).item_button);
    EXPECT_EQ(chooser->selected_item, &entry(2));
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 15u);
    click(*entry(0).item_button);
    EXPECT_EQ(chooser->selected_item, nullptr);
    ASSERT_EQ(ui.commands.size(), 2u);
    EXPECT_EQ(ui.commands.get(1), chooser_t::command_workshop_new_item);

    click(*entry(1).item_button);
    ASSERT_EQ(chooser->selected_item, &entry(1));
    chooser->refresh();
    EXPECT_EQ(chooser->selected_item, nullptr);
    answer_query();
}

// While an answer is awaited a refresh is ignored; a query that failed answers nothing,
// and the next refresh lists again.
TEST_F(workshop_chooser_test, a_refresh_waits_for_a_running_query_but_not_for_a_failed_one)
{
    publish(3);
    chooser->refresh();
    ASSERT_EQ(workshop.queries.size(), 1u) << "asked, its answer not yet delivered";
    chooser->refresh();
    answer_query();
    EXPECT_EQ(workshop.queries.size(), 1u) << "the second refresh asked nothing";
    EXPECT_EQ(chooser->item_list->items.size(), 4u) << "and left the list alone";

    workshop.query_result = steam_result_fail;
    chooser->refresh();
    EXPECT_EQ(chooser->item_list->items.size(), 1u);
    answer_query();
    EXPECT_EQ(chooser->query_pending, 0) << "the wait ends without an answer";
    EXPECT_EQ(chooser->loading_icon->alpha, 0);
    EXPECT_EQ(chooser->item_list->items.size(), 1u);

    workshop.query_result = steam_result_ok;
    chooser->refresh();
    answer_query();
    EXPECT_EQ(workshop.queries.size(), 3u);
    EXPECT_EQ(listed(), "UPLOAD NEW VEHICLE;Boat 0;Boat 1;Boat 2;");
}

// A chooser taken down with its query in flight hears nothing of the answer.
TEST_F(workshop_chooser_test, a_chooser_released_with_its_query_in_flight_gets_no_answer)
{
    publish(3);
    chooser->refresh();
    ASSERT_EQ(workshop.queries.size(), 1u);
    screen->remove_child(ui.ctx, chooser);
    chooser = nullptr;
    // The answer is due in this round; delivered to the freed view, the sanitizer would stop.
    steam_api_run_callbacks();
    steam_api_run_callbacks();
    EXPECT_EQ(workshop.queries.size(), 1u) << "and no page after it was asked for";
}

} // namespace
