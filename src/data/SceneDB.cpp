/*
 * Finds scenes by identifier or position, lists their names for display and loads the table.
 */
#include "data/SceneDB.h"

#include "data/LanguageManager.h"
#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

ScenePtr SceneDB::GetSceneByID(int ID) const {
    return TableLookup::First(scenes, &Scene::ID, ID);
}

// An absent identifier gives 0, the same answer as the first scene's.
int SceneDB::GetIndexByID(int ID) const {
    return TableLookup::IndexOf(scenes, &Scene::ID, ID, 0);
}

std::vector<std::string> SceneDB::GetSceneNames() const {
    std::vector<std::string> names;
    // An empty slot still adds its number, so names keep the positions of scenes: a null second
    // scene gives "2".
    for (size_t i = 0; i < scenes.size(); ++i)
        names.push_back(std::to_string(i + 1) +
                        (scenes[i] ? LanguageManager::GetValue(scenes[i]->name) : std::string()));
    return names;
}

ScenePtr SceneDB::GetSceneByOrder(int index) const {
    return TableLookup::At(scenes, index, "SceneDB.scenes");
}

std::shared_ptr<SceneDB> SceneDB::LoadDB() {
    return TableLoader::Load<SceneDB>("SceneDB");
}

}  // namespace tovran
