#!/usr/bin/env python3
"""An independent transcription of the generated looks of non-player characters.

Prints one line per seed, outfit kind and gender:
  seed kind male hair hat eyebrows moustache beard glasses mask clothing, then thirteen
  colours r,g,b,a (skin, chest, shoulders, arms, belt, upper legs, lower legs, feet, hair,
  hat, glasses, mask, clothing).
"""

import sys

N = [(237, 216, 36), (204, 121, 60), (145, 39, 49), (59, 66, 104), (37, 39, 46), (120, 100, 67),
     (144, 117, 90), (193, 171, 148), (150, 94, 61), (235, 235, 235), (186, 212, 255), (73, 87, 63),
     (253, 105, 57), (255, 245, 0), (222, 4, 3), (5, 54, 177)]
SKIN = [(247, 187, 148), (243, 182, 149), (224, 162, 117), (201, 127, 102), (172, 105, 82), (198, 125, 75),
        (141, 85, 36), (62, 33, 42)]
HAIR = [(254, 219, 151), (230, 182, 80), (132, 81, 24), (99, 43, 26), (19, 19, 19), (80, 80, 78), (169, 169, 169),
        (188, 70, 34)]


class Generator:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def rand(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF

    def chance(self, p):
        return (self.rand() & 32767) / 32767.0 < p

    def pick(self, values):
        return values[self.rand() % len(values)]


MALE = {
    0: dict(hat=[2, 3, 4, 5, 6, 8, 9], glasses=[2, 5]),
    1: dict(hat=[1, 6, 11], glasses=[2], clothing=[2, 4]),
    2: dict(hat=[1, 5], glasses=[2], clothing=[3, 2, 4]),
    3: dict(),
    4: dict(glasses=[3, 2], clothing=[4]),
    5: dict(hat=[3, 1], glasses=[2]),
    6: dict(hat=[6, 11], clothing=[3]),
    7: dict(hat=[8], clothing=[7]),
    8: dict(mask=[1], clothing=[3, 5]),
    9: dict(clothing=[1, 3]),
    10: dict(glasses=[3, 4]),
    11: dict(hat=[1, 10], glasses=[2, 5, 4], clothing=[6, 89, 90, 91, 92, 93, 94, 95, 96]),
}
FEMALE = {
    0: dict(hat=[15, 16, 17, 18, 19, 21, 22], glasses=[6]),
    1: dict(hat=[14, 24, 19], glasses=[6], clothing=[10, 12]),
    2: dict(hat=[14, 18], glasses=[6], clothing=[10, 12]),
    3: dict(),
    4: dict(glasses=[8, 6], clothing=[12]),
    5: dict(hat=[16, 14], glasses=[6]),
    6: dict(hat=[19, 24]),
    7: dict(hat=[21], clothing=[15]),
    8: dict(mask=[3], clothing=[11, 13]),
    9: dict(clothing=[9]),
    10: dict(glasses=[8, 9]),
    11: dict(hat=[14, 23], glasses=[6, 7, 9], clothing=[14, 57, 58, 59, 60, 61, 62, 63, 64]),
}
LISTS = {0: [0, 2, 3, 4, 9], 4: [0, 2, 3, 4, 9], 1: [4, 3, 1, 9], 2: [0, 9, 4, 12, 3], 3: [9, 4],
         5: [6, 8, 7, 4, 5], 6: [9, 4, 3, 10], 7: [9, 4, 3, 10], 8: [9, 4, 3, 10], 9: [9, 4, 3, 10],
         10: [4, 2, 3, 15, 13, 14, 0], 11: [0, 2, 3, 15, 4, 9, 10, 11, 12]}


def outfit(g, kind, male):
    add = (MALE if male else FEMALE).get(kind, {})
    base = dict(hat=[0], glasses=[0, 1] if male else [0, 10], mask=[0], clothing=[0])
    lists = {slot: base[slot] + add.get(slot, []) for slot in base}
    look = {}
    look['hair'] = g.pick([0, 1, 2, 3, 4, 5, 6] if male else [7, 8, 9, 10, 11, 12, 13])
    look['hat'] = g.pick(lists['hat'])
    look['eyebrows'] = g.pick([1, 2, 3, 4] if male else [0])
    look['clothing'] = g.pick(lists['clothing'])
    look['glasses'] = g.pick(lists['glasses'])
    look['mask'] = g.pick(lists['mask'])
    if not male:
        look['moustache'] = g.pick([0])
        look['beard'] = g.pick([0])
    else:
        k = g.rand() % 10
        if k <= 2:
            look['moustache'], look['beard'] = 0, 0
        elif k <= 4:
            look['moustache'] = g.pick([0, 1, 2, 3, 4, 5])
            look['beard'] = 0
        elif k <= 8:
            look['moustache'] = g.pick([0, 1, 2, 3, 4, 5])
            look['beard'] = g.pick([0, 1, 2, 3, 4, 5])
        else:
            look['moustache'] = 0
            look['beard'] = g.pick([0, 1, 2, 3, 4, 5])
    if not 0 <= look['moustache'] <= 5:
        look['beard'] = 0
    if look['clothing'] in (13, 5):
        look['beard'] = look['hat'] = look['hair'] = 0
    return look


def colours(g, kind, male, look):
    L = [N[i] for i in LISTS[kind]]
    covered_chest = not g.chance(0.1)
    bare_lower_legs = g.chance(0.1) if covered_chest else True
    bare_arms = g.chance(0.1)
    short_sleeves = True if bare_arms else g.chance(0.35)
    belt = True if covered_chest else g.chance(0.1)
    if not bare_lower_legs:
        shoes = True
        separate = g.chance(0.1)
    else:
        shoes = g.chance(0.1)
        separate = g.chance(0.1) if shoes else False

    if kind in (1, 2, 3, 5, 6, 7, 8, 9):
        covered_chest, bare_lower_legs, bare_arms = True, False, False
        if kind == 1:
            short_sleeves = False
        if kind == 2:
            separate = g.chance(0.7)
        elif kind in (3, 5, 6, 7, 8, 9):
            separate = False
        shoes = True
        belt = kind in (1, 2, 3)
    elif kind == 11:
        covered_chest = True
        if male:
            belt = True
        separate = False
    elif kind == 4:
        covered_chest, bare_lower_legs, bare_arms, short_sleeves = False, True, True, True
        belt = g.chance(0.1)
    elif kind == 10:
        covered_chest = True
        separate = shoes = belt = short_sleeves = False
    if not male:
        covered_chest = True

    s = g.rand() % len(SKIN)
    S = SKIN[s]
    chest = g.pick(L) if covered_chest else S
    arms = g.pick(L) if covered_chest and not bare_arms and not short_sleeves else S
    legs = g.pick(L)
    while kind == 0 and legs == N[0]:
        legs = g.pick(L)
    shoulders = S
    if covered_chest and not bare_arms:
        if not short_sleeves:
            shoulders = chest
        else:
            shoulders = chest if g.chance(0.6) else g.pick(L)
    if kind == 1:
        arms = chest
        if g.chance(0.35):
            shoulders = N[9]
    belt_c = S
    if belt:
        c = g.chance(0.35) if covered_chest else False
        u = (g.rand() & 32767) / 32767.0
        if not c:
            belt_c = g.pick(L) if u >= 0.2 else legs
        else:
            belt_c = chest
            if u < 0.2:
                g.rand()
    lower = S
    if not bare_lower_legs:
        lower = g.pick(L) if separate else legs
    if separate:
        feet = lower
    elif shoes:
        feet = g.pick(L)
    else:
        feet = S

    if kind in (1, 2):
        if kind == 1 and not separate:
            feet = N[4]
        while chest == legs:
            chest = g.pick(L)
        if legs == N[9]:
            legs = N[3] if kind == 1 else N[5]
            if not separate:
                lower = legs
        if chest == N[0]:
            chest = N[9]
        elif chest == N[12]:
            chest = N[11]
        if look['clothing'] in (2, 10):
            belt_c = legs
            if chest == legs:
                if chest in (N[9], N[0], N[12]):
                    chest = N[4]
                elif chest in (N[4], N[3]):
                    chest = N[9]
        else:
            belt_c = chest
        if shoulders == N[12]:
            shoulders = N[9]
        elif shoulders == N[0]:
            shoulders = N[4]
        if kind == 2 and g.rand() % 4 == 0:
            shoulders = chest
        if not short_sleeves:
            arms = shoulders if kind == 2 else chest
        if feet == N[0]:
            feet = N[4]
        elif feet in (N[9], N[12], N[3]):
            feet = N[11]
        if separate:
            lower = feet
    elif kind == 3:
        chest = shoulders = belt_c = N[9]
        arms = S if short_sleeves else N[9]
        legs = lower = feet = N[4]
    elif kind == 5:
        if chest == N[4]:
            chest = N[7]
        elif chest == N[8]:
            chest = N[6]
        shoulders = arms = belt_c = chest
        if legs == chest:
            legs = N[4]
        elif legs == N[8]:
            legs = N[5]
        lower = legs
        if feet == N[7]:
            feet = N[4]
    elif kind in (6, 7, 8, 9):
        if chest == N[4]:
            chest = N[9]
        elif chest == N[3]:
            chest = N[10]
        if not short_sleeves:
            arms = chest
        belt_c = shoulders = chest
        if legs == N[9]:
            legs = N[4]
        elif legs == N[10]:
            legs = N[3]
        lower = legs
        feet = N[4]
    elif kind == 10:
        chest = shoulders = belt_c = legs = lower = N[4]
    elif kind == 11:
        if belt:
            belt_c = chest
        if len({shoulders, chest, arms}) == 3:
            shoulders = chest
        while legs in (N[12], N[0], chest):
            legs = g.pick(L)
        if not bare_lower_legs:
            lower = legs

    h = g.rand() % len(HAIR)
    if s == 1:
        h = {0: 3, 1: 2}.get(h, h)
    elif s in (3, 4):
        h = {3: 2}.get(h, h)
    elif s in (5, 6):
        h = {2: 4, 3: 5, 7: 5}.get(h, h)
    elif s == 7:
        h = {0: 4, 1: 4, 2: 4, 3: 5, 7: 5}.get(h, h)
    hair = HAIR[h]

    hat = [N[9], N[0], N[12]][g.rand() % 3] if look['hat'] in (6, 19) else g.pick(L)
    glasses = g.pick(L)
    mask = N[4] if look['mask'] in (1, 3) else g.pick(L)

    cl = look['clothing']
    if cl in (4, 12):
        clothing = [N[13], N[14], N[12], N[15]][g.rand() % 4]
    elif kind == 2:
        clothing = [N[0], N[11]][g.rand() % 2] if cl == 3 else belt_c
    elif cl in (2, 10):
        clothing = N[4]
    elif kind in (8, 9):
        if cl in (5, 13):
            x = [N[0], N[12], N[9]][g.rand() % 3]
            clothing = chest = shoulders = arms = belt_c = legs = x
            lower = feet
        else:
            clothing = N[9]
    else:
        clothing = g.pick(L)
    return [S, chest, shoulders, arms, belt_c, legs, lower, feet, hair, hat, glasses, mask, clothing]


def main():
    for seed in (1, 12345, 4000000000):
        for kind in range(12):
            for male in (1, 0):
                g = Generator(seed)
                look = outfit(g, kind, male)
                cols = colours(g, kind, male, look)
                rows = [look[k] for k in ('hair', 'hat', 'eyebrows', 'moustache', 'beard', 'glasses', 'mask',
                                          'clothing')]
                print(' '.join([str(seed), str(kind), str(male)] + [str(r) for r in rows] +
                               ['%d,%d,%d,255' % c for c in cols]))
    return 0


if __name__ == '__main__':
    sys.exit(main())
