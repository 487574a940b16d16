/*
 * Implements a volcano's saving, resource loading, transfer of ownership and lava queries. Loading
 * fills the heightmap bytes and the noise row in main memory; influence then uses the noise to
 * shape the lava front and heightmap_height to find the surface. Without those bytes the height is
 * 0 and the front is even. Sounds, heat volume and texture are let go in release_held and handed
 * over in take_from, so another resource that needs explicit release belongs in both.
 */
#include "game/world/volcanoes/volcano_state.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_texture_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
const mm_string volcano_no_text;
// Linear magnification of the lava surface's heightmap.
constexpr uint32_t volcano_heightmap_filter = 1;

float volcano_clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// The first channel of level 0 of a texture under "rom/", row by row. False, with the
// outputs untouched, when the name leaves the root, the file does not read or its kind has
// no byte channels.
bool volcano_read_first_channel(mm_file_system& files, const mm_string& name, uint32_t& out_width,
                                uint32_t& out_height, std::vector<uint8_t>& out_bytes)
{
    mm_texture_data texture;
    // A true result from load is treated as failure.
    if (name.length == 0 || texture.load(files, mm_file_path(mm_file_root_rom, name)))
        return false;
    uint32_t stride = 0;
    if (texture.kind == mm_texture_kind_r8)
        stride = 1;
    else if (texture.kind == mm_texture_kind_rgba8)
        stride = 4;
    else
        return false;
    const mm_byte_buffer& level = texture.levels.get(0);
    // The product is formed in 64 bits so that large dimensions cannot wrap and slip past the size
    // check below.
    const uint64_t count = uint64_t(texture.width) * texture.height;
    if (uint64_t(level.size) < count * stride)
        return false;
    // Reallocated only when the texel count changes.
    if (out_bytes.size() != count)
        out_bytes.assign(count, 0);
    // Only the first byte of each texel is kept: for rgba8 these are bytes 0, 4, 8 and so on.
    for (uint64_t i = 0; i < count; ++i)
        out_bytes[i] = level.data[i * stride];
    out_width = texture.width;
    out_height = texture.height;
    return true;
}
} // namespace

volcano_state::~volcano_state()
{
    release_held();
}

volcano_state::volcano_state(volcano_state&& other) noexcept
{
    // The members already have their empty defaults, so there is nothing to release before taking
    // over.
    take_from(other);
}

volcano_state& volcano_state::operator=(volcano_state&& other) noexcept
{
    // Without this test a self-assignment would release the very resources it is about to take.
    if (this != &other)
    {
        release_held();
        take_from(other);
    }
    return *this;
}

void volcano_state::release_held()
{
    ambient_sound.remove_and_release();
    rumble_sound.remove_and_release();
    heat_source.release();
    release_resources();
}

void volcano_state::take_from(volcano_state& other)
{
    tile_pos = other.tile_pos;
    position = other.position;
    radius = other.radius;
    heightmap_filename = std::move(other.heightmap_filename);
    heightmap_size = other.heightmap_size;
    eruption_radius = other.eruption_radius;
    is_eruption_capable = other.is_eruption_capable;
    // The other state gets an empty handle, so that its destructor does not destroy the texture
    // this one now owns.
    heightmap_texture = std::exchange(other.heightmap_texture, c_resource_handle{});
    is_eruption_triggered = other.is_eruption_triggered;
    is_erupting = other.is_erupting;
    eruption_anim_prev = other.eruption_anim_prev;
    eruption_anim_next = other.eruption_anim_next;
    volcanic_heat = other.volcanic_heat;
    rumble_volume = other.rumble_volume;
    ejecta_countdown = other.ejecta_countdown;
    emitters_dirty = other.emitters_dirty;
    smoke_emitter = std::move(other.smoke_emitter);
    lava_emitter = std::move(other.lava_emitter);
    steam_emitter = std::move(other.steam_emitter);
    heat_source = std::move(other.heat_source);
    particle_effect = other.particle_effect;
    particle_offset = other.particle_offset;
    particle_radius = other.particle_radius;
    heightmap_width = other.heightmap_width;
    heightmap_height_texels = other.heightmap_height_texels;
    heightmap_bytes = std::move(other.heightmap_bytes);
    noise_row = std::move(other.noise_row);
    ambient_sound.sound = std::move(other.ambient_sound.sound);
    // The sound and its pool are handed over separately; the nulled pool leaves the other's handle
    // detached from it.
    ambient_sound.pool = std::exchange(other.ambient_sound.pool, nullptr);
    rumble_sound.sound = std::move(other.rumble_sound.sound);
    rumble_sound.pool = std::exchange(other.rumble_sound.pool, nullptr);
}

// Reading fills plain values only; load_resources must follow to bring in the texture, the
// heightmap bytes and the noise row.
void volcano_state::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_vec2_s32(node, "tile_pos", tile_pos, mm_vec2_s32{});
    document.serialise_vec3_f64(node, "position", position, mm_vec3_f64{});
    document.serialise_float(node, "radius", radius, 1.0f);
    document.serialise_bool(node, "is_eruption_triggered", is_eruption_triggered, false);
    document.serialise_bool(node, "is_erupting", is_erupting, false);
    document.serialise_float(node, "eruption_anim_prev", eruption_anim_prev, 0.0f);
    document.serialise_float(node, "eruption_anim_next", eruption_anim_next, 0.0f);
    document.serialise_float(node, "volcanic_heat", volcanic_heat, 0.0f);
    document.serialise_float(node, "rumble_volume", rumble_volume, 0.0f);
    document.serialise_string(node, "heightmap_filename", heightmap_filename, volcano_no_text);
    document.serialise_vec3(node, "heightmap_size", heightmap_size, mm_vec3{});
    document.serialise_float(node, "eruption_radius", eruption_radius, 0.0f);
    document.serialise_bool(node, "is_eruption_capable", is_eruption_capable, true);
    document.serialise_u32(node, "particle_effect", particle_effect, 0u);
    document.serialise_vec3(node, "particle_offset", particle_offset, mm_vec3{});
    document.serialise_float(node, "particle_radius", particle_radius, 0.0f);
    // The eruption step divides by the radius and queries a sphere of it: a saved or sent
    // state may claim to be capable without one.
    if (!document.writing && !(eruption_radius >= 1.0f))
        is_eruption_capable = false;
}

void volcano_state::load_resources(mm_file_system& files, c_resource_manager_deferred* resources)
{
    mm_file_location where;
    // The name is checked against the root before either use, because create_object_texture
    // receives the bare name without a root.
    const bool heightmap_allowed =
        heightmap_filename.length != 0 && file_locate(mm_file_root_rom, heightmap_filename, where);
    if (heightmap_allowed)
    {
        if (resources != nullptr)
            resources->create_object_texture(heightmap_filename, heightmap_texture, volcano_heightmap_filter);
        volcano_read_first_channel(files, heightmap_filename, heightmap_width, heightmap_height_texels,
                                   heightmap_bytes);
    }
    uint32_t noise_width = 0;
    uint32_t noise_height = 0;
    std::vector<uint8_t> noise;
    // The whole noise image goes into a local, and just its first noise_width bytes, the top row,
    // are kept. On failure the previous row stays.
    if (volcano_read_first_channel(files, mm_string(noise_file), noise_width, noise_height, noise))
        noise_row.assign(noise.begin(), noise.begin() + noise_width);
}

void volcano_state::release_resources()
{
    if (heightmap_texture.manager != nullptr)
        heightmap_texture.manager->destroy_object(heightmap_texture);
}

float volcano_state::heightmap_height(double x, double z) const
{
    const uint32_t w = heightmap_width;
    const uint32_t h = heightmap_height_texels;
    if (w == 0 || h == 0 || heightmap_bytes.size() < uint64_t(w) * h)
        return 0.0f;
    // A surface without extent has no texel to stand on (and would index with NaN).
    if (!(heightmap_size.x > 0.0f) || !(heightmap_size.z > 0.0f))
        return 0.0f;
    // The map is centred on the tile origin, not on position: tile 2 with an extent of 1000 starts
    // at 1500, so x = 1750 gives u = 0.25. Points outside clamp to the border. Subtracting in
    // double before narrowing keeps precision far from the world's origin.
    const float u = volcano_clamp01(
        float((x - (double(tile_pos.x) * 1000.0 - double(heightmap_size.x) * 0.5)) / double(heightmap_size.x)));
    const float v = volcano_clamp01(
        float((z - (double(tile_pos.y) * 1000.0 - double(heightmap_size.z) * 0.5)) / double(heightmap_size.z)));
    const float su = float(w) * u;
    const float sv = float(h) * v;
    uint32_t i = std::min(uint32_t(su), w);
    uint32_t j = std::min(uint32_t(sv), h);
    float fx = su - float(i);
    float fy = sv - float(j);
    // A coordinate clamped to 1 lands one past the last texel: with w = 256, i = 256 becomes 255
    // with no fraction.
    if (i == w)
    {
        i = w - 1;
        fx = 0.0f;
    }
    if (j == h)
    {
        j = h - 1;
        fy = 0.0f;
    }
    // The neighbour index wraps to stay in range, so a position between texel 255 and the end of a
    // 256-wide row blends with texel 0.
    const uint32_t i1 = (i + 1) % w;
    const uint32_t j1 = (j + 1) % h;
    auto texel = [&](uint32_t col, uint32_t row) {
        return float(heightmap_bytes[std::size_t(row) * w + col]) / 255.0f;
    };
    const float near_row = texel(i, j) * (1.0f - fx) + texel(i1, j) * fx;
    const float far_row = texel(i, j1) * (1.0f - fx) + texel(i1, j1) * fx;
    // Bytes become 0 to 1 and are then scaled by the height: a uniform byte value of 51 with a
    // height scale of 500 gives 100.
    return (near_row * (1.0f - fy) + far_row * fy) * heightmap_size.y;
}

// Multiplies four factors, for height above the surface, height above y = -10, distance past the
// front and the eruption's end, so one factor at zero makes the whole result 0.
float volcano_state::influence(const mm_vec3_f64& point) const
{
    if (!is_erupting)
        return 0.0f;
    const float t = eruption_anim_next;
    const double dx = point.x - position.x;
    const double dz = point.z - position.z;
    const double d = std::sqrt(dx * dx + dz * dz);
    // At the exact centre a fixed direction replaces the division by zero.
    const double nx = d > 0.0 ? dx / d : 1.0;
    const double nz = d > 0.0 ? dz / d : 0.0;
    const float a = float(std::atan2(nx, nz));

    // The front's unevenness: the noise row runs twice round the crater.
    float n = 0.0f;
    const uint32_t count = uint32_t(noise_row.size());
    if (count != 0)
    {
        // The angle over pi, plus 2, runs from 1 to 3, which covers the row twice and keeps fmod's
        // input positive. With 256 samples, an angle of pi/2 gives 640, which wraps to 128.
        const float s = std::fmod((a / std::numbers::pi_v<float> + 2.0f) * float(count), float(count));
        // The clamp keeps the index valid if rounding reaches the end, and the wrapped neighbour
        // below joins the row's end to its start.
        const uint32_t k = std::min(uint32_t(std::max(s, 0.0f)), count - 1);
        const float f = s - float(k);
        n = (float(noise_row[k]) * (1.0f - f) + float(noise_row[(k + 1) % count]) * f) / 255.0f;
    }

    // The front starts at 10 m and moves out with t, while noise holds it back by up to 0.2 of
    // progress, phased in over the first quarter. With radius 1010, t = 0.5 and n = 0.5 it stands
    // at 1000 * 0.4 + 10 = 410 m.
    const float front = (eruption_radius - 10.0f) * (t - n * std::min(4.0f * t, 1.0f) * 0.2f) + 10.0f;
    const float edge = front + 2.0f;
    // The volcano's own height lifts the surface by a quarter: at position.y = 100 the offset is
    // 50 - 10 = 40 m.
    const float surface = heightmap_height(point.x, point.z) + float((position.y + 100.0) * 0.25) - 10.0f;
    // Fading starts at t = 0.7 and is steepest at the end: t = 0.85 gives 0.5 to the fifth, about
    // 0.03, and t = 1 gives 1, which brings the influence to 0.
    const float fade = std::pow(volcano_clamp01((t - 0.7f) / 0.3f), 5.0f);
    const float y = float(point.y);
    const float low = volcano_clamp01((y + 10.0f) / 10.0f);
    // The effect stays full up to the surface and is gone 50 m over it; 25 m over leaves half.
    const float above = volcano_clamp01((y - surface) / 50.0f);
    // The divisor works out at 498 m whatever the front, since edge is front + 2, so it cannot be
    // zero; 249 m past the edge gives 0.5.
    const float beyond = volcano_clamp01((float(d) - edge) / (front + 500.0f - edge));
    return (1.0f - above) * low * (1.0f - beyond) * (1.0f - fade);
}
