// Draws a square RGBA picture of seamlessly tiling fractal noise as a PNG, one channel at a
// time, from a fixed seed:
//
//   noise_writer output.png size seed red green blue alpha
//
// Each channel is either a byte (0 to 255) for a constant, or "octaves,cells,low,high,power":
// periodic gradient noise with `cells` lattice cells across the picture in its first octave
// (twice as many, at half the weight, in each further one), summed over `octaves`. The sum is
// then ranked, so its values spread evenly over 0 to 1 whatever the octaves, and a rank q
// becomes low + (high - low) * q^power (low and high from 0 to 1). The share of texels above
// any level is thereby fixed by the numbers given: higher powers make rare, dense patches.
//
// Two further kinds write one grey channel (the same byte in red, green and blue; alpha 255):
//
//   noise_writer blue output.png size seed    blue noise by void and cluster: every texel's
//                                             rank in the order the texels were placed, each
//                                             where the pattern so far was emptiest
//   noise_writer white output.png size seed   uniform random bytes

#include "tools/tool_png.h"
#include "tools/tool_random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace
{

struct channel_spec
{
    bool constant = true;
    uint32_t value = 0;
    uint32_t octaves = 1;
    uint32_t cells = 1;
    double low = 0.0;
    double high = 1.0;
    double power = 1.0;
};

bool parse_number(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0' && std::isfinite(out);
}

bool parse_channel(const std::string& text, channel_spec& out)
{
    std::vector<double> fields;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        double value = 0.0;
        if (!parse_number(text.substr(start, comma - start), value))
            return false;
        fields.push_back(value);
        start = comma + 1;
    }
    if (fields.size() == 1)
    {
        if (fields[0] < 0.0 || fields[0] > 255.0)
            return false;
        out.constant = true;
        out.value = uint32_t(fields[0]);
        return true;
    }
    if (fields.size() != 5 || fields[0] < 1.0 || fields[0] > 12.0 || fields[1] < 1.0 || fields[1] > 1024.0 ||
        fields[2] < 0.0 || fields[2] > 1.0 || fields[3] < 0.0 || fields[3] > 1.0 || fields[4] <= 0.0)
        return false;
    out.constant = false;
    out.octaves = uint32_t(fields[0]);
    out.cells = uint32_t(fields[1]);
    out.low = fields[2];
    out.high = fields[3];
    out.power = fields[4];
    return true;
}

// A well-mixed 32-bit hash of a lattice point of one octave of one channel.
uint32_t lattice_hash(uint32_t seed, uint32_t channel, uint32_t octave, uint32_t x, uint32_t y)
{
    uint64_t h = uint64_t(seed) * 0x9e3779b97f4a7c15ull;
    for (uint32_t v : {channel, octave, x, y})
    {
        h ^= uint64_t(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= h >> 31;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 29;
    }
    return uint32_t(h >> 32);
}

double fade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// Gradient noise over a lattice of `period` cells that wraps at the picture's edge; x and y
// are in cells.
double periodic_gradient(uint32_t seed, uint32_t channel, uint32_t octave, uint32_t period, double x, double y)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const uint32_t x0 = uint32_t(int64_t(fx) % period);
    const uint32_t y0 = uint32_t(int64_t(fy) % period);
    const double dx = x - fx;
    const double dy = y - fy;
    auto corner = [&](uint32_t ox, uint32_t oy) {
        const uint32_t h = lattice_hash(seed, channel, octave, (x0 + ox) % period, (y0 + oy) % period);
        const double angle = double(h) / 4294967296.0 * 6.283185307179586;
        return std::cos(angle) * (dx - ox) + std::sin(angle) * (dy - oy);
    };
    const double u = fade(dx);
    const double v = fade(dy);
    const double bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u;
    const double top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u;
    return bottom + (top - bottom) * v;
}

void draw_channel(std::vector<uint8_t>& rgba, uint32_t size, uint32_t seed, uint32_t channel, const channel_spec& spec)
{
    const std::size_t count = std::size_t(size) * size;
    if (spec.constant)
    {
        for (std::size_t i = 0; i < count; ++i)
            rgba[i * 4 + channel] = uint8_t(spec.value);
        return;
    }
    std::vector<double> sum(count, 0.0);
    for (uint32_t octave = 0; octave < spec.octaves; ++octave)
    {
        const uint32_t period = spec.cells << octave;
        const double weight = std::ldexp(1.0, -int(octave));
        for (uint32_t y = 0; y < size; ++y)
            for (uint32_t x = 0; x < size; ++x)
                sum[std::size_t(y) * size + x] +=
                    weight * periodic_gradient(seed, channel, octave, period, (x + 0.5) * period / size,
                                               (y + 0.5) * period / size);
    }
    // Ranked, ties broken by position, so the result depends on nothing but the inputs.
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return sum[a] < sum[b] || (sum[a] == sum[b] && a < b);
    });
    for (std::size_t rank = 0; rank < count; ++rank)
    {
        const double q = (double(rank) + 0.5) / double(count);
        const double value = spec.low + (spec.high - spec.low) * std::pow(q, spec.power);
        rgba[std::size_t(order[rank]) * 4 + channel] = uint8_t(std::clamp(std::lround(value * 255.0), 0l, 255l));
    }
}

// A toroidal Gaussian around (0, 0) of an edge x edge grid, sigma 1.5 texels.
std::vector<double> toroidal_gaussian(uint32_t edge)
{
    std::vector<double> kernel(std::size_t(edge) * edge);
    for (uint32_t y = 0; y < edge; ++y)
        for (uint32_t x = 0; x < edge; ++x)
        {
            const double dx = std::min(x, edge - x), dy = std::min(y, edge - y);
            kernel[std::size_t(y) * edge + x] = std::exp(-(dx * dx + dy * dy) / (2.0 * 1.5 * 1.5));
        }
    return kernel;
}

// The ranks of void and cluster: a tenth of the texels is seeded at random and relaxed by
// moving its tightest point into its largest void until that changes nothing; those points
// are ranked by taking the tightest out one by one, and the rest by filling the largest void.
std::vector<uint32_t> void_and_cluster_ranks(uint32_t edge, uint32_t seed)
{
    const std::size_t n = std::size_t(edge) * edge;
    const std::vector<double> kernel = toroidal_gaussian(edge);
    std::vector<uint8_t> on(n, 0);
    std::vector<double> energy(n, 0.0);
    auto splat = [&](std::size_t at, double sign) {
        const uint32_t ax = uint32_t(at % edge), ay = uint32_t(at / edge);
        for (uint32_t y = 0; y < edge; ++y)
            for (uint32_t x = 0; x < edge; ++x)
                energy[std::size_t(y) * edge + x] +=
                    sign * kernel[std::size_t((y + edge - ay) % edge) * edge + (x + edge - ax) % edge];
    };
    // The set point of highest energy (tightest cluster) or the empty one of lowest (largest void).
    auto extreme = [&](bool tightest) {
        std::size_t best = n;
        for (std::size_t i = 0; i < n; ++i)
            if (on[i] == (tightest ? 1 : 0) &&
                (best == n || (tightest ? energy[i] > energy[best] : energy[i] < energy[best])))
                best = i;
        return best;
    };
    tool_random random(seed);
    const std::size_t initial = std::max<std::size_t>(1, n / 10);
    for (std::size_t placed = 0; placed < initial;)
    {
        const std::size_t at = std::min(n - 1, std::size_t(random.unit() * double(n)));
        if (on[at] != 0)
            continue;
        on[at] = 1;
        splat(at, 1.0);
        ++placed;
    }
    for (std::size_t guard = 0; guard < n; ++guard)
    {
        const std::size_t cluster = extreme(true);
        on[cluster] = 0;
        splat(cluster, -1.0);
        const std::size_t gap = extreme(false);
        on[gap] = 1;
        splat(gap, 1.0);
        if (gap == cluster)
            break;
    }
    std::vector<uint32_t> rank(n, 0);
    std::vector<uint8_t> start = on;
    std::vector<double> start_energy = energy;
    for (std::size_t r = initial; r-- > 0;)
    {
        const std::size_t cluster = extreme(true);
        on[cluster] = 0;
        splat(cluster, -1.0);
        rank[cluster] = uint32_t(r);
    }
    on = start;
    energy = start_energy;
    for (std::size_t r = initial; r < n; ++r)
    {
        const std::size_t gap = extreme(false);
        on[gap] = 1;
        splat(gap, 1.0);
        rank[gap] = uint32_t(r);
    }
    return rank;
}

int write_grey_kind(const char* tool, const std::string& kind, const std::string& output, const std::string& size_text,
                    const std::string& seed_text)
{
    double size = 0.0, seed = 0.0;
    const double largest = kind == "blue" ? 256.0 : 4096.0;
    if (!parse_number(size_text, size) || size < 1.0 || size > largest || size != std::floor(size) ||
        !parse_number(seed_text, seed) || seed < 0.0 || seed > 4294967295.0 || seed != std::floor(seed))
    {
        std::fprintf(stderr, "%s: the size must be a whole number from 1 to %.0f, the seed from 0 to 4294967295\n",
                     tool, largest);
        return 2;
    }
    const uint32_t edge = uint32_t(size);
    const std::size_t n = std::size_t(edge) * edge;
    std::vector<uint8_t> grey(n);
    if (kind == "blue")
    {
        const std::vector<uint32_t> rank = void_and_cluster_ranks(edge, uint32_t(seed));
        for (std::size_t i = 0; i < n; ++i)
            grey[i] = uint8_t(uint64_t(rank[i]) * 256 / n);
    }
    else
    {
        tool_random random{uint32_t(seed)};
        for (uint8_t& g : grey)
            g = uint8_t(std::min(255.0, random.unit() * 256.0));
    }
    std::vector<uint8_t> rgba(n * 4, 255);
    for (std::size_t i = 0; i < n; ++i)
        rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = grey[i];
    return tool_write_png(tool, output, rgba, edge, edge) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* tool = "noise_writer";
    if (argc == 5 && (std::string(argv[1]) == "blue" || std::string(argv[1]) == "white"))
        return write_grey_kind(tool, argv[1], argv[2], argv[3], argv[4]);
    if (argc != 8)
    {
        std::fprintf(stderr, "usage: %s output.png size seed red green blue alpha\n       %s blue|white output.png size seed\n", tool, tool);
        return 2;
    }
    double size = 0.0;
    double seed = 0.0;
    if (!parse_number(argv[2], size) || size < 1.0 || size > 4096.0 || size != std::floor(size) ||
        !parse_number(argv[3], seed) || seed < 0.0 || seed > 4294967295.0 || seed != std::floor(seed))
    {
        std::fprintf(stderr, "%s: the size must be a whole number from 1 to 4096, the seed from 0 to 4294967295\n",
                     tool);
        return 2;
    }
    channel_spec channels[4];
    for (int c = 0; c < 4; ++c)
    {
        if (!parse_channel(argv[4 + c], channels[c]))
        {
            std::fprintf(stderr, "%s: channel %d: \"%s\" is neither a byte nor octaves,cells,low,high,power\n", tool,
                         c, argv[4 + c]);
            return 2;
        }
    }
    const uint32_t edge = uint32_t(size);
    std::vector<uint8_t> rgba(std::size_t(edge) * edge * 4, 0);
    for (uint32_t c = 0; c < 4; ++c)
        draw_channel(rgba, edge, uint32_t(seed), c, channels[c]);
    return tool_write_png(tool, argv[1], rgba, edge, edge) ? 0 : 1;
}
