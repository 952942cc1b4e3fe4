#pragma once
#include <cstdint>

// Where text keys and identifiers get their randomness. The platform installs its own source at
// start-up; tests install a seeded one so encodings are repeatable.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number drawn uniformly from lo..hi, both included (lo <= hi).
    virtual int64_t Uniform(int64_t lo, int64_t hi) = 0;
};

// A seeded pseudo-random source (std::mt19937_64); seed 0 draws a seed from std::random_device.
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(uint64_t seed = 0);
    int64_t Uniform(int64_t lo, int64_t hi) override;

private:
    uint64_t state_[4];
};

// The source used where none is passed explicitly. Never null.
RandomSource& CurrentRandomSource();
// Installs source (nullptr: the built-in seeded source) and returns the one it replaces.
RandomSource* SetCurrentRandomSource(RandomSource* source);

// Installs a source for the lifetime of the guard.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source) : previous_(SetCurrentRandomSource(&source)) {}
    ~ScopedRandomSource() { SetCurrentRandomSource(previous_); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* previous_;
};
