#include "engine/platform/mm_steam_local_listings.h"

#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_p2p_registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace
{

constexpr std::string_view first_line = "tidehollow listing 1";
// The last line: a file without it was cut short.
constexpr std::string_view last_line = "end";
constexpr std::string_view suffix = ".listing";
// Folder entries looked at per read, so a folder full of other files stays cheap.
constexpr uint32_t entries_scanned_max = 4096;

// A text as one field of a line: no separators inside, at most the bound.
std::string field(const std::string& text)
{
    std::string out = text.substr(0, steam_listing_text_max);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r' || c == '\0')
            c = ' ';
    return out;
}

template <class T>
bool number_of(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    auto [next, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && next == end && !text.empty();
}

// The parts of a line between its TABs.
std::vector<std::string_view> parts_of(std::string_view line)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return parts;
        start = tab + 1;
    }
}

std::string cut(std::string_view text)
{
    return std::string(text.substr(0, steam_listing_text_max));
}

// One listing from its file's text; none when the text is not one or its writer has ended.
std::optional<mm_steam_local_listing> parse(std::string_view text, uint64_t id)
{
    mm_steam_local_listing listing;
    listing.id = id;
    int32_t pid = 0;
    bool first = true;
    bool ended = false;
    while (!text.empty())
    {
        if (ended)
            return std::nullopt;
        const size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (first)
        {
            if (line != first_line)
                return std::nullopt;
            first = false;
            continue;
        }
        if (line == last_line)
        {
            ended = true;
            continue;
        }
        const std::vector<std::string_view> parts = parts_of(line);
        if (parts[0] == "pid" && parts.size() == 2)
        {
            if (!number_of(parts[1], pid))
                return std::nullopt;
        }
        else if (parts[0] == "app" && parts.size() == 2)
        {
            if (!number_of(parts[1], listing.app_id))
                return std::nullopt;
        }
        else if (parts[0] == "name" && parts.size() == 2)
            listing.persona_name = cut(parts[1]);
        else if (parts[0] == "presence" && parts.size() == 3)
        {
            if (listing.rich_presence.size() < steam_listing_keys_max && !parts[1].empty() && !parts[2].empty())
                listing.rich_presence[cut(parts[1])] = cut(parts[2]);
        }
        else if (parts[0] == "server" && parts.size() == 6)
        {
            steam_server_listing server;
            uint32_t password = 0;
            if (!number_of(parts[1], server.players) || !number_of(parts[2], server.max_players) ||
                !number_of(parts[3], password) || password > 1)
                return std::nullopt;
            server.password = password != 0;
            server.game_tags = cut(parts[4]);
            server.name = cut(parts[5]);
            listing.server = server;
        }
    }
    if (!ended || !steam_process_alive(pid))
        return std::nullopt;
    return listing;
}

std::string text_of(const mm_steam_local_listing& listing)
{
    std::string text(first_line);
    text += "\npid\t" + std::to_string(::getpid()) + "\n";
    text += "app\t" + std::to_string(listing.app_id) + "\n";
    text += "name\t" + field(listing.persona_name) + "\n";
    uint32_t keys = 0;
    for (const auto& [key, value] : listing.rich_presence)
        if (!key.empty() && !value.empty() && keys++ < steam_listing_keys_max)
            text += "presence\t" + field(key) + "\t" + field(value) + "\n";
    if (listing.server)
    {
        const steam_server_listing& server = *listing.server;
        text += "server\t" + std::to_string(server.players) + "\t" + std::to_string(server.max_players) + "\t" +
                (server.password ? "1" : "0") + "\t" + field(server.game_tags) + "\t" + field(server.name) + "\n";
    }
    text += std::string(last_line) + "\n";
    return text;
}

// The id a file of the folder lists, or 0 for another file.
uint64_t listed_id(std::string_view name)
{
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix)
        return 0;
    uint64_t id = 0;
    return number_of(name.substr(0, name.size() - suffix.size()), id) ? id : 0;
}

} // namespace

mm_steam_local_listings::mm_steam_local_listings(std::string folder) : m_folder(std::move(folder))
{
}

std::string mm_steam_local_listings::file_of(uint64_t id) const
{
    return m_folder + std::to_string(id) + std::string(suffix);
}

bool mm_steam_local_listings::publish(const mm_steam_local_listing& listing) const
{
    if (m_folder.empty() || listing.id == 0)
        return false;
    if (listing.empty())
    {
        withdraw(listing.id);
        return true;
    }
    const std::string text = text_of(listing);
    // Written beside the listing and renamed over it, so a reader sees the old or the new.
    const std::string target = file_of(listing.id);
    const std::string temporary = target + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void mm_steam_local_listings::withdraw(uint64_t id) const
{
    if (m_folder.empty())
        return;
    const std::string path = file_of(id);
    // Another process's listing of the same id stays.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    char text[64];
    const ssize_t length = ::read(fd, text, sizeof(text));
    ::close(fd);
    const std::string own = std::string(first_line) + "\npid\t" + std::to_string(::getpid()) + "\n";
    if (length >= ssize_t(own.size()) && std::string_view(text, own.size()) == own)
        ::unlink(path.c_str());
}

std::optional<mm_steam_local_listing> mm_steam_local_listings::read(uint64_t id) const
{
    // Not a FIFO's writer nor a link's target: only a plain file of the folder is read.
    const int fd = ::open(file_of(id).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        info.st_size <= off_t(steam_listing_file_max))
    {
        text.resize(size_t(info.st_size));
        const ssize_t length = ::read(fd, text.data(), text.size());
        text.resize(length > 0 ? size_t(length) : 0);
    }
    ::close(fd);
    return parse(text, id);
}

std::vector<mm_steam_local_listing> mm_steam_local_listings::read_all(uint64_t except) const
{
    std::vector<mm_steam_local_listing> listings;
    if (m_folder.empty())
        return listings;
    std::vector<uint64_t> ids;
    if (DIR* folder = ::opendir(m_folder.c_str()))
    {
        uint32_t scanned = 0;
        while (const dirent* entry = ::readdir(folder))
        {
            if (++scanned > entries_scanned_max)
                break;
            const uint64_t id = listed_id(entry->d_name);
            if (id != 0 && id != except)
                ids.push_back(id);
        }
        ::closedir(folder);
    }
    std::sort(ids.begin(), ids.end());
    const mm_steam_p2p_registry registry(m_folder);
    for (const uint64_t id : ids)
    {
        if (listings.size() >= steam_listings_max)
            break;
        std::optional<mm_steam_local_listing> listing = read(id);
        const std::optional<uint16_t> port = listing ? registry.lookup(id) : std::nullopt;
        if (!port || listing->empty())
            continue;
        listing->port = *port;
        listings.push_back(std::move(*listing));
    }
    return listings;
}

std::string steam_local_meeting_folder()
{
    mm_string folder;
    const std::u16string wide = private_temp_folder("TidehollowPeers");
    if (wide.empty() || !path_from_wide(wide, folder))
    {
        mm_steam_api_warning(1, "peer-to-peer: no private folder for the port records");
        return std::string();
    }
    return std::string(folder.c_str());
}
