/*
 * Drives the property rows through a simulated pointer and keyboard, with no window, and checks
 * what they show and what they commit. A test adds rows in rebuild(), which lays them out and
 * reads the bound values; clicks and keys then queue events on the overlay, and handle() drains
 * that queue into the builder and reads the values again. Nothing is committed until handle()
 * runs, so expectations come after it. Callbacks either store into the bound value, so that the
 * next read shows the change, or just record the call.
 */
#include "engine/platform/mm_file_chooser.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object.h"

#include "support/dev_ui_pointer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// What the rows' callbacks received, as text.
struct panel_calls
{
    std::vector<std::string> seen;
};

std::string panel_text(const mm_string& s)
{
    // The length is passed on, so the result does not depend on where a terminating zero stands.
    return std::string(s.c_str(), s.length);
}

void panel_on_f32(void* user, float v)
{
    // std::to_string prints a float with six decimals, so 3 is recorded as "f32 3.000000".
    static_cast<panel_calls*>(user)->seen.push_back("f32 " + std::to_string(v));
}

// The tests pass the same float as bound value and as user pointer, so a commit is what the next
// read_values picks up.
void panel_store_f32(void* user, float v)
{
    *static_cast<float*>(user) = v;
}

void panel_on_u32(void* user, uint32_t v)
{
    static_cast<panel_calls*>(user)->seen.push_back(std::to_string(v));
}

// user must point to three floats; all three are stored, including the two whose boxes were not
// edited.
void panel_on_xyz(void* user, float x, float y, float z)
{
    float* v = static_cast<float*>(user);
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

void panel_on_xyz_f64(void* user, double x, double y, double z)
{
    double* v = static_cast<double*>(user);
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

void panel_on_rotation(void* user, const mm_mat3& r)
{
    *static_cast<mm_mat3*>(user) = r;
}

// The bit index is recorded as the row passes it, before any reduction to a 32-bit word: a row
// made with 33 reports 33.
void panel_on_flag(void* user, uint32_t bit, bool value)
{
    static_cast<panel_calls*>(user)->seen.push_back("flag " + std::to_string(bit) + (value ? " on" : " off"));
}

void panel_on_file(void* user, const mm_string& path)
{
    static_cast<panel_calls*>(user)->seen.push_back(panel_text(path));
}

// The setter appends to set and leaves current alone, so a step back followed by a step forward
// both start from the same value.
struct panel_mode_state
{
    int32_t current = 0;
    std::vector<int32_t> set;
};

void panel_mode_get(void* user, int32_t* out)
{
    *out = static_cast<panel_mode_state*>(user)->current;
}

void panel_mode_set(void* user, int32_t v)
{
    static_cast<panel_mode_state*>(user)->set.push_back(v);
}

// A chooser that keeps the request and answers when the test says.
class panel_scripted_chooser : public mm_file_chooser
{
public:
    void open(const mm_string& initial_folder, const mm_string& filter, callback_t cb, void* u) override
    {
        // Nothing is answered here; the request stays pending until answer() or a matching
        // cancel(). A second open replaces the first, as there is room for one request.
        folder = panel_text(initial_folder);
        pattern = panel_text(filter);
        callback = cb;
        user = u;
    }
    void cancel(void* u) override
    {
        // The user pointer identifies the request, so a cancel from somebody else leaves the
        // pending one in place.
        if (u == user)
            callback = nullptr;
    }
    void answer(const char* path)
    {
        // The callback is taken out before it is called, so a callback that opens the chooser
        // again does not have its new request wiped. The string it receives is a local and lasts
        // just for the call.
        callback_t cb = callback;
        callback = nullptr;
        const mm_string chosen(path);
        if (cb != nullptr)
            cb(user, path != nullptr ? &chosen : nullptr);
    }

    std::string folder;
    std::string pattern;
    callback_t callback = nullptr;
    void* user = nullptr;
};

// A panel on a real overlay as the tile editor holds it: each handled event is the
// overlay's queue drained into handle_event for the panel's id.
class properties_panel : public testing::Test
{
protected:
    void SetUp() override { builder.create_panel(root, c_properties_element_container::tile_editor_event_id); }

    template <class fn_t>
    void rebuild(fn_t&& add_rows)
    {
        // The order matters: old rows go first, the new ones are added, the layout places them,
        // and read_values then fills their boxes. The panel itself stays the same from one rebuild
        // to the next.
        builder.clear();
        add_rows(builder);
        builder.layout_panel();
        builder.read_values();
    }

    // The owner's command handling, then its fixed update.
    void handle()
    {
        // Events with another id are skipped here and dropped by the clear below. Without that
        // clear, the next handle() would act on the same clicks again.
        for (uint32_t id : root.events)
        {
            if (id == uint32_t(builder.event_id))
            {
                EXPECT_FALSE(builder.handle_event());
            }
        }
        root.events.clear();
        // Reading after the events lets the boxes show what the callbacks have just stored.
        builder.read_values();
    }

    template <class row_t>
    row_t* row(uint32_t index)
    {
        // The cast gives null when the row at this index is of another type, so index and type
        // must both match the order in which the test added its rows.
        return dynamic_cast<row_t*>(builder.rows.get(index));
    }

    // Focus a box, type, Enter, handle.
    void enter_text(mm_dev_ui_item_editbox* box, const std::string& text)
    {
        // A failed ASSERT leaves this helper but not the calling test, which then goes on to its
        // own expectations.
        ASSERT_TRUE(pointer.click(box));
        pointer.type(text);
        pointer.key(key_enter);
        handle();
    }

    // The overlay is declared first because the pointer is constructed on it.
    mm_dev_ui root;
    dev_ui_pointer pointer{root, 1280, 720};
    // After the overlay, so its rows leave the panel before the overlay goes.
    c_properties_element_container builder;
};

} // namespace

TEST_F(properties_panel, enter_commits_and_keeps_editing_and_a_click_elsewhere_discards)
{
    float bound = 1.0f;
    float other = 4.0f;
    rebuild([&](c_properties_element_container& b) {
        b.add_f32(mm_string("mass"), &bound, panel_store_f32, &bound);
        b.add_f32(mm_string("drag"), &other, panel_store_f32, &other);
    });
    auto* f32 = row<c_properties_element_f32>(0);
    EXPECT_EQ(panel_text(f32->box.item->text), "1.00");

    ASSERT_TRUE(pointer.click(f32->box.item));
    EXPECT_EQ(panel_text(f32->box.item->text), "");
    pointer.type("2.5");
    pointer.key(key_enter);
    handle();
    EXPECT_EQ(bound, 2.5f);
    EXPECT_TRUE(f32->box.item->editing);
    // While the box is being edited, read_values leaves the typed text alone: it stays "2.5". Once
    // the focus is lost below, the bound value is shown with two decimals, as "2.50".
    EXPECT_EQ(panel_text(f32->box.item->text), "2.5");

    pointer.type("9");
    pointer.click_nowhere();
    handle();
    EXPECT_EQ(bound, 2.5f);
    EXPECT_FALSE(f32->box.item->editing);
    EXPECT_EQ(panel_text(f32->box.item->text), "2.50");

    // Going straight from one box into another: the first box's lost focus is handled while
    // the second, just emptied, is being typed into; neither commits.
    ASSERT_TRUE(pointer.click(f32->box.item));
    pointer.type("8");
    ASSERT_TRUE(pointer.click(row<c_properties_element_f32>(1)->box.item));
    handle();
    EXPECT_EQ(bound, 2.5f);
    EXPECT_EQ(other, 4.0f);
}

TEST_F(properties_panel, integer_text_has_a_defined_value_for_any_input)
{
    panel_calls calls;
    rebuild([&](c_properties_element_container& b) { b.add_u32(mm_string("count"), nullptr, panel_on_u32, &calls); });
    auto* u32 = row<c_properties_element_u32>(0);
    EXPECT_EQ(panel_text(u32->box.item->text), "0");
    // The number is cut to its low 32 bits: 99999999999 less 23 times 4294967296 is 1215752191,
    // and -1 becomes 4294967295. The two very long inputs match a clamp to the signed 64-bit
    // limits first, whose low halves are all ones and all zeros. Text without digits gives 0, and
    // reading stops at the first other character, as in "12x".
    const std::pair<const char*, const char*> cases[] = {
        {"-1", "4294967295"},
        {"99999999999", "1215752191"},
        {"99999999999999999999999", "4294967295"},
        {"-99999999999999999999999", "0"},
        {"abc", "0"},
        {"", "0"},
        {"12x", "12"},
    };
    for (const auto& c : cases)
    {
        calls.seen.clear();
        enter_text(u32->box.item, c.first);
        // Exactly one call is expected for each Enter, even for empty or unreadable text, which
        // commits 0.
        EXPECT_EQ(calls.seen, std::vector<std::string>{c.second}) << c.first;
    }
}

TEST_F(properties_panel, vector_rows_commit_one_box_at_float_precision_and_copy_and_paste_across_a_clear)
{
    double position[3] = {1.0, 2.0, 3.0};
    float first[3] = {4.0f, 5.0f, 6.0f};
    float second[3] = {0.0f, 0.0f, 0.0f};
    rebuild([&](c_properties_element_container& b) {
        b.add_xyz_f64(mm_string("position"), position, panel_on_xyz_f64, position);
        b.add_xyz(mm_string("a"), first, panel_on_xyz, first);
        b.add_xyz(mm_string("b"), second, panel_on_xyz, second);
    });
    auto* f64 = row<c_properties_element_xyz_f64>(0);
    EXPECT_EQ(panel_text(f64->boxes[2].item->text), "3.00");
    enter_text(f64->boxes[1].item, "12345.678");
    EXPECT_EQ(position[0], 1.0);
    // The typed text passes through a float on its way to the double: 12345.678 arrives as
    // 12345.677734375. Comparing with the plain double literal would fail.
    EXPECT_EQ(position[1], double(12345.678f));
    EXPECT_EQ(position[2], 3.0);

    // Button 0 copies and button 1 pastes. The paste commits through the row's callback at once,
    // with no Enter.
    ASSERT_TRUE(pointer.click(row<c_properties_element_xyz>(1)->copy_and_paste[0].item));
    handle();
    ASSERT_TRUE(pointer.click(row<c_properties_element_xyz>(2)->copy_and_paste[1].item));
    handle();
    EXPECT_EQ(std::vector<float>(second, second + 3), (std::vector<float>{4.0f, 5.0f, 6.0f}));

    // The clipboard outlives the rows: copy, rebuild for another value, paste.
    first[0] = 7.0f;
    // The 7 was written straight into the array with no read_values since, so the box was last
    // filled from 4. The pasted 7 shows that the copy takes the bound value and not the older
    // text.
    ASSERT_TRUE(pointer.click(row<c_properties_element_xyz>(1)->copy_and_paste[0].item));
    handle();
    float other[3] = {0.0f, 0.0f, 0.0f};
    rebuild([&](c_properties_element_container& b) { b.add_xyz(mm_string("c"), other, panel_on_xyz, other); });
    ASSERT_TRUE(pointer.click(row<c_properties_element_xyz>(0)->copy_and_paste[1].item));
    handle();
    EXPECT_EQ(std::vector<float>(other, other + 3), (std::vector<float>{7.0f, 5.0f, 6.0f}));
    EXPECT_EQ(panel_text(row<c_properties_element_xyz>(0)->boxes[0].item->text), "7.00");
}

TEST_F(properties_panel, multi_value_rows_commit_the_edited_box_with_the_others_as_bound_or_default)
{
    panel_calls calls;
    int32_t cell[3] = {1, 2, 3};
    rebuild([&](c_properties_element_container& b) {
        // With nothing bound, the channels default to 1. Typing 0.5 into the second box therefore
        // commits 1, 0.5, 1, 1.
        b.add_rgba(mm_string("colour"), nullptr,
                   [](void* u, float r, float g, float bl, float a) {
                       static_cast<panel_calls*>(u)->seen.push_back(std::to_string(r) + " " + std::to_string(g) + " " +
                                                                    std::to_string(bl) + " " + std::to_string(a));
                   },
                   &calls);
        b.add_xyz_s32(mm_string("cell"), cell,
                      [](void* u, int32_t x, int32_t y, int32_t z) {
                          static_cast<panel_calls*>(u)->seen.push_back(std::to_string(x) + " " + std::to_string(y) +
                                                                       " " + std::to_string(z));
                      },
                      &calls);
    });
    auto* rgba = row<c_properties_element_rgba>(0);
    EXPECT_EQ(panel_text(rgba->boxes[3].item->text), "1.00");
    enter_text(rgba->boxes[1].item, "0.5");
    enter_text(row<c_properties_element_xyz_s32>(1)->boxes[2].item, "-7");
    // Two entries mean one commit for each Enter; moving from the colour box to the cell box adds
    // none. The cell callback does not store, so its other two numbers come from the bound 1 and
    // 2.
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"1.000000 0.500000 1.000000 1.000000", "1 2 -7"}));
}

TEST_F(properties_panel, string_rows_paste_the_copied_text_into_their_box_and_commit_it)
{
    mm_string a("alpha");
    mm_string b;
    rebuild([&](c_properties_element_container& c) {
        c.add_string(mm_string("a"), &a, [](void* u, const mm_string& t) { *static_cast<mm_string*>(u) = t; }, &a);
        c.add_string(mm_string("b"), &b, [](void* u, const mm_string& t) { *static_cast<mm_string*>(u) = t; }, &b);
    });
    ASSERT_TRUE(pointer.click(row<c_properties_element_string>(0)->copy_and_paste[0].item));
    handle();
    // The target string starts empty, and the click alone must commit: no key is pressed in this
    // test.
    ASSERT_TRUE(pointer.click(row<c_properties_element_string>(1)->copy_and_paste[1].item));
    handle();
    EXPECT_EQ(panel_text(b), "alpha");
    EXPECT_EQ(panel_text(row<c_properties_element_string>(1)->box.item->text), "alpha");
}

TEST_F(properties_panel, a_mode_row_steps_with_wrapping_and_from_an_unmatched_value_to_the_first_option)
{
    panel_mode_state state;
    c_properties_element_mode* mode = nullptr;
    rebuild([&](c_properties_element_container& b) {
        // The options are added inside the rebuild, before the layout and the first read, so the
        // row already knows its labels when it is first shown. The pointer is good until the rows
        // are next cleared.
        mode = b.add_mode(mm_string("behavior"), panel_mode_get, panel_mode_set, &state);
        mode->add_option(4, mm_string("play once"));
        mode->add_option(7, mm_string("loop"));
        mode->add_option(9, mm_string("ping pong"));
    });
    struct step_case
    {
        int32_t current;
        const char* shown;
        int32_t after_prev;
        int32_t after_next;
    };
    // The options are 4, 7 and 9 in that order. Back from 4 wraps to 9, and forward from 9 wraps
    // to 4. The value 5 matches none, so the first label is shown and both directions lead to 4.
    const step_case cases[] = {
        {4, "behavior: play once", 9, 7},
        {9, "behavior: ping pong", 7, 4},
        {5, "behavior: play once", 4, 4},
    };
    for (const step_case& c : cases)
    {
        state.current = c.current;
        state.set.clear();
        // The state was changed behind the row's back, so its label is stale until the values are
        // read again.
        builder.read_values();
        EXPECT_EQ(panel_text(mode->text->text), c.shown);
        ASSERT_TRUE(pointer.click(mode->steps[0].item));
        handle();
        ASSERT_TRUE(pointer.click(mode->steps[1].item));
        handle();
        EXPECT_EQ(state.set, (std::vector<int32_t>{c.after_prev, c.after_next})) << c.current;
    }
}

TEST_F(properties_panel, a_rotation_box_turns_the_bound_rotation_about_the_world_axis)
{
    mm_mat4_f64 transform;
    mm_mat3 tilt;
    math_mat3_rotation_x(tilt, 0.5f);
    // The 4x4 matrix steps by 4 per column and the 3x3 by 3, so column 1, row 2 goes from index 5
    // to index 6.
    for (int column = 0; column < 3; ++column)
        for (int r = 0; r < 3; ++r)
            transform.m[column * 4 + r] = double(tilt.m[column * 3 + r]);
    mm_mat3 received;
    // Starting from zeros makes a callback that did not come show up as a mismatch.
    math_mat3_scale_uniform(received, 0.0f);
    rebuild([&](c_properties_element_container& b) {
        b.add_rotation_f64(mm_string("rotation"), &transform, panel_on_rotation, &received);
    });
    auto* rotation = row<c_properties_element_rotation_f64>(0);
    enter_text(rotation->boxes[1].item, "90");
    mm_mat3 turn;
    math_mat3_rotation_y(turn, 90.0f * 3.1415927f / 180.0f);
    // The turn stands on the left, so it is applied after the tilt, about the world's y axis; the
    // other order would turn about the tilted axis. The angle is converted to radians in float,
    // and the results are compared exactly.
    const mm_mat3 expected = math_mat3_mul(turn, tilt);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(received.m[i], expected.m[i]) << i;

    pointer.click_nowhere();
    handle();
    // A rotation box shows no stored angle: what is typed is a turn to add, so the box is empty
    // again after losing focus.
    EXPECT_EQ(panel_text(rotation->boxes[1].item->text), "");

    // Reset commits a default matrix whatever is bound. The bound transform still holds the tilt
    // here, as the callback writes elsewhere.
    ASSERT_TRUE(pointer.click(rotation->reset.item));
    handle();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(received.m[i], mm_mat3{}.m[i]) << i;
}

TEST_F(properties_panel, a_button_acts_only_when_it_raised_the_event_itself)
{
    uint32_t flags = 0;
    panel_calls calls;
    rebuild([&](c_properties_element_container& b) {
        b.add_f32(mm_string("mass"), nullptr, panel_on_f32, &calls);
        b.add_flag(mm_string("halloween only"), &flags, 33, panel_on_flag, &calls);
    });
    auto* flag = row<c_properties_element_flag>(1);
    ASSERT_TRUE(pointer.click(row<c_properties_element_f32>(0)->box.item));
    pointer.type("3");
    // The pointer rests on the toggle while Enter goes to the focused box. The event carries the
    // panel's shared id, so being under the pointer must not be enough for the toggle to act.
    ASSERT_TRUE(pointer.point_at(flag->toggle.item));
    pointer.key(key_enter);
    handle();
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(calls.seen, std::vector<std::string>{"f32 3.000000"});

    // A click on the toggle flips the bit (index modulo 32); the box's lost focus commits nothing.
    calls.seen.clear();
    ASSERT_TRUE(pointer.click(flag->toggle.item));
    handle();
    // Index 33 modulo 32 is bit 1, which is worth 2. The callback just records, so the row itself
    // has changed the bound word.
    EXPECT_EQ(flags, 2u);
    EXPECT_EQ(calls.seen, std::vector<std::string>{"flag 33 on"});
    EXPECT_EQ(static_cast<mm_dev_ui_item_button_toggle*>(flag->toggle.item)->on, 1);

    // A press released away from a button is no click.
    calls.seen.clear();
    rebuild([&](c_properties_element_container& b) {
        b.add_prev_next(mm_string("page"), mm_string("<"), mm_string(">"),
                        [](void* u, int32_t d) { static_cast<panel_calls*>(u)->seen.push_back(std::to_string(d)); },
                        &calls);
    });
    auto* pages = row<c_properties_element_prev_next>(0);
    ASSERT_TRUE(pointer.point_at(pages->buttons[1].item));
    pointer.press();
    pointer.point_at_pixel(1, 1);
    pointer.release();
    handle();
    ASSERT_TRUE(pointer.click(pages->buttons[1].item));
    handle();
    // The press that was dragged away adds nothing, so the single 1 comes from the full click on
    // the second button.
    EXPECT_EQ(calls.seen, std::vector<std::string>{"1"});
}

TEST_F(properties_panel, a_chosen_file_is_kept_relative_to_the_rom_folder)
{
    panel_scripted_chooser chooser;
    file_chooser_register(&chooser);
    mm_string sound("old.ogg");
    panel_calls calls;
    rebuild([&](c_properties_element_container& b) { b.add_file(mm_string("sound"), &sound, panel_on_file, &calls); });
    auto* file = row<c_properties_element_file>(0);
    EXPECT_EQ(panel_text(file->value_text->text), "old.ogg");
    // The kept part is what follows a folder named exactly "rom", with backslashes turned into
    // slashes. "promo" contains the letters but does not count, and "/home/rom" has nothing after
    // the folder. Those paths and a null answer, which stands for no choice, make no call.
    const std::pair<const char*, const char*> cases[] = {
        {"/games/tide/rom/data\\audio\\x.ogg", "data/audio/x.ogg"},
        {"/home/promo/game/rom/data/x.ogg", "data/x.ogg"},
        {"C:\\rom\\y.ogg", "y.ogg"},
        {"/home/promo/data/x.ogg", nullptr},
        {"/home/rom", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        calls.seen.clear();
        ASSERT_TRUE(pointer.click(file->browse.item));
        // The chooser is opened while the click is handled, so there is no request to answer
        // before this.
        handle();
        EXPECT_EQ(chooser.folder, "rom");
        EXPECT_EQ(chooser.pattern, "*.*");
        ASSERT_NE(chooser.callback, nullptr);
        chooser.answer(c.first);
        if (c.second == nullptr)
            EXPECT_TRUE(calls.seen.empty()) << (c.first ? c.first : "none");
        else
            EXPECT_EQ(calls.seen, std::vector<std::string>{c.second});
    }
    // The callback stores nothing, so the row has kept the path itself. The three refused answers
    // that came after "y.ogg" left it as it was.
    EXPECT_EQ(panel_text(file->value_text->text), "y.ogg");

    // A row that goes while its choice is open is never called back.
    ASSERT_TRUE(pointer.click(file->browse.item));
    handle();
    builder.clear();
    EXPECT_EQ(chooser.callback, nullptr);
    // The chooser is a local of this test, so its registration is removed before it goes out of
    // scope.
    file_chooser_register(nullptr);
}

TEST_F(properties_panel, the_base_rows_store_typed_ids_lower_cased)
{
    c_scene_object object;
    object.seasonal_flags = 2;
    rebuild([&](c_properties_element_container& b) { object.populate_properties(b); });
    // Later lines pick rows by number and use them without a null check, so a different count ends
    // the test here.
    ASSERT_EQ(builder.rows.size(), 7u);
    auto* name = row<c_properties_element_string>(0);
    // Just the ASCII letters change: D, A and Z are lowered, while the two bytes of the UTF-8
    // letter before the Z stay as typed.
    enter_text(name->box.item, "Door_A-\xc3\x84Z");
    EXPECT_EQ(panel_text(object.id), "door_a-\xc3\x84z");
    enter_text(row<c_properties_element_string>(1)->box.item, "Frame");
    EXPECT_EQ(panel_text(object.parent_id), "frame");

    enter_text(row<c_properties_element_xyz_f64>(2)->boxes[0].item, "10");
    EXPECT_EQ(object.transform.m[12], 10.0);

    ASSERT_TRUE(pointer.click(row<c_properties_element_flag>(5)->toggle.item));
    handle();
    ASSERT_TRUE(pointer.click(row<c_properties_element_flag>(6)->toggle.item));
    handle();
    // Each toggle flips one of the two low bits, so 2 becomes 1 after both clicks.
    EXPECT_EQ(object.seasonal_flags, 1u);

    // The panel: top-right, 10 pixels in, 240 wide, headed "Properties".
    mm_dev_ui_layout_column* panel = builder.panel;
    int32_t x = 0;
    int32_t y = 0;
    // The origin is the panel's lower left corner with y upwards, so adding width and height gives
    // the top right corner at 1270, 710.
    ASSERT_TRUE(dev_ui_pointer::origin_of(root, 0, 0, panel, x, y));
    EXPECT_EQ(x + int32_t(panel->width), 1280 - 10);
    EXPECT_EQ(y + int32_t(panel->height), 720 - 10);
    EXPECT_EQ(panel->width, 240u);
    auto* heading = dynamic_cast<mm_dev_ui_item_text*>(panel->children.get(0));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(panel_text(heading->text), "Properties");
    builder.clear();
    // A second clear finds no rows and must do no harm; the heading remains as the panel's single
    // child.
    builder.clear();
    EXPECT_EQ(panel->children.size(), 1u);
}

TEST(properties_rows_without_panel, make_no_items_and_show_or_commit_nothing)
{
    c_properties_element_container rows;
    float value = 1.0f;
    rows.add_f32(mm_string("mass"), &value, panel_store_f32, &value);
    rows.add_file(mm_string("file"), nullptr, panel_on_file, nullptr);
    c_properties_element_mode* mode = rows.add_mode(mm_string("mode"), nullptr, nullptr, nullptr);
    mode->add_option(1, mm_string("one"));
    c_scene_object object;
    object.populate_properties(rows);
    rows.read_values();
    EXPECT_FALSE(rows.handle_event());
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(dynamic_cast<c_properties_element_f32*>(rows.rows.get(0))->box.item, nullptr);
    // Three rows are added by hand and seven by the scene object. They exist as rows, but without
    // a panel their box items stay null.
    EXPECT_EQ(rows.rows.size(), 10u);
    rows.clear();
}
