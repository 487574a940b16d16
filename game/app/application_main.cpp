#include "game/app/application_main.h"

#include "engine/audio/mm_audio.h"
#include "engine/foundation/system/mm_process_memory.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/system/mm_system_error.h"
#include "engine/foundation/files/mm_user_folder_lock.h"
#include "engine/platform/mm_message_box.h"
#include "engine/platform/mm_file_chooser.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_question_box.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_file_chooser.h"
#include "engine/ui/dev_ui/mm_dev_ui_question_box.h"
#include "game/app/c_crash_report_sender.h"
#include "game/app/menu/menu_page_links.h"
#include "game/app/crash_handler.h"
#include "game/services/c_debug_logger.h"
#include "game/services/c_ui_services.h"
#include "game/script/script_api_tables.h"

#include <GLFW/glfw3.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace
{
// The window's close button (or the window manager's close request) ends the loop at the
// top of the next iteration; without a window there is nothing to ask.
bool close_requested(mm_platform& platform)
{
    return platform.window != nullptr && glfwWindowShouldClose(platform.window) == GLFW_TRUE;
}

void report_folder_in_use(const mm_user_folder_lock& lock)
{
    platform_message_box(mm_string("The game is already running with the user folder \"")
                             .concat(lock.folder())
                             .concat_c_string("\"; only one game at a time can use it. This one exits.")
                             .c_str());
}

// The game runs on without the lock (a file system without locks, say); what it writes
// may then meet another game's writes.
void log_unlocked_folder(const mm_user_folder_lock& lock, int error)
{
    log_output_write(log_level_file, mm_string("The user folder \"")
                                         .concat(lock.folder())
                                         .concat_c_string("\" could not be locked against a second game: ")
                                         .concat(system_error_text(error))
                                         .c_str());
}
}

mm_string application_join_arguments(int argc, char** argv)
{
    mm_string text;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            text.push_back(' ');
        text.append(mm_string(argv[i]));
    }
    return text;
}

void application_shutdown(mm_platform& platform, c_application& application)
{
    application.data.graphics.write_key = 0;
    application.data.graphics.save(platform.file_system);
    application.stop(platform);
    // No state uses the network any more: its thread goes before the online service does.
    application.data.network.shutdown();
    if (platform.window != nullptr)
    {
        if (platform.line_program.gl_program != 0)
            platform.line_program.release_gl();
        if (platform.line_buffer.gl_name != 0)
            platform.line_buffer.release_gl();
        glfwDestroyWindow(platform.window);
        platform.window = nullptr;
    }
    glfwTerminate();
    platform.audio.shutdown();
}

int application_main(int argc, char** argv, application_frame_observer observer, game_tick_observer tick_observer)
{
    process_memory_configure();
    // Before any thread or OpenAL call: the audio library reads its settings once.
    audio_quiet_device_library();
    // Lives to the end of the process: a crash at any point still finds its messages.
    static c_debug_logger logger;
    crash_handler_install(&logger, crash_file_name);
    // Held to the end of the process. A game already running on this user folder keeps
    // it, and its log too: this one touches nothing and goes. A folder that does not
    // exist yet is locked once it is made, after the online service is up.
    static mm_user_folder_lock user_folder_lock;
    if (user_folder_lock.acquire(false) == mm_user_folder_lock::lock_held_elsewhere)
    {
        report_folder_in_use(user_folder_lock);
        return 1;
    }
    logger.open("log.txt");
    log_output_set_current(&logger);
    platform_set_message_log(&logger);
    // The UI reaches the localised texts and the bindings through these from the first
    // state on; like the logger they live to the end of the process.
    static c_ui_services ui_services_impl;
    ui_services_register(&ui_services_impl);
    // The editors' file rows and questions show on a developer overlay: the editor showing
    // attaches them (mm_dev_ui_dialogs.h).
    static mm_dev_ui_file_chooser file_chooser;
    file_chooser_register(&file_chooser);
    static mm_dev_ui_question_box question_box;
    question_box_register(&question_box);
    dev_ui_dialogs_register(&file_chooser, &question_box);
    // The addon scripts' tables, before any world starts its scripts.
    script_api_register_tables();
    menu_read_privileged_accounts();

    if (!steam_api_init())
    {
        std::fputs("SteamAPI_Init() failed\n", stderr);
        platform_message_box_titled("Fatal Error", "Steam must be running to play this game (SteamAPI_Init() failed).\n");
        platform_set_message_log(nullptr);
        log_output_set_current(nullptr);
        logger.close();
        return 1;
    }
    mm_steam_api_set_warning_message_hook(steam_warning_message_hook);
    if (!user_folder_lock.held())
    {
        const mm_user_folder_lock::e_result locked = user_folder_lock.acquire(true);
        if (locked == mm_user_folder_lock::lock_held_elsewhere)
        {
            report_folder_in_use(user_folder_lock);
            steam_shutdown();
            platform_set_message_log(nullptr);
            log_output_set_current(nullptr);
            logger.close();
            return 1;
        }
        if (locked == mm_user_folder_lock::lock_unavailable)
            log_unlocked_folder(user_folder_lock, errno);
    }
    // A crash file that an earlier run left goes out while this one starts; the upload is
    // waited for at the end.
    c_crash_report_sender crash_report(crash_file_name, std::to_string(steam_get_local_id()));

    int exit_code = 0;
    {
        mm_platform platform;
        c_application application;
        application.tick_observer = tick_observer;
        application.data.parse_command_line(application_join_arguments(argc, argv).c_str());
        // The window is made from the graphics settings, whose reset needs the desktop's
        // size; a window library that cannot start shows when the window is opened.
        platform.start_window_library();
        application.data.graphics.load(platform.file_system, platform.desktop);
        const c_persistent_data_graphics& graphics = application.data.graphics;
        if (platform.open_window(graphics.window_mode, int32_t(graphics.resolution_x), int32_t(graphics.resolution_y),
                                 (graphics.flags & c_persistent_data_graphics::flag_vsync) != 0))
        {
            // The window library said why; the settings are left as their load left them.
            exit_code = 1;
        }
        else
        {
            application.init(platform);
            while (!close_requested(platform) && application.has_state())
            {
                // The observer sees each drawn frame; an undrawn one only slept.
                if (!application.run_application_frame(platform))
                    continue;
                if (observer != nullptr && !observer(platform, application))
                    break;
            }
            application_shutdown(platform, application);
        }
    }
    // After a failed window too: the window library may have started.
    glfwTerminate();
    steam_shutdown();
    log_output_set_current(nullptr);
    platform_set_message_log(nullptr);
    return exit_code;
}
