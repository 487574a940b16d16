#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/world/c_vehicle_world_oil.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class c_resource_manager_deferred;
class mm_camera;
class mm_file_system;
class mm_platform_api;
class mm_string;

// One change of a cell's oil, as the addon scripts are told of it. The source is the id the
// adder gave (its vehicle or object id), -1 for scripts and for spreading; never an address,
// since scripts see it.
struct oil_spill_change
{
    int32_t x = 0;
    int32_t z = 0;
    float change = 0.0f;
    float amount = 0.0f;
    int64_t source = -1;
};

// A grid's amounts, made zeroed on first use: a world that is only built to read or write a
// save never touches its oil. Used as the pointer it replaces (`get`, indexing). The map's
// lock covers the first use as it covers every other.
class oil_spill_cell_block
{
public:
    explicit oil_spill_cell_block(uint32_t cells) : count(cells) {}

    float* get() const
    {
        if (!block)
            block = std::make_unique<float[]>(count);
        return block.get();
    }
    float& operator[](uint32_t i) const { return get()[i]; }

private:
    uint32_t count;
    mutable std::unique_ptr<float[]> block;
};

// The amounts of the whole grid, 256 x 256 cells row-major (cell (x, z) at z * 256 + x).
struct oil_spill_cells
{
    static constexpr uint32_t cell_count = 256 * 256;

    oil_spill_cell_block data{cell_count};
    uint32_t count = cell_count;
};

// Both cell buffers as they are saved and sent: buffer 0, then buffer 1, each as little-endian
// f32 in cell order, no header.
class c_oil_spill_chunk
{
public:
    static constexpr uint32_t buffer_bytes = oil_spill_cells::cell_count * 4;

    oil_spill_cells* buffers[2] = {nullptr, nullptr};

    // Each buffer moves only when the stream has room for all of it, so a short file leaves
    // it untouched. Amounts read that are negative or not finite become 0: one infinite cell
    // would spread over the whole grid, a NaN one into every reader.
    void serialise(mm_stream& stream);
};

// The oil floating on the sea: a wrapping 256 x 256 grid of 1000 m cells centred on the world
// origin, spread one 8 x 8 chunk per world tick and drawn from three textures filled chunk by
// chunk. Every query and step takes the map's lock, so any thread may add or read oil.
class c_oil_spill_map : public c_vehicle_world_oil
{
public:
    static constexpr int32_t grid_size = 256;
    static constexpr uint32_t chunk_count = 1024;
    static constexpr float cell_size = 1000.0f;
    // Nothing above this height reads or takes oil.
    static constexpr double max_height = 10000.0;
    // Cells holding this much or less do not spread.
    static constexpr float spread_threshold = 200.0f;
    // The sea shows oil from 0.05 of a full texel (12.75 of 255), and filtering never rises
    // above the largest texel it blends: a texel under this shows none, with a margin.
    static constexpr uint8_t texel_shown = 11;

    using change_callback = std::function<void(const oil_spill_change&)>;

    // The next chunk of the current pass (0..1024).
    uint32_t chunk_index = 0;
    // The chunk index / 1024 at the last step, for the renderer's blend.
    float progress = 0.0f;
    uint8_t enabled = 1;
    oil_spill_cells cells[2];
    c_resource_handle textures[3];
    int32_t data_src = 0;
    int32_t data_dst = 1;
    int32_t texture_src = 0;
    int32_t texture_dst = 1;
    int32_t texture_upl = 2;
    uint8_t full_upload = 1;
    mutable std::mutex lock;
    mm_queue<oil_spill_change> changes;

    c_oil_spill_map();
    ~c_oil_spill_map() override;
    c_oil_spill_map(const c_oil_spill_map&) = delete;
    c_oil_spill_map& operator=(const c_oil_spill_map&) = delete;

    // The sum of the four cells around the position (no weighting); 0 above max_height.
    float get_oil_at(double x, double y, double z) const;
    // Splits the amount over the four cells around the position by bilinear weights, never
    // leaving a cell below 0; every positive share is recorded with the source.
    void add_oil(int64_t source, double x, double y, double z, float amount);
    // As add_oil, but each cell becomes its share (at least 0); source -1.
    void set_oil(double x, double y, double z, float amount);

    float get_oil_at(const mm_vec3_f64& point) const override;
    // The owner (a vehicle id) becomes the change's source.
    void add_oil(const mm_vec3_f64& point, uint32_t owner, float amount) override;

    // One spreading step, then every change record to `report` in order, all under the lock;
    // the list is empty afterwards. Without resources nothing is uploaded.
    void update(c_resource_manager_deferred* resources, const change_callback& report = {});
    // The change records in order, under the lock, leaving the list empty.
    void take_changes(const change_callback& report);
    // A new world: both buffers zeroed, the indices at their start, the textures released
    // and made again, zeroed, by the next step.
    void reset(c_resource_manager_deferred* resources);
    // Releases the textures.
    void destroy_textures(c_resource_manager_deferred& resources);

    // The current amount of a cell (wrapped into the grid).
    float cell_amount(int32_t x, int32_t z) const;
    // The texture (0..2) holds a texel at texel_shown or more, as the uploads queued so far
    // leave it; true for an index out of range. Lets the renderer know without reading the
    // texture back.
    bool texture_shows_oil(int32_t texture) const;

    // "oil_chunk_index", "oil_data_src", "oil_data_dst", "oil_texture_src", "oil_texture_dst",
    // "oil_texture_upl". Indices read that would index past the buffers or textures fall back.
    void serialise_state(mm_document& document, mm_xml_node* node);
    // Both buffers through c_oil_spill_chunk, under the lock.
    void serialise_cells(mm_stream& stream);

    // Developer view: a white box per non-empty cell of the source buffer, a black one per
    // non-empty cell of the destination buffer, at least 1 m above and below the sea.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera) const;

private:
    float& current(int32_t x, int32_t z);
    float current_value(int32_t x, int32_t z) const;
    void add_locked(int64_t source, double x, double y, double z, float amount, bool set);
    void step_locked(c_resource_manager_deferred* resources);
    // The texels of a whole upload for slot 0, 1 or 2 (the source buffer into the source and
    // destination textures, the destination buffer into the upload texture); the texture index.
    int32_t whole_image(int32_t slot, mm_byte_buffer& pixels) const;
    // All three textures anew, holding what a whole upload sends.
    void create_textures(c_resource_manager_deferred& resources);
    void report_locked(const change_callback& report);
    // What an upload of a whole image or of one chunk leaves in a texture's counts.
    void count_whole_image(int32_t texture, const mm_byte_buffer& pixels);
    void count_chunk(int32_t texture, uint32_t chunk, const mm_byte_buffer& pixels);
    void forget_textures();

    // Per texture, each chunk's texels at texel_shown or more (at most 64), and their sum.
    uint8_t shown_texels[3][chunk_count] = {};
    uint32_t shown_total[3] = {};
};

// "working/oil_spill_state.bin" of the player's files, read into and written from the map.
// A read that fails or is short leaves what it could not fill untouched.
bool oil_spill_state_read(mm_file_system& files, const mm_string& path, c_oil_spill_map& map);
bool oil_spill_state_write(mm_file_system& files, const mm_string& path, c_oil_spill_map& map);
