// Writes a physics mesh file from a Wavefront OBJ file.
//
//   physics_mesh_writer input.obj output_file
//
// Only positions ("v x y z") and faces ("f a b c ...", of which only the vertex numbers
// count; polygons become triangle fans) are read. Every "o" or "g" line that follows
// faces starts a new part. A part's vertices are its triangles' corners, three per
// triangle and none shared, with the indices 0, 1, 2, ...: static triangle meshes read the
// vertices as a plain triangle list, convex hulls as a point cloud. OBJ faces wind
// counter-clockwise seen from outside; the triangles are written the other way round, since
// a static mesh turns each triangle round as it builds and is solid from its front only.
// A part may hold at most 21845 triangles (65535 corners).

#include "tools/physics_mesh_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct part
{
    std::vector<uint32_t> corners; // OBJ vertices, three per triangle
};

int fail(const std::string& where, const std::string& message)
{
    std::fprintf(stderr, "physics_mesh_writer: %s: %s\n", where.c_str(), message.c_str());
    return 1;
}

bool parse_float(const std::string& token, float& out)
{
    const char* end = token.data() + token.size();
    auto result = std::from_chars(token.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// The vertex number of a face corner ("7", "7/2", "7//3", "-1"), as a 0-based index.
bool parse_corner(const std::string& token, std::size_t vertex_count, uint32_t& out)
{
    std::string number = token.substr(0, token.find('/'));
    long long value = 0;
    const char* end = number.data() + number.size();
    auto result = std::from_chars(number.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || value == 0)
        return false;
    long long index = value > 0 ? value - 1 : (long long)vertex_count + value;
    if (index < 0 || index >= (long long)vertex_count)
        return false;
    out = uint32_t(index);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail("usage", "physics_mesh_writer input.obj output_file");
    std::ifstream in(argv[1]);
    if (!in)
        return fail(argv[1], "cannot be read");

    std::vector<float> positions;
    std::vector<part> parts(1);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        std::string where = std::string(argv[1]) + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "v")
        {
            std::string x, y, z;
            float v[3];
            words >> x >> y >> z;
            if (!parse_float(x, v[0]) || !parse_float(y, v[1]) || !parse_float(z, v[2]))
                return fail(where, "a vertex needs three finite numbers");
            positions.insert(positions.end(), v, v + 3);
        }
        else if (head == "o" || head == "g")
        {
            if (!parts.back().corners.empty())
                parts.emplace_back();
        }
        else if (head == "f")
        {
            part& p = parts.back();
            std::vector<uint32_t> corners;
            for (std::string token; words >> token;)
            {
                uint32_t vertex = 0;
                if (!parse_corner(token, positions.size() / 3, vertex))
                    return fail(where, "face corner '" + token + "' names no vertex read so far");
                corners.push_back(vertex);
            }
            if (corners.size() < 3)
                return fail(where, "a face needs three corners");
            for (std::size_t k = 1; k + 1 < corners.size(); ++k)
                p.corners.insert(p.corners.end(), {corners[0], corners[k + 1], corners[k]});
            if (p.corners.size() > 65535)
                return fail(where, "the part has more than 21845 triangles; split it with 'o' lines");
        }
    }
    if (parts.back().corners.empty() && parts.size() > 1)
        parts.pop_back();
    if (parts.size() > 65535)
        return fail(argv[1], "more than 65535 parts");

    std::vector<physics_mesh_file::part> file_parts(parts.size());
    for (std::size_t k = 0; k < parts.size(); ++k)
        for (uint32_t vertex : parts[k].corners)
            file_parts[k].corners.push_back({positions[std::size_t(vertex) * 3], positions[std::size_t(vertex) * 3 + 1],
                                             positions[std::size_t(vertex) * 3 + 2]});
    if (!physics_mesh_file::write(file_parts, argv[2]))
        return fail(argv[2], "cannot be written");
    return 0;
}
