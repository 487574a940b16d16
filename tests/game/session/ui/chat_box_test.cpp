/*
 * Puts a chat box on a session screen and checks its message list, its filter for malformed text,
 * its input line and its alpha. SetUp builds a new box for each test, so the tests share no lines.
 * Messages go straight in through add_message, while typed text goes through the root and so needs
 * a click on the input first.
 */
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/session/ui/c_ui_element_chat_box.h"

#include "support/session_screen_root.h"
#include "support/ui_key_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

class chat_box_test : public session_screen_root
{
protected:
    void SetUp() override
    {
        session_screen_root::SetUp();
        // The 21 is the code that enter queues in ui.commands.
        box = screen->add_child(ui.ctx, new c_ui_element_chat_box(0.0f, 0.0f, 1.28f, 0.6f, 6, 21));
    }

    std::string sender_of(uint32_t item) const
    {
        // The list hands back its items as a base type, so the cast relies on this box's items
        // being chat messages.
        return static_cast<c_ui_element_chat_box::chat_message*>(box->messages->items.get(item))->sender.c_str();
    }

    c_ui_element_chat_box* box = nullptr;
};

TEST_F(chat_box_test, the_newest_129_lines_stay_and_the_list_shows_the_newest)
{
    // One message more than the list keeps: p0 drops out, so index 0 holds p1 and index 128 holds
    // p129.
    for (int i = 0; i < 130; ++i)
        box->add_message(ui.ctx, mm_string(("p" + std::to_string(i)).c_str()), mm_string("hello there"));

    ASSERT_EQ(box->messages->items.size(), 129u);
    EXPECT_EQ(sender_of(0), "p1");
    EXPECT_EQ(sender_of(128), "p129");
    // Without this the next check could pass as 0 == 0 on a list that fits its box.
    EXPECT_GT(box->messages->max_scroll(), 0.0f);
    EXPECT_FLOAT_EQ(box->messages->target_scroll, box->messages->max_scroll());
    // The removed line is gone from the children too: receiver, track, handle and the lines.
    EXPECT_EQ(box->messages->children.size(), 3u + 129u);
}

TEST_F(chat_box_test, a_line_is_as_tall_as_its_longer_text_and_a_short_list_does_not_scroll)
{
    box->add_message(ui.ctx, mm_string("a"), mm_string("short"));
    // Forty times five characters make 200, enough to wrap, while the sender stays one letter.
    std::string long_text;
    for (int i = 0; i < 40; ++i)
        long_text += "word ";
    box->add_message(ui.ctx, mm_string("b"), mm_string(long_text.c_str()));

    auto* first = static_cast<c_ui_element_chat_box::chat_message*>(box->messages->items.get(0));
    auto* second = static_cast<c_ui_element_chat_box::chat_message*>(box->messages->items.get(1));
    EXPECT_GT(second->height, first->height);
    EXPECT_FLOAT_EQ(second->height, second->message_text->height);
    EXPECT_FLOAT_EQ(second->message_text->x, 0.42f);
    EXPECT_FLOAT_EQ(second->width, 1.28f - 0.02f);
    EXPECT_FLOAT_EQ(box->messages->target_scroll, 0.0f);
}

TEST_F(chat_box_test, a_message_with_malformed_utf8_never_appears)
{
    // In order: a lead byte alone, two bytes UTF-8 does not use, a three-byte sequence cut short,
    // a stray continuation byte and an encoded surrogate.
    const char* bad[] = {"\xC3", "\xFF\xFE", "ab\xE2\x82", "\x80x", "\xED\xA0\x80"};
    for (const char* text : bad)
    {
        // The bad text is tried as sender and then as message, because either one must be enough
        // to drop the line.
        box->add_message(ui.ctx, mm_string(text), mm_string("fine"));
        box->add_message(ui.ctx, mm_string("fine"), mm_string(text));
    }
    EXPECT_EQ(box->messages->items.size(), 0u);

    // Well-formed two- and three-byte sequences pass, so the filter does not simply refuse what
    // lies outside ASCII.
    box->add_message(ui.ctx, mm_string("J\xC3\xBCrgen"),
                     mm_string("gr\xC3\xBC\xC3\x9F"
                               " \xE2\x9C\x93"));
    EXPECT_EQ(box->messages->items.size(), 1u);
}

TEST_F(chat_box_test, typing_through_the_root_takes_exactly_the_allowed_characters)
{
    click_on(*box->input);
    ASSERT_EQ(ui.ctx.captured, box->input->content);
    const ui_key_script keys{ui, platform};

    const std::string allowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _:!$%&^*()-+=/?|\\@#~'\"[].,";
    ASSERT_EQ(allowed.size(), 89u);
    // The loop shows that these 89 distinct characters are taken, so an equal length leaves no
    // room in the widget's list for another.
    EXPECT_EQ(std::strlen(c_ui_element_chat_box::allowed_characters), 89u);
    for (char c : allowed)
        EXPECT_TRUE(keys.code_point(uint8_t(c))) << "refused " << c;
    EXPECT_EQ(std::string(box->input->get_text().c_str()), allowed);

    const uint32_t refused[] = {0xE9, '<', ';', '>', '{', '`', 0x20AC};
    for (uint32_t code_point : refused)
        EXPECT_FALSE(keys.code_point(code_point)) << "took " << code_point;
    EXPECT_EQ(std::string(box->input->get_text().c_str()), allowed);
}

TEST_F(chat_box_test, enter_in_the_input_line_pushes_the_send_code)
{
    click_on(*box->input);
    const ui_key_script keys{ui, platform};
    keys.type("hi");
    // Drops whatever the click and the typing queued, so the code found below comes from enter.
    ui.commands.clear();
    keys.key(key_enter);
    EXPECT_EQ(drained_commands(), std::vector<uint32_t>{21});
}

TEST_F(chat_box_test, the_alpha_reaches_the_background_the_lines_and_the_input)
{
    box->add_message(ui.ctx, mm_string("a"), mm_string("b"));
    box->set_alpha(ui.ctx, 100);
    auto* line = static_cast<c_ui_element_chat_box::chat_message*>(box->messages->items.get(0));
    EXPECT_EQ(line->sender_text->alpha, 100);
    EXPECT_EQ(line->message_text->alpha, 100);
    EXPECT_EQ(box->input->alpha, 100);
    // At alpha 0 the input is hidden outright, not just drawn transparent.
    box->set_alpha(ui.ctx, 0);
    EXPECT_FALSE(box->input->visible);
}

} // namespace
