#pragma once
// A running engine (so the end-of-frame flush happens as in the game) whose
// save files live in a private temporary folder, removed afterwards, with
// helpers that look at the files on disk without going through the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "battle/BattleServices.h"
#include "battle/GameServices.h"
#include "bridge/EventManager.h"
#include "data/DataHooks.h"
#include "data/RecordServices.h"
#include "engine/storage/SaveFileFormat.h"
#include "engine/storage/SaveFiles.h"
#include "run/RunServices.h"
#include "run/SaveManager.h"
#include "support/EngineFixture.h"

namespace tovran::test {

class SaveTestFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SaveFiles::Reset();
        engine::SaveFiles::SetFailureInjector(nullptr);
        engine::SaveFiles::SetDirectory(dataDir());
        std::filesystem::create_directories(dataDir());
        DataHooks::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::SaveFiles::Reset();
        engine::SaveFiles::SetDirectory({});
        DataHooks::Reset();
    }

    // What a run world starts from: no handler or seam left over from another test, texts shown
    // as their keys, and the save store answering the registry's questions.
    void ResetRunSeams() {
        EventManager::ResetAll();
        GameServices::Reset();
        BattleServices::Reset();
        RunServices::Reset();
        RecordServices::Hooks records;
        records.getText = [](const std::string& key) { return key; };
        RecordServices::Install(records);
        SaveManager::InstallDataHooks();
    }

    // Lets go of every handler and seam a run world installed.
    static void ClearRunSeams() {
        EventManager::ResetAll();
        GameServices::Reset();
        BattleServices::Reset();
        RunServices::Reset();
        RecordServices::Reset();
    }

    std::filesystem::path File(const std::string& name) const { return dataDir() / name; }
    bool OnDisk(const std::string& name) const { return std::filesystem::exists(File(name)); }

    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The entries of a file as it is on disk (not ok when missing or damaged).
    engine::SaveFileFormat::Decoded Decode(const std::string& name) const {
        if (!OnDisk(name)) return {};
        return engine::SaveFileFormat::Decode(ReadBytes(name));
    }
    // Forgets the in-memory copies, as a restart of the game would.
    static void Restart() { engine::SaveFiles::Reset(); }
};

}  // namespace tovran::test
