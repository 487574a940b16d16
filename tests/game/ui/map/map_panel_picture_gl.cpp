/*
 * Draws the map panel's research view off a real definition library and compares the result with a
 * stored picture. The test first cuts the library's tree down to a small visible set with fixed
 * states, then fills the panel from it, selects a technology, adds a tooltip and lets the UI
 * settle before drawing. Those edits go straight into the library's nodes, which is why the
 * fixture loads a library of its own for each test.
 */
#include "game/data/research_progress.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/map/c_ui_element_map_coordinates.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/ui/map/c_ui_map_research_view_button.h"
#include "game/ui/map/c_ui_map_research_view_panels.h"
#include "game/ui/map/c_ui_map_tooltip.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "support/loaded_definition_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

// The map panel on a 1280 x 720 target over a sea-blue clear colour.
class map_panel_picture : public ui_picture_fixture
{
protected:
    map_panel_picture() : ui_picture_fixture(1280, 720, mm_color8{40, 80, 110, 255}) {}

    void SetUp() override
    {
        // Saved before anything can fail, because TearDown runs and restores the settings even
        // after a failed SetUp.
        saved_settings = game_settings_get();
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        game_settings_get_game_mode_settings().unlock_all_components = false;
        game_settings_get_game_mode_settings().infinite_money = false;
        localisation_register_builtin_texts(files);
        definitions = std::make_unique<test_loaded_definition_library>();
        definitions->library.link_research_nodes();
    }

    void TearDown() override
    {
        game_settings_get() = saved_settings;
        ui_picture_fixture::TearDown();
        // The research view was filled from the library's nodes, so the library outlasts the base
        // fixture's teardown.
        definitions.reset();
    }

    // Gives nullptr when no technology has the id; nodes of another kind with the same id are
    // passed over.
    research_tree_node* technology(uint32_t id) const
    {
        for (research_tree_node* node : definitions->library.nodes)
            if (node->kind == research_node_kind_technology && node->tech_id == id)
                return node;
        return nullptr;
    }

    game_settings saved_settings;
    std::unique_ptr<test_loaded_definition_library> definitions;
};

TEST_F(map_panel_picture, the_research_view_with_a_selection_and_a_tooltip_matches_the_judged_picture)
{
    // A tree part-way through: the first two levels researched, the third available, the
    // rest locked. A few technologies of each state, the selected one's path and unlocks.
    mm_queue_owned<research_tree_node>& nodes = definitions->library.nodes;
    research_tree_node* selected = nullptr;
    // Chosen by shape, not by id: the first technology at depth 2 with at least three children.
    // Depth 2 also gives it the parent and grandparent that are followed below.
    for (research_tree_node* node : nodes)
        if (selected == nullptr && node->kind == research_node_kind_technology && node->depth == 2 &&
            node->children.size() >= 3)
            selected = node;
    ASSERT_NE(selected, nullptr);
    std::vector<research_tree_node*> kept{selected, selected->parent, selected->parent->parent};
    for (research_tree_node* child : selected->children)
        if (child->hidden == 0)
            kept.push_back(child);
    uint32_t researched = 0;
    uint32_t available = 0;
    // The state is set on every node, but only visible technologies are kept: up to six at depth 0
    // and five at depth 2. A node may enter the list twice, as the selected one can, which does no
    // harm because the list just clears flags.
    for (research_tree_node* node : nodes)
    {
        node->state = node->depth <= 1 ? research_state_researched
                                       : (node->depth == 2 ? research_state_available : research_state_locked);
        if (node->kind != research_node_kind_technology || node->hidden != 0)
            continue;
        if (node->depth == 0 && researched < 6)
        {
            kept.push_back(node);
            ++researched;
        }
        else if (node->depth == 2 && available < 5)
        {
            kept.push_back(node);
            ++available;
        }
    }
    // Hiding everything must wait until the loops above have read the original flags, and must be
    // done before populate reads the tree.
    for (research_tree_node* node : nodes)
        node->hidden = 1;
    for (research_tree_node* node : kept)
        node->hidden = 0;

    auto* panel = static_cast<c_ui_element_map_interface*>(
        ui.add_leaf_child(ui.ctx, new c_ui_element_map_interface(0.0f, 0.0f, 8.0f / 3.0f, 2.0f)));
    c_ui_map_research_view& view = *panel->research_view;
    view.populate(ui.ctx, definitions->library.nodes);
    panel->set_money_and_research(ui.ctx, 25000, 180);
    panel->coordinates->set_position(-1520.25f, 3410.5f, ui.ctx);
    research_progress running;
    running.node = technology(39);
    running.ticks = running.node->duration / 3;
    // The view holds the address of this local, so it has to stay alive until the picture is
    // drawn.
    view.active_research = &running;
    view.active_panel->node_button->set_node(ui.ctx, running.node);
    // A copy of the view's own click record with just the node replaced, so the selection goes
    // through the real handler without depending on where the button lies.
    c_ui_map_research_view::click_record pick = view.click;
    pick.click_node = selected;
    c_ui_map_research_view::on_research_button_click(ui.ctx, pick);
    panel->show_view(ui.ctx, c_ui_element_map_interface::view_research, true);

    auto* tooltip = static_cast<c_ui_map_tooltip*>(
        panel->add_leaf_child(ui.ctx, new c_ui_map_tooltip(0.0f, 0.0f, 0.85f, 0.085f, mm_color8{42, 41, 39, 255}, 0)));
    tooltip->point = {0.9f, -1.95f};
    tooltip->set_text(ui.ctx, mm_string("Harbour"), mm_string("Fuel depot"));
    tooltip->show();
    // Well over the 22 steps the interface tests allow for the highlight to move, so the picture
    // doesn't catch it halfway.
    steps(40);
    const std::vector<uint8_t> picture = draw();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    expect_judged_picture(picture, width, height, "ui/map_research_picture.png");
}

} // namespace
