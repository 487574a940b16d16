/*
 * Checks what the UI shows for localised texts, input bindings and bulk resources when the game's
 * own services are registered behind it. The fixture loads the texts, resets the process-wide
 * bindings and registers its service object; the tests then go through the UI functions and
 * compare the resulting strings. Bindings and registration outlive a single test, so both are put
 * back afterwards.
 */
#include "game/services/c_ui_services.h"

#include "engine/net/records/c_inventory_item.h"
#include "engine/net/records/resource_kind.h"
#include "engine/ui/ui_action_bindings.h"
#include "game/services/input/c_input_bindings.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

namespace
{

// The UI reaching the localised texts and the process's bindings through the game's
// registered implementation.
class ui_services_game : public test_localisation
{
protected:
    void SetUp() override
    {
        test_localisation::SetUp();
        // The bindings are shared by the whole process, so each test starts from the defaults,
        // whatever ran before.
        input_get_bindings().reset_to_defaults();
        ui_services_register(&m_services);
    }
    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        ui_services_register(nullptr);
        input_get_bindings().reset_to_defaults();
        test_localisation::TearDown();
    }

    c_ui_services m_services;
};

TEST_F(ui_services_game, action_references_show_the_current_bindings)
{
    struct expansion
    {
        const char* text;
        const char* expanded;
    };
    // Pads and buttons count from 0 in the bindings and from 1 in the text. A ^ gives upper case,
    // an unknown action expands to nothing and leaves both spaces, and a reference without its
    // closing bracket stays as written.
    const expansion cases[] = {
        {"Press $[action_ui_select] to start", "Press pad 1 button 1 to start"},
        {"$[^action_ui_back]", "PAD 1 BUTTON 2"},
        {"use $[action_equipment_use]!", "use lmb!"},
        {"a $[action_no_such_thing] b", "a  b"},
        {"open $[action_ui_select and more", "open $[action_ui_select and more"},
    };
    for (const expansion& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text_of(ui_expand_action_bindings(mm_string(c.text))), c.expanded);
    }

    // A rebinding shows at once.
    c_input_bindings& bindings = input_get_bindings();
    // Entry 2 is action_ui_select; button 3 is shown as "button 4".
    bindings.actions[2].gamepad_button = 3;
    EXPECT_EQ(text_of(ui_get_action_binding_text(mm_string("action_ui_select"))), "pad 1 button 4");
}

TEST_F(ui_services_game, texts_and_pad_bindings_come_from_the_game_tables)
{
    EXPECT_EQ(text_of(ui_services().get_text(0)), "New Game");
    EXPECT_EQ(text_of(ui_services().get_text(99999)), "");

    struct pad_case
    {
        const char* action;
        int32_t pad;
        uint32_t button;
        bool matches;
    };
    // Both pad and button have to match: action_ui_back is pad 0, button 1, so a change in either
    // one fails.
    const pad_case cases[] = {
        {"action_ui_select", 0, 0, true},  {"action_ui_back", 0, 1, true},  {"action_ui_back", 0, 0, false},
        {"action_ui_back", 1, 1, false},   {"action_emote_wheel", -1, 49, false},
        {"action_nowhere", 0, 0, false},
    };
    for (const pad_case& c : cases)
    {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(ui_services().is_action_pad_button(mm_string(c.action), c.pad, c.button), c.matches);
    }
    EXPECT_EQ(input_get_bindings().find_by_name(mm_string("action_ui_back")), &input_get_bindings().actions[3]);
    // The whole name has to match; a prefix finds nothing.
    EXPECT_EQ(input_get_bindings().find_by_name(mm_string("action_ui_bac")), nullptr);
}

TEST_F(ui_services_game, bulk_resources_are_named_by_their_kind_in_the_current_language)
{
    EXPECT_EQ(text_of(resource_kind_name(0)), "Coal");
    // Kind 12 lies past the last name and falls back to that of kind 0.
    EXPECT_EQ(text_of(resource_kind_name(12)), "Coal");
    EXPECT_EQ(text_of(resource_kind_name(7)), "Steel Ingot");
    EXPECT_EQ(text_of(resource_kind_name(11)), "Uranium Ingot");

    const mm_string type_name("Bulk");
    const mm_string type_description("Heavy.");
    c_inventory_item ingot(item_type_bulk_resource);
    // For a bulk resource, uses holds the kind, so 2 gives "Aluminium Ore" and the type's own name
    // and description are not shown. Type 27 below has the same uses but keeps both.
    ingot.uses = 2;
    EXPECT_EQ(text_of(ingot.get_display_name(type_name)), "Aluminium Ore");
    EXPECT_EQ(text_of(ingot.get_display_description(type_description)), "");
    c_inventory_item other(27);
    other.uses = 2;
    EXPECT_EQ(text_of(other.get_display_name(type_name)), "Bulk");
    EXPECT_EQ(text_of(other.get_display_description(type_description)), "Heavy.");
}

} // namespace
