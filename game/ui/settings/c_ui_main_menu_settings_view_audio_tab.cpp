/*
 * Turns five stored volumes, fractions from 0 to 1, into sliders from 0 to 100 and back, and tells
 * when the two differ. init creates the widgets that loading, storing and fading dereference, so
 * it has to run before them. Loading and storing both refresh the saved copies, and has_changes
 * measures the sliders against those copies without needing the settings record.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"

#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>

namespace
{

constexpr uint32_t audio_title_text = 500;
constexpr uint32_t volume_heading_text = 501;
constexpr uint32_t slider_texts[5] = {502, 503, 504, 505, 885};
constexpr float slider_height = 0.15f;
// Measured from top to top: with a height of 0.15 this leaves a gap of 0.025 between sliders.
constexpr float slider_spacing = 0.175f;

} // namespace

void settings_slider_show(mm_ui_context& ctx, c_ui_element_named_slider& named, float value)
{
    c_ui_element_slider& slider = *named.slider;
    float v = slider.snap_to_step(value);
    // Clamping comes after snapping, so the range has the last word: a stored volume of 1.3
    // arrives as 130 and ends at 100. If v is NaN, fmax returns min_value instead.
    v = std::fmin(std::fmax(v, slider.min_value), slider.max_value);
    slider.set_value(ctx, v);
    slider.update_value_label(ctx);
}

c_ui_main_menu_settings_view::audio_tab::audio_tab(float x_offset, float y_offset, float box_width, float box_height,
                                                   uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
    fade.base_y = y_offset;
}

void c_ui_main_menu_settings_view::audio_tab::init(mm_ui_context& ctx)
{
    const float w = width;
    // A quarter of the width once three gaps of 0.2 are taken out: a width of 2.6 gives columns of
    // 0.5.
    const float column = (w - 0.6f) / 4.0f;
    title = add_child(ctx, new c_ui_element_heading(w, localisation_get_text(audio_title_text), 0.0006f, 0.0f));
    title->y = -0.05f;
    volume_heading = add_child(ctx, new c_ui_element_heading(column, localisation_get_text(volume_heading_text),
                                                             0.0005f, 0.0f));
    volume_heading->y = title->y - title->height;
    float y = volume_heading->y - volume_heading->height;
    // Paired by index with slider_texts, so both lists must keep the same order. y decreases down
    // the screen.
    c_ui_element_named_slider** sliders[5] = {&master, &sounds, &environment, &music, &voice};
    for (uint32_t i = 0; i < 5; ++i)
    {
        *sliders[i] = add_child(ctx, new c_ui_element_named_slider(0.0f, y, column, slider_height, 0,
                                                                   localisation_get_text(slider_texts[i]), 0.0f,
                                                                   100.0f, 1.0f, mm_string("%.0f%%")));
        y -= slider_spacing;
    }
}

void c_ui_main_menu_settings_view::audio_tab::update(mm_platform& platform, mm_ui_context& ctx)
{
    fade.step(*this);
    // Sending last_alpha through set_alpha again makes combine run after this frame's step, so the
    // widgets follow the fade even when the parent sets no alpha.
    set_alpha(ctx, fade.last_alpha);
    c_ui_element_composite_ext::update(platform, ctx);
}

void c_ui_main_menu_settings_view::audio_tab::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Combined once and handed to each widget by name; a widget added in init needs an entry here
    // too.
    const uint8_t alpha = fade.combine(value);
    title->set_alpha(ctx, alpha);
    volume_heading->set_alpha(ctx, alpha);
    for (c_ui_element_named_slider* slider : {master, sounds, environment, music, voice})
        slider->set_alpha(ctx, alpha);
}

float c_ui_main_menu_settings_view::audio_tab::volume_of(const c_ui_element_named_slider& slider)
{
    return slider.slider->get_value() / 100.0f;
}

void c_ui_main_menu_settings_view::audio_tab::load_from_settings(mm_ui_context& ctx, c_application_data& data)
{
    const c_persistent_data& p = data.persistent;
    settings_slider_show(ctx, *master, p.volume_master * 100.0f);
    settings_slider_show(ctx, *sounds, p.volume_sounds * 100.0f);
    settings_slider_show(ctx, *environment, p.volume_environment * 100.0f);
    settings_slider_show(ctx, *music, p.volume_music * 100.0f);
    settings_slider_show(ctx, *voice, p.volume_voice * 100.0f);
    // The baseline is the stored fraction itself, not the value read back from the slider.
    saved_master = p.volume_master;
    saved_environment = p.volume_environment;
    saved_sounds = p.volume_sounds;
    saved_music = p.volume_music;
    saved_voice = p.volume_voice;
}

void c_ui_main_menu_settings_view::audio_tab::store_to_settings(c_application_data& data)
{
    c_persistent_data& p = data.persistent;
    // One slider reading goes to both the saved copy and the settings, so has_changes is false
    // right afterwards. This changes memory only; no file is written here.
    p.volume_master = saved_master = get_master_volume();
    p.volume_sounds = saved_sounds = get_sounds_volume();
    p.volume_environment = saved_environment = get_environment_volume();
    p.volume_music = saved_music = get_music_volume();
    p.volume_voice = saved_voice = get_voice_volume();
}

bool c_ui_main_menu_settings_view::audio_tab::has_changes() const
{
    const float pairs[5][2] = {{saved_master, get_master_volume()},
                               {saved_sounds, get_sounds_volume()},
                               {saved_environment, get_environment_volume()},
                               {saved_music, get_music_volume()},
                               {saved_voice, get_voice_volume()}};
    // One slider step is 0.01, ten times the tolerance, so moving from 37 to 38 counts while the
    // rounding of multiplying and dividing by 100 does not.
    for (const auto& pair : pairs)
        if (std::fabs(pair[0] - pair[1]) > 0.001f)
            return true;
    return false;
}
