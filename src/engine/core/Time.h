#pragma once
// Frame clock of the running engine.
namespace engine {

struct Time {
    static inline float deltaTime = 0;  // scaled, of this frame (fixed step inside FixedUpdate)
    static inline float unscaledDeltaTime = 0;   // real, of this frame
    static inline double time = 0;               // scaled seconds since start
    static inline double unscaledTime = 0;       // real seconds since start
    static inline float timeScale = 1;           // 0 pauses game time
    static inline float fixedDeltaTime = 0.02f;  // 50 Hz
    static inline long long frameCount = 0;
    static inline bool inFixedStep = false;
    static void Reset();
};

}  // namespace engine
