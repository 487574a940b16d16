#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_heat_volume.h"
#include "game/world/effects/c_particle_emitter.h"

#include <cstdint>
#include <vector>

class c_resource_manager_deferred;
class mm_file_system;

// The volcano of one world tile, made from the tile's first volcano marker. Every peer
// advances it from the replicated flags; the renderer reads it for the lava surface.
struct volcano_state
{
    // The crater's lava front follows the first row of this texture.
    static constexpr const char* noise_file = "graphics/noise/fractal_noise_0.txtr";
    // Cell 8, position 24, seven floats 28, a number 4, three flags 3, an empty name 2 and
    // two 3-float vectors 24.
    static constexpr uint32_t min_binary_size = 93;

    mm_vec2_s32 tile_pos{};
    // Tile origin plus the marker's tile-local position.
    mm_vec3_f64 position;
    float radius = 1.0f;
    // The lava surface's heightmap, under "rom/".
    mm_string heightmap_filename;
    // Extent in x, height scale in y, extent in z.
    mm_vec3 heightmap_size{};
    float eruption_radius = 0.0f;
    // False when the eruption radius is below 1: such a volcano never erupts.
    bool is_eruption_capable = true;
    c_resource_handle heightmap_texture;
    bool is_eruption_triggered = false;
    bool is_erupting = false;
    // Eruption progress, 0 to 1: the previous tick's and the current one.
    float eruption_anim_prev = 0.0f;
    float eruption_anim_next = 0.0f;
    // 0 to 1.
    float volcanic_heat = 0.0f;
    // 0 to 1.
    float rumble_volume = 0.0f;
    // Ticks until the host's next lava bomb while erupting; not saved.
    uint32_t ejecta_countdown = 0;
    // The particle emitters must be made again (the state changed).
    bool emitters_dirty = true;
    c_particle_emitter_handle smoke_emitter;
    c_particle_emitter_handle lava_emitter;
    c_particle_emitter_handle steam_emitter;
    // In the world's heat-volume list while the volcano is warm.
    mm_shared_data<c_heat_volume> heat_source;
    // Nonzero: a steam vent at the offset from the position, spreading over the radius.
    uint32_t particle_effect = 0;
    mm_vec3 particle_offset{};
    float particle_radius = 0.0f;
    // The heightmap's first channel, row by row.
    uint32_t heightmap_width = 0;
    uint32_t heightmap_height_texels = 0;
    std::vector<uint8_t> heightmap_bytes;
    // The first channel of the noise texture's first row.
    std::vector<uint8_t> noise_row;
    c_audio_positional_sound_handle ambient_sound;
    c_audio_positional_sound_handle rumble_sound;

    // Sounds, the heat volume and the heightmap texture let go (a list read over old states
    // must not leave their textures behind); the resource manager outlives the world.
    ~volcano_state();
    volcano_state() = default;
    // A moved-from state holds no texture, sound or heat volume, so its end takes nothing
    // from the state that now has them; a state moved over lets go of its own first.
    volcano_state(volcano_state&& other) noexcept;
    volcano_state& operator=(volcano_state&& other) noexcept;
    volcano_state(const volcano_state&) = delete;
    volcano_state& operator=(const volcano_state&) = delete;

    // The saved keys, in order: "tile_pos", "position", "radius", "is_eruption_triggered",
    // "is_erupting", "eruption_anim_prev", "eruption_anim_next", "volcanic_heat",
    // "rumble_volume", "heightmap_filename", "heightmap_size", "eruption_radius",
    // "is_eruption_capable", "particle_effect", "particle_offset", "particle_radius". A state
    // read with an eruption radius below 1 is not capable, whatever it claims.
    void serialise(mm_document& document, mm_xml_node* node);

    // Requests the heightmap's GPU texture (when resources are given) and reads the first
    // channel of the heightmap and of the noise texture's first row. A file that cannot be
    // read, or a name that would leave "rom/", leaves its bytes as they were.
    void load_resources(mm_file_system& files, c_resource_manager_deferred* resources);
    // Lets go of the heightmap's GPU texture.
    void release_resources();

    // The lava surface's height at a world point (x, z): bilinear over the heightmap, 0
    // without one.
    float heightmap_height(double x, double z) const;
    // 0 to 1: how deep in the lava a point is; 0 when not erupting.
    float influence(const mm_vec3_f64& point) const;

private:
    // The sounds out of their pool, the heat volume and the heightmap texture.
    void release_held();
    // Every value of the other, which is left holding nothing to let go.
    void take_from(volcano_state& other);
};
