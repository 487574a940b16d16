/*
 * Drives the workshop upload form as a live widget tree and checks its layout, its texts, its tag
 * selection, its name field and the commands it raises. The fixture registers texts and sprites,
 * hangs the form on a screen and shows it; the tests then click widgets by position or call the
 * form's prepare, clear and reset methods. Results are read back through the form's getters, its
 * label texts and the command queue of the ui. Positions have y growing upwards, so a part further
 * down has the smaller y.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button_toggle.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/temp_folder.h"
#include "support/scoped_env.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using form_t = c_ui_vehicle_editor_workshop_view;

// Adds the form to the screen of the base fixture. Texts and sprites are registered before the
// form is built, so whatever its widgets look up during construction is already there.
class workshop_upload_form_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        build_ui_sprite_registry(files, ui.ctx);
        // The new form is handed straight to the screen; the fixture keeps a plain pointer to it
        // and has no clean-up of its own.
        form = screen->add_child(ui.ctx, new form_t(&files));
        form->set_shown(true, true);
        step();
    }

    // The selected tags joined by ",".
    std::string selected() const
    {
        mm_queue<mm_string> tags;
        // A leftover entry shows that get_selected_tags replaces the list: if it appended, "stale"
        // would lead the results.
        tags.push_back(mm_string("stale"));
        form->get_selected_tags(tags);
        std::string out;
        for (const mm_string& tag : tags)
            out += (out.empty() ? "" : ",") + std::string(tag.c_str());
        return out;
    }

    // Steps first, so that changes made since the last frame have reached the layout, then clicks
    // the middle: the corner plus half the width and half the height.
    void click(const mm_ui_element& element)
    {
        step();
        const mm_vec2 at = corner(element);
        click_at(at.x + element.width / 2.0f, at.y + element.height / 2.0f);
    }

    void press(const char* tag)
    {
        // A failed ASSERT in a void helper returns from the helper alone. The calling test goes on
        // and then usually fails on its selection.
        form_t::tag_button* button = form->find_tag_button(mm_string(tag));
        ASSERT_NE(button, nullptr) << tag;
        // The click goes to the toggle inside the tag button, whose place and size differ from
        // those of the whole button with its label.
        click(*button->toggle);
    }

    // Sets the state directly, without clicks, so a test can start from a full selection.
    void set_all_tags(bool on)
    {
        for (const mm_queue<form_t::tag_button*>* group :
             {&form->type_buttons, &form->functionality_buttons, &form->misc_buttons})
            for (form_t::tag_button* button : *group)
                button->set_on(on);
    }

    // Must stay declared before user_env: members are initialised in order of declaration, and
    // user_env reads this folder's path.
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    form_t* form = nullptr;
};

// The three groups hold the 17 tags in order, each a button with its name, one row per
// group, left to right.
TEST_F(workshop_upload_form_test, the_tags_stand_in_three_rows_in_table_order)
{
    const struct
    {
        const mm_queue<form_t::tag_button*>* buttons;
        const char* names;
    } groups[] = {{&form->type_buttons, "Land,Sea,Air,Underwater,Stationary,Multi-vehicle"},
                  {&form->functionality_buttons, "Delivery,Rescue,Fire,Exploration,Weapons"},
                  {&form->misc_buttons, "WIP,Mechanical,Technical,Creative,HOTAS,Subassembly"}};
    // Starts above the first row so that its check passes. It changes only after a whole group, so
    // a row is compared with the first button of the row before.
    float row_y = 10.0f;
    for (const auto& g : groups)
    {
        std::string names;
        // Stands for "no button yet". The gap check below needs a previous x of 0 or more, so the
        // first button of a row is held only to the left-to-right check.
        float x = -1.0f;
        for (const form_t::tag_button* button : *g.buttons)
        {
            names += (names.empty() ? "" : ",") + std::string(button->tag_name.c_str());
            EXPECT_STREQ(button->label->text.c_str(), button->tag_name.c_str());
            const mm_vec2 at = corner(*button);
            EXPECT_GT(at.x, x) << "left to right";
            if (x >= 0.0f)
            {
                EXPECT_NEAR(at.x - x, form_t::tag_button::button_width + 0.05f, 1e-4f);
            }
            x = at.x;
            EXPECT_LT(at.y, row_y) << "each group below the one before";
        }
        EXPECT_EQ(names, g.names);
        row_y = corner(*(*g.buttons).get(0)).y;
    }
    // 6 types, 5 functionalities and 6 misc tags make 17.
    EXPECT_EQ(form->type_tags.size() + form->functionality_tags.size() + form->misc_tags.size(), 17u);
}

// Heading, name, tags and the three groups stand from the top down under their labels, the
// thumbnail at the top right; the whole form fades with the view.
TEST_F(workshop_upload_form_test, the_parts_stand_top_down_and_fade_with_the_view)
{
    const struct
    {
        const c_ui_element_text* label;
        const char* text;
    } labels[] = {{form->title_text, "STEAM WORKSHOP UPLOAD"},
                  {form->name_label, "VEHICLE NAME"},
                  {form->tags_label, "TAGS"},
                  {form->type_label, "Vehicle Type"},
                  {form->functionality_label, "Vehicle Functionality"},
                  {form->misc_label, "Misc."}};
    // Higher than the title, so the first comparison passes; after that each label is measured
    // against the one before it in the table.
    float above = 10.0f;
    for (const auto& l : labels)
    {
        ASSERT_NE(l.label, nullptr) << l.text;
        EXPECT_STREQ(l.label->text.c_str(), l.text);
        EXPECT_LT(corner(*l.label).y, above) << l.text << " stands below the part before";
        above = corner(*l.label).y;
    }
    ASSERT_NE(form->separator, nullptr);
    EXPECT_LT(corner(*form->separator).y, corner(*form->title_text).y);
    EXPECT_GT(corner(*form->separator).y, corner(*form->description_text).y);
    EXPECT_LT(corner(*form->name_editbox).y, corner(*form->name_label).y);
    EXPECT_GT(corner(*form->name_editbox).y, corner(*form->tags_label).y);
    EXPECT_LT(corner(*form->type_buttons.get(0)).y, corner(*form->type_label).y);
    EXPECT_GT(corner(*form->type_buttons.get(0)).y, corner(*form->functionality_label).y);
    // Right edges are compared, x plus width on both sides, since the corner is at the left.
    EXPECT_NEAR(corner(*form->thumbnail).x + form->thumbnail->width, corner(*form).x + form->width, 1e-4f);
    EXPECT_EQ(form->thumbnail->time, 0u);
    EXPECT_EQ(form->thumbnail->root_kind, 4u);
    EXPECT_EQ(form->thumbnail->delete_event_id, 0u);
    EXPECT_TRUE(form->thumbnail->image_loaded) << "it shows the placeholder";

    form->set_alpha(ui.ctx, 0);
    for (const auto& l : labels)
        EXPECT_EQ(l.label->alpha, 0) << l.text;
    EXPECT_EQ(form->description_text->alpha, 0);
    EXPECT_EQ(form->name_editbox->alpha, 0);
    // Index 5 is the last misc button, Subassembly, so the fade has to reach the end of the last
    // group. Its label is checked by alpha, its toggle by the visible flag.
    EXPECT_EQ(form->misc_buttons.get(5)->label->alpha, 0);
    EXPECT_EQ(form->misc_buttons.get(5)->toggle->visible, 0);
}

// Presses flip tags; the selection lists them by group and table order, whatever the order
// of the clicks, and all 17 may be on at once.
TEST_F(workshop_upload_form_test, pressed_tags_come_back_in_group_order)
{
    EXPECT_EQ(selected(), "") << "all off at first; the list is emptied";
    // HOTAS is pressed before Land, yet Land must come first in the result, as the type group
    // precedes the misc group.
    press("HOTAS");
    press("Land");
    EXPECT_EQ(selected(), "Land,HOTAS");
    press("HOTAS");
    EXPECT_EQ(selected(), "Land") << "a second press switches it off";
    EXPECT_TRUE(ui.commands.empty()) << "a tag raises no command";

    set_all_tags(true);
    EXPECT_EQ(selected(), "Land,Sea,Air,Underwater,Stationary,Multi-vehicle,Delivery,Rescue,Fire,Exploration,Weapons,"
                          "WIP,Mechanical,Technical,Creative,HOTAS,Subassembly");
    form->clear_tags();
    EXPECT_EQ(selected(), "");
}

// Overwriting an item takes its name and exactly the pieces of its tag text that are tags of
// the form, byte for byte; whatever was on before goes off.
TEST_F(workshop_upload_form_test, an_overwrite_takes_the_items_name_and_its_exact_tags)
{
    // "Land, Sea" splits into "Land" and " Sea"; the second keeps its space and matches no tag. In
    // "Subassembly,,Air" the empty piece matches nothing, and the result follows table order, not
    // text order.
    const struct
    {
        const char* tags;
        const char* selected;
    } rows[] = {
        {"Land,Rescue,vehicle", "Land,Rescue"},
        {"land", ""},
        {"Land, Sea", "Land"},
        {"Subassembly,,Air", "Air,Subassembly"},
        {"", ""},
    };
    for (const auto& r : rows)
    {
        // With everything on beforehand, a tag missing from the text must be switched off.
        // Starting from an empty selection would not show that.
        set_all_tags(true);
        form->prepare_overwrite(ui.ctx, mm_string("Old Boat"), mm_string(r.tags));
        EXPECT_EQ(selected(), r.selected) << r.tags;
    }
    EXPECT_FALSE(form->is_new_upload);
    EXPECT_STREQ(form->get_name().c_str(), "Old Boat");
    EXPECT_STREQ(form->title_text->text.c_str(), "OVERWRITE EXISTING VEHICLE");
    EXPECT_STREQ(form->description_text->text.c_str(),
                 "Overwrite your vehicle and publish your changes to the Steam Workshop.");
    // An unknown tag gives null, so callers have to check before using the button.
    EXPECT_EQ(form->find_tag_button(mm_string("vehicle")), nullptr);

    const std::string long_name(200, 'x');
    form->prepare_overwrite(ui.ctx, mm_string(long_name.c_str()), mm_string(""));
    EXPECT_EQ(std::string(form->get_name().c_str()), long_name.substr(0, 128)) << "cut to the entry's length";
}

// A new upload keeps the tags; the reset that follows gives the placeholder name and no tags.
TEST_F(workshop_upload_form_test, a_new_upload_and_a_reset_give_the_placeholder_name)
{
    // A form on which no prepare method has run counts as an overwrite, under the general title.
    EXPECT_FALSE(form->is_new_upload);
    EXPECT_STREQ(form->title_text->text.c_str(), "STEAM WORKSHOP UPLOAD");
    form->prepare_overwrite(ui.ctx, mm_string("Old Boat"), mm_string("Sea"));
    form->prepare_new_upload(ui.ctx);
    EXPECT_TRUE(form->is_new_upload);
    EXPECT_STREQ(form->title_text->text.c_str(), "UPLOAD NEW VEHICLE");
    EXPECT_STREQ(form->description_text->text.c_str(), "Share your vehicle with other players on the Steam Workshop.");
    EXPECT_STREQ(form->get_name().c_str(), "Enter Vehicle Name Here");
    EXPECT_EQ(selected(), "Sea");
    // Puts a name and a tag back, so that the reset has something to clear.
    form->prepare_overwrite(ui.ctx, mm_string("Old Boat"), mm_string("Sea"));
    form->reset_form(ui.ctx);
    EXPECT_STREQ(form->get_name().c_str(), "Enter Vehicle Name Here");
    EXPECT_EQ(selected(), "");
}

// Typed into the name, the signs of the set go in and the separators do not; the entry stops
// at 128 characters.
TEST_F(workshop_upload_form_test, the_name_takes_only_its_characters)
{
    // The inner content field takes the capture, not the edit box around it, so it is the one
    // clicked and compared.
    c_ui_element_editbox::editbox_content& field = *form->name_editbox->content;
    click(field);
    ASSERT_EQ(ui.ctx.captured, &field);
    // The cast through uint8_t keeps a char with its high bit set from being sign-extended into a
    // huge code. The comma is among the refused signs; it also separates the tags in an item's tag
    // text.
    for (char c : std::string("Aa9 _!$%&^*()-+=/?|\\@#~'\"[].,:;\t<>{}`"))
        ui.ctx.captured->on_char(ui.ctx, ui.commands, uint32_t(uint8_t(c)));
    EXPECT_STREQ(form->get_name().c_str(), "Aa9 _!$%&^*()-+=/?|\\@#~'\"[].");
    // 52 letters, 10 digits and the 25 signs accepted above, the space among them, make 87.
    EXPECT_EQ(std::string(form_t::name_characters).size(), 87u);
    // 28 characters are already in, so the first 100 of these fill the entry to 128 and the other
    // 100 are dropped.
    for (int i = 0; i < 200; ++i)
        ui.ctx.captured->on_char(ui.ctx, ui.commands, uint32_t('z'));
    EXPECT_EQ(form->get_name().length, 128u);
}

// The thumbnail opens the picker, Back the chooser, Upload the check.
TEST_F(workshop_upload_form_test, the_thumbnail_back_and_upload_raise_their_commands)
{
    EXPECT_STREQ(form->thumbnail->name.c_str(), "Default Thumbnail");
    const mm_ui_element* targets[] = {form->thumbnail->button, form->back_button, form->upload_button};
    for (const mm_ui_element* target : targets)
        click(*target);
    // Three clicks and three entries, so no click raises a second command. The queue keeps click
    // order, which lets the indices below follow the targets.
    ASSERT_EQ(ui.commands.size(), 3u);
    EXPECT_EQ(ui.commands.get(0), 23u);
    EXPECT_EQ(ui.commands.get(1), 14u);
    EXPECT_EQ(ui.commands.get(2), 19u);
}

} // namespace
