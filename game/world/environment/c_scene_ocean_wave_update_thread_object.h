#pragma once

#include "engine/foundation/mm_signal.h"
#include "engine/foundation/mm_thread_object.h"
#include "game/world/environment/ocean_fft_block.h"
#include "game/world/environment/ocean_wave_records.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class mm_profiler_table;

// The thread that computes the wave field. The logic thread posts one update at the end of
// each tick (request_update) and collects it at the start of the next (wait_until_done);
// between the two the thread owns the target cells, the vertices, the previous copy and
// the blocks.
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
    // All vertices after the last update, made at the first one.
    std::unique_ptr<ocean_wave_vertex[]> previous;
    bool previous_valid = false;
    // Two triangles per grid quad, as vertex indices of the 65 × 65 grid; made by the first
    // binning.
    std::vector<uint16_t> indices;
    // The grid points the bins of the last updates read, one set per cell array they were
    // binned into: the logic thread reads one array's set while an update fills the other's.
    struct point_set
    {
        const ocean_wave_cell* cells = nullptr;
        std::unique_ptr<ocean_wave_point[]> points;
    };
    point_set point_sets[2];
    uint32_t next_point_set = 0;
    // Of each grid point as the last binning placed it: its bin row and column before they
    // wrap round the patch, or ocean_unbinned_point for a point too far out to bin.
    std::unique_ptr<int32_t[]> point_bins;
    // What the spectra take from each transform point's wave number alone, made for one patch
    // size and gravity: the angular frequency and the unit direction.
    struct wave_number_terms
    {
        float kx = 0.0f;
        float kz = 0.0f;
        float omega = 0.0f;
        float ux = 0.0f;
        float uz = 0.0f;
    };
    std::unique_ptr<wave_number_terms[]> wave_terms;
    float wave_terms_patch_size = 0.0f;
    float wave_terms_gravity = 0.0f;
    float gravity = 9.8f;
    std::mutex lock;
    mm_signal request;
    mm_signal finished;
    // Guarded by `lock`: the cell array the pending update fills.
    ocean_wave_cell* target_cells = nullptr;
    // Row 2, cell 2 times each update; null times nothing.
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
    void fill_spectra(float seconds);
    void write_vertices();
    void update_foam();
    void update_velocities();
    void build_triangle_indices();
    void build_wave_terms();
    ocean_wave_point* points_for(const ocean_wave_cell* cells);
    void bin_triangles();
};

// 2π / 208 × (index − 32): the wave number of a grid row or column.
float ocean_wave_number(uint32_t index, float patch_size);
