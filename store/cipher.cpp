/*
 * Turns the identity digits into a 16-byte file key, and enciphers or deciphers whole data files
 * with it. MakeKey feeds the key text into a 256-byte buffer started from kPiBytes, and into a
 * four-word state stirred by Mix128 after every eight bytes. The final state keys DigestCipher,
 * which enciphers the buffer in place, and the buffer's first 16 bytes become the key.
 * EncipherBytes and DecipherBytes run that key through the library's two-key Triple DES with
 * padding off, and mark the plain length in a final block of their own. Buffers that held key or
 * plain material are wiped before release.
 */
#include "cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

void WipeBytes(void* data, std::size_t size)
{
    // Null or zero-sized input is skipped; OPENSSL_cleanse is used because its zeroing is not
    // optimised away, as a plain memset before release can be.
    if (data && size)
        OPENSSL_cleanse(data, size);
}

std::string KeyDigits(std::string_view text)
{
    std::string digits;
    // For example "123 456-789" gives "123456789"; text with no digits gives an empty string.
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// --- Key digest --------------------------------------------------------------------------------

namespace {

// The first 2048 bits of the fractional part of pi.
constexpr std::uint8_t kPiBytes[256] = {
    0x24, 0x3F, 0x6A, 0x88, 0x85, 0xA3, 0x08, 0xD3, 0x13, 0x19, 0x8A, 0x2E, 0x03, 0x70, 0x73, 0x44,
    0xA4, 0x09, 0x38, 0x22, 0x29, 0x9F, 0x31, 0xD0, 0x08, 0x2E, 0xFA, 0x98, 0xEC, 0x4E, 0x6C, 0x89,
    0x45, 0x28, 0x21, 0xE6, 0x38, 0xD0, 0x13, 0x77, 0xBE, 0x54, 0x66, 0xCF, 0x34, 0xE9, 0x0C, 0x6C,
    0xC0, 0xAC, 0x29, 0xB7, 0xC9, 0x7C, 0x50, 0xDD, 0x3F, 0x84, 0xD5, 0xB5, 0xB5, 0x47, 0x09, 0x17,
    0x92, 0x16, 0xD5, 0xD9, 0x89, 0x79, 0xFB, 0x1B, 0xD1, 0x31, 0x0B, 0xA6, 0x98, 0xDF, 0xB5, 0xAC,
    0x2F, 0xFD, 0x72, 0xDB, 0xD0, 0x1A, 0xDF, 0xB7, 0xB8, 0xE1, 0xAF, 0xED, 0x6A, 0x26, 0x7E, 0x96,
    0xBA, 0x7C, 0x90, 0x45, 0xF1, 0x2C, 0x7F, 0x99, 0x24, 0xA1, 0x99, 0x47, 0xB3, 0x91, 0x6C, 0xF7,
    0x08, 0x01, 0xF2, 0xE2, 0x85, 0x8E, 0xFC, 0x16, 0x63, 0x69, 0x20, 0xD8, 0x71, 0x57, 0x4E, 0x69,
    0xA4, 0x58, 0xFE, 0xA3, 0xF4, 0x93, 0x3D, 0x7E, 0x0D, 0x95, 0x74, 0x8F, 0x72, 0x8E, 0xB6, 0x58,
    0x71, 0x8B, 0xCD, 0x58, 0x82, 0x15, 0x4A, 0xEE, 0x7B, 0x54, 0xA4, 0x1D, 0xC2, 0x5A, 0x59, 0xB5,
    0x9C, 0x30, 0xD5, 0x39, 0x2A, 0xF2, 0x60, 0x13, 0xC5, 0xD1, 0xB0, 0x23, 0x28, 0x60, 0x85, 0xF0,
    0xCA, 0x41, 0x79, 0x18, 0xB8, 0xDB, 0x38, 0xEF, 0x8E, 0x79, 0xDC, 0xB0, 0x60, 0x3A, 0x18, 0x0E,
    0x6C, 0x9E, 0x0E, 0x8B, 0xB0, 0x1E, 0x8A, 0x3E, 0xD7, 0x15, 0x77, 0xC1, 0xBD, 0x31, 0x4B, 0x27,
    0x78, 0xAF, 0x2F, 0xDA, 0x55, 0x60, 0x5C, 0x60, 0xE6, 0x55, 0x25, 0xF3, 0xAA, 0x55, 0xAB, 0x94,
    0x57, 0x48, 0x98, 0x62, 0x63, 0xE8, 0x14, 0x40, 0x55, 0xCA, 0x39, 0x6A, 0x2A, 0xAB, 0x10, 0xB6,
    0xB4, 0xCC, 0x5C, 0x34, 0x11, 0x41, 0xE8, 0xCE, 0xA1, 0x54, 0x86, 0xAF, 0x7C, 0x72, 0xE9, 0x93,
};

using Word = std::uint32_t;

inline void MixRound(Word& a, Word& b, Word& c, Word& d)
{
    d += a; a += d; d ^= d >> 7;
    c += d; d += c; c ^= c << 13;
    b += c; c += b; b ^= b >> 17;
    a += b; b += a; a ^= a << 9;
    d += a; a += d; d ^= d >> 3;
    c += d; d += c; c ^= c << 7;
    b += c; c += b; b ^= a >> 15;
    a += b; b += a; a ^= a << 11;
}

void Mix128(Word (&k)[4])
{
    Word a = k[0], b = k[1], c = k[2], d = k[3];
    for (int i = 0; i < 4; ++i)
        MixRound(a, b, c, d);
    k[0] = d;
    k[1] = c;
    k[2] = b;
    k[3] = a;
}

inline Word LoadWord(const std::uint8_t* p)
{
    // Little-endian regardless of the host: bytes 01 02 03 04 load as 0x04030201.
    return Word(p[0]) | Word(p[1]) << 8 | Word(p[2]) << 16 | Word(p[3]) << 24;
}

inline void StoreWord(std::uint8_t* p, Word w)
{
    p[0] = std::uint8_t(w);
    p[1] = std::uint8_t(w >> 8);
    p[2] = std::uint8_t(w >> 16);
    p[3] = std::uint8_t(w >> 24);
}

struct DigestCipher {
    Word sub[32];

    // For each of the four salts, eight words are seeded alternately from the key words and the
    // salt, stirred for eight passes and appended, giving 4 × 8 = 32 subkey words.
    explicit DigestCipher(const Word (&k)[4])
    {
        static constexpr Word kSalts[4] = {0x55555555u, 0xAAAAAAAAu, 0x33333333u, 0xCCCCCCCCu};
        int n = 0;
        for (Word s : kSalts) {
            Word a = k[0], b = s, c = k[1], d = s, e = k[2], f = s, g = k[3], h = s;
            for (int i = 0; i < 8; ++i) {
                a ^= b << 11; d += a; b += c;
                b ^= c >> 2; e += b; c += d;
                c ^= d << 8; f += c; d += e;
                d ^= e >> 16; g += d; e += f;
                e ^= f << 10; h += e; f += g;
                f ^= g >> 4; a += f; g += h;
                g ^= h << 8; b += g; h += a;
                h ^= a >> 9; c += h; a += b;
            }
            for (Word w : {a, b, c, d, e, f, g, h})
                sub[n++] = w;
        }
    }
    DigestCipher(const DigestCipher&) = delete;
    DigestCipher& operator=(const DigestCipher&) = delete;
    ~DigestCipher() { WipeBytes(sub, sizeof sub); }

    void EncipherBlock(std::uint8_t* block) const
    {
        // The 16-byte block is split into two halves, l0/l1 and r0/r1, of two words each.
        Word l0 = LoadWord(block), l1 = LoadWord(block + 4);
        Word r0 = LoadWord(block + 8), r1 = LoadWord(block + 12);
        for (int r = 0; r < 8; ++r) {
            // Round r keys the mix with sub[2r], sub[2r + 1] and the left half.
            Word a = sub[2 * r + 1], b = l1, c = sub[2 * r], d = l0;
            MixRound(a, b, c, d);
            std::swap(a, c);
            std::swap(b, d);
            MixRound(a, b, c, d);
            // The mixed words are xored into the right half, which becomes the new left half while
            // the old left half moves right.
            const Word n0 = c ^ d ^ r0, n1 = a ^ b ^ r1;
            r0 = l0;
            r1 = l1;
            l0 = n0;
            l1 = n1;
        }
        StoreWord(block, r0);
        StoreWord(block + 4, r1);
        StoreWord(block + 8, l0);
        StoreWord(block + 12, l1);
    }
};

}  // namespace

FileKey MakeKey(std::string_view keyText)
{
    std::uint8_t digest[256];
    std::copy(std::begin(kPiBytes), std::end(kPiBytes), digest);
    Word state[4] = {0x55555555u, 0x55555555u, 0x55555555u, 0x55555555u};
    unsigned i = 0, j = 0;

    // Each byte goes into both places: into digest at i, which wraps after 256 bytes, and into
    // byte j % 4 of state word j / 4. For example, the sixth byte of a group (j = 5) lands in bits
    // 8-15 of state[1].
    auto absorb = [&](std::uint8_t x) {
        digest[i] ^= x;
        i = (i + 1) % 256;
        state[j / 4] ^= Word(x) << (8 * (j % 4));
        // Only state[0] and state[1] take input; once eight bytes fill them, the whole state is
        // mixed.
        if (++j == 8) {
            j = 0;
            Mix128(state);
        }
    };
    for (char c : keyText)
        absorb(static_cast<std::uint8_t>(c));
    static constexpr std::uint8_t kClosing[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    // Pads the last group to eight bytes with a 1 and zeros. For example, 9 digits leave j = 1, so
    // seven closing bytes 1, 0, ..., 0 are absorbed and the state is mixed; when j is 0, a full
    // closing group of eight is absorbed.
    for (unsigned n = 0, count = 8 - j; n < count; ++n)
        absorb(kClosing[n]);

    {
        // The inner scope destroys the cipher, wiping its subkeys, before the key is copied out.
        DigestCipher cipher(state);
        // Sixteen 16-byte blocks cover all 256 bytes of the digest, each enciphered in place on
        // its own.
        for (int block = 0; block < 16; ++block)
            cipher.EncipherBlock(digest + 16 * block);
    }
    FileKey key;
    // Only the first block of the enciphered buffer becomes the key; the rest is wiped below.
    std::copy(digest, digest + 16, key.bytes.begin());
    WipeBytes(digest, sizeof digest);
    WipeBytes(state, sizeof state);
    return key;
}

// --- Triple DES ----------------------------------------------------------------------------------

namespace {

const EVP_CIPHER* TripleDes()
{
    // Fetched once: an implicit fetch on every initialisation costs a provider lookup.
    static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
    if (!cipher)
        throw std::runtime_error("Triple DES is not available from the cipher library");
    return cipher;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

CipherCtx NewCtx(const FileKey& key, bool encipher)
{
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // No IV is given (ECB), and padding is off because EncipherBytes adds its own final block; any
    // failure throws.
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), TripleDes(), key.bytes.data(), nullptr, encipher ? 1 : 0, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw std::runtime_error("cannot set up Triple DES");
    return ctx;
}

// Whole blocks in one call per gigabyte (one call for any real data file).
void RunBlocks(EVP_CIPHER_CTX* ctx, std::uint8_t* out, const std::uint8_t* in, std::size_t size)
{
    // EVP_CipherUpdate takes an int length, hence the 2^30 chunk. Sizes passed here are multiples
    // of 8, as padding is off and every byte must come out.
    constexpr std::size_t kChunk = std::size_t(1) << 30;
    while (size > 0) {
        const std::size_t n = std::min(size, kChunk);
        int written = 0;
        if (EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(n)) != 1 || std::size_t(written) != n)
            throw std::runtime_error("Triple DES failed");
        out += n;
        in += n;
        size -= n;
    }
}

}  // namespace

SecureBytes EncipherBytes(std::span<const std::uint8_t> plain, const FileKey& key)
{
    // For 21 plain bytes, full is 16, rest is 5 and out is 24 bytes; the last block holds the 5
    // bytes, two zeros, and 5 in its final byte. A 16-byte input gets a final block of eight
    // zeros, since rest is 0.
    const std::size_t full = plain.size() / kCipherBlock * kCipherBlock;
    const std::size_t rest = plain.size() - full;
    SecureBytes out(full + kCipherBlock);
    CipherCtx ctx = NewCtx(key, true);
    RunBlocks(ctx.get(), out.data(), plain.data(), full);

    std::uint8_t last[kCipherBlock] = {};
    std::copy(plain.begin() + full, plain.end(), last);
    last[kCipherBlock - 1] = static_cast<std::uint8_t>(rest);
    RunBlocks(ctx.get(), out.data() + full, last, kCipherBlock);
    WipeBytes(last, sizeof last);
    return out;
}

DecipherResult DecipherBytes(std::span<const std::uint8_t> enciphered, const FileKey& key)
{
    DecipherResult result;
    if (enciphered.size() < kCipherBlock || enciphered.size() % kCipherBlock != 0) {
        result.status = DecipherStatus::InvalidFormat;
        return result;
    }
    result.plain.resize(enciphered.size());
    CipherCtx ctx = NewCtx(key, false);
    RunBlocks(ctx.get(), result.plain.data(), enciphered.data(), enciphered.size());

    const std::size_t full = enciphered.size() - kCipherBlock;
    // The count written by EncipherBytes in the final block's last byte.
    const std::uint8_t rest = result.plain.back();
    // Valid files hold 0 to 7 here; anything else drops the whole final block.
    if (rest >= kCipherBlock) {
        WipeBytes(result.plain.data() + full, kCipherBlock);
        result.plain.resize(full);
        result.status = DecipherStatus::BadFinalBlock;
        return result;
    }
    // For 24 bytes ending in a count of 5, the 3 padding bytes are wiped and 21 bytes are kept.
    WipeBytes(result.plain.data() + full + rest, kCipherBlock - rest);
    result.plain.resize(full + rest);
    result.status = DecipherStatus::Ok;
    return result;
}
