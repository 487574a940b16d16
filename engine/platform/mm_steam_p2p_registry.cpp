#include "engine/platform/mm_steam_p2p_registry.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace
{

// Parses one unsigned decimal field ending at a space or a newline.
template <class T>
bool parse_field(const char*& cursor, const char* end, T& value)
{
    auto [next, ec] = std::from_chars(cursor, end, value);
    if (ec != std::errc() || next == end || (*next != ' ' && *next != '\n'))
        return false;
    cursor = next + 1;
    return true;
}

} // namespace

bool steam_process_alive(int32_t pid)
{
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

mm_steam_p2p_registry::mm_steam_p2p_registry(std::string folder) : m_folder(std::move(folder))
{
}

std::string mm_steam_p2p_registry::file_of(uint64_t id) const
{
    return m_folder + std::to_string(id);
}

std::optional<mm_steam_p2p_registry::entry> mm_steam_p2p_registry::read(uint64_t id) const
{
    if (m_folder.empty())
        return std::nullopt;
    int fd = ::open(file_of(id).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    char text[32];
    ssize_t length = ::read(fd, text, sizeof(text));
    ::close(fd);
    if (length <= 0)
        return std::nullopt;
    const char* cursor = text;
    const char* end = text + length;
    entry result{};
    if (!parse_field(cursor, end, result.port) || !parse_field(cursor, end, result.pid) || result.port == 0)
        return std::nullopt;
    return result;
}

bool mm_steam_p2p_registry::record(uint64_t id, uint16_t port) const
{
    if (m_folder.empty())
        return false;
    int32_t self = int32_t(::getpid());
    std::optional<entry> existing = read(id);
    if (existing && existing->pid != self && steam_process_alive(existing->pid))
        return false;

    // Written beside the record and renamed over it, so a reader sees the old or the new.
    std::string target = file_of(id);
    std::string temporary = target + "." + std::to_string(self) + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    char text[32];
    int length = std::snprintf(text, sizeof(text), "%u %d\n", unsigned(port), int(self));
    bool written = ::write(fd, text, size_t(length)) == length;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void mm_steam_p2p_registry::erase(uint64_t id, uint16_t port) const
{
    std::optional<entry> existing = read(id);
    if (existing && existing->port == port && existing->pid == int32_t(::getpid()))
        ::unlink(file_of(id).c_str());
}

std::optional<uint16_t> mm_steam_p2p_registry::lookup(uint64_t id) const
{
    std::optional<entry> existing = read(id);
    if (!existing || !steam_process_alive(existing->pid))
        return std::nullopt;
    return existing->port;
}
