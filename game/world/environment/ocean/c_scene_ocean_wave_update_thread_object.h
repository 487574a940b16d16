#pragma once

#include "engine/foundation/system/mm_signal.h"
#include "engine/foundation/system/mm_thread_object.h"
#include "game/world/environment/ocean/ocean_fft_block.h"
#include "game/world/environment/ocean/ocean_wave_bins.h"
#include "game/world/environment/ocean/ocean_wave_records.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class mm_profiler_table;

// The thread that computes the wave field. The logic thread posts one update at the end of
// each tick (request_update) and collects it at the start of the next (wait_until_done);
// between the two the thread owns the target cells, the vertices, the bins and the blocks.
class c_scene_ocean_wave_update_thread_object : public mm_thread_object
{
public:
    // The five spectra: height, slope along x and z, displacement along x and z.
    static constexpr uint32_t spectrum_count = 5;

    // Guarded by `lock`: true while no update is pending.
    bool done = true;
    // Seconds, for the pending update.
    float time = 0.0f;
    // The ocean's choppiness, written only before the thread starts.
    const float* parameters = nullptr;
    float patch_size = ocean_patch_size;
    // Made on the thread.
    ocean_fft_block blocks[spectrum_count];
    ocean_wave_vertex* vertices = nullptr;
    // Set by the owner whenever it rewrites the vertices' amplitudes (h0, h0m): the next
    // update copies them into its working arrays before it uses them.
    bool amplitudes_changed = true;
    // True once an update has left in the vertices the positions the next one takes
    // velocities from; the thread sets it after each update, the owner clears it to start
    // over. Between updates only the thread moves the vertices.
    bool previous_valid = false;
    // The bins of the surface queries, with the grid points they read.
    ocean_wave_bins bins;
    // What the spectra take from each transform point's wave number alone, made for one patch
    // size and gravity: its frequency's place in `frequencies` (many wave numbers share one)
    // and the unit direction.
    struct wave_number_terms
    {
        float kx = 0.0f;
        float kz = 0.0f;
        float ux = 0.0f;
        float uz = 0.0f;
    };
    std::unique_ptr<wave_number_terms[]> wave_terms;
    std::unique_ptr<uint16_t[]> frequency_of_term;
    std::vector<float> frequencies;
    float wave_terms_patch_size = 0.0f;
    float wave_terms_gravity = 0.0f;
    // The update's working arrays of the 64 × 64 transform points, one after another in
    // transform order, made at the first update: the amplitudes copied from the vertices,
    // what the transforms give each point (sign corrected), and the cosine and sine of each
    // point's phase.
    enum field_array : uint32_t
    {
        field_h0_re,
        field_h0_im,
        field_h0m_re,
        field_h0m_im,
        field_height,
        field_normal_x,
        field_normal_y,
        field_normal_z,
        field_shift_x,
        field_shift_z,
        field_jacobian,
        field_cos,
        field_sin,
        field_array_count
    };
    std::unique_ptr<float[]> field;
    // The cosine and sine of each frequency's phase for the update.
    std::vector<float> frequency_cos;
    std::vector<float> frequency_sin;
    float gravity = 9.8f;
    std::mutex lock;
    mm_signal request;
    mm_signal finished;
    // Guarded by `lock`: the cell array the pending update fills.
    ocean_wave_cell* target_cells = nullptr;
    // Its row of the session's profiler table ("Ocean"), whose one cell times each update;
    // null times nothing.
    static constexpr uint32_t profiler_row = 2;
    static constexpr uint32_t profiler_cell = 0;
    mm_profiler_table* profiler = nullptr;

    // The target's counts are set to 0.
    c_scene_ocean_wave_update_thread_object(const float* choppiness, ocean_wave_vertex* wave_vertices,
                                            ocean_wave_cell* target);
    ~c_scene_ocean_wave_update_thread_object() override;

    // Logic thread: posts one update of `seconds` into `target`.
    void request_update(float seconds, ocean_wave_cell* target);
    // Logic thread: returns once no update is pending.
    void wait_until_done();
    // Logic thread, after request_stop: a tick waiting for work runs one last update and
    // returns, so the run loop sees the stop flag.
    void wake_for_stop();

    // One update of the field at `seconds`, on the thread.
    void update_ocean_waves(float seconds);

protected:
    void on_start() override;
    void tick() override;
    void on_stop() override;

private:
    void make_field_arrays();
    void copy_amplitudes();
    void fill_spectra(float seconds);
    void read_transforms();
    void write_vertices(bool transformed, ocean_wave_point* points);
    void build_wave_terms();
};

// 2π / 208 × (index − 32): the wave number of a grid row or column.
float ocean_wave_number(uint32_t index, float patch_size);
