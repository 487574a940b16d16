/*
 * Adds the rows that let a player edit an indicator, after those of the extended base. The rows
 * are given the addresses of the indicator's own fields, so it must outlive them. The speaker and
 * the siren share the pitch and preview rows, which play whatever path preview_sound_path holds;
 * kinds without a case get the base's rows only.
 */
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"

// The vehicle editor's rows of an indicator, by kind.

namespace
{

constexpr uint32_t text_min_value = 1581;
constexpr uint32_t text_max_value = 1582;
constexpr uint32_t text_decimal_point_position = 1622;
constexpr uint32_t text_decimals_disabled = 1623;
constexpr uint32_t text_sound_type = 1624;
constexpr uint32_t text_volume = 1631;
constexpr uint32_t text_pitch = 1633;
constexpr uint32_t text_preview = 1635;
constexpr uint32_t text_infrared = 1749;

// The speaker's sound types: the sfx name and the text of its label.
struct speaker_sound
{
    // This name is what audio_data holds and the vehicle file stores, and the definition is
    // searched by it. Changing one would leave saved speakers with a name that the list no longer
    // offers.
    const char* sfx_name;
    uint32_t text;
};
constexpr speaker_sound speaker_sounds[] = {
    {"warning1", 1625},    {"warning2", 1626},    {"warning3", 1627},    {"beep1", 1628},
    {"beep2", 1629},       {"seatbelt", 1630},    {"airhorn", 2328},     {"bullhorn", 2329},
    {"bullhorn2", 2330},   {"hilo", 2331},        {"piercer", 2332},     {"qsiren", 2333},
    {"wail", 2334},        {"wailrumbler", 2335}, {"yelp", 2336},        {"yelprumbler", 2337},
    {"bellship", 2338},    {"belltrain1", 2339},  {"belltrain2", 2340},  {"horn1", 2341},
    {"horn2", 2342},       {"horn3", 2343},       {"klaxon1", 2344},     {"klaxon2", 2345},
};

void on_sound_type_changed(mm_ui_context&, void* user_data)
{
    // user_data must be the indicator itself, as populate_properties sets it, since the cast is
    // unchecked.
    static_cast<c_scene_vehicle_component_indicator*>(user_data)->update_preview_sound();
}

void add_pitch_and_preview(mm_ui_context& ctx, c_ui_properties_builder& builder,
                           c_scene_vehicle_component_indicator& indicator)
{
    // The last argument scales the shown percentage to the stored factor: 50 to 200 on the slider
    // is a pitch of 0.5 to 2.0, and 100 leaves the sound unchanged.
    builder.add_slider(ctx, localisation_get_text(text_pitch), mm_string("%.0f%%"), 50.0f, 200.0f, 1.0f,
                       &indicator.pitch, 0.01f);
    builder.add_audio_play_once(ctx, localisation_get_text(text_preview), &indicator.preview_sound_path,
                                &indicator.volume, &indicator.pitch);
}

} // namespace

void c_scene_vehicle_component_indicator::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    switch (get_indicator_kind())
    {
    case indicator_drum_counter:
    {
        // Each option's value is the index of the drum that shows the point, counted from 0. With
        // 2, a value of 12.5 reads 12.500. The last option is 6, one past the final drum, so no
        // drum matches and all six show integer digits.
        c_ui_element_selector<uint32_t>* point =
            builder.add_selector(ctx, localisation_get_text(text_decimal_point_position), &decimal_point_pos);
        point->add_option(ctx, 1u, mm_string("0.0000"));
        point->add_option(ctx, 2u, mm_string("00.000"));
        point->add_option(ctx, 3u, mm_string("000.00"));
        point->add_option(ctx, 4u, mm_string("0000.0"));
        point->add_option(ctx, 6u, localisation_get_text(text_decimals_disabled));
        point->set_value(decimal_point_pos, true);
        break;
    }
    case indicator_dial:
    case indicator_twin_gauge:
        // The two limits are edited separately and nothing here keeps the minimum below the
        // maximum.
        builder.add_text_float(ctx, localisation_get_text(text_min_value), &min_value);
        builder.add_text_float(ctx, localisation_get_text(text_max_value), &max_value);
        break;
    case indicator_beacon:
        builder.add_checkbox(ctx, localisation_get_text(text_infrared), &is_infrared);
        break;
    case indicator_speaker:
    {
        auto* row = builder.add_custom_row(
            ctx, new c_ui_properties_element_selector<mm_string>(localisation_get_text(text_sound_type), &audio_data));
        // The callback takes the chosen name from audio_data rather than from an argument, so the
        // row has to store the pick before calling it. It then refreshes the path that the preview
        // row plays.
        row->on_change = on_sound_type_changed;
        row->user_data = this;
        for (const speaker_sound& option : speaker_sounds)
            row->picker->add_option(ctx, mm_string(option.sfx_name), localisation_get_text(option.text));
        row->picker->set_value(audio_data, true);
        // Volume is stored as 0 to 1, so 75 on the slider is 0.75.
        builder.add_slider(ctx, localisation_get_text(text_volume), mm_string("%.0f%%"), 0.0f, 100.0f, 1.0f, &volume,
                           0.01f);
        add_pitch_and_preview(ctx, builder, *this);
        break;
    }
    case indicator_siren:
        // A siren has no sound type to choose, so its preview path is fixed and written each time
        // the rows are built.
        preview_sound_path = mm_string("audio/fx4/siren.ogg");
        add_pitch_and_preview(ctx, builder, *this);
        break;
    default:
        break;
    }
}
