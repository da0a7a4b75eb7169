#include "run/SaveManager.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "data/DataHooks.h"
#include "engine/core/Engine.h"
#include "engine/storage/SaveFiles.h"

namespace tovran {
namespace {

// Alive while the flush hook we gave the running engine is: the hook holds the
// other reference, and the engine drops its hooks when it is destroyed. An
// engine address can be reused by the next engine, a token cannot.
std::weak_ptr<int>& FlushHookToken() {
    static std::weak_ptr<int> token;
    return token;
}

}  // namespace

void SaveManager::Awake() {
    Singleton<SaveManager>::Awake();
    EnsureFlushHook();
    InstallDataHooks();
}

void SaveManager::EnsureFlushHook() {
    if (!FlushHookToken().expired()) return;
    engine::Engine* running = engine::Engine::Current();
    if (!running) return;
    auto token = std::make_shared<int>(0);
    running->AddHook(engine::FramePhase::Flush, [token] { engine::SaveFiles::Flush(); });
    FlushHookToken() = token;
}

void SaveManager::InstallDataHooks() {
    DataHooks::SetSettings(
        [](const std::string& key, int fallback) {
            return GetInt(key, fallback, SaveKeys::kSettings);
        },
        [](const std::string& key, int value) { SetInt(key, value, SaveKeys::kSettings); },
        [](const std::string& key, const std::string& fallback) {
            return GetString(key, fallback, SaveKeys::kSettings);
        },
        [](const std::string& key, const std::string& value) {
            SetString(key, value, SaveKeys::kSettings);
        });
}

int32_t SaveManager::GetInt(const std::string& key, int32_t defaultValue, const std::string& file) {
    return engine::SaveFiles::GetInt(FullName(file), key, defaultValue);
}

float SaveManager::GetFloat(const std::string& key, float defaultValue, const std::string& file) {
    return engine::SaveFiles::GetFloat(FullName(file), key, defaultValue);
}

std::string SaveManager::GetString(const std::string& key, const std::string& defaultValue,
                                   const std::string& file) {
    return engine::SaveFiles::GetString(FullName(file), key, defaultValue);
}

std::shared_ptr<const std::string> SaveManager::GetShared(const StringKey& key) {
    std::shared_ptr<const std::string> text =
        engine::SaveFiles::GetSharedString(FullName(key.file), key.name);
    return text ? text : std::make_shared<const std::string>(key.defaultValue);
}

void SaveManager::SetInt(const std::string& key, int32_t value, const std::string& file) {
    const std::string fullName = FullName(file);
    PrepareFile(fullName);
    engine::SaveFiles::SetInt(fullName, key, value);
}

void SaveManager::SetFloat(const std::string& key, float value, const std::string& file) {
    const std::string fullName = FullName(file);
    PrepareFile(fullName);
    engine::SaveFiles::SetFloat(fullName, key, value);
}

void SaveManager::SetString(const std::string& key, std::string value, const std::string& file) {
    const std::string fullName = FullName(file);
    PrepareFile(fullName);
    engine::SaveFiles::SetString(fullName, key, std::move(value));
}

void SaveManager::DeleteKey(const std::string& key, const std::string& file) {
    EnsureFlushHook();
    engine::SaveFiles::DeleteKey(FullName(file), key);
}

void SaveManager::DeleteFile(const std::string& file) {
    engine::SaveFiles::Flush();
    engine::SaveFiles::DeleteFile(FullName(file));
}

bool SaveManager::IsKeyExists(const std::string& key, const std::string& file) {
    const std::string fullName = FullName(file);
    if (!engine::SaveFiles::FileExists(fullName)) return false;
    return engine::SaveFiles::HasKey(fullName, key);
}

void SaveManager::BackupAll() {
    const std::filesystem::path directory = engine::SaveFiles::Directory();
    for (const std::string& name : engine::SaveFiles::ListFiles()) {
        if (name.find(kSuffix) == std::string::npos) continue;
        // Reading it repairs a damaged file from its backup before the backup
        // is replaced by it.
        engine::SaveFiles::HasKey(name, "");
        // A file that has only unsaved writes has nothing on disk to copy yet.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(directory / name, ec)) continue;
        engine::SaveFiles::Backup(name);
    }
}

void SaveManager::PrepareFile(const std::string& fullName) {
    EnsureFlushHook();
    // A file that holds any key has been given its "new" key already, or is
    // one this store did not create: only an empty file is given it.
    if (!engine::SaveFiles::HasKeys(fullName))
        engine::SaveFiles::SetString(fullName, SaveKeys::New.name, SaveKeys::New.defaultValue);
}

}  // namespace tovran
