/*
 * Turns text from the command line, a friend's join request and the machine into fields of the
 * shared application data, and turns such fields into support links. A host id reaches
 * network.connect_target from the start-up text or from a join request, and both go through
 * application_parse_connect_id. build_system_info_text has to run before a link is built, since
 * the link quotes its results. build_fonts may run on a loading worker while the main thread uses
 * the same resource manager, so it changes the textures under the shared lock.
 */
#include "game/services/c_application_data.h"

#include "engine/render/mm_font_atlas.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/product_info.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

extern char** environ;

namespace
{
// The maker's support host. The address of the real one goes here; a reserved name keeps
// the links harmless until then.
constexpr const char* support_host = "https://support.tidehollow.example";

const char* gl_text(GLenum name)
{
    // glGetString returns null on an error; the empty text keeps a null from reaching
    // assign_c_string.
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Every byte outside the unreserved characters as %XX.
void append_percent_encoded(mm_string& out, const mm_string& value)
{
    static const char digits[] = "0123456789ABCDEF";
    for (uint32_t i = 0; i < value.length; ++i)
    {
        // Unsigned, because a byte above 127 in a signed char would be negative and c >> 4 would
        // index before digits. The byte 0xE9 gives 14 and 9, so "%E9"; a blank (0x20) gives "%20".
        unsigned char c = static_cast<unsigned char>(value.c_str()[i]);
        bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved)
        {
            out.push_back(char(c));
        }
        else
        {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
}

// The key goes in raw, with its own "=" and, after the first pair, its leading "&". Only the value
// is encoded, so an "&" inside it cannot start another pair.
void append_query(mm_string& out, const char* key, const mm_string& value)
{
    out.append(mm_string(key));
    append_percent_encoded(out, value);
}
} // namespace

c_application_data::c_application_data()
{
    steam_unregister_rich_presence_join(this);
    steam_register_rich_presence_join(this);
}

c_application_data::~c_application_data()
{
    // The registration holds a pointer to this object, so it has to end with the object.
    steam_unregister_rich_presence_join(this);
}

void c_application_data::build_system_info_text()
{
    // Without a current context the three GL strings keep what they held; the fields below are
    // filled either way.
    if (glfwGetCurrentContext() != nullptr)
    {
        system_info.gl_vendor.assign_c_string(gl_text(GL_VENDOR));
        system_info.gl_renderer.assign_c_string(gl_text(GL_RENDERER));
        system_info.gl_version.assign_c_string(gl_text(GL_VERSION));
    }
    system_info.cpu = system_info_cpu_text();
    system_info.ram_mb = system_info_ram_mb();
    system_info.os = system_info_os_text("/etc/os-release");
}

uint64_t application_parse_connect_id(const char* text)
{
    uint64_t value = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p)
    {
        uint64_t digit = uint64_t(*p - '0');
        // Tests before multiplying, since the wrapped result could look valid. With value
        // 1844674407370955161, a digit 5 still passes and gives UINT64_MAX, while a digit 6 lowers
        // the limit to 1844674407370955160 and the result is 0.
        if (value > (UINT64_MAX - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    return value;
}

void c_application_data::parse_command_line(const char* text)
{
    mm_queue<mm_string> pieces;
    mm_string(text == nullptr ? "" : text).split(" ", pieces);
    for (uint32_t i = 0; i < pieces.size(); ++i)
    {
        const mm_string& piece = pieces.get(i);
        if (piece.equals_c_string("-resume") || piece.equals_c_string("-continue"))
        {
            start_options.resume = true;
        }
        else if (piece.equals_c_string("-new_game"))
        {
            start_options.new_game = true;
        }
        else if (piece.equals_c_string("+connect"))
        {
            // A "+connect" at the very end is ignored. Otherwise the next piece is consumed here,
            // so it is not also compared with the options.
            if (i + 1 < pieces.size())
            {
                ++i;
                network.connect_target = application_parse_connect_id(pieces.get(i).c_str());
                start_options.connect = true;
            }
        }
        else if (piece.equals_c_string("-benchmark"))
        {
            start_options.benchmark = true;
        }
    }
}

void c_application_data::request_state(uint32_t kind)
{
    requested_state_kind = kind;
    loading_screen_reset = true;
    // A request outside 1 to 5, application_state_none included, leaves the loading screen's last
    // kind in place, though its display still restarts.
    if (kind >= application_state_menu && kind <= application_state_quit)
        loading_screen_kind = kind;
}

void c_application_data::on_rich_presence_join_requested(uint64_t, const char* connect_text)
{
    static const char prefix[] = "+connect ";
    // sizeof counts the terminating zero, so the subtraction leaves the 9 characters of the
    // prefix. The same 9 are skipped below: "+connect 76" parses "76".
    if (connect_text == nullptr || std::strncmp(connect_text, prefix, sizeof(prefix) - 1) != 0)
        return;
    network.connect_target = application_parse_connect_id(connect_text + sizeof(prefix) - 1);
    start_options.connect = true;
}

void c_application_data::build_fonts(mm_platform& platform)
{
    if (font_resource_manager == nullptr)
        return;
    // The glyphs are drawn without the lock: the main thread keeps servicing the manager.
    mm_font* font = new mm_font();
    mm_image atlas;
    const bool rasterised =
        font_rasterise_atlas(platform.file_system, localisation_get_table().character_set, *font, atlas);

    // Starts out owning no mutex. Once taken, the lock is held to the end of the function, so it
    // also covers the fixed-width texture.
    std::unique_lock<std::mutex> lock;
    if (font_resource_lock != nullptr)
        lock = std::unique_lock<std::mutex>(*font_resource_lock);
    if (main_font.get() != nullptr && main_font_texture != nullptr)
    {
        // The old texture goes back before the font is replaced. The pointer is cleared because a
        // failed rasterisation assigns no new one, and it would otherwise still point to the
        // released texture.
        font_resource_manager->textures.release(main_font_texture);
        main_font_texture = nullptr;
    }
    main_font.reset(font);
    if (rasterised)
        main_font_texture = font_register_atlas(*font_resource_manager, atlas);

    // This font does not depend on the character set, so later calls keep it and its texture.
    if (fixed_width_font.get() == nullptr)
    {
        fixed_width_font.reset(new mm_font());
        fixed_width_font.get()->load_bmfont(platform.file_system,
                                            mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width.xml"));
        mm_texture_description texture;
        texture.file = mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width_0.txtr");
        texture.mag_filter = 1;
        texture.min_filter = 2;
        texture.wrap = 0;
        fixed_width_font_texture = font_resource_manager->get_texture(texture);
    }
}

mm_string build_support_link(const c_application_data& data)
{
    mm_string link(support_host);
    link.append(mm_string("/support/tidehollow/sign_in?"));
    append_query(link, "key=", data.persistent.issue_id);

    mm_string name = steam_get_persona_name().keep_chars(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -_.");
    // Checked after the filtering: a name written wholly in other characters has nothing left by
    // now and is sent as "PLAYER".
    if (name.length < 3)
        name.assign_c_string("PLAYER");
    append_query(link, "&name=", name);

    char id[24];
    // A 64-bit number has at most 20 decimal digits, so 24 bytes hold it with its terminator.
    std::snprintf(id, sizeof(id), "%llu", (unsigned long long)steam_get_local_id());
    append_query(link, "&sid=", mm_string(id));
    const c_system_info& info = data.system_info;
    append_query(link, "&cpu=", info.cpu);
    append_query(link, "&gpu=", info.gl_renderer);
    append_query(link, "&opengl=", info.gl_version);
    append_query(link, "&ram=", info.ram_text());
    append_query(link, "&os=", info.os);
    append_query(link, "&product=", mm_string(product_name).concat_c_string(" 64-bit"));
    append_query(link, "&version=", mm_string(product_version));
    return link;
}

mm_string build_feature_request_link(const c_application_data& data)
{
    return build_support_link(data).concat_c_string("&button=feature");
}

bool support_link_open(const mm_string& link)
{
    // argv takes pointers to writable characters, hence the local copies of the link and the
    // program name.
    std::string target(link.c_str());
    char program[] = "xdg-open";
    char* argv[] = {program, target.data(), nullptr};
    pid_t child = 0;
    // The opener's own failure to start (not found, not executable) comes back from here.
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener may take its time (some wait for the browser), so the frame does not wait
    // for it: a thread of its own reaps it, leaving no zombie behind.
    try
    {
        // The child id is captured by value, as this function has usually returned before the wait
        // ends. A wait broken off by a signal is repeated, or the child would stay unreaped.
        std::thread([child] {
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR)
            {
            }
        }).detach();
    }
    catch (const std::system_error&)
    {
        // No thread to be had: reaped now if it has already ended, else left to the system.
        waitpid(child, nullptr, WNOHANG);
    }
    // True means only that the opener started; its exit status is discarded.
    return true;
}
