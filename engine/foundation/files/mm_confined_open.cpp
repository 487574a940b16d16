#include "engine/foundation/files/mm_confined_open.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace
{

std::atomic<bool> walk_only{false};

// The components that name something: empty ones and "." are dropped.
std::vector<std::string_view> components_of(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty())
    {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

// Without openat2 a link cannot be checked against the root while it is followed, so none is.
int open_by_walk(int root, const char* relative, int flags, mode_t mode)
{
    std::string_view path(relative);
    std::vector<std::string_view> parts = components_of(path);
    if (!path.empty() && path.front() == '/')
    {
        errno = EXDEV;
        return -1;
    }
    if (parts.empty())
        return ::openat(root, ".", flags | O_CLOEXEC, mode);
    if (!path.empty() && path.back() == '/')
        flags |= O_DIRECTORY;

    mm_file_handle folder;
    int at = root;
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        if (parts[i] == "..")
        {
            errno = EXDEV;
            return -1;
        }
        std::string name(parts[i]);
        bool last = i + 1 == parts.size();
        int fd = last ? ::openat(at, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode)
                      : ::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return -1;
        if (last)
        {
            // With O_PATH, O_NOFOLLOW opens a link itself instead of failing.
            struct stat info;
            if ((flags & O_PATH) != 0 && (::fstat(fd, &info) != 0 || S_ISLNK(info.st_mode)))
            {
                ::close(fd);
                errno = ELOOP;
                return -1;
            }
            return fd;
        }
        folder = mm_file_handle(fd);
        at = folder.get();
    }
    return -1;
}

} // namespace

mm_file_handle confined_open(int root, const char* relative, int flags, mode_t mode, bool follow_links)
{
    if (relative[0] == '\0')
        relative = ".";
    if (!walk_only.load(std::memory_order_relaxed))
    {
        open_how how{};
        how.flags = uint64_t(flags | O_CLOEXEC);
        // O_TMPFILE holds O_DIRECTORY's bit: a folder opened without it takes no mode either,
        // which openat2 refuses to be given.
        how.mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS | (follow_links ? 0 : RESOLVE_NO_SYMLINKS);
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            long fd = ::syscall(SYS_openat2, root, relative, &how, sizeof(how));
            if (fd >= 0)
                return mm_file_handle(int(fd));
            // EAGAIN: a rename or mount raced the lookup, which the kernel will not vouch for.
            if (errno != EAGAIN)
                break;
        }
        // No openat2 (an old kernel, or a sandbox that filters the call): walk instead.
        if (errno != ENOSYS && errno != EPERM)
            return mm_file_handle();
        if (errno == ENOSYS)
            walk_only = true;
    }
    return mm_file_handle(open_by_walk(root, relative, flags, mode));
}

mm_file_handle confined_open_parent(int root, const char* relative, bool create, std::string& name)
{
    std::string_view path(relative);
    std::size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string folder(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
    mm_file_handle opened = confined_open(root, folder.c_str(), O_PATH | O_DIRECTORY);
    if (!opened.valid() && create && errno == ENOENT)
    {
        // Make the missing folders one at a time, each inside the folder opened before it,
        // so that a link met on the way is checked like any other step.
        opened = confined_open(root, "", O_PATH | O_DIRECTORY);
        std::string so_far;
        for (std::string_view part : components_of(folder))
        {
            if (!opened.valid())
                break;
            so_far.append(part).push_back('/');
            mm_file_handle next = confined_open(root, so_far.c_str(), O_PATH | O_DIRECTORY);
            if (!next.valid() && errno == ENOENT)
            {
                std::string part_name(part);
                if (::mkdirat(opened.get(), part_name.c_str(), 0777) != 0 && errno != EEXIST)
                    return mm_file_handle();
                next = confined_open(root, so_far.c_str(), O_PATH | O_DIRECTORY);
            }
            opened = std::move(next);
        }
    }
    if (!opened.valid())
        return opened;
    if (last.empty() || last == "." || last == "..")
    {
        errno = EINVAL;
        return mm_file_handle();
    }
    name.assign(last);
    return opened;
}

void confined_open_force_walk(bool walk)
{
    walk_only = walk;
}
