/*
 * Spreads oil over a grid of cells that wraps at its edges, one 8 by 8 chunk per update. A pass
 * reads the data_src buffer and adds into data_dst; once all chunks are done the two swap. Until
 * then a cell's valid amount lies in data_dst if its chunk is already processed and in data_src if
 * not, for reads and additions alike. Changes queue up until a callback takes them, and three
 * textures hold images of the buffers. One mutex guards this state: the entry points take it once,
 * and the _locked helpers expect it held.
 */
#include "game/world/environment/ocean/c_oil_spill_map.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <algorithm>
#include <cmath>

namespace
{

// The spreading kernel, [dz + 1][dx + 1]: a 2 % drift toward +x on top of an even share. It
// sums to 1, so spreading keeps the total.
constexpr float oil_spread_kernel[3][3] = {
    {0.0003125f, 0.000625f, 0.0003125f},
    {0.000625f, 0.97625f, 0.020625f},
    {0.0003125f, 0.000625f, 0.0003125f},
};

constexpr uint32_t oil_texture_min_filter = 0x2601;

int32_t oil_wrap(int32_t v)
{
    // The mask needs grid_size to be a power of two. It also wraps negatives, so -1 names the last
    // column and grid_size names column 0.
    return v & (c_oil_spill_map::grid_size - 1);
}

uint32_t oil_index(int32_t x, int32_t z)
{
    return uint32_t(oil_wrap(z)) * c_oil_spill_map::grid_size + uint32_t(oil_wrap(x));
}

uint32_t oil_chunk_of(int32_t x, int32_t z)
{
    // Chunks run row by row, 32 to a row: the cell x = 20, z = 9 lies in chunk 1 * 32 + 2 = 34.
    return uint32_t(oil_wrap(z) / 8) * 32 + uint32_t(oil_wrap(x) / 8);
}

uint8_t oil_texel(float amount)
{
    // Amounts of 1000 or more give 255, 500 gives 127, and anything under about 3.9 is cut to 0.
    return uint8_t(std::clamp(amount * 0.001f, 0.0f, 1.0f) * 255.0f);
}

// The cell column of a coordinate and the position within it (0..1). False for a coordinate
// too large or not finite to name a cell.
bool oil_cell_of(double coordinate, int32_t& cell, float& fraction)
{
    const float f = float(coordinate) / c_oil_spill_map::cell_size + 128.0f;
    if (!std::isfinite(f))
        return false;
    const float floored = std::floor(f);
    fraction = f - floored;
    // Reduced as a floating value first, as casting a far coordinate straight to int32_t would be
    // undefined. For f = -0.25 the floor is -1, the fraction 0.75 and the cell the last column.
    double wrapped = std::fmod(double(floored), double(c_oil_spill_map::grid_size));
    if (wrapped < 0.0)
        wrapped += c_oil_spill_map::grid_size;
    cell = oil_wrap(int32_t(wrapped));
    return true;
}

void oil_fill_texels(const float* amounts, mm_byte_buffer& pixels)
{
    pixels.resize(oil_spill_cells::cell_count);
    for (uint32_t i = 0; i < oil_spill_cells::cell_count; ++i)
        pixels.data[i] = oil_texel(amounts[i]);
}

} // namespace

void c_oil_spill_chunk::serialise(mm_stream& stream)
{
    for (oil_spill_cells* buffer : buffers)
    {
        // A buffer goes through whole or not at all: with too few bytes left it keeps its
        // contents. The test holds for writing as well, so the stream has to be sized beforehand.
        if (buffer == nullptr || stream.remaining < buffer_bytes)
            continue;
        for (uint32_t i = 0; i < buffer->count; ++i)
            stream.serialise(buffer->data[i]);
        if (stream.writing)
            continue;
        for (uint32_t i = 0; i < buffer->count; ++i)
        {
            float& amount = buffer->data[i];
            if (!std::isfinite(amount) || amount < 0.0f)
                amount = 0.0f;
        }
    }
}

c_oil_spill_map::c_oil_spill_map() = default;

c_oil_spill_map::~c_oil_spill_map()
{
    for (c_resource_handle& texture : textures)
        if (!texture.empty() && texture.manager != nullptr)
            texture.manager->destroy_object(texture);
}

// With chunk_index 5, chunk 4 resolves to data_dst and chunk 5 to data_src. Oil added to data_src
// for a processed chunk would be lost, as the pass does not read it there again and the swap
// clears that buffer. Use the reference only while the lock is held.
float& c_oil_spill_map::current(int32_t x, int32_t z)
{
    const bool processed = oil_chunk_of(x, z) < chunk_index;
    return cells[processed ? data_dst : data_src].data[oil_index(x, z)];
}

float c_oil_spill_map::current_value(int32_t x, int32_t z) const
{
    const bool processed = oil_chunk_of(x, z) < chunk_index;
    return cells[processed ? data_dst : data_src].data[oil_index(x, z)];
}

float c_oil_spill_map::cell_amount(int32_t x, int32_t z) const
{
    std::lock_guard<std::mutex> guard(lock);
    return current_value(x, z);
}

float c_oil_spill_map::get_oil_at(double x, double y, double z) const
{
    std::lock_guard<std::mutex> guard(lock);
    int32_t cx = 0;
    int32_t cz = 0;
    float fx = 0.0f;
    float fz = 0.0f;
    if (!(y <= max_height) || !std::isfinite(y) || !oil_cell_of(x, cx, fx) || !oil_cell_of(z, cz, fz))
        return 0.0f;
    // A plain sum of the four cells that add_locked shares an amount among, not an interpolation:
    // 100 added to an empty patch reads back as about 100 at the same point.
    return current_value(cx, cz) + current_value(cx + 1, cz) + current_value(cx, cz + 1) +
           current_value(cx + 1, cz + 1);
}

float c_oil_spill_map::get_oil_at(const mm_vec3_f64& point) const
{
    return get_oil_at(point.x, point.y, point.z);
}

void c_oil_spill_map::add_oil(int64_t source, double x, double y, double z, float amount)
{
    std::lock_guard<std::mutex> guard(lock);
    add_locked(source, x, y, z, amount, false);
}

void c_oil_spill_map::add_oil(const mm_vec3_f64& point, uint32_t owner, float amount)
{
    add_oil(int64_t(owner), point.x, point.y, point.z, amount);
}

void c_oil_spill_map::set_oil(double x, double y, double z, float amount)
{
    std::lock_guard<std::mutex> guard(lock);
    add_locked(-1, x, y, z, amount, true);
}

void c_oil_spill_map::add_locked(int64_t source, double x, double y, double z, float amount, bool set)
{
    int32_t cx = 0;
    int32_t cz = 0;
    float fx = 0.0f;
    float fz = 0.0f;
    // A NaN or infinite amount would poison every cell it reached and spread from there.
    if (!std::isfinite(amount) || !(y <= max_height) || !std::isfinite(y) || !oil_cell_of(x, cx, fx) ||
        !oil_cell_of(z, cz, fz))
        return;
    // Splits the amount by nearness: 100 at fx = 0.25, fz = 0.5 gives 37.5 to each of the two
    // cells at cx and 12.5 to each at cx + 1.
    const float wx[2] = {1.0f - fx, fx};
    const float wz[2] = {1.0f - fz, fz};
    for (int32_t dz = 0; dz < 2; ++dz)
    {
        for (int32_t dx = 0; dx < 2; ++dx)
        {
            const float share = amount * wx[dx] * wz[dz];
            float& cell = current(cx + dx, cz + dz);
            // A negative amount takes oil away, but no cell goes below 0. With set, the share
            // replaces what the cell held.
            cell = std::max(0.0f, set ? share : cell + share);
            if (share > 0.0f)
                changes.push_back({oil_wrap(cx + dx) - 128, oil_wrap(cz + dz) - 128, share, cell, source});
        }
    }
}

void c_oil_spill_map::step_locked(c_resource_manager_deferred* resources)
{
    // Updates sent in the frame a texture is created are dropped, as it has no GL object yet:
    // new textures are created holding what the whole upload would have sent, after this
    // step's chunk.
    bool creating = false;
    if (resources != nullptr)
    {
        for (const c_resource_handle& texture : textures)
            creating = creating || texture.empty();
        if (!creating && full_upload != 0)
        {
            for (int32_t i = 0; i < 3; ++i)
            {
                mm_byte_buffer pixels;
                const int32_t texture = whole_image(i, pixels);
                count_whole_image(texture, pixels);
                resources->update_object_texture(textures[texture], grid_size, grid_size, pixels);
            }
            full_upload = 0;
        }
    }

    // The swap waits for the step after the last chunk, so in between all cells resolve to
    // data_dst. The new data_dst is cleared because spreading adds to it. The textures rotate
    // along: the one just filled becomes texture_dst, the old texture_dst becomes texture_src, and
    // the old texture_src is overwritten next. Indices 0, 1, 2 become 1, 2, 0.
    if (chunk_index >= chunk_count)
    {
        chunk_index = 0;
        std::swap(data_src, data_dst);
        std::fill_n(cells[data_dst].data.get(), oil_spill_cells::cell_count, 0.0f);
        const int32_t old_src = texture_src;
        texture_src = texture_dst;
        texture_dst = texture_upl;
        texture_upl = old_src;
    }
    progress = float(chunk_index) / float(chunk_count);

    const int32_t x0 = int32_t(chunk_index % 32) * 8;
    const int32_t z0 = int32_t(chunk_index / 32) * 8;
    const float* src = cells[data_src].data.get();
    float* dst = cells[data_dst].data.get();
    for (int32_t z = z0; z < z0 + 8; ++z)
    {
        for (int32_t x = x0; x < x0 + 8; ++x)
        {
            const float e = src[oil_index(x, z)];
            // Oil at or below the threshold stays where it is. Above it, an amount of 100 leaves
            // 97.625 in its cell, sends 2.0625 toward +x, 0.0625 to each of the other three sides
            // and 0.03125 to each corner.
            if (e > spread_threshold)
            {
                for (int32_t dz = -1; dz <= 1; ++dz)
                {
                    for (int32_t dx = -1; dx <= 1; ++dx)
                    {
                        // Added, not assigned, since neighbours may have put their share here
                        // already. At a chunk's border the target can lie in another chunk.
                        float& target = dst[oil_index(x + dx, z + dz)];
                        target = std::max(0.0f, target + oil_spread_kernel[dz + 1][dx + 1] * e);
                    }
                }
            }
            else
            {
                float& target = dst[oil_index(x, z)];
                target = std::max(0.0f, target + e);
            }
        }
    }

    // Compared only after the whole chunk has spread, as its cells feed each other; the new
    // amounts also hold what earlier chunks spilled in here.
    for (int32_t z = z0; z < z0 + 8; ++z)
    {
        for (int32_t x = x0; x < x0 + 8; ++x)
        {
            const float before = src[oil_index(x, z)];
            const float after = dst[oil_index(x, z)];
            if (after != before)
                changes.push_back({x - 128, z - 128, after - before, after, -1});
        }
    }

    if (creating)
    {
        create_textures(*resources);
        full_upload = 0;
    }
    else if (resources != nullptr)
    {
        mm_byte_buffer pixels;
        pixels.resize(64);
        for (int32_t z = 0; z < 8; ++z)
            for (int32_t x = 0; x < 8; ++x)
                pixels.data[z * 8 + x] = oil_texel(dst[oil_index(x0 + x, z0 + z)]);
        count_chunk(texture_upl, chunk_index, pixels);
        resources->update_object_texture_region(textures[texture_upl], uint32_t(x0), uint32_t(z0), 8, 8, pixels);
    }
    // Moved last: from here on current takes this chunk's cells from data_dst.
    chunk_index += 1;
}

// The slot is a role and the result a texture index: texture_src and texture_dst both get the
// data_src amounts, texture_upl those of the partly filled data_dst.
int32_t c_oil_spill_map::whole_image(int32_t slot, mm_byte_buffer& pixels) const
{
    const int32_t sources[3] = {data_src, data_src, data_dst};
    const int32_t targets[3] = {texture_src, texture_dst, texture_upl};
    oil_fill_texels(cells[sources[slot]].data.get(), pixels);
    return targets[slot];
}

void c_oil_spill_map::create_textures(c_resource_manager_deferred& resources)
{
    for (int32_t i = 0; i < 3; ++i)
    {
        mm_byte_buffer pixels;
        const int32_t index = whole_image(i, pixels);
        c_resource_handle& texture = textures[index];
        // One empty handle is enough to bring step_locked here, so the others may still hold a
        // texture that has to go first.
        if (!texture.empty())
            resources.destroy_object(texture);
        count_whole_image(index, pixels);
        resources.create_object_texture_from_data(grid_size, grid_size, pixels, texture, oil_texture_min_filter);
    }
}

void c_oil_spill_map::count_whole_image(int32_t texture, const mm_byte_buffer& pixels)
{
    shown_total[texture] = 0;
    for (uint32_t chunk = 0; chunk < chunk_count; ++chunk)
    {
        const uint32_t x0 = (chunk % 32) * 8, z0 = (chunk / 32) * 8;
        uint8_t shown = 0;
        for (uint32_t z = z0; z < z0 + 8; ++z)
            for (uint32_t x = x0; x < x0 + 8; ++x)
                shown += pixels.data[z * uint32_t(grid_size) + x] >= texel_shown ? 1 : 0;
        shown_texels[texture][chunk] = shown;
        shown_total[texture] += shown;
    }
}

void c_oil_spill_map::count_chunk(int32_t texture, uint32_t chunk, const mm_byte_buffer& pixels)
{
    uint8_t shown = 0;
    for (uint32_t i = 0; i < 64; ++i)
        shown += pixels.data[i] >= texel_shown ? 1 : 0;
    // Exchanges the chunk's old count for the new one: a total of 10, with 3 shown before and 5
    // now, becomes 12.
    shown_total[texture] += shown;
    shown_total[texture] -= shown_texels[texture][chunk];
    shown_texels[texture][chunk] = shown;
}

void c_oil_spill_map::forget_textures()
{
    for (int32_t t = 0; t < 3; ++t)
    {
        std::fill_n(shown_texels[t], chunk_count, uint8_t(0));
        shown_total[t] = 0;
    }
}

bool c_oil_spill_map::texture_shows_oil(int32_t texture) const
{
    // An index outside 0 to 2 counts as showing oil. This is tested without the lock, as it reads
    // no shared state.
    if (texture < 0 || texture >= 3)
        return true;
    std::lock_guard<std::mutex> guard(lock);
    return shown_total[texture] != 0;
}

void c_oil_spill_map::report_locked(const change_callback& report)
{
    // Runs with the lock held, so the callback must not call a locking method of this map:
    // std::mutex is not recursive. Without a callback the queued changes are dropped.
    if (report)
        for (uint32_t i = 0; i < changes.size(); ++i)
            report(*changes.at(i));
    changes.clear();
}

void c_oil_spill_map::update(c_resource_manager_deferred* resources, const change_callback& report)
{
    std::lock_guard<std::mutex> guard(lock);
    step_locked(resources);
    report_locked(report);
}

void c_oil_spill_map::take_changes(const change_callback& report)
{
    std::lock_guard<std::mutex> guard(lock);
    report_locked(report);
}

void c_oil_spill_map::reset(c_resource_manager_deferred* resources)
{
    std::lock_guard<std::mutex> guard(lock);
    for (oil_spill_cells& buffer : cells)
        std::fill_n(buffer.data.get(), buffer.count, 0.0f);
    chunk_index = 0;
    progress = 0.0f;
    data_src = 0;
    data_dst = 1;
    texture_src = 0;
    texture_dst = 1;
    texture_upl = 2;
    // Without resources the textures keep their old image and tallies; full_upload makes the next
    // step that has resources replace them.
    if (resources != nullptr)
    {
        for (c_resource_handle& texture : textures)
            resources->destroy_object(texture);
        forget_textures();
    }
    full_upload = 1;
    changes.clear();
}

void c_oil_spill_map::destroy_textures(c_resource_manager_deferred& resources)
{
    std::lock_guard<std::mutex> guard(lock);
    for (c_resource_handle& texture : textures)
        resources.destroy_object(texture);
    forget_textures();
    full_upload = 1;
}

void c_oil_spill_map::serialise_state(mm_document& document, mm_xml_node* node)
{
    std::lock_guard<std::mutex> guard(lock);
    document.serialise_u32(node, "oil_chunk_index", chunk_index, 0u);
    document.serialise_int(node, "oil_data_src", data_src, 0);
    document.serialise_int(node, "oil_data_dst", data_dst, 1);
    document.serialise_int(node, "oil_texture_src", texture_src, 0);
    document.serialise_int(node, "oil_texture_dst", texture_dst, 1);
    document.serialise_int(node, "oil_texture_upl", texture_upl, 2);
    if (document.writing != 0)
        return;
    // The indices pick buffers and textures: past the last chunk the pass would never end
    // and would write beyond the grid; anything but two distinct buffers and three distinct
    // textures would index out of range or make a pass read what it writes.
    chunk_index = std::min(chunk_index, chunk_count);
    const bool data_ok = (data_src == 0 && data_dst == 1) || (data_src == 1 && data_dst == 0);
    const bool textures_ok = texture_src >= 0 && texture_src < 3 && texture_dst >= 0 && texture_dst < 3 &&
                             texture_upl >= 0 && texture_upl < 3 && texture_src != texture_dst &&
                             texture_src != texture_upl && texture_dst != texture_upl;
    if (!data_ok || !textures_ok)
    {
        data_src = 0;
        data_dst = 1;
        texture_src = 0;
        texture_dst = 1;
        texture_upl = 2;
    }
    full_upload = 1;
}

void c_oil_spill_map::serialise_cells(mm_stream& stream)
{
    std::lock_guard<std::mutex> guard(lock);
    c_oil_spill_chunk chunk;
    // Stored by buffer index, not by role; data_src and data_dst from serialise_state say which of
    // the two a pass reads.
    chunk.buffers[0] = &cells[0];
    chunk.buffers[1] = &cells[1];
    chunk.serialise(stream);
    if (!stream.writing)
        full_upload = 1;
}

void c_oil_spill_map::draw_debug(mm_platform_api& platform, const mm_camera& camera) const
{
    std::lock_guard<std::mutex> guard(lock);
    const int32_t buffers[2] = {data_src, data_dst};
    const mm_color8 colours[2] = {{255, 255, 255, 255}, {0, 0, 0, 255}};
    for (int32_t k = 0; k < 2; ++k)
    {
        const float* amounts = cells[buffers[k]].data.get();
        for (int32_t z = 0; z < grid_size; ++z)
        {
            for (int32_t x = 0; x < grid_size; ++x)
            {
                const float amount = amounts[oil_index(x, z)];
                if (amount == 0.0f)
                    continue;
                mm_mat4_f64 at;
                math_mat4_f64_translation(at) = {x * 1000.0 - 128000.0, 0.0, z * 1000.0 - 128000.0};
                // Half the height is amount / 50 but at least 1, so a cell holding 500 is drawn 20
                // high and a trace still gets a box.
                const double half_height = std::max(1.0f, amount / 50.0f);
                platform.draw_box_wire_centered(camera, at, {100.0, 2.0 * half_height, 100.0}, colours[k]);
            }
        }
    }
}

bool oil_spill_state_read(mm_file_system& files, const mm_string& path, c_oil_spill_map& map)
{
    mm_byte_buffer bytes;
    if (!user_file_read(files, path, bytes))
        return false;
    mm_stream stream(&bytes, false);
    map.serialise_cells(stream);
    // Data for one buffer only replaces the first and returns false, so the map may have changed
    // even on failure. Bytes past the second buffer are ignored.
    return stream.used() == 2 * c_oil_spill_chunk::buffer_bytes;
}

bool oil_spill_state_write(mm_file_system& files, const mm_string& path, c_oil_spill_map& map)
{
    mm_byte_buffer bytes;
    // Full size up front, as serialise skips a buffer that does not fit.
    bytes.resize(2 * c_oil_spill_chunk::buffer_bytes);
    mm_stream stream(&bytes, true);
    map.serialise_cells(stream);
    return user_file_write_raw(files, path, bytes);
}
