/*
 * Draws random numbers either from repeatable streams, one per seed key, or from the operating
 * system. A stream is a hash seeded with root seed plus key and a count of draws made, so key and
 * count are enough to save it and SetRandomSeed can resume it exactly. RandomRange0 picks the
 * source and creates a stream on its first draw. Streams depend on the root seed, so each method
 * that changes the seed also drops them.
 */
#include "data/RandomManager.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>

#include "data/DataHooks.h"
#include "engine/core/Log.h"

namespace tovran {
namespace {

constexpr int kMusicKey = static_cast<int>(SeedKey::Music);
constexpr int kSkillFireEffectKey = static_cast<int>(SeedKey::SkillFireEffect);
constexpr int kMoveCardKey = static_cast<int>(SeedKey::MoveCard);

// Four bytes from the operating system's cryptographic generator.
uint32_t SecureWord() {
    uint32_t word = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&word);
    size_t got = 0;
#ifdef __EMSCRIPTEN__
    // In the browser: its crypto.getRandomValues.
    if (getentropy(bytes, sizeof(word)) == 0) got = sizeof(word);
#else
    while (got < sizeof(word)) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from what it has. Any other failure leaves it for the device source below.
        ssize_t n = getrandom(bytes + got, sizeof(word) - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
#endif
    if (got == sizeof(word)) return word;
    // No getrandom (very old kernels): the library's device source.
    static std::random_device device;
    return static_cast<uint32_t>(device());
}

}  // namespace

RandomManager* RandomManager::GetInstance() {
    if (RandomManager* found = Singleton<RandomManager>::GetInstance()) return found;
    // Callers must expect null here; ListRandomUtility, for one, then draws with
    // CreateRandomNumber.
    if (!engine::Scenes::Current()) return nullptr;  // no engine running
    engine::GameObject* holder = engine::GameObject::Create("RandomManager");
    if (!holder) return nullptr;
    engine::Scenes::DontDestroyOnLoad(holder);
    RandomManager* made = holder->AddComponent<RandomManager>();
    if (Singleton<RandomManager>::GetInstance() != made) {
        // Awake did not run yet (inactive parent): record it by lookup.
        return Singleton<RandomManager>::GetInstance();
    }
    return made;
}

void RandomManager::Awake() {
    if (HasInstance() && Singleton<RandomManager>::GetInstance() != this) {
        // A second manager: the first one keeps the run's streams.
        engine::Destroy(this);
        return;
    }
    Singleton<RandomManager>::Awake();
    if (gameObject()) engine::Scenes::DontDestroyOnLoad(gameObject());
}

// index_ holds positions in streams_, so the two are emptied together.
void RandomManager::DropStreams() {
    ++changes_;
    streams_.clear();
    index_.clear();
}

RandomSeedHash& RandomManager::AddStream(int key, int buf) {
    ++changes_;
    RandomSeedHash stream;
    // Root seed plus key with 32-bit wrap-around.
    stream.xxHash.seed = static_cast<uint32_t>(key) + static_cast<uint32_t>(rootSeed);
    stream.buf = buf;
    auto found = index_.find(key);
    if (found != index_.end()) {
        // Replaced in place, so that the positions in index_ and the order of the saved list stay
        // as they were.
        streams_[found->second].second = stream;
        return streams_[found->second].second;
    }
    index_.emplace(key, streams_.size());
    streams_.emplace_back(key, stream);
    return streams_.back().second;
}

namespace {
// A negative value means that no seed is fixed; 0 counts as a fixed seed.
int gFixedNewRunSeed = -1;
}  // namespace

void RandomManager::FixNewRunSeeds(int seed) {
    gFixedNewRunSeed = seed;
}

void RandomManager::CreateRandomSeed() {
    DropStreams();
    rootSeed = gFixedNewRunSeed >= 0 ? gFixedNewRunSeed : CreateRandomNumber(2000000000);
}

void RandomManager::SetChallengeRootSeed(int newSeed) {
    rootSeed = newSeed;
    DropStreams();
}

std::vector<RandomSeed> RandomManager::GetRandomSeed() const {
    std::vector<RandomSeed> out;
    out.reserve(streams_.size());
    for (const auto& [key, stream] : streams_) out.push_back(RandomSeed{key, stream.buf});
    return out;
}

void RandomManager::SetRandomSeed(int newSeed, const std::vector<RandomSeed>& randomSeeds) {
    engine::Log::Info("SetRandomSeed = " + std::to_string(newSeed));
    // Set before the streams are added, because AddStream derives each hash seed from it.
    rootSeed = newSeed;
    DropStreams();
    for (const RandomSeed& saved : randomSeeds) {
        if (HasStream(saved.key)) {
            engine::Log::Warning("SetRandomSeed: stream " + std::to_string(saved.key) +
                                 " saved twice; the later count is kept");
        }
        AddStream(saved.key, saved.buf);
    }
}

int RandomManager::Reduce(uint32_t hash, int max) {
    // The hash is read as signed, so the remainder can be negative and its sign is dropped at the
    // end: 0xFFFFFFFB is -5, and with max 3 the remainder -2 gives 2. For a positive max the
    // result lies in 0 to max - 1.
    const int64_t r = static_cast<int32_t>(hash);
    if (max == 0) {
        // Not an index: the magnitude of the draw, kept representable.
        const int64_t magnitude = r < 0 ? -r : r;
        return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
    }
    // 64-bit remainder: INT_MIN % -1 would trap in 32 bits.
    const int64_t remainder = r % static_cast<int64_t>(max);
    return static_cast<int>(remainder < 0 ? -remainder : remainder);
}

int RandomManager::RandomRange0(int max, int seedKey) {
    bool seeded;
    if (seedKey == kMusicKey) {
        seeded = false;
    } else {
        // Music is unseeded in every run. Skill fire effects and card moves are seeded only in a
        // challenge run, and all other keys always, so unseeded draws leave the saved counts
        // alone.
        seeded = DataHooks::IsChallengeRun() ||
                 (seedKey != kSkillFireEffectKey && seedKey != kMoveCardKey);
    }
    uint32_t hash;
    if (!seeded) {
        hash = SecureWord();
    } else if (auto found = index_.find(seedKey); found != index_.end()) {
        RandomSeedHash& stream = streams_[found->second].second;
        hash = stream.xxHash.GetHash(static_cast<int32_t>(stream.buf));
        // Counted up as unsigned, since signed overflow would be undefined.
        stream.buf = static_cast<int>(static_cast<uint32_t>(stream.buf) + 1u);
        ++changes_;
    } else {
        // The first draw uses count 0 right here, so the stream is stored with 1, the count its
        // next draw will use.
        RandomSeedHash& stream = AddStream(seedKey, 1);
        hash = stream.xxHash.GetHash(static_cast<int32_t>(0));
    }
    return Reduce(hash, max);
}

int RandomManager::CreateRandomNumber(int max) {
    // Returned unchanged, which also keeps a zero range out of the remainders below.
    if (max < 1) return max;
    // Use all 32 bits (root seeds span the whole range asked for) and reject
    // the top partial block so every result is equally likely.
    const uint64_t range = static_cast<uint64_t>(max);
    // The largest multiple of range within 32 bits. For range 6 it is 4294967292, so the top four
    // words are drawn again. It needs 64 bits because for a power of two it is 2^32 itself.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
    uint32_t word = SecureWord();
    // At most 64 redraws, so the loop ends whatever the source delivers; the last word is then
    // used as it is and still lands in range.
    for (int attempt = 0; attempt < 64 && word >= limit; ++attempt) word = SecureWord();
    return static_cast<int>(word % range);
}

}  // namespace tovran
