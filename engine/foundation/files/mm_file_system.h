#pragma once

#include "engine/foundation/files/mm_file_handle.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <fcntl.h>
#include <string>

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
// True when `out` names a real file. Only the text is checked: open files through
// file_locate, which also keeps links from leading out of the root.
bool file_resolve_path(uint8_t root, const mm_string& path, mm_string& out);

// Where a file lies. With a root, `path` lies below that folder and no step of it may lead
// out, neither ".." nor a symbolic link (mm_confined_open.h); a link that stays inside is
// followed. Without a root, `path` is taken as given.
struct mm_file_location
{
    // The real path of the confining folder, without a trailing slash; empty for none.
    mm_string root;
    // Forward slashes only.
    mm_string path;
};

// The location of `path` under root kind 0 to 3: "system/" and "rom/" confine it to their
// folder, kinds 2 and 3 take it as given. False for other kinds and refused paths.
bool file_locate(uint8_t root, const mm_string& path, mm_file_location& out);
// The location of `path` below the real folder `folder` (empty for the working folder).
// False, with `out` unchanged, for an absolute path, a ".." component or a zero byte.
bool file_locate_below(const mm_string& folder, const mm_string& path, mm_file_location& out);
// Root and path joined, for callers that need the file's full path as text.
mm_string file_location_text(const mm_file_location& where);

// Flags for opening a file to read: a fifo planted under a file's name would otherwise make
// the open wait for a writer (only regular files are read).
constexpr int file_read_flags = O_RDONLY | O_NONBLOCK;

// Opens the file (O_CLOEXEC is added); an invalid handle, with errno set, on failure. A file
// that O_CREAT makes gets `mode`, less the process's umask.
mm_file_handle file_open(const mm_file_location& where, int flags, mode_t mode = 0644);
// Opens the folder that holds the file (as O_PATH) and gives the file's name in `name`;
// with `create` the missing folders, the root among them, are made first. Fails (after
// making them) when the path's last component names no file ("", ".", a trailing slash).
mm_file_handle file_open_parent(const mm_file_location& where, bool create, std::string& name);

// The whole file into `out`. False on success; true, with `out` untouched, when the file
// cannot be opened, is no regular file, is larger than `max_size` (or a buffer) or cannot
// be read whole.
bool file_read_whole(const mm_file_location& where, mm_byte_buffer& out, uint32_t max_size = UINT32_MAX);
// The same for a file already open.
bool file_read_descriptor(int fd, mm_byte_buffer& out, uint32_t max_size = UINT32_MAX);
// The bytes through a new file beside the target that is then renamed over it, so a
// failed write leaves the old file whole (mm_file_replace.h); with `create_folders` the
// missing folders are made first. False on success; true unless every byte reached the
// disk. Neither these nor the reads take the lock: callers hold it.
bool file_write_whole(const mm_file_location& where, const mm_byte_buffer& bytes, bool create_folders);
// The same for a path taken as given, into an existing folder.
bool file_write_whole(const char* real_path, const mm_byte_buffer& bytes);
// True when the file does not open for reading or is a folder.
bool file_is_missing(const mm_file_location& where);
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
    // Creates every missing folder above the file (below its root, for the prefixed kinds).
    void create_parent_directories(const mm_file_path& path);
    // Creates a folder (a real path) and its missing parents. The lock must be held.
    void create_directory_recursive(const mm_string& folder);
};
