/*
 * Takes a microcontroller from the upload form to the Workshop and back, with a fake Workshop
 * giving the answers. Commands select the step: 114 prepares the form for a new item, 115 for an
 * update, 116 runs the checks and 117 starts the upload. The content is staged in a private
 * temporary folder; a new item is then created and its content submitted, whereas an update goes
 * straight to submitting. Answers arrive only when frame runs the callbacks, so the tests can look
 * at the state between two steps. The view number tells where the upload stands, and the staged
 * files and the requests the fake received tell what was really done.
 */
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/net/workshop/workshop_create_item.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/commands/microcontroller_ui_commands.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/microcontroller/workshop/c_ui_vehicle_editor_microprocessor_workshop_view.h"
#include "game/editors/microcontroller/workshop/microcontroller_upload_check.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"

#include "support/fake_workshop.h"
#include "support/file_size_limit.h"
#include "support/microprocessor_logic_view_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Compared word for word with what the validator reports, and in its order.
const std::string too_large = "Microcontroller must not be larger than 6x6 voxels";
const std::string no_name = "Workshop upload must have a name";
const std::string empty_design = "You cannot upload an empty microcontroller";
const std::string no_outputs = "Your microcontroller has no outputs";
const std::string bad_nodes = "Your microcontroller has invalid logic nodes that must be removed or repositioned";
const std::string blank_symbol = "Your microcontroller must not have a blank symbol";
const std::string bad_thumbnail = "Your custom thumbnail is not a 512x512 size PNG.";

// Quotes the name as it was typed, with its own capitals and spaces.
std::string renamed(const std::string& name)
{
    return "Workshop upload must be renamed to something other than '" + name + "'";
}

// The sub-editor with a design that passes every upload check, the stand-in Workshop
// answering, the user folder and the temporary folder each of their own.
class microcontroller_upload : public microprocessor_logic_view_test
{
protected:
    // The fake has to be in place before a command can ask the Workshop for anything, and the
    // design comes last because it needs the sub-editor built by the base.
    void SetUp() override
    {
        microprocessor_logic_view_test::SetUp();
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
        make_valid_design();
    }
    void TearDown() override
    {
        // Pending requests are dropped first, while the Workshop they were made through is still
        // set; after that the set-up is undone in reverse order.
        sub_editor.workshop_upload.create_request.reset();
        sub_editor.workshop_upload.submit_request.reset();
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        microprocessor_logic_view_test::TearDown();
    }

    // 2 x 2, one node, one output on the footprint, one lit pixel.
    void make_valid_design()
    {
        microprocessor_definition& d = sub_editor.definition;
        d.name = mm_string("Mixer");
        d.width = 2;
        d.length = 2;
        add_node(node_constant_number, {0.0f, 0.0f});
        microprocessor_io_node& out = d.add_io_node();
        // Mode 0 makes the IO node an output and 1 an input. Without an output the design would
        // fail the upload checks.
        out.node.mode = 0;
        // A single lit bit is enough for the symbol not to be blank, and clearing this one row
        // blanks it again, as the tests below do.
        d.symbol[3] = 1u << 5;
        // The design view writes what it shows back into the design on every frame.
        if (sub_editor.interface->design_view != nullptr)
            sub_editor.interface->design_view->reload(ctx());
    }

    c_ui_vehicle_editor_microprocessor_workshop_view& form() { return *sub_editor.interface->workshop_view; }

    // Calls the validator directly, without the form, so a name can be tried without being typed
    // in. An empty result means that the upload may go ahead.
    std::vector<std::string> check(const std::string& name)
    {
        mm_queue<mm_string> errors;
        validate_microcontroller_upload(sub_editor, mm_string(name.c_str()), errors, platform().file_system);
        std::vector<std::string> out;
        for (const mm_string& e : errors)
            out.push_back(e.c_str());
        return out;
    }

    // Goes on after a code that is not handled and prints that code, so one failure shows which
    // step of a sequence went wrong.
    void run(std::initializer_list<uint32_t> codes)
    {
        for (uint32_t code : codes)
            EXPECT_TRUE(microcontroller_handle_ui_command(sub_editor, platform(), data.persistent, code)) << code;
    }

    // The Workshop's answers delivered at the frame's start, then the sub-editor's frame.
    void frame()
    {
        steam_api_run_callbacks();
        sub_editor.update(platform());
    }

    // Writes a square picture into the user folder, which the environment variable below points at
    // the test's own. The thumbnails folder is made first, as it does not exist in a fresh one.
    void write_thumbnail(const std::string& name, uint16_t side)
    {
        mm_image picture;
        picture.allocate(mm_image_format_rgba, side, side);
        fs::create_directories(user.file("thumbnails"));
        user_file_write_png(platform().file_system, picture, mm_string(("thumbnails/" + name).c_str()));
    }

    // The save view's Workshop tab listing the player's items, with the one of this title
    // clicked.
    void choose_published_item(const std::string& title)
    {
        run({113});
        auto& list = *sub_editor.interface->save_view->tab_workshop->list;
        // The list fills only after the Workshop has answered, so frames are run until the title
        // turns up, 200 at most. The click is made by setting clicked_entry, which the update
        // command reads later.
        for (int i = 0; i < 200 && list.clicked_entry == nullptr; ++i)
        {
            frame();
            for (c_ui_element_file_list_entry* row : list.entries)
                if (title == row->name.c_str())
                    list.clicked_entry = row;
        }
        // Stops here if the title was not found, before a test goes on with no entry chosen.
        ASSERT_NE(list.clicked_entry, nullptr);
    }

    // In the order of the form's boxes, whatever order they were ticked in.
    std::vector<std::string> ticked() const
    {
        mm_queue<mm_string> tags;
        sub_editor.interface->workshop_view->get_selected_tags(tags);
        std::vector<std::string> out;
        for (const mm_string& tag : tags)
            out.push_back(tag.c_str());
        return out;
    }

    // Names and boxes are two lists matched by index. A tag the form does not have ticks nothing,
    // without an error.
    void tick(const char* tag)
    {
        auto& view = form();
        for (uint32_t i = 0; i < view.tag_names.size(); ++i)
            if (view.tag_names.get(i).equals_c_string(tag))
                view.tag_boxes.get(i)->checkbox->checked = 1;
    }

    // Must give the same path as the upload builds: the temporary folder, a fixed name and the
    // effective user id, so for user 1000 the folder ends in -1000.
    std::string staging() const { return temp.file("TidehollowWorkshopVehicle-" + std::to_string(::geteuid())); }
    bool staged(const char* name) const { return fs::exists(staging() + "/" + name); }
    // What the temporary folder holds besides the private staging folder.
    std::vector<std::string> shared_temp_files() const
    {
        // Lists only the top level. The staging folder is skipped because it may stay; anything
        // else found here was left behind by the upload.
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(temp.path()))
            if (entry.path().string() != staging())
                out.push_back(entry.path().filename().string());
        return out;
    }

    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    // The two folders stand before the variables that use their paths, since members are built in
    // this order. They are destroyed in reverse, so the variables are put back before the folders
    // go.
    test_temp_folder user;
    test_temp_folder temp;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
    test_scoped_env temp_env{"TMPDIR", temp.path()};
    test_fake_workshop workshop;
};

TEST_F(microcontroller_upload, each_failed_check_gives_its_message_in_order)
{
    using setup = std::function<void(microprocessor_definition&)>;
    const setup none = [](microprocessor_definition&) {};
    // One change to a valid design and the messages it must give. The name is passed apart from
    // the design, as the form does.
    struct check_case
    {
        const char* what;
        std::string name;
        setup change;
        std::vector<std::string> messages;
    };
    // The name is compared with the default one without regard to capitals and spaces. The size
    // limit is tried on both sides: 7 x 2 fails, while 6 x 6 just fits.
    const check_case cases[] = {
        {"a valid design", "Mixer", none, {}},
        {"the default name", "Microcontroller", none, {renamed("Microcontroller")}},
        {"the default name with a space", "micro controller", none, {renamed("micro controller")}},
        {"the default name in capitals", "MICROCONTROLLER", none, {renamed("MICROCONTROLLER")}},
        {"spaces only", "   ", none, {no_name}},
        {"7 x 2", "Mixer", [](microprocessor_definition& d) { d.width = 7; }, {too_large}},
        {"6 x 6", "Mixer", [](microprocessor_definition& d) { d.width = d.length = 6; }, {}},
        {"only bridges", "Mixer", [](microprocessor_definition& d) { d.group.nodes.clear(); }, {empty_design}},
        {"inputs only", "Mixer", [](microprocessor_definition& d) { d.nodes.get(0)->node.mode = 1; }, {no_outputs}},
        {"a node outside the footprint", "Mixer",
         [](microprocessor_definition& d) { d.nodes.get(0)->node.position.x = 2; }, {bad_nodes}},
        {"two outputs on one cell", "Mixer",
         [](microprocessor_definition& d) {
             d.add_io_node().node.mode = 0;
             d.add_io_node();
         },
         {bad_nodes}},
        {"a blank symbol", "Mixer", [](microprocessor_definition& d) { d.symbol[3] = 0; }, {blank_symbol}},
        {"no logic nodes at all", "Mixer",
         [](microprocessor_definition& d) {
             // Both lists are emptied, which gives two messages. With no nodes left there is none
             // to be misplaced, so bad_nodes is not among them.
             d.nodes.clear();
             d.group.nodes.clear();
         },
         {empty_design, no_outputs}},
    };
    // make_valid_design adds to what is there, so the lists are emptied first. Otherwise the nodes
    // of one case would pile up in the next.
    auto fresh_design = [this] {
        sub_editor.definition.reset();
        sub_editor.definition.group.nodes.clear();
        sub_editor.definition.nodes.clear();
        make_valid_design();
    };
    for (const check_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fresh_design();
        c.change(sub_editor.definition);
        EXPECT_EQ(check(c.name), c.messages);
    }
    // The last case left a design without nodes, and the picture checks below need one that passes
    // everything else.
    fresh_design();

    // The stand-in for no picture is not read at all; a picture of another size fails.
    sub_editor.custom_thumbnail = mm_string("thumbnails/Default_Thumbnail.png");
    EXPECT_EQ(check("Mixer"), std::vector<std::string>{});
    write_thumbnail("small.png", 256);
    sub_editor.custom_thumbnail = mm_string("thumbnails/small.png");
    EXPECT_EQ(check("Mixer"), std::vector<std::string>{bad_thumbnail});
    write_thumbnail("right.png", 512);
    sub_editor.custom_thumbnail = mm_string("thumbnails/right.png");
    EXPECT_EQ(check("Mixer"), std::vector<std::string>{});
    // A picture that cannot be read gives the same message as one of the wrong size.
    sub_editor.custom_thumbnail = mm_string("thumbnails/gone.png");
    EXPECT_EQ(check("Mixer"), std::vector<std::string>{bad_thumbnail});
}

TEST_F(microcontroller_upload, every_check_failing_lists_six_and_counts_the_rest)
{
    // The two name checks exclude each other, so seven fail at once; the upload button's
    // command shows them on the error page.
    microprocessor_definition& d = sub_editor.definition;
    // From here each line breaks one check: size, logic nodes, outputs, placement, symbol and
    // picture. The name set further down is the seventh.
    d.width = 7;
    d.group.nodes.clear();
    d.nodes.get(0)->node.mode = 1;
    d.nodes.get(0)->node.position.y = 1;
    d.symbol[3] = 0;
    write_thumbnail("small.png", 256);
    sub_editor.custom_thumbnail = mm_string("thumbnails/small.png");
    run({114});
    // Set after command 114, which fills the form with the design's own name and would overwrite
    // it.
    form().set_name(ctx(), mm_string("Micro Controller"));
    run({116});
    // View 11 is the page that lists why the upload cannot go on.
    EXPECT_EQ(sub_editor.view, 11);
    const std::vector<std::string> expected = {renamed("Micro Controller"), too_large,    empty_design, no_outputs,
                                               bad_nodes,                   blank_symbol, bad_thumbnail};
    EXPECT_EQ(check("Micro Controller"), expected);
    const std::string text = sub_editor.interface->cannot_upload_text().c_str();
    // The ending is 14 characters long. Seven messages less the six listed leave one to count.
    EXPECT_EQ(text.substr(text.size() - 14), "Plus 1 more...");
    EXPECT_NE(text.find("- " + blank_symbol + "\n"), std::string::npos);
    // The picture's message is the seventh, so it is the one left out of the text.
    EXPECT_EQ(text.find(bad_thumbnail), std::string::npos);

    // With the name's own check failing instead, the messages are not kept from last time.
    form().set_name(ctx(), mm_string(" "));
    run({116});
    // Seven again and not fourteen: the list is emptied before each run of the checks, and its
    // first entry is now the other name message.
    ASSERT_EQ(sub_editor.interface->upload_errors.size(), 7u);
    EXPECT_TRUE(sub_editor.interface->upload_errors.get(0).equals_c_string(no_name.c_str()));
}

TEST_F(microcontroller_upload, the_form_is_prepared_for_a_new_item_or_for_the_update_of_one)
{
    c_ui_vehicle_editor_microprocessor_workshop_view& view = form();
    // The widgets stack under the description whatever its height.
    auto expect_stacked = [&view](const char* when) {
        // y falls towards the bottom. With a description 0.3 high the name label stands 0.35 below
        // the description's y, the name box 0.45, the tags label 0.575 and the tag grid 0.675.
        const float label = view.description->y - (view.description->height + 0.05f);
        EXPECT_NEAR(view.name_label->y, label, 1e-5f) << when;
        EXPECT_NEAR(view.name_box->y, label - 0.1f, 1e-5f) << when;
        EXPECT_NEAR(view.tags_label->y, label - 0.225f, 1e-5f) << when;
        EXPECT_NEAR(view.tag_grid->y, label - 0.325f, 1e-5f) << when;
    };
    expect_stacked("as built");

    // The tags come as one text with commas between them. The first two do not appear among the
    // ticked ones below, which leaves Fluid and Air.
    workshop.items.push_back({321, steam_ugc_file_type_community, 100, "Old", "about", "Microcontroller,v1.8.5,Fluid,Air"});
    choose_published_item("Old");
    run({115});
    // Without the game's font every text is one short line; a longer one is stood in for.
    view.description->height = 0.3f;
    // The height was changed by hand, so the widgets below have to be placed again.
    view.relayout(ctx());
    expect_stacked("under a longer description");
    EXPECT_EQ(sub_editor.view, 8);
    EXPECT_EQ(view.is_new, 0);
    // Kept on the form so that the upload later knows which item to overwrite.
    EXPECT_EQ(view.published_id, 321u);
    EXPECT_STREQ(view.get_name().c_str(), "Old");
    EXPECT_EQ(ticked(), (std::vector<std::string>{"Fluid", "Air"}));
    EXPECT_STREQ(view.heading->text_element->text.c_str(), "OVERWRITE EXISTING MICROCONTROLLER");
    // The red part of the heading's colour, 220 here against 192 for a new item, sets an overwrite
    // apart at a glance.
    EXPECT_EQ(view.heading->text_element->color.r, 220);

    // Pieces are matched exactly: a space after the comma matches nothing.
    view.prepare_update(ctx(), mm_string("Old"), mm_string("Fluid, Air"), 321);
    EXPECT_EQ(ticked(), std::vector<std::string>{"Fluid"});
    // This splits into an empty piece and one that starts with a space, and neither is the name of
    // a tag.
    view.prepare_update(ctx(), mm_string("Old"), mm_string(", Air"), 321);
    EXPECT_EQ(ticked(), std::vector<std::string>{});

    // Left ticked on purpose: preparing the form for a new item has to clear it.
    tick("Land");
    run({114});
    EXPECT_EQ(sub_editor.view, 8);
    EXPECT_EQ(view.is_new, 1);
    // A new item has no id until the Workshop has created it, so the one from the update must not
    // linger.
    EXPECT_EQ(view.published_id, 0u);
    EXPECT_STREQ(view.get_name().c_str(), "Mixer");
    EXPECT_EQ(ticked(), std::vector<std::string>{});
    EXPECT_STREQ(view.heading->text_element->text.c_str(), "UPLOAD NEW MICROCONTROLLER");
    EXPECT_EQ(view.heading->text_element->color.r, 192);
    expect_stacked("for a new item");
}

TEST_F(microcontroller_upload, a_new_item_is_created_then_its_content_submitted)
{
    run({114});
    // Ticked in another order than the form's, to show that the submitted tags follow the form.
    tick("Air");
    tick("Calculation");
    tick("Fluid");
    run({116});
    // View 9 asks for confirmation of a new item; an update is confirmed on view 10.
    ASSERT_EQ(sub_editor.view, 9);
    run({117});
    // View 17 is the wait for the new item's creation. The answer cannot come before the next
    // frame.
    EXPECT_EQ(sub_editor.view, 17);
    // Staged, and pending.
    EXPECT_TRUE(staged("microcontroller.xml"));
    EXPECT_TRUE(staged("workshop_preview.png"));
    EXPECT_TRUE(workshop.updates.empty());

    frame();
    // One frame both delivers the creation's answer and starts the submission, so view 17 gives
    // way to 18, the wait for the content.
    EXPECT_EQ(sub_editor.view, 18);
    ASSERT_EQ(workshop.updates.size(), 1u);
    const steam_ugc_item_update& update = workshop.updates[0];
    // The id the fake gave to the created item, carried over into the submission.
    EXPECT_EQ(update.published_file_id, 4000u);
    EXPECT_EQ(update.title, "Mixer");
    EXPECT_EQ(update.description, "This microcontroller does not have a description yet.");
    EXPECT_EQ(update.visibility, steam_ugc_visibility_public);
    // Two fixed tags come first, then the ticked ones.
    EXPECT_EQ(update.tags, (std::vector<std::string>{"Microcontroller", "v1.8.5", "Calculation", "Fluid", "Air"}));
    EXPECT_EQ(update.change_note, "Uploaded Mixer to the Workshop.");
    EXPECT_EQ(update.content_folder, staging());
    EXPECT_EQ(update.preview_file, staging() + "/workshop_preview.png");
    // The files must outlast the start of the submission, since the request only names the folder
    // and the picture.
    EXPECT_TRUE(staged("microcontroller.xml"));
    EXPECT_TRUE(staged("workshop_preview.png"));

    // The preview is one 512 x 512 picture.
    mm_byte_buffer pixels;
    uint32_t width = 0;
    uint32_t height = 0;
    // Read from the absolute root, as the staging folder lies outside the user folder.
    ASSERT_TRUE(user_file_read_png(platform().file_system, mm_string((staging() + "/workshop_preview.png").c_str()),
                                   pixels, width, height, mm_file_root_absolute));
    EXPECT_EQ(width, 512u);
    EXPECT_EQ(height, 512u);

    frame();
    // View 13 reports a new item done, and the staged files are removed once the answer is in.
    EXPECT_EQ(sub_editor.view, 13);
    EXPECT_FALSE(staged("microcontroller.xml"));
    EXPECT_FALSE(staged("workshop_preview.png"));
    EXPECT_EQ(shared_temp_files(), std::vector<std::string>{});
    // Still the same single submission: finishing does not send it again.
    EXPECT_EQ(workshop.updates.size(), 1u);
}

TEST_F(microcontroller_upload, an_update_keeps_the_description_and_notes_the_rename)
{
    workshop.items.push_back({555, steam_ugc_file_type_community, 100, "Old", "about", "Microcontroller,v1.8.5"});
    choose_published_item("Old");
    run({115});
    form().set_name(ctx(), mm_string("New"));
    run({116});
    ASSERT_EQ(sub_editor.view, 10);
    run({117});
    // No creation step for an item that exists, so 18 comes at once, without a frame in between.
    EXPECT_EQ(sub_editor.view, 18);
    EXPECT_TRUE(workshop.created.empty());
    ASSERT_EQ(workshop.updates.size(), 1u);
    const steam_ugc_item_update& update = workshop.updates[0];
    EXPECT_EQ(update.published_file_id, 555u);
    // Absent and not empty, so the submission carries no new text for the item.
    EXPECT_FALSE(update.description.has_value());
    EXPECT_EQ(update.tags, (std::vector<std::string>{"Microcontroller", "v1.8.5"}));
    // The rename sentence compares the item's title when the form was prepared with the name now
    // on it.
    EXPECT_EQ(update.change_note, "Updated New. Renamed vehicle from \"Old\" to \"New\". ");
    frame();
    // View 14 reports an update done, where a new item ends on 13.
    EXPECT_EQ(sub_editor.view, 14);

    // The same title again: no rename sentence.
    workshop.updates.clear();
    // The form is still prepared for the same item, so the name alone is changed and the upload
    // run again.
    form().set_name(ctx(), mm_string("Old"));
    run({116, 117});
    ASSERT_EQ(workshop.updates.size(), 1u);
    EXPECT_EQ(workshop.updates[0].change_note, "Updated Old. ");
}

TEST_F(microcontroller_upload, a_refused_answer_ends_on_the_failure_message)
{
    using delivery = steam_ugc_delivery;
    // How the Workshop answers each of the two steps, and what must be left afterwards: the final
    // view, the number of submissions and whether the staged design is still there.
    struct failure_case
    {
        const char* what;
        bool new_item;
        delivery create_delivery;
        int32_t create_result;
        delivery submit_delivery;
        int32_t submit_result;
        int32_t view;
        size_t updates;
        bool staging_kept;
    };
    const int32_t ok = steam_result_ok;
    const int32_t fail = steam_result_fail;
    const delivery answered = delivery::answered;
    // Delivery and result are tried apart: an io_failure has to count as a failure even with an ok
    // result. A new item fails on view 15 and an update on 16. If creation fails nothing is
    // submitted and the staged files stay; once a submission has been answered they are removed,
    // whatever the answer was.
    const failure_case cases[] = {
        {"creation refused", true, answered, fail, answered, ok, 15, 0, true},
        {"creation unreachable", true, delivery::io_failure, ok, answered, ok, 15, 0, true},
        {"new item's content refused", true, answered, ok, answered, fail, 15, 1, false},
        {"update refused", false, answered, ok, answered, fail, 16, 1, false},
        {"update unreachable", false, answered, ok, delivery::io_failure, ok, 16, 1, false},
    };
    workshop.items.push_back({555, steam_ugc_file_type_community, 100, "Old", "about", "Microcontroller"});
    for (const failure_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The fake is shared by all the cases, so the submissions of the previous one are dropped
        // before counting.
        workshop.updates.clear();
        workshop.create_delivery = c.create_delivery;
        workshop.create_result = c.create_result;
        workshop.submit_delivery = c.submit_delivery;
        workshop.submit_result = c.submit_result;
        if (c.new_item)
            run({114});
        else
        {
            choose_published_item("Old");
            run({115});
        }
        form().set_name(ctx(), mm_string("Pump"));
        run({116, 117});
        // Creation and submission take one frame each for their answers; the third is to spare.
        for (int i = 0; i < 3; ++i)
            frame();
        EXPECT_EQ(sub_editor.view, c.view);
        EXPECT_EQ(workshop.updates.size(), c.updates);
        EXPECT_EQ(staged("microcontroller.xml"), c.staging_kept);
        // Command 13 closes the message, so the next case can start from the form again.
        run({13});
    }
}

TEST_F(microcontroller_upload, a_design_that_cannot_be_staged_whole_asks_the_workshop_nothing)
{
    run({114});
    run({116});
    ASSERT_EQ(sub_editor.view, 9);
    // Files may not grow past a few bytes while the design is staged.
    {
        // Set only after the checks have passed, and lifted at the end of the block, so that just
        // the staging runs into it.
        const test_file_size_limit tiny(16);
        // If the limit could not be set, staging would succeed and the test would show nothing.
        ASSERT_TRUE(tiny.active());
        run({117});
    }
    EXPECT_EQ(sub_editor.view, 15);
    // Had a creation been asked for, its answer would arrive in this frame and move the view on.
    frame();
    EXPECT_EQ(sub_editor.view, 15);
    EXPECT_TRUE(workshop.created.empty());
    EXPECT_TRUE(workshop.updates.empty());
    EXPECT_EQ(sub_editor.workshop_upload.create_request, nullptr);

    // Nor is one without a private staging folder (the temporary folder is a file here).
    run({13, 114, 116});
    ASSERT_EQ(sub_editor.view, 9);
    // The unnamed stream is closed at the end of the statement, so the file is there before the
    // variable points at it.
    std::ofstream(temp.file("plain_file")) << "x";
    {
        // No folder can be made beneath a file. The variable goes back to the test's own folder at
        // the end of the block.
        test_scoped_env no_folder{"TMPDIR", temp.file("plain_file")};
        run({117});
    }
    EXPECT_EQ(sub_editor.view, 15);
    EXPECT_TRUE(workshop.created.empty());
    EXPECT_EQ(sub_editor.workshop_upload.create_request, nullptr);
}

} // namespace

namespace
{

TEST_F(microcontroller_upload, a_chosen_picture_shows_on_the_form_until_the_picker_is_opened_again)
{
    write_thumbnail("right.png", 512);
    run({114});
    c_ui_element_file_grid& grid = *sub_editor.interface->thumbnail_picker->list_tab->grid;
    // Adding the file gives back its tile, which is put down as the clicked one, as if the player
    // had picked it.
    grid.clicked = grid.add_file(ctx(), mm_string("right"), 1700000000, mm_string("thumbnails/right.png"),
                                 mm_string("thumbnails/right.png"), false, mm_file_root_user_data);
    sub_editor.set_view(21);
    // Command 138 takes the clicked picture, stores its path for the upload and returns to the
    // form on view 8.
    run({138});
    EXPECT_EQ(sub_editor.view, 8);
    EXPECT_STREQ(sub_editor.custom_thumbnail.c_str(), "thumbnails/right.png");
    c_ui_element_file_thumbnail& tile = *form().thumbnail_tile;
    EXPECT_STREQ(tile.name.c_str(), "right");
    EXPECT_STREQ(tile.thumbnail_path.c_str(), "thumbnails/right.png");
    EXPECT_EQ(tile.time, 1700000000u);
    // The time is carried over with the rest, but the form's tile does not show the date.
    EXPECT_EQ(tile.date_text->visible, 0);

    // Opening the picker forgets the choice; the tile keeps showing it.
    run({137});
    EXPECT_EQ(sub_editor.view, 21);
    // From here an upload would go without the picture, even though the tile still names it, until
    // another one is chosen.
    EXPECT_TRUE(sub_editor.custom_thumbnail.empty());
    EXPECT_STREQ(tile.name.c_str(), "right");
}

} // namespace
