// Writes the component definition files from the definition table.
//
//   definition_writer families.txt definitions.txt rom_folder
//
// Every row of definitions.txt becomes rom_folder/data/definitions/<name>.xml, written by
// the definition's own serialise routine, so a file reads back to the record it was written
// from. Other ".xml" files in that folder are removed: the game loads every file there.
//
// definitions.txt, one definition a line ('#' starts a comment line):
//   name | family | English name | short description | long description | category |
//   type | mass | value | flags | tags | key=value ...
// families.txt: "family <name>" opens a family; each following line is an entry of it:
//   keys key=value ...          keys of every definition of the family
//   voxel key=value ...         one entry of "voxels" (likewise surface, buoyancy_surface,
//                               logic_node, coupling, sfx_data, jet_prev, jet_next)
//   sfx_layer key=value ...     a layer of the family's last sfx_data
//   footprint min=x,y,z max=x,y,z [flags=1] | face=k
//                               where the block grows when its nodes of one type outnumber
//                               its cells: the box's cells (open, or solid with flags=1), or
//                               layers across face k; read by the tool only (see derive)
// A value is a word, a "quoted text", or comma-separated numbers: three for a vector
// (x, y, z), nine for a matrix (00 to 22). A key the definition does not read stops the
// tool, as does a row whose family or name is wrong.
//
// It also writes the meshes the definitions use into rom_folder/meshes/ (see
// tools/component_meshes.h).

#include "engine/foundation/serialise/mm_xml_archive.h"
#include "game/vehicle/definitions/component_definition.h"
#include "tools/component_meshes.h"
#include "tools/prop_mesh_table.h"
#include "tools/shared_resource_meshes.h"
#include "tools/tool_output.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct key_value
{
    std::string key;
    std::string value;
    bool quoted = false;
};

struct entry
{
    std::string kind;
    std::vector<key_value> values;
    std::vector<std::vector<key_value>> layers;
};

struct family
{
    std::vector<key_value> keys;
    std::vector<entry> entries;
};

struct row
{
    std::string name, family_name, english, short_text, long_text, category, type, mass, value, flags, tags;
    std::vector<key_value> keys;
    int line = 0;
};

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    std::fprintf(stderr, "definition_writer: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

std::string trim(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<key_value> parse_values(const std::string& text, const std::string& where)
{
    std::vector<key_value> values;
    std::size_t i = 0;
    while (true)
    {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size() || text[i] == '\r')
            break;
        const std::size_t equals = text.find('=', i);
        if (equals == std::string::npos)
            fail(where, "expected key=value at \"" + text.substr(i) + "\"");
        key_value kv;
        kv.key = text.substr(i, equals - i);
        i = equals + 1;
        if (i < text.size() && text[i] == '"')
        {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos)
                fail(where, "unclosed text for " + kv.key);
            kv.value = text.substr(i + 1, close - i - 1);
            kv.quoted = true;
            i = close + 1;
        }
        else
        {
            const std::size_t end = text.find_first_of(" \t\r", i);
            kv.value = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? text.size() : end;
        }
        values.push_back(kv);
    }
    return values;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

bool is_number(const std::string& text)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return *end == '\0';
}

std::map<std::string, family> read_families(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        fail(path, "cannot be read");
    std::map<std::string, family> families;
    family* current = nullptr;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        const std::string where = path + ":" + std::to_string(number);
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t space = line.find(' ');
        const std::string kind = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (kind == "family")
        {
            const std::string name = trim(rest);
            if (name.empty() || families.count(name) != 0)
                fail(where, "a family needs a new name");
            current = &families[name];
            continue;
        }
        if (current == nullptr)
            fail(where, "an entry before the first family");
        std::vector<key_value> values = parse_values(rest, where);
        if (kind == "keys")
            current->keys.insert(current->keys.end(), values.begin(), values.end());
        else if (kind == "sfx_layer")
        {
            if (current->entries.empty() || current->entries.back().kind != "sfx_data")
                fail(where, "a layer belongs to an sfx_data entry");
            current->entries.back().layers.push_back(values);
        }
        else if (kind == "voxel" || kind == "surface" || kind == "buoyancy_surface" || kind == "logic_node" ||
                 kind == "coupling" || kind == "sfx_data" || kind == "jet_prev" || kind == "jet_next" ||
                 kind == "footprint")
            current->entries.push_back({kind, values, {}});
        else
            fail(where, "unknown entry \"" + kind + "\"");
    }
    return families;
}

std::vector<row> read_rows(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        fail(path, "cannot be read");
    std::vector<row> rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        const std::string where = path + ":" + std::to_string(number);
        if (trim(line).empty() || trim(line)[0] == '#')
            continue;
        std::vector<std::string> fields = split(line, '|');
        if (fields.size() != 11 && fields.size() != 12)
            fail(where, "a row has 11 or 12 fields");
        for (std::string& f : fields)
            f = trim(f);
        row r{fields[0], fields[1], fields[2], fields[3], fields[4],  fields[5],
              fields[6], fields[7], fields[8], fields[9], fields[10], {},
              number};
        if (fields.size() == 12)
            r.keys = parse_values(fields[11], where);
        rows.push_back(r);
    }
    return rows;
}

// The definition element the game would read, built as a tree in a reading archive.
class composer
{
public:
    mm_xml_archive archive{false};
    mm_xml_node* root = nullptr;

    composer()
    {
        root = archive.create_element("definition");
        archive.append_node(root);
    }

    void attribute(mm_xml_node* node, const std::string& key, const std::string& value)
    {
        node->append_attribute(archive.allocate_attribute(archive.allocate_string(key.c_str()),
                                                          archive.allocate_string(value.c_str())));
    }

    mm_xml_node* child(mm_xml_node* parent, const std::string& name)
    {
        mm_xml_node* node = archive.create_element(name.c_str());
        parent->append_node(node);
        return node;
    }

    // The list element `name` under the root, made on first use.
    mm_xml_node* list(const std::string& name)
    {
        if (mm_xml_node* node = root->first_node(name.c_str()))
            return node;
        return child(root, name);
    }

    void value(mm_xml_node* node, const key_value& kv, const std::string& where)
    {
        if (kv.quoted || kv.value.find(',') == std::string::npos)
        {
            if (!kv.quoted && !is_number(kv.value) && kv.value != "true" && kv.value != "false")
                fail(where, kv.key + "=" + kv.value + ": a text must be quoted");
            attribute(node, kv.key, kv.value);
            return;
        }
        const std::vector<std::string> parts = split(kv.value, ',');
        static const char* const vector_keys[] = {"x", "y", "z"};
        static const char* const matrix_keys[] = {"00", "01", "02", "10", "11", "12", "20", "21", "22"};
        if (parts.size() != 3 && parts.size() != 9)
            fail(where, kv.key + ": a vector has 3 numbers, a matrix 9");
        mm_xml_node* element = child(node, kv.key);
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            if (!is_number(parts[i]))
                fail(where, kv.key + ": \"" + parts[i] + "\" is no number");
            attribute(element, parts.size() == 3 ? vector_keys[i] : matrix_keys[i], parts[i]);
        }
    }

    void values(mm_xml_node* node, const std::vector<key_value>& kvs, const std::string& where)
    {
        for (const key_value& kv : kvs)
            value(node, kv, where);
    }
};

// Where an entry goes: its list and item element.
std::pair<const char*, const char*> entry_place(const std::string& kind)
{
    if (kind == "voxel")
        return {"voxels", "voxel"};
    if (kind == "surface")
        return {"surfaces", "surface"};
    if (kind == "buoyancy_surface")
        return {"buoyancy_surfaces", "surface"};
    if (kind == "logic_node")
        return {"logic_nodes", "logic_node"};
    if (kind == "coupling")
        return {"couplings", "coupling"};
    if (kind == "sfx_data")
        return {"sfx_datas", "sfx_data"};
    if (kind == "jet_prev")
        return {"jet_engine_connections_prev", "j"};
    return {"jet_engine_connections_next", "j"};
}

std::string written(component_definition& definition)
{
    mm_xml_archive archive(true);
    archive.serialise_child_with(&archive, "definition", false, [&definition](mm_xml_archive& a, mm_xml_node* node) {
        definition.serialise_xml(a, node);
    });
    mm_string text;
    archive.print(text, true);
    return std::string(text.c_str(), text.length);
}

// Whether the definition reads `key` in the place an entry of `kind` (empty: the element
// itself; "sfx_layer": a layer) puts it: two different values must write differently.
bool is_read(const std::string& type, const std::string& kind, const std::string& key, bool vector)
{
    static std::map<std::string, bool> known;
    const std::string id = (type == "44" ? "weapon/" : "") + kind + "/" + key + (vector ? "/v" : "");
    auto found = known.find(id);
    if (found != known.end())
        return found->second;
    std::string texts[2];
    const char* const probes[2] = {"true", "7"};
    for (int i = 0; i < 2; ++i)
    {
        composer c;
        c.attribute(c.root, "type", type);
        mm_xml_node* node = c.root;
        if (kind == "sfx_layer")
            node = c.child(c.child(c.child(c.list("sfx_datas"), "sfx_data"), "sfx_layers"), "sfx_layer");
        else if (!kind.empty())
        {
            const auto [list, item] = entry_place(kind);
            node = c.child(c.list(list), item);
        }
        if (vector)
        {
            mm_xml_node* element = c.child(node, key);
            for (const char* component : {"x", "y", "z", "00", "11"})
                c.attribute(element, component, probes[i]);
        }
        else
            c.attribute(node, key, probes[i]);
        component_definition definition;
        definition.serialise_xml(c.archive, c.root);
        texts[i] = written(definition);
    }
    return known[id] = texts[0] != texts[1];
}

void check_keys(const std::string& type, const std::string& kind, const std::vector<key_value>& kvs,
                const std::string& where)
{
    for (const key_value& kv : kvs)
    {
        const bool vector = !kv.quoted && kv.value.find(',') != std::string::npos;
        if (!is_read(type, kind, kv.key, vector))
            fail(where, "\"" + kv.key + "\"" + (vector ? " as a vector" : "") + " is not read " +
                            (kind.empty() ? "by a definition of type " + type : "in a " + kind + " entry"));
    }
}

// ---- What the tool works out for every definition from its family ----
//
// Node cells. A link finds its port by the cell it ends at and its node type (the first
// node of that type at that cell), so no two nodes of a block may share both. The first
// node of each type at a cell keeps it; every later one moves to the nearest cell of the
// block where no node of its type sits yet (for torque and fluid, one whose face in the
// node's direction is outside the block, its transmission surface going with it). A block
// with more nodes of one type than cells first grows: to its family's "footprint" box (a
// seat: the space a seated person takes, open cells over its solid seat; a connector: open
// cells beside its solid one; "face=k" grows it across that face), or else by a layer at
// a time across its thinnest extent (-z, then +x, then +y), each new cell a copy of the
// one it grows from, with the surfaces and the torque and fluid nodes of the face it covers
// moved onto it and its side surfaces copied. A layer goes first across the face of a shaft
// or pipe end that must move (so the line through the block stays straight), never across
// a face where the block couples or a first shaft or pipe end joins while another face is
// free, and away from a coupling face while that axis is the thinnest. Other nodes join
// through their cell alone, so the first node of each type keeps the cell it had and a wire
// saved to it still reaches it.
//
// Buoyancy surfaces. A hull is closed by its blocks' buoyancy surfaces: a family that
// names none gets those of the faces its solid cells present to the outside (a face no
// solid cell of the block covers), as a plain block of the same shape has them; a plain
// block takes its skin. Blocks that are openings by their kind get none: doors and hatches
// (the door seals close them) and the water ports, suction ducts, intake scoops and the
// flooder, which let water through.

struct cell_pos
{
    int x = 0, y = 0, z = 0;
    bool operator<(const cell_pos& o) const { return x != o.x ? x < o.x : y != o.y ? y < o.y : z < o.z; }
    bool operator==(const cell_pos& o) const { return x == o.x && y == o.y && z == o.z; }
    cell_pos operator+(const cell_pos& o) const { return {x + o.x, y + o.y, z + o.z}; }
};

// Face index (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z) to its step.
const cell_pos face_step[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

const key_value* find_value(const entry& e, const std::string& key)
{
    for (const key_value& kv : e.values)
        if (kv.key == key)
            return &kv;
    return nullptr;
}

int int_value(const entry& e, const std::string& key, int fallback = 0)
{
    const key_value* kv = find_value(e, key);
    return kv != nullptr ? std::atoi(kv->value.c_str()) : fallback;
}

cell_pos vector_value(const entry& e, const std::string& key, const std::string& where)
{
    const key_value* kv = find_value(e, key);
    if (kv == nullptr)
        return {};
    const std::vector<std::string> parts = split(kv->value, ',');
    if (parts.size() != 3)
        fail(where, key + ": a cell has 3 numbers");
    return {std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str())};
}

void set_value(entry& e, const std::string& key, const std::string& value)
{
    for (key_value& kv : e.values)
        if (kv.key == key)
        {
            kv.value = value;
            kv.quoted = false;
            return;
        }
    e.values.push_back({key, value, false});
}

void erase_value(entry& e, const std::string& key)
{
    for (size_t i = 0; i < e.values.size(); ++i)
        if (e.values[i].key == key)
        {
            e.values.erase(e.values.begin() + std::ptrdiff_t(i));
            return;
        }
}

std::string cell_text(const cell_pos& c)
{
    return std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z);
}

void set_cell(entry& e, const cell_pos& c)
{
    set_value(e, "position", cell_text(c));
}

struct block_cells
{
    std::vector<cell_pos> order;
    std::map<cell_pos, bool> solid;

    bool has(const cell_pos& c) const { return solid.count(c) != 0; }
    bool solid_at(const cell_pos& c) const
    {
        auto found = solid.find(c);
        return found != solid.end() && found->second;
    }
    void add(const cell_pos& c, bool is_solid)
    {
        order.push_back(c);
        solid[c] = is_solid;
    }
};

int node_type(const entry& e)
{
    return int_value(e, "type");
}

// The voxel entry of a new cell, placed after the last voxel entry.
void add_voxel_entry(family& f, const cell_pos& c, bool solid)
{
    entry voxel{"voxel", {{"position", cell_text(c), false}}, {}};
    if (solid)
        voxel.values.push_back({"flags", "1", false});
    size_t at = f.entries.size();
    for (size_t i = 0; i < f.entries.size(); ++i)
        if (f.entries[i].kind == "voxel")
            at = i + 1;
    f.entries.insert(f.entries.begin() + std::ptrdiff_t(at), voxel);
}

// Whether a torque (type 2) or fluid (type 3) node at (cell, face) has its transmission
// surface there.
bool has_transmission_surface(const std::vector<entry>& entries, const cell_pos& cell, int face, int type,
                              const std::string& where)
{
    if (type != 2 && type != 3)
        return false;
    for (const entry& e : entries)
        if (e.kind == "surface" && int_value(e, "orientation") == face && int_value(e, "shape") == 3 &&
            int_value(e, "trans_type") == (type == 2 ? 1 : 2) && vector_value(e, "position", where) == cell)
            return true;
    return false;
}

// Grows the block by one layer across face `face`: a copy of every cell whose face `face`
// is outside the block.
void grow_layer(family& f, block_cells& cells, int face, const std::string& where)
{
    const cell_pos step = face_step[face];
    std::vector<cell_pos> added;
    std::map<cell_pos, bool> added_solid;
    for (const cell_pos& c : cells.order)
    {
        const cell_pos n = c + step;
        if (!cells.has(n) && added_solid.count(n) == 0)
        {
            added.push_back(n);
            added_solid[n] = cells.solid_at(c);
        }
    }
    const std::vector<entry> before = f.entries;
    for (const cell_pos& n : added)
        cells.add(n, added_solid[n]);
    // The surfaces of the covered faces move out onto the new cells, and so do the torque
    // and fluid nodes that join through a transmission surface there; other nodes join
    // through their cell alone and keep it.
    for (entry& e : f.entries)
    {
        const cell_pos p = vector_value(e, "position", where);
        if (int_value(e, "orientation") != face || added_solid.count(p + step) == 0)
            continue;
        if (e.kind == "logic_node" && has_transmission_surface(before, p, face, node_type(e), where))
            set_cell(e, p + step);
        else if (e.kind == "surface")
            set_cell(e, p + step);
    }
    // The new cells' sides take the skin of the cells they grew from, one surface a face.
    std::set<std::pair<cell_pos, int>> skinned;
    for (const entry& e : before)
    {
        if (e.kind != "surface")
            continue;
        const int o = int_value(e, "orientation");
        if (o / 2 == face / 2)
            continue;
        const cell_pos n = vector_value(e, "position", where) + step;
        if (added_solid.count(n) == 0 || cells.has(n + face_step[o]) || !skinned.insert({n, o}).second)
            continue;
        entry copy = e;
        set_cell(copy, n);
        if (int_value(copy, "shape") == 3)
        {
            // A shaft's end stays where it was; the copy is a plain skin, or on an open
            // cell, whose part draws what fills it, a face that joins and draws nothing.
            if (added_solid[n])
                set_value(copy, "shape", "1");
            else
                erase_value(copy, "shape");
            erase_value(copy, "trans_type");
        }
        f.entries.push_back(copy);
    }
    for (const cell_pos& n : added)
        add_voxel_entry(f, n, added_solid[n]);
}

// Moves a torque or fluid node's transmission surface from (from, face) to (to, face).
void move_transmission_surface(family& f, int type, const cell_pos& from, const cell_pos& to, int face,
                               const std::string& where)
{
    const int trans = type == 2 ? 1 : 2;
    entry* moved = nullptr;
    for (entry& e : f.entries)
        if (e.kind == "surface" && int_value(e, "orientation") == face && int_value(e, "shape") == 3 &&
            int_value(e, "trans_type") == trans && vector_value(e, "position", where) == from)
        {
            moved = &e;
            break;
        }
    if (moved == nullptr)
        return;
    set_cell(*moved, to);
    // The face left behind keeps a plain skin; the face taken loses its plain one (marked
    // here, dropped once every entry has its place, so that indices hold meanwhile).
    bool left_covered = false;
    for (entry& e : f.entries)
    {
        const bool here = e.kind == "surface" && int_value(e, "orientation") == face;
        if (here && &e != moved && int_value(e, "shape") != 3 && vector_value(e, "position", where) == to)
            e.kind = "dropped";
        else if (here && vector_value(e, "position", where) == from)
            left_covered = true;
    }
    if (!left_covered)
    {
        entry plain{"surface", {{"position", cell_text(from), false}, {"shape", "1", false}}, {}};
        if (face != 0)
            plain.values.push_back({"orientation", std::to_string(face), false});
        f.entries.push_back(plain);
    }
}

void spread_nodes(family& f, const block_cells& cells, const std::string& where)
{
    // The first node of each type at a cell keeps it; the others move, in order.
    std::set<std::pair<cell_pos, int>> used;
    std::vector<size_t> moving;
    for (size_t i = 0; i < f.entries.size(); ++i)
        if (f.entries[i].kind == "logic_node" &&
            !used.insert({vector_value(f.entries[i], "position", where), node_type(f.entries[i])}).second)
            moving.push_back(i);
    for (size_t i : moving)
    {
        const cell_pos p = vector_value(f.entries[i], "position", where);
        const int type = node_type(f.entries[i]);
        const int face = int_value(f.entries[i], "orientation");
        const bool transmission = type == 2 || type == 3;
        std::vector<std::pair<int, size_t>> candidates;
        for (size_t k = 0; k < cells.order.size(); ++k)
        {
            const cell_pos& c = cells.order[k];
            const int d = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y) + (c.z - p.z) * (c.z - p.z);
            candidates.push_back({d, k});
        }
        std::sort(candidates.begin(), candidates.end());
        const cell_pos* chosen = nullptr;
        for (int pass = transmission ? 0 : 1; pass < 2 && chosen == nullptr; ++pass)
            for (const auto& candidate : candidates)
            {
                const cell_pos& c = cells.order[candidate.second];
                if (used.count({c, type}) != 0)
                    continue;
                if (pass == 0 && face >= 0 && face < 6 && cells.has(c + face_step[face]))
                    continue;
                chosen = &c;
                break;
            }
        if (chosen == nullptr)
            fail(where, "no cell left for logic node " + std::to_string(i) + " of type " + std::to_string(type));
        used.insert({*chosen, type});
        if (transmission)
            move_transmission_surface(f, type, p, *chosen, face, where);
        set_cell(f.entries[i], *chosen);
    }
}

bool is_opening(const row& r)
{
    static const std::set<std::string> door_types = {"13", "29", "30", "50", "51"};
    if (door_types.count(r.type) != 0)
        return true;
    if (r.type != "24")
        return false;
    int kind = 0;
    for (const key_value& kv : r.keys)
        if (kv.key == "water_component_type")
            kind = std::atoi(kv.value.c_str());
    return kind == 0 || kind == 12 || kind == 15 || kind == 19;
}

void add_buoyancy_surfaces(family& f, const block_cells& cells, const row& r, const std::string& where)
{
    for (const entry& e : f.entries)
        if (e.kind == "buoyancy_surface")
            return;
    if (is_opening(r))
        return;
    std::vector<entry> added;
    if (r.type == "0")
    {
        for (const entry& e : f.entries)
            if (e.kind == "surface" && int_value(e, "shape") != 0)
            {
                entry copy = e;
                copy.kind = "buoyancy_surface";
                erase_value(copy, "trans_type");
                added.push_back(copy);
            }
    }
    else
    {
        for (const cell_pos& c : cells.order)
        {
            if (!cells.solid_at(c))
                continue;
            for (int face = 0; face < 6; ++face)
            {
                if (cells.solid_at(c + face_step[face]))
                    continue;
                entry surface{"buoyancy_surface", {{"position", cell_text(c), false}, {"shape", "1", false}}, {}};
                if (face != 0)
                    surface.values.push_back({"orientation", std::to_string(face), false});
                added.push_back(surface);
            }
        }
    }
    (void)where;
    f.entries.insert(f.entries.end(), added.begin(), added.end());
}

// The family as the row's definition gets it.
family derive(const row& r, const family& source, const std::string& where)
{
    family f;
    f.keys = source.keys;
    std::vector<entry> footprints;
    for (const entry& e : source.entries)
        (e.kind == "footprint" ? footprints : f.entries).push_back(e);

    block_cells cells;
    for (const entry& e : f.entries)
        if (e.kind == "voxel")
        {
            const cell_pos c = vector_value(e, "position", where);
            if (!cells.has(c))
                cells.add(c, (int_value(e, "flags") & 1) != 0);
        }
    if (cells.order.empty())
        cells.add({}, false);

    std::map<int, size_t> per_type;
    size_t need = 0;
    for (const entry& e : f.entries)
        if (e.kind == "logic_node")
            need = std::max(need, ++per_type[node_type(e)]);
    if (need > cells.order.size())
    {
        for (const entry& box : footprints)
        {
            // "face=k": grow by layers across face k rather than across the thinnest extent.
            if (find_value(box, "face") != nullptr)
            {
                const int face = int_value(box, "face");
                if (face < 0 || face > 5)
                    fail(where, "a footprint grows across a face 0 to 5");
                while (need > cells.order.size())
                    grow_layer(f, cells, face, where);
                continue;
            }
            const cell_pos lo = vector_value(box, "min", where);
            const cell_pos hi = vector_value(box, "max", where);
            const bool solid = (int_value(box, "flags") & 1) != 0;
            std::vector<cell_pos> added;
            for (int z = hi.z; z >= lo.z; --z)
                for (int y = lo.y; y <= hi.y; ++y)
                    for (int x = lo.x; x <= hi.x; ++x)
                        if (!cells.has({x, y, z}))
                        {
                            cells.add({x, y, z}, solid);
                            add_voxel_entry(f, {x, y, z}, solid);
                            added.push_back({x, y, z});
                        }
            // Solid cells take a plain skin on their outside faces, and the skin between
            // two solid cells of the block goes; open cells take none.
            if (solid)
            {
                for (entry& e : f.entries)
                {
                    const cell_pos p = vector_value(e, "position", where);
                    const int o = int_value(e, "orientation");
                    if (e.kind == "surface" && o >= 0 && o < 6 && cells.solid_at(p) && cells.solid_at(p + face_step[o]))
                        e.kind = "dropped";
                }
                for (const cell_pos& c : added)
                    for (int o = 0; o < 6; ++o)
                        if (!cells.has(c + face_step[o]))
                        {
                            entry plain{"surface", {{"position", cell_text(c), false}, {"shape", "1", false}}, {}};
                            if (o != 0)
                                plain.values.push_back({"orientation", std::to_string(o), false});
                            f.entries.push_back(plain);
                        }
            }
        }
        while (need > cells.order.size())
        {
            cell_pos lo = cells.order[0], hi = cells.order[0];
            for (const cell_pos& c : cells.order)
            {
                lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
                hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
            }
            // Across the thinnest extent (-z, +x, +y on a tie); but first across a face where
            // a torque or fluid node that must move joins through its transmission surface
            // (a shaft or pipe through the block then stays in line), and never across one
            // where a node that keeps its cell joins while another face is free of them.
            const int spans[3] = {hi.z - lo.z, hi.x - lo.x, hi.y - lo.y};
            const int faces[3] = {5, 0, 2};
            int order[3] = {0, 1, 2};
            std::stable_sort(order, order + 3, [&](int a, int b) { return spans[a] < spans[b]; });
            std::set<std::pair<cell_pos, int>> seen;
            std::set<int> moving_faces, keeping_faces;
            for (const entry& e : f.entries)
            {
                if (e.kind != "logic_node")
                    continue;
                const cell_pos p = vector_value(e, "position", where);
                const int o = int_value(e, "orientation");
                const bool first = seen.insert({p, node_type(e)}).second;
                if (o < 0 || o > 5 || cells.has(p + face_step[o]) ||
                    !has_transmission_surface(f.entries, p, o, node_type(e), where))
                    continue;
                (first ? keeping_faces : moving_faces).insert(o);
            }
            // A face where the block couples to another part is never grown across; the
            // face opposite it is, while that axis is no thicker than the others (a part that
            // couples on one side grows away from it).
            std::set<int> opposite_faces;
            for (const entry& e : f.entries)
            {
                if (e.kind != "coupling")
                    continue;
                const int o = int_value(e, "orientation");
                if (o >= 0 && o < 6 && !cells.has(vector_value(e, "position", where) + face_step[o]))
                {
                    keeping_faces.insert(o);
                    opposite_faces.insert(o ^ 1);
                }
            }
            int face = -1;
            for (int k = 0; k < 3 && face < 0; ++k)
                for (int side = 0; side < 2 && face < 0; ++side)
                {
                    // Either face across the axis, -z, +x, +y first.
                    const int candidate = faces[order[k]] ^ side;
                    if (moving_faces.count(candidate) != 0 && keeping_faces.count(candidate) == 0)
                        face = candidate;
                }
            for (int k = 0; k < 3 && face < 0 && spans[order[k]] == spans[order[0]]; ++k)
                for (int side = 0; side < 2 && face < 0; ++side)
                {
                    const int candidate = faces[order[k]] ^ side;
                    if (opposite_faces.count(candidate) != 0 && keeping_faces.count(candidate) == 0)
                        face = candidate;
                }
            for (int k = 0; k < 3 && face < 0; ++k)
                if (keeping_faces.count(faces[order[k]]) == 0)
                    face = faces[order[k]];
            if (face < 0)
                face = faces[order[0]];
            grow_layer(f, cells, face, where);
        }
    }
    spread_nodes(f, cells, where);
    std::vector<entry> kept;
    for (const entry& e : f.entries)
        if (e.kind != "dropped")
            kept.push_back(e);
    f.entries = kept;
    add_buoyancy_surfaces(f, cells, r, where);
    return f;
}

std::string compose_and_write(const row& r, const family& source, const std::string& where,
                              std::set<std::string>& meshes)
{
    const family f = derive(r, source, where);
    composer c;
    const key_value root_keys[] = {{"name", r.english, true},     {"category", r.category, false},
                                   {"type", r.type, false},       {"mass", r.mass, false},
                                   {"value", r.value, false},     {"flags", r.flags, false},
                                   {"tags", r.tags, true}};
    for (const key_value& kv : root_keys)
        if (!kv.value.empty())
            c.value(c.root, kv, where);
    check_keys(r.type, "", f.keys, where);
    check_keys(r.type, "", r.keys, where);
    // A row's own keys stand before its family's, which they replace.
    c.values(c.root, r.keys, where);
    for (const key_value& kv : f.keys)
    {
        bool replaced = false;
        for (const key_value& own : r.keys)
            replaced = replaced || own.key == kv.key;
        if (!replaced)
            c.value(c.root, kv, where);
    }
    mm_xml_node* tooltip = c.child(c.root, "tooltip_properties");
    c.attribute(tooltip, "description", r.long_text);
    c.attribute(tooltip, "short_description", r.short_text);
    for (const entry& e : f.entries)
    {
        check_keys(r.type, e.kind, e.values, where);
        const auto [list, item] = entry_place(e.kind);
        mm_xml_node* node = c.child(c.list(list), item);
        c.values(node, e.values, where);
        if (!e.layers.empty())
        {
            mm_xml_node* layers = c.child(node, "sfx_layers");
            for (const std::vector<key_value>& layer : e.layers)
            {
                check_keys(r.type, "sfx_layer", layer, where);
                c.values(c.child(layers, "sfx_layer"), layer, where);
            }
        }
    }
    component_definition definition;
    definition.serialise_xml(c.archive, c.root);
    const std::string text = written(definition);

    // What a reader of the file gets must write the same file again.
    mm_xml_archive check(false);
    if (!check.parse(mm_string(text.c_str())))
        fail(where, "the written file does not parse");
    component_definition read;
    read.serialise_xml(check, check.child_element(&check, "definition"));
    if (written(read) != text)
        fail(where, "the written file does not read back to the same record");
    component_meshes::collect(read, meshes);
    return text;
}

bool is_name(const std::string& name)
{
    if (name.empty())
        return false;
    for (char ch : name)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: definition_writer families.txt definitions.txt rom_folder\n");
        return 2;
    }
    const std::map<std::string, family> families = read_families(argv[1]);
    const std::vector<row> rows = read_rows(argv[2]);
    const std::filesystem::path folder = std::filesystem::path(argv[3]) / "data" / "definitions";
    std::filesystem::create_directories(folder);

    std::set<std::string> names;
    std::set<std::string> meshes;
    component_meshes::collect_fixed(meshes);
    for (const row& r : rows)
    {
        const std::string where = std::string(argv[2]) + ":" + std::to_string(r.line);
        if (!is_name(r.name))
            fail(where, "\"" + r.name + "\" is no definition name (a to z, 0 to 9, _)");
        if (!names.insert(r.name).second)
            fail(where, "\"" + r.name + "\" is named twice");
        auto found = families.find(r.family_name);
        if (found == families.end())
            fail(where, "no family \"" + r.family_name + "\"");
        tool_output out;
        out.bytes = compose_and_write(r, found->second, where, meshes);
        if (!out.save((folder / (r.name + ".xml")).string()))
            fail(where, "cannot write " + (folder / (r.name + ".xml")).string());
    }
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(folder))
    {
        const std::string name = file.path().filename().string();
        if (file.path().extension() == ".xml" && names.count(file.path().stem().string()) == 0)
            std::filesystem::remove(file.path());
        else if (file.path().extension() != ".xml")
            std::fprintf(stderr, "definition_writer: %s is no definition file\n", name.c_str());
    }
    const std::vector<mesh_tool::shared_mesh_row> shared_rows = mesh_tool::shared_mesh_rows();
    for (const std::string& file : meshes)
    {
        if (!component_meshes::is_mesh_path(file))
            fail(file, "a mesh file lies outside \"meshes/\"");
        // Loose props draw some block meshes too (spent cases): the prop table makes those,
        // in the size of the prop's box, and one file has one writer.
        bool made_by_props = false;
        for (const mesh_tool::prop_mesh_row& row : mesh_tool::prop_mesh_rows())
            made_by_props = made_by_props || "meshes/" + std::string(row.stem) + ".mesh" == file;
        if (made_by_props)
            continue;
        // The renderer's shared meshes have their own writer.
        for (const mesh_tool::shared_mesh_row& row : shared_rows)
            if ("meshes/" + row.stem + ".mesh" == file)
                fail(file, "a definition names a mesh that mesh_writer --shared writes");
        mesh_tool::builder b = mesh_tool::clockwise_builder();
        component_meshes::build(file, b);
        const std::string path = std::string(argv[3]) + "/" + file;
        if (b.overflow || !mesh_tool::write_mesh(b, path))
            fail(path, "cannot write the mesh");
    }
    return 0;
}
