#pragma once
// Engine tests that draw: no display is needed (SDL's dummy video and audio
// drivers), the interface state starts clean, and content comes from the
// repository's content folder.
#include <cstdlib>

#include "engine/ui/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/FontSettings.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"

namespace tovran::test {

class SdlFixture : public EngineFixture {
protected:
    void SetUp() override {
        // The dummy driver: no display and no GL stack behind it.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::Application::Reset();
        engine::FontSettings::Reset();
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        EngineFixture::TearDown();
        engine::FontMetrics::Install(nullptr);
        engine::Input::Reset();
        engine::Screen::Reset();
    }
};

}  // namespace tovran::test
