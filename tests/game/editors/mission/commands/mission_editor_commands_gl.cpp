#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_environment_manager.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "game/editors/mission_ui/workshop/c_ui_mission_editor_workshop_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/world/addons/addon_component_type.h"

#include "game/editors/mission/commands/mission_editor_commands_fixture.h"
#include "support/fake_workshop.h"
#include "support/gl/gl_context.h"
#include "support/scoped_env.h"

#include <AL/al.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mission_editor_commands_gl_tests
{

namespace fs = std::filesystem;

// The commands on the test's GL context, where the picker and the upload read textures back,
// with the stand-in Workshop answering.
class mission_editor_commands_gl : public mission_editor_commands_test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(gl_test_context_error(), "");
        mission_editor_commands_test::SetUp();
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
    }
    void TearDown() override
    {
        // Pending call results are dropped while the backend and the Steam API are still there,
        // before either is taken away.
        editor->create_item_call_result.reset();
        editor->upload_call_result.reset();
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        mission_editor_commands_test::TearDown();
        // Checked last, so GL errors raised by the base fixture's teardown count as well.
        EXPECT_EQ(gl_test_take_error(), 0u);
    }

    // The folder name ends in the effective user id, so a user with id 1000 gets a name ending in
    // -1000.
    std::string staging() const { return temp + "/TidehollowWorkshopVehicle-" + std::to_string(::geteuid()); }

    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_fake_workshop workshop;
};

TEST_F(mission_editor_commands_gl, every_code_but_0_clicks_once_at_a_pitch_near_1)
{
    mm_audio audio;
    audio.init();
    ASSERT_NE(audio.context, nullptr) << "the null backend gives a context";
    c_audio_manager manager;
    manager.audio = &audio;
    manager.bank.slots[1].assign(manager.bank.get_sound(file_system(), audio_sound_file_name(1)));
    // The address of the sound's data block serves as its identity: a voice playing this block is
    // a click, whatever else is sounding.
    const void* click = manager.bank.get_slot(1).buffer.get_block();
    ASSERT_NE(click, nullptr);
    editor->audio->audio_manager = &manager;

    // Every code in turn, whatever the one before left shown; 45 and 63 have no effect.
    for (uint32_t code = 0; code <= 63; ++code)
    {
        {
            // Ends the voices left by the code before, so its click is not counted again. The
            // inner block gives the lock back before the command runs.
            mm_ticket_lock_guard guard(&audio.lock);
            for (mm_audio_source& voice : audio.voices)
                audio.end_voice_unlocked(voice);
        }
        run(code);
        uint32_t clicks = 0;
        for (const mm_audio_source& voice : audio.voices)
        {
            if (!voice.playing || voice.buffer.get_block() != click)
                continue;
            ++clicks;
            // Starts at 0, outside the accepted range, so a failed query fails the check instead
            // of passing unnoticed.
            float pitch = 0.0f;
            alGetSourcef(voice.source, AL_PITCH, &pitch);
            EXPECT_GE(pitch, 0.9f) << code;
            EXPECT_LE(pitch, 1.1f) << code;
        }
        EXPECT_EQ(clicks, code == 0 ? 0u : 1u) << code;
    }
    // The sweep includes the upload codes, so a creation request may still be pending at its end.
    editor->create_item_call_result.reset();
    // The manager is local to this test while the editor lives on into TearDown, so the pointer
    // must go before the manager does.
    editor->audio->audio_manager = nullptr;
    manager.unload();
}

TEST_F(mission_editor_commands_gl, a_new_addon_goes_to_the_workshop_through_the_form_and_its_confirmation)
{
    addon().name = mm_string("Harbour");
    add_vehicle(add_location(false), boat());
    mm_image picture;
    picture.allocate(mm_image_format_rgba, 512, 512);
    // The folder has to exist before the picture is written, and the picture before the picker is
    // opened to look for it.
    fs::create_directories(in_user("thumbnails"));
    user_file_write_png(file_system(), picture, mm_string("thumbnails/harbour.png"));
    ASSERT_TRUE(user_exists("thumbnails/harbour.png"));

    run(8);
    ASSERT_EQ(view(), mission_editor_view_workshop);
    c_ui_mission_editor_workshop_view& form = *root().workshop_view;
    EXPECT_TRUE(form.is_new);
    EXPECT_EQ(std::string(form.get_upload_name().c_str()), "Harbour");

    // A picture chosen in the picker shows on the form; opening the picker again forgets it,
    // also when the author goes back without choosing.
    run(15);
    EXPECT_EQ(view(), mission_editor_view_thumbnail_picker);
    c_ui_element_file_grid& pictures = *root().thumbnail_picker->list_tab->grid;
    for (c_ui_element_file_thumbnail* tile : pictures.entries)
        if (tile->path.equals_c_string("thumbnails/harbour.png"))
            pictures.clicked = tile;
    ASSERT_NE(pictures.clicked, nullptr);
    run(16);
    EXPECT_EQ(view(), mission_editor_view_workshop);
    // The editor keeps a pointer to the picker's own tile, so the comparison is by identity and
    // not by path.
    EXPECT_EQ(editor->picked_thumbnail, pictures.clicked);
    EXPECT_EQ(std::string(form.thumbnail_tile->name.c_str()),
              std::string(static_cast<c_ui_element_file_thumbnail*>(pictures.clicked)->name.c_str()));
    run(15);
    EXPECT_EQ(editor->picked_thumbnail, nullptr);
    // Code 2 goes back from the picker to the form, and the choice forgotten on opening stays
    // forgotten.
    run(2);
    EXPECT_EQ(view(), mission_editor_view_workshop);
    EXPECT_EQ(editor->picked_thumbnail, nullptr);

    run(13);
    ASSERT_EQ(view(), mission_editor_view_upload_confirm);
    run(14);
    ASSERT_EQ(view(), mission_editor_view_uploading);
    // The playlist is already staged when the command returns, before any Workshop answer has been
    // handled.
    EXPECT_TRUE(fs::exists(staging() + "/playlist/playlist.xml"));
    // The Workshop's answers at a frame's start, then the editor's frame.
    for (int i = 0; i < 10 && view() == mission_editor_view_uploading; ++i)
    {
        // Answers come first so that the update in the same round can act on them. The limit of 10
        // rounds turns an upload that never ends into a failed view check instead of an endless
        // loop.
        steam_api_run_callbacks();
        editor->update(*platform, data, game_state_request, game_to_logic, logic_to_game);
    }
    EXPECT_EQ(view(), mission_editor_view_upload_complete);
    ASSERT_EQ(workshop.created.size(), 1u);
    ASSERT_EQ(workshop.updates.size(), 1u);
    EXPECT_EQ(workshop.updates[0].title, "Harbour");
    // Compares the whole list, so a missing, extra or reordered tag fails.
    EXPECT_EQ(workshop.updates[0].tags, (std::vector<std::string>{"Environment Mod", "v1.8.5"}));
    EXPECT_EQ(workshop.updates[0].visibility, steam_ugc_visibility_public);
    // The folder seen after code 14 is gone once the upload is complete.
    EXPECT_FALSE(fs::exists(staging()));
}

} // namespace mission_editor_commands_gl_tests
