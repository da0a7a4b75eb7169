#include "data/DataManager.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <utility>

#include "data/BackPackDB.h"
#include "data/BuffDB.h"
#include "data/CustomDB.h"
#include "data/DataHooks.h"
#include "data/DialogDB.h"
#include "data/DifficultyDB.h"
#include "data/EffectDB.h"
#include "data/Enums.h"
#include "data/HelperDB.h"
#include "data/InteractObjectDB.h"
#include "data/ItemDB.h"
#include "data/LanguageDB.h"
#include "data/SceneDB.h"
#include "data/ShopDB.h"
#include "data/SkillDB.h"
#include "data/TableLoader.h"
#include "data/TextDB.h"
#include "data/UnitDB.h"

namespace tovran {
namespace {

std::filesystem::path DefaultContentDir() {
#ifdef TOVRAN_CONTENT_DIR
    return std::filesystem::path(TOVRAN_CONTENT_DIR);
#else
    // content/ beside the program.
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n > 0) {
        buffer[n] = '\0';
        return std::filesystem::path(buffer).parent_path() / "content";
    }
    return std::filesystem::path("content");
#endif
}

std::filesystem::path& ContentDirSetting() {
    static std::filesystem::path dir = DefaultContentDir();
    return dir;
}

// A little over the tables a scene loads.
constexpr size_t kTablesPerScene = 24;

}  // namespace

uint64_t DataManager::NextVersion() {
    static std::atomic<uint64_t> count{0};
    return ++count;
}

DataManager* DataManager::GetInstance() {
    DataManager* registry = Singleton<DataManager>::GetInstance();
    if (registry && !registry->loadAttempted_) registry->LoadDB();
    return registry;
}

void DataManager::SetContentDir(const std::filesystem::path& dir) {
    ContentDirSetting() = dir;
}

const std::filesystem::path& DataManager::ContentDir() {
    return ContentDirSetting();
}

std::unordered_map<std::string, DataManager::Provider>& DataManager::Providers() {
    static std::unordered_map<std::string, Provider> providers;
    return providers;
}

std::string DataManager::TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

std::string DataManager::CardTableName(int characterType) {
    const std::string_view name = EnumName(static_cast<CharacterClassType>(characterType));
    return "ItemDB" + (name.empty() ? std::to_string(characterType) : std::string(name));
}

bool DataManager::Holds(std::type_index type) const {
    if (DBs.count(type)) return true;
    for (const PendingCopy& pending : pendingCopies_)
        if (pending.type == type) return true;
    return false;
}

bool DataManager::AddTable(const std::string& templateName, std::type_index type,
                           std::shared_ptr<void> table) {
    if (!table) return Fault(templateName);
    // One look-up of the type both finds an earlier table and files this one.
    const bool pending = std::any_of(pendingCopies_.begin(), pendingCopies_.end(),
                                     [type](const PendingCopy& p) { return p.type == type; });
    if (pending || !DBs.try_emplace(type, std::move(table)).second) {
        engine::Log::Error("content registry: table of template \"" + templateName +
                           "\" is already registered");
        return Fault(templateName);
    }
    version_ = NextVersion();
    loadedTemplates_.push_back(templateName);
    return true;
}

bool DataManager::AddCopied(const std::string& templateName, std::type_index type,
                            std::shared_ptr<void> shared, CopyTable copy) {
    if (!shared) return Fault(templateName);
    if (Holds(type)) {
        engine::Log::Error("content registry: table of template \"" + templateName +
                           "\" is already registered");
        return Fault(templateName);
    }
    pendingCopies_.push_back(PendingCopy{type, std::move(shared), copy});
    version_ = NextVersion();
    loadedTemplates_.push_back(templateName);
    return true;
}

const std::shared_ptr<void>* DataManager::MakeOwnCopy(std::type_index type) const {
    auto pending = std::find_if(pendingCopies_.begin(), pendingCopies_.end(),
                                [&](const PendingCopy& p) { return p.type == type; });
    if (pending == pendingCopies_.end()) return nullptr;
    const PendingCopy taken = std::move(*pending);
    pendingCopies_.erase(pending);
    auto it = DBs.emplace(type, taken.copy(taken.shared.get())).first;
    version_ = NextVersion();
    return &it->second;
}

bool DataManager::Fault(const std::string& templateName) {
    contentFault_ = true;
    engine::Log::Error("content fault: template \"" + templateName +
                       "\" could not be loaded; the scene's content load stops here");
    return false;
}

std::shared_ptr<void> DataManager::SharedTable(const std::string& templateName,
                                               std::type_index type,
                                               const std::function<std::shared_ptr<void>()>& load) {
    struct Built {
        std::string templateName;
        std::type_index type;
        std::shared_ptr<const Json> document;
        std::shared_ptr<void> table;
    };
    // Kept for the process and never destroyed: no record is dropped at exit
    // after the statics it may still reach.
    static auto* built = new std::vector<Built>();
    // Every scene load asks for its tables in the same order, so the search
    // starts with the table after the one asked for last.
    static size_t next = 0;
    std::shared_ptr<const Json> document = TableLoader::ReadDocument(templateName);
    if (!document) return nullptr;
    auto matches = [&](const Built& b) { return b.templateName == templateName && b.type == type; };
    size_t at = next;
    if (at >= built->size() || !matches((*built)[at])) {
        at = std::find_if(built->begin(), built->end(), matches) - built->begin();
        if (at == built->size()) built->push_back(Built{templateName, type, nullptr, nullptr});
    }
    next = at + 1;
    // The document is read anew only when its file changed: the same
    // document gives the same table.
    if ((*built)[at].table && (*built)[at].document == document) return (*built)[at].table;
    std::shared_ptr<void> table;
    {
        // Built from the document just read, without looking at its file again.
        const TableLoader::Holding held(templateName, document);
        table = load();
    }
    // Found again by its place: the load may have added tables of its own.
    Built& slot = (*built)[at];
    slot.document = table ? std::move(document) : nullptr;
    slot.table = table;
    return table;
}

bool DataManager::LoadProvided(const std::string& templateName) {
    auto it = Providers().find(templateName);
    if (it == Providers().end()) {
        // Asked at every scene load: the line is built only when taken.
        if (engine::Log::Wants(engine::LogLevel::Debug))
            engine::Log::Debug("content registry: no loader for \"" + templateName +
                               "\" yet; skipped");
        return true;
    }
    return AddTable(templateName, it->second.type, it->second.load());
}

bool DataManager::LoadDB() {
    loadAttempted_ = true;
    if (!DBs.empty() || !pendingCopies_.empty()) {
        engine::Log::Error("content registry: LoadDB on a filled registry refused");
        return false;
    }
    contentFault_ = false;
    loaded_ = false;
    loadedTemplates_.clear();
    // Room for every table of a scene up front: filling the registry then
    // never regrows it.
    DBs.reserve(kTablesPerScene);
    loadedTemplates_.reserve(kTablesPerScene);

    // The template names are made once: every scene load names each table
    // twice, to read it and to file it.
    struct Names {
        std::string buff = "BuffDB", achieve = "AchieveDB", backPack = "BackPackDB",
                    scene = "SceneDB", interactObject = "InteractObjectDB", dialog = "DialogDB",
                    language = "LanguageDB", shop = "ShopDB", skill = "SkillDB", text = "TextDB",
                    unit = "UnitDB", item = "ItemDB", effect = "EffectDB", helper = "HelperDB",
                    score = "ScoreDB", difficulty = "DifficultyDB", custom = "CustomDB",
                    hotkey = "HotkeyDB";
    };
    static const Names* names = new Names();
    const Names& n = *names;
    bool ok = Add(n.buff, Shared<BuffDB>(n.buff, &BuffDB::LoadDB)) && LoadProvided(n.achieve) &&
              Add(n.backPack, Shared<BackPackDB>(n.backPack, &BackPackDB::LoadDB)) &&
              Add(n.scene, Shared<SceneDB>(n.scene, &SceneDB::LoadDB)) &&
              Add(n.interactObject,
                  Shared<InteractObjectDB>(n.interactObject, &InteractObjectDB::LoadDB)) &&
              // The dialogues' states change as a scene plays: each scene
              // has its own copy.
              AddOwnCopy(n.dialog, Shared<DialogDB>(n.dialog, &DialogDB::LoadDB)) &&
              Add(n.language, Shared<LanguageDB>(n.language, &LanguageDB::LoadDB)) &&
              Add(n.shop, Shared<ShopDB>(n.shop, &ShopDB::LoadDB)) &&
              Add(n.skill, Shared<SkillDB>(n.skill, &SkillDB::LoadDB)) &&
              Add(n.text, Shared<TextDB>(n.text, &TextDB::LoadDB)) &&
              Add(n.unit, Shared<UnitDB>(n.unit, &UnitDB::LoadDB));
    // The card table follows the chosen character, read from the settings at
    // every scene load.
    auto cards = [](const std::string& name) {
        return Shared<ItemDB>(name, [&name] { return ItemDB::LoadDB(name); });
    };
    if (ok) {
        if (DataHooks::IsMainScene()) {
            ok = Add(n.item, cards(n.item));
        } else {
            const std::string cardTable =
                CardTableName(DataHooks::LoadSettingInt("TOVRAN_CharacterType", -1));
            ok = Add(n.effect, Shared<EffectDB>(n.effect, &EffectDB::LoadDB)) &&
                 Add(cardTable, cards(cardTable));
        }
    }
    ok = ok && Add(n.helper, Shared<HelperDB>(n.helper, &HelperDB::LoadDB)) &&
         LoadProvided(n.score) &&
         Add(n.difficulty, Shared<DifficultyDB>(n.difficulty, &DifficultyDB::LoadDB)) &&
         Add(n.custom, Shared<CustomDB>(n.custom, &CustomDB::LoadDB)) && LoadProvided(n.hotkey);
    loaded_ = ok;
    return ok;
}

void DataManager::Clear() {
    DBs.clear();
    pendingCopies_.clear();
    version_ = NextVersion();
    loadedTemplates_.clear();
    loaded_ = false;
    loadAttempted_ = false;
    contentFault_ = false;
}

}  // namespace tovran
