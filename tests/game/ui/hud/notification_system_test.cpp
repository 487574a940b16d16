/*
 * Follows notification cards from being added until they leave the stack, and checks what they
 * contain. New cards go to the end of the queue and above the earlier ones; each step then ages,
 * slides and fades them. A card starts to leave only once it has come down to the bottom, so ages
 * are held back for cards that wait above. Reward and research cards run through the same stack
 * but fill their content list with an overview that holds the rows. Expected values mostly come
 * from the measured heights of the cards, because text layout decides those.
 */
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_target.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/ui/hud/c_ui_element_notification.h"
#include "game/ui/hud/c_ui_element_notification_mission_reward_overview.h"
#include "game/ui/hud/c_ui_element_notification_research_complete_overview.h"
#include "game/ui/hud/c_ui_element_notification_system.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/research/research_tree_node.h"

#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class notification_stack : public test_hud_root
{
protected:
    void SetUp() override
    {
        test_hud_root::SetUp();
        stack = screen->add_child(ui.ctx, new c_ui_element_notification_system(-0.05f, 0.52f, 0.7f, 2.0f, 8));
    }

    // Returns the newest card, which sits at the end of the queue. The stack removes cards by
    // itself, so the tests read a card just while it is still in the stack.
    c_ui_element_notification* add(int32_t kind, const char* title = "title", const char* body = "a body text")
    {
        stack->add_notification(ui.ctx, mm_string(title), mm_string(body), kind);
        return stack->cards.get(stack->cards.size() - 1);
    }

    // The title's alpha stands for the whole card, whose parts fade together.
    static uint8_t alpha(const c_ui_element_notification* card) { return card->title_text->alpha; }

    c_ui_element_notification_system* stack = nullptr;
};

TEST_F(notification_stack, cards_added_together_stack_and_slide_in_together)
{
    c_ui_element_notification* first = add(0);
    c_ui_element_notification* second = add(4, "a longer title that wraps onto a second line of the card");
    c_ui_element_notification* third = add(8);
    const float h1 = first->height;
    const float h2 = second->height;
    ASSERT_GT(h1, 0.2f);
    EXPECT_GT(h2, h1) << "the two-line title makes a taller card";
    EXPECT_FLOAT_EQ(first->y, 0.0f);
    // A gap of 0.05 lies between cards, so the third starts at h1 + h2 + 2 * 0.05.
    EXPECT_FLOAT_EQ(second->y, h1 + 0.05f);
    EXPECT_FLOAT_EQ(third->y, h1 + h2 + 0.1f);
    for (const c_ui_element_notification* card : {first, second, third})
    {
        // 0.7 is the width of the stack: a new card waits one full width to the right and stays
        // invisible until the first step.
        EXPECT_FLOAT_EQ(card->x, 0.7f);
        EXPECT_EQ(alpha(card), 0);
        EXPECT_FALSE(card->visible);
    }
    step();
    // The way in takes fifteen steps: 255 / 15 = 17 per step for the alpha, and a fifteenth of the
    // width for x.
    EXPECT_EQ(alpha(first), 17);
    EXPECT_EQ(alpha(third), 17);
    EXPECT_NEAR(third->x, 0.7f * 14.0f / 15.0f, 1e-6f);
    steps(14);
    for (const c_ui_element_notification* card : {first, second, third})
    {
        EXPECT_FLOAT_EQ(card->x, 0.0f);
        EXPECT_EQ(alpha(card), 255);
        EXPECT_TRUE(card->visible);
    }
    // The stack height counts a gap after the top card too, hence three gaps of 0.05 for three
    // cards.
    EXPECT_NEAR(stack->stack_height, h1 + h2 + third->height + 0.15f, 1e-5f);
}

TEST_F(notification_stack, the_oldest_card_leaves_first_and_newer_ones_wait_settled)
{
    c_ui_element_notification* first = add(0);
    steps(5);
    c_ui_element_notification* second = add(7);
    const float h1 = first->height;
    // The first card has already lived 5 steps, so 5 + 481 = 486, the last age at which it is
    // still held.
    steps(481);
    EXPECT_EQ(first->age, 486u);
    EXPECT_EQ(second->age, 481u);
    step();
    // Age 487 is the first step of leaving: the card fades and moves back to the right.
    EXPECT_EQ(first->age, 487u);
    EXPECT_LT(alpha(first), 255);
    EXPECT_GT(first->x, 0.0f);
    // The second card reaches its own end of hold while the first is still leaving.
    while (stack->cards.size() == 2)
    {
        EXPECT_EQ(alpha(second), 255);
        EXPECT_LE(second->age, 486u);
        step();
    }
    ASSERT_EQ(stack->cards.get(0), second);
    // The height of the first card and its gap are taken off as soon as the card is removed, while
    // the second still has to slide down.
    EXPECT_NEAR(stack->stack_height, second->height + 0.05f, 1e-5f);
    EXPECT_EQ(second->age, 486u);
    EXPECT_GT(second->y, 0.01f);
    EXPECT_LT(second->y, h1 + 0.05f) << "it slides down by a fifth of the distance per step";
    // Below 0.01 a card counts as arrived. The slide covers a fraction of the remaining distance
    // per step and so never lands exactly on zero, which is why a threshold is used.
    while (second->y >= 0.01f)
    {
        EXPECT_EQ(alpha(second), 255);
        EXPECT_EQ(second->age, 486u);
        EXPECT_FLOAT_EQ(second->x, 0.0f);
        step();
    }
    EXPECT_EQ(second->age, 487u);
    EXPECT_LT(alpha(second), 255);
    // Leaving mirrors arriving: fifteen more steps are enough for the card to fade out and be
    // removed.
    steps(15);
    EXPECT_TRUE(stack->cards.empty());
    EXPECT_NEAR(stack->stack_height, 0.0f, 1e-5f);
    // A card added after everything left starts at the bottom again.
    EXPECT_NEAR(add(0)->y, 0.0f, 1e-5f);
}

TEST_F(notification_stack, kinds_choose_colour_icon_and_body_alignment)
{
    struct row
    {
        int32_t kind;
        mm_color8 color;
        const char* sprite;
        uint32_t body_anchor;
    };
    // The kinds vary in three ways: colour, icon and alignment of the body. Kinds such as 12 and
    // -1, which have no entry of their own, turn white with an empty sprite name instead of
    // failing.
    const row rows[] = {
        {0, {192, 120, 86, 255}, "missions", 0}, {1, {244, 226, 60, 255}, "missions", 0},
        {2, {220, 0, 0, 255}, "missions", 1},    {3, {220, 0, 0, 255}, "missions", 1},
        {4, {60, 244, 130, 255}, "missions", 1}, {5, {60, 244, 130, 255}, "network", 0},
        {6, {220, 0, 0, 255}, "network", 0},     {8, {192, 120, 86, 255}, "messages", 0},
        {10, {220, 0, 0, 255}, "network", 0},    {12, {255, 255, 255, 255}, "", 0},
        {-1, {255, 255, 255, 255}, "", 0},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.kind);
        const c_ui_element_notification* card = add(r.kind, "Mission text");
        // Titles are turned to upper case by the card, so callers can pass normal text.
        EXPECT_STREQ(card->title_text->text.c_str(), "MISSION TEXT");
        const mm_color8 title = card->title_text->color;
        EXPECT_EQ(math_color8_to_u32(title), math_color8_to_u32(r.color));
        EXPECT_STREQ(card->icon->sprite_name.c_str(), r.sprite);
        EXPECT_EQ(math_color8_to_u32(card->icon->color), math_color8_to_u32(r.color));
        EXPECT_EQ(math_color8_to_u32(card->icon->background_color), math_color8_to_u32(r.color));
        EXPECT_EQ(card->icon->style, uint32_t(c_ui_element_circle::style_ring));
        EXPECT_EQ(card->body_text->text_anchor, r.body_anchor);
    }
}

// One call of the listener: the kind it was given and the number of cards in the stack at that
// moment.
struct heard_kind
{
    int32_t kind;
    uint32_t cards;
};

TEST_F(notification_stack, listener_hears_each_add_after_the_card_is_in_the_stack)
{
    // The listener has no captures and gets its state through the data pointer, so the stack and
    // the record travel together in this pair.
    std::pair<c_ui_element_notification_system*, std::vector<heard_kind>> heard{stack, {}};
    stack->set_listener(
        [](int32_t kind, void* data) {
            auto* h = static_cast<std::pair<c_ui_element_notification_system*, std::vector<heard_kind>>*>(data);
            // The size is read inside the call. A listener that ran before the card was stored
            // would record 0 for the first add.
            h->second.push_back({kind, h->first->cards.size()});
        },
        &heard);
    // Reward and research cards have calls of their own and report as kinds 9 and 11. An empty
    // list or a null node still gives a card with its title.
    stack->add_reward_notification(ui.ctx, mm_queue<mission_reward_record>());
    stack->add_research_notification(ui.ctx, nullptr);
    add(6);
    ASSERT_EQ(heard.second.size(), 3u);
    EXPECT_EQ(heard.second[0].kind, 9);
    EXPECT_EQ(heard.second[0].cards, 1u);
    EXPECT_EQ(heard.second[1].kind, 11);
    EXPECT_EQ(heard.second[1].cards, 2u);
    EXPECT_EQ(heard.second[2].kind, 6);
    EXPECT_STREQ(stack->cards.get(0)->title_text->text.c_str(), "REWARD RECEIVED");
    EXPECT_STREQ(stack->cards.get(1)->title_text->text.c_str(), "RESEARCH COMPLETE");
}

TEST_F(notification_stack, a_flood_of_cards_keeps_the_newest_sixteen)
{
    c_ui_element_notification* oldest = add(8, "first");
    // Starts at 1 because the oldest card already counts, so the stack is exactly full after the
    // loop.
    for (uint32_t i = 1; i < c_ui_element_notification_system::max_cards; ++i)
        add(8);
    const float full_height = stack->stack_height;
    const uint32_t children_before = stack->children.size();
    c_ui_element_notification* newest = add(8, "seventeenth");
    EXPECT_EQ(stack->cards.size(), c_ui_element_notification_system::max_cards);
    // The dropped card has to leave the children as well as the queue, or elements would pile up
    // unseen.
    EXPECT_EQ(stack->children.size(), children_before);
    // The pointer to the old card is just compared here and not followed, since the card has left
    // the stack.
    EXPECT_NE(stack->cards.get(0), oldest);
    EXPECT_NEAR(stack->stack_height, full_height, 1e-4f) << "cards of one text are of one height";
    // The newest card has to sit on top of the others after the drop, its own height and one gap
    // below the full height.
    EXPECT_NEAR(newest->y, full_height - newest->height - 0.05f, 1e-4f);
}

// Rewards and research as the card's content.
class notification_overviews : public notification_stack
{
protected:
    // The rows of the card's overview.
    static std::vector<c_ui_element_notification::mission_reward_overview::reward*> reward_rows(
        const c_ui_element_notification& card)
    {
        std::vector<c_ui_element_notification::mission_reward_overview::reward*> rows;
        // The overview is the first item of the card's content list. The casts are unchecked, so
        // this helper is for cards made by add_reward_notification with at least one reward.
        auto* overview =
            static_cast<c_ui_element_notification::mission_reward_overview*>(card.content_list->items.get(0));
        for (c_ui_element_composite_ext* item : overview->content_list->items)
            rows.push_back(static_cast<c_ui_element_notification::mission_reward_overview::reward*>(item));
        return rows;
    }
};

TEST_F(notification_overviews, a_reward_list_shows_cash_points_and_a_blueprint_in_order)
{
    component_definition block;
    block.file_name = mm_string("test_block");
    mm_resource_target preview(128, 128, 4, 0, "preview");
    // A small stand for the block's loaded preview: with a target present the row shows that
    // picture, without one it would have nothing to draw.
    auto* preview_object = new c_resource_object_target;
    preview_object->target = &preview;
    block.icon_target.object = preview_object;

    // Kind 1 is cash, 2 is research points and 0 a blueprint. The last two records cover a
    // blueprint without a definition and a kind that is not known.
    mm_queue<mission_reward_record> rewards;
    rewards.push_back({1, mm_string("cash"), 2500, nullptr});
    rewards.push_back({2, mm_string("points"), 10, nullptr});
    rewards.push_back({0, mm_string("blueprint"), 0, &block});
    rewards.push_back({0, mm_string("lost blueprint"), 0, nullptr});
    rewards.push_back({7, mm_string("odd"), 40, nullptr});
    stack->add_reward_notification(ui.ctx, rewards);
    EXPECT_EQ(rewards.size(), 5u) << "the caller's list is left alone";
    const c_ui_element_notification& card = *stack->cards.get(0);
    // The card empties its own list once the rows are built, while the caller's queue keeps its
    // five records.
    EXPECT_TRUE(card.rewards.empty());
    const auto rows = reward_rows(card);
    ASSERT_EQ(rows.size(), 5u);

    struct expected
    {
        std::string value;
        std::string label;
        mm_color8 color;
        const char* icon;
        bool image;
    };
    // A blueprint with a definition shows the preview image in place of an icon. Without one it
    // falls back to the blueprint sprite. The unknown kind 7 is written as cash but gets neither
    // icon nor image.
    const expected table[] = {
        {"$2500", "CASH", {60, 244, 130, 255}, "money", false},
        {"10", "RESEARCH POINTS", {244, 60, 160, 255}, "research", false},
        {block.get_display_name().to_upper().c_str(), "BLUEPRINT", {192, 120, 86, 255}, nullptr, true},
        {"Unknown Component", "BLUEPRINT", {192, 120, 86, 255}, "blueprint", false},
        {"$40", "CASH", {60, 244, 130, 255}, nullptr, false},
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& parts = rows[i]->parts;
        EXPECT_EQ(parts.value_text->text.c_str(), table[i].value);
        EXPECT_EQ(parts.label_text->text.c_str(), table[i].label);
        EXPECT_EQ(math_color8_to_u32(parts.label_text->color), math_color8_to_u32(table[i].color));
        EXPECT_EQ(math_color8_to_u32(parts.circle->color), math_color8_to_u32(mm_color8{82, 81, 79, 255}));
        // Asserted before the sprite name is compared, so a missing icon ends the test instead of
        // following a null pointer.
        ASSERT_EQ(parts.icon != nullptr, table[i].icon != nullptr);
        if (parts.icon != nullptr)
        {
            EXPECT_STREQ(parts.icon->sprite_name.c_str(), table[i].icon);
            EXPECT_EQ(math_color8_to_u32(parts.icon->color), math_color8_to_u32(table[i].color));
        }
        ASSERT_EQ(parts.image != nullptr, table[i].image);
        if (parts.image != nullptr)
        {
            // The image uses the block's own render target and not a copy.
            EXPECT_EQ(parts.image->render_texture, &preview);
        }
    }
    EXPECT_LT(rows[0]->y, 0.0f + 1e-6f);
    EXPECT_LT(rows[1]->y, rows[0]->y) << "rows stack downward in the given order";

    // The card fades every part of every row with it, the coloured label included.
    steps(3);
    for (const auto* row : rows)
    {
        EXPECT_EQ(row->parts.label_text->alpha, card.title_text->alpha);
        EXPECT_EQ(row->parts.circle->alpha, card.title_text->alpha);
    }
    // Three steps of the fifteen-step fade: 3 * 17 = 51.
    EXPECT_EQ(card.title_text->alpha, 51);

    // The definition outlives this object until the end of the test, so its pointer is cleared
    // before the delete.
    block.icon_target.object = nullptr;
    delete preview_object;
}

TEST_F(notification_overviews, an_empty_reward_list_and_a_missing_node_add_no_height)
{
    stack->add_reward_notification(ui.ctx, mm_queue<mission_reward_record>());
    stack->add_research_notification(ui.ctx, nullptr);
    const c_ui_element_notification& rewards = *stack->cards.get(0);
    const c_ui_element_notification& research = *stack->cards.get(1);
    EXPECT_FLOAT_EQ(rewards.content_list->height, 0.0f);
    EXPECT_FLOAT_EQ(research.content_list->height, 0.0f);
    // Both cards are left with a title and body alone, so their heights agree.
    EXPECT_NEAR(rewards.height, research.height, 1e-6f);
}

TEST_F(notification_overviews, a_research_card_names_the_node_with_its_badge)
{
    // The queue owns the nodes that the add calls create, while root is a plain local. The
    // pointers below stay usable as long as the queue lives.
    mm_queue_owned<research_tree_node> nodes;
    research_tree_node root;
    research_tree_node* technology = root.add_technology(nodes, 3, mm_string("Hydraulics"), mm_string("tech_pump"), 5);
    component_definition block;
    block.file_name = mm_string("pump_block");
    technology->add_component(nodes, mm_string("pump_block"));
    // The new component node is fetched as the last entry of the queue, so nothing may be added
    // between the two lines.
    research_tree_node* component = nodes.get(nodes.size() - 1);
    // The definition is linked by hand, since the node was created from a file name alone.
    component->definition = &block;

    stack->add_research_notification(ui.ctx, technology);
    stack->add_research_notification(ui.ctx, component);
    const c_ui_element_notification* cards[] = {stack->cards.get(0), stack->cards.get(1)};
    for (const c_ui_element_notification* card : cards)
    {
        EXPECT_GT(card->content_list->height, 0.1f);
    }
    // Goes from the card to its overview and from there to the single row, again by unchecked
    // casts. The height check above fails first if the content is empty.
    const auto row_of = [](const c_ui_element_notification* card) {
        auto* overview =
            static_cast<c_ui_element_notification::research_complete_overview*>(card->content_list->items.get(0));
        return static_cast<c_ui_element_notification::research_complete_overview::research_icon*>(
            overview->content_list->items.get(0));
    };
    const auto& tech = row_of(cards[0])->parts;
    EXPECT_STREQ(tech.value_text->text.c_str(), technology->get_display_text().c_str());
    EXPECT_STREQ(tech.label_text->text.c_str(), "RESEARCH");
    ASSERT_NE(tech.icon, nullptr);
    EXPECT_STREQ(tech.icon->sprite_name.c_str(), "tech_pump");
    // A row has either an icon or an image: the technology shows its named sprite, the component
    // the picture of its block.
    EXPECT_EQ(tech.image, nullptr);
    const auto& blueprint = row_of(cards[1])->parts;
    EXPECT_STREQ(blueprint.label_text->text.c_str(), "BLUEPRINT");
    EXPECT_EQ(blueprint.icon, nullptr);
    EXPECT_NE(blueprint.image, nullptr);
}

} // namespace
