#include "engine/foundation/files/mm_file_replace.h"

#include "engine/foundation/files/mm_file_handle.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr std::size_t suffix_length = 10;
// Keeps ".name.tmp-XXXXXXXXXX" within the 255 bytes a name may have.
constexpr std::size_t longest_name_part = 200;

std::string temporary_prefix(const std::string& name)
{
    // Appended piece by piece: GCC 12's "." + substr inlines to a copy it misjudges at -O3.
    std::string prefix(".");
    prefix.append(name, 0, longest_name_part);
    prefix.append(".tmp");
    return prefix;
}

bool all_of_class(std::string_view text, int (*test)(int))
{
    for (char c : text)
        if (!test(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

// Ours: "-" and random letters and digits; earlier versions: process id "_" counter.
bool is_temporary_of(std::string_view entry, const std::string& prefix)
{
    if (entry.substr(0, prefix.size()) != prefix)
        return false;
    std::string_view rest = entry.substr(prefix.size());
    if (rest.size() == 1 + suffix_length && rest[0] == '-')
        return all_of_class(rest.substr(1), [](int c) { return std::isalnum(c) ? 1 : 0; });
    std::size_t underscore = rest.find('_');
    return underscore != std::string_view::npos &&
           all_of_class(rest.substr(0, underscore), [](int c) { return std::isdigit(c) ? 1 : 0; }) &&
           all_of_class(rest.substr(underscore + 1), [](int c) { return std::isdigit(c) ? 1 : 0; });
}

} // namespace

std::string file_unique_suffix()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<uint64_t> counter{0};
    unsigned char bytes[suffix_length];
    if (::getrandom(bytes, sizeof(bytes), GRND_NONBLOCK) != ssize_t(sizeof(bytes)))
    {
        // No entropy yet: the clock, the process and a counter still make clashes rare,
        // and O_EXCL turns a clash into another try.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        uint64_t mix = uint64_t(now.tv_nsec) ^ (uint64_t(now.tv_sec) << 30) ^ (uint64_t(::getpid()) << 20) ^
                       (counter++ * 0x9E3779B97F4A7C15ull);
        for (unsigned char& b : bytes)
        {
            mix ^= mix >> 29;
            mix *= 0xBF58476D1CE4E5B9ull;
            b = static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string suffix = "-";
    for (unsigned char b : bytes)
        suffix += alphabet[b % (sizeof(alphabet) - 1)];
    return suffix;
}

namespace
{

// A crashed writer's file has no lock on it; a live writer (another process) holds one
// until it has renamed its file.
void remove_stale_temporaries(int folder, const std::string& prefix)
{
    int listing_fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing_fd < 0)
        return;
    DIR* listing = ::fdopendir(listing_fd);
    if (listing == nullptr)
    {
        ::close(listing_fd);
        return;
    }
    while (dirent* entry = ::readdir(listing))
    {
        if (!is_temporary_of(entry->d_name, prefix))
            continue;
        mm_file_handle stale(::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info;
        if (stale.valid() && ::fstat(stale.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(stale.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(listing);
}

bool write_all(int fd, const uint8_t* data, uint64_t size)
{
    while (size > 0)
    {
        ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= uint64_t(put);
    }
    return true;
}

} // namespace

bool file_replace_at(int folder, const std::string& name, const mm_byte_buffer& bytes)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return false;
    std::string prefix = temporary_prefix(name);
    remove_stale_temporaries(folder, prefix);

    std::string temporary;
    mm_file_handle file;
    for (int attempt = 0; attempt < 16 && !file.valid(); ++attempt)
    {
        temporary = prefix + file_unique_suffix();
        file = mm_file_handle(
            ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.valid() && errno != EEXIST)
            return false;
    }
    if (!file.valid())
        return false;
    ::flock(file.get(), LOCK_EX | LOCK_NB);
    bool written = write_all(file.get(), bytes.data, bytes.size) && ::fsync(file.get()) == 0;
    // The rename comes before the close so that the lock covers the file until it has its
    // final name; the bytes are already on the disk.
    if (written && ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0)
        return true;
    ::unlinkat(folder, temporary.c_str(), 0);
    return false;
}
