/*
 * Drives the keypad popup through its own calls and reads back what its widgets hold, with a UI
 * root in place of the game screen. A test opens the popup with show, which takes the labels, the
 * values, a kind number and the address of the button (vehicle, body, voxel). It then types into
 * the boxes, sends a remote change or a waypoint, and ends with submit or cancel. Kind 5 stands
 * for one value and kind 6 for two, and a vehicle id of 0 means that no button is attached.
 * Submitted requests are written to bytes and read again, so the wire form is tested too.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include "support/document_text.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The keypad popup on a UI root without GL, as the game screen holds it.
class button_keypad_input : public widget_root_test
{
protected:
    void SetUp() override
    {
        // The base goes first because the popup is added to the screen it provides.
        widget_root_test::SetUp();
        popup = screen->add_child(ui.ctx, new c_ui_button_keypad_input());
    }

    static std::string text_of(const mm_string& text) { return text.c_str(); }
    std::string box_text(const c_ui_button_keypad_input::input_box& row) const
    {
        return text_of(row.box->get_text());
    }
    void type(c_ui_button_keypad_input::input_box& row, const char* text)
    {
        // Replaces the box's content in one go, without sending key presses.
        row.box->content->set_text(ui.ctx, mm_string(text));
    }

    c_ui_button_keypad_input* popup = nullptr;
};

TEST_F(button_keypad_input, starts_hidden_with_number_boxes)
{
    EXPECT_FALSE(popup->shown);
    // Digits, point and minus are enough for a signed decimal; there is no letter for an exponent.
    EXPECT_STREQ(popup->box_a->box->content->allowed_chars.c_str(), "0123456789.-");
    EXPECT_STREQ(popup->box_b->box->content->allowed_chars.c_str(), "0123456789.-");
    EXPECT_EQ(text_of(popup->title->text_element->text), "BUTTON");
}

// A one-value keypad with empty labels: "SET A" over box A, the information line with the
// default label, box B and the waypoint button hidden.
TEST_F(button_keypad_input, a_one_value_keypad_shows_one_box_and_no_waypoint_button)
{
    // The numbers after the two values are kind 5, vehicle 7, body 2 and the voxel.
    popup->show(ui.ctx, mm_string("Keypad small"), mm_string(), mm_string(), 1.5f, -2.25f, 5, 7, 2, {1, 2, 3});
    EXPECT_TRUE(popup->shown);
    EXPECT_EQ(text_of(popup->title->text_element->text), "KEYPAD SMALL");
    EXPECT_EQ(text_of(popup->box_a->label->text), "SET A");
    EXPECT_EQ(text_of(popup->box_b->label->text), "SET B");
    // An empty label reads "Output A" here but "SET A" over the box, so the two defaults are
    // separate texts.
    EXPECT_EQ(text_of(popup->information->text), "<0>Output A:  <1>1.50");
    EXPECT_EQ(box_text(*popup->box_a), "1.50");
    // Box B is filled even while hidden, which matters because submit sends it as well.
    EXPECT_EQ(box_text(*popup->box_b), "-2.25");
    EXPECT_FALSE(popup->show_box_b);
    // Hiding works by height: the row shrinks to 0 and takes no room in the list.
    EXPECT_EQ(popup->box_b->height, 0.0f);
    EXPECT_GT(popup->box_a->height, 0.0f);
    EXPECT_EQ(popup->vehicle_id, 7u);
    EXPECT_EQ(popup->body_index, 2u);
    EXPECT_EQ(popup->voxel_position.z, 3);

    popup->apply_alpha(ui.ctx, 255);
    // The waypoint button stays at 0 although the popup is drawn at full alpha, since a waypoint
    // needs two boxes.
    EXPECT_EQ(popup->waypoint_button->alpha, 0);
    EXPECT_EQ(popup->cancel_button->alpha, 255);
    EXPECT_EQ(popup->submit_button->alpha, 255);
    // The popup and its backdrop take the laid-out list's size.
    EXPECT_FLOAT_EQ(popup->height, popup->list->height);
    EXPECT_FLOAT_EQ(popup->background->height, popup->list->height + 0.2f);

    // A two-value keypad shows both.
    popup->show(ui.ctx, mm_string("Keypad"), mm_string("depth"), mm_string("heading"), 1.0f, 2.0f, 6, 7, 2,
                {1, 2, 3});
    // The label over a box is put in capitals, while the information line below keeps "depth" as
    // it was given.
    EXPECT_EQ(text_of(popup->box_a->label->text), "DEPTH");
    EXPECT_GT(popup->box_b->height, 0.0f);
    popup->apply_alpha(ui.ctx, 255);
    EXPECT_EQ(popup->waypoint_button->alpha, 255);
    // With two values each one ends in a line break; the one-value text above has none.
    EXPECT_EQ(text_of(popup->information->text), "<0>depth:  <1>1.00<0>\nheading:  <1>2.00\n");
}

TEST_F(button_keypad_input, a_show_without_a_vehicle_only_shows)
{
    // Vehicle id 0 stops show early: the title keeps its starting text and body 2 is not stored.
    popup->show(ui.ctx, mm_string("Keypad"), mm_string("a"), mm_string("b"), 1.0f, 2.0f, 6, 0, 2, {1, 2, 3});
    EXPECT_TRUE(popup->shown);
    EXPECT_EQ(text_of(popup->title->text_element->text), "BUTTON");
    EXPECT_EQ(text_of(popup->information->text), "");
    EXPECT_EQ(popup->body_index, 0u);
}

// Submit sends both boxes, box B too when it is hidden, as the leading number of each text.
TEST_F(button_keypad_input, submit_sends_both_boxes_read_as_their_leading_numbers)
{
    // The negative voxel y checks that the sign survives the trip through the stream.
    popup->show(ui.ctx, mm_string("Keypad"), mm_string(), mm_string(), 0.0f, 0.0f, 5, 7, 2, {1, -2, 3});
    // The trailing letter ends the number, so this reads as 12.5, and the empty box B reads as 0.
    type(*popup->box_a, "12.5x");
    type(*popup->box_b, "");
    c_client_to_server_request_queue sent;
    popup->submit(ui.ctx, sent);
    EXPECT_FALSE(popup->shown);
    // Submitting also detaches the popup from its button by setting the id back to 0.
    EXPECT_EQ(popup->vehicle_id, 0u);

    // Read back as the host receives them.
    c_client_to_server_request_queue received;
    const std::vector<uint8_t> bytes = stream_written([&](mm_stream& stream) { sent.serialise(stream); });
    stream_reading in(bytes);
    received.serialise(in.stream);
    ASSERT_FALSE(in.stream.failed);
    // The count must hold before the loop takes requests 0 and 1.
    ASSERT_EQ(received.requests.size(), 2u);
    const float values[2] = {12.5f, 0.0f};
    for (uint32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        // The kind is asserted first because the static_cast below relies on it.
        ASSERT_EQ(received.requests.get(i)->kind, 11u);
        const auto* request =
            static_cast<const c_client_to_server_request_set_vehicle_button_float_input*>(received.requests.get(i));
        EXPECT_EQ(request->vehicle_id, 7u);
        EXPECT_EQ(request->body_index, 2u);
        EXPECT_EQ(request->voxel_position.y, -2);
        EXPECT_EQ(request->value, values[i]);
        // Index 0 is box A and index 1 is box B, in the order they were queued.
        EXPECT_EQ(request->value_index, i);
    }
}

TEST_F(button_keypad_input, a_remote_change_rewrites_the_information_line_only)
{
    popup->show(ui.ctx, mm_string("Keypad"), mm_string("Depth"), mm_string("Heading"), 1.0f, 2.0f, 6, 7, 2,
                {1, 2, 3});
    // Unsent typing, which the remote change must not overwrite.
    type(*popup->box_a, "7");
    // The empty second label falls back to "Output B" while the first keeps its own text.
    popup->update_info(ui.ctx, mm_string("Depth"), mm_string(""), 3.0f, 4.0f, 6);
    EXPECT_EQ(text_of(popup->information->text), "<0>Depth:  <1>3.00<0>\nOutput B:  <1>4.00\n");
    EXPECT_EQ(box_text(*popup->box_a), "7");
    EXPECT_EQ(box_text(*popup->box_b), "2.00");
    // Kind 2 is neither the one-value nor the two-value kind, so the line reports an invalid
    // button.
    popup->update_info(ui.ctx, mm_string(), mm_string(), 3.0f, 4.0f, 2);
    EXPECT_EQ(text_of(popup->information->text), "<0>[Invalid Button]");
}

TEST_F(button_keypad_input, the_waypoint_fills_the_boxes_and_its_button_follows_the_waypoint)
{
    popup->show(ui.ctx, mm_string("Keypad"), mm_string(), mm_string(), 0.0f, 0.0f, 6, 7, 2, {1, 2, 3});
    // Both are rounded to two decimals: 1234.567 becomes 1234.57, and -0.004 becomes 0 but keeps
    // its minus sign.
    popup->input_waypoint(ui.ctx, 1234.567, -0.004);
    EXPECT_EQ(box_text(*popup->box_a), "1234.57");
    EXPECT_EQ(box_text(*popup->box_b), "-0.00");
    EXPECT_TRUE(popup->shown);

    popup->waypoint_available = false;
    // The flag takes effect in update, which copies it to the button's enabled state in both
    // directions.
    popup->update(platform, ui.ctx);
    EXPECT_FALSE(popup->waypoint_button->enabled);
    popup->waypoint_available = true;
    popup->update(platform, ui.ctx);
    EXPECT_TRUE(popup->waypoint_button->enabled);

    popup->cancel(ui.ctx);
    EXPECT_FALSE(popup->shown);
    EXPECT_EQ(popup->vehicle_id, 0u);
}

} // namespace
