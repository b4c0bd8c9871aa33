// A reading derived from the whole store, kept until the store changes: several screens ask for
// the same list at every screen change, and computing it runs the day tests over the year.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "claim_facts.h"
#include "field_store.h"
#include "trace.h"

template <typename T>
class StoreMemo {
public:
    // The kept value while the store is as it was when it was computed; otherwise compute() anew.
    // A traced run and the plain reading mode always compute: the trace must show every step, and
    // the plain mode is the reference that the cached paths are checked against.
    template <typename Compute>
    T Get(Compute&& compute)
    {
        const bool keep = !TraceEnabled() && GetEngineReadMode() == EngineReadMode::Cached;
        const std::uint64_t generation = StoreGeneration();
        if (keep && value_ && generation_ == generation) return *value_;
        T value = std::forward<Compute>(compute)();
        // A computation that wrote to the store read part of it before the write: not kept.
        if (keep && StoreGeneration() == generation) {
            value_ = value;
            generation_ = generation;
        }
        return value;
    }

private:
    std::uint64_t generation_ = 0;
    std::optional<T> value_;
};
