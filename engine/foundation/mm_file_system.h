#pragma once

#include "engine/foundation/mm_byte_buffer.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_ticket_lock.h"

#include <cstdint>

// Root kinds of an mm_file_path.
constexpr uint8_t mm_file_root_system = 0; // "system/" in the data folder: engine resources
constexpr uint8_t mm_file_root_rom = 1;    // "rom/" in the data folder: the game's data
constexpr uint8_t mm_file_root_plain = 2;  // the path as given
constexpr uint8_t mm_file_root_absolute = 3; // the path as given, used for absolute paths
constexpr uint8_t mm_file_root_null = 4;   // reads and writes nothing, and succeeds
// Kinds above 4 name nothing: every operation fails.

struct mm_file_path
{
    uint8_t root = mm_file_root_null;
    mm_string path;

    mm_file_path() = default;
    mm_file_path(uint8_t root_kind, const char* text) : root(root_kind), path(text) {}
    mm_file_path(uint8_t root_kind, const mm_string& text) : root(root_kind), path(text) {}
};

// The real path of `path` under root kind `root` in `out`, with forward slashes. The
// prefixed roots lie in the data folder, and a path joined to one must stay inside it: an
// absolute path or a ".." component is refused. For kinds above 3 `out` keeps its text.
// True when `out` names a real file.
bool file_resolve_path(uint8_t root, const mm_string& path, mm_string& out);

// The whole file at a real path into `out`. False on success; true, with `out` untouched,
// when the file cannot be opened, is too large for a buffer or cannot be read whole.
bool file_read_whole(const char* real_path, mm_byte_buffer& out);
// The bytes to a real path through a new file beside it that is then renamed over it, so a
// failed write leaves the old file whole. False on success; true unless every byte reached
// the disk. Neither this nor the next takes the lock: callers hold it.
bool file_write_whole(const char* real_path, const mm_byte_buffer& bytes);
// Creates a folder (a real path) and its missing parents.
void file_create_directory_recursive(const mm_string& folder);
// Creates every missing folder above a file (a real path): those before its last "/".
void file_create_parent_directories(const mm_string& real_path);

// All whole-file access of the process goes through one of these. Its operations are
// served one at a time, in the order in which they were asked for, so a file is never read
// while it is half written. Unless said otherwise the results are true on failure.
class mm_file_system
{
public:
    mm_ticket_lock lock;

    // True when the file does not open for reading (always for kinds above 3).
    bool is_missing(const mm_file_path& path);
    // Kind 4 succeeds and leaves `out` as it was.
    bool read_file(const mm_file_path& path, mm_byte_buffer& out);
    // The bytes go to a new file beside the target that is then renamed over it, so a
    // failed write leaves the old file whole. Fails unless every byte reached the disk.
    bool write_file(const mm_file_path& path, const mm_byte_buffer& bytes);
    // The file's bytes as text; zero bytes inside it stay in the string.
    bool read_text(const mm_file_path& path, mm_string& out);
    // TRUE ON SUCCESS, unlike the others.
    bool write_text(const mm_file_path& path, const mm_string& text);
    // Creates every missing folder above the file.
    void create_parent_directories(const mm_file_path& path);
    // Creates a folder (a real path) and its missing parents. The lock must be held.
    void create_directory_recursive(const mm_string& folder);
};
