/*
 * Builds the properties panel of a playlist component on a real drawer and checks its rows, its
 * heading and the way edits reach the component. The fixture fills the builder from a component
 * and runs a frame, after which the tests find rows by the first text they show. One test compares
 * the row list for the component kinds 0 to 12. The other sets values through the pickers, runs
 * another frame and reads the component's fields.
 */
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"
#include "engine/ui/text/c_ui_properties_element_text_string_multiline.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/addons/c_playlist.h"

#include "support/document_text.h"
#include "support/panel_row_texts.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A placed component's panel on a real drawer, with the built-in texts.
class addon_component_panel : public properties_builder_test
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the texts are registered, so that labels can be
        // compared as readable words.
        properties_builder_test::SetUp();
        localisation_register_builtin_texts(files);
    }
    void TearDown() override
    {
        // The rows are cleared while the base fixture's UI context is still there.
        builder.clear(ui.ctx);
        properties_builder_test::TearDown();
    }

    // Each row's first text: its label, or the value of a display ("[" ...).
    std::vector<std::string> shown(c_playlist_location_component& component)
    {
        // Rows from the previous component go first, so row pointers taken earlier must not be
        // used after this call.
        builder.clear(ui.ctx);
        component.populate_properties(ui.ctx, builder);
        frame();
        std::vector<std::string> labels;
        for (c_ui_properties_element* row : builder.rows)
        {
            std::vector<std::string> texts;
            panel_collect_texts(row, texts);
            // A display row starts with a value and not a label, so it is cut to its bracket:
            // "[7]" would become "[". The expected lists then hold for any such value. A row
            // without text gives an empty string.
            labels.push_back(texts.empty() ? "" : texts[0].substr(0, texts[0][0] == '[' ? 1 : std::string::npos));
        }
        return labels;
    }

    // The drawer's heading: its title and text colour.
    static std::string heading_in(mm_ui_element* element)
    {
        // Searches depth first and returns the first heading found, as the title, a space and the
        // colour in decimal. An empty string means that this branch has none.
        if (auto* heading = dynamic_cast<c_ui_element_heading*>(element))
            return text_of(heading->title) + " " + std::to_string(math_color8_to_u32(heading->text_element->color));
        if (auto* composite = dynamic_cast<mm_ui_element_composite*>(element))
            for (uint32_t i = 0; i < composite->children.size(); ++i)
            {
                const std::string found = heading_in(composite->children.get(i));
                if (!found.empty())
                    return found;
            }
        return "";
    }

    // Null means either that no row starts with the label or that the row found is not a selector
    // of T, so T must match the field's type exactly.
    template <class T>
    c_ui_properties_element_selector<T>* selector_labelled(const char* label)
    {
        for (c_ui_properties_element* row : builder.rows)
        {
            std::vector<std::string> texts;
            panel_collect_texts(row, texts);
            if (!texts.empty() && texts[0] == label)
                return dynamic_cast<c_ui_properties_element_selector<T>*>(row);
        }
        return nullptr;
    }
};

} // namespace

TEST_F(addon_component_panel, every_kind_shows_its_rows_in_order)
{
    // These rows come before a kind's own. The two brackets stand for display rows.
    const std::vector<std::string> common = {"Tags", "Display Name", "[", "[", "Spawn Relative to Sea Floor"};
    struct kind_rows
    {
        uint32_t kind;
        std::vector<std::string> own;
    };
    // Whole lists are compared, so a missing, extra or misplaced row fails. Kinds 9 and 11 add
    // nothing of their own.
    const kind_rows cases[] = {
        {0, {"Zone Type"}},
        {1, {"Type"}},
        {2, {"Outfit", "Type", "Special Outfit"}},
        {3, {"Is Static", "Keep Vehicle Active", "Is Editable", "Show on Map", "Transponder Active", "Is Invulnerable"}},
        {4, {"Color", "Is Lit"}},
        {5, {"Fire Size", "Is Lit", "Is Explosion", "Explosion magnitude"}},
        {6, {"Loot Type"}},
        {7, {"Button's Display Name"}},
        {8, {"Animal"}},
        {9, {}},
        {10, {"Show on Map"}},
        {11, {}},
        {12, {"Creature"}},
    };
    for (const kind_rows& c : cases)
    {
        c_playlist_location_component component;
        component.id = 42;
        component.component_type = c.kind;
        // Kind 7 has no sea floor row, so the last common entry is dropped before its own row is
        // added.
        std::vector<std::string> want = common;
        if (c.kind == 7)
            want.pop_back();
        want.insert(want.end(), c.own.begin(), c.own.end());
        EXPECT_EQ(shown(component), want) << c.kind;
    }
    c_playlist_location_component graph;
    graph.id = 7;
    graph.component_type = 11;
    shown(graph);
    // The colour is written in hex here and turned into decimal text, the form heading_in()
    // returns.
    EXPECT_EQ(heading_in(builder.drawer), "[7] GRAPH NODE " + std::to_string(0xffb49140u));
}

TEST_F(addon_component_panel, committing_a_row_writes_its_field)
{
    c_playlist_location_component fire;
    fire.component_type = 5;
    shown(fire);
    auto* explosion = selector_labelled<bool>("Is Explosion");
    auto* sea_floor = selector_labelled<bool>("Spawn Relative to Sea Floor");
    ASSERT_NE(explosion, nullptr);
    ASSERT_NE(sea_floor, nullptr);
    // The selector is bound to the component's own field, so a commit needs no copying back by the
    // test.
    EXPECT_EQ(explosion->bound, &fire.is_explosion);
    // The first row, labelled "Tags", edits the field called `name`.
    auto* tags = dynamic_cast<c_ui_properties_element_text_string_multiline*>(builder.rows.get(0));
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->bound, &fire.name);
    explosion->picker->set_value(true, true);
    sea_floor->picker->set_value(true, true);
    // The fields are read after a frame has run with the new picker values.
    frame();
    EXPECT_TRUE(fire.is_explosion);
    EXPECT_TRUE(fire.is_sea_floor_object);
    // Not edited here: it keeps its starting value while its neighbours are written.
    EXPECT_TRUE(fire.is_fire_lit);

    // The kind is left at its default, which shows the "Zone Type" row listed for kind 0 above.
    c_playlist_location_component zone;
    zone.zone_type = 2;
    shown(zone);
    auto* type = selector_labelled<uint32_t>("Zone Type");
    ASSERT_NE(type, nullptr);
    // The picker starts from the value the component already had. Choosing 0 afterwards shows that
    // zero is written back like any other choice.
    EXPECT_EQ(type->picker->get_value(), 2u);
    type->picker->set_value(0, true);
    frame();
    EXPECT_EQ(zone.zone_type, 0u);
}
