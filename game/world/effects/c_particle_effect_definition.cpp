/*
 * Reads and writes the settings that shape one particle effect, with default values standing in
 * for whatever a file lacks. Loading resets the object, builds the path from the kept file name,
 * parses the text and hands the root element to the same routine that writes. That routine
 * compares against a freshly built default object, and when reading it also limits the wind
 * factor. The file name and index are not among the keys, so they have to survive a reset by being
 * copied around it.
 */
#include "game/world/effects/c_particle_effect_definition.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_c_locale.h"
#include "engine/foundation/text/mm_log_text.h"

#include <algorithm>
#include <cmath>
#include <string>

void c_particle_effect_definition::reset()
{
    // Both copies must be taken before the assignment below, which overwrites the whole object,
    // name and index included.
    const mm_string kept_name = file_name;
    const uint32_t kept_index = effect_index;
    *this = c_particle_effect_definition();
    file_name = kept_name;
    effect_index = kept_index;
}

void c_particle_effect_definition::load(mm_file_system& files)
{
    // Resetting first means the early returns below leave plain defaults, not values from a
    // previous load. The path can still be built afterwards because the reset keeps the file name.
    reset();
    mm_string path(folder);
    path.append(file_name);
    mm_string text;
    // The file system answers true when the read failed.
    if (files.read_text(mm_file_path(mm_file_root_rom, path), text))
        return;
    mm_xml_archive archive(false);
    if (!archive.parse(text))
        return;
    if (mm_xml_node* root = archive.first_node(root_name))
        serialise(archive, root);
}

namespace
{
// The wind factor held to where a particle's velocity settles, with a log line when it moves.
void particle_definition_hold_wind_factor(c_particle_effect_definition& d)
{
    // Each tick a particle's velocity moves by the factor towards the wind: past 2 it
    // overshoots by more than it was off and grows without bound.
    const float held =
        std::isnan(d.wind_factor) ? 0.0f : std::clamp(d.wind_factor, 0.0f, c_particle_effect_definition::max_wind_factor);
    // Not-a-number compares unequal to everything, so it passes this test and is replaced by 0 and
    // logged. It needs its own check above because a clamp would hand it back unchanged.
    if (held == d.wind_factor)
        return;
    // Just the fixed text and two short numbers go through this buffer; the file name is joined on
    // separately, so a long name is not cut off.
    char line[96];
    mm_c_snprintf(line, sizeof line, "\": wind_factor %g is outside 0 to 2; held to %g", double(d.wind_factor),
                  double(held));
    const std::string text = "Particle definition \"" + log_text_escaped(d.file_name) + line;
    log_output_write(log_level_file, text.c_str());
    d.wind_factor = held;
}

// Exact comparison: the smallest difference counts as changed and gets written.
bool particle_definition_same(const mm_vec3& a, const mm_vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool particle_definition_same(const mm_color8& a, const mm_color8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

void c_particle_effect_definition::serialise(mm_xml_archive& archive, mm_xml_node* root)
{
    const c_particle_effect_definition defaults;
    // A written file leaves out the compound values that equal their defaults, as it does
    // the plain ones.
    auto vec3 = [&](const char* key, mm_vec3& value, const mm_vec3& default_value) {
        if (!archive.writing || !particle_definition_same(value, default_value))
            archive.serialise_vec3(root, key, value, default_value);
    };
    auto color = [&](const char* key, mm_color8& value, const mm_color8& default_value) {
        if (!archive.writing || !particle_definition_same(value, default_value))
            archive.serialise_color8(root, key, value, default_value);
    };
    archive.serialise_float(root, "lifetime", lifetime, defaults.lifetime);
    archive.serialise_float(root, "lifetime_variation", lifetime_variation, defaults.lifetime_variation);
    archive.serialise_float(root, "spawn_magnitude", spawn_magnitude, defaults.spawn_magnitude);
    archive.serialise_float(root, "velocity_damping", velocity_damping, defaults.velocity_damping);
    archive.serialise_float(root, "wind_factor", wind_factor, defaults.wind_factor);
    // Must follow the read of wind_factor above. When writing, the member is left untouched, so
    // saving does not alter the definition.
    if (!archive.writing)
        particle_definition_hold_wind_factor(*this);
    vec3("velocity_base", velocity_base, defaults.velocity_base);
    vec3("velocity_variation", velocity_variation, defaults.velocity_variation);
    vec3("velocity_acceleration", velocity_acceleration, defaults.velocity_acceleration);
    archive.serialise_float(root, "scale_start", scale_start, defaults.scale_start);
    archive.serialise_float(root, "scale_end", scale_end, defaults.scale_end);
    color("color_start", color_start, defaults.color_start);
    color("color_end", color_end, defaults.color_end);
    color("color_variation", color_variation, defaults.color_variation);
    archive.serialise_bool(root, "is_dissolve", is_dissolve, defaults.is_dissolve);
    archive.serialise_bool(root, "is_strip", is_strip, defaults.is_strip);
    archive.serialise_bool(root, "is_fire", is_fire, defaults.is_fire);
    archive.serialise_float(root, "strip_threshold", strip_threshold, defaults.strip_threshold);
}
