/*
 * Exercises the research view from its button grid to its information panel and active panel, on
 * real research nodes. A test usually edits node fields, calls populate to rebuild the grid, then
 * selects a node either by a simulated click or by calling on_research_button_click with a
 * prepared record. Selecting fills the information panel, whose scroll list is then read by
 * position. The definition library is shared by the whole suite, so node edits would leak from
 * test to test if the fixture did not save the fields beforehand and write them back.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/data/research_progress.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/ui/map/c_ui_map_research_view_button.h"
#include "game/ui/map/c_ui_map_research_view_panels.h"

#include "support/loaded_definition_library.h"
#include "tests/game/ui/map/map_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using research_button = c_ui_map_research_view::research_button;

// The research view on the tree of the generated definitions, loaded once; each test
// changes node states and hidden flags as it needs and gets them back afterwards.
class map_research_view : public test_map_root
{
protected:
    // Runs once before the first test of the suite. The builtin texts are registered before the
    // library is loaded, and the research nodes are linked last, since the tests follow their
    // parent and children pointers.
    static void SetUpTestSuite()
    {
        mm_file_system files;
        localisation_register_builtin_texts(files);
        loaded = std::make_unique<test_loaded_definition_library>();
        loaded->library.link_research_nodes();
    }

    static void TearDownTestSuite() { loaded.reset(); }

    void SetUp() override
    {
        test_map_root::SetUp();
        // Taken before the view exists and before a test body can edit a node. Entries follow the
        // order of the library's node list, which TearDown relies on.
        for (research_tree_node* node : nodes())
            saved.push_back({node->state, node->hidden, node->duration, node->cost});
        view = screen->add_child(ui.ctx, new c_ui_map_research_view(0.0f, 0.0f, 8.0f / 3.0f, 1.2f, 0));
        view->set_shown(true, true);
    }

    void TearDown() override
    {
        // The base class is torn down first; only then do the nodes get their saved values back.
        // Matching is by position alone, so a test must not add, remove or reorder library nodes:
        // one extra node would index past the end of saved.
        test_map_root::TearDown();
        uint32_t i = 0;
        for (research_tree_node* node : nodes())
        {
            node->state = saved[i].state;
            node->hidden = saved[i].hidden;
            node->duration = saved[i].duration;
            node->cost = saved[i].cost;
            ++i;
        }
    }

    static mm_queue_owned<research_tree_node>& nodes() { return loaded->library.nodes; }

    // A linear search that wants both the kind and the id to match, so a node of another kind with
    // the same tech_id is passed over. Returns null when there is no such technology.
    static research_tree_node* technology(uint32_t id)
    {
        for (research_tree_node* node : nodes())
            if (node->kind == research_node_kind_technology && node->tech_id == id)
                return node;
        return nullptr;
    }

    // Hides every node but these.
    static void keep_only(const std::vector<research_tree_node*>& kept)
    {
        // Hides everything first, then reveals the chosen nodes, so earlier hidden flags do not
        // matter. Node states stay as they were, and the grid follows only after the next
        // populate.
        for (research_tree_node* node : nodes())
            node->hidden = 1;
        for (research_tree_node* node : kept)
            node->hidden = 0;
    }

    // Returns a snapshot of the button pointers in their present order. It does not follow a later
    // sort, which lets a test keep hold of one button while that button moves.
    std::vector<research_button*> grid() const
    {
        std::vector<research_button*> out;
        for (research_button* b : view->button_grid->buttons)
            out.push_back(b);
        return out;
    }

    std::vector<std::string> headings() const
    {
        std::vector<std::string> out;
        for (const c_ui_element_heading* h : view->button_grid->headings)
            out.push_back(h->title.c_str());
        return out;
    }

    // Distance from the top of one row to the top of the next. The layout test uses it for the
    // column step too, so buttons are expected to be as wide as they are high.
    float row_step() const { return view->button_grid->button_height + view->button_grid->spacing; }

    // The fields a test may change on a node. SetUp fills this by position, so the order of the
    // members has to match the braces there.
    struct kept_values
    {
        uint32_t state;
        uint8_t hidden;
        uint32_t duration;
        int32_t cost;
    };

    // Static, so one library serves every test of the suite, whereas saved and view below are new
    // for each test.
    static inline std::unique_ptr<test_loaded_definition_library> loaded;
    std::vector<kept_values> saved;
    c_ui_map_research_view* view = nullptr;
};

TEST_F(map_research_view, the_grid_has_seven_columns_at_width_one)
{
    EXPECT_EQ(view->button_grid->columns, 7u);
    // Seven buttons of 0.14 take 0.98 of a width of 1, and the remaining 0.02 is shared by the six
    // gaps between them.
    EXPECT_NEAR(view->button_grid->spacing, 0.02f / 6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(view->information->x, 1.44f);
    EXPECT_FLOAT_EQ(view->information->width, 8.0f / 3.0f - 1.44f);
}

TEST_F(map_research_view, states_group_under_headings_each_on_a_new_row)
{
    research_tree_node* picks[] = {technology(37), technology(38), technology(39), technology(58)};
    for (research_tree_node* n : picks)
        ASSERT_NE(n, nullptr);
    // The braces hold two pointers into the array, not two nodes, so they select the vector's
    // iterator-pair constructor and all four picks are kept.
    keep_only({picks, picks + 4});
    picks[0]->state = research_state_researched;
    picks[1]->state = research_state_available;
    picks[2]->state = research_state_locked;
    picks[3]->state = research_state_available;
    view->populate(ui.ctx, nodes());

    const std::vector<research_button*> b = grid();
    ASSERT_EQ(b.size(), 4u);
    // Available by name, then locked, then researched.
    const bool first_by_name =
        std::string(picks[1]->display_text.c_str()) < std::string(picks[3]->display_text.c_str());
    EXPECT_EQ(b[0]->node, first_by_name ? picks[1] : picks[3]);
    EXPECT_EQ(b[1]->node, first_by_name ? picks[3] : picks[1]);
    EXPECT_EQ(b[2]->node, picks[2]);
    EXPECT_EQ(b[3]->node, picks[0]);
    EXPECT_EQ(headings(), (std::vector<std::string>{"Available", "Locked", "Researched"}));

    const float h = view->button_grid->headings.get(0)->height;
    // y runs downward as negative numbers. Each group first takes a gap of 0.025 and its heading's
    // height h, and its first row of buttons starts below that.
    EXPECT_FLOAT_EQ(b[0]->target_y, -0.025f - h);
    EXPECT_FLOAT_EQ(b[1]->target_y, b[0]->target_y);
    EXPECT_FLOAT_EQ(b[1]->target_x, row_step());
    EXPECT_FLOAT_EQ(b[2]->target_x, 0.0f);
    // The locked node starts again at column 0 although the row above has five free places: one
    // row step down for the buttons, then the gap and the heading of its own group.
    EXPECT_FLOAT_EQ(b[2]->target_y, b[0]->target_y - row_step() - 0.025f - h);
    EXPECT_FLOAT_EQ(b[3]->target_y, b[2]->target_y - row_step() - 0.025f - h);
    // The grid ends one row step below the top of the last row. With three groups of one row each
    // that is 3 * (0.025 + h + row_step()).
    EXPECT_FLOAT_EQ(view->button_grid->height, -(b[3]->target_y - row_step()));
    // Placed at once by populate.
    EXPECT_FLOAT_EQ(b[3]->y, b[3]->target_y);

    // A state change glides the button to its new slot.
    picks[0]->state = research_state_available;
    // Unlike populate, this sets only the targets and leaves x and y where they are. The
    // researched group is now empty, so its heading has to go as well.
    view->sort_and_layout(ui.ctx);
    EXPECT_EQ(headings(), (std::vector<std::string>{"Available", "Locked"}));
    // The snapshot from before the sort still holds the right button, because sorting reuses the
    // buttons instead of making new ones.
    research_button* moved = b[3];
    ASSERT_EQ(moved->node, picks[0]);
    const mm_vec2 from{moved->x, moved->y};
    EXPECT_NE(moved->target_y, from.y);
    step();
    // Each step covers a fifth of the distance that is left: a gap of 0.5 shrinks by 0.1 to 0.4 in
    // the first step.
    EXPECT_NEAR(moved->x, from.x + (moved->target_x - from.x) * 0.2f, 1e-6f);
    EXPECT_NEAR(moved->y, from.y + (moved->target_y - from.y) * 0.2f, 1e-6f);
}

TEST_F(map_research_view, nine_available_nodes_fill_a_row_of_seven_and_one_of_two)
{
    std::vector<research_tree_node*> kept;
    // Only nodes visible in the loaded tree are taken, and the search stops adding at nine, two
    // more than one row holds.
    for (research_tree_node* node : nodes())
        if (node->kind == research_node_kind_component && !node->hidden && kept.size() < 9)
            kept.push_back(node);
    ASSERT_EQ(kept.size(), 9u);
    keep_only(kept);
    for (research_tree_node* node : kept)
        node->state = research_state_available;
    view->populate(ui.ctx, nodes());
    const std::vector<research_button*> b = grid();
    ASSERT_EQ(b.size(), 9u);
    EXPECT_EQ(headings().size(), 1u);
    EXPECT_FLOAT_EQ(b[6]->target_y, b[0]->target_y);
    // Index 7 is the eighth button, the first that no longer fits seven columns, so it returns to
    // x 0 one row lower. No second heading comes between, as all nine share one state.
    EXPECT_FLOAT_EQ(b[7]->target_x, 0.0f);
    EXPECT_FLOAT_EQ(b[7]->target_y, b[0]->target_y - row_step());
    EXPECT_FLOAT_EQ(b[8]->target_y, b[7]->target_y);
    EXPECT_FLOAT_EQ(view->button_grid->height, -(b[7]->target_y - row_step())) << "the second row counts";
}

TEST_F(map_research_view, hidden_nodes_get_no_button)
{
    view->populate(ui.ctx, nodes());
    uint32_t visible = 0;
    for (const research_tree_node* node : nodes())
        visible += node->hidden == 0 ? 1 : 0;
    EXPECT_EQ(view->button_grid->buttons.size(), visible);
    // Makes sure the tree really has hidden nodes; without one, the checks around this would pass
    // even if populate ignored the flag.
    EXPECT_LT(visible, nodes().size());
    for (const research_button* b : grid())
        EXPECT_EQ(b->node->hidden, 0);
}

TEST_F(map_research_view, the_running_research_shows_its_share_and_the_time_left)
{
    research_tree_node* node = technology(37);
    node->duration = 7200;
    research_progress running;
    running.node = node;
    struct row
    {
        uint32_t duration;
        uint32_t ticks;
        float fraction;
        const char* left;
    };
    // 1800 of 7200 ticks is 0.25, and the 5400 left read as 1m 30s, so 60 ticks make a second.
    // 9000 lies past the end: the fraction stops at 1 and the time at zero, where a plain unsigned
    // 7200 - 9000 would wrap to a huge number. A duration of 0 must give 0 instead of a division
    // by zero.
    const row table[] = {
        {7200, 1800, 0.25f, "1m 30s"},
        {7200, 9000, 1.0f, "0m 0s"},
        {7200, 7200, 1.0f, "0m 0s"},
        {0, 50, 0.0f, "0m 0s"},
    };
    // The view only points at the local record, so changing running.ticks in the loop is enough
    // for the next step to show it.
    view->active_research = &running;
    view->active_panel->node_button->set_node(ui.ctx, node);
    for (const row& r : table)
    {
        SCOPED_TRACE(r.ticks);
        node->duration = r.duration;
        running.ticks = r.ticks;
        step();
        EXPECT_FLOAT_EQ(view->active_panel->progress_bar->fraction, r.fraction);
        EXPECT_STREQ(view->active_panel->time_text->text.c_str(), r.left);
        EXPECT_FALSE(view->active_panel->begin_button->enabled);
    }
    // Covers the idle panel, and also leaves the view without a pointer to the local record once
    // the test body returns.
    view->active_research = nullptr;
    step();
    EXPECT_TRUE(view->active_panel->time_text->text.empty());
    EXPECT_FLOAT_EQ(view->active_panel->progress_bar->fraction, 0.0f);
}

TEST_F(map_research_view, begin_is_offered_for_an_affordable_available_technology_only)
{
    research_tree_node* item = technology(37);
    item->state = research_state_available;
    item->cost = 40;
    view->populate(ui.ctx, nodes());
    // A copy of the view's own click record with another node put in. Passing it to the static
    // handler selects a node without having to find and hit its button on the screen.
    c_ui_map_research_view::click_record pick = view->click;
    pick.click_node = item;
    c_ui_map_research_view::on_research_button_click(ui.ctx, pick);
    ASSERT_NE(view->information->details, nullptr);
    // This refers into the details of the selected technology. Selecting the component further
    // down leaves details null, so the reference must not be used after that.
    c_ui_element_text_icon& cost_line = *view->information->details->cost_line;
    EXPECT_STREQ(cost_line.label->text.c_str(), "40");

    // Points equal to the cost are enough: 40 for 40 is offered, and 39 just below is not.
    view->research_points = 40;
    step();
    EXPECT_TRUE(view->active_panel->begin_button->enabled);
    EXPECT_EQ(cost_line.label->color.g, 244) << "green";
    EXPECT_EQ(cost_line.icon->color.g, 244);

    view->research_points = 39;
    step();
    EXPECT_FALSE(view->active_panel->begin_button->enabled);
    EXPECT_EQ(cost_line.label->color.r, 220) << "red";
    EXPECT_EQ(cost_line.label->color.g, 0);

    // Far more points than the cost, so that only the node's state can be what disables the
    // button.
    view->research_points = 1000;
    item->state = research_state_locked;
    step();
    EXPECT_FALSE(view->active_panel->begin_button->enabled) << "locked";
    item->state = research_state_researched;
    step();
    EXPECT_FALSE(view->active_panel->begin_button->enabled) << "researched";

    research_tree_node* block = nullptr;
    // Takes the first component among the children. It is made available below, so its kind is the
    // only reason left for refusing it.
    for (research_tree_node* child : item->children)
        if (child->kind == research_node_kind_component && block == nullptr)
            block = child;
    ASSERT_NE(block, nullptr);
    block->state = research_state_available;
    pick.click_node = block;
    c_ui_map_research_view::on_research_button_click(ui.ctx, pick);
    step();
    EXPECT_FALSE(view->active_panel->begin_button->enabled) << "a block is not researched alone";
    EXPECT_EQ(view->information->details, nullptr);
}

TEST_F(map_research_view, clicking_selects_once_and_the_selected_node_again_changes_nothing)
{
    research_tree_node* picks[] = {technology(37), technology(39)};
    keep_only({picks, picks + 2});
    view->populate(ui.ctx, nodes());
    step();
    const std::vector<research_button*> b = grid();
    click(*b[0]);
    EXPECT_EQ(view->selected_node, b[0]->node);
    EXPECT_STREQ(view->node_title->text.c_str(), b[0]->node->display_text.c_str());
    EXPECT_EQ(view->button_grid->clicked_button, b[0]);
    // Kept only to compare addresses: the same pointer after a second click on the same button
    // means that the panel's items were left alone.
    const c_ui_element_composite_ext* first_item = view->information->scroll->items.get(0);
    click(*b[0]);
    EXPECT_EQ(view->information->scroll->items.get(0), first_item) << "not rebuilt";

    click(*b[1]);
    EXPECT_EQ(view->selected_node, b[1]->node);
    EXPECT_EQ(view->information->node, b[1]->node);
    EXPECT_STREQ(view->node_title->text.c_str(), b[1]->node->display_text.c_str());
    EXPECT_TRUE(take_commands().empty()) << "selecting pushes nothing";
}

// The path list is the information panel's last item: rows of buttons and arrows.
c_ui_element_list_container& path_rows(c_ui_map_research_view& view)
{
    c_ui_element_scroll_container& scroll = *view.information->scroll;
    // The cast is unchecked and size() - 1 is no valid index for an empty list, so call this only
    // after a node has been selected.
    return *static_cast<c_ui_element_list_container*>(scroll.items.get(scroll.items.size() - 1));
}

TEST_F(map_research_view, the_path_runs_from_below_the_root_with_green_arrows_for_researched_steps)
{
    research_tree_node* top = technology(37);
    research_tree_node* below = technology(38);
    // The path is built from parent links, so the two expected buttons hold only if one technology
    // is the direct parent of the other.
    ASSERT_EQ(below->parent, top);
    top->state = research_state_researched;
    below->state = research_state_locked;
    view->populate(ui.ctx, nodes());
    c_ui_map_research_view::click_record pick = view->click;
    pick.click_node = below;
    c_ui_map_research_view::on_research_button_click(ui.ctx, pick);

    c_ui_element_list_container& rows = path_rows(*view);
    ASSERT_EQ(rows.items.size(), 1u);
    auto& row = *static_cast<c_ui_element_list_container*>(rows.items.get(0));
    // Two steps make three items: button, arrow, button. The root above the first step gets no
    // button.
    ASSERT_EQ(row.items.size(), 3u);
    EXPECT_EQ(static_cast<research_button*>(row.items.get(0))->node, top);
    EXPECT_EQ(static_cast<research_button*>(row.items.get(2))->node, below);
    auto* arrow = static_cast<c_ui_element_icon_rectangle*>(row.items.get(1));
    EXPECT_STREQ(arrow->sprite_name.c_str(), "arrow_right");
    // The arrow takes its colour from the step it leads to: the first step is researched already,
    // and still the arrow is grey.
    EXPECT_EQ(arrow->color.r, 82) << "grey while the second step is locked";
    // The path shows true states: the locked step has its padlock.
    EXPECT_EQ(static_cast<research_button*>(row.items.get(2))->padlock->color.a, 100);

    below->state = research_state_researched;
    view->sort_and_layout(ui.ctx);
    // The rows are fetched again after the sort, since the references taken above may belong to
    // items that have been replaced.
    auto& again = *static_cast<c_ui_element_list_container*>(path_rows(*view).items.get(0));
    EXPECT_EQ(static_cast<c_ui_element_icon_rectangle*>(again.items.get(1))->color.g, 244) << "green";

    // A path button selects its node, though selecting rebuilds the panel that holds it.
    view->set_shown(true, true);
    step();
    // From here on the row belongs to the old panel content, so the checks read only the view.
    click(*again.items.get(0));
    EXPECT_EQ(view->selected_node, top);
    EXPECT_EQ(view->information->node, top);
}

TEST_F(map_research_view, a_path_wider_than_the_panel_wraps_each_row_closing_as_the_next_step_would_not_fit)
{
    // A chain of technologies far deeper than the panel is wide, every step researched.
    mm_queue_owned<research_tree_node> chain;
    research_tree_node root;
    research_tree_node* node = &root;
    std::vector<research_tree_node*> steps;
    for (uint32_t i = 0; i < 30; ++i)
    {
        // Each new node becomes the parent of the next. They live in the local queue and not in
        // the library, whose node count TearDown depends on.
        node = node->add_technology(chain, 900 + i, mm_string("step"), mm_string(), 1);
        node->state = research_state_researched;
        steps.push_back(node);
    }
    c_ui_map_research_view::click_record pick = view->click;
    pick.click_node = node;
    c_ui_map_research_view::on_research_button_click(ui.ctx, pick);

    const float available = view->information->scroll->width - 0.04f;
    c_ui_element_list_container& rows = path_rows(*view);
    ASSERT_GT(rows.items.size(), 1u);
    std::vector<research_tree_node*> shown;
    for (uint32_t r = 0; r < rows.items.size(); ++r)
    {
        SCOPED_TRACE(r);
        auto& row = *static_cast<c_ui_element_list_container*>(rows.items.get(r));
        EXPECT_LE(row.width, available + 1e-4f);
        if (r + 1 < rows.items.size())
        {
            // A further step needs 0.28, an arrow and a button of 0.14 each. Every row but the
            // last must be too full for that, within a small tolerance for float sums.
            EXPECT_GE(row.width + 0.28f, available - 1e-4f) << "closed while another step fitted";
        }
        // Every step after the first comes with its arrow, in the same row.
        for (uint32_t i = 0; i < row.items.size(); ++i)
        {
            // The first row opens with a button, so its arrows have odd indexes; later rows open
            // with the arrow that leads on from the row above, so theirs are even. For i = 1 in
            // row 0, (1 + 1) % 2 is 0; for i = 0 in row 1, 0 % 2 is 0.
            const bool arrow_place = (i + (r == 0 ? 1 : 0)) % 2 == 0;
            auto* arrow = dynamic_cast<c_ui_element_icon_rectangle*>(row.items.get(i));
            EXPECT_EQ(arrow != nullptr, arrow_place) << "item " << i;
            if (arrow == nullptr)
                shown.push_back(static_cast<research_button*>(row.items.get(i))->node);
        }
    }
    // Read row by row, the buttons must give all 30 steps in order, with none lost or doubled at a
    // line break and without the root.
    EXPECT_EQ(shown, steps);
    // The chain's nodes die with this test body, so the panel is emptied while they still exist.
    view->information->node = nullptr;
    view->information->refresh(ui.ctx);
}

TEST_F(map_research_view, unlocks_come_six_a_row_all_drawn_available)
{
    research_tree_node* parent = nullptr;
    for (research_tree_node* node : nodes())
    {
        uint32_t visible = 0;
        for (const research_tree_node* child : node->children)
            visible += child->hidden == 0 ? 1 : 0;
        if (node->kind == research_node_kind_technology && visible >= 9)
        {
            parent = node;
            break;
        }
    }
    ASSERT_NE(parent, nullptr) << "a technology with nine visible children";
    uint32_t visible = 0;
    for (research_tree_node* child : parent->children)
    {
        if (child->hidden != 0)
            continue;
        // Hides the visible children from the ninth on. Exactly eight remain, which makes one full
        // row of six and a second row of two.
        if (++visible > 8)
            child->hidden = 1;
        child->state = research_state_locked;
    }
    c_ui_map_research_view::click_record pick = view->click;
    pick.click_node = parent;
    c_ui_map_research_view::on_research_button_click(ui.ctx, pick);

    c_ui_element_scroll_container& scroll = *view->information->scroll;
    // Details, "UNLOCKS", the group, "RESEARCH PATH", the path.
    ASSERT_EQ(scroll.items.size(), 5u);
    EXPECT_STREQ(static_cast<c_ui_element_heading*>(scroll.items.get(1))->title.c_str(), "UNLOCKS");
    EXPECT_STREQ(static_cast<c_ui_element_heading*>(scroll.items.get(3))->title.c_str(), "RESEARCH PATH");
    auto& group = *static_cast<c_ui_map_research_view::research_information::unlock_group*>(scroll.items.get(2));
    ASSERT_EQ(group.rows->items.size(), 2u);
    auto& first = *static_cast<c_ui_element_list_container*>(group.rows->items.get(0));
    auto& second = *static_cast<c_ui_element_list_container*>(group.rows->items.get(1));
    EXPECT_EQ(first.items.size(), 6u);
    EXPECT_EQ(second.items.size(), 2u);
    // The group is as wide as a full row, 0.84, although its second row has only two buttons.
    EXPECT_FLOAT_EQ(group.width, 6.0f * 0.14f);
    for (auto* row : {&first, &second})
        for (c_ui_element_composite_ext* item : row->items)
        {
            auto* b = static_cast<research_button*>(item);
            // The node itself stays locked. Only the drawing differs, in contrast to the path,
            // where a locked step shows its padlock.
            EXPECT_EQ(b->node->state, research_state_locked);
            EXPECT_EQ(b->padlock->color.a, 0) << "drawn available";
            EXPECT_TRUE(b->click_button->enabled);
            ASSERT_NE(b->click_button->tooltip, nullptr);
        }
}

TEST_F(map_research_view, an_empty_button_is_disabled_and_has_no_tooltip)
{
    research_button& b = *view->active_panel->node_button;
    EXPECT_EQ(b.node, nullptr);
    EXPECT_FALSE(b.click_button->enabled);
    EXPECT_EQ(b.click_button->tooltip, nullptr);
    EXPECT_EQ(b.image->color.a, 0);
    b.set_node(ui.ctx, technology(37));
    EXPECT_TRUE(b.click_button->enabled);
    ASSERT_NE(b.click_button->tooltip, nullptr);
    // Going back to null must also remove the tooltip that the technology brought, not merely
    // disable the button.
    b.set_node(ui.ctx, nullptr);
    EXPECT_EQ(b.click_button->tooltip, nullptr);
    // Nothing selected: the information panel is empty.
    view->information->refresh(ui.ctx);
    EXPECT_TRUE(view->information->scroll->items.empty());
}

} // namespace
