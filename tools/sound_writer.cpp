// Writes the game's sounds and music, synthesised from seeds, as Ogg Vorbis files.
//
//   sound_writer rom_folder
//
// Every file of the sound table becomes rom_folder/<its name>: short mono sounds whose
// kind follows the name (blips and clicks for the interface, noise bursts and sweeps for
// one-shots, seamless noise or hum beds for loops, chirps for creature calls). The four
// music tracks become rom_folder/audio/music/<track>.xml with their tiles beside them;
// the three moods have the same length, so that a switch between them keeps its place.
// A file's seed is its name: the same build writes the same bytes.

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/mm_ogg_vorbis_data.h"
#include "tools/ogg_vorbis_writer.h"
#include "tools/tool_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr double pi = 3.14159265358979323846;
constexpr long sound_rate = 22050;
constexpr long music_rate = 22050;
constexpr float sound_quality = 0.1f;
constexpr float music_quality = 0.3f;

// A small generator of our own, so that the sounds never depend on the C library.
class noise_source
{
public:
    explicit noise_source(const std::string& seed)
    {
        // FNV-1a of the seed text.
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : seed)
            h = (h ^ c) * 1099511628211ull;
        m_state = h != 0 ? h : 1;
    }

    uint64_t next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 2685821657736338717ull;
    }
    // 0 to 1.
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    double range(double low, double high) { return low + (high - low) * unit(); }
    // -1 to 1.
    double white() { return 2.0 * unit() - 1.0; }

private:
    uint64_t m_state;
};

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool contains_any(const std::string& text, std::initializer_list<const char*> parts)
{
    for (const char* p : parts)
        if (contains(text, p))
            return true;
    return false;
}

// One-pole low-pass filter.
class low_pass
{
public:
    void set_cutoff(double hz, long rate) { m_a = 1.0 - std::exp(-2.0 * pi * hz / double(rate)); }
    double step(double x) { return m_y += m_a * (x - m_y); }

private:
    double m_a = 1.0;
    double m_y = 0.0;
};

std::vector<int16_t> to_pcm(const std::vector<double>& signal, double peak)
{
    double loudest = 0.0;
    for (double v : signal)
        loudest = std::max(loudest, std::fabs(v));
    const double scale = loudest > 0.0 ? peak / loudest : 0.0;
    std::vector<int16_t> pcm(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(signal[i] * scale, -1.0, 1.0) * 32767.0));
    return pcm;
}

// Short fades at both ends keep a one-shot from clicking.
void fade_ends(std::vector<double>& s, long rate)
{
    const std::size_t n = std::min<std::size_t>(std::size_t(rate / 200), s.size() / 2);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double g = double(i) / double(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// Noise or hum that repeats without a seam: periodic parts have whole cycles over the
// length, and the noise's end is cross-faded into its start.
std::vector<double> loop_bed(noise_source& rng, const std::string& name)
{
    const std::size_t n = std::size_t(sound_rate); // one second
    const std::size_t overlap = n / 4;
    const bool noisy =
        contains_any(name, {"wind", "rain", "ocean", "hiss", "fire", "burn", "tornado", "volcano", "underwater",
                            "parachute", "meteor", "flare", "torch", "rocket"});
    const double loudness = contains(name, "high") ? 1.0 : contains(name, "medium") ? 0.7 : 0.45;
    std::vector<double> bed(n + overlap, 0.0);
    if (noisy)
    {
        low_pass filter;
        const double cutoff = contains(name, "rain")   ? rng.range(2500.0, 5000.0)
                              : contains(name, "wind") ? rng.range(300.0, 900.0)
                                                       : rng.range(500.0, 2000.0);
        filter.set_cutoff(cutoff, sound_rate);
        const double swell_cycles = double(1 + rng.next() % 3);
        for (std::size_t i = 0; i < bed.size(); ++i)
        {
            const double swell = 0.75 + 0.25 * std::sin(2.0 * pi * swell_cycles * double(i) / double(n));
            bed[i] = filter.step(rng.white()) * swell * loudness;
        }
        for (std::size_t i = 0; i < overlap; ++i)
        {
            const double t = 0.5 * pi * double(i) / double(overlap);
            bed[i] = bed[i] * std::sin(t) + bed[n + i] * std::cos(t);
        }
    }
    else
    {
        // Whole hertz repeat every second.
        const double base = double(40 + rng.next() % 160);
        const int harmonics = 2 + int(rng.next() % 4);
        const double wobble = double(2 + rng.next() % 6);
        for (std::size_t i = 0; i < n; ++i)
        {
            const double t = double(i) / double(sound_rate);
            double v = 0.0;
            for (int h = 1; h <= harmonics; ++h)
                v += std::sin(2.0 * pi * base * h * t) / h;
            bed[i] = v * (0.8 + 0.2 * std::sin(2.0 * pi * wobble * t)) * loudness;
        }
    }
    bed.resize(n);
    return bed;
}

// A creature call: one to three rising or falling tones with overtones.
std::vector<double> chirp(noise_source& rng)
{
    const std::size_t n = std::size_t(sound_rate * rng.range(0.25, 0.6));
    std::vector<double> s(n, 0.0);
    const int syllables = 1 + int(rng.next() % 3);
    const double from = rng.range(200.0, 1800.0);
    const double to = from * rng.range(0.5, 2.0);
    const double roughness = rng.range(0.0, 0.3);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double u = double(i) / double(n);
        const double syllable = std::fmod(u * syllables, 1.0);
        const double hz = from + (to - from) * syllable;
        phase += 2.0 * pi * hz / double(sound_rate);
        const double envelope = std::sin(pi * syllable) * (1.0 - 0.4 * u);
        s[i] = envelope * (std::sin(phase) + 0.4 * std::sin(2.0 * phase) + 0.2 * std::sin(3.0 * phase) +
                           roughness * rng.white());
    }
    return s;
}

// A burst of filtered noise that dies away; low and long for explosions, short and bright
// for shots and impacts, with a falling filter for sweeps.
std::vector<double> noise_burst(noise_source& rng, const std::string& name)
{
    const bool big = contains(name, "explosion");
    const double seconds = big ? rng.range(0.9, 1.4) : rng.range(0.12, 0.5);
    const std::size_t n = std::size_t(sound_rate * seconds);
    const double cutoff = big ? rng.range(150.0, 500.0) : rng.range(1200.0, 6000.0);
    const double sweep = contains_any(name, {"whoosh", "launch", "brakes", "fall"}) ? rng.range(0.2, 0.6) : 1.0;
    const double decay = big ? 3.0 : rng.range(6.0, 20.0);
    low_pass filter;
    std::vector<double> s(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double u = double(i) / double(n);
        filter.set_cutoff(cutoff * (1.0 + (sweep - 1.0) * u), sound_rate);
        s[i] = filter.step(rng.white()) * std::exp(-decay * u * seconds);
    }
    return s;
}

// Thunder by how far away it struck: close is a sharp crack and then a rumble, mid a
// rolling rumble, far a low, muffled roll. Each rolls in a few swells of its own seed.
std::vector<double> thunder(noise_source& rng, const std::string& name)
{
    const bool close = contains(name, "_close_");
    const bool far = contains(name, "_far_");
    const double seconds = close ? rng.range(2.5, 4.0) : far ? rng.range(4.0, 6.0) : rng.range(3.0, 5.0);
    const std::size_t n = std::size_t(sound_rate * seconds);
    const double cutoff = close ? rng.range(220.0, 320.0) : far ? rng.range(70.0, 110.0) : rng.range(140.0, 220.0);
    const double attack = close ? 0.08 : far ? rng.range(0.4, 0.8) : rng.range(0.15, 0.35);
    struct swell
    {
        double at, width, loudness;
    };
    std::vector<swell> swells(far ? 3 : 5);
    for (swell& w : swells)
        w = {rng.range(attack, seconds * 0.7), rng.range(0.15, 0.6), rng.range(0.4, 1.0)};
    low_pass rumble_a;
    low_pass rumble_b;
    low_pass crack_filter;
    low_pass crack_body;
    rumble_a.set_cutoff(cutoff, sound_rate);
    crack_body.set_cutoff(400.0, sound_rate);
    rumble_b.set_cutoff(far ? cutoff * 0.7 : cutoff * 2.0, sound_rate);
    crack_filter.set_cutoff(rng.range(3000.0, 6000.0), sound_rate);
    std::vector<double> s(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / double(sound_rate);
        double level = std::min(1.0, t / attack) * 0.35;
        for (const swell& w : swells)
        {
            const double d = (t - w.at) / w.width;
            level += w.loudness * std::exp(-d * d);
        }
        level *= std::exp(-1.2 * t / seconds);
        const double noise = rng.white();
        double v = rumble_b.step(rumble_a.step(noise)) * level * 6.0;
        if (close)
            v += crack_filter.step(noise) * std::exp(-t / 0.05) * 1.5 + crack_body.step(noise) * std::exp(-t / 0.4) * 3.0;
        s[i] = v;
    }
    // Every sound dies away to silence by its end.
    const std::size_t tail = std::size_t(sound_rate / 2);
    for (std::size_t i = 0; i < tail && i < n; ++i)
        s[n - 1 - i] *= double(i) / double(tail);
    return s;
}

// A motor winding up: a buzzing tone whose pitch rises through the sound, with a little
// grit, loudest in the middle.
std::vector<double> whirr(noise_source& rng)
{
    const std::size_t n = std::size_t(sound_rate * rng.range(0.5, 0.7));
    const double from = rng.range(150.0, 220.0);
    const double to = from * rng.range(3.0, 4.0);
    std::vector<double> s(n, 0.0);
    low_pass grit;
    grit.set_cutoff(3000.0, sound_rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double u = double(i) / double(n);
        phase += 2.0 * pi * from * std::pow(to / from, u) / double(sound_rate);
        double v = 0.0;
        for (int h = 1; h <= 5; ++h)
            v += std::sin(h * phase) / h;
        s[i] = (v + 0.15 * grit.step(rng.white())) * std::sin(pi * u);
    }
    return s;
}

// A wheel squealing on a rail: a high, slightly wavering tone with inharmonic partials
// and a thin grit of noise, one second that loops seamlessly (whole hertz and whole
// wobble cycles per second).
std::vector<double> metal_squeal_loop(noise_source& rng)
{
    const std::size_t n = std::size_t(sound_rate);
    const double base = double(int(rng.range(2200.0, 2800.0)));
    std::vector<double> s(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / double(sound_rate);
        const double wobble = 6.0 * std::sin(2.0 * pi * 3.0 * t);
        double v = std::sin(2.0 * pi * base * t + wobble) + 0.45 * std::sin(2.0 * pi * (base * 2 + 371.0) * t) +
                   0.25 * std::sin(2.0 * pi * (base * 3 - 113.0) * t);
        s[i] = 0.35 * v + 0.05 * rng.white();
    }
    return s;
}

// A dog whistle: two high tones a fifth apart. The start rises from the lower tone to the
// upper, the loop holds both alternating four times a second (whole hertz over one second,
// so it repeats without a seam) and the end falls away from the upper tone.
std::vector<double> dog_whistle(const std::string& name)
{
    const double low = 2400.0;
    const double high = 3600.0;
    const bool loop = contains(name, "loop");
    const std::size_t n = std::size_t(sound_rate * (loop ? 1.0 : 0.35));
    std::vector<double> s(n, 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double u = double(i) / double(n);
        const double t = double(i) / double(sound_rate);
        double hz = 0.0;
        double gain = 1.0;
        if (loop)
            hz = (int(t * 8.0) % 2 == 0) ? low : high;
        else if (contains(name, "end"))
        {
            hz = high * (1.0 - 0.25 * u);
            gain = 1.0 - u;
        }
        else
            hz = u < 0.5 ? low * (1.0 + 0.1 * u) : high;
        if (loop)
            phase = 2.0 * pi * hz * t;
        else
            phase += 2.0 * pi * hz / double(sound_rate);
        s[i] = gain * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
    }
    if (!loop)
        fade_ends(s, sound_rate);
    return s;
}

// An interface blip: one or two short tones, or a sweep.
std::vector<double> blip(noise_source& rng)
{
    const double seconds = rng.range(0.05, 0.25);
    const std::size_t n = std::size_t(sound_rate * seconds);
    const double first = rng.range(400.0, 2000.0);
    const double second = rng.next() % 2 ? first * rng.range(0.75, 1.5) : first;
    std::vector<double> s(n, 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double u = double(i) / double(n);
        const double hz = u < 0.5 ? first : second;
        phase += 2.0 * pi * hz / double(sound_rate);
        s[i] = std::sin(phase) * std::exp(-4.0 * u);
    }
    return s;
}

// The soft click of a button or panel switch: a muffled tick of noise over a short low
// knock, gone within 60 ms.
std::vector<double> soft_click(noise_source& rng)
{
    const std::size_t n = std::size_t(sound_rate * 0.06);
    low_pass muffle;
    muffle.set_cutoff(2500.0, sound_rate);
    const double knock_hz = rng.range(180.0, 240.0);
    std::vector<double> s(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / double(sound_rate);
        const double tick = muffle.step(rng.white()) * std::exp(-t * 400.0);
        const double knock = std::sin(2.0 * pi * knock_hz * t) * std::exp(-t * 120.0) * 0.6;
        s[i] = tick + knock;
    }
    return s;
}

// The warning and signal sounds of speakers, horns and sirens: one second that loops
// without a seam, since every tone pattern repeats a whole number of times and each
// sweep's mean frequency is a whole number of hertz. Alarms alternate two tones, beeps and
// chimes ring and fall silent, horns buzz with rich harmonics, bells strike with
// inharmonic partials, wails and yelps sweep up and down.
std::vector<double> signal_tone(const std::string& name)
{
    const std::size_t n = std::size_t(sound_rate);
    std::vector<double> s(n, 0.0);
    const bool rumble = contains(name, "rumbler");
    const bool bell = contains(name, "bell");
    const bool chime = contains(name, "seatbelt");
    const bool beep = contains(name, "beep");
    const bool buzz = contains_any(name, {"horn", "klaxon"});
    const bool sweep = contains_any(name, {"wail", "yelp", "siren", "piercer"});
    // The variant number, if any, shifts the pitch a little.
    const double shift = contains(name, "2") ? 1.25 : contains(name, "3") ? 1.5 : 1.0;
    double phase = 0.0;
    double low_phase = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / double(sound_rate);
        double hz = 0.0;
        double level = 1.0;
        int harmonics = 1;
        if (bell)
        {
            // One strike a second, dying away.
            const double partials[] = {1.0, 2.76, 5.4};
            const double base = 400.0 * shift;
            double v = 0.0;
            for (const double p : partials)
                v += std::sin(2.0 * pi * base * p * t) / p;
            s[i] = v * std::exp(-4.0 * t);
            continue;
        }
        if (chime || beep)
        {
            // Rings in the first part of each cycle, then rests.
            const double cycles = beep ? (shift > 1.0 ? 4.0 : 2.0) : 1.0;
            const double u = std::fmod(t * cycles, 1.0);
            hz = chime ? 700.0 : 1000.0 * shift;
            level = chime ? std::exp(-6.0 * u) : (u < 0.3 ? std::sin(pi * u / 0.3) : 0.0);
        }
        else if (sweep)
        {
            // A triangle sweep between two whole frequencies whose sum is even.
            const double cycles = contains(name, "yelp") || contains(name, "piercer") ? 4.0 : 1.0;
            const double u = std::fmod(t * cycles, 1.0);
            const double tri = u < 0.5 ? 2.0 * u : 2.0 - 2.0 * u;
            hz = 600.0 + 600.0 * tri;
            harmonics = 3;
        }
        else if (buzz)
        {
            hz = (contains(name, "klaxon") ? 220.0 : contains(name, "hand") ? 330.0 : 160.0) * shift;
            harmonics = 8;
            level = contains(name, "klaxon") ? 0.7 + 0.3 * std::sin(2.0 * pi * 30.0 * t) : 1.0;
        }
        else
        {
            // Alarms and hi-lo tones: two tones in turn, four changes a second.
            const bool high = std::fmod(t * 4.0, 1.0) < 0.5;
            hz = (high ? 960.0 : 720.0) * shift;
            harmonics = contains(name, "hilo") || contains(name, "qsiren") ? 1 : 3;
        }
        phase += 2.0 * pi * hz / double(sound_rate);
        double v = 0.0;
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(h * phase) / h;
        if (rumble)
        {
            low_phase += 2.0 * pi * 90.0 / double(sound_rate);
            v += 0.8 * std::sin(low_phase);
        }
        s[i] = v * level;
    }
    return s;
}

// A sonar ping: a pure tone struck once that rings away, with a faint echo of itself; the
// long ping rings for 1.4 seconds, the short one near the block for a third of a second.
std::vector<double> sonar_ping(const std::string& name)
{
    const bool short_ping = contains(name, "_short");
    const double seconds = short_ping ? 0.35 : 1.4;
    const std::size_t n = std::size_t(double(sound_rate) * seconds);
    const double hz = short_ping ? 1800.0 : 1200.0;
    const double decay = short_ping ? 14.0 : 2.5;
    std::vector<double> s(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / double(sound_rate);
        const double attack = std::min(1.0, t * 200.0);
        s[i] = attack * std::exp(-decay * t) * std::sin(2.0 * pi * hz * t);
    }
    // The echo, a quarter as loud, a fifth of the length later.
    const std::size_t delay = n / 5;
    for (std::size_t i = n; i-- > delay;)
        s[i] += 0.25 * s[i - delay];
    fade_ends(s, sound_rate);
    return s;
}

bool is_signal(const std::string& name)
{
    return contains_any(name, {"/speaker_", "/horn_", "/siren", "warningalarm"});
}

// A struck piece of metal: inharmonic partials ringing down, as an overheated barrel pings.
std::vector<double> metal_ping(noise_source& rng)
{
    const std::size_t n = std::size_t(sound_rate * 0.6);
    const double base = rng.range(900.0, 1400.0);
    const double ratios[] = {1.0, 2.76, 5.4, 8.93};
    std::vector<double> s(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / double(sound_rate);
        double v = 0.0;
        for (int k = 0; k < 4; ++k)
            v += std::sin(2.0 * pi * base * ratios[k] * t) * std::exp(-t * (6.0 + 4.0 * k)) / (1.0 + k);
        s[i] = v * 0.8;
    }
    return s;
}

// A belt running through a feed: quick clicks of links at a steady pace with a little jitter.
std::vector<double> link_rattle(noise_source& rng)
{
    const std::size_t n = std::size_t(sound_rate * 0.5);
    const std::size_t click = std::size_t(sound_rate / 400);
    const std::size_t pace = std::size_t(sound_rate / 24);
    std::vector<double> s(n, 0.0);
    for (std::size_t start = 0; start + click < n; start += pace)
    {
        const std::size_t at = start + std::size_t(rng.next() % std::max<std::size_t>(1, pace / 6));
        const double loudness = rng.range(0.5, 1.0);
        for (std::size_t i = 0; i < click && at + i < n; ++i)
            s[at + i] += rng.white() * loudness * (1.0 - double(i) / double(click));
    }
    return s;
}

bool is_loop(const std::string& name)
{
    return contains_any(name, {"loop", "_lp.", "/wind_", "/ocean_", "/rain_", "burner", "tornado", "volcano_ambience",
                               "volcano_flow", "tree_fire", "flare_burn"});
}

bool is_noise_shot(const std::string& name)
{
    return contains_any(name, {"explosion", "gun", "pistol", "smg", "rifle", "rocket_launch", "impact", "burn_",
                               "tree_fall", "splash", "slap", "submerge", "emerge", "land_", "foot", "whoosh",
                               "brakes", "spark", "extinguisher", "rustle", "flare_launch", "injury", "jump",
                               "connect_", "speargun", "overheat", "rumble", "deploy", "equip", "reload", "unload",
                               "clunk", "clank", "latch"});
}

std::vector<double> synthesise(const std::string& name)
{
    noise_source rng(name);
    std::vector<double> s;
    if (is_signal(name))
        return signal_tone(name);
    if (contains(name, "/sonar"))
        return sonar_ping(name);
    if (contains(name, "/dog_whistle"))
        return dog_whistle(name);
    if (contains(name, "train_brakes"))
        return metal_squeal_loop(rng);
    if (is_loop(name))
        return loop_bed(rng, name);
    if (contains(name, "/creature/"))
        s = chirp(rng);
    else if (contains(name, "/impact_small.ogg"))
        s = metal_ping(rng);
    else if (contains(name, "belt_feed"))
        s = link_rattle(rng);
    else if (contains(name, "button_click"))
        s = soft_click(rng);
    else if (contains(name, "whirr") || contains(name, "button_hold") || contains(name, "squeal"))
        s = whirr(rng);
    else if (contains(name, "/lightning_"))
        s = thunder(rng, name);
    else if (is_noise_shot(name))
        s = noise_burst(rng, name);
    else
        s = blip(rng);
    fade_ends(s, sound_rate);
    return s;
}

bool write_bytes(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    tool_output out;
    out.bytes = bytes;
    if (!out.save(path))
    {
        std::fprintf(stderr, "sound_writer: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Encodes and writes a sound; the decoded byte count as the game's decoder gives it
// through `decoded_size`.
bool write_ogg(const std::string& path, const std::vector<int16_t>& pcm, long rate, float quality, uint32_t* decoded_size)
{
    std::string bytes = ogg_vorbis_encode(pcm, 1, rate, quality);
    if (bytes.empty())
    {
        std::fprintf(stderr, "sound_writer: the encoder refused %s\n", path.c_str());
        return false;
    }
    if (decoded_size != nullptr)
    {
        mm_ogg_vorbis_data decoded;
        if (decoded.decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        {
            std::fprintf(stderr, "sound_writer: %s does not decode\n", path.c_str());
            return false;
        }
        *decoded_size = decoded.samples.size;
    }
    return write_bytes(path, bytes);
}

// --- Music --------------------------------------------------------------------------

struct track_style
{
    const char* name;
    double beats_per_minute;
    double pad;      // loudness of the chord pad
    double arpeggio; // of the running notes
    double drums;    // of the noise hits
};

constexpr int tiles_per_track = 3;
constexpr double tile_seconds = 4.0;

// Semitones above the root of a four-chord progression, three notes each.
constexpr int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-7, -3, 0}, {-2, 2, 5}};

double note_hz(double root, int semitones)
{
    return root * std::pow(2.0, semitones / 12.0);
}

std::vector<double> compose(const track_style& style)
{
    noise_source rng(style.name);
    const std::size_t n = std::size_t(music_rate * tile_seconds * tiles_per_track);
    const double root = 220.0;
    const double beat = 60.0 / style.beats_per_minute;
    const double bar = 4.0 * beat;
    std::vector<double> s(n, 0.0);
    low_pass drum_filter;
    drum_filter.set_cutoff(900.0, music_rate);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / double(music_rate);
        const int chord = int(t / bar) % 4;
        double v = 0.0;
        for (int k = 0; k < 3; ++k)
            v += style.pad * std::sin(2.0 * pi * note_hz(root, chords[chord][k]) * t) / 3.0;
        const double sixteenth = beat / 4.0;
        const int step = int(t / sixteenth);
        const double in_step = std::fmod(t, sixteenth) / sixteenth;
        const double arp_hz = note_hz(root * 2.0, chords[chord][step % 3] + 12 * ((step / 3) % 2));
        v += style.arpeggio * std::sin(2.0 * pi * arp_hz * t) * std::exp(-5.0 * in_step);
        const double in_beat = std::fmod(t, beat) / beat;
        v += style.drums * drum_filter.step(rng.white()) * std::exp(-18.0 * in_beat) * 3.0;
        s[i] = v;
    }
    return s;
}

bool write_track(const std::string& rom, const track_style& style)
{
    std::vector<int16_t> pcm = to_pcm(compose(style), 0.5);
    const std::size_t tile_frames = pcm.size() / tiles_per_track;
    std::string xml = "<audio_tile>\n  <tiles>\n";
    for (int t = 0; t < tiles_per_track; ++t)
    {
        std::vector<int16_t> tile(pcm.begin() + std::ptrdiff_t(t * tile_frames),
                                  t + 1 == tiles_per_track ? pcm.end() : pcm.begin() + std::ptrdiff_t((t + 1) * tile_frames));
        const std::string file = std::string("audio/music/") + style.name + "_" + std::to_string(t) + ".ogg";
        uint32_t decoded = 0;
        if (!write_ogg(rom + "/" + file, tile, music_rate, music_quality, &decoded))
            return false;
        xml += "    <tile file_name=\"" + file + "\" data_size=\"" + std::to_string(decoded) + "\"/>\n";
    }
    xml += "  </tiles>\n</audio_tile>\n";
    return write_bytes(rom + "/audio/music/" + style.name + ".xml", xml);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: sound_writer rom_folder\n");
        return 2;
    }
    const std::string rom = argv[1];

    std::set<std::string> written;
    for (uint32_t id = 0; id < audio_sound_count; ++id)
    {
        const std::string name = audio_sound_file_name(id).c_str();
        if (!written.insert(name).second)
            continue;
        if (!write_ogg(rom + "/" + name, to_pcm(synthesise(name), 0.7), sound_rate, sound_quality, nullptr))
            return 1;
    }

    // The sounds loaded by file name outside the table: vehicle bodies' door seals and
    // crashes, the hold button's wind-up, the monitors' hum, the indicators' signals, the
    // turning lamp head's whine, the electric, gear and reactor blocks' sounds and the fluid
    // blocks' valve squeal, steam hiss and whistle.
    const char* const named_sounds[] = {
        "audio/fx4/button_hold.ogg",
        "audio/fx4/monitor_hum_loop.ogg",
        "audio/fx4/light_servo_whirr_loop.ogg",
        "audio/fx4/tyre_skid_hiss_loop.ogg",
        "audio/fx4/valve_squeal.ogg",             "audio/fx4/steam_hiss_loop.ogg",
        "audio/fx4/whistle.ogg",
        // Steam blocks: the cylinders' chuff and the drill's grinding.
        "audio/fx4/steam_chuff_loop.ogg",          "audio/fx4/drill_grind_loop.ogg",
        // Winches and rope hooks: the winch's whine and the rope's snap.
        "audio/fx4/winch_whirr_loop.ogg",          "audio/fx4/rope_snap_impact.ogg",
        // Doors: a leaf's motor setting off and sliding.
        "audio/fx4/door_slide_start.ogg",          "audio/fx4/door_slide_loop.ogg",
        "audio/fx2/tidehollow_door_open_03.ogg",   "audio/fx2/tidehollow_door_open_02.ogg",
        "audio/fx2/tidehollow_crash_small_01.ogg", "audio/fx2/tidehollow_crash_small_02.ogg",
        "audio/fx2/tidehollow_crash_small_03.ogg", "audio/fx2/tidehollow_crash_small_04.ogg",
        "audio/fx2/tidehollow_crash_large_01.ogg", "audio/fx2/tidehollow_crash_large_02.ogg",
        "audio/fx2/tidehollow_crash_large_03.ogg", "audio/fx2/tidehollow_crash_large_04.ogg",
        // Indicators: the panel's preview, the siren, horns and the speaker's sound types.
        "audio/fx3/tidehollow_warningalarm.ogg",
        "audio/fx4/siren.ogg",
        "audio/fx4/horn_loop.ogg",
        "audio/fx4/horn_hand_loop.ogg",
        "audio/fx4/speaker_warning1.ogg",
        "audio/fx4/speaker_warning2.ogg",
        "audio/fx4/speaker_warning3.ogg",
        "audio/fx4/speaker_beep1.ogg",
        "audio/fx4/speaker_beep2.ogg",
        "audio/fx4/speaker_seatbelt.ogg",
        "audio/fx4/speaker_airhorn.ogg",
        "audio/fx4/speaker_bullhorn.ogg",
        "audio/fx4/speaker_bullhorn2.ogg",
        "audio/fx4/speaker_hilo.ogg",
        "audio/fx4/speaker_piercer.ogg",
        "audio/fx4/speaker_qsiren.ogg",
        "audio/fx4/speaker_wail.ogg",
        "audio/fx4/speaker_wailrumbler.ogg",
        "audio/fx4/speaker_yelp.ogg",
        "audio/fx4/speaker_yelprumbler.ogg",
        "audio/fx4/speaker_bellship_1.ogg",
        "audio/fx4/speaker_bellship_2.ogg",
        "audio/fx4/speaker_bellship_3.ogg",
        "audio/fx4/speaker_belltrain1_1.ogg",
        "audio/fx4/speaker_belltrain1_2.ogg",
        "audio/fx4/speaker_belltrain1_3.ogg",
        "audio/fx4/speaker_belltrain2_1.ogg",
        "audio/fx4/speaker_belltrain2_2.ogg",
        "audio/fx4/speaker_belltrain2_3.ogg",
        "audio/fx4/speaker_horn1.ogg",
        "audio/fx4/speaker_horn2.ogg",
        "audio/fx4/speaker_horn3.ogg",
        "audio/fx4/speaker_klaxon1.ogg",
        "audio/fx4/speaker_klaxon2.ogg",
        // Electric, gear and reactor blocks.

        "audio/fx4/motor_hum_loop.ogg",            "audio/fx4/breaker_clunk.ogg",
        "audio/fx4/gear_clank_1.ogg",              "audio/fx4/gear_clank_2.ogg",
        "audio/fx4/gear_clank_3.ogg",              "audio/fx4/gear_clank_4.ogg",
        "audio/fx4/nuclear_hum_loop.ogg",          "audio/fx4/connector_latch.ogg",
        // The magnet's grab and release clunk.
        "audio/fx4/magall_clunk.ogg",
        // Drilling rig parts: a clamp clunk, a motor whine, a latch, a spinning drone, a
        // grinding loop and a gush.
        "audio/fx4/rig_grab_clunk.ogg",            "audio/fx4/rig_slider_loop.ogg",
        "audio/fx4/rig_connect_latch.ogg",         "audio/fx4/rig_drill_spin_loop.ogg",
        "audio/fx4/rig_drill_grind_loop.ogg",      "audio/fx4/rig_strike_splash.ogg",
        // Weapons: a belt's rattle and a breech opening and closing.
        "audio/fx4/weapon_belt_feed.ogg", "audio/fx4/weapon_breech_open.ogg", "audio/fx4/weapon_breech_close.ogg",
        // Modular engines: the running engine's hum bed and the starter motor's whirr.
        "audio/fx4/modular_engine_hum_loop.ogg",
        "audio/fx4/modular_starter_whirr.ogg",
        "audio/fx4/modular_starter_whirr_loop.ogg",
        // Held equipment: the extinguisher's spray, the torches' flame going out, the dog
        // whistle's tones and the hose's rushing water.
        "audio/fx4/extinguisher_hiss_loop.ogg", "audio/fx4/extinguisher_spray_end.ogg",
        "audio/fx4/torch_burn_end.ogg",
        "audio/fx4/dog_whistle_start.ogg", "audio/fx4/dog_whistle_loop.ogg", "audio/fx4/dog_whistle_end.ogg",
        "audio/fx4/hose_splash_start.ogg", "audio/fx4/hose_rush_hiss_loop.ogg", "audio/fx4/hose_splash_end.ogg",
        // Thunder: six of each by the lightning's distance.
        "audio/fx5/lightning_close_01.ogg", "audio/fx5/lightning_close_02.ogg", "audio/fx5/lightning_close_03.ogg",
        "audio/fx5/lightning_close_04.ogg", "audio/fx5/lightning_close_05.ogg", "audio/fx5/lightning_close_06.ogg",
        "audio/fx5/lightning_mid_01.ogg",   "audio/fx5/lightning_mid_02.ogg",   "audio/fx5/lightning_mid_03.ogg",
        "audio/fx5/lightning_mid_04.ogg",   "audio/fx5/lightning_mid_05.ogg",   "audio/fx5/lightning_mid_06.ogg",
        "audio/fx5/lightning_far_01.ogg",   "audio/fx5/lightning_far_02.ogg",   "audio/fx5/lightning_far_03.ogg",
        "audio/fx5/lightning_far_04.ogg",   "audio/fx5/lightning_far_05.ogg",   "audio/fx5/lightning_far_06.ogg"};
    for (const char* name : named_sounds)
    {
        if (!written.insert(name).second)
            continue;
        if (!write_ogg(rom + "/" + name, to_pcm(synthesise(name), 0.7), sound_rate, sound_quality, nullptr))
            return 1;
    }

    const track_style tracks[] = {
        {"main_theme", 84.0, 0.8, 0.35, 0.0},
        {"mood_low", 72.0, 0.7, 0.0, 0.0},
        {"mood_mid", 96.0, 0.6, 0.4, 0.1},
        {"mood_high", 120.0, 0.5, 0.5, 0.35},
    };
    for (const track_style& style : tracks)
        if (!write_track(rom, style))
            return 1;
    return 0;
}
