#pragma once
// The scene's content registry: every table of authored content, gathered
// once per scene in a fixed order and kept by table type until the next scene
// change empties it. Tables are shared: a reader that keeps one past the
// scene (the language texts) keeps it alive, never dangling.
//
// A table is built once for each parsed document of the process and handed
// to every later scene: the rules read table records and work on copies of
// them, so one scene or run cannot leave its changes to the next. The table
// whose records carry a scene's own state (the dialogues' progress) is
// copied for each scene from the shared one instead, the first time the
// scene asks for it: most scenes never do.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace tovran {

class DataManager : public engine::Singleton<DataManager> {
public:
    // The registry of the current scene, loaded on first use; null when the
    // scene has no registry component.
    static DataManager* GetInstance();

    // Loads every table in order. A missing or faulty template is a content
    // fault: it is logged, the load stops there and false is returned.
    bool LoadDB();
    // Empties the registry (a scene change is starting).
    void Clear();

    // The table of type T; null (logged) when this scene has no such table.
    template <class T>
    std::shared_ptr<T> GetDB() const {
        const std::shared_ptr<void>* table = Find<T>();
        if (!table) {
            engine::Log::Error("no content table of type " + TypeName(typeid(T)) +
                               " in this scene");
            return nullptr;
        }
        return std::static_pointer_cast<T>(*table);
    }
    template <class T>
    bool HasDB() const {
        return Find<T>() != nullptr;
    }
    // The table of type T for a reader that only looks and keeps nothing of
    // it: the scene's own copy once made, else the shared table that copy is
    // to be made from, so that no copy is made for it. Null when the scene
    // has no such table.
    template <class T>
    std::shared_ptr<const T> PeekDB() const {
        const std::type_index type(typeid(T));
        if (auto it = DBs.find(type); it != DBs.end())
            return std::static_pointer_cast<const T>(it->second);
        for (const PendingCopy& pending : pendingCopies_)
            if (pending.type == type) return std::static_pointer_cast<const T>(pending.shared);
        return nullptr;
    }

    bool IsLoaded() const { return loaded_; }
    // True after a load that stopped on a content fault; the scene must not start.
    bool HasContentFault() const { return contentFault_; }
    // Template names in the order they were loaded.
    const std::vector<std::string>& LoadedTemplates() const { return loadedTemplates_; }

    // The content folder (holding tables/ and texts/).
    static void SetContentDir(const std::filesystem::path& dir);
    static const std::filesystem::path& ContentDir();

    // Tables whose records belong to other parts of the game (achievements,
    // score, hotkeys) are loaded at their place in the order by the loader
    // their owner provides. Until one is provided the step is skipped; a null
    // loader withdraws it.
    template <class T>
    static void ProvideTable(const std::string& templateName,
                             std::function<std::shared_ptr<T>()> load) {
        if (!load) {
            Providers().erase(templateName);
            return;
        }
        Providers().insert_or_assign(
            templateName, Provider{std::type_index(typeid(T)),
                                   [load] { return std::static_pointer_cast<void>(load()); }});
    }

    // The table of that template built by `load`, or the one built before
    // from the same parsed document. Null (logged) when the document cannot
    // be read or the load fails; a failure is not kept, so the next scene
    // tries again and reports it again. For the loaders of other parts too,
    // when what they load is read and copied, never changed.
    template <class T, class Load>
    static std::shared_ptr<T> Shared(const std::string& templateName, Load load) {
        return std::static_pointer_cast<T>(
            SharedTable(templateName, std::type_index(typeid(T)),
                        [&load] { return std::static_pointer_cast<void>(load()); }));
    }

    // A readable name of a table type, for log lines.
    static std::string TypeName(const std::type_info& type);

    // The card table's template name for a character class value: "ItemDB"
    // followed by the value's name, or by its digits when it has none.
    static std::string CardTableName(int characterType);

private:
    struct Provider {
        std::type_index type;
        std::function<std::shared_ptr<void>()> load;
    };
    static std::unordered_map<std::string, Provider>& Providers();
    static std::shared_ptr<void> SharedTable(const std::string& templateName, std::type_index type,
                                             const std::function<std::shared_ptr<void>()>& load);

    template <class T>
    bool Add(const std::string& templateName, std::shared_ptr<T> table) {
        return AddTable(templateName, std::type_index(typeid(T)), std::move(table));
    }
    bool AddTable(const std::string& templateName, std::type_index type,
                  std::shared_ptr<void> table);
    // Registers the scene's own copy of `shared` (T::Copy), made when the
    // scene first asks for T. The copy is of the table as this load found it.
    template <class T>
    bool AddOwnCopy(const std::string& templateName, std::shared_ptr<T> shared) {
        return AddCopied(
            templateName, std::type_index(typeid(T)), std::move(shared), [](const void* table) {
                return std::static_pointer_cast<void>(static_cast<const T*>(table)->Copy());
            });
    }
    using CopyTable = std::shared_ptr<void> (*)(const void* shared);
    bool AddCopied(const std::string& templateName, std::type_index type,
                   std::shared_ptr<void> shared, CopyTable copy);
    bool Holds(std::type_index type) const;
    // The registry's entry for the copy of that type still to be made, made
    // now; null when there is none.
    const std::shared_ptr<void>* MakeOwnCopy(std::type_index type) const;
    bool LoadProvided(const std::string& templateName);
    bool Fault(const std::string& templateName);

    // The registry's entry for T, or null. The rules ask for tables many
    // times a turn; hashing a type's name each time showed in profiles, so
    // each thread keeps the last answer per type for as long as no registry
    // changes (every change takes a new number from a process-wide count, so
    // a later registry at the same address never matches an old answer).
    template <class T>
    const std::shared_ptr<void>* Find() const {
        struct Last {
            const DataManager* registry = nullptr;
            uint64_t version = 0;
            const std::shared_ptr<void>* table = nullptr;
        };
        thread_local Last last;
        if (last.registry == this && last.version == version_) return last.table;
        auto it = DBs.find(std::type_index(typeid(T)));
        const std::shared_ptr<void>* table = nullptr;
        if (it != DBs.end())
            table = &it->second;
        else if (!pendingCopies_.empty())
            table = MakeOwnCopy(std::type_index(typeid(T)));
        last = {this, version_, table};
        return last.table;
    }
    static uint64_t NextVersion();

    struct PendingCopy {
        std::type_index type;
        std::shared_ptr<void> shared;
        CopyTable copy;
    };

    // A copy made on first use joins the tables as if it had been there from
    // the load: to a reader it always was, hence mutable.
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> DBs;
    mutable std::vector<PendingCopy> pendingCopies_;
    // Changes whenever DBs does; unique across the process's registries.
    mutable uint64_t version_ = NextVersion();
    std::vector<std::string> loadedTemplates_;
    bool loaded_ = false;
    bool loadAttempted_ = false;
    bool contentFault_ = false;
};

}  // namespace tovran
