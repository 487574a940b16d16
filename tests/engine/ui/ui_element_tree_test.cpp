/*
 * Builds small trees of composites and probes and checks placement, size following, removal and
 * release, hit tests, navigation boxes, the tab receiver and opacity. Positions are measured from
 * a parent's lower-left corner, and each level adds its own to what was passed down. Elements
 * given to add_leaf_child belong to the parent, which releases them when they are removed or when
 * it is released itself. The shared context points at the hovered, captured, modal and
 * hover-requested elements, so those pointers have to be cleared along with the elements. The
 * order of the children counts as well: hit tests go from the last to the first, the other
 * searches from the first on.
 */
#include "engine/ui/mm_ui_element_composite.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/ui_probe_element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

class ui_element_tree : public testing::Test
{
protected:
    // The default anchor 6 is the lower left, which makes x and y plain offsets from the parent's
    // lower-left corner. The parent owns the returned probe.
    ui_probe* probe(mm_ui_element_composite& parent, const std::string& label, float x, float y, float w, float h,
                    uint32_t anchor = 6)
    {
        return static_cast<ui_probe*>(parent.add_leaf_child(ctx, new ui_probe(journal, label, x, y, w, h, anchor)));
    }

    // All probes write to this one journal, so it shows the order of releases across elements.
    std::vector<std::string> journal;
    mm_ui_context ctx;
};

TEST_F(ui_element_tree, children_sit_at_the_point_their_anchor_selects)
{
    struct anchor_case
    {
        uint32_t anchor;
        // Anchors run row by row from the top left. For anchor 1, x = (2 - 0.5) / 2 + 0.1 = 0.85
        // and y = 1 - 0.25 + 0.05 = 0.8. The offset is added on every side, so at a right-hand
        // anchor a positive x pushes the child outwards: 1.6 + 0.5 ends at 2.1, past the parent's
        // edge.
        float x, y;
    };
    // A 0.5 x 0.25 child at (0.1, 0.05) in a 2 x 1 parent; anything beyond 8 places like 6.
    const anchor_case cases[] = {{0, 0.1f, 0.8f},   {1, 0.85f, 0.8f},   {2, 1.6f, 0.8f},
                                 {3, 0.1f, 0.425f}, {4, 0.85f, 0.425f}, {5, 1.6f, 0.425f},
                                 {6, 0.1f, 0.05f},  {7, 0.85f, 0.05f},  {8, 1.6f, 0.05f},
                                 {9, 0.1f, 0.05f},  {1000, 0.1f, 0.05f}};
    mm_ui_element_composite parent(0, 0, 2.0f, 1.0f, 4, mm_color8{});
    for (const anchor_case& c : cases)
    {
        SCOPED_TRACE(c.anchor);
        ui_probe child(journal, "c", 0.1f, 0.05f, 0.5f, 0.25f, c.anchor);
        float x = 0.0f;
        float y = 0.0f;
        parent.get_child_position(child, x, y, parent.width, parent.height);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }

    // Centred with no offset lands exactly in the middle; top-right exactly in the corner.
    ui_probe centred(journal, "c", 0.0f, 0.0f, 0.5f, 0.25f, 4);
    ui_probe corner(journal, "c", 0.0f, 0.0f, 0.5f, 0.25f, 2);
    float x = 0.0f;
    float y = 0.0f;
    parent.get_child_position(centred, x, y, 2.0f, 1.0f);
    // Compared exactly, because (2 - 0.5) / 2 and (1 - 0.25) / 2 have no rounding error in binary.
    EXPECT_EQ(x, 0.75f);
    EXPECT_EQ(y, 0.375f);
    // Cleared again so that the result of the first call cannot leak into the second.
    x = y = 0.0f;
    parent.get_child_position(corner, x, y, 2.0f, 1.0f);
    EXPECT_EQ(x + corner.width, 2.0f);
    EXPECT_EQ(y + corner.height, 1.0f);
}

TEST_F(ui_element_tree, the_screen_position_walks_up_the_parents_with_their_content_offsets)
{
    mm_ui_element_composite root(0, 0, 4.0f, 2.0f, 4, mm_color8{});
    auto* group = static_cast<ui_probe_group*>(root.add_leaf_child(ctx, new ui_probe_group(-0.5f, 0.0f, 1.0f, 1.0f, 8)));
    // Moves what lies inside the group, not the group itself.
    group->content_offset = {0.0f, 0.25f};
    ui_probe* inner = probe(*group, "inner", 0.1f, 0.1f, 0.2f, 0.2f, 6);
    EXPECT_EQ(group->parent, &root);
    EXPECT_EQ(inner->parent, group);

    float x = 0.0f;
    float y = 0.0f;
    root.get_screen_position(*inner, x, y);
    // The group's corner: (4 - 1 - 0.5, 0); the child: + (0.1, 0.1 + 0.25).
    EXPECT_FLOAT_EQ(x, 2.6f);
    EXPECT_FLOAT_EQ(y, 0.35f);
}

TEST_F(ui_element_tree, a_follower_reads_its_own_size_until_its_first_update_after_its_children)
{
    mm_platform platform;
    mm_ui_element_composite parent(0, 0, 1.5f, 0.75f, 4, mm_color8{});
    // A size of -1 makes that axis follow the parent. Each axis is decided on its own: this one
    // follows in width and keeps its height of 0.5.
    auto* follower = static_cast<mm_ui_element_composite*>(
        parent.add_leaf_child(ctx, new mm_ui_element_composite(0, 0, -1.0f, 0.5f, 4, mm_color8{})));
    auto* inner = static_cast<mm_ui_element_composite*>(
        follower->add_leaf_child(ctx, new mm_ui_element_composite(0, 0, -1.0f, -1.0f, 4, mm_color8{})));
    EXPECT_TRUE(follower->follow_parent_width);
    EXPECT_FALSE(follower->follow_parent_height);
    // The -1 stays in place as the width until the first update, so anything that reads the size
    // earlier sees a negative number.
    EXPECT_EQ(follower->width, -1.0f);

    parent.update(platform, ctx);
    EXPECT_EQ(follower->width, 1.5f);
    EXPECT_EQ(follower->height, 0.5f);
    // Updated before its parent copied the size: one update behind.
    EXPECT_EQ(inner->width, -1.0f);
    // The follower's height was 0.5 from the start, so inner has it after one update. Its width
    // has to pass through the follower first, and each further level of followers would cost one
    // more update.
    EXPECT_EQ(inner->height, 0.5f);
    parent.update(platform, ctx);
    EXPECT_EQ(inner->width, 1.5f);

    // Invisible children are not updated.
    inner->set_visible(false);
    parent.width = 3.0f;
    // Two updates would have brought 3.0 down to a visible inner, so the 1.5 it keeps shows that
    // it was skipped.
    parent.update(platform, ctx);
    parent.update(platform, ctx);
    EXPECT_EQ(follower->width, 3.0f);
    EXPECT_EQ(inner->width, 1.5f);
}

TEST_F(ui_element_tree, removing_a_child_releases_it_and_moves_the_last_child_into_its_place)
{
    struct removal
    {
        int removed;
        std::vector<std::string> left;
    };
    // The last child fills the gap: taking "a" out of a, b, c leaves c, b, while taking out the
    // last one moves nothing. Removal can therefore change which sibling is on top.
    const removal cases[] = {{0, {"c", "b"}}, {1, {"a", "c"}}, {2, {"a", "b"}}};
    for (const removal& r : cases)
    {
        SCOPED_TRACE(r.removed);
        // Drops the entries of earlier rounds, so that the single release expected below can only
        // come from this removal.
        journal.clear();
        mm_ui_element_composite parent(0, 0, 1.0f, 1.0f, 4, mm_color8{});
        ui_probe* children[3] = {probe(parent, "a", 0, 0, 1, 1), probe(parent, "b", 0, 0, 1, 1),
                                 probe(parent, "c", 0, 0, 1, 1)};
        mm_ui_element* gone = children[r.removed];
        // All four pointers name the removed child, since one left behind would point at an
        // element that is gone.
        ctx.hovered = ctx.captured = ctx.modal = ctx.hover_request = gone;

        parent.remove_child(ctx, gone);
        ASSERT_EQ(parent.children.size(), 2u);
        std::vector<std::string> left;
        // Only addresses are compared here, so the removed probe is not read after its release.
        for (mm_ui_element* child : parent.children)
            for (int i = 0; i < 3; ++i)
                if (child == children[i])
                    left.push_back(std::string(1, char('a' + i)));
        EXPECT_EQ(left, r.left);
        EXPECT_EQ(journal, std::vector<std::string>{std::string(1, char('a' + r.removed)) + ":release"});
        EXPECT_EQ(ctx.hovered, nullptr);
        EXPECT_EQ(ctx.captured, nullptr);
        EXPECT_EQ(ctx.modal, nullptr);
        EXPECT_EQ(ctx.hover_request, nullptr);
    }

    // An element that is not a child changes nothing; the last removal frees the list.
    mm_ui_element_composite parent(0, 0, 1.0f, 1.0f, 4, mm_color8{});
    // Lives on the stack, so remove_child must neither release nor delete an element that it does
    // not find among its children.
    ui_probe stranger(journal, "s", 0, 0, 1, 1);
    ui_probe* only = probe(parent, "only", 0, 0, 1, 1);
    parent.remove_child(ctx, &stranger);
    EXPECT_EQ(parent.children.size(), 1u);
    parent.remove_child(ctx, only);
    EXPECT_EQ(parent.children.get_capacity(), 0u);
}

TEST_F(ui_element_tree, releasing_a_composite_clears_the_context_for_every_element_below_it)
{
    mm_ui_element_composite root(0, 0, 1.0f, 1.0f, 4, mm_color8{});
    auto* group = static_cast<ui_probe_group*>(root.add_leaf_child(ctx, new ui_probe_group(0, 0, 1, 1)));
    ui_probe* a = probe(*group, "a", 0, 0, 1, 1);
    ui_probe* b = probe(*group, "b", 0, 0, 1, 1);
    // Never given to a parent, so root.release does not reach it and the test deletes it itself.
    ui_probe* kept = new ui_probe(journal, "kept", 0, 0, 1, 1);
    ctx.hovered = a;
    ctx.captured = b;
    // The group is a composite below the root: pointers to inner nodes are cleared just like those
    // to leaves.
    ctx.modal = group;
    ctx.hover_request = a;

    root.release(ctx);
    EXPECT_TRUE(root.children.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:release", "b:release"}));
    EXPECT_EQ(ctx.hovered, nullptr);
    EXPECT_EQ(ctx.captured, nullptr);
    EXPECT_EQ(ctx.modal, nullptr);
    EXPECT_EQ(ctx.hover_request, nullptr);

    // Pointers to elements elsewhere stay.
    ctx.hovered = kept;
    // The root is already empty here, so a repeated release has to be harmless.
    root.release(ctx);
    EXPECT_EQ(ctx.hovered, kept);
    delete kept;
}

TEST_F(ui_element_tree, hit_tests_ask_the_last_visible_child_first_and_never_answer_for_a_composite)
{
    mm_ui_element_composite root(0, 0, 2.0f, 2.0f, 4, mm_color8{});
    ui_probe* under = probe(root, "under", 0.0f, 0.0f, 1.0f, 1.0f);
    ui_probe* over = probe(root, "over", 0.5f, 0.5f, 1.0f, 1.0f);
    auto* group = static_cast<ui_probe_group*>(root.add_leaf_child(ctx, new ui_probe_group(1.5f, 1.5f, 0.5f, 0.5f)));
    ui_probe* inner = probe(*group, "inner", 0.1f, 0.1f, 0.2f, 0.2f);

    // The point lies in both probes, as under covers 0 to 1 and over 0.5 to 1.5; the one added
    // later wins.
    EXPECT_EQ(root.hit_test(0.75f, 0.75f), over);
    EXPECT_EQ(root.hit_test(0.25f, 0.25f), under);
    // The group starts at 1.5 and inner 0.1 further on, so inner covers 1.6 to 1.8 on both axes.
    EXPECT_EQ(root.hit_test(1.7f, 1.7f), inner);
    // Inside the group and the root, but on no leaf, so the point passes through both.
    EXPECT_EQ(root.hit_test(1.55f, 1.55f), nullptr);
    over->set_visible(false);
    EXPECT_EQ(root.hit_test(0.75f, 0.75f), under);
    // The overlay test is a separate question: under lies at this point and is still not returned.
    EXPECT_EQ(root.hit_test_overlay(0.75f, 0.75f), nullptr);
}

TEST_F(ui_element_tree, navigation_boxes_are_opened_by_boxes_and_claimed_by_targets)
{
    // Children side by side along x in a 10 x 1 root; the visible rectangle covers x 0 to 6.
    mm_ui_element_composite root(0, 0, 10.0f, 1.0f, 4, mm_color8{});
    ui_probe* button = probe(root, "button", 0.0f, 0, 1, 1);
    // Being both box and target, it opens a box and claims it at once.
    button->box = button->target = true;
    ui_probe* frame = probe(root, "frame", 1.0f, 0, 1, 1);
    // Not a target itself, so its box stays open until a later target claims it.
    frame->box = true;
    // A button met while the frame's box waits opens nothing and claims the frame's box.
    ui_probe* framed = probe(root, "framed", 2.0f, 0, 1, 1);
    framed->box = framed->target = true;
    ui_probe* invisible = probe(root, "invisible", 3.0f, 0, 1, 1);
    invisible->box = invisible->target = true;
    // By now framed has claimed the waiting box, so if this one were visited it would open and
    // claim a box of its own, making four.
    invisible->set_visible(false);
    // A group outside the rectangle opens no box, but its child inside it is still met, and
    // a target that is no box claims the last box opened before it.
    ui_probe* second_frame = probe(root, "second_frame", 4.0f, 0, 1, 1);
    second_frame->box = true;
    auto* outside = static_cast<ui_probe_group*>(root.add_leaf_child(ctx, new ui_probe_group(7.0f, 0, 1, 1)));
    outside->box = true;
    ui_probe* brought_back = probe(*outside, "brought_back", -2.0f, 0, 0.5f, 1);
    brought_back->target = true;

    mm_ui_navigation_box_list boxes;
    // The root's corner is placed at (-5, -0.5), so a child's x in the root becomes x - 5 here,
    // and the rectangle from -5 to 1 covers 0 to 6 in the root.
    root.collect_navigation_boxes(-5.0f, -0.5f, mm_vec2{-5.0f, -0.5f}, mm_vec2{1.0f, 0.5f}, boxes);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes.get(0)->element, button);
    EXPECT_FLOAT_EQ(boxes.get(0)->centre_x, -4.5f);
    EXPECT_FLOAT_EQ(boxes.get(0)->centre_y, 0.0f);
    EXPECT_FLOAT_EQ(boxes.get(0)->half_width, 0.5f);
    EXPECT_FLOAT_EQ(boxes.get(0)->half_height, 0.5f);
    EXPECT_EQ(boxes.get(1)->element, framed);
    // A claimed box keeps the geometry of the element that opened it: frame is centred at 1.5 - 5
    // = -3.5, whereas framed itself would give -2.5.
    EXPECT_FLOAT_EQ(boxes.get(1)->centre_x, -3.5f);
    EXPECT_EQ(boxes.get(2)->element, brought_back);
    // This is the centre of second_frame, 4.5 - 5. The claiming child lies at 7 - 2 = 5 in the
    // root, and its own centre would be 0.25.
    EXPECT_FLOAT_EQ(boxes.get(2)->centre_x, -0.5f);
}

TEST_F(ui_element_tree, the_tab_receiver_is_the_first_visible_one_on_screen_in_tree_order)
{
    mm_ui_element_composite root(0, 0, 4.0f, 1.0f, 4, mm_color8{});
    ui_probe* hidden = probe(root, "hidden", 0.0f, 0, 1, 1);
    hidden->tab_receiver = true;
    // First in tree order, so it would be the answer if visibility were not checked.
    hidden->set_visible(false);
    ui_probe* off_screen = probe(root, "off", 3.5f, 0, 0.4f, 1);
    off_screen->tab_receiver = true;
    auto* group = static_cast<ui_probe_group*>(root.add_leaf_child(ctx, new ui_probe_group(1.0f, 0, 1, 1)));
    ui_probe* nested = probe(*group, "nested", 0, 0, 1, 1);
    nested->tab_receiver = true;

    const mm_vec2 min{0.0f, 0.0f};
    const mm_vec2 max{3.0f, 1.0f};
    // The search goes down into the group, which is not a receiver itself.
    EXPECT_EQ(root.find_tab_receiver(0.0f, 0.0f, min, max), nested);
    nested->tab_receiver = false;
    EXPECT_EQ(root.find_tab_receiver(0.0f, 0.0f, min, max), nullptr);
    // off_screen spans 3.5 to 3.9, so a rectangle that ends at 3.6 covers it only in part, and
    // that is enough.
    EXPECT_EQ(root.find_tab_receiver(0.0f, 0.0f, min, mm_vec2{3.6f, 1.0f}), off_screen);
}

TEST_F(ui_element_tree, opacity_reaches_every_element_below_also_one_added_later)
{
    mm_ui_element_composite root(0, 0, 1.0f, 1.0f, 4, mm_color8{});
    auto* group = static_cast<ui_probe_group*>(root.add_leaf_child(ctx, new ui_probe_group(0, 0, 1, 1)));
    ui_probe* leaf = probe(*group, "leaf", 0, 0, 1, 1);
    // Set after the tree is built, so the value has to travel down through the group to the leaf.
    root.set_opacity(0.25f);
    EXPECT_EQ(root.opacity, 0.25f);
    EXPECT_EQ(group->opacity, 0.25f);
    EXPECT_EQ(leaf->opacity, 0.25f);
    // The owner's sound volume holds for a list row made afterwards, and its own parts.
    auto* later = static_cast<ui_probe_group*>(group->add_leaf_child(ctx, new ui_probe_group(0, 0, 1, 1)));
    ui_probe* part = probe(*later, "part", 0, 0, 1, 1);
    // No second set_opacity is made: later takes 0.25 from the group as it is added, and part then
    // takes it from later.
    EXPECT_EQ(later->opacity, 0.25f);
    EXPECT_EQ(part->opacity, 0.25f);
}

} // namespace
