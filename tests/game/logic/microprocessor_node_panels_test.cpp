/*
 * Checks that edits made in a logic node's property rows reach the node's settings, and how
 * settings outside the offered range come out. A test fills the drawer from one node with show(),
 * changes an edit box or dropdown through its widget, then calls commit() to carry the widgets'
 * contents into the node, whose fields are compared. The builder holds a pointer to the shown
 * node, so that node has to outlive the commits that follow. Row pointers belong to the latest
 * show() and are looked up again after the next one.
 */
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_float.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_clamp.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_equal.h"
#include "game/logic/nodes/composite/c_microprocessor_component_composite_read.h"
#include "game/logic/nodes/composite/c_microprocessor_component_composite_write.h"
#include "game/logic/nodes/composite/c_microprocessor_component_composite_write_large.h"
#include "game/logic/nodes/control/c_microprocessor_component_memory.h"

#include "support/document_text.h"
#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A node's rows in an editor's property drawer: each frame commits every row.
class microprocessor_node_panel : public test_ui_text_root
{
protected:
    void SetUp() override
    {
        test_ui_text_root::SetUp();
        builder.create_drawer(ui);
    }

    void show(c_microprocessor_component_base& node)
    {
        // Without the clear, the rows of the node shown before would stay in front, and the row
        // numbers given to dropdown() would no longer start at 0 for the new node.
        builder.clear(ui.ctx);
        builder.subject = &node;
        node.populate_properties(ui.ctx, builder);
    }

    void commit() { builder.commit_all(platform, ui.ctx, nullptr); }

    // Rows of other kinds are skipped without a placeholder, so a position in the result equals
    // the row number only while the drawer holds nothing but these two kinds.
    std::vector<std::string> labels() const
    {
        std::vector<std::string> out;
        for (c_ui_properties_element* row : builder.rows)
        {
            if (auto* number = dynamic_cast<c_ui_properties_element_text_float*>(row))
                out.push_back(text_of(number->label));
            else if (auto* picker = dynamic_cast<c_ui_properties_element_picker_base*>(row))
                out.push_back(text_of(picker->label));
        }
        return out;
    }

    // The cast needs the exact value type, so a dropdown over another T gives null just as a text
    // row does. Channels that can be -1 are looked up as int32_t, the others as uint32_t.
    template <class T>
    c_ui_element_dropdown_list<T>* dropdown(uint32_t row)
    {
        auto* r = dynamic_cast<c_ui_properties_element_dropdown_list<T>*>(builder.rows.get(row));
        return r != nullptr ? r->picker : nullptr;
    }

    static std::vector<std::string> option_labels(const c_ui_element_dropdown_list_base& list)
    {
        std::vector<std::string> out;
        for (const mm_string& l : list.labels)
            out.push_back(text_of(l));
        return out;
    }

    c_ui_properties_builder builder;
};

using strings = std::vector<std::string>;

// "1" to "32" from `first` on.
strings numbers_from(uint32_t first)
{
    strings out;
    for (uint32_t n = first; n <= 32; ++n)
        out.push_back(std::to_string(n));
    return out;
}

} // namespace

TEST_F(microprocessor_node_panel, number_settings_take_the_typed_text)
{
    c_microprocessor_component_clamp clamp;
    show(clamp);
    EXPECT_EQ(labels(), (strings{"Min Value", "Max Value"}));
    auto* max = dynamic_cast<c_ui_properties_element_text_float*>(builder.rows.get(1));
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(text_of(max->edit_box->get_text()), "1");
    // This changes the edit box alone; the node sees it at the commit. "2.50" shows that the typed
    // text is kept with its trailing zero beside the parsed 2.5.
    max->edit_box->content->set_text(ui.ctx, mm_string("2.50"));
    commit();
    EXPECT_EQ(clamp.max.text(), "2.50");
    EXPECT_EQ(clamp.max.value, 2.5f);

    c_microprocessor_component_memory memory;
    show(memory);
    EXPECT_EQ(labels(), (strings{"Reset Value"}));
    c_microprocessor_component_equal equal;
    show(equal);
    EXPECT_EQ(labels(), (strings{"Epsilon"}));
}

TEST_F(microprocessor_node_panel, channel_dropdowns_set_the_disabled_inputs)
{
    c_microprocessor_component_composite_read_f32 read;
    read.read_channel = 4;
    show(read);
    EXPECT_EQ(labels(), (strings{"Read Channel"}));
    auto* channel = dropdown<int32_t>(0);
    ASSERT_NE(channel, nullptr);
    // Option 0 stands for -1, so option k stands for channel k - 1 and is labelled with k. The
    // stored 4 is therefore the option labelled "5".
    strings expected{"variable (from node)"};
    for (const std::string& n : numbers_from(1))
        expected.push_back(n);
    EXPECT_EQ(option_labels(*channel), expected);
    EXPECT_EQ(channel->get_value(), 4);
    channel->select_index(ui.ctx, 0);
    commit();
    EXPECT_EQ(read.read_channel, -1);
    // With the channel taken from the node, in2 supplies it and has to be enabled; a fixed channel
    // disables it again below.
    EXPECT_FALSE(read.in2.disabled);
    channel->select_index(ui.ctx, 1);
    commit();
    EXPECT_EQ(read.read_channel, 0);
    EXPECT_TRUE(read.in2.disabled);
    // Stored settings beyond the options show as the channel the node uses, so the commits
    // that follow keep reading it.
    read.read_channel = 40;
    show(read);
    commit();
    // 40 is past the last option, so it is held at 31, the channel labelled "32".
    EXPECT_EQ(read.read_channel, 31);

    // A write channel beyond the options shows as its channel.
    c_microprocessor_component_composite_write_bool write;
    write.write_channel = 35;
    show(write);
    EXPECT_EQ(labels(), (strings{"Write Channel"}));
    ASSERT_NE(dropdown<uint32_t>(0), nullptr);
    EXPECT_EQ(option_labels(*dropdown<uint32_t>(0)), numbers_from(1));
    // 35 comes out as 3, the remainder after 32, unlike the read channel's 40, which came out as
    // the last channel.
    EXPECT_EQ(dropdown<uint32_t>(0)->get_value(), 3u);

    c_microprocessor_component_composite_write_f32_large odd;
    odd.offset = 75;
    odd.count = 100;
    show(odd);
    commit();
    // Both settings stop at their last option here: the zero-based offset at 31, the count at 32.
    EXPECT_EQ(odd.offset, 31);
    EXPECT_EQ(odd.count, 32u);

    c_microprocessor_component_composite_write_f32_large large;
    show(large);
    EXPECT_EQ(labels(), (strings{"Start Channel", "Channel Count"}));
    auto* start = dropdown<int32_t>(0);
    auto* count = dropdown<uint32_t>(1);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(count, nullptr);
    expected = {"variable (from node)", "1 (default)"};
    for (const std::string& n : numbers_from(2))
        expected.push_back(n);
    EXPECT_EQ(option_labels(*start), expected);
    EXPECT_EQ(option_labels(*count), numbers_from(1));
    EXPECT_EQ(count->get_value(), 1u);
    EXPECT_TRUE(large.inoff.disabled);
    start->select_index(ui.ctx, 0);
    // The count list has no variable entry and starts at 1, so index 2 means 3 channels, while
    // index 0 of the start list means -1.
    count->select_index(ui.ctx, 2);
    commit();
    EXPECT_EQ(large.offset, -1);
    EXPECT_EQ(large.count, 3u);
    EXPECT_FALSE(large.inoff.disabled);
    // k counts from 1 like the labels: with a count of 3, values[0] to values[2] stay enabled and
    // values[3] to values[31] are disabled.
    for (uint32_t k = 1; k <= 32; ++k)
        EXPECT_EQ(large.values[k - 1].disabled, k > 3) << k;
}
