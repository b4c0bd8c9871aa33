// A module library of the test's making: answers CheckVersion with FAKE_VERSION_RESULT and records
// what the host calls.
#include <cstdint>
#include <cstring>

// extern "C" keeps each export's name unmangled, so the host and the test can resolve it by its
// plain name. Default visibility keeps it exported even when the build hides symbols by default.
#define EXPORT extern "C" __attribute__((visibility("default")))

struct FakeCalls {
    int runs = 0;
    int failedQueries = 0;
    int frees = 0;
    std::int32_t startScreen = 0;
    char identity[256] = {};
    void* notify = nullptr;
};

// There is one set of counters per loaded copy of the library, and FakeState hands out their
// address.
static FakeCalls g_calls;

EXPORT FakeCalls* FakeState() { return &g_calls; }

#ifndef FAKE_NO_ENTRY_POINTS
// Building with FAKE_NO_ENTRY_POINTS leaves FakeState as the only export.
EXPORT std::int16_t CheckVersion(std::int16_t) { return FAKE_VERSION_RESULT; }

EXPORT void RunFTBModule(void*, void* notify, const unsigned char*, const unsigned char* identity,
                         const unsigned char*, std::int32_t start, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t, unsigned char, unsigned char)
{
    ++g_calls.runs;
    g_calls.startScreen = start;
    g_calls.notify = notify;
    // identity is length-prefixed: for "123 456 782", identity[0] is 11, bytes 1..11 are copied,
    // and identity[11] becomes the terminator; 256 bytes fit any one-byte length.
    std::memcpy(g_calls.identity, identity + 1, identity[0]);
    g_calls.identity[identity[0]] = 0;
}

EXPORT std::int32_t GetFailedScreenIndex()
{
    ++g_calls.failedQueries;
    return 8001;
}

EXPORT unsigned char FreeDLLResources()
{
    ++g_calls.frees;
    return 1;
}
#endif
