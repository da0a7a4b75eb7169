#pragma once
// The run's random source. Every choice of a run is drawn from a named stream
// derived from one root seed, so a run started from the same seed, or
// restored from a save, repeats the same choices; the n-th draw of a stream is
// the hash of n. Music, and skill effects and card moves outside challenge
// runs, draw from the operating system's cryptographic source instead.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "data/RandomSeed.h"
#include "data/RandomSeedHash.h"
#include "engine/core/Singleton.h"

namespace tovran {

class RandomManager : public engine::Singleton<RandomManager> {
public:
    // The recorded manager; when there is none, one is made in the persistent
    // scene, so draws never find the source missing.
    static RandomManager* GetInstance();

    void Awake() override;

    void CreateRandomSeed();
    // A testing aid: every new run's root seed is this one instead of a
    // fresh draw (negative: drawn as usual).
    static void FixNewRunSeeds(int seed);
    void SetChallengeRootSeed(int newSeed);
    int GetRootSeed() const { return rootSeed; }
    std::vector<RandomSeed> GetRandomSeed() const;
    // How many times the seeded streams have changed: a draw from one, a
    // stream made or the streams dropped. While it stands, GetRandomSeed
    // would give the same list, which is told without making it.
    uint64_t Changes() const { return changes_; }
    void SetRandomSeed(int newSeed, const std::vector<RandomSeed>& randomSeeds);

    int RandomRange0(int max, int seedKey);
    int RandomRange0(int max, SeedKey seedKey) {
        return RandomRange0(max, static_cast<int>(seedKey));
    }

    // Unseeded draw in [0, max) from the cryptographic source; a max below 1
    // is returned unchanged.
    static int CreateRandomNumber(int max);

    // Number of live streams (for tools and tests).
    size_t StreamCount() const { return streams_.size(); }
    bool HasStream(int key) const { return index_.count(key) != 0; }

    // A hash read as a signed draw r, reduced to |r mod max| (sign of r); max 0
    // gives |r| and max -1 gives 0. Never divides by zero or overflows.
    static int Reduce(uint32_t hash, int max);

private:
    void DropStreams();
    RandomSeedHash& AddStream(int key, int buf);

    int rootSeed = 0;
    // dicRandomSeedHash, kept in creation order: saves list streams in the
    // order they came into being.
    std::vector<std::pair<int, RandomSeedHash>> streams_;
    std::unordered_map<int, size_t> index_;
    uint64_t changes_ = 0;
};

}  // namespace tovran
