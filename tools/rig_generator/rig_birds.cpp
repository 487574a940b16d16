// The wildlife's birds: one rig per row of rigs/birds/birds.txt, eight bones (body, neck,
// head, two-part wings, tail) and the six clips the birds play by name. Models face -z
// with +y up; the right wing lies along +x.

#include "tools/rig_generator/rig_tools.h"

#include <algorithm>
#include <cmath>

namespace
{

struct bird_rig_row
{
    std::string file;
    float length = 0.5f, span = 1.0f, neck = 0.2f, beak = 0.2f, tail = 0.25f;
    std::string extra;
    rig_colour body{}, back{}, head{}, beak_colour{}, tip{};
};

constexpr const char* bird_rig_clip_names[6] = {"sitting_idle", "preening_idle", "taking_off",
                                                "flapping",     "gliding",       "landing"};

// One key of a clip: turns of the bones in degrees, and the body's move.
struct bird_rig_pose
{
    rig_vec body, neck, head, tail;
    rig_vec wing[2][2]; // [right, left][upper, lower]
    rig_vec move;
};

// A right-wing turn mirrored onto the left wing (x negated: the turns about y and z reverse).
rig_vec bird_rig_mirror(rig_vec turn)
{
    return {turn.x, -turn.y, -turn.z};
}

void bird_rig_wings(bird_rig_pose& p, rig_vec upper, rig_vec lower)
{
    p.wing[0][0] = upper;
    p.wing[0][1] = lower;
    p.wing[1][0] = bird_rig_mirror(upper);
    p.wing[1][1] = bird_rig_mirror(lower);
}

// Folded along the flanks, tips pointing back.
void bird_rig_folded(bird_rig_pose& p)
{
    bird_rig_wings(p, {0, -78, -12}, {0, -10, 0});
}

float bird_rig_wave(float t) { return std::sin(2.0f * rig_pi * t); }

bird_rig_pose bird_rig_clip_pose(int clip, float t, float length)
{
    bird_rig_pose p;
    switch (clip)
    {
    case 0: // sitting_idle: folded wings, a slow breath and a small nod.
        bird_rig_folded(p);
        p.body = {1.5f * bird_rig_wave(t), 0, 0};
        p.head = {-3.0f * bird_rig_wave(2.0f * t), 0, 0};
        p.tail = {4.0f, 0, 0};
        break;
    case 1: // preening_idle: the head looks one way, then the other, and dips to the wing.
    {
        bird_rig_folded(p);
        const float look = 70.0f * std::sin(rig_pi * std::clamp(2.0f * t, 0.0f, 1.0f));
        const float back = -70.0f * std::sin(rig_pi * std::clamp(2.0f * t - 1.0f, 0.0f, 1.0f));
        p.neck = {0, 0.4f * (look + back), 0};
        p.head = {-25.0f * std::sin(rig_pi * t), look + back, 0};
        p.wing[0][0] = {0, -78, -4.0f * std::sin(rig_pi * t)};
        break;
    }
    case 2: // taking_off: a crouch, a leap, and the wings open into one full stroke.
    {
        const float crouch = std::sin(rig_pi * std::clamp(t / 0.35f, 0.0f, 1.0f));
        const float leap = std::clamp((t - 0.3f) / 0.7f, 0.0f, 1.0f);
        const float open = std::clamp((t - 0.2f) / 0.3f, 0.0f, 1.0f);
        // Raised while opening, then one stroke down and up again.
        const float raise = t < 0.5f ? 55.0f : 55.0f * std::cos(2.0f * rig_pi * (t - 0.5f));
        const float bend = t < 0.5f ? 1.0f : std::cos(2.0f * rig_pi * (t - 0.6f));
        bird_rig_wings(p, {0, -78.0f * (1.0f - open), -12.0f * (1.0f - open) + open * raise},
                       {0, -10.0f * (1.0f - open), 20.0f * open * bend});
        p.body = {-12.0f * crouch + 15.0f * leap, 0, 0};
        p.move = {0, -0.12f * length * crouch + 0.3f * length * leap * leap, 0};
        p.tail = {-10.0f * crouch, 0, 0};
        break;
    }
    case 3: // flapping: full strokes, the hands trailing the arms.
        bird_rig_wings(p, {0, 4.0f * bird_rig_wave(t + 0.25f), 50.0f * bird_rig_wave(t)},
                       {0, 0, 28.0f * bird_rig_wave(t - 0.12f)});
        p.body = {3.0f * bird_rig_wave(t + 0.5f), 0, 0};
        p.move = {0, -0.04f * length * bird_rig_wave(t), 0};
        p.head = {-3.0f * bird_rig_wave(t + 0.5f), 0, 0};
        break;
    case 4: // gliding: wings held out with a little lift at the tips.
        bird_rig_wings(p, {0, 0, 6.0f + 1.5f * bird_rig_wave(t)}, {0, 0, 4.0f});
        p.body = {0, 0, 2.0f * bird_rig_wave(t)};
        p.tail = {-3.0f, 0, 0};
        break;
    default: // landing: nose up, wings flared high and braking, tail fanned down.
    {
        const float flare = std::sin(rig_pi * std::clamp(t / 0.8f, 0.0f, 1.0f));
        const float settle = std::clamp((t - 0.7f) / 0.3f, 0.0f, 1.0f);
        const float lift = (65.0f + 10.0f * bird_rig_wave(3.0f * t)) * (1.0f - settle);
        bird_rig_wings(p, {0, -20.0f * flare - 78.0f * settle, lift},
                       {0, -10.0f * settle, 30.0f * flare});
        p.body = {28.0f * flare, 0, 0};
        p.tail = {-25.0f * flare, 0, 0};
        p.head = {-20.0f * flare, 0, 0};
        break;
    }
    }
    return p;
}

void bird_rig_write(const bird_rig_row& row, const std::filesystem::path& meshes)
{
    const float L = row.length;
    const float half_span = 0.5f * row.span;
    rig_model_build b;
    const int body = b.add("body", -1, {0, 0, 0});
    const rig_vec neck_at{0, 0.1f * L, -0.28f * L};
    const int neck = b.add("neck", body, neck_at);
    const rig_vec head_at = neck_at + rig_vec{0, 0.6f * row.neck * L, -0.4f * row.neck * L};
    const int head = b.add("head", neck, head_at);
    const rig_vec shoulder{0.1f * L, 0.07f * L, -0.1f * L};
    const float upper = 0.42f * (half_span - shoulder.x);
    const int wing_ru = b.add("wing_right_upper", body, shoulder);
    const int wing_rl = b.add("wing_right_lower", wing_ru, shoulder + rig_vec{upper, 0, 0.02f * L});
    const int wing_lu = b.add("wing_left_upper", body, {-shoulder.x, shoulder.y, shoulder.z});
    const int wing_ll =
        b.add("wing_left_lower", wing_lu, rig_vec{-shoulder.x - upper, shoulder.y, shoulder.z + 0.02f * L});
    const int tail = b.add("tail", body, {0, 0.03f * L, 0.3f * L});

    // The body in the belly colour with the back over it, the neck, the head and the beak.
    b.tube(body, tail, {}, row.body, 0.17f * L, 0.15f * L, 0.09f * L, 0.08f * L, 0.15f).heel = 0.32f * L;
    b.tube(body, tail, {0, 0.04f * L, 0}, row.back, 0.1f * L, 0.13f * L, 0.05f * L, 0.07f * L, 0.1f).heel = 0.2f * L;
    b.tube(neck, head, {}, row.head, 0.07f * L, 0.07f * L, 0.065f * L, 0.065f * L);
    b.tube(head, -1, {0, 0, -0.1f * L}, row.head, 0.075f * L, 0.07f * L, 0.05f * L, 0.045f * L, 0.2f).heel = 0.06f * L;
    const float beak = row.beak * L;
    b.tube(head, -1, {0, -0.01f * L, -0.08f * L - beak}, row.beak_colour, 0.035f * L, 0.025f * L, 0.006f * L,
           0.006f * L);
    if (row.extra == "pouch")
        b.tube(head, -1, {0, -0.06f * L, -0.08f * L - 0.85f * beak}, rig_mix(row.beak_colour, row.body, 0.35f),
               0.05f * L, 0.03f * L, 0.02f * L, 0.015f * L, 0.6f);
    // Wings: thin across, wide along the chord; the hands end in the tip colour.
    const float chord = std::max(0.09f * row.span, 0.12f * L);
    const float hand = half_span - shoulder.x - upper;
    b.tube(wing_ru, wing_rl, {}, row.back, 0.02f * L, chord, 0.018f * L, 0.9f * chord);
    b.tube(wing_lu, wing_ll, {}, row.back, 0.02f * L, chord, 0.018f * L, 0.9f * chord);
    b.tube(wing_rl, -1, {0.7f * hand, 0, 0.02f * L}, row.back, 0.018f * L, 0.9f * chord, 0.012f * L, 0.6f * chord);
    b.tube(wing_ll, -1, {-0.7f * hand, 0, 0.02f * L}, row.back, 0.018f * L, 0.9f * chord, 0.012f * L, 0.6f * chord);
    for (int side = -1; side <= 1; side += 2)
    {
        const int from = side > 0 ? wing_rl : wing_ll;
        b.tube(from, -1, {float(side) * hand, 0, 0.06f * L}, row.tip, 0.012f * L, 0.6f * chord, 0.004f * L,
               0.15f * chord);
    }
    // The tail fans out behind; a forked tail splits into two streamers.
    const float tail_length = row.tail * L;
    if (row.extra == "fork")
    {
        for (int side = -1; side <= 1; side += 2)
            b.tube(tail, -1, {float(side) * 0.3f * tail_length, 0, tail_length}, row.back, 0.01f * L, 0.05f * L,
                   0.005f * L, 0.012f * L);
    }
    else
        b.tube(tail, -1, {0, -0.01f * L, tail_length}, row.back, 0.015f * L, 0.06f * L, 0.01f * L, 0.12f * L);

    if (b.skeleton.bones.size() > 16)
        rig_fail(row.file, "a bird has at most 16 bones");
    anim_rig_file file;
    rig_write_bones(b.skeleton, 0, file);
    rig_write_mesh(b.skeleton, b.segments, 0, false, file);

    const size_t count = b.skeleton.bones.size();
    file.clips.resize(6);
    for (int c = 0; c < 6; ++c)
    {
        const int keys = 17;
        std::vector<std::vector<rig_vec>> turns(count, std::vector<rig_vec>(size_t(keys)));
        std::vector<std::vector<rig_vec>> moves(count);
        moves[size_t(body)].resize(size_t(keys));
        for (int k = 0; k < keys; ++k)
        {
            const bird_rig_pose p = bird_rig_clip_pose(c, float(k) / float(keys - 1), L);
            turns[size_t(body)][size_t(k)] = p.body;
            turns[size_t(neck)][size_t(k)] = p.neck;
            turns[size_t(head)][size_t(k)] = p.head;
            turns[size_t(tail)][size_t(k)] = p.tail;
            turns[size_t(wing_ru)][size_t(k)] = p.wing[0][0];
            turns[size_t(wing_rl)][size_t(k)] = p.wing[0][1];
            turns[size_t(wing_lu)][size_t(k)] = p.wing[1][0];
            turns[size_t(wing_ll)][size_t(k)] = p.wing[1][1];
            moves[size_t(body)][size_t(k)] = p.move;
        }
        rig_write_sampled_clip(bird_rig_clip_names[c], turns, moves, *file.clips.at(uint32_t(c)));
    }
    rig_save(file, meshes / (row.file + ".anim"));
}

} // namespace

void rig_write_birds(const std::filesystem::path& rigs, const std::filesystem::path& meshes)
{
    for (const rig_line& line : rig_read_table(rigs / "birds" / "birds.txt"))
    {
        if (line.word(0) != "bird")
            rig_fail(line.where, "unknown line " + line.word(0));
        bird_rig_row row;
        row.file = line.word(1);
        row.length = line.number(2);
        row.span = line.number(3);
        row.neck = line.number(4);
        row.beak = line.number(5);
        row.tail = line.number(6);
        row.extra = line.word(7);
        row.body = rig_read_colour(line, 8);
        row.back = rig_read_colour(line, 11);
        row.head = rig_read_colour(line, 14);
        row.beak_colour = rig_read_colour(line, 17);
        row.tip = rig_read_colour(line, 20);
        if (row.length <= 0.0f || row.span <= 0.0f)
            rig_fail(line.where, "a bird needs a length and a wingspan");
        bird_rig_write(row, meshes);
    }
}
