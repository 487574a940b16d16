#pragma once

#include <cstdint>

class c_render_pipeline;
struct c_gpu_profiler_section;

// GPU time of the frame's named stages, by timer queries. A section's query is made on its
// first use; only one section is timed at a time, as the driver allows one running timer.
void profiler_section_begin(c_gpu_profiler_section& section);
void profiler_section_end(c_gpu_profiler_section& section);
// Takes the time of every section whose query has a result, into `elapsed_ns`; a query
// still running keeps the last time. True when every query had its result.
bool profiler_sections_collect(c_render_pipeline& pipeline);
// Deletes the sections' queries, before the context goes.
void profiler_sections_release_queries(c_render_pipeline& pipeline);
