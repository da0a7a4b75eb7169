/*
 * Finds a level of the scene by its position.
 */
#include "data/Scene.h"

#include "data/TableLookup.h"

namespace tovran {

LevelPtr Scene::GetLevelByOrder(int order) const {
    return TableLookup::At(levels, order, "Scene.levels");
}

}  // namespace tovran
