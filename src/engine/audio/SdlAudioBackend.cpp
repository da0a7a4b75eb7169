/*
 * Maps voice ids onto a fixed set of mixer channels. Play() loads or reuses a chunk, lets the
 * mixer pick a free channel and records the new id in voiceOf_. The other calls go through
 * Channel(), which turns an id back into a channel only while that record still matches, so calls
 * with an outdated id do nothing.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
constexpr int kVoiceShift = 8;  // voice = generation << 8 | channel
int ToMix(float v) {
    // Written as a negation so that NaN also gives 0. A volume of 0.5 gives 64 of 128.
    if (!(v > 0)) return 0;
    if (v >= 1) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::string& contentRoot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the successful init above, since no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->root_ = contentRoot;
    b->generation_.assign(kChannels, 0);
    b->voiceOf_.assign(kChannels, 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the chunks are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Load(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::filesystem::path rel(clip);
    // Empty or absolute names, and names with a ".." part, are never looked up on disk.
    bool safe = !clip.empty() && !rel.is_absolute();
    for (auto& part : rel) safe = safe && part != "..";
    if (safe) {
        std::error_code ec;
        // The bare name comes first, so a clip may carry its own extension. The first existing
        // file decides, even if it fails to load.
        for (const char* ext : {"", ".ogg", ".wav", ".mp3"}) {
            std::filesystem::path p = std::filesystem::path(root_) / rel;
            p += ext;
            if (std::filesystem::is_regular_file(p, ec)) {
                chunk = Mix_LoadWAV(p.string().c_str());
                if (!chunk) Log::Warning("Audio clip '" + clip + "' unreadable: " + Mix_GetError());
                break;
            }
        }
    }
    if (!chunk) Log::Warning("Audio clip '" + clip + "' not found; not played");
    // Failures are cached as null too, so a missing clip is searched for and logged once.
    chunks_[clip] = chunk;
    return chunk;
}

int SdlAudioBackend::Channel(int voice) const {
    if (voice <= 0) return -1;
    int ch = voice & ((1 << kVoiceShift) - 1);
    if (ch >= kChannels || voiceOf_[ch] != voice) return -1;
    return ch;
}

int SdlAudioBackend::Play(const std::string& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;
    // Set on each play, because a channel keeps the volume of its previous sound.
    Mix_Volume(ch, ToMix(volume));
    // The mask keeps 22 bits, so the shifted id fits a positive int. Generation 1 on channel 3
    // gives 1 * 256 + 3 = 259, and 259 & 255 gives back 3.
    int gen = ++generation_[ch] & 0x3FFFFF;
    int voice = (gen << kVoiceShift) | ch;
    voiceOf_[ch] = voice;
    return voice;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMix(volume));
}
void SdlAudioBackend::Pause(int voice) {
    if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
}
void SdlAudioBackend::Resume(int voice) {
    if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
}
void SdlAudioBackend::Stop(int voice) {
    if (int ch = Channel(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        voiceOf_[ch] = 0;
    }
}
bool SdlAudioBackend::IsPlaying(int voice) {
    int ch = Channel(voice);
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

}  // namespace engine
