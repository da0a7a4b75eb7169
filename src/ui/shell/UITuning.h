#pragma once
// The tuning values of one object template (sizes, speeds, offsets, pictures,
// colours), read from content/ui/<Template>.json so a designer can change the
// look without a rebuild. Reading is strict but never fatal: a missing file, a
// malformed document, a missing field, a value of the wrong type and a field
// nobody reads each give one log line naming the file and the field, and the
// value keeps the default the code gave it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tovran {

class UITuning {
public:
    // The file of the template, under Directory().
    static UITuning Load(const std::string& templateName);
    // Where the tuning files are; content/ui of the game's content by default.
    static std::filesystem::path Directory();
    static void SetDirectory(std::filesystem::path dir);
    // A tuning record (a struct that reads itself with Read(UITuning&)) from
    // the template's file.
    template <class T>
    static std::shared_ptr<const T> LoadRecord(const std::string& templateName) {
        auto record = std::make_shared<T>();
        UITuning file = Load(templateName);
        record->Read(file);
        return record;
    }

    UITuning(std::string file, nlohmann::json document);

    void Read(const char* field, float& out);
    void Read(const char* field, int& out);
    void Read(const char* field, bool& out);
    void Read(const char* field, std::string& out);
    // [x, y] and [x, y, z].
    void Read(const char* field, engine::Vec2& out);
    void Read(const char* field, engine::Vec3& out);
    // "#RRGGBB" or "#RRGGBBAA".
    void Read(const char* field, engine::Color& out);
    void Read(const char* field, std::vector<float>& out);
    void Read(const char* field, std::vector<std::string>& out);
    // One log line for every field of the file that nothing read.
    void Done();

    // Log lines written so far (a clean file has none).
    int faults() const { return faults_; }
    const std::string& file() const { return file_; }

private:
    const nlohmann::json* Find(const char* field);
    void Fault(const char* field, const std::string& what);

    std::string file_;
    nlohmann::json document_;
    bool usable_ = false;
    std::vector<std::string> read_;
    int faults_ = 0;
};

}  // namespace tovran
