#pragma once
// Pictures that differ by language (titles, banners with lettering). Not part
// of the registry's load; the screens that show them load it.
#include <memory>
#include <string>
#include <vector>

#include "data/LangImageData.h"

namespace tovran {

class ImageDB {
public:
    std::vector<LangImageDataPtr> langImageDatas;
    int keyCount = 0;

    bool ContainsLangKey(const std::string& langKey) const;
    // The picture of the first entry with that key, in the first picture set
    // of the language that has one; empty when none has.
    std::string GetSpriteByKey(const std::string& langKey, const std::string& key) const;

    static std::shared_ptr<ImageDB> LoadDB();
};
using ImageDBPtr = std::shared_ptr<ImageDB>;

}  // namespace tovran
