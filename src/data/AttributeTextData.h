#pragma once
// A placeholder that shows an attribute's value, coloured against its basic value.
#include <memory>
#include <string>

#include "data/AttributeType.h"

namespace tovran {

class AttributeTextData {
public:
    std::string key;  // the placeholder, braces included
    AttributeType attributeType = AttributeType::Damage;
    std::string color;  // hexadecimal, without "#"
    bool haveColorChange = false;
    std::string highColor;
    std::string lowColor;
    std::string size;
};
using AttributeTextDataPtr = std::shared_ptr<AttributeTextData>;

}  // namespace tovran
