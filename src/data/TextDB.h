#pragma once
// The two tables of description placeholders.
#include <memory>
#include <vector>

#include "data/AttributeTextData.h"
#include "data/StateTextData.h"

namespace tovran {

class TextDB {
public:
    std::vector<AttributeTextDataPtr> attributeTextDatas;
    std::vector<StateTextDataPtr> stateTextDatas;

    static std::shared_ptr<TextDB> LoadDB();
};
using TextDBPtr = std::shared_ptr<TextDB>;

}  // namespace tovran
