/*
 * Loads and runs the menu, with the GPU side kept apart from loading. Load and unload hand their
 * GPU requests to resource_events, and update and after_unload execute them against the resource
 * manager. The language file is read first, since the fonts and the binding texts are built from
 * what it brings in.
 */
#include "game/app/c_application_state_menu.h"

#include "game/app/services/c_input_bindings.h"

#include <GL/glew.h>

namespace
{

constexpr uint32_t music_mood_theme = 1;

} // namespace

void c_application_state_menu::load(mm_platform& platform, c_application_data& data)
{
    // The chosen translation replaces the texts, and its characters need glyphs.
    data.persistent.load_language_file(platform.file_system);
    data.build_fonts(platform);
    input_get_bindings().refresh_display_texts();

    const float master = data.persistent.volume_master;
    audio_manager.load(platform.audio, platform.file_system, master);
    audio_manager.set_master_gain(master);
    audio_manager.music->set_volume(platform.audio, data.persistent.volume_music * master);

    shared_resources.load(resource_events, platform.file_system);
}

void c_application_state_menu::unload(mm_platform&, c_application_data&)
{
    audio_manager.unload();
    shared_resources.release(resource_events);
}

void c_application_state_menu::after_unload()
{
    // No update need follow unload, so the releases it queued are executed here.
    resource_events.execute_all(resource_manager);
}

void c_application_state_menu::update(mm_platform& platform, c_application_data&)
{
    resource_events.execute_all(resource_manager);
    c_audio_music& music = *audio_manager.music;
    // Set ahead of the music's update, so that the same call already works with this mood.
    music.inputs.requested_mood = music_mood_theme;
    music.update(platform.audio, platform.file_system);
}

void c_application_state_menu::render(mm_platform& platform, c_application_data&)
{
    if (platform.window == nullptr)
        return;
    glViewport(0, 0, GLsizei(platform.framebuffer_width), GLsizei(platform.framebuffer_height));
    glClearColor(0.06f, 0.12f, 0.16f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
