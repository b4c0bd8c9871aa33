// Encipherment of the taxpayer's data file: the key digest of the identity digits and two-key
// Triple DES (EDE) in ECB mode over 8-byte blocks, closed by a length block. Everything works on
// buffers in memory; plain bytes and keys are wiped when they are released.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Zeroes memory before handing it back, so plain file contents do not linger on the heap.
void WipeBytes(void* data, std::size_t size);

template <class T>
struct WipingAllocator {
    using value_type = T;
    WipingAllocator() noexcept = default;
    template <class U>
    WipingAllocator(const WipingAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept
    {
        WipeBytes(p, n * sizeof(T));
        std::allocator<T>{}.deallocate(p, n);
    }
    template <class U>
    bool operator==(const WipingAllocator<U>&) const noexcept { return true; }
};

using SecureBytes = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

constexpr std::size_t kCipherBlock = 8;
constexpr const char* kInvalidFileFormat = "Invalid file format";

// K1 (bytes 0-7) and K2 (bytes 8-15) of two-key Triple DES; wiped on destruction.
struct FileKey {
    std::array<std::uint8_t, 16> bytes{};
    FileKey() = default;
    FileKey(const FileKey&) = default;
    FileKey& operator=(const FileKey&) = default;
    ~FileKey() { WipeBytes(bytes.data(), bytes.size()); }
};

// The digit characters 0-9 of `text`, in order; everything else dropped.
std::string KeyDigits(std::string_view text);

// The 16-byte key digest of a key text (any bytes; the module passes digits only).
FileKey MakeKey(std::string_view keyText);

// floor(P/8) enciphered full blocks, then the enciphered final block holding the P mod 8
// remaining bytes, zero padding and the count in its last byte. Throws std::runtime_error only
// when the cipher library itself fails.
SecureBytes EncipherBytes(std::span<const std::uint8_t> plain, const FileKey& key);

enum class DecipherStatus {
    Ok,
    // Shorter than one block, or not a whole number of blocks: not a file this format produces.
    InvalidFormat,
    // The deciphered final block claims more than 7 remaining bytes (wrong key or damage); the
    // plain bytes hold the full blocks before it, and nothing of the final block.
    BadFinalBlock,
};

struct DecipherResult {
    DecipherStatus status = DecipherStatus::InvalidFormat;
    SecureBytes plain;
};

DecipherResult DecipherBytes(std::span<const std::uint8_t> enciphered, const FileKey& key);
