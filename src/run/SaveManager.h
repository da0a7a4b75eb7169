#pragma once
// The game's gateway to its save files. Values are kept by key in five logical
// files, "Settings", "Game", "SaveKey", "Achieve" and "Score", stored as
// "Settings.bc" and so on; callers name the logical file and the suffix is
// added here. Every file this store creates starts with the string "new"
// under the key "new". SaveKeys lists every key with its file and default.
//
// Reads give the caller's default when the file or the key is missing; writes
// change the in-memory copy at once (later reads see them) and the engine
// writes the file out at the end of the frame. The save-file library keeps
// the in-memory copies, replaces each file atomically, keeps the previous
// good version as its backup, and repairs a damaged file from that backup
// when it is first read; this layer never deletes a damaged file itself.
//
// Every operation is static: code that runs before any scene exists (the
// leaderboard client, the content registry's settings) uses the store too.
// The component is the scene's handle on it; creating one installs the store
// as the settings source of the data layer.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Singleton.h"
#include "run/SaveKeys.h"

namespace tovran {

class SaveManager : public engine::Singleton<SaveManager> {
public:
    static constexpr const char* kSuffix = ".bc";

    void Awake() override;

    static int32_t GetInt(const std::string& key, int32_t defaultValue, const std::string& file);
    static float GetFloat(const std::string& key, float defaultValue, const std::string& file);
    static std::string GetString(const std::string& key, const std::string& defaultValue,
                                 const std::string& file);
    static void SetInt(const std::string& key, int32_t value, const std::string& file);
    static void SetFloat(const std::string& key, float value, const std::string& file);
    static void SetString(const std::string& key, std::string value, const std::string& file);

    // The keys of SaveKeys, with their own file and default.
    static int32_t Get(const IntKey& key) { return GetInt(key.name, key.defaultValue, key.file); }
    static bool Get(const FlagKey& key) {
        return GetInt(key.name, key.defaultValue ? 1 : 0, key.file) > 0;
    }
    static float Get(const FloatKey& key) { return GetFloat(key.name, key.defaultValue, key.file); }
    static std::string Get(const StringKey& key) {
        return GetString(key.name, key.defaultValue, key.file);
    }
    // The stored text shared with the store instead of copied: the records
    // read back at a scene load and the checks of what was saved are texts of
    // thousands of characters. It stays as it is when the key is written again.
    static std::shared_ptr<const std::string> GetShared(const StringKey& key);
    static void Set(const IntKey& key, int32_t value) { SetInt(key.name, value, key.file); }
    static void Set(const FlagKey& key, bool on) { SetInt(key.name, on ? 1 : 0, key.file); }
    static void Set(const FloatKey& key, float value) { SetFloat(key.name, value, key.file); }
    static void Set(const StringKey& key, std::string value) {
        SetString(key.name, std::move(value), key.file);
    }
    template <class K>
    static void Delete(const K& key) {
        DeleteKey(key.name, key.file);
    }

    static void DeleteKey(const std::string& key, const std::string& file);
    // Removes the file (and its backup) from storage and memory, unsaved
    // writes included; its next use starts a new file. Writes made to the other
    // files before the call reach storage first, so a crash cannot keep the
    // deletion and lose what was written to replace the file's contents (the
    // history entry of a run written just before the run's files go).
    static void DeleteFile(const std::string& file);

    // Whether the file holds the key. Reading the file for the first time
    // repairs it when it is damaged (from its backup, else it reads as empty).
    // A file that does not exist is not created.
    static bool IsKeyExists(const std::string& key, const std::string& file);

    // Copies every save file of the data folder ("*.bc") to its backup, after
    // reading it once (which repairs a damaged one first). Nothing in the game
    // calls it; it is there for tools and support.
    static void BackupAll();

    // The stored name of a logical file: "Settings" -> "Settings.bc".
    static std::string FullName(const std::string& file) { return file + kSuffix; }

    // Points the data layer's settings (language, character type) at the
    // "Settings" file.
    static void InstallDataHooks();

private:
    // Gives a file that is new, or that came back empty after damage, its
    // "new" key before the first write.
    static void PrepareFile(const std::string& fullName);
    // Makes sure the running engine writes dirty files at the end of its frames.
    static void EnsureFlushHook();
};

}  // namespace tovran
