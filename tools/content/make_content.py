#!/usr/bin/env python3
"""Writes the game's content tables (content/tables/*.json) and texts
(content/texts/English.xml, content/texts/Chinese.xml) from the definitions
below, so that the whole first edition can be rebuilt and reviewed as code.

    python3 tools/content/make_content.py [CONTENT_DIR]

Numbers are the fixed attribute and enumeration numbers of data/AttributeType.h
and data/Enums.h; the names beside them are only for reading.
"""
import json
import os
import sys
from xml.sax.saxutils import escape

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", "..", "content"))

# ---- numbers ---------------------------------------------------------------------------------
# attributes
A_BACKPACK, A_CRIT, A_CARDLEVEL, A_COST, A_CHARTYPE, A_CAMP, A_COIN, A_COINCHANGE = (
    500, 900, 1000, 1020, 1030, 1040, 1050, 1052)
A_AICONTROL, A_ACTAGAIN = 130, 150
A_PLAYHP = 1638
A_DAMAGE, A_DEFENSE = 2030, 2050
A_TODISCARD_DMG, A_TOLIBRARY_DMG, A_TOHAND_DMG = 2080, 2090, 2100
A_EXP, A_ENERGY, A_ENERGY_TURN = 3000, 3010, 3012
A_EVT_EQUIP_COIN, A_EVT_EQUIP_CHANCE = 3100, 3102
A_HP, A_HPMAX = 4500, 4510
A_MARK, A_TAUNT, A_AGILE, A_VANISH = 6034, 6035, 6040, 6020
A_LV_REWARD_CARD, A_LV_REWARD_EQUIP = 6800, 6810
A_LV_ADV_CARD, A_LV_RARE_CARD, A_LV_ADV_EQUIP, A_LV_RARE_EQUIP = 6820, 6830, 6840, 6850
A_MAXHAND = 7000
A_RANGED, A_REWARD_GOLD, A_SHOP_GOLD = 9540, 9550, 9590
A_SHOPDISCOUNT = 10050
A_TARGETCOUNT = 10540
A_TARGET_LOWHP, A_TARGET_HIGHHP, A_TARGET_POSROW = 10565, 10567, 10550
A_TODESTROY, A_TOHAND, A_TOLIBRARY, A_TODISCARD, A_TOEQUIP, A_TOUNIT = (
    10580, 10590, 10600, 10610, 10620, 10640)
A_UT_NORMAL, A_UT_EVENT, A_UT_ELITE, A_UT_BOSS = 11024, 11026, 11028, 11030
A_VAMPIRE = 11500
A_D_MONSTER, A_D_ELITE, A_D_BOSS, A_D_SHOPCOST = 2002, 2004, 2006, 2012
A_C_REWARDLESS, A_C_RARECHANCE, A_C_NOSHOPCARD, A_C_NOREMOVE = 1642, 1644, 1630, 1626
# data types
DT_ATTR, DT_ITEM, DT_DIALOG, DT_UNIT, DT_SKILL, DT_EVENT, DT_UNLOCKITEM, DT_UNLOCKUNIT = (
    1000, 1020, 1050, 1070, 1080, 1090, 1140, 1150)
# value types
VT_VALUE, VT_PCT_ADD, VT_FIXED, VT_SPECIAL, VT_SUMMON = 100, 200, 400, 500, 900
# affect types
AF_TARGET, AF_SELF = 0, 1
# unit types
U_NONE, U_SELF, U_TARGET, U_ANY, U_ENEMY, U_PLAYER = 0, 1, 2, 3, 5, 7
U_PLAYED, U_HAND, U_LIBRARY, U_DISCARD, U_AVAILABLE, U_ENEMYCARD = 100, 101, 102, 103, 110, 112
# trigger states
T_NONE, T_LEVELUP, T_BATTLESTART, T_TURNSTART, T_TURNEND, T_ATTACK, T_UNDERATTACK = (
    0, 1, 8, 30, 40, 50, 60)
T_DYING, T_DEAD, T_ENTERSHOP, T_BATTLEEND = 80, 90, 800, 20
T_DRAWCARD = 210
T_GAMESTART = 5  # the first battle of a run
# Applied once, when the unit is made: its entries join the unit's basic status. Life changes must
# use it: a lasting effect on life would be written back into the basic life after every hit and
# so compound.
T_CHANGEBASIC = 3
# selection
SEL_SELECT, SEL_AUTO = 0, 1
# card kinds and rarities
K_CURSE, K_ATTACK, K_SKILL, K_EQUIP, K_DEFENSE = 10, 20, 30, 40, 50
R_NORMAL, R_ADVANCED, R_RARE = 10, 20, 30
# buff kinds
B_BUFF, B_DEBUFF, B_POISON, B_CANNOTREMOVE = 1010, 1011, 1020, 1000

TEXTS = {}  # key -> (English, Chinese)


def text(key, en, zh):
    if key in TEXTS and TEXTS[key] != (en, zh):
        raise SystemExit("text key %s given twice with different texts" % key)
    TEXTS[key] = (en, zh)
    return key


def D(ID, value=0, dt=DT_ATTR, vt=VT_VALUE, af=AF_SELF, multiple=None):
    d = {}
    if af != AF_SELF:
        d["affectType"] = af
    if dt != DT_ATTR:
        d["dataType"] = dt
    d["ID"] = ID
    if vt != VT_VALUE:
        d["valueType"] = vt
    d["value"] = value
    if multiple is not None:
        d["multiple"] = multiple
    return d


def SK(ID, times=1):
    return D(ID, times, dt=DT_SKILL)


def status(entries, random_count=None):
    s = {"list": list(entries)}
    if random_count is not None:
        s["effectiveType"] = 1
        s["randomCount"] = random_count
    return s


def effect(entries, when=None, conditions=None, chance=None):
    e = {}
    if when is not None:
        e["triggerTime"] = {"unitType": when[0], "triggerState": when[1]}
    if chance is not None:
        e["chance"] = chance
    if conditions is not None:
        e["triggerConditions"] = conditions
    e["status"] = status(entries)
    return e


def cond(attribute, op, value, self_only=True, vt=VT_VALUE):
    return {"isOnlySelfCondition": self_only, "conditionOperation": 1,
            "list": [{"valueOperation": op, "data": D(attribute, value, vt=vt)}]}


# ---- buffs -----------------------------------------------------------------------------------
BUFFS = []


def buff(ID, en_name, zh_name, en_desc, zh_desc, btype, times, effects, release=(U_SELF, T_TURNEND),
         icon=None):
    b = {"ID": ID, "name": text("BuffName%d" % ID, en_name, zh_name),
         "icon": icon or "buff_%d" % ID,
         "desc": text("BuffDesc%d" % ID, en_desc, zh_desc), "times": times, "type": btype,
         "releaseTime": {"unitType": release[0], "triggerState": release[1]}, "effects": effects,
         # Shown in the buff row of the unit that carries it, with its count
         # unless it lasts the whole fight.
         "isDisplay": True, "isDisplayNumber": times < 99}
    BUFFS.append(b)
    return b


BUFF_MIGHT = buff(1, "Might", "力量", "Attacks deal {damage} more damage for {bufftimes} turns.",
                  "{bufftimes}回合内攻击多造成{damage}点伤害。", B_BUFF, 2,
                  [effect([D(A_DAMAGE, 2)], when=(U_SELF, T_ATTACK))])
BUFF_WEAK = buff(2, "Weak", "虚弱", "Attacks deal {damage} less damage for {bufftimes} turns.",
                 "{bufftimes}回合内攻击少造成{damage}点伤害。", B_DEBUFF, 2,
                 [effect([D(A_DAMAGE, -2)], when=(U_SELF, T_ATTACK))])
BUFF_ENRAGE = buff(3, "Rage", "狂怒", "Hits {damage} harder for {bufftimes} turns.",
                   "{bufftimes}回合内伤害提高{damage}点。", B_BUFF, 3,
                   [effect([D(A_DAMAGE, 1)])])
BUFF_VENOM = buff(4, "Venom", "剧毒", "Loses {hp} life at the start of each turn for {bufftimes} turns.",
                  "{bufftimes}回合内每回合开始时失去{hp}点生命。", B_POISON, 3,
                  [effect([D(A_HP, -2, af=AF_SELF)], when=(U_SELF, T_TURNSTART))],
                  release=(U_SELF, T_TURNSTART))
BUFF_STONE = buff(5, "Stoneskin", "石肤", "Takes {damage} less damage from each hit for {bufftimes} turns.",
                  "{bufftimes}回合内每次受击少受{damage}点伤害。", B_BUFF, 2,
                  [effect([D(A_DAMAGE, -1, af=AF_TARGET)], when=(U_SELF, T_UNDERATTACK))])
BUFF_HEX = buff(6, "Hex", "咒印", "Deals {damage} less damage for {bufftimes} turns.",
                "{bufftimes}回合内伤害降低{damage}点。", B_DEBUFF, 2,
                [effect([D(A_DAMAGE, -1)])])
BUFF_FOCUS = buff(7, "Focus", "专注", "Gain {energy} extra energy at the start of the next {bufftimes} turns.",
                  "接下来{bufftimes}回合开始时额外获得{energy}点能量。", B_BUFF, 2,
                  [effect([D(A_ENERGY, 1)], when=(U_SELF, T_TURNSTART))],
                  release=(U_SELF, T_TURNSTART))
BUFF_WARD = buff(8, "Ward", "守护", "Gain {defense} armour at the end of each turn for {bufftimes} turns.",
                 "{bufftimes}回合内每回合结束时获得{defense}点护甲。", B_BUFF, 3,
                 [effect([D(A_DEFENSE, 3)], when=(U_SELF, T_TURNEND))])
BUFF_BOSSHIDE = buff(9, "Iron Hide", "铁皮", "Takes {damage} less damage from each hit.",
                     "每次受击少受{damage}点伤害。", B_CANNOTREMOVE, 99,
                     [effect([D(A_DAMAGE, -1, af=AF_TARGET)], when=(U_SELF, T_UNDERATTACK))],
                     release=(U_NONE, T_NONE))
# Every foe grows frantic in a long fight: from turn 15 on it stacks one Frenzy a turn, each stack
# one more damage (CurBuffTimes 1200 as a special value reads the stacks). Without it a player who
# has lost every attack and a foe that cannot pierce the player's armour would trade turns for ever.
BUFF_FRENZY = buff(10, "Frenzy", "狂乱", "The fight drags on: each stack makes its hits 1 harder, one more stack each turn.",
                   "战斗久拖不决：每层使其伤害提高1点，每回合再加一层。", B_CANNOTREMOVE, 1,
                   [effect([D(A_DAMAGE, 1200, vt=VT_SPECIAL, multiple=1)])], release=(U_NONE, T_NONE))
FRENZY_TURN = 15

# ---- skills ----------------------------------------------------------------------------------
SKILLS = []
NO_TEXT = text("SkillDescNone", "", "")


def skill(ID, name, target, select=SEL_AUTO, effects=(), buffs=(), desc=None, en=None, zh=None,
          fire=None, filt=None, extra=None):
    s = {"ID": ID, "name": name}
    if en is not None:
        # A card joins its skills' texts directly, so an English sentence ends
        # with the space before the next one.
        if en and not en.endswith(" "):
            en += " "
        s["desc"] = text("SkillDesc%d" % ID, en, zh)
    else:
        s["desc"] = desc or NO_TEXT
    if filt:
        s["filter"] = filt
    s["skillSelectType"] = select
    s["skillTargetType"] = target
    if effects:
        s["effects"] = list(effects)
    if buffs:
        s["buffs"] = [dict(b) for b in buffs]
    if fire is not None:
        s["fireConditions"] = fire
    if extra:
        s.update(extra)
    assert all(other["ID"] != ID for other in SKILLS), "skill %d defined twice" % ID
    SKILLS.append(s)
    return ID


# Turn and pile rules that the engine leaves to content.
SK_DRAW = skill(9001, "Turn draw", U_LIBRARY, effects=[effect([D(A_TOHAND, 1), D(A_TARGETCOUNT, 5)])])
SK_RESHUFFLE = skill(9002, "Turn reshuffle", U_DISCARD,
                     effects=[effect([D(A_TOLIBRARY, 1), D(A_TARGETCOUNT, 9999)])],
                     extra={"cardDrawOption": 1})
SK_ENERGY = skill(9003, "Turn energy", U_PLAYER,
                  effects=[effect([D(A_ENERGY, 3, vt=VT_FIXED, af=AF_TARGET),
                                   D(A_DEFENSE, 0, vt=VT_FIXED, af=AF_TARGET)])])
SK_DISCARD_HAND = skill(9004, "Turn discard", U_HAND,
                        effects=[effect([D(A_TODISCARD, 1), D(A_TARGETCOUNT, 9999)])])
SK_RECLAIM = skill(9005, "Reclaim card", U_SELF, effects=[effect([D(A_TODISCARD, 1)])])
SK_PLAYED = skill(9006, "Played to armour", U_PLAYED,
                  effects=[effect([D(A_TODISCARD, 1), D(A_TARGETCOUNT, 1)])])
SK_TAKE_ARMOUR = skill(9007, "Taken from armour pile", U_DISCARD,
                       effects=[effect([D(A_TOUNIT, 1), D(A_TARGETCOUNT, 1)])])
SK_TAKE_LIFE = skill(9008, "Taken from life pile", U_LIBRARY,
                     effects=[effect([D(A_TOUNIT, 1), D(A_TARGETCOUNT, 1)])])
SK_TAKE_HAND = skill(9009, "Taken from hand", U_HAND,
                     effects=[effect([D(A_TOUNIT, 1), D(A_TARGETCOUNT, 1)])],
                     extra={"cardDrawOption": 1})
SK_EXP = skill(9010, "Experience", U_PLAYER, effects=[effect([D(A_EXP, 1)])])
SK_LEVEL_REWARD = skill(9011, "Level reward", U_AVAILABLE,
                        en="Gain a new card.", zh="获得一张新卡牌。",
                        effects=[effect([D(A_LV_REWARD_CARD, 1), D(A_TARGETCOUNT, 1),
                                         D(A_TOLIBRARY, 1), D(A_LV_ADV_CARD, 30),
                                         D(A_LV_RARE_CARD, 8)])])
SK_ELITE_REWARD = skill(9012, "Elite spoils", U_AVAILABLE,
                        en="Gain a piece of equipment.", zh="获得一件装备。",
                        effects=[effect([D(A_LV_REWARD_EQUIP, 1), D(A_TARGETCOUNT, 1),
                                         D(A_TOEQUIP, 1), D(A_LV_ADV_EQUIP, 40),
                                         D(A_LV_RARE_EQUIP, 10)])])
# Special identifiers the code fixes.
skill(623, "Battle spoils", U_AVAILABLE, en="Gain a reward card.", zh="获得一张奖励卡牌。",
      effects=[effect([D(A_LV_REWARD_CARD, 1), D(A_TARGETCOUNT, 1), D(A_TOLIBRARY, 1),
                       D(A_LV_ADV_CARD, 35), D(A_LV_RARE_CARD, 10)])])
skill(637, "Lucky find", U_AVAILABLE, en="Gain an advanced piece of equipment.",
      zh="获得一件高级装备。",
      effects=[effect([D(A_LV_REWARD_EQUIP, 1), D(A_TARGETCOUNT, 1), D(A_TOEQUIP, 1),
                       D(A_LV_ADV_EQUIP, 100)])])
skill(209, "Skip", U_NONE, select=2, en="Skip", zh="跳过")
skill(275, "Countered", U_PLAYED, en="The card is countered and lands in the armour pile.",
      zh="卡牌被反制，落入护甲堆。", effects=[effect([D(A_TODISCARD, 1), D(A_TARGETCOUNT, 1)])])
skill(342, "Echo command", U_PLAYER, en="Gain {defense} armour.", zh="获得{defense}点护甲。",
      effects=[effect([D(A_DEFENSE, 2, af=AF_TARGET)])])
skill(935, "Shapeshift", U_SELF, en="Turns into another card.", zh="变成另一张卡牌。",
      effects=[effect([D(9510, 1)]),
               effect([D(10001, 10001, dt=DT_ITEM), D(10002, 10002, dt=DT_ITEM),
                       D(10003, 10003, dt=DT_ITEM)])])

# Player card skills: (id, name, target, effects, buffs, English, Chinese)
def attack(ID, dmg, en, zh, count=1, extra=(), buffs=(), target=U_ENEMY):
    return skill(ID, "Attack %d" % ID, target, effects=[effect([D(A_DAMAGE, dmg), D(A_TARGETCOUNT, count)]
                                                             + list(extra))],
                 buffs=buffs, en=en, zh=zh, filt="attack")


def guard(ID, amount, en, zh, extra=()):
    return skill(ID, "Guard %d" % ID, U_PLAYER,
                 effects=[effect([D(A_DEFENSE, amount, af=AF_TARGET)] + list(extra))], en=en, zh=zh,
                 filt="defense")


def draw(ID, n, en, zh):
    return skill(ID, "Draw %d" % ID, U_LIBRARY,
                 effects=[effect([D(A_TOHAND, 1), D(A_TARGETCOUNT, n)])], en=en, zh=zh)


def energy(ID, n, en, zh):
    return skill(ID, "Energy %d" % ID, U_PLAYER, effects=[effect([D(A_ENERGY, n, af=AF_TARGET)])],
                 en=en, zh=zh)


def self_buff(ID, b, en, zh):
    return skill(ID, "Buff %d" % ID, U_PLAYER, buffs=[b], en=en, zh=zh)


def reclaim(ID, n, en, zh):
    # The player picks which of the cards held by the enemies come back; with no more of them than
    # the skill takes, all of them come back without asking.
    return skill(ID, "Reclaim %d" % ID, U_ENEMYCARD, select=SEL_SELECT,
                 effects=[effect([D(A_TODISCARD, 1), D(A_TARGETCOUNT, n)])], en=en, zh=zh,
                 extra={"cardDrawOption": 1,
                        "windowTitle": text("SkillWindowTitle%d" % ID, "Take Back", "夺回"),
                        "windowDesc": text("SkillWindowDesc%d" % ID,
                                           "Choose %d cards to take back into your armour pile." % n,
                                           "选择%d张牌夺回到护甲堆。" % n)})


T_DMG = ("Deal {damage} damage.", "造成{damage}点伤害。")
T_DMG_ALL = ("Deal {damage} damage to every enemy in the front row.", "对前排所有敌人造成{damage}点伤害。")
T_DEF = ("Gain {defense} armour.", "获得{defense}点护甲。")

# General skills 100-199, characters 200-499.
attack(101, 6, *T_DMG)
guard(102, 5, *T_DEF)
attack(103, 9, *T_DMG)
attack(104, 4, *T_DMG_ALL, count=3)
guard(105, 8, *T_DEF)
draw(106, 2, "Draw 2 cards.", "抽2张牌。")
energy(107, 1, "Gain {energy} energy.", "获得{energy}点能量。")
reclaim(108, 2, "Choose 2 of your cards held by the enemies and take them back.", "从敌人手中选择你的2张牌夺回。")
attack(109, 3, "Deal {damage} damage to the enemy with the least life.", "对生命最少的敌人造成{damage}点伤害。",
       extra=[D(A_TARGET_LOWHP, 1)])
attack(110, 14, *T_DMG)
self_buff(112, BUFF_MIGHT, "Gain Might.", "获得力量。")
attack(113, 7, "Deal {damage} damage to an enemy in the first two rows.", "对前两排的一名敌人造成{damage}点伤害。",
       extra=[D(A_TARGET_POSROW, 2)])
attack(114, 0, "Deal damage equal to this card's power.", "造成等同于此卡威力的伤害。")
skill(115, "Curse", U_PLAYED, en="Crumbles away when drawn.", zh="抽到时化为乌有。",
      effects=[effect([D(A_TODISCARD, 1), D(A_TARGETCOUNT, 1)])])
# Dread is false life: it fills the life pile for a while and crumbles when drawn. A curse that stayed
# would let a curser and a player holding nothing but Dread trade one card a turn for ever.
SK_CRUMBLE = skill(9013, "Crumble", U_SELF, effects=[effect([D(A_TODESTROY, 1)])])
# Weariness: from turn 30 of a battle one card of the fresh hand crumbles at each turn start. Frenzy
# ends a long fight only while some foe acts; a board where none can (an event figure in front, a
# foe without ranged damage behind it) and a player without damage would trade turns for ever.
# The player always takes turns, so this ends every fight, whatever stands on the board.
WEARY_TURN = 30
SK_WEARY = skill(9014, "Weariness", U_HAND, effects=[effect([D(A_TODESTROY, 1), D(A_TARGETCOUNT, 1)])],
                 fire=cond(1330, 3, WEARY_TURN))

# Warden (defence, armour into damage)
guard(201, 7, *T_DEF)
attack(202, 6, *T_DMG)
guard(203, 3, *T_DEF)
attack(204, 11, *T_DMG)
guard(205, 12, *T_DEF)
self_buff(206, BUFF_WARD, "Gain Ward.", "获得守护。")
attack(207, 11, *T_DMG)
guard(208, 16, *T_DEF)
attack(210, 6, *T_DMG_ALL, count=3)
reclaim(211, 3, "Choose 3 of your cards held by the enemies and take them back.", "从敌人手中选择你的3张牌夺回。")
attack(212, 18, *T_DMG)
self_buff(213, BUFF_MIGHT, "Gain Might.", "获得力量。")
attack(214, 8, *T_DMG)
# Duelist (cheap hits, draw, energy)
attack(301, 4, *T_DMG)
attack(302, 3, "Deal {damage} damage to 2 enemies.", "对2名敌人造成{damage}点伤害。", count=2)
draw(303, 1, "Draw 1 card.", "抽1张牌。")
energy(304, 2, "Gain {energy} energy.", "获得{energy}点能量。")
attack(305, 7, *T_DMG)
attack(306, 5, "Deal {damage} damage to the enemy with the most life.", "对生命最多的敌人造成{damage}点伤害。",
       extra=[D(A_TARGET_HIGHHP, 1)])
draw(307, 3, "Draw 3 cards.", "抽3张牌。")
attack(308, 10, *T_DMG)
attack(309, 2, "Deal {damage} damage to every enemy in the front row.", "对前排所有敌人造成{damage}点伤害。",
       count=3)
self_buff(310, BUFF_FOCUS, "Gain Focus.", "获得专注。")
attack(311, 4, "Deal {damage} damage to an enemy in the first two rows.", "对前两排的一名敌人造成{damage}点伤害。",
       extra=[D(A_TARGET_POSROW, 2)])
# Hexer (poison, weakness, curses on foes)
attack(401, 6, "Deal {damage} damage and poison the enemy.", "造成{damage}点伤害并使敌人中毒。",
       buffs=[BUFF_VENOM])
skill(402, "Hex", U_ENEMY, effects=[effect([D(A_TARGETCOUNT, 1)])], buffs=[BUFF_HEX],
      en="Hex an enemy: it deals less damage.", zh="对一名敌人施加咒印：其伤害降低。")
attack(403, 3, "Deal {damage} damage and poison every enemy in the front row.",
       "造成{damage}点伤害并使前排所有敌人中毒。", count=3, buffs=[BUFF_VENOM])
skill(404, "Blight", U_ENEMY, effects=[effect([D(A_TARGETCOUNT, 3)])], buffs=[BUFF_HEX],
      en="Hex every enemy in the front row.", zh="对前排所有敌人施加咒印。")
attack(405, 7, "Deal {damage} damage. Heal by part of it.", "造成{damage}点伤害，并吸取部分伤害。",
       extra=[D(A_VAMPIRE, 0.5)])
attack(406, 9, *T_DMG)
guard(407, 7, *T_DEF)
attack(408, 12, "Deal {damage} damage and poison the enemy.", "造成{damage}点伤害并使敌人中毒。",
       buffs=[BUFF_VENOM])
reclaim(409, 2, "Choose 2 of your cards held by the enemies and take them back.", "从敌人手中选择你的2张牌夺回。")
draw(410, 2, "Draw 2 cards.", "抽2张牌。")

# Equipment skills 500-599 (fired by equipment triggers)
guard(501, 2, *T_DEF)
guard(502, 4, *T_DEF)
energy(503, 1, "Gain {energy} energy.", "获得{energy}点能量。")
draw(504, 1, "Draw 1 card.", "抽1张牌。")
attack(505, 3, "Deal {damage} damage to a random enemy.", "对随机一名敌人造成{damage}点伤害。")

# Enemy skills 700-899.  Every hit the player takes is followed by the three moves that take
# the pierced cards away (armour pile first, then life pile, then hand).
TAKE = [D(SK_TAKE_ARMOUR, A_TODISCARD_DMG, dt=DT_SKILL, vt=VT_SPECIAL),
        D(SK_TAKE_LIFE, A_TOLIBRARY_DMG, dt=DT_SKILL, vt=VT_SPECIAL),
        D(SK_TAKE_HAND, A_TOHAND_DMG, dt=DT_SKILL, vt=VT_SPECIAL)]


def hit(ID, bonus, en, zh, buffs=(), extra=()):
    return skill(ID, "Enemy hit %d" % ID, U_PLAYER,
                 effects=[effect([D(A_DAMAGE, bonus)] + list(extra) + TAKE)], buffs=buffs, en=en,
                 zh=zh, filt="enemy")


hit(701, 0, "Hits you for {damage}.", "对你造成{damage}点伤害。")
hit(702, 2, "Hits you hard for {damage}.", "重击你，造成{damage}点伤害。")
hit(703, 0, "Hits you for {damage} and weakens you.", "对你造成{damage}点伤害并使你虚弱。", buffs=[BUFF_WEAK])
skill(704, "Enemy rage", U_SELF, buffs=[BUFF_ENRAGE], en="Flies into a rage.", zh="陷入狂怒。",
      filt="enemy", fire=cond(1330, 3, 0))
skill(705, "Enemy harden", U_SELF, effects=[effect([D(A_DEFENSE, 4, af=AF_TARGET)])],
      en="Gains {defense} armour.", zh="获得{defense}点护甲。", filt="enemy")
skill(706, "Enemy mend", U_SELF, effects=[effect([D(A_HP, 3, af=AF_TARGET)])],
      en="Heals {hp} life.", zh="恢复{hp}点生命。", filt="enemy")
skill(707, "Enemy stoneskin", U_SELF, buffs=[BUFF_STONE], en="Grows a stone skin.", zh="长出石肤。",
      filt="enemy")
hit(708, 1, "Strikes twice for {damage}.", "攻击两次，每次{damage}点伤害。")
skill(709, "Summon whelps", U_SELF, effects=[effect([D(205, 1, dt=DT_UNIT, vt=VT_SUMMON), D(10552, 1)])],
      en="Calls a whelp.", zh="召唤一只幼崽。", filt="enemy")
skill(710, "Curse the player", U_PLAYER, effects=[effect([D(A_DAMAGE, 0), D(10005, 1, dt=DT_ITEM)] + TAKE)],
      en="Hits you and slips a Dread card into your life pile.", zh="攻击你并把一张恐惧塞进你的生命堆。",
      filt="enemy")
skill(711, "Summon shades", U_SELF, effects=[effect([D(213, 1, dt=DT_UNIT, vt=VT_SUMMON), D(10552, 1)])],
      en="Calls a shade.", zh="召唤一个暗影。", filt="enemy")
hit(712, 3, "Crushes you for {damage}.", "碾压你，造成{damage}点伤害。")
skill(713, "Boss hide", U_SELF, buffs=[BUFF_BOSSHIDE], en="Hardens its hide.", zh="硬化外皮。",
      filt="enemy", fire=cond(1330, 3, 0))

SK_FRENZY = skill(714, "Enemy frenzy", U_SELF, buffs=[BUFF_FRENZY], en="Grows frantic as the fight drags on.",
                  zh="战斗越久越狂乱。", filt="enemy", fire=cond(1330, 3, FRENZY_TURN))

# Summons (709, 711) only fill the front row (TargetPosOnlyOneRow 10552): a unit summoned behind an
# empty cell would never come forward and could not be reached.

# Kill rewards: the dying enemy grants coins and experience.
def death_reward(coins, exp, extra=()):
    return effect([D(A_COINCHANGE, coins), SK(SK_EXP, exp)] + list(extra), when=(U_SELF, T_DEAD))


# ---- cards -----------------------------------------------------------------------------------
CARDS = {}   # table -> list
ALL_CARDS = []
RECLAIM_EFFECT = effect([SK(SK_RECLAIM)], when=(U_ENEMY, T_DYING))


def card(ID, owner, kind, rare, cost, skills, en_name, zh_name, en_desc="", zh_desc="", extra_status=(),
         effects=(), cannot_random=False, only_shop=False):
    # Defence cards are skill cards to the rules (only attack and skill cards fill the reward
    # pools); their filter keeps them apart for pictures and catalogues.
    filt = None
    if kind == K_DEFENSE:
        kind, filt = K_SKILL, "defense"
    # A card's own line is followed directly by its skills' texts, so an English
    # line ends with the space between the two sentences.
    if en_desc and skills and not en_desc.endswith(" "):
        en_desc += " "
    c = {"ID": ID, "name": text("CardName%d" % ID, en_name, zh_name),
         "desc": text("CardDesc%d" % ID, en_desc, zh_desc), "icon": "card_%d" % ID,
         "owner": owner, "cardAbilityType": kind, "cardRareType": rare, "itemState": 10,
         "basicStatus": status([D(A_COST, cost)] + list(extra_status))}
    if kind == K_EQUIP:
        c["equipIcon"] = "equip_%d" % ID
        c["effects"] = list(effects)
    else:
        c["itemSkills"] = status([SK(s) for s in skills] + [SK(SK_PLAYED)])
        c["effects"] = list(effects) + [RECLAIM_EFFECT]
    if filt:
        c["filter"] = filt
    if cannot_random:
        c["cannotRandom"] = True
    if only_shop:
        c["onlyShop"] = True
    ALL_CARDS.append(c)
    return c


GENERAL = [
    card(10001, 0, K_ATTACK, R_NORMAL, 1, [101], "Strike", "打击", "A plain blow.", "朴实的一击。",
         cannot_random=True),
    card(10002, 0, K_DEFENSE, R_NORMAL, 1, [102], "Guard", "格挡", "Raise your guard.", "举起防御。",
         cannot_random=True),
    card(10003, 0, K_ATTACK, R_NORMAL, 2, [103], "Heavy Swing", "重挥", "Put your weight into it.", "全力一挥。"),
    card(10004, 0, K_ATTACK, R_NORMAL, 1, [104], "Sweep", "横扫", "Clear the front line.", "扫清前排。"),
    card(10005, 0, K_CURSE, R_NORMAL, 1, [115], "Dread", "恐惧", "A weight on your mind.", "压在心头的重担。",
         effects=[effect([SK(SK_CRUMBLE)], when=(U_SELF, T_DRAWCARD))], cannot_random=True),
    card(10006, 0, K_DEFENSE, R_ADVANCED, 1, [105], "Bulwark", "壁垒", "Stand like a wall.", "如墙般屹立。"),
    card(10007, 0, K_SKILL, R_NORMAL, 0, [106], "Quick Study", "速学", "Look ahead.", "向前看。"),
    card(10008, 0, K_SKILL, R_ADVANCED, 0, [107], "Second Wind", "回气", "Breathe deep.", "深呼吸。"),
    card(10009, 0, K_SKILL, R_ADVANCED, 1, [108], "Recover", "夺回", "What is yours comes back.", "物归原主。"),
    card(10010, 0, K_ATTACK, R_NORMAL, 1, [109], "Finisher", "终结", "Pick off the weak.", "收割残敌。"),
    card(10011, 0, K_ATTACK, R_RARE, 2, [110], "Meteor", "陨星", "The sky falls.", "天降陨石。"),
    card(10012, 0, K_SKILL, R_ADVANCED, 1, [112], "Battle Cry", "战吼", "Steel yourself.", "振奋精神。"),
    card(10013, 0, K_ATTACK, R_ADVANCED, 1, [113], "Long Reach", "长击", "Reach past the front.", "越过前排。"),
]
# Cards whose power lives on the card itself and is kept across reloads.
SPECIAL = [
    card(322, 0, K_ATTACK, R_RARE, 1, [114], "Heirloom Spear", "传家长枪",
         "Its power is its own: {damage}.", "威力属于它自己：{damage}。", extra_status=[D(A_DAMAGE, 8)]),
    card(346, 0, K_ATTACK, R_RARE, 1, [114], "Grudge Blade", "怨刃",
         "Its power is its own: {damage}.", "威力属于它自己：{damage}。", extra_status=[D(A_DAMAGE, 6)]),
    card(342, 0, K_SKILL, R_RARE, 0, [106], "Mirror", "镜像", "Copies what stands beside it.",
         "复制身旁之物。", cannot_random=True),
]
text("ItemDesc342", "Copies what stands beside it.", "复制身旁之物。")


def equip(ID, rare, effects, en_name, zh_name, en_desc, zh_desc):
    return card(ID, 0, K_EQUIP, rare, 0, [], en_name, zh_name, en_desc, zh_desc, effects=effects)


EQUIPS = [
    equip(10101, R_NORMAL, [effect([SK(501)], when=(U_SELF, T_TURNSTART))], "Buckler", "圆盾",
          "At the start of your turn gain 2 armour.", "你的回合开始时获得2点护甲。"),
    equip(10102, R_NORMAL, [effect([D(A_DAMAGE, 1)], when=(U_SELF, T_ATTACK))], "Whetstone", "磨刀石",
          "Your attacks deal 1 more damage.", "你的攻击多造成1点伤害。"),
    equip(10103, R_NORMAL, [effect([SK(504)], when=(U_SELF, T_BATTLESTART))], "Lantern", "提灯",
          "When a battle starts, draw 1 card.", "战斗开始时抽1张牌。"),
    equip(10104, R_ADVANCED, [effect([SK(503)], when=(U_SELF, T_TURNSTART),
                                     conditions=cond(1330, 4, 1, self_only=True))],
          "Hourglass", "沙漏", "On your first turn gain 1 energy.", "你的第一回合获得1点能量。"),
    equip(10105, R_ADVANCED, [effect([SK(502)], when=(U_SELF, T_TURNEND))], "Tower Shield", "塔盾",
          "At the end of your turn gain 4 armour.", "你的回合结束时获得4点护甲。"),
    equip(10106, R_ADVANCED, [effect([SK(505)], when=(U_SELF, T_TURNSTART))], "Spark Charm", "火花护符",
          "At the start of your turn deal 3 damage to an enemy.", "你的回合开始时对一名敌人造成3点伤害。"),
    equip(10107, R_RARE, [effect([D(A_DAMAGE, 2)], when=(U_SELF, T_ATTACK))], "War Banner", "战旗",
          "Your attacks deal 2 more damage.", "你的攻击多造成2点伤害。"),
    equip(10108, R_RARE, [effect([SK(503)], when=(U_SELF, T_TURNSTART))], "Sun Crown", "太阳冠",
          "At the start of your turn gain 1 energy.", "你的回合开始时获得1点能量。"),
    equip(10109, R_NORMAL, [effect([D(A_COIN, 0)])], "Old Coin", "旧硬币",
          "Stands for an equipment replacement.", "代表一次装备替换。"),
]

CHAR_CARDS = {100: [], 200: [], 300: []}


def cc(owner, ID, kind, rare, cost, skills, en_name, zh_name, en_desc, zh_desc, **kw):
    c = card(ID, owner, kind, rare, cost, skills, en_name, zh_name, en_desc, zh_desc, **kw)
    CHAR_CARDS[owner].append(c)
    return c


# Warden: armour and big blows.
W = 100
cc(W, 11001, K_ATTACK, R_NORMAL, 1, [214], "Shield Bash", "盾击", "Lead with the shield.", "以盾开路。", cannot_random=True)
cc(W, 11002, K_DEFENSE, R_NORMAL, 1, [201], "Brace", "稳守", "Feet apart, shield up.", "站稳，举盾。", cannot_random=True)
cc(W, 11003, K_ATTACK, R_NORMAL, 1, [202, 203], "Counterblow", "反击", "Strike and recover.", "出击后回防。")
cc(W, 11004, K_ATTACK, R_NORMAL, 2, [204], "Hammerfall", "锤落", "Slow but sure.", "慢而稳。")
cc(W, 11005, K_DEFENSE, R_NORMAL, 2, [205], "Fortify", "固守", "Dig in.", "深沟高垒。")
cc(W, 11006, K_DEFENSE, R_NORMAL, 0, [203], "Sidestep", "侧步", "Not there any more.", "已不在原地。")
cc(W, 11007, K_ATTACK, R_NORMAL, 1, [210], "Cleave", "劈砍", "Through the whole line.", "劈开整排。")
cc(W, 11008, K_DEFENSE, R_NORMAL, 1, [201, 303], "Watchful", "警觉", "Guard and look.", "防守并观察。")
cc(W, 11009, K_ATTACK, R_NORMAL, 1, [301], "Jab", "刺击", "Keep them busy.", "牵制敌人。")
cc(W, 11010, K_DEFENSE, R_NORMAL, 1, [102, 102], "Double Guard", "双重格挡", "Twice as safe.", "双倍安全。")
cc(W, 11011, K_SKILL, R_NORMAL, 1, [206], "Oath of Ward", "守护誓言", "Promise to endure.", "誓言坚守。")
cc(W, 11012, K_ATTACK, R_NORMAL, 2, [207], "Crushing Blow", "粉碎打击", "Bones crack.", "骨裂声响。")
cc(W, 11013, K_ATTACK, R_ADVANCED, 2, [207, 203], "Iron March", "铁之行军", "Advance, guarded.", "有备而进。")
cc(W, 11014, K_DEFENSE, R_ADVANCED, 2, [208], "Bastion", "堡垒", "Nothing gets through.", "无人能过。")
cc(W, 11015, K_SKILL, R_ADVANCED, 1, [211], "Reclaim Honour", "夺回荣誉", "Take back what was stolen.", "夺回失物。")
cc(W, 11016, K_ATTACK, R_ADVANCED, 1, [210, 203], "Shield Sweep", "盾扫", "A wide arc.", "大幅横扫。")
cc(W, 11017, K_SKILL, R_ADVANCED, 1, [213], "Steel Resolve", "钢铁意志", "Hold the line.", "坚守阵线。")
cc(W, 11018, K_DEFENSE, R_ADVANCED, 1, [205], "Hold Fast", "坚持", "Do not yield.", "决不退让。")
cc(W, 11019, K_ATTACK, R_ADVANCED, 1, [204], "Shoulder Charge", "肩撞", "Lower the head.", "低头猛冲。")
cc(W, 11020, K_SKILL, R_ADVANCED, 0, [107, 203], "Rally", "集结", "Find new strength.", "重燃力量。")
cc(W, 11021, K_ATTACK, R_RARE, 3, [212], "Earthbreaker", "裂地", "The ground opens.", "大地开裂。")
cc(W, 11022, K_DEFENSE, R_RARE, 2, [208, 206], "Aegis", "神盾", "A god's shield.", "神之护盾。")
cc(W, 11023, K_ATTACK, R_RARE, 2, [210, 210], "Whirlwind", "旋风", "Spin and spin.", "旋转不停。")
cc(W, 11024, K_SKILL, R_RARE, 1, [211, 205], "Last Stand", "背水一战", "Here and no further.", "到此为止。")
cc(W, 11025, K_ATTACK, R_RARE, 2, [207, 213], "Champion's Blow", "勇者一击", "Fit for a song.", "值得传唱。")
cc(W, 11026, K_DEFENSE, R_RARE, 0, [201], "Unbroken", "不破", "Still standing.", "依然屹立。")

# Duelist: cheap hits, draw and energy.
DU = 200
cc(DU, 12001, K_ATTACK, R_NORMAL, 1, [301, 301], "Flurry", "连刺", "Two quick cuts.", "两下快刺。", cannot_random=True)
cc(DU, 12002, K_DEFENSE, R_NORMAL, 1, [102], "Parry", "招架", "Turn the blade aside.", "拨开刀锋。", cannot_random=True)
cc(DU, 12003, K_ATTACK, R_NORMAL, 0, [301], "Feint", "佯攻", "Look left, cut right.", "声东击西。")
cc(DU, 12004, K_ATTACK, R_NORMAL, 1, [302], "Twin Fangs", "双牙", "Two targets, one motion.", "一动两敌。")
cc(DU, 12005, K_SKILL, R_NORMAL, 0, [303], "Read the Fight", "看破", "See the opening.", "看破破绽。")
cc(DU, 12006, K_ATTACK, R_NORMAL, 1, [305], "Lunge", "突刺", "All in on one point.", "全力一点。")
cc(DU, 12007, K_ATTACK, R_NORMAL, 1, [306], "Giant Slayer", "屠巨", "The bigger they are.", "越大越好打。")
cc(DU, 12008, K_DEFENSE, R_NORMAL, 0, [203], "Dodge", "闪避", "Not even close.", "差得远呢。")
cc(DU, 12009, K_ATTACK, R_NORMAL, 1, [309, 309], "Fan of Knives", "飞刀扇", "Knives everywhere.", "飞刀满天。")
cc(DU, 12010, K_ATTACK, R_NORMAL, 1, [311], "Throwing Knife", "飞刀", "Past the front row.", "越过前排。")
cc(DU, 12011, K_SKILL, R_NORMAL, 1, [304], "Adrenaline", "肾上腺素", "Heart racing.", "心跳加速。")
cc(DU, 12012, K_ATTACK, R_NORMAL, 1, [301, 303], "Probe", "试探", "Test the guard.", "试探防守。")
cc(DU, 12013, K_ATTACK, R_ADVANCED, 2, [308], "Riposte", "还击", "Answer in kind.", "以牙还牙。")
cc(DU, 12014, K_SKILL, R_ADVANCED, 1, [307], "Tempo", "节奏", "Keep the rhythm.", "保持节奏。")
cc(DU, 12015, K_SKILL, R_ADVANCED, 0, [310], "Focus", "专注", "Breathe and aim.", "呼吸，瞄准。")
cc(DU, 12016, K_ATTACK, R_ADVANCED, 1, [302, 302], "Crossing Cuts", "交叉斩", "An X of steel.", "钢铁之X。")
cc(DU, 12017, K_ATTACK, R_ADVANCED, 1, [305, 303], "Press On", "进逼", "Never stop moving.", "永不停步。")
cc(DU, 12018, K_DEFENSE, R_ADVANCED, 1, [201], "Guard Stance", "守势", "Blade low.", "刀锋低垂。")
cc(DU, 12019, K_SKILL, R_ADVANCED, 1, [409], "Pickpocket", "妙手", "Light fingers.", "手脚麻利。")
cc(DU, 12020, K_ATTACK, R_ADVANCED, 0, [311, 311], "Knife Rain", "刀雨", "Look up.", "抬头看。")
cc(DU, 12021, K_ATTACK, R_RARE, 2, [308, 308], "Thousand Cuts", "千刃", "Death by many.", "千刀之死。")
cc(DU, 12022, K_SKILL, R_RARE, 0, [304, 303], "Second Heart", "第二心跳", "It beats for you.", "为你而跳。")
cc(DU, 12023, K_ATTACK, R_RARE, 1, [309, 309, 309], "Blade Storm", "刃暴", "A storm of steel.", "钢铁风暴。")
cc(DU, 12024, K_ATTACK, R_RARE, 1, [306, 306], "Hunter's Mark", "猎人印记", "Marked for the end.", "注定终结。",
   extra_status=[D(A_MARK, 1)])
cc(DU, 12025, K_SKILL, R_RARE, 0, [307, 304], "Perfect Form", "完美架势", "Everything flows.", "行云流水。")
cc(DU, 12026, K_ATTACK, R_RARE, 2, [110], "Execution", "处决", "One clean stroke.", "干净利落。")

# Hexer: poison and weakness.
HX = 300
cc(HX, 13001, K_ATTACK, R_NORMAL, 1, [401], "Toxic Dart", "毒镖", "A small sting.", "轻轻一刺。", cannot_random=True)
cc(HX, 13002, K_DEFENSE, R_NORMAL, 1, [407], "Veil", "面纱", "Hidden by smoke.", "隐于烟中。", cannot_random=True)
cc(HX, 13003, K_SKILL, R_NORMAL, 0, [402], "Hex", "咒印", "A whispered word.", "低语一字。", cannot_random=True)
cc(HX, 13004, K_ATTACK, R_NORMAL, 1, [101], "Staff Strike", "杖击", "Wood on bone.", "木杖击骨。")
cc(HX, 13005, K_ATTACK, R_NORMAL, 2, [403], "Miasma", "瘴气", "The air turns green.", "空气变绿。")
cc(HX, 13006, K_ATTACK, R_NORMAL, 1, [405], "Drain", "汲取", "Their strength, yours.", "他人之力为你所用。")
cc(HX, 13007, K_DEFENSE, R_NORMAL, 1, [407, 402], "Shroud", "裹尸布", "Cloaked and cursing.", "披风下的诅咒。")
cc(HX, 13008, K_SKILL, R_NORMAL, 0, [410], "Omens", "预兆", "Read the bones.", "解读骨相。")
cc(HX, 13009, K_ATTACK, R_NORMAL, 1, [401, 401], "Double Dose", "双倍剂量", "Twice the poison.", "双倍毒性。")
cc(HX, 13010, K_ATTACK, R_NORMAL, 2, [406], "Withering Bolt", "凋零箭", "Flesh withers.", "血肉凋零。")
cc(HX, 13011, K_DEFENSE, R_NORMAL, 0, [203], "Shadow Step", "影步", "Gone in smoke.", "烟中消失。")
cc(HX, 13012, K_SKILL, R_NORMAL, 1, [409], "Soul Tithe", "灵魂什一税", "Collect what is owed.", "收取欠款。")
cc(HX, 13013, K_SKILL, R_ADVANCED, 1, [404], "Blight", "枯萎", "The whole line sickens.", "整排患病。")
cc(HX, 13014, K_ATTACK, R_ADVANCED, 2, [408], "Plague Lance", "瘟疫长矛", "Rot on a stick.", "腐烂之矛。")
cc(HX, 13015, K_ATTACK, R_ADVANCED, 1, [405, 405], "Leech", "水蛭", "Feed and feed.", "不断吸食。")
cc(HX, 13016, K_DEFENSE, R_ADVANCED, 1, [205], "Bone Ward", "骨之守护", "A cage of ribs.", "肋骨牢笼。")
cc(HX, 13017, K_SKILL, R_ADVANCED, 0, [107, 402], "Dark Pact", "黑暗契约", "A price for power.", "力量的代价。")
cc(HX, 13018, K_ATTACK, R_ADVANCED, 1, [403], "Spore Cloud", "孢子云", "Breathe it in.", "吸入吧。")
cc(HX, 13019, K_ATTACK, R_ADVANCED, 1, [406], "Nightshade", "颠茄", "Sweet and deadly.", "甜美而致命。")
cc(HX, 13020, K_SKILL, R_ADVANCED, 1, [410, 407], "Scry", "占卜", "The future in a bowl.", "碗中未来。")
cc(HX, 13021, K_ATTACK, R_RARE, 2, [403, 403], "Pestilence", "瘟疫", "Nothing survives.", "无一幸存。")
cc(HX, 13022, K_SKILL, R_RARE, 1, [404, 409], "Grand Hex", "大咒印", "Every tongue falls silent.", "众口皆噤。")
cc(HX, 13023, K_ATTACK, R_RARE, 2, [408, 405], "Soul Rot", "魂腐", "From the inside.", "由内而外。")
cc(HX, 13024, K_DEFENSE, R_RARE, 1, [208], "Coven Shield", "女巫之盾", "The circle protects.", "法阵守护。")
cc(HX, 13025, K_SKILL, R_RARE, 0, [107, 107], "Black Candle", "黑烛", "Burns at both ends.", "两头燃烧。")
cc(HX, 13026, K_ATTACK, R_RARE, 1, [401, 401, 401], "Hundred Needles", "百针", "Each one a sting.", "针针见血。")

# Starting backpacks: (ID, name, [(card, count)])
BACKPACKS = [
    (1, "Warden", [(11001, 4), (11002, 3), (11003, 1), (11005, 1), (10004, 1), (11004, 1)]),
    (2, "Duelist", [(12001, 4), (12002, 3), (12003, 1), (12005, 1), (12004, 1), (12011, 1)]),
    (3, "Hexer", [(13001, 4), (13002, 3), (13003, 2), (13004, 1), (13006, 1)]),
]

# ---- units -----------------------------------------------------------------------------------
UNITS = []


def unit(ID, en_name, zh_name, en_desc, zh_desc, stats, skills=(), effects=(), icon=None, boss=False,
         buffs=(), **kw):
    u = {"ID": ID, "unitName": text("UnitName%d" % ID, en_name, zh_name),
         "desc": text("UnitDesc%d" % ID, en_desc, zh_desc),
         "icon": icon or "unit_%d" % ID, "smallIcon": icon or "unit_%d" % ID,
         "basicStatus": status([D(k, v) for k, v in stats]),
         "skillStatus": status([SK(s) for s in skills])}
    if effects:
        u["effects"] = list(effects)
    if buffs:
        u["buffs"] = list(buffs)
    if boss:
        u["isBoss"] = True
    u.update(kw)
    UNITS.append(u)
    return u


PLAYER_RULES = [
    # The queue resolves the last-listed skill first: energy, reshuffle, draw, then Weariness on the
    # hand just drawn.
    effect([SK(SK_WEARY), SK(SK_DRAW), SK(SK_RESHUFFLE), SK(SK_ENERGY)], when=(U_SELF, T_TURNSTART)),
    effect([SK(SK_DISCARD_HAND)], when=(U_SELF, T_TURNEND)),
    effect([SK(SK_LEVEL_REWARD)], when=(U_SELF, T_LEVELUP)),
    effect([SK(623)], when=(U_SELF, T_BATTLEEND)),
]


def player(ID, cls, pack, en, zh, en_desc, zh_desc, hp, extra=()):
    stats = [(A_CAMP, 100), (A_HP, hp), (A_HPMAX, hp), (A_DAMAGE, 0), (A_CHARTYPE, cls),
             (A_BACKPACK, pack), (A_MAXHAND, 10), (A_ENERGY_TURN, 3), (A_REWARD_GOLD, 100),
             (A_SHOPDISCOUNT, 100), (A_EVT_EQUIP_COIN, 20), (A_EVT_EQUIP_CHANCE, 30)] + list(extra)
    return unit(ID, en, zh, en_desc, zh_desc, stats, effects=PLAYER_RULES, isUnlock=True,
                bigIconName="hero_%d" % ID, icon="unit_%d" % ID)


player(65, 100, 1, "Warden", "守望者", "A patient fighter who wins by outlasting. Strong armour, heavy blows.",
       "以耐力取胜的战士。护甲坚固，出手沉重。", 40)
player(86, 200, 2, "Duelist", "决斗者", "Fast and light. Cheap hits, extra cards and energy.",
       "迅捷轻灵。廉价连击，额外抽牌与能量。", 34)
player(109, 300, 3, "Hexer", "咒术师", "Poisons and curses the foe, and drains them to survive.",
       "以毒与咒削弱敌人，并靠汲取求生。", 36)

# Names kept for characters that this edition does not ship (the stored difficulty per
# character migrates over all of them).
for rid, en, zh in [(110, "Penitent", "忏悔者"), (111, "Tinker", "工匠"), (112, "Wayfarer", "旅人")]:
    text("UnitName%d" % rid, en, zh)


def enemy(ID, en, zh, en_desc, zh_desc, hp, dmg, skills, kind=A_UT_NORMAL, coins=4, exp=1, ranged=False,
          extra_stats=(), extra_effects=(), boss=False, buffs=()):
    stats = [(A_CAMP, 200), (A_HP, hp), (A_HPMAX, hp), (A_DAMAGE, dmg), (A_AICONTROL, 1), (kind, 1)]
    if ranged:
        stats.append((A_RANGED, 1))
    stats += list(extra_stats)
    effects = [death_reward(coins, exp)] + list(extra_effects)
    return unit(ID, en, zh, en_desc, zh_desc, stats, skills=[SK_FRENZY] + list(skills), effects=effects, boss=boss,
                buffs=buffs)


# Scene 1: Mossy Hollow
enemy(201, "Moss Slime", "苔藓史莱姆", "Wobbles and slaps.", "摇摇晃晃地拍打。", 7, 1, [701])
enemy(202, "Thorn Rat", "荆棘鼠", "Bites, then bites again.", "咬了又咬。", 5, 0, [708])
enemy(203, "Bog Archer", "沼泽弓手", "Shoots from the second row.", "从第二排射击。", 6, 1, [701], ranged=True)
enemy(204, "Mud Golem", "泥魔像", "Slow and sturdy.", "缓慢而坚固。", 12, 1, [705, 701])
enemy(205, "Whelp", "幼崽", "A small, angry thing.", "一个小而愤怒的东西。", 3, 1, [701], coins=1)
enemy(206, "Briar Witch", "荆棘女巫", "Weakens whoever she hits.", "被她击中者会变虚弱。", 7, 1, [703])
# Scene 2: Sunken Keep
enemy(207, "Skeleton", "骷髅兵", "Rattles forward.", "咔嗒前进。", 9, 2, [701])
enemy(208, "Crossbowman", "弩手", "Aims from the back.", "从后方瞄准。", 8, 2, [701], ranged=True)
enemy(209, "Shield Bearer", "持盾者", "Hides behind a door-sized shield.", "躲在门板大的盾后。", 12, 1, [705, 701])
enemy(210, "Ghoul", "食尸鬼", "Eats and heals.", "边吃边愈合。", 10, 2, [706, 701])
enemy(211, "Bone Hound", "骨犬", "Fast jaws.", "迅捷的颚。", 7, 1, [708])
# Scene 3: Ashen Spire
enemy(212, "Ash Imp", "灰烬小鬼", "Grows angrier each turn.", "每回合越发愤怒。", 10, 2, [704, 701])
# The Tyrant's curse (710) adds one Dread per hit, so the Tyrant and the shade beside it must pierce more
# than one card a turn through a Tower Shield's 4 armour: at damage 3 (283) and 1 (213) they broke
# exactly even and a player left without attacks neither won nor died.
enemy(213, "Shade", "暗影", "A shape of smoke.", "一团烟雾之形。", 5, 2, [701], coins=1)
enemy(214, "Cinder Mage", "余烬法师", "Throws fire from afar.", "远距投掷火焰。", 10, 3, [701], ranged=True)
enemy(215, "Obsidian Knight", "黑曜骑士", "Stone skin and a heavy sword.", "石肤与重剑。", 18, 2, [707, 702])
enemy(216, "Wailing Wraith", "哀嚎怨灵", "Its cries fill your mind with dread.", "其哀嚎使你心生恐惧。", 10, 1, [710])
# Elites
ELITE_REWARD = [effect([SK(SK_ELITE_REWARD)], when=(U_SELF, T_DEAD))]
enemy(251, "Bramble Brute", "荆棘蛮兵", "An elite of the hollow.", "林谷的精英。", 18, 2, [701],
      kind=A_UT_ELITE, coins=15, exp=3, extra_effects=ELITE_REWARD)
enemy(252, "Dread Captain", "恐怖队长", "An elite of the keep.", "要塞的精英。", 26, 2, [705, 702],
      kind=A_UT_ELITE, coins=20, exp=3, extra_effects=ELITE_REWARD)
enemy(253, "Flame Warden", "火焰守卫", "An elite of the spire.", "尖塔的精英。", 30, 3, [707, 712],
      kind=A_UT_ELITE, coins=25, exp=4, extra_effects=ELITE_REWARD)
# Bosses
enemy(281, "Hollow Mother", "林谷之母", "Calls her whelps and hardens her hide.", "召唤幼崽，硬化外皮。",
      30, 2, [713, 709, 701], kind=A_UT_BOSS, coins=40, exp=5, boss=True)
enemy(282, "Drowned King", "溺亡之王", "Crushes and heals from the deep.", "自深渊碾压并愈合。",
      48, 2, [706, 712], kind=A_UT_BOSS, coins=50, exp=6, boss=True)
enemy(283, "Ash Tyrant", "灰烬暴君", "Calls shades and burns with rage.", "召唤暗影，怒火中烧。",
      65, 4, [704, 711, 710], kind=A_UT_BOSS, coins=60, exp=8, boss=True)
# Event figures on the board: they do not fight; defeating them opens a dialogue.
def event_unit(ID, en, zh, en_desc, zh_desc, dialog):
    # They never act: their turn ends as it starts (CannotAct 1390).
    stats = [(A_CAMP, 200), (A_HP, 1), (A_HPMAX, 1), (A_DAMAGE, 0), (A_UT_EVENT, 1), (1390, 1)]
    return unit(ID, en, zh, en_desc, zh_desc, stats,
                effects=[effect([D(dialog, 0, dt=DT_DIALOG)], when=(U_SELF, T_DEAD))])


event_unit(261, "Lost Pilgrim", "迷途朝圣者", "Touch to speak with them.", "触碰以与之交谈。", 1)
event_unit(262, "Shrine", "神龛", "An old shrine hums softly.", "古老的神龛低声嗡鸣。", 2)
event_unit(263, "Peddler", "小贩", "Wares for the brave.", "为勇者准备的货物。", 3)
event_unit(264, "Wishing Well", "许愿井", "Throw a coin?", "要投一枚硬币吗？", 4)
event_unit(265, "Fallen Knight", "倒下的骑士", "Their gear lies beside them.", "其装备散落身旁。", 5)
event_unit(266, "Ash Oracle", "灰烬先知", "She sees your future.", "她看见你的未来。", 6)

# ---- scenes ----------------------------------------------------------------------------------
def level(normal, extras=()):
    effects = [{"status": status([D(u, 1, dt=DT_UNIT) for u in normal])}]
    for units, count in extras:
        effects.append({"status": status([D(u, 1, dt=DT_UNIT) for u in units], random_count=count)})
    return {"effects": effects}


SCENES = [
    {"name": text("SceneName1", "Mossy Hollow", "苔藓林谷"), "ID": 1, "backgroundName": "bg_scene1",
     "backgroundVName": "bg_scene1_v",
     "levels": [level([201, 202, 205]), level([201, 203, 206], [([261, 262], 1)]),
                level([202, 204, 206], [([251], 1)])],
     "bossLevel": level([281]), "maxCol": 2, "normalAudioClips": ["music_scene1"],
     "bossAudioClips": ["music_boss"]},
    {"name": text("SceneName2", "Sunken Keep", "沉没要塞"), "ID": 2, "backgroundName": "bg_scene2",
     "backgroundVName": "bg_scene2_v",
     "levels": [level([207, 211]), level([207, 208, 210], [([263, 264], 1)]),
                level([209, 210, 211], [([252], 1)])],
     "bossLevel": level([282]), "maxCol": 2, "normalAudioClips": ["music_scene2"],
     "bossAudioClips": ["music_boss"]},
    {"name": text("SceneName3", "Ashen Spire", "灰烬尖塔"), "ID": 3, "backgroundName": "bg_scene3",
     "backgroundVName": "bg_scene3_v",
     "levels": [level([212, 213]), level([212, 214, 216], [([265, 266], 1)]),
                level([214, 215, 216], [([253], 1)])],
     "bossLevel": level([283]), "maxCol": 2, "normalAudioClips": ["music_scene3"],
     "bossAudioClips": ["music_boss"]},
]

# ---- dialogues -------------------------------------------------------------------------------
DIALOGS = []


def dialog(ID, title_en, title_zh, body_en, body_zh, choices, icon, dtype=0, results=None):
    ch = []
    for i, (en, zh, res) in enumerate(choices, 1):
        c = {"ID": i, "str": text("DialogChoice%d_%d" % (ID, i), en, zh)}
        # Every choice ends its dialogue once its own results are applied.
        c["results"] = status(list(res) + [D(ID, 3, dt=DT_DIALOG)])
        ch.append(c)
    d = {"ID": ID, "dialogType": dtype, "state": 0,
         "title": text("DialogTitle%d" % ID, title_en, title_zh),
         "contents": [{"ID": 1, "str": text("DialogText%d" % ID, body_en, body_zh), "icon": icon,
                       "choices": ch}]}
    if results:
        d["results"] = status(results)
    DIALOGS.append(d)


EV = lambda kind, value=1: D(kind, value, dt=DT_EVENT)


# Coins a dialogue choice gives: a player skill, since a choice's results
# reach the run as skills and events.
def coins(n):
    ID = 650 + n
    if not any(s["ID"] == ID for s in SKILLS):
        skill(ID, "Coins %d" % n, U_PLAYER, en="Gain %d coins." % n, zh="获得%d枚硬币。" % n,
              effects=[effect([D(A_COINCHANGE, n)])])
    return SK(ID)


dialog(1, "Lost Pilgrim", "迷途朝圣者", "A pilgrim offers a blessing or a few coins for the road.",
       "一位朝圣者愿意为你祝福，或送你几枚路费。",
       [("Accept the blessing (upgrade a card).", "接受祝福（升级一张牌）。", [EV(100)]),
        ("Take the coins.", "收下硬币。", [coins(25)])], "dialog_pilgrim")
dialog(2, "Shrine", "神龛", "The shrine asks you to give up something to move on lighter.",
       "神龛要你舍弃一物，轻装前行。",
       [("Remove a card.", "移除一张牌。", [EV(60)]), ("Leave it be.", "不去打扰。", [])], "dialog_shrine")
dialog(3, "Peddler", "小贩", "\"A piece of gear, friend? Costs a little, may be worth a lot.\"",
       "“来件装备吗，朋友？花费不多，价值可能不少。”",
       [("Try your luck.", "碰碰运气。", [EV(58)]), ("Walk on.", "继续走。", [])], "dialog_peddler")
dialog(4, "Wishing Well", "许愿井", "The well glitters with old coins.", "井底闪着旧硬币的光。",
       [("Fish out coins.", "捞出硬币。", [coins(30)]),
        ("Make a wish (replace a card).", "许个愿（替换一张牌）。", [EV(70)])], "dialog_well")
dialog(5, "Fallen Knight", "倒下的骑士", "A knight's gear lies in the ash.", "骑士的装备落在灰烬中。",
       [("Take their blade (upgrade a card).", "拿起其剑（升级一张牌）。", [EV(100)]),
        ("Pay respects (gain coins).", "致敬（获得硬币）。", [coins(20)])], "dialog_knight")
dialog(6, "Ash Oracle", "灰烬先知", "\"I see cards you do not need.\"", "“我看见了你不需要的牌。”",
       [("Let her take two.", "让她拿走两张。", [EV(60, 2)]), ("Refuse.", "拒绝。", [])], "dialog_oracle")
dialog(11, "No Luck", "运气不佳", "The gear turns out to be junk. Better luck next time.",
       "那件装备不过是废铁。下次好运。", [("Move on.", "继续前进。", [])], "dialog_peddler")
dialog(66, "A Gift for the Road", "路上的礼物", "Your last journey left you something.",
       "上次的旅程给你留下了礼物。",
       [("Take a card.", "拿一张牌。", [SK(623)]), ("Take coins.", "拿硬币。", [coins(40)])],
       "dialog_gift")

# ---- run tables ------------------------------------------------------------------------------
DIFFICULTIES = [
    {"ID": 1, "name": text("DifficultyName1", "Wanderer", "漫游"),
     "desc": text("DifficultyDesc1", "The road as it is.", "原汁原味的旅途。"), "level": 1},
    {"ID": 2, "name": text("DifficultyName2", "Veteran", "老兵"),
     "desc": text("DifficultyDesc2", "Enemies have 20% more life.", "敌人生命提高20%。"), "level": 2,
     "enemyEffects": [effect([D(A_HP, 20, vt=VT_PCT_ADD), D(A_HPMAX, 20, vt=VT_PCT_ADD)],
                             when=(U_SELF, T_CHANGEBASIC))]},
    {"ID": 3, "name": text("DifficultyName3", "Nightmare", "梦魇"),
     "desc": text("DifficultyDesc3", "Enemies have 40% more life and hit 1 harder.",
                  "敌人生命提高40%，伤害加1。"), "level": 3,
     # Levels add up: Veteran's 20 % and these 20 % make the 40 % the text promises.
     "enemyEffects": [effect([D(A_HP, 20, vt=VT_PCT_ADD), D(A_HPMAX, 20, vt=VT_PCT_ADD)],
                             when=(U_SELF, T_CHANGEBASIC)), effect([D(A_DAMAGE, 1)])]},
]


def custom(ID, ctype, en, zh, en_desc, zh_desc, player_fx=(), enemy_fx=(), mutex=(), mutex_units=(),
           challenge=True, enemy_life=None, player_effects=()):
    c = {"ID": ID, "name": text("CustomName%d" % ID, en, zh),
         "desc": text("CustomDesc%d" % ID, en_desc, zh_desc), "customType": ctype}
    if mutex:
        c["mutexCustomIDs"] = list(mutex)
    if mutex_units:
        c["mutexUnitIDs"] = list(mutex_units)
    if not challenge:
        c["allowChallenge"] = False
    players = ([effect(player_fx)] if player_fx else []) + list(player_effects)
    if players:
        c["playerEffects"] = players
    enemies = [effect(enemy_fx)] if enemy_fx else []
    if enemy_life is not None:
        enemies.append(effect([D(A_HP, enemy_life, vt=VT_PCT_ADD), D(A_HPMAX, enemy_life, vt=VT_PCT_ADD)],
                              when=(U_SELF, T_CHANGEBASIC)))
    if enemies:
        c["enemyEffects"] = enemies
    return c


CUSTOMS = [
    # Coins are kept in the basic status, so a lasting Coin effect would show nothing: the purse
    # pays once, when the run's first battle starts (GameStart).
    custom(1, 0, "Full Purse", "钱袋满满", "Start with 60 more coins.", "开局多60枚硬币。",
           player_effects=[effect([D(A_COINCHANGE, 60)], when=(U_SELF, T_GAMESTART))], mutex=[5],
           challenge=False),
    custom(2, 0, "Keen Eye", "慧眼", "Rare cards come up twice as often.", "稀有卡出现几率翻倍。",
           player_fx=[D(A_C_RARECHANCE, 200)]),
    custom(3, 0, "Iron Heart", "铁之心", "You have life points; losing cards no longer kills you.",
           "你拥有生命值；失去卡牌不再致死。", player_fx=[D(A_PLAYHP, 1)], mutex=[8]),
    custom(4, 1, "Angry Foes", "愤怒之敌", "Enemies hit 1 harder.", "敌人伤害加1。",
           enemy_fx=[D(A_DAMAGE, 1)]),
    custom(5, 1, "Lean Times", "拮据", "Coin rewards are halved.", "硬币奖励减半。",
           player_fx=[D(A_REWARD_GOLD, -50)], mutex=[1]),
    custom(6, 1, "Closed Stalls", "摊位歇业", "The shop sells no cards.", "商店不出售卡牌。",
           player_fx=[D(A_C_NOSHOPCARD, 1)], mutex_units=[86]),
    custom(7, 2, "Tough Crowd", "硬茬", "Enemies have 25% more life, and you gain 25% more coins.",
           "敌人生命提高25%，你获得的硬币也多25%。",
           player_fx=[D(A_REWARD_GOLD, 25)], enemy_life=25),
    custom(8, 2, "Glass Cannon", "玻璃大炮", "Your attacks deal 2 more damage, enemies hit 2 harder.",
           "你的攻击多造成2点伤害，敌人伤害加2。",
           player_fx=[D(A_DAMAGE, 2)], enemy_fx=[D(A_DAMAGE, 2)], mutex=[3]),
    custom(9, 2, "No Refunds", "概不退换", "The shop removes no cards; reward cards come with more choice.",
           "商店不再移除卡牌；奖励卡更多。", player_fx=[D(A_C_NOREMOVE, 1)], mutex_units=[65]),
]

BACKPACK_DB = {
    "backPacks": [{"ID": pid, "name": name,
                   "effects": [{"status": status([D(cid, 0, dt=DT_ITEM)])}
                               for cid, n in cards for _ in range(n)]}
                  for pid, name, cards in BACKPACKS],
    "selectID": 1, "isShuffle": True, "premiumCardScale": 1.5, "epicCardScale": 2.5,
    "levelUpScale": 5, "maxScaleLevel": 6, "elitePremiumEquipScale": 6, "eliteEpicEquipScale": 2,
    "bossEpicEquipScale": 20, "replaceEquipID": 10109,
}

SHOP_DB = {
    "shops": [{"shopName": "Market", "ID": 1, "shopState": 1,
               "cardEffects": [{"status": status([D(c, 0, dt=DT_ITEM) for c in (10003, 10006, 10009)])}],
               "equipEffects": [{"status": status([D(c, 0, dt=DT_ITEM) for c in (10101, 10102, 10105)])}]}],
    "normalCardCostMin": 40, "normalCardCostMax": 60, "advancedCardCostMin": 70,
    "advancedCardCostMax": 95, "rarelyCardCostMin": 130, "rarelyCardCostMax": 170,
    "normalEquipCostMin": 90, "normalEquipCostMax": 110, "advancedEquipCostMin": 130,
    "advancedEquipCostMax": 160, "rarelyEquipCostMin": 190, "rarelyEquipCostMax": 240,
    "cardCount": 5, "equipCount": 2, "shopCol": 4, "removeCardScale": 25, "cardLevelUpScale": 25,
}

EFFECT_DB = {"VFXDatas": [
    {"id": 1, "effectName": "vfx_slash", "effectActionType": 0, "impactParticle": "vfx_hit"},
    {"id": 2, "effectName": "vfx_shield", "effectActionType": 1, "layerType": 1, "delayTime": 0.25},
    {"id": 3, "effectName": "vfx_poison", "effectActionType": 2},
    {"id": 4, "effectName": "vfx_heal", "effectActionType": 1},
    {"id": 5, "effectName": "vfx_default", "effectActionType": 1},
    {"id": 38, "effectName": "vfx_card_burst", "effectActionType": 1, "projectileParticle": "vfx_orb"},
]}

TEXT_DB = {
    # Numbers and keywords are drawn on the cream card face, so every colour
    # here is dark enough to read on it.
    "attributeTextDatas": [
        {"key": "{damage}", "attributeType": A_DAMAGE, "color": "b3261e", "haveColorChange": True,
         "highColor": "1e8a32", "lowColor": "d9480f"},
        {"key": "{defense}", "attributeType": A_DEFENSE, "color": "1d4f9c", "highColor": "1e8a32",
         "lowColor": "d9480f"},
        {"key": "{energy}", "attributeType": A_ENERGY, "color": "8a5a00", "highColor": "1e8a32",
         "lowColor": "d9480f"},
        {"key": "{bufftimes}", "attributeType": 1200, "color": "2b2133", "highColor": "1e8a32",
         "lowColor": "d9480f"},
        {"key": "{hp}", "attributeType": A_HP, "color": "a8324a", "highColor": "1e8a32",
         "lowColor": "d9480f"},
    ],
    "stateTextDatas": [],
}
KEYWORDS = [
    ("{Ranged}", "Ranged", "远程", "Acts from the second row.", "可在第二排行动。", "1f6fb2"),
    ("{Agile}", "Agile", "敏捷", "May dodge attacks.", "可能闪避攻击。", "2e8b3a"),
    ("{Taunt}", "Taunt", "嘲讽", "Must be attacked first.", "必须优先攻击。", "c25a00"),
    ("{Mark}", "Mark", "标记", "Marks its target for the finishing blow.", "为终结一击标记目标。", "8e3a9e"),
    ("{Banish}", "Banish", "放逐", "Leaves the battle after use.", "使用后离开战斗。", "6b6b6b"),
    ("{Critical}", "Critical", "暴击", "May deal double damage.", "可能造成双倍伤害。", "c0281f"),
    ("{Rebirth}", "Rebirth", "重生", "Comes back once after dying.", "死亡后复活一次。", "a07800"),
    ("{IronDefense}", "Iron Defense", "铁壁", "Armour does not fade.", "护甲不会消退。", "5a5a5a"),
    ("{Bite}", "Bite", "撕咬", "Takes extra cards when it hits.", "命中时夺取额外的牌。", "a02828"),
    ("{Combo1}", "Combo", "连击", "Stronger as the second card of a turn.", "作为回合第二张牌时更强。", "1b7fa8"),
    ("{Combo2}", "Chain", "连锁", "Stronger as the third card of a turn.", "作为回合第三张牌时更强。", "1d5fb0"),
    ("{Echo}", "Echo", "回响", "Plays again from the armour pile.", "从护甲堆再次打出。", "6a4fb0"),
]
for i, (key, en, zh, den, dzh, color) in enumerate(KEYWORDS, 1):
    row = {"ID": i, "key": key, "state": text("KeyName%d" % i, en, zh), "color": color,
           "desc": text("KeyDesc%d" % i, den, dzh)}
    if key == "{Banish}":
        row["isShow"] = False
    TEXT_DB["stateTextDatas"].append(row)

LANGUAGE_DB = {"curLanguageKey": "chinese", "language": [
    {"key": "English", "name": "English", "steamUIName": "english", "iosUIName": "English",
     "font": "sans", "textDatas": [{"textType": 14, "fontSize": 28, "color": "ffe9b0"},
                                   {"textType": 16, "fontSize": 22, "lineSpacing": 1.1},
                                   {"textType": 4, "fontSize": 36}]},
    {"key": "Chinese", "name": "中文", "steamUIName": "schinese", "iosUIName": "Chinese",
     "font": "cjk", "textDatas": [{"textType": 14, "font": "cjk", "fontSize": 28, "color": "ffe9b0"},
                                  {"textType": 16, "font": "cjk", "fontSize": 22},
                                  {"textType": 4, "font": "cjk", "fontSize": 36}]},
]}

IMAGE_DB = {"langImageDatas": [
    {"langKey": "English", "imageDatas": [{"key": "title", "sprite": "ui_title_en"}]},
    {"langKey": "Chinese", "imageDatas": [{"key": "title", "sprite": "ui_title_cn"}]}],
    "keyCount": 1}

INTERACT_DB = {"interactObjects": [
    {"interactName": "Campfire", "ID": 1, "position": {"x": 0, "y": -1.5, "z": 0},
     "clickStatus": status([D(1, 0, dt=DT_DIALOG)]),
     "openEvent": {"name": "open", "ID": 1, "trigger": "on"},
     "closeEvent": {"name": "close", "ID": 2, "trigger": "off"}},
]}
OBJECT_EVENT_DB = {"objectEvents": [{"name": "open", "ID": 1, "trigger": "on"},
                                    {"name": "close", "ID": 2, "trigger": "off"}]}
HELPER_DB = {"effects": PLAYER_RULES[:2]}

# ---- achievements, scores, hotkeys -----------------------------------------------------------
ACHIEVES = []


def achieve(ID, en, zh, en_desc, zh_desc, atype, go, unit_id=0, op=3, upd=0, clear=0, result=None,
            is_ach=True):
    a = {"name": text("AchieveName%d" % ID, en, zh), "ID": ID, "icon": "ach_%d" % ID,
         "lockIcon": "ach_locked", "desc": text("AchieveDesc%d" % ID, en_desc, zh_desc),
         "conditions": [{"achieveType": atype, "valueOperation": op, "unitID": unit_id,
                         "goValue": go, "updateValueType": upd, "clearValueType": clear}],
         "isAchievement": is_ach}
    if result:
        a["result"] = status(result)
    ACHIEVES.append(a)


achieve(1, "First Blood", "初战告捷", "Win a battle.", "赢得一场战斗。", 1, 1)
achieve(2, "Hollow Cleared", "林谷肃清", "Finish the Mossy Hollow.", "通过苔藓林谷。", 7, 1, unit_id=1)
achieve(3, "Keep Cleared", "要塞肃清", "Finish the Sunken Keep.", "通过沉没要塞。", 7, 1, unit_id=2)
achieve(4, "Spire Cleared", "尖塔肃清", "Finish the Ashen Spire.", "通过灰烬尖塔。", 7, 1, unit_id=3)
achieve(5, "Victor", "胜利者", "Win a run.", "赢得一次旅程。", 0, 1)
achieve(6, "Warden's Road", "守望之路", "Win a run as the Warden.", "以守望者赢得一次旅程。", 0, 1, unit_id=65)
achieve(7, "Duelist's Road", "决斗之路", "Win a run as the Duelist.", "以决斗者赢得一次旅程。", 0, 1, unit_id=86)
achieve(8, "Hexer's Road", "咒术之路", "Win a run as the Hexer.", "以咒术师赢得一次旅程。", 0, 1, unit_id=109)
achieve(9, "Slayer", "屠戮者", "Win 20 battles.", "赢得20场战斗。", 1, 20)
achieve(10, "Big Deck", "厚重牌组", "Win a run with 25 cards or more.", "以25张以上的牌赢得旅程。", 3, 25)
achieve(11, "Veteran", "老兵", "Win on Veteran difficulty.", "在老兵难度获胜。", 4, 2)
achieve(12, "Nightmare Walker", "梦魇行者", "Win on Nightmare difficulty.", "在梦魇难度获胜。", 4, 3)
achieve(13, "Blade Unlocked", "怨刃解锁", "Beat the Drowned King to unlock the Grudge Blade.",
        "击败溺亡之王以解锁怨刃。", 1, 1, unit_id=282, result=[D(346, 0, dt=DT_UNLOCKITEM)], is_ach=False)
achieve(14, "Spear Unlocked", "长枪解锁", "Beat the Ash Tyrant to unlock the Heirloom Spear.",
        "击败灰烬暴君以解锁传家长枪。", 1, 1, unit_id=283, result=[D(322, 0, dt=DT_UNLOCKITEM)], is_ach=False)
ACHIEVE_DB = {"achieves": ACHIEVES, "unlockItemIDs": [346, 322], "maxHardLevel": 3, "version": 1}

SCORES = []


def score(ID, en, zh, en_desc, zh_desc, stype, upd, calc, merge, point, conditions=None):
    s = {"name": text("ScoreName%d" % ID, en, zh), "ID": ID,
         "desc": text("ScoreDesc%d" % ID, en_desc, zh_desc)}
    if conditions:
        s["conditions"] = conditions
    s.update({"scoreType": stype, "updateValueType": upd, "calculateType": calc,
              "scoreMergeType": merge, "scorePoint": point})
    SCORES.append(s)


score(1, "Enemies Slain", "击杀敌人", "10 per enemy.", "每个敌人10分。", 100, 0, 1, 0, 10)
score(2, "Level", "等级", "25 per level.", "每级25分。", 20, 2, 1, 0, 25)
score(3, "Difficulty", "难度", "50 per difficulty level.", "每难度等级50分。", 90, 2, 1, 0, 50)
score(4, "Bosses Beaten", "击败首领", "150 per boss.", "每个首领150分。", 10, 0, 0, 1, 150,
      conditions=[{"achieveType": 1, "valueOperation": 3, "unitID": u, "goValue": 1,
                   "updateValueType": 0, "clearValueType": 4}
                  for u in (281,)])
score(5, "Second Boss", "第二首领", "150 for the Drowned King.", "溺亡之王150分。", 10, 0, 0, 1, 150,
      conditions=[{"achieveType": 1, "valueOperation": 3, "unitID": 282, "goValue": 1,
                   "updateValueType": 0, "clearValueType": 4}])
score(6, "Gear", "装备", "20 per piece of equipment.", "每件装备20分。", 30, 2, 1, 0, 20)
score(7, "No Rares", "无稀有", "100 for a win without rare cards.", "无稀有卡获胜100分。", 50, 0, 0, 0, 100)
score(8, "No Twins", "无重复", "100 for a win without two copies of a card.", "无重复卡获胜100分。", 60, 0, 0, 0, 100)
score(9, "Best Turn", "最佳回合", "15 per kill in your best turn.", "最佳回合每击杀15分。", 70, 1, 1, 0, 15)
score(10, "Coins", "硬币", "1 per 10 coins kept.", "每10枚硬币1分。", 110, 2, 2, 0, 10)
score(11, "Curses", "诅咒", "Minus 10 per curse card.", "每张诅咒卡扣10分。", 40, 2, 1, 0, -10)
score(12, "Flawless Bonus", "完美奖励", "10% bonus for a run won with 20 cards or more.",
      "以20张以上的牌获胜额外10%。", 10, 0, 3, 0, 10,
      conditions=[{"achieveType": 3, "valueOperation": 3, "unitID": 0, "goValue": 20,
                   "updateValueType": 2, "clearValueType": 4}])
SCORE_DB = {"scores": SCORES}

HOTKEY_NAMES = [(0, "Play card 1", "打出第1张牌", 49), (1, "Play card 2", "打出第2张牌", 50),
                (2, "Play card 3", "打出第3张牌", 51), (3, "Play card 4", "打出第4张牌", 52),
                (4, "Play card 5", "打出第5张牌", 53), (5, "Open life pile", "查看生命堆", 97),
                (6, "End turn", "结束回合", 101), (7, "Show deck", "查看牌组", 100),
                (8, "Pause", "暂停", 27)]
BINDABLE = [(c, chr(c).upper()) for c in range(97, 123)] + [(c, chr(c)) for c in range(48, 58)] + \
    [(13, "Return"), (27, "Esc"), (32, "Space")]
HOTKEY_DB = {"hotkeys": [{"name": text("HotkeyName%d" % i, en, zh), "ID": i, "customKeyCode": k,
                          "defaultKeyCode": k} for i, en, zh, k in HOTKEY_NAMES],
             "enableCustomKeys": [{"keyCode": c, "name": n} for c, n in BINDABLE]}

# ---- interface texts the code and screens name -----------------------------------------------
UI_TEXTS = {
    "UI33": ("Journey Complete", "旅程完成"), "UI35": ("Journey Lost", "旅程失败"),
    "UI42": ("Choose a card to remove", "选择要移除的牌"), "UI43": ("Choose a card to replace", "选择要替换的牌"),
    "UI44": ("Choose a card to copy", "选择要复制的牌"), "UI45": ("Choose a card", "选择一张牌"),
    "UI47": ("Windowed", "窗口"), "UI48": ("Full screen", "全屏"), "UI49": ("End Turn", "结束回合"),
    "UI55": ("Unlock: ", "解锁条件："), "UI58": ("Cards", "卡牌"), "UI60": ("card", "张卡"),
    "UI61": ("cards", "张卡"), "UI62": ("gear", "件装备"), "UI63": ("gears", "件装备"),
    "UI69": ("Random", "随机"), "UI80": ("Nothing to do here.", "这里无事可做。"),
    "UI106": ("I can't reach that.", "我够不到那里。"), "UI107": ("Another foe must fall first.", "得先打倒别的敌人。"),
    "UI120": ("Attack", "攻击"), "UI121": ("Skill", "技能"), "UI122": ("Defence", "防御"),
    "UI146": ("New Journey", "新旅程"), "UI147": ("Start", "开始"),
    "UI164": ("Difficulty: ", "难度："), "UI174": ("Victory", "胜利"), "UI175": ("Defeat", "失败"),
    "UI218": ("Curse", "诅咒"), "UI219": ("Attack", "攻击"), "UI220": ("Skill", "技能"),
    "UI296": ("Score: ", "分数："), "UI310": ("Camera shake", "镜头震动"), "UI315": ("Rank: ", "排名："),
    "UI317": ("Next challenge in ", "下次挑战还有"), "UI318": ("Level {num}", "等级{num}"),
    "UI323": ("Endless ", "无尽第"), "UI324": ("", "轮"), "UI346": ("Scene {num}", "第{num}幕"),
    "UI347": ("Armour Pile", "护甲堆"), "UI348": ("Played cards land here. Enemies take these first.",
                                                   "打出的牌落在这里。敌人会先夺走这些牌。"),
    "UI349": ("Experience ", "经验 "), "UI350": ("Next level: ", "距下一级："),
    "UI351": ("Energy", "能量"), "UI352": ("Cards cost energy. It refills each turn.", "打牌消耗能量，每回合补满。"),
    "UI353": ("Life Pile", "生命堆"), "UI354": ("You draw from here. Your cards are your life.",
                                               "你从这里抽牌。你的牌就是你的生命。"),
    "UI356": ("Life pile", "生命堆"), "UI357": ("Armour pile", "护甲堆"), "UI358": ("Hand", "手牌"),
    "UI361": ("Hand size {num}", "手牌上限{num}"), "UI365": ("Your cards", "你的牌"),
    "UIButton1": ("OK", "确定"), "UIButton2": ("Cancel", "取消"), "UIButton3": ("Back", "返回"), "UIButton4": ("Skip", "跳过"),
    "WindowTitle6": ("Choose equipment", "选择装备"),
    "PopupDesc2": ("My hand is full!", "我的手牌满了！"), "PopupDesc5": ("I... cannot go on.", "我……撑不下去了。"),
    "PopupDesc8": ("Not enough energy.", "能量不足。"), "PopupDesc9": ("This card cannot be played.", "这张牌不能打出。"),
    "Hint1": ("Drag a card onto an enemy to play it.", "把牌拖到敌人身上即可打出。"),
    "Hint2": ("Played cards go to your armour pile.", "打出的牌进入你的护甲堆。"),
    "Hint3": ("An elite! It carries equipment.", "精英敌人！它身上带着装备。"),
    "Hint4": ("Beat elites to win equipment.", "击败精英以获得装备。"),
    "Hint5": ("Out of cards in hand: end your turn.", "手牌打完了：结束回合吧。"),
    "Hint6": ("Press End Turn when you are done.", "完成后按结束回合。"),
    "Hint9": ("Enemies take cards from your armour pile first.", "敌人会先从你的护甲堆夺牌。"),
    "Hint10": ("Elites hit hard; guard up.", "精英出手很重，注意防御。"),
    "Hint11": ("A column is clear.", "这一列清空了。"),
    "Combo1": ("Combo", "连击"), "Combo2": ("Chain", "连锁"),
    "UIGameTitle": ("Tovran", "托夫兰"), "UIContinue": ("Continue", "继续"),
    "UILoading": ("Loading", "加载中"), "UIDialogNext": ("Go on", "继续"),
    "LoadingHint1": ("Your deck is your life: every card drawn is a card you can lose.",
                     "牌组就是你的生命：抽到的每张牌都可能失去。"),
    "LoadingHint2": ("Played cards become armour. Enemies take them first.",
                     "打出的牌会变成护甲，敌人会先夺走它们。"),
    "LoadingHint3": ("An empty life pile ends the journey.", "生命堆耗尽，旅程便结束。"),
}
for k, (en, zh) in UI_TEXTS.items():
    text(k, en, zh)


def screen_modules():
    """The texts and pictures of each panel family live in their own module
    under screens/ (UI_TEXTS: key -> (English, Chinese); UI_PICTURES: name ->
    SVG text), so that panels can be authored side by side."""
    import importlib.util
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screens")
    modules = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(".py") and not name.startswith("_"):
            spec = importlib.util.spec_from_file_location("screens_" + name[:-3], os.path.join(folder, name))
            module = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(module)
            modules.append(module)
    return modules


for module in screen_modules():
    for k, (en, zh) in getattr(module, "UI_TEXTS", {}).items():
        if k in TEXTS:
            raise SystemExit("text key %s is defined twice" % k)
        text(k, en, zh)


# ---- writing ---------------------------------------------------------------------------------
def card_table(owner):
    rows = list(GENERAL) + list(SPECIAL) + list(EQUIPS)
    if owner is None:
        for o in (100, 200, 300):
            rows += CHAR_CARDS[o]
    else:
        rows += CHAR_CARDS[owner]
    return {"items": rows}


TABLES = {
    "BuffDB": {"buffs": BUFFS},
    "AchieveDB": ACHIEVE_DB,
    "BackPackDB": BACKPACK_DB,
    "SceneDB": {"scenes": SCENES, "monsterPercent": 30},
    "InteractObjectDB": INTERACT_DB,
    "DialogDB": {"dialogs": DIALOGS},
    "LanguageDB": LANGUAGE_DB,
    "ShopDB": SHOP_DB,
    "SkillDB": {"skills": SKILLS},
    "TextDB": TEXT_DB,
    "UnitDB": {"units": UNITS},
    "EffectDB": EFFECT_DB,
    "ItemDB": card_table(None),
    "ItemDB-1": card_table(None),
    "ItemDBCharacter_1": card_table(100),
    "ItemDBCharacter_2": card_table(200),
    "ItemDBCharacter_3": card_table(300),
    "HelperDB": HELPER_DB,
    "ScoreDB": SCORE_DB,
    "DifficultyDB": {"difficulties": DIFFICULTIES},
    "CustomDB": {"customs": CUSTOMS},
    "HotkeyDB": HOTKEY_DB,
    "ImageDB": IMAGE_DB,
    "ObjectEventDB": OBJECT_EVENT_DB,
}


def write_texts(path, index):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<root>", "  <key-value>"]
    for key in sorted(TEXTS):
        lines.append("    <%s>%s</%s>" % (key, escape(TEXTS[key][index]), key))
    lines += ["  </key-value>", "</root>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    os.makedirs(os.path.join(ROOT, "tables"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "texts"), exist_ok=True)
    for name, table in TABLES.items():
        with open(os.path.join(ROOT, "tables", name + ".json"), "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=1)
            f.write("\n")
    write_texts(os.path.join(ROOT, "texts", "English.xml"), 0)
    write_texts(os.path.join(ROOT, "texts", "Chinese.xml"), 1)
    print("wrote %d tables and %d text keys to %s" % (len(TABLES), len(TEXTS), ROOT))


if __name__ == "__main__":
    main()
