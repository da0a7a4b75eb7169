#pragma once
// A fresh folder per test for the save files, removed afterwards, plus small
// helpers to look at the files on disk without going through SaveFiles.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/SaveFileFormat.h"
#include "engine/storage/SaveFiles.h"

namespace storage_test {

namespace fs = std::filesystem;

inline fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "tovran-save-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "mkdtemp failed";
    return made ? fs::path(made) : fs::path();
}

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Decodes a file on disk; not ok when missing or damaged.
inline engine::SaveFileFormat::Decoded DecodeOnDisk(const fs::path& path) {
    if (!fs::exists(path)) return {};
    return engine::SaveFileFormat::Decode(ReadBytes(path));
}

class SaveDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir();
        engine::SaveFiles::SetFailureInjector(nullptr);
        engine::SaveFiles::SetDirectory(dir_);
    }
    void TearDown() override {
        engine::SaveFiles::SetFailureInjector(nullptr);
        engine::SaveFiles::Reset();
        engine::SaveFiles::SetDirectory({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path File(const std::string& name) const { return dir_ / name; }
    fs::path BackupOf(const std::string& name) const { return dir_ / (name + ".bak"); }

    fs::path dir_;
};

}  // namespace storage_test
