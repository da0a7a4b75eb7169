#pragma once
// Loads one content table: the JSON document tables/<name>.json of the content
// folder, read strictly into a new table object. A missing file, a malformed
// document or a bad field gives one error line naming the file, the record
// and the field, and a null table.
#include <filesystem>
#include <memory>
#include <string>

#include "data/JsonReader.h"
#include "engine/core/Log.h"

namespace tovran {

class TableLoader {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        std::shared_ptr<const Json> document = ReadDocument(name);
        if (!document) return nullptr;
        JsonPath path(FileLabel(name));
        try {
            auto table = std::make_shared<T>();
            ReadJson(*document, path, *table);
            return table;
        } catch (const ContentError& fault) {
            engine::Log::Error(fault.what());
        } catch (const std::exception& fault) {
            engine::Log::Error(path.file() + ": field " + path.Where() + ": " + fault.what());
        }
        return nullptr;
    }

    // The parsed document, or null (logged) when the file is missing,
    // unreadable or not well-formed JSON. Every scene loads the same tables,
    // so a parsed document is kept for the process and read again only when
    // the file's size or modification time has changed; the table objects
    // themselves are made anew for every scene, as the rules change them.
    static std::shared_ptr<const Json> ReadDocument(const std::string& name);

    // Whether the content files stay as they are for the rest of the process.
    // While set, a document found before for a name under the same content
    // folder is given again without looking at its file; a table not read
    // before is still read from its file, and a fault is still reported. For
    // a process that reads its content once and then plays many runs from it
    // (the simulator); the game leaves it unset, so it notices an edited file.
    static void SetFilesFixed(bool fixed);

    // While one lives, ReadDocument gives the document held for its name
    // without looking at the file again: a table built right after its
    // document was read is built from that very document.
    class Holding {
    public:
        Holding(const std::string& name, std::shared_ptr<const Json> document);
        ~Holding();
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

    private:
        std::string name_;
        std::shared_ptr<const Json> document_;
        const Holding* outer_;
        friend class TableLoader;
    };
    // "tables/<name>.json", as log lines name it.
    static std::string FileLabel(const std::string& name);
    static std::filesystem::path FilePath(const std::string& name);
};

}  // namespace tovran
