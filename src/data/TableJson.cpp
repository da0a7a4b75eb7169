/*
 * Fills the in-memory content tables from parsed JSON, with one overload per record or table. Each
 * reader wraps the JSON value and the caller's path in a JsonObject, names its fields in one chain
 * and ends it with Done(). Need marks a field that must be present, Get one that may be left out,
 * and the type of the target member selects how the value is read. Nothing here resets out, so an
 * omitted field keeps what out already held; pass a freshly constructed object. The quoted names
 * are the data format, so renaming one means changing the tables too.
 */
#include "data/TableJson.h"

namespace tovran {

// Components are optional one by one: {"y": 2} on a fresh vector changes y and leaves x and z at
// their defaults.
void ReadJson(const Json& j, JsonPath& path, engine::Vec3& out) {
    JsonObject o(j, path);
    o.Get("x", out.x).Get("y", out.y).Get("z", out.z).Done();
}

// textType is stored as a number, so a card title style carries 14. Renumbering TextType would
// change the meaning of existing tables.
void ReadJson(const Json& j, JsonPath& path, TextData& out) {
    JsonObject o(j, path);
    o.Get("textType", out.textType)
        .Get("special", out.special)
        .Get("font", out.font)
        .Get("fontSize", out.fontSize)
        .Get("lineSpacing", out.lineSpacing)
        .Get("color", out.color)
        .Done();
}

// Only key is required, since it also names the language's text asset. The order of textDatas
// matters: GetTextDataByType returns the first match, so of two rows with the same textType the
// later one is never found by it.
void ReadJson(const Json& j, JsonPath& path, SupportLanguage& out) {
    JsonObject o(j, path);
    o.Need("key", out.key)
        .Get("name", out.name)
        .Get("steamUIName", out.steamUIName)
        .Get("iosUIName", out.iosUIName)
        .Get("font", out.font)
        .Get("textDatas", out.textDatas)
        .Done();
}

// curLanguageKey may be absent, in which case the default held by out stays; the language list
// itself must be there.
void ReadJson(const Json& j, JsonPath& path, LanguageDB& out) {
    JsonObject o(j, path);
    o.Get("curLanguageKey", out.curLanguageKey).Need("language", out.language).Done();
}

void ReadJson(const Json& j, JsonPath& path, Level& out) {
    JsonObject o(j, path);
    o.Get("effects", out.effects).Done();
}

// A scene can be given in part, because no field is required. The ordinary levels and the boss
// level are separate fields, so adding to levels does not affect bossLevel.
void ReadJson(const Json& j, JsonPath& path, Scene& out) {
    JsonObject o(j, path);
    o.Get("name", out.name)
        .Get("ID", out.ID)
        .Get("backgroundName", out.backgroundName)
        .Get("backgroundVName", out.backgroundVName)
        .Get("levels", out.levels)
        .Get("bossLevel", out.bossLevel)
        .Get("maxCol", out.maxCol)
        .Get("normalAudioClips", out.normalAudioClips)
        .Get("bossAudioClips", out.bossAudioClips)
        .Done();
}

// The table carries selection and test settings beside its rows. Only scenes is required, so a
// table holding nothing else leaves currentSceneID, useTest and the boss indices at their
// defaults.
void ReadJson(const Json& j, JsonPath& path, SceneDB& out) {
    JsonObject o(j, path);
    o.Get("currentSceneID", out.currentSceneID)
        .Need("scenes", out.scenes)
        .Get("useTest", out.useTest)
        .Get("monsterPercent", out.monsterPercent)
        .Get("lastBossIndex", out.lastBossIndex)
        .Get("testBossIndex", out.testBossIndex)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, Shop& out) {
    JsonObject o(j, path);
    o.Get("shopName", out.shopName)
        .Get("ID", out.ID)
        .Get("shopState", out.shopState)
        .Get("cardEffects", out.cardEffects)
        .Get("equipEffects", out.equipEffects)
        .Done();
}

// Each price bound is read by itself. A table that gives normalCardCostMax but not
// normalCardCostMin pairs the new maximum with the default minimum, so set both when moving a
// price range.
void ReadJson(const Json& j, JsonPath& path, ShopDB& out) {
    JsonObject o(j, path);
    o.Need("shops", out.shops)
        .Get("normalCardCostMin", out.normalCardCostMin)
        .Get("normalCardCostMax", out.normalCardCostMax)
        .Get("advancedCardCostMin", out.advancedCardCostMin)
        .Get("advancedCardCostMax", out.advancedCardCostMax)
        .Get("rarelyCardCostMin", out.rarelyCardCostMin)
        .Get("rarelyCardCostMax", out.rarelyCardCostMax)
        .Get("normalEquipCostMin", out.normalEquipCostMin)
        .Get("normalEquipCostMax", out.normalEquipCostMax)
        .Get("advancedEquipCostMin", out.advancedEquipCostMin)
        .Get("advancedEquipCostMax", out.advancedEquipCostMax)
        .Get("rarelyEquipCostMin", out.rarelyEquipCostMin)
        .Get("rarelyEquipCostMax", out.rarelyEquipCostMax)
        .Get("cardCount", out.cardCount)
        .Get("equipCount", out.equipCount)
        .Get("shopCol", out.shopCol)
        .Get("removeCardScale", out.removeCardScale)
        .Get("cardLevelUpScale", out.cardLevelUpScale)
        .Done();
}

// Player and enemy effects are separate optional lists; leaving one out does not make it copy the
// other.
void ReadJson(const Json& j, JsonPath& path, Difficulty& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Get("name", out.name)
        .Get("desc", out.desc)
        .Get("level", out.level)
        .Get("playerEffects", out.playerEffects)
        .Get("enemyEffects", out.enemyEffects)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, DifficultyDB& out) {
    JsonObject o(j, path);
    o.Need("difficulties", out.difficulties).Done();
}

// The mutex lists are taken as written and not matched against other rows here. This lets a custom
// listed first name the ID of one that comes later in the same table and has not been read yet.
void ReadJson(const Json& j, JsonPath& path, Custom& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Get("name", out.name)
        .Get("desc", out.desc)
        .Get("customType", out.customType)
        .Get("mutexCustomIDs", out.mutexCustomIDs)
        .Get("mutexUnitIDs", out.mutexUnitIDs)
        .Get("allowChallenge", out.allowChallenge)
        .Get("playerEffects", out.playerEffects)
        .Get("enemyEffects", out.enemyEffects)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, CustomDB& out) {
    JsonObject o(j, path);
    o.Need("customs", out.customs).Done();
}

void ReadJson(const Json& j, JsonPath& path, BackPack& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID).Get("name", out.name).Get("effects", out.effects).Done();
}

// Only backPacks is required. The scales and flags belong to the table as a whole, not to a single
// backpack, so a change to one of them is not limited to one row.
void ReadJson(const Json& j, JsonPath& path, BackPackDB& out) {
    JsonObject o(j, path);
    o.Need("backPacks", out.backPacks)
        .Get("selectID", out.selectID)
        .Get("isShuffle", out.isShuffle)
        .Get("isLibraryReorder", out.isLibraryReorder)
        .Get("premiumCardScale", out.premiumCardScale)
        .Get("epicCardScale", out.epicCardScale)
        .Get("levelUpScale", out.levelUpScale)
        .Get("maxScaleLevel", out.maxScaleLevel)
        .Get("elitePremiumEquipScale", out.elitePremiumEquipScale)
        .Get("eliteEpicEquipScale", out.eliteEpicEquipScale)
        .Get("bossEpicEquipScale", out.bossEpicEquipScale)
        .Get("replaceEquipID", out.replaceEquipID)
        .Done();
}

// No field is required, not even ID, so a choice without conditions, results or hints is accepted
// and keeps the defaults for them.
void ReadJson(const Json& j, JsonPath& path, Choice& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Get("str", out.str)
        .Get("isFixed", out.isFixed)
        .Get("notSatisfiedHide", out.notSatisfiedHide)
        .Get("useSkillDesc", out.useSkillDesc)
        .Get("skillID", out.skillID)
        .Get("conditions", out.conditions)
        .Get("results", out.results)
        .Get("hints", out.hints)
        .Done();
}

// The random settings do not imply each other: {"randomCount": 2} sets the count but leaves
// isRandomShow and isRandomCount at their defaults.
void ReadJson(const Json& j, JsonPath& path, Content& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Get("triggerConditions", out.triggerConditions)
        .Get("str", out.str)
        .Get("icon", out.icon)
        .Get("isAutoPlay", out.isAutoPlay)
        .Get("autoplayDuration", out.autoplayDuration)
        .Get("isRandomShow", out.isRandomShow)
        .Get("isRandomCount", out.isRandomCount)
        .Get("randomCount", out.randomCount)
        .Get("choices", out.choices)
        .Done();
}

// Dialogs nest: contents sit inside a dialog and choices inside a content. Both triggerConditions
// and results occur at more than one of these levels, so check which record a field belongs to
// before moving it.
void ReadJson(const Json& j, JsonPath& path, Dialog& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Get("dialogType", out.dialogType)
        .Get("state", out.state)
        .Get("filter", out.filter)
        .Get("title", out.title)
        .Get("isRandom", out.isRandom)
        .Get("triggerConditions", out.triggerConditions)
        .Get("contents", out.contents)
        .Get("results", out.results)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, DialogDB& out) {
    JsonObject o(j, path);
    o.Need("dialogs", out.dialogs).Done();
}

void ReadJson(const Json& j, JsonPath& path, ObjectEvent& out) {
    JsonObject o(j, path);
    o.Get("name", out.name).Get("ID", out.ID).Get("trigger", out.trigger).Done();
}

void ReadJson(const Json& j, JsonPath& path, ObjectEventDB& out) {
    JsonObject o(j, path);
    o.Need("objectEvents", out.objectEvents).Done();
}

// interactName is required while ID is optional, so a row may lack an ID but not a name.
void ReadJson(const Json& j, JsonPath& path, InteractObjectRecord& out) {
    JsonObject o(j, path);
    o.Need("interactName", out.interactName)
        .Get("ID", out.ID)
        .Get("position", out.position)
        .Get("status", out.status)
        .Get("clickStatus", out.clickStatus)
        .Get("openEvent", out.openEvent)
        .Get("closeEvent", out.closeEvent)
        .Get("objectEvents", out.objectEvents)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, InteractObjectDB& out) {
    JsonObject o(j, path);
    o.Need("interactObjects", out.interactObjects).Done();
}

// Here effects is the table's main list and therefore required, unlike the optional field of the
// same name in Level and BackPack.
void ReadJson(const Json& j, JsonPath& path, HelperDB& out) {
    JsonObject o(j, path);
    o.Need("effects", out.effects).Done();
}

// effectActionType is required because its enum has no neutral value: 0 already means Summon. The
// identifier is spelled id in lower case, while other rows use ID, and JSON treats these as
// different names.
void ReadJson(const Json& j, JsonPath& path, VFXData& out) {
    JsonObject o(j, path);
    o.Get("id", out.id)
        .Get("effectName", out.effectName)
        .Need("effectActionType", out.effectActionType)
        .Get("layerType", out.layerType)
        .Get("delayTime", out.delayTime)
        .Get("impactParticle", out.impactParticle)
        .Get("projectileParticle", out.projectileParticle)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, EffectDB& out) {
    JsonObject o(j, path);
    o.Need("VFXDatas", out.VFXDatas).Done();
}

void ReadJson(const Json& j, JsonPath& path, BuffDB& out) {
    JsonObject o(j, path);
    o.Need("buffs", out.buffs).Done();
}

void ReadJson(const Json& j, JsonPath& path, SkillDB& out) {
    JsonObject o(j, path);
    o.Need("skills", out.skills).Done();
}

void ReadJson(const Json& j, JsonPath& path, ItemDB& out) {
    JsonObject o(j, path);
    o.Need("items", out.items).Get("isEnergyRestriction", out.isEnergyRestriction).Done();
}

void ReadJson(const Json& j, JsonPath& path, UnitDB& out) {
    JsonObject o(j, path);
    o.Need("units", out.units).Done();
}

// highColor and lowColor are read whatever haveColorChange says, so a row can carry both colours
// with the change switched off.
void ReadJson(const Json& j, JsonPath& path, AttributeTextData& out) {
    JsonObject o(j, path);
    o.Need("key", out.key)
        .Get("attributeType", out.attributeType)
        .Get("color", out.color)
        .Get("haveColorChange", out.haveColorChange)
        .Get("highColor", out.highColor)
        .Get("lowColor", out.lowColor)
        .Get("size", out.size)
        .Done();
}

// key is required and ID is not, the reverse of what the field order might suggest.
void ReadJson(const Json& j, JsonPath& path, StateTextData& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Need("key", out.key)
        .Get("state", out.state)
        .Get("color", out.color)
        .Get("size", out.size)
        .Get("desc", out.desc)
        .Get("isShow", out.isShow)
        .Done();
}

// Neither list is required, so an empty object is enough and leaves both lists as they were in
// out.
void ReadJson(const Json& j, JsonPath& path, TextDB& out) {
    JsonObject o(j, path);
    o.Get("attributeTextDatas", out.attributeTextDatas)
        .Get("stateTextDatas", out.stateTextDatas)
        .Done();
}

// A single flat record with no row list. Every field is optional, so a missing sprite entry keeps
// its default and does not stop the others from being read.
void ReadJson(const Json& j, JsonPath& path, CardLibrary& out) {
    JsonObject o(j, path);
    o.Get("cardAttackType", out.cardAttackType)
        .Get("cardCurseType", out.cardCurseType)
        .Get("cardSkillType", out.cardSkillType)
        .Get("cardRarityNormal", out.cardRarityNormal)
        .Get("cardRarityAdvance", out.cardRarityAdvance)
        .Get("cardRarityRare", out.cardRarityRare)
        .Get("unitEventSprite", out.unitEventSprite)
        .Get("unitEquipSprite", out.unitEquipSprite)
        .Get("unitAttackSprite", out.unitAttackSprite)
        .Get("unitShooterSprite", out.unitShooterSprite)
        .Get("unitHPSprite", out.unitHPSprite)
        .Get("unitIronWallSprite", out.unitIronWallSprite)
        .Get("unitRebirthSprite", out.unitRebirthSprite)
        .Get("unitAgileSprite", out.unitAgileSprite)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, ImageData& out) {
    JsonObject o(j, path);
    o.Need("key", out.key).Get("sprite", out.sprite).Done();
}

// A language entry may omit imageDatas, but without langKey nothing would tell which language it
// belongs to.
void ReadJson(const Json& j, JsonPath& path, LangImageData& out) {
    JsonObject o(j, path);
    o.Need("langKey", out.langKey).Get("imageDatas", out.imageDatas).Done();
}

// keyCount is taken from the data and not computed from langImageDatas, so update it by hand when
// the number of keys changes.
void ReadJson(const Json& j, JsonPath& path, ImageDB& out) {
    JsonObject o(j, path);
    o.Need("langImageDatas", out.langImageDatas).Get("keyCount", out.keyCount).Done();
}

}  // namespace tovran
