// The land creatures' rigs: every plain and seasonal path the species table names. Kinds that
// animate from one row share its skeleton's bones and clips; each kind is fitted to its own
// row's body (feet where its wheels touch the ground, less the mesh offset the drawn frame
// adds) and wears its own coat. Models face -z with +y up. Zombies and the two apes stand on
// the survivor skeleton, turned to face -z, with a jaw added.

#include "game/world/creatures/creature_types.h"
#include "tools/rig_generator/rig_tools.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace
{

// One row of skeletons.txt. For animals, neck, head, tail and ear are multiples of the body
// radius: a head of 0.8 on a radius of 0.3 gives a head size of 0.24. The upright families read
// the same columns differently, so a change to a column's meaning has to be checked in
// creature_rig_upright too.
struct creature_rig_shape
{
    std::string family; // quadruped, bird, seal, reptile, ape, zombie
    // Girth widens an animal's trunk and an ape's segments, but for a zombie it is truncated to
    // the gender index, and an ape's neck is its overall scale.
    float neck = 0, head = 0, tail = 0, ear = 0, girth = 1;
};

// The pattern picks where the mark colour goes and some thicknesses, while extra adds parts such
// as horns or recolours the neck and tail. Both are matched as whole words, so a word no test
// knows simply changes nothing.
struct creature_rig_coat
{
    rig_colour coat{}, mark{};
    std::string pattern, extra;
};

// The season reaches only creature_rig_animal; the upright families are built the same way for all
// three.
enum class creature_rig_season
{
    plain,
    halloween,
    christmas,
};

// The position is the contract: it is the case number in creature_rig_animal_pose, the index into
// creature_rig_survivor_clips and the slot in the saved file. Reordering one list without the
// others puts a pose under the wrong name.
constexpr const char* creature_rig_clip_names[12] = {"idle",          "walk",   "run",       "jump_idle",
                                                     "sit",           "sit_idle", "laydown", "laydown_sit",
                                                     "swim_idle",     "swim",   "picked_up", "idle_happy"};
// The code reads meaning from the index: below 2 is a front leg and an even one is on the right.
// Birds use the first two as their only visible legs.
constexpr const char* creature_rig_legs[4] = {"front_right", "front_left", "back_right", "back_left"};

using creature_rig_build = rig_model_build;

constexpr rig_colour creature_rig_pumpkin{236, 112, 20};
constexpr rig_colour creature_rig_black{24, 22, 26};
constexpr rig_colour creature_rig_red{196, 28, 34};
constexpr rig_colour creature_rig_white{246, 246, 242};
constexpr rig_colour creature_rig_green{30, 120, 60};
constexpr rig_colour creature_rig_horn{214, 200, 170};
constexpr rig_colour creature_rig_nose{40, 30, 30};

// ---------------------------------------------------------------------------------------
// Four legs, birds, seals and reptiles

struct creature_rig_body
{
    // Filled by position in rig_write_creatures, so the order of these fields must match that
    // initialiser.
    float radius, length, leg_height;
    rig_vec offset; // the row's mesh offset, taken off every point
    bool upright;   // a capsule standing along y
};

// The skeleton and skin of a kind over its family's bones.
void creature_rig_animal(const creature_rig_shape& shape, const creature_rig_body& body, const creature_rig_coat& coat,
                         creature_rig_season season, creature_rig_build& b)
{
    const float r = body.radius;
    // The ground's height relative to the body's origin. With a radius of 0.3 and a leg height of
    // 0.2 it is -0.56. creature_rig_upright repeats the sum, so the two have to change together.
    const float ground = -(body.leg_height + 0.06f + r);
    // Joint positions passed to add are in model space rather than relative to the parent, so each
    // one includes this shift. Tube tips are offsets from their bone and leave it out.
    const rig_vec o = body.offset * -1.0f;
    const bool bird = shape.family == "bird";
    const bool low = shape.family == "seal" || shape.family == "reptile";
    const float girth = shape.girth * (coat.pattern == "shaggy" ? 1.12f : 1.0f);
    // Half the trunk's height, with bw as half its width. Birds are slightly taller than wide, the
    // low families wider than tall (0.55 against 0.45), and a shaggy coat swells both by 12
    // percent.
    const float bh = (bird ? 0.55f : 0.45f) * r * girth;
    const float bw = (bird ? 0.5f : low ? 0.55f : 0.4f) * r * girth;
    // A bird's half length comes from the radius alone; its row's body length is not used here.
    const float hl = bird ? 0.55f * r : 0.5f * body.length + 0.55f * r;
    const float hs = shape.head * r;
    // A low animal's centre rides 1.1 half-heights over the ground and a four-legged one's stays
    // at the origin. A bird's sits a little under halfway up: with ground at -0.56 and bh at 0.165
    // it is -0.56 + 0.308 + 0.0495, about -0.2.
    const float body_y = low ? ground + 1.1f * bh : bird ? ground + 0.55f * (0.0f - ground) + bh * 0.3f : 0.0f;
    const bool stand_up = bird && body.upright;

    // The root must be added first, because creature_rig_animal_clips writes the body's travel to
    // bone 0 without looking it up.
    const int root = b.add("root", -1, o + rig_vec{0, body_y, 0});
    const int hips = b.add("hips", root, o + rig_vec{0, body_y + 0.05f * bh, 0.6f * hl});
    const int chest = b.add("chest", root, o + rig_vec{0, body_y + 0.1f * bh, -0.6f * hl});
    const rig_vec neck_at = stand_up ? rig_vec{0, body_y + 1.6f * bh, -0.2f * hl}
                                     : rig_vec{0, body_y + 0.45f * bh, -0.85f * hl};
    const int neck = b.add("neck", chest, o + neck_at);
    // Low animals carry the head almost straight ahead, the others raise it more than they push it
    // forward. neck_at and head_at are kept without the shift so that later joints can build on
    // them.
    const rig_vec head_at = neck_at + (low ? rig_vec{0, 0.15f * shape.neck * r, -0.9f * shape.neck * r}
                                           : rig_vec{0, 0.8f * shape.neck * r, -0.55f * shape.neck * r});
    const int head = b.add("head", neck, o + head_at);
    const int jaw = b.add("jaw", head, o + head_at + rig_vec{0, -0.3f * hs, -0.3f * hs});
    // Both ears exist even when the shape's ear is 0, since the idle clips turn them by name for
    // every family and a bird hangs its small black side tubes on them.
    for (int side = -1; side <= 1; side += 2)
        b.add(side > 0 ? "ear_right" : "ear_left", head, o + head_at + rig_vec{0.3f * float(side) * hs, 0.3f * hs, 0.1f * hs});
    const int hat = b.add("hat", head, o + head_at + rig_vec{0, 0.38f * hs, 0.05f * hs});
    // This bone carries skin only under the halloween cape.
    const int back = b.add("back", root, o + rig_vec{0, body_y + bh, 0});
    const rig_vec tail_at{0, body_y + (bird ? 0.5f : 0.6f) * bh, hl * (bird ? 1.0f : 1.05f)};
    const int tail = b.add("tail", hips, o + tail_at);
    const float tl = shape.tail * r;
    const rig_vec tail_dir = bird ? rig_vec{0, 0.6f, 0.8f} : low ? rig_vec{0, -0.1f, 1} : rig_vec{0, -0.45f, 0.9f};
    // The tip joint sits halfway along the tail, and the last skin tube covers the other half. A
    // tail of 0 puts both joints at one point but keeps the bones, which the clips still turn.
    const int tail_tip = b.add("tail_tip", tail, o + tail_at + tail_dir * (0.5f * tl));
    int legs[4][3];
    for (int l = 0; l < 4; ++l)
    {
        const bool front = l < 2;
        const float side = (l % 2 == 0) ? 1.0f : -1.0f;
        const std::string name = creature_rig_legs[l];
        const float z = bird ? 0.1f * hl : (front ? -0.62f : 0.55f) * hl;
        const float x = side * (bird ? 0.35f : 0.65f) * bw;
        const rig_vec top{x, body_y - 0.3f * bh, z};
        // Low animals splay their legs: with bw at 0.2 the hip is at 0.13, the knee at 0.256 and
        // the foot at 0.31 from the middle. The others have no sprawl and stand straight down.
        const float sprawl = low ? 0.9f * bw : 0.0f;
        const rig_vec foot{x + side * sprawl, ground + 0.03f * r, z};
        // The small z shift gives each knee its bend, forward on a front leg and backward on a
        // hind one.
        const rig_vec knee{x + side * sprawl * 0.7f, 0.5f * (top.y + foot.y), z + (front ? -0.02f : 0.06f) * r};
        // Front legs follow the chest and hind legs the hips, so bending the spine in the run
        // moves them as well. All of a bird's legs hang from the root, with the hind hips and feet
        // in the same places as the front ones.
        const int parent = bird ? root : front ? chest : hips;
        // Leg, knee and foot must be added one right after another: the ragdoll takes bone + 1 as
        // the lower end of each part.
        legs[l][0] = b.add(name + "_leg", parent, o + top);
        legs[l][1] = b.add(name + "_knee", legs[l][0], o + knee);
        legs[l][2] = b.add(name + "_foot", legs[l][1], o + foot);
    }

    // The skin.
    const bool marked_half = coat.pattern == "patches" || coat.pattern == "spots";
    const rig_colour front_colour = coat.coat;
    // For patches and spots the hindquarters take the mark colour, and a saddle colours just the
    // stretch from the root to the hips.
    const rig_colour back_colour = marked_half ? coat.mark : coat.coat;
    const rig_colour middle = coat.pattern == "saddle" ? coat.mark : coat.coat;
    const float bulge = coat.pattern == "shaggy" ? 0.25f : 0.12f;
    if (stand_up)
    {
        // Upright: the body stands along y, belly forward.
        b.tube(root, -1, {0, 1.9f * bh, -0.1f * hl}, coat.coat, bw * 1.1f, bw, 0.7f * bw, 0.7f * bw, 0.3f).heel = 1.2f * bh;
        b.tube(root, -1, {0, 1.2f * bh, -0.45f * bw}, coat.mark, 0.8f * bw, 0.6f * bw, 0.5f * bw, 0.4f * bw, 0.3f).heel =
            0.9f * bh;
    }
    else
    {
        // Along z a tube's "across" is its height.
        b.tube(chest, root, {}, front_colour, bh, bw, bh * 1.02f, bw * 1.05f, bulge).heel = 0.35f * hl;
        // It starts with the radii the chest tube ended on and ends with those the hips tube
        // begins with, so the trunk shows no step at the joints. Change them in pairs.
        b.tube(root, hips, {}, middle, bh * 1.02f, bw * 1.05f, bh, bw, bulge);
        b.tube(hips, -1, {0, 0, 0.35f * hl}, back_colour, bh, bw, 0.8f * bh, 0.8f * bw, bulge);
        if (coat.pattern == "belly")
            b.tube(chest, hips, {}, coat.mark, 0.7f * bh, 0.7f * bw, 0.7f * bh, 0.7f * bw).heel = 0.2f * hl;
    }
    const bool mane = coat.extra == "mane";
    const rig_colour neck_colour = mane ? coat.mark : (coat.pattern == "belly" ? coat.mark : coat.coat);
    // The floor of 0.35 head sizes equals the radius at the head end, so the neck never widens
    // towards the head, even on a slim body with a big head.
    const float neck_r = std::max(0.35f * hs, (low ? 0.8f : 0.45f) * bw);
    b.tube(neck, head, {}, neck_colour, neck_r * (mane ? 1.25f : 1.0f), neck_r, 0.35f * hs, 0.35f * hs, mane ? 0.2f : 0.0f);
    const rig_colour face = coat.pattern == "mask" || coat.pattern == "spots" ? coat.mark : coat.coat;
    // Snout length in head sizes; the face patch, lower jaw and nose tip are all placed from it,
    // so they move along when it changes.
    const float snout = bird ? 0.5f : low ? 1.3f : 0.9f;
    b.tube(head, -1, {0, -0.1f * hs, -snout * hs}, coat.coat, 0.42f * hs, 0.45f * hs, 0.22f * hs, 0.25f * hs, 0.1f).heel =
        0.25f * hs;
    b.tube(head, -1, {0, -0.15f * hs, -snout * 1.05f * hs}, face, 0.2f * hs, 0.26f * hs, 0.14f * hs, 0.16f * hs);
    if (bird)
    {
        const float beak = coat.extra == "beak_long" ? 0.9f : 0.45f;
        b.tube(jaw, -1, {0, -0.05f * hs, -beak * hs}, {232, 170, 40}, 0.14f * hs, 0.1f * hs, 0.01f, 0.01f);
        b.tube(hat, -1, {0, 0.02f, 0}, creature_rig_black, 0.05f * hs, 0.05f * hs, 0.05f * hs, 0.05f * hs);
    }
    else
        b.tube(jaw, -1, {0, -0.05f * hs, -(snout - 0.1f) * hs}, coat.coat, 0.18f * hs, 0.2f * hs, 0.1f * hs, 0.12f * hs);
    if (coat.extra == "snout")
        b.tube(head, -1, {0, -0.12f * hs, -(snout + 0.2f) * hs}, creature_rig_nose, 0.1f * hs, 0.12f * hs, 0.1f * hs,
               0.12f * hs);
    if (coat.extra == "crest")
        b.tube(hat, -1, {0, 0.3f * hs, -0.2f * hs}, creature_rig_red, 0.05f * hs, 0.18f * hs, 0.02f * hs, 0.06f * hs);
    if (coat.extra == "tusks")
        for (int side = -1; side <= 1; side += 2)
            b.tube(jaw, -1, {0.12f * float(side) * hs, 0.12f * hs, -0.9f * hs}, creature_rig_white, 0.03f * hs, 0.03f * hs,
                   0.005f, 0.005f);
    for (int side = -1; side <= 1; side += 2)
    {
        const float s = float(side);
        const int ear = b.bone(side > 0 ? "ear_right" : "ear_left");
        if (shape.ear > 0)
            b.tube(ear, -1, {0.2f * s * shape.ear * r, shape.ear * r, 0.05f * r}, coat.coat, 0.12f * hs, 0.05f * hs, 0.04f * hs,
                   0.02f * hs);
        if (coat.extra == "horns")
            b.tube(hat, -1, {0.35f * s * hs, 0.5f * hs, 0.2f * hs}, creature_rig_horn, 0.07f * hs, 0.07f * hs, 0.01f, 0.01f);
        if (coat.extra == "curled_horns")
            b.tube(hat, -1, {0.6f * s * hs, -0.35f * hs, 0.3f * hs}, creature_rig_horn, 0.12f * hs, 0.12f * hs, 0.04f * hs,
                   0.04f * hs, 0.3f);
        if (coat.extra == "antlers")
        {
            b.tube(hat, -1, {0.45f * s * hs, 1.3f * hs, 0.25f * hs}, creature_rig_horn, 0.06f * hs, 0.06f * hs, 0.02f, 0.02f);
            b.tube(hat, -1, {0.2f * s * hs, 0.9f * hs, -0.4f * hs}, creature_rig_horn, 0.05f * hs, 0.05f * hs, 0.01f, 0.01f);
            b.tube(hat, -1, {0.85f * s * hs, 1.0f * hs, 0.45f * hs}, creature_rig_horn, 0.05f * hs, 0.05f * hs, 0.01f, 0.01f);
        }
        if (bird)
            b.tube(b.bone(side > 0 ? "ear_right" : "ear_left"), -1, {0.05f * s * r, -0.3f * hs, 0}, creature_rig_black,
                   0.03f * hs, 0.03f * hs, 0.03f * hs, 0.03f * hs);
    }
    if (bird)
        // Wings folded along the sides, riding the body.
        for (int side = -1; side <= 1; side += 2)
            b.tube(root, -1, {0.9f * float(side) * bw, 0.1f * bh, 0.55f * hl}, coat.mark, 0.35f * bh, 0.1f * bw, 0.15f * bh,
                   0.06f * bw).heel = 0.3f * hl;
    // The tail.
    const rig_colour tail_colour = mane || coat.pattern == "stripes" ? coat.mark : coat.coat;
    // Tail thickness follows the family: a low animal's continues its broad body, a four-legged
    // one's is a thin 0.14 of the half width, or 1.6 times that when shaggy.
    const float tail_r = bird ? 0.35f * bh : low ? 0.6f * bw : 0.14f * bw * (coat.pattern == "shaggy" ? 1.6f : 1.0f);
    if (tl > 0)
    {
        b.tube(tail, tail_tip, {}, tail_colour, tail_r, bird ? 0.12f * bh : tail_r, 0.7f * tail_r, bird ? 0.1f * bh : 0.7f * tail_r);
        // The tip begins at 0.7 of the tail's radius, where the first half ended. With stripes the
        // first half wears the mark and this half returns to the coat colour, which makes two
        // bands.
        b.tube(tail_tip, -1, tail_dir * (0.5f * tl), coat.pattern == "stripes" ? coat.coat : tail_colour, 0.7f * tail_r,
               bird ? 0.1f * bh : 0.7f * tail_r, 0.15f * tail_r, 0.15f * tail_r);
    }
    // Legs: four, or a bird's two on the front pair's bones (its hind pair carries no skin).
    const int leg_count = bird ? 2 : 4;
    for (int li = 0; li < leg_count; ++li)
    {
        const bool front = li < 2;
        const float thigh = bird ? 0.25f * bw : (front ? 0.32f : 0.4f) * bw * (low ? 0.7f : 1.0f);
        const float shin = bird ? 0.1f * bw : 0.18f * bw * (low ? 0.9f : 1.0f) * (coat.pattern == "shaggy" ? 1.4f : 1.0f);
        const bool socks = coat.pattern == "socks" || coat.pattern == "spots" || coat.pattern == "stripes";
        const rig_colour leg_colour = bird ? rig_colour{220, 170, 60} : coat.coat;
        const rig_colour lower = bird ? leg_colour : socks ? coat.mark : leg_colour;
        b.tube(legs[li][0], legs[li][1], {}, bird ? coat.coat : leg_colour, thigh, thigh, 0.8f * thigh, 0.8f * thigh, 0.15f)
            .heel = bird ? 0 : 0.3f * thigh;
        b.tube(legs[li][1], legs[li][2], {}, lower, shin, shin, 0.85f * shin, 0.85f * shin);
        // A seal's feet are three times as long and as wide. At a radius of 0.3 the foot reaches
        // 0.162 forward instead of 0.054.
        const float flipper = shape.family == "seal" ? 3.0f : 1.0f;
        b.tube(legs[li][2], -1, {0, 0.01f, -(bird ? 0.5f * hs : 0.18f * r * flipper)}, bird ? leg_colour : lower,
               0.5f * shin, shin * flipper, 0.4f * shin, 0.9f * shin * flipper);
    }

    // Seasonal dress.
    if (season == creature_rig_season::halloween)
    {
        if (bird)
        {
            b.tube(hat, -1, {0, 0.02f, 0}, creature_rig_black, 0.7f * hs, 0.7f * hs, 0.7f * hs, 0.7f * hs);
            b.tube(hat, -1, {0, 1.1f * hs, 0.25f * hs}, creature_rig_black, 0.35f * hs, 0.35f * hs, 0.02f, 0.02f);
        }
        else
            // A cape over the back: a thin plate wider than the body.
            b.tube(back, -1, {0, -0.1f * bh, 0.85f * hl}, creature_rig_pumpkin, 0.12f * bh, 1.2f * bw, 0.1f * bh, 1.35f * bw)
                .heel = 0.55f * hl;
    }
    else if (season == creature_rig_season::christmas)
    {
        b.tube(hat, -1, {0, 0.03f, 0}, creature_rig_white, 0.42f * hs, 0.42f * hs, 0.42f * hs, 0.42f * hs);
        b.tube(hat, -1, {0, 0.8f * hs, 0.35f * hs}, creature_rig_red, 0.34f * hs, 0.34f * hs, 0.03f, 0.03f);
        b.tube(hat, -1, {0, 0.8f * hs, 0.35f * hs}, creature_rig_white, 0.02f, 0.02f, 0.06f * hs, 0.06f * hs);
        if (!bird)
            b.tube(neck, -1, {0, 0.25f * neck_r, -0.2f * neck_r}, creature_rig_red, 1.25f * neck_r, 1.25f * neck_r,
                   1.2f * neck_r, 1.2f * neck_r);
    }
    (void)jaw;
}

// Ragdoll capsules: the body, the head and each leg's two parts.
void creature_rig_animal_ragdoll(const creature_rig_build& b, bool bird, float r, anim_rig_file& file)
{
    std::vector<anim_rig_ragdoll> records;
    // A quarter turn about x takes the capsule's y axis onto z, for the trunk and head, which lie
    // along the body. The legs keep the record's default rotation.
    const mm_mat3 along_z = rig_rotation_degrees({90, 0, 0});
    // Heights and radii are floored at 0.01 so that a tiny creature still gets a usable capsule.
    // Limits are given in degrees and stored in radians: 25 becomes about 0.436.
    auto add = [&](int bone, float radius, float height, rig_vec centre, bool lying, float swing, float twist) {
        anim_rig_ragdoll rec;
        rec.bone = uint32_t(bone);
        rec.capsule_radius = std::max(0.01f, radius);
        rec.capsule_height = std::max(0.01f, height);
        rec.capsule_translation[0] = centre.x;
        rec.capsule_translation[1] = centre.y;
        rec.capsule_translation[2] = centre.z;
        if (lying)
            std::memcpy(rec.capsule_rotation, along_z.m, sizeof rec.capsule_rotation);
        rec.swing_limit = swing * rig_pi / 180.0f;
        rec.twist_limit = twist * rig_pi / 180.0f;
        records.push_back(rec);
    };
    const int root = b.bone("root");
    // Positive because the hips lie behind the chest and the model faces -z.
    const float length = b.at[size_t(b.bone("hips"))].z - b.at[size_t(b.bone("chest"))].z;
    add(root, 0.35f * r, std::max(0.01f, length - 0.3f * r), {}, true, 25, 15);
    add(b.bone("head"), 0.2f * r, 0.1f * r, {0, 0, -0.1f * r}, true, 40, 30);
    for (int l = 0; l < (bird ? 2 : 4); ++l)
        for (int part = 0; part < 2; ++part)
        {
            const std::string name = std::string(creature_rig_legs[l]) + (part == 0 ? "_leg" : "_knee");
            const int bone = b.bone(name.c_str());
            // This relies on creature_rig_animal adding leg, knee and foot in sequence. The foot
            // gets no capsule of its own and serves only as the lower end of the shin.
            const int child = bone + 1;
            const rig_vec span = b.at[size_t(child)] - b.at[size_t(bone)];
            const float len = std::sqrt(rig_dot(span, span));
            // Capping the radius at 0.3 of the length leaves at least 0.4 of it between the round
            // ends. At r = 0.3 the radius is 0.034, but a part 0.1 long is cut to 0.03 and keeps a
            // height of 0.04.
            const float radius = std::min(0.08f * r + 0.01f, 0.3f * len);
            add(bone, radius, std::max(0.01f, len - 2.0f * radius), span * 0.5f, false, part == 0 ? 50 : 70, 10);
        }
    // The file's array is sized once from the finished list: 6 records for a bird and 10 for the
    // others.
    file.ragdolls.resize(uint32_t(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        *file.ragdolls.at(uint32_t(i)) = records[i];
}

// Time is counted in whole cycles, so a clip whose waves run a whole number of times between t = 0
// and t = 1 ends on the pose it began with.
float creature_rig_wave(float t) { return std::sin(2.0f * rig_pi * t); }

// Smooth start and stop: 0 stays 0, 0.25 becomes about 0.16, 0.5 stays 0.5 and 1 stays 1, with no
// speed at either end.
float creature_rig_ease(float t) { return t * t * (3.0f - 2.0f * t); }

// One key of a clip: turns by bone name and the root's move, in the bones' rest frames.
struct creature_rig_pose
{
    // A bone without an entry keeps its rest pose. Each name must exist in the skeleton, because
    // creature_rig_animal_clips looks it up there.
    std::map<std::string, rig_vec> turns;
    rig_vec root_move;
    // Turns add up, axis by axis in degrees, so breathing can be laid over a seated pose.
    // root_move has no such helper: each assignment replaces the last one.
    void turn(const std::string& bone, rig_vec t) { turns[bone] = turns[bone] + t; }
};

// The folded poses the sitting and lying clips run into, at weight e (0 standing, 1 there).
void creature_rig_sit(creature_rig_pose& p, bool bird, float leg, float e)
{
    if (bird)
    {
        p.root_move = {0, -0.7f * leg * e, 0};
        for (int l = 0; l < 2; ++l)
        {
            p.turn(std::string(creature_rig_legs[l]) + "_leg", {70 * e, 0, 0});
            p.turn(std::string(creature_rig_legs[l]) + "_knee", {-120 * e, 0, 0});
        }
        return;
    }
    // Pitching the root by 28 lifts the front. The front legs take the same 28 back to stay
    // upright, and the neck takes back 18 so that the head does not point at the sky.
    p.turn("root", {28 * e, 0, 0});
    p.root_move = {0, -0.35f * leg * e, 0};
    for (int l = 0; l < 4; ++l)
    {
        const std::string name = creature_rig_legs[l];
        if (l < 2)
            p.turn(name + "_leg", {-28 * e, 0, 0});
        else
        {
            // The three hind turns cancel out (60 - 120 + 60), folding the leg into a Z while the
            // foot keeps the angle of the body.
            p.turn(name + "_leg", {60 * e, 0, 0});
            p.turn(name + "_knee", {-120 * e, 0, 0});
            p.turn(name + "_foot", {60 * e, 0, 0});
        }
    }
    p.turn("neck", {-18 * e, 0, 0});
    p.turn("tail", {-25 * e, 0, 0});
}

void creature_rig_lie(creature_rig_pose& p, bool bird, float leg, float e)
{
    if (bird)
    {
        // A lying bird folds its legs as when sitting and only sinks further. The drop has to be
        // set after this call, which writes its own root move.
        creature_rig_sit(p, true, leg, e);
        p.root_move = {0, -0.85f * leg * e, 0};
        return;
    }
    p.root_move = {0, -0.8f * leg * e, 0};
    for (int l = 0; l < 4; ++l)
    {
        const std::string name = creature_rig_legs[l];
        // The body stays level here: the front legs stretch forward by 75, while the hind thighs
        // go forward by 55 and their knees fold back by 115, leaving the shins pointing behind.
        p.turn(name + "_leg", {(l < 2 ? 75.0f : 55.0f) * e, 0, 0});
        p.turn(name + "_knee", {(l < 2 ? -10.0f : -115.0f) * e, 0, 0});
    }
    p.turn("tail", {-10 * e, 0, 0});
}

// A leg's swing at phase u: forward and back at the top, the lower leg folding on the way up.
void creature_rig_stride(creature_rig_pose& p, const std::string& leg, float u, float swing, float fold)
{
    // A positive turn swings the leg forward, towards -z. At u = 0 it hangs straight and is moving
    // forward, at 0.25 it is furthest forward, and at 0.75 furthest back.
    p.turn(leg + "_leg", {swing * creature_rig_wave(u), 0, 0});
    // The quarter-cycle lead makes the fold positive exactly while the leg travels forward, so the
    // foot lifts then. It is cut to zero on the way back, which keeps the leg straight while it
    // carries the body.
    p.turn(leg + "_knee", {-fold * std::max(0.0f, creature_rig_wave(u + 0.25f)), 0, 0});
}

// Works out one key from t alone, with no memory of earlier keys. Lengths scale with r, the body
// radius, or with leg, the drop from hip to foot, so one set of numbers suits all sizes.
creature_rig_pose creature_rig_animal_pose(const creature_rig_shape& shape, int clip, float t, float r, float leg)
{
    creature_rig_pose p;
    const bool bird = shape.family == "bird";
    const bool low = shape.family == "seal" || shape.family == "reptile";
    const bool hopper = bird && shape.neck < 0.4f; // the penguin
    const float breathe = creature_rig_wave(t);
    // The left ear turns the other way and runs a tenth of a cycle ahead, so the pair does not
    // move in perfect mirror.
    auto ears = [&](float amount) {
        p.turn("ear_right", {0, 0, amount * creature_rig_wave(2 * t)});
        p.turn("ear_left", {0, 0, -amount * creature_rig_wave(2 * t + 0.1f)});
    };
    switch (clip)
    {
    case 0: // idle: breathing, a look round, ears and tail
        p.turn("chest", {1.5f * breathe, 0, 0});
        p.turn("head", {0, 8 * breathe, 0});
        p.turn("tail", {0, 10 * breathe, 0});
        ears(8);
        p.root_move = {0, 0.006f * r * breathe, 0};
        break;
    case 1: // walk: four beats (hind, fore, hind, fore); birds waddle
        if (bird)
        {
            creature_rig_stride(p, "front_right", t, 25, 35);
            creature_rig_stride(p, "front_left", t + 0.5f, 25, 35);
            p.turn("root", {0, 0, 7 * breathe});
            p.turn("head", {8 * creature_rig_wave(2 * t), 0, 0});
        }
        else
        {
            // A leg is furthest forward when t plus its phase reaches 0.25. That gives back left
            // at t = 0.25, front right at 0.5, back right at 0.75 and front left at 1, evenly
            // spaced.
            const float phase[4] = {0.75f, 0.25f, 0.5f, 0.0f};
            for (int l = 0; l < 4; ++l)
                creature_rig_stride(p, creature_rig_legs[l], t + phase[l], low ? 30.0f : 22.0f, 28);
            p.turn("head", {3 * creature_rig_wave(2 * t), 0, 0});
            if (low)
            {
                p.turn("hips", {0, 10 * breathe, 0});
                p.turn("tail", {0, 15 * creature_rig_wave(t - 0.15f), 0});
            }
            else
                p.turn("tail", {0, 8 * breathe, 0});
        }
        // The absolute value of the double wave gives four shallow dips per cycle, and the body
        // never rises above its rest height.
        p.root_move = {0, -0.02f * r * std::fabs(creature_rig_wave(2 * t)), 0};
        break;
    case 2: // run: a gallop or bound; birds run with wings out, the penguin hops
        if (hopper)
        {
            // The hop fills the first half of the clip and peaks at t = 0.25. In the second half
            // up is 0, so the bird stays down with both knees bent by 40.
            const float up = std::max(0.0f, breathe);
            p.root_move = {0, 0.5f * leg * up, 0};
            for (int l = 0; l < 2; ++l)
                p.turn(std::string(creature_rig_legs[l]) + "_knee", {-40 * (1 - up), 0, 0});
            // Half a wave over the clip leans to one side and comes back to zero, so the ends
            // still meet.
            p.turn("root", {0, 0, 4 * creature_rig_wave(0.5f * t)});
        }
        else if (bird)
        {
            creature_rig_stride(p, "front_right", t, 45, 60);
            creature_rig_stride(p, "front_left", t + 0.5f, 45, 60);
            p.turn("root", {-10, 0, 0});
            p.root_move = {0, 0.05f * r * std::fabs(breathe), 0};
        }
        else
        {
            // Each pair lands almost together, its two legs 0.1 of a cycle apart, with the front
            // pair half a cycle from the hind pair. The opposite turns of chest and hips below
            // bend the back in time with it.
            const float phase[4] = {0.6f, 0.5f, 0.1f, 0.0f};
            for (int l = 0; l < 4; ++l)
                creature_rig_stride(p, creature_rig_legs[l], t + phase[l], 40, 55);
            p.turn("chest", {8 * breathe, 0, 0});
            p.turn("hips", {-8 * breathe, 0, 0});
            p.turn("tail", {15 * breathe, 0, 0});
            p.root_move = {0, 0.08f * r * breathe, 0};
        }
        break;
    case 3: // jump_idle: stretched out in the air
        // This pose does not depend on t, so all its keys are the same.
        for (int l = 0; l < 4; ++l)
            p.turn(std::string(creature_rig_legs[l]) + "_leg", {(l < 2 ? 45.0f : -45.0f) * (bird ? 0.4f : 1.0f), 0, 0});
        p.turn("tail", {20, 0, 0});
        p.turn("head", {-8, 0, 0});
        break;
    case 4: // sit: into the seated pose; a seal or a crocodile settles onto its belly
        // At t = 1 the ease reaches 1, the weight sit_idle holds throughout, so legs and body pass
        // from one clip to the next without a jump.
        if (low)
            creature_rig_lie(p, false, leg, creature_rig_ease(t));
        else
            creature_rig_sit(p, bird, leg, creature_rig_ease(t));
        break;
    case 5: // sit_idle
        if (low)
            creature_rig_lie(p, false, leg, 1);
        else
            creature_rig_sit(p, bird, leg, 1);
        p.turn("chest", {1.5f * breathe, 0, 0});
        p.turn("head", {0, 6 * breathe, 0});
        ears(6);
        break;
    case 6: // laydown: down onto the belly
        creature_rig_lie(p, bird, leg, creature_rig_ease(t));
        break;
    case 7: // laydown_sit: lying, breathing slowly, the head resting and lifting
        creature_rig_lie(p, bird, leg, 1);
        p.turn("chest", {1.0f * breathe, 0, 0});
        p.turn("neck", {-10 + 6 * breathe, 0, 0});
        break;
    case 8: // swim_idle: slow paddling, head up
    case 9: // swim: paddling
    {
        // Swimming makes two strokes per clip and idling one. The phases pair diagonal legs: front
        // right with back left, front left with back right.
        const float pace = clip == 9 ? 2.0f : 1.0f;
        const float phase[4] = {0.0f, 0.5f, 0.5f, 0.0f};
        for (int l = 0; l < (bird ? 2 : 4); ++l)
            creature_rig_stride(p, creature_rig_legs[l], pace * t + phase[l], clip == 9 ? 40.0f : 15.0f, 45);
        p.turn("neck", {15, 0, 0});
        p.turn("tail", {-10, 12 * creature_rig_wave(pace * t), 0});
        break;
    }
    case 10: // picked_up: legs hanging
        for (int l = 0; l < 4; ++l)
        {
            const std::string name = creature_rig_legs[l];
            // Each leg lags or leads its neighbour by a fifth of a cycle, so they dangle out of
            // step.
            p.turn(name + "_leg", {(l < 2 ? 12.0f : -12.0f) + 4 * creature_rig_wave(t + 0.2f * float(l)), 0, 0});
            p.turn(name + "_knee", {0, 0, 0});
        }
        p.turn("tail", {-35, 6 * breathe, 0});
        p.turn("head", {-10, 10 * breathe, 0});
        break;
    default: // idle_happy: tail wag and bounce
        // Three wags per clip, with the tip a tenth of a wave behind so that the tail whips
        // instead of swinging as a stick.
        p.turn("tail", {15, 35 * creature_rig_wave(3 * t), 0});
        p.turn("tail_tip", {0, 20 * creature_rig_wave(3 * t - 0.1f), 0});
        p.turn("head", {6 * creature_rig_wave(2 * t), 0, 0});
        ears(12);
        p.root_move = {0, 0.08f * r * std::fabs(creature_rig_wave(2 * t)), 0};
        break;
    }
    return p;
}

// Samples creature_rig_animal_pose into one list of turns per bone and passes each clip on under
// its name. Bones a pose leaves out keep zero turns, and only bone 0 gets a list of moves.
void creature_rig_animal_clips(const creature_rig_shape& shape, const creature_rig_build& b, float r, float leg,
                               anim_rig_file& file)
{
    const size_t count = b.skeleton.bones.size();
    file.clips.resize(12);
    for (int c = 0; c < 12; ++c)
    {
        // The two one-way moves, sit and laydown, get by with 9 keys. The others take 17, a step
        // of 1/16, which leaves over five steps for each of the three wags in idle_happy.
        const int keys = c == 4 || c == 6 ? 9 : 17;
        std::vector<std::vector<rig_vec>> turns(count, std::vector<rig_vec>(size_t(keys)));
        std::vector<std::vector<rig_vec>> moves(count);
        moves[0].resize(size_t(keys));
        for (int k = 0; k < keys; ++k)
        {
            const creature_rig_pose pose = creature_rig_animal_pose(shape, c, float(k) / float(keys - 1), r, leg);
            for (const auto& [name, turn] : pose.turns)
                turns[size_t(b.bone(name.c_str()))][size_t(k)] = turn;
            moves[0][size_t(k)] = pose.root_move;
        }
        rig_write_sampled_clip(creature_rig_clip_names[c], turns, moves, *file.clips.at(uint32_t(c)));
    }
}

// ---------------------------------------------------------------------------------------
// Zombies and the apes: the survivor skeleton with a jaw

// The survivor clip each creature clip plays on the survivor skeleton.
constexpr const char* creature_rig_survivor_clips[12] = {
    "ground_idle",  "ground_walk",   "ground_jog",    "falling",         "seated_idle",    "seated_idle",
    "seated_lying", "seated_lying",  "swimming_idle", "swimming_surface", "carried",        "ground_idle"};

// A row applies when its word in the file name is followed by the extension or another underscore,
// and the first such row wins.
struct creature_rig_outfit
{
    const char* word;
    rig_colour shirt, trousers, shoes;
};

// The clothes a zombie's name gives it; the plain lettered ones differ by shirt.
constexpr creature_rig_outfit creature_rig_outfits[] = {
    {"_nurse", {150, 196, 220}, {150, 196, 220}, {240, 240, 240}},
    {"_arctic", {230, 100, 30}, {60, 60, 70}, {40, 36, 34}},
    {"_firefighter", {120, 100, 50}, {120, 100, 50}, {30, 28, 26}},
    {"_pilot", {96, 104, 70}, {96, 104, 70}, {50, 40, 30}},
    {"_police", {30, 40, 80}, {24, 28, 50}, {20, 20, 20}},
    {"_ranger", {70, 100, 60}, {110, 90, 60}, {70, 50, 30}},
    {"_scuba", {24, 26, 30}, {24, 26, 30}, {230, 200, 40}},
    {"_tree_surgeon", {230, 110, 20}, {50, 80, 50}, {50, 40, 30}},
    {"_hazmat", {230, 200, 40}, {230, 200, 40}, {40, 40, 40}},
    {"_pirate", {200, 40, 40}, {40, 36, 34}, {30, 26, 24}},
    {"_safari", {190, 170, 120}, {170, 150, 100}, {100, 70, 40}},
    {"_sar", {240, 110, 30}, {60, 60, 70}, {40, 36, 34}},
    {"_surgeon", {90, 160, 130}, {90, 160, 130}, {230, 230, 230}},
    {"_a", {120, 40, 40}, {60, 70, 90}, {60, 40, 30}},
    {"_b", {60, 90, 60}, {90, 80, 60}, {40, 30, 26}},
    {"_c", {170, 160, 140}, {50, 50, 60}, {30, 30, 30}},
    {"_d", {60, 60, 110}, {100, 90, 70}, {60, 40, 30}},
    {"_e", {140, 100, 50}, {50, 60, 80}, {30, 28, 26}},
    {"_f", {100, 30, 70}, {70, 70, 70}, {40, 30, 26}},
    {"_g", {200, 190, 170}, {40, 50, 70}, {60, 40, 30}},
};

// Builds a zombie or an ape from its own copies of the shared survivor skeleton and body. The coat
// may be null and is read only for apes; zombies are coloured from their file name.
void creature_rig_upright(const rig_skeleton& survivor, const std::vector<rig_segment>& survivor_body,
                          const std::filesystem::path& rigs, const creature_rig_shape& shape, const creature_rig_coat* coat,
                          const std::string& file_name, const creature_rig_body& body, anim_rig_file& file)
{
    const bool ape = shape.family == "ape";
    // A zombie's girth must come out as 0 or 1, as it selects one of the two sets of offsets and
    // radii each bone and segment holds.
    const int gender = ape ? 0 : int(shape.girth);
    const float scale = ape ? shape.neck : 1.0f;
    rig_skeleton skeleton = survivor;
    for (rig_bone& bone : skeleton.bones)
        for (int g = 0; g < 2; ++g)
            bone.offset[g] = bone.offset[g] * scale;
    // Turned to face -z and lowered so the soles meet the ground under the wheels.
    const float sole = -0.77f * scale;
    // At scale 1 the soles lie 0.77 below the root. For a ground height of -0.66 the root is
    // therefore set at -0.66 + 0.77 - 0.06 = 0.05, before the mesh offset is taken off.
    const float ground = -(body.leg_height + 0.06f + body.radius);
    for (int g = 0; g < 2; ++g)
    {
        // The half turn sits on the root alone. Below it the bones still have their front at +z,
        // which is why the jaw is offset towards positive z.
        skeleton.bones[0].rotation[g] = {0, 180, 0};
        skeleton.bones[0].offset[g] = body.offset * -1.0f + rig_vec{0, ground - sole - 0.06f, 0};
    }
    const int head = skeleton.find("head");
    rig_bone jaw;
    jaw.name = "jaw";
    jaw.parent = head;
    jaw.offset[0] = jaw.offset[1] = rig_vec{0, -0.02f, 0.06f} * scale;
    // Added last, so the bone numbers that the survivor's segments already hold stay valid.
    skeleton.bones.push_back(jaw);

    // Colours by region: skin for the head and hands, then shirt, trousers and shoes.
    rig_colour skin{120, 140, 100}, shirt{90, 90, 90}, trousers{60, 60, 70}, shoes{40, 36, 34};
    // An ape is one colour all over; without a coat it keeps the default colours above.
    if (ape && coat != nullptr)
        skin = shirt = trousers = shoes = coat->coat;
    // The ending is part of the test so that "_a" does not match a name with "_arctic" in it.
    // "_tree_surgeon" also contains "_surgeon", so its row has to come first in the table. A name
    // that matches no row keeps the default colours.
    if (!ape)
        for (const creature_rig_outfit& outfit : creature_rig_outfits)
            if (file_name.find(std::string(outfit.word) + ".anim") != std::string::npos ||
                file_name.find(std::string(outfit.word) + "_") != std::string::npos)
            {
                shirt = rig_mix(outfit.shirt, {70, 80, 50}, 0.25f); // stained
                trousers = rig_mix(outfit.trousers, {60, 50, 40}, 0.2f);
                shoes = outfit.shoes;
                break;
            }
    std::vector<rig_segment> segments = survivor_body;
    for (rig_segment& s : segments)
    {
        const std::string& name = skeleton.bones[size_t(s.bone)].name;
        auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
        // The region comes from parts of the bone's name, first match first; whatever is left,
        // such as arms and spine, counts as shirt.
        s.colour = has("head") || has("neck") || has("hand") || has("finger") ? skin
                   : has("foot") || has("toes")                                ? shoes
                   : has("pelvis") || has("hip") || has("knee")                ? trousers
                                                                               : shirt;
        // As scale is the ape's neck value, this factor comes down to its girth: height follows
        // one column and thickness the other. The neck value must not be zero.
        if (ape)
            for (int g = 0; g < 2; ++g)
                for (float& radius : s.radius[g])
                    radius *= scale * shape.girth / shape.neck;
    }
    // Starts from an existing segment so that fields not set below hold workable values, which
    // needs the survivor's body to have at least one segment.
    rig_segment mouth = segments.front();
    mouth.bone = int(skeleton.bones.size()) - 1;
    mouth.end_bone = -1;
    mouth.tip = rig_vec{0, -0.01f, 0.05f} * scale;
    mouth.colour = ape ? skin : rig_colour{90, 40, 40};
    mouth.heel = 0;
    mouth.bulge = 0;
    for (int g = 0; g < 2; ++g)
    {
        mouth.radius[g][0] = mouth.radius[g][2] = 0.035f * scale;
        mouth.radius[g][1] = mouth.radius[g][3] = 0.03f * scale;
    }
    segments.push_back(mouth);

    rig_write_bones(skeleton, gender, file);
    rig_write_mesh(skeleton, segments, gender, false, file);
    rig_write_ragdoll(rigs / "ragdoll.txt", skeleton, false, file);
    file.clips.resize(12);
    for (size_t c = 0; c < 12; ++c)
    {
        rig_write_clip(rigs / "clips" / (std::string(creature_rig_survivor_clips[c]) + ".txt"), creature_rig_clip_names[c],
                       skeleton, *file.clips.at(uint32_t(c)));
        // Changes the walk just written in place, and only for zombies; apes keep the survivor's
        // walk.
        if (!ape && c == 1)
        {
            // A lumbering walk: the arms reach forward, the head hangs.
            anim_rig_animation& walk = *file.clips.at(1);
            for (uint32_t t = 0; t < walk.tracks.count; ++t)
            {
                anim_track& track = *walk.tracks.at(t);
                const std::string& bone = skeleton.bones[track.bone].name;
                const bool arm = bone == "right_shoulder" || bone == "left_shoulder";
                if (!arm && bone != "head")
                    continue;
                mm_quat reach;
                // With the front at +z, a negative turn about x swings a hanging arm forward, the
                // reverse of the animals' legs, and a positive one tips the head down.
                math_quat_from_mat3(reach, rig_rotation_degrees(arm ? rig_vec{-70, 0, 0} : rig_vec{20, 0, 0}));
                for (uint32_t k = 0; k < track.rotation_keys.count; ++k)
                {
                    anim_rotation_key& key = *track.rotation_keys.at(k);
                    const mm_quat& a = reach;
                    // The old values are copied out first because the key is overwritten component
                    // by component.
                    const float bx = key.rotation[0], by = key.rotation[1], bz = key.rotation[2], bw = key.rotation[3];
                    // The product reach times key, stored x, y, z, w. With reach on the left the
                    // extra turn comes after the animated one, in the parent's frame, so the arm's
                    // own swing survives. Two unit quaternions give a unit result, so nothing
                    // needs rescaling.
                    const mm_quat q = {a.w * bx + a.x * bw + a.y * bz - a.z * by, a.w * by - a.x * bz + a.y * bw + a.z * bx,
                                       a.w * bz + a.x * by - a.y * bx + a.z * bw, a.w * bw - a.x * bx - a.y * by - a.z * bz};
                    key.rotation[0] = q.x;
                    key.rotation[1] = q.y;
                    key.rotation[2] = q.z;
                    key.rotation[3] = q.w;
                }
            }
        }
    }
}

} // namespace

// Reads the shape and coat tables and the survivor once, then walks the species table and writes
// one rig for each distinct file name. Each kind borrows its shape from its animation source row
// but brings its own body size and coat.
void rig_write_creatures(const std::filesystem::path& rigs, const std::filesystem::path& meshes)
{
    std::map<int, creature_rig_shape> shapes;
    for (const rig_line& line : rig_read_table(rigs / "creatures" / "skeletons.txt"))
    {
        creature_rig_shape s;
        s.family = line.word(1);
        s.neck = line.number(2);
        s.head = line.number(3);
        s.tail = line.number(4);
        s.ear = line.number(5);
        s.girth = line.number(6);
        // Unknown families stop the run here, because creature_rig_animal would otherwise build
        // any name it does not recognise as a quadruped.
        static const std::set<std::string> families = {"quadruped", "bird", "seal", "reptile", "ape", "zombie"};
        if (families.count(s.family) == 0)
            rig_fail(line.where, "unknown family " + s.family);
        shapes[int(line.number(0))] = s;
    }
    // Keyed by the kind itself, unlike the shapes, which are keyed by animation source row. That
    // is how kinds with the same bones and clips get different colours. A repeated number replaces
    // the earlier row in both maps.
    std::map<int, creature_rig_coat> coats;
    for (const rig_line& line : rig_read_table(rigs / "creatures" / "coats.txt"))
        coats[int(line.number(0))] = {rig_read_colour(line, 1), rig_read_colour(line, 4), line.word(7), line.word(8)};

    const rig_skeleton survivor = rig_read_skeleton(rigs / "skeleton.txt");
    const std::vector<rig_segment> survivor_body = rig_read_body(rigs / "body.txt", survivor);

    // Kinds and seasons may name the same file. The first to claim it decides its contents, so a
    // lower kind wins over a higher one, and the plain rig wins where a row's seasonal path equals
    // its plain one.
    std::set<std::string> written;
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
    {
        const creature_type_info* row = creature_types_get(kind);
        const auto shape = shapes.find(row->anim_source_type);
        if (shape == shapes.end())
            rig_fail("creatures/skeletons.txt", "no skeleton for row " + std::to_string(row->anim_source_type));
        const auto coat = coats.find(kind);
        const creature_rig_body body = {row->body_radius, row->body_length, row->leg_height,
                                        {row->mesh_offset.x, row->mesh_offset.y, row->mesh_offset.z},
                                        row->capsule_axis == 2};
        const std::pair<const mm_string*, creature_rig_season> paths[3] = {
            {&row->mesh, creature_rig_season::plain},
            {&row->mesh_halloween, creature_rig_season::halloween},
            {&row->mesh_christmas, creature_rig_season::christmas},
        };
        for (const auto& [path, season] : paths)
        {
            // Only the last part of the path counts: all rigs land directly in the meshes folder,
            // and two paths that differ only in their folders are treated as one file.
            const std::string file_name = std::filesystem::path(path->c_str()).filename().string();
            if (!written.insert(file_name).second)
                continue;
            anim_rig_file file;
            const std::string& family = shape->second.family;
            if (family == "zombie" || family == "ape")
                creature_rig_upright(survivor, survivor_body, rigs, shape->second,
                                     coat == coats.end() ? nullptr : &coat->second, file_name, body, file);
            else
            {
                // Checked here rather than at the lookup because the upright families can do
                // without a coat.
                if (coat == coats.end())
                    rig_fail("creatures/coats.txt", "no coat for kind " + std::to_string(kind));
                creature_rig_build b;
                creature_rig_animal(shape->second, body, coat->second, season, b);
                // The build gives 24 bones for every family: 12 along the body and head, and three
                // for each of four legs. That leaves room for seven more.
                if (b.skeleton.bones.size() >= 32)
                    rig_fail("creature rig", "too many bones");
                rig_write_bones(b.skeleton, 0, file);
                rig_write_mesh(b.skeleton, b.segments, 0, false, file);
                const bool bird = family == "bird";
                creature_rig_animal_ragdoll(b, bird, body.radius, file);
                // Hip height minus foot height at rest. The mesh offset is in both and cancels
                // out, so the crouches and hops scale with the real leg.
                const float leg = b.at[size_t(b.bone("front_right_leg"))].y - b.at[size_t(b.bone("front_right_foot"))].y;
                creature_rig_animal_clips(shape->second, b, body.radius, leg, file);
            }
            rig_save(file, meshes / file_name);
        }
    }
    // One file stands for every rig written, for the build's bookkeeping.
    std::ofstream(meshes / "creature_rigs.stamp") << "written\n";
}
