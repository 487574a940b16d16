#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_gamepad_text_input.h"

#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class join_recorder : public mm_steam_rich_presence_join_callback
{
public:
    std::vector<std::string> texts;
    void on_rich_presence_join_requested(uint64_t friend_id, const char* text) override
    {
        texts.push_back(std::to_string(friend_id) + ":" + text);
    }
};
}

TEST(steam_api, initialisation_fails_when_told_to_and_succeeds_otherwise)
{
    {
        test_scoped_env fail("TIDEHOLLOW_STEAM_FAIL", "1");
        EXPECT_FALSE(steam_api_init());
        EXPECT_FALSE(steam_api_is_initialised());
    }
    test_scoped_env fail("TIDEHOLLOW_STEAM_FAIL", "0");
    EXPECT_TRUE(steam_api_init());
    EXPECT_TRUE(steam_api_is_initialised());
    steam_shutdown();
    EXPECT_FALSE(steam_api_is_initialised());
}

TEST(steam_api, local_identity_from_the_environment_with_sane_fallbacks)
{
    {
        test_scoped_env id("TIDEHOLLOW_STEAM_ID", "76561198000000001");
        test_scoped_env name("TIDEHOLLOW_STEAM_NAME", "Ada");
        EXPECT_EQ(steam_get_local_id(), 76561198000000001ull);
        EXPECT_STREQ(steam_get_persona_name().c_str(), "Ada");
    }
    for (const char* bad : {"", "12x", "-5", "99999999999999999999999"})
    {
        test_scoped_env id("TIDEHOLLOW_STEAM_ID", bad);
        EXPECT_EQ(steam_get_local_id() >> 32, 0x01100001ull) << bad;
    }
    test_scoped_env name("TIDEHOLLOW_STEAM_NAME", std::string(300, 'n'));
    EXPECT_EQ(std::string(steam_get_persona_name().c_str()), std::string(64, 'n'));
}

TEST(steam_api, join_requests_reach_registered_callbacks_only_while_running_callbacks)
{
    test_scoped_env fail("TIDEHOLLOW_STEAM_FAIL", "");
    ASSERT_TRUE(steam_api_init());
    join_recorder a;
    join_recorder b;
    steam_register_rich_presence_join(&a);
    steam_register_rich_presence_join(&a);
    steam_register_rich_presence_join(&b);
    steam_post_rich_presence_join(5, "+connect 123");
    std::string long_text(1000, 'x');
    steam_post_rich_presence_join(6, long_text.c_str());
    EXPECT_TRUE(a.texts.empty());

    steam_unregister_rich_presence_join(&b);
    steam_api_run_callbacks();
    ASSERT_EQ(a.texts.size(), 2u);
    EXPECT_EQ(a.texts[0], "5:+connect 123");
    EXPECT_EQ(a.texts[1], "6:" + std::string(steam_connect_text_max, 'x'));
    EXPECT_TRUE(b.texts.empty());

    // Requests queued before a shutdown are dropped with it.
    steam_post_rich_presence_join(7, "+connect 1");
    steam_shutdown();
    steam_api_run_callbacks();
    ASSERT_TRUE(steam_api_init());
    steam_api_run_callbacks();
    EXPECT_EQ(a.texts.size(), 2u);
    steam_unregister_rich_presence_join(&a);
    steam_shutdown();
}

namespace
{
class keyboard_recorder : public mm_steam_gamepad_text_input_callback
{
public:
    std::vector<std::string> events;
    void on_gamepad_text_input_dismissed(bool submitted, uint32_t length) override
    {
        char buffer[8] = "?";
        const bool read = steam_get_entered_gamepad_text_input(buffer, sizeof buffer);
        events.push_back(std::string(submitted ? "submitted " : "cancelled ") + std::to_string(length) + " " +
                         (read ? buffer : "-"));
    }
};
}

TEST(steam_api, the_gamepad_keyboard_never_opens_and_posted_dismissals_arrive_with_their_text)
{
    test_scoped_env fail("TIDEHOLLOW_STEAM_FAIL", "");
    ASSERT_TRUE(steam_api_init());
    EXPECT_FALSE(steam_show_gamepad_text_input(steam_gamepad_text_input_mode_normal,
                                               steam_gamepad_text_input_line_mode_single_line, "", 128, "old"));
    keyboard_recorder a;
    keyboard_recorder b;
    steam_register_gamepad_text_input_dismissed(&a);
    steam_register_gamepad_text_input_dismissed(&a);
    steam_register_gamepad_text_input_dismissed(&b);
    steam_unregister_gamepad_text_input_dismissed(&b);
    steam_post_gamepad_text_input_dismissed(false, "ignored");
    steam_post_gamepad_text_input_dismissed(true, "a long answer");
    steam_post_gamepad_text_input_dismissed(false, nullptr);
    EXPECT_TRUE(a.events.empty());
    steam_api_run_callbacks();
    // The 8-byte buffer takes 7 bytes and the terminator; a cancel keeps the last text.
    EXPECT_EQ(a.events, (std::vector<std::string>{"cancelled 0 -", "submitted 13 a long ", "cancelled 0 a long "}));
    EXPECT_TRUE(b.events.empty());
    EXPECT_EQ(steam_get_entered_gamepad_text_length(), 13u);
    char none[1] = {'x'};
    EXPECT_FALSE(steam_get_entered_gamepad_text_input(none, 0));
    EXPECT_EQ(none[0], 'x');

    // Dismissals queued before a shutdown are dropped with it, and the entered text too.
    steam_post_gamepad_text_input_dismissed(true, "late");
    steam_shutdown();
    ASSERT_TRUE(steam_api_init());
    steam_api_run_callbacks();
    EXPECT_EQ(a.events.size(), 3u);
    EXPECT_EQ(steam_get_entered_gamepad_text_length(), 0u);
    steam_unregister_gamepad_text_input_dismissed(&a);
    steam_shutdown();
}
