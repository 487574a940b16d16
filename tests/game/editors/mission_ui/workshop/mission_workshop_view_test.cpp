/*
 * Builds the workshop upload form on a widget screen and checks its tag grid, its two ways of
 * being filled and the name it hands back. The tests write to the boxes and the name field
 * directly instead of clicking, then read the form's state back as plain text. One form is built
 * per test, so within a test the prepare calls act on what earlier ones left behind.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/workshop/c_ui_mission_editor_workshop_view.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using form_t = c_ui_mission_editor_workshop_view;

class mission_workshop_view : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        // Texts and sprites are registered before the form is constructed, so what it looks up
        // while being built is already there.
        localisation_register_builtin_texts(files);
        build_ui_sprite_registry(files, ui.ctx);
        form = screen->add_child(ui.ctx, new form_t(&files));
        form->set_shown(true, true);
        step();
    }

    std::string heading() const { return form->heading->text_element->text.c_str(); }

    std::vector<uint8_t> heading_colour() const
    {
        const mm_color8 c = form->heading->text_element->color;
        return {c.r, c.g, c.b, c.a};
    }

    // The labels of the ticked boxes, joined by ",".
    std::string ticked() const
    {
        // The list follows the order of the boxes and not the order of ticking, and is empty when
        // nothing is ticked.
        std::string out;
        for (const c_ui_element_named_checkbox* box : form->tag_boxes)
            if (box->checkbox->checked != 0)
                out += (out.empty() ? "" : ",") + std::string(box->label.c_str());
        return out;
    }

    // Sets the state directly, without a click; a tag that no box carries changes nothing.
    void tick(const char* tag)
    {
        for (c_ui_element_named_checkbox* box : form->tag_boxes)
            if (box->label.equals_c_string(tag))
                box->checkbox->checked = 1;
    }

    test_temp_folder user;
    // Declared after user because its initialiser reads user.path(). As members, both are ready
    // before SetUp builds the form.
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    form_t* form = nullptr;
};

TEST_F(mission_workshop_view, the_eleven_tags_stand_in_rows_of_five_five_and_one)
{
    const std::vector<std::string> expected = {"Environment Mod", "Mission",    "Rescue", "Delivery",
                                               "Small boat",      "Large boat", "Helicopter", "Plane",
                                               "Fire",            "Creative",   "Spawner"};
    // The sizes come first, because the loop indexes both lists up to expected.size().
    ASSERT_EQ(form->tag_boxes.size(), expected.size());
    ASSERT_EQ(form->tag_names.size(), expected.size());
    std::vector<float> row_y;
    for (uint32_t i = 0; i < expected.size(); ++i)
    {
        const c_ui_element_named_checkbox& box = *form->tag_boxes.get(i);
        EXPECT_EQ(box.label.c_str(), expected[i]);
        EXPECT_EQ(form->tag_names.get(i).c_str(), expected[i]);
        // Every fifth box opens a row, so i = 0, 5 and 10 give three rows.
        if (i % 5 == 0)
            row_y.push_back(box.y);
        EXPECT_FLOAT_EQ(box.y, row_y.back()) << expected[i];
        // Column times 0.495: i = 7 is column 2, so Plane stands at 0.99.
        EXPECT_NEAR(box.x, float(i % 5) * (0.42f + 0.075f), 1e-5f) << expected[i];
    }
    ASSERT_EQ(row_y.size(), 3u);
    EXPECT_GT(row_y[0], row_y[1]);
    EXPECT_GT(row_y[1], row_y[2]);
    EXPECT_EQ(heading(), "STEAM WORKSHOP UPLOAD");
    EXPECT_EQ(form->thumbnail_tile->click_event_id, 15u);
    EXPECT_EQ(form->thumbnail_tile->root_kind, 4u);
    EXPECT_EQ(form->back_button->release_command, 2u);
    EXPECT_EQ(form->upload_button->release_command, 13u);
}

TEST_F(mission_workshop_view, prepare_update_ticks_exact_pieces_and_prepare_new_turns_the_heading_back)
{
    // Tags are split at commas and compared exactly: "Foo" has no box, " Rescue" keeps its leading
    // space and "mission" differs in case, so none of them ticks anything. A repeated tag leaves
    // its box ticked.
    const struct
    {
        const char* tags;
        const char* ticked;
    } cases[] = {{"Mission,Rescue,Foo", "Mission,Rescue"},
                 {"Mission, Rescue", "Mission"},
                 {"mission,Spawner,Spawner", "Spawner"},
                 {"", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tags);
        // Fire is in none of the tag lists, so a tick left over from here would show up in the
        // comparison.
        tick("Fire");
        form->prepare_update(ui.ctx, mm_string("T"), mm_string(c.tags), 42);
        EXPECT_EQ(ticked(), c.ticked) << "earlier ticks are cleared";
        EXPECT_EQ(heading(), "OVERWRITE EXISTING ADDON");
        EXPECT_EQ(heading_colour(), (std::vector<uint8_t>{220, 0, 0, 255}));
        EXPECT_STREQ(form->description->text.c_str(),
                     "Overwrite your addon and publish your changes to the Steam Workshop.");
        EXPECT_EQ(form->published_id, 42u);
        EXPECT_FALSE(form->is_new);
        EXPECT_STREQ(form->get_upload_name().c_str(), "T");
    }

    tick("Fire");
    // Starts from the last overwrite, so the heading, its colour, the id 42 and is_new all have to
    // be turned back.
    form->prepare_new(ui.ctx);
    EXPECT_EQ(heading(), "UPLOAD NEW ADDON");
    EXPECT_EQ(heading_colour(), (std::vector<uint8_t>{192, 120, 86, 255}));
    EXPECT_STREQ(form->description->text.c_str(), "Share your addon with other players on the Steam Workshop.");
    EXPECT_STREQ(form->get_upload_name().c_str(), "Addon");
    EXPECT_TRUE(form->is_new);
    EXPECT_EQ(form->published_id, 0u);
    EXPECT_EQ(ticked(), "Fire") << "the editor clears the ticks itself";
    form->clear_tags();
    EXPECT_EQ(ticked(), "");
}

TEST_F(mission_workshop_view, get_upload_name_answers_the_typed_name)
{
    form->name_box->content->set_text(ui.ctx, mm_string("Coast Rescue 2"));
    EXPECT_STREQ(form->get_upload_name().c_str(), "Coast Rescue 2");
}

} // namespace
