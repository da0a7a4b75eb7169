/*
 * Finds language pictures by scanning the sets in order and comparing keys exactly, passing over
 * null sets and entries.
 */
#include "data/ImageDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"

namespace tovran {

bool ImageDB::ContainsLangKey(const std::string& langKey) const {
    for (const auto& lang : langImageDatas)
        if (lang && lang->langKey == langKey) return true;
    return false;
}

std::string ImageDB::GetSpriteByKey(const std::string& langKey, const std::string& key) const {
    for (const auto& lang : langImageDatas) {
        if (!lang || lang->langKey != langKey) continue;
        for (const auto& image : lang->imageDatas)
            if (image && image->key == key) return image->sprite;
    }
    // A matching entry may itself hold an empty sprite, so an empty result does not prove the key
    // is absent.
    return {};
}

std::shared_ptr<ImageDB> ImageDB::LoadDB() {
    return TableLoader::Load<ImageDB>("ImageDB");
}

}  // namespace tovran
