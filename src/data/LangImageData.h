#pragma once
// The pictures of one language.
#include <memory>
#include <string>
#include <vector>

#include "data/ImageData.h"

namespace tovran {

class LangImageData {
public:
    std::string langKey;
    std::vector<ImageDataPtr> imageDatas;
};
using LangImageDataPtr = std::shared_ptr<LangImageData>;

}  // namespace tovran
