#pragma once
// One picture of a language, by key.
#include <memory>
#include <string>

namespace tovran {

class ImageData {
public:
    std::string key;
    std::string sprite;  // picture name
};
using ImageDataPtr = std::shared_ptr<ImageData>;

}  // namespace tovran
