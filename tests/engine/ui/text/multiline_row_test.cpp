/*
 * Puts a multi-line text row and a checkbox row into a properties drawer and checks the row's
 * layout and how the editor's text reaches the bound string. The bound text is set before
 * place_rows, because the editor takes its starting text from it as the row is added. From then on
 * frame plays the owner: it steps the root and then lets both rows commit, after which the bound
 * string is compared with what the editor holds. Typed keys reach the editor through the context's
 * captured element.
 */
#include "engine/ui/text/c_ui_element_editbox_adv.h"
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/text/c_ui_properties_element_text_string_multiline.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_checkbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include "support/ui_key_script.h"
#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A drawer holding a multi-line row and a row below it; the owner's per-frame commit on both.
class multiline_row : public test_ui_text_root
{
protected:
    void SetUp() override
    {
        test_ui_text_root::SetUp();
        drawer = static_cast<c_ui_component_properties_drawer*>(
            ui.add_leaf_child(ui.ctx, new c_ui_component_properties_drawer(0.84f, 1.72f)));
        drawer->shown = true;
    }

    // The bound pointer is set before add_row, since the tests find the editor already filled
    // afterwards, with no frame in between. It may be null.
    void place_rows(mm_string* bound)
    {
        notes = new c_ui_properties_element_text_string_multiline;
        notes->bound = bound;
        notes->label = mm_string("Notes");
        drawer->add_row(ui.ctx, notes);
        below = new c_ui_properties_element_checkbox;
        below->bound = &flag;
        drawer->add_row(ui.ctx, below);
        rows = {notes, below};
    }

    // The commits follow the step within one call, so a single frame is enough for typed keys to
    // show in the bound string.
    void frame()
    {
        step();
        for (c_ui_properties_element* r : rows)
            r->commit_value(platform, ui.ctx, nullptr);
    }

    // The player's keys go to the editor, its caret at the end of the (one-line) text.
    void edit_at_end()
    {
        c_ui_element_editbox_adv_text* editor = notes->editor_box->editor;
        // Capture is set by hand, so both halves are needed: the context's pointer and the
        // editor's own callback.
        ui.ctx.captured = editor;
        editor->on_capture(ui.ctx);
        keys.key(key_end);
    }

    // The row is bound to this member's address, so a test can assign to it behind the row's back.
    mm_string text;
    bool flag = false;
    c_ui_component_properties_drawer* drawer = nullptr;
    c_ui_properties_element_text_string_multiline* notes = nullptr;
    c_ui_properties_element_checkbox* below = nullptr;
    std::vector<c_ui_properties_element*> rows;
    ui_key_script keys{ui, platform};
};

} // namespace

TEST_F(multiline_row, is_as_tall_as_its_editor_box_beside_the_label)
{
    text = mm_string("first line\nsecond line");
    place_rows(&text);
    const c_ui_element_editbox_adv& box = *notes->editor_box;
    EXPECT_FLOAT_EQ(notes->height, 0.42f);
    EXPECT_FLOAT_EQ(box.height, 0.42f);
    EXPECT_FLOAT_EQ(box.x, 0.28f + 0.025f);
    // The box starts at 0.28 + 0.025 = 0.305 and takes the rest of the row's width, so both end at
    // the same right edge.
    EXPECT_FLOAT_EQ(box.width, notes->width - 0.28f - 0.025f);
    EXPECT_FALSE(box.code_mode);
    EXPECT_FALSE(box.read_only);
    EXPECT_STREQ(box.editor->text.c_str(), "first line\nsecond line");
    // The row below starts under the whole box.
    EXPECT_FLOAT_EQ(below->y, -(0.42f + 0.025f));
}

TEST_F(multiline_row, writes_its_editors_text_every_frame)
{
    text = mm_string("first line");
    place_rows(&text);
    frame();
    EXPECT_STREQ(text.c_str(), "first line");

    edit_at_end();
    keys.type("\nsecond");
    frame();
    EXPECT_STREQ(text.c_str(), "first line\nsecond");

    // The editor stays the source: a text changed behind the row is written over.
    text = mm_string("changed elsewhere");
    frame();
    EXPECT_STREQ(text.c_str(), "first line\nsecond");
}

TEST_F(multiline_row, a_text_longer_than_the_editor_holds_is_kept_until_edited)
{
    const std::string longer(5000, 'a');
    text = mm_string(longer.c_str());
    place_rows(&text);
    const uint32_t limit = notes->editor_box->editor->max_length;
    ASSERT_LT(limit, longer.size());
    EXPECT_EQ(notes->editor_box->editor->text.length, limit);
    // Two frames, so that a shortened text written back on a later frame would show up too.
    frame();
    frame();
    EXPECT_STREQ(text.c_str(), longer.c_str());

    // Once the player edits, the row writes what the editor holds.
    edit_at_end();
    keys.key(key_backspace);
    frame();
    // The editor held limit characters and lost one to the backspace; the tail of the 5000 that it
    // never held is gone from the bound text with this commit.
    EXPECT_EQ(text.length, limit - 1);
}

TEST_F(multiline_row, without_a_bound_text_shows_an_empty_editor_and_writes_nothing)
{
    place_rows(nullptr);
    // The commit runs here with a null bound pointer and has to cope with it.
    frame();
    EXPECT_STREQ(notes->editor_box->editor->text.c_str(), "");
}
