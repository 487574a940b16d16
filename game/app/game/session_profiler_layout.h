#pragma once

class mm_profiler_table;

// The running game's developer profiler: ten frame sections of the main thread and three
// thread rows, "Logic" with a cell per step of the logic tick and the world tick it
// drives, "Physics" and "Ocean" with one each. The code stamps them by index.
void session_profiler_layout(mm_profiler_table& table);
