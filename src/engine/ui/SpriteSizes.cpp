/*
 * Forwards size lookups to one replaceable provider, and answers zero while none is set.
 */
#include "engine/ui/SpriteSizes.h"

namespace engine {

namespace {
SpriteSizes::Provider& P() {
    static SpriteSizes::Provider p;
    return p;
}
}  // namespace

void SpriteSizes::SetProvider(Provider provider) {
    P() = std::move(provider);
}
Vec2 SpriteSizes::Get(const std::string& name) {
    return P() ? P()(name) : Vec2{0, 0};
}

}  // namespace engine
