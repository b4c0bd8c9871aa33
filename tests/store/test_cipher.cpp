/*
 * Checks the file cipher. MakeKey turns text into a FileKey, KeyDigits strips an identity down to
 * its digits, and EncipherBytes and DecipherBytes run two-key triple DES in ECB mode with a final
 * block that holds the leftover bytes, zero padding and their count. The helpers build expected
 * values outside the code under test: hex conversion, seeded random data, and OpenSSL's
 * DES-EDE-ECB with padding off for blocks laid out by hand. Decipher results are checked for
 * status as well as bytes, including the shortened plain text returned for a bad final block.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cipher.h"

namespace {

std::string Hex(const std::uint8_t* p, std::size_t n)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        // High nibble first, so 0xab gives ab.
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

template <class C>
std::string Hex(const C& c)
{
    return Hex(reinterpret_cast<const std::uint8_t*>(c.data()), c.size());
}

std::vector<std::uint8_t> Unhex(const std::string& s)
{
    std::vector<std::uint8_t> out;
    // Reads two characters at a time; an odd last character is dropped.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
    return out;
}

FileKey KeyFromHex(const std::string& hex)
{
    FileKey key;
    const auto bytes = Unhex(hex);
    // The decoded bytes go to the front of key.bytes.
    std::copy(bytes.begin(), bytes.end(), key.bytes.begin());
    return key;
}

std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n);
    // Keeps the low 8 bits of each 32-bit draw; the same seed always gives the same bytes.
    for (auto& b : v)
        b = static_cast<std::uint8_t>(rng());
    return v;
}

// One block through the library directly, to build blocks the writer never produces.
std::vector<std::uint8_t> RawEncipherBlocks(const FileKey& key, const std::vector<std::uint8_t>& plain)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
    std::vector<std::uint8_t> out(plain.size());
    int n = 0;
    EXPECT_EQ(EVP_EncryptInit_ex2(ctx, cipher, key.bytes.data(), nullptr, nullptr), 1);
    // Padding off makes the output as long as the input, so callers pass whole 8-byte blocks and
    // lay out the final block themselves.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EXPECT_EQ(EVP_EncryptUpdate(ctx, out.data(), &n, plain.data(), static_cast<int>(plain.size())), 1);
    EVP_CIPHER_free(cipher);
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

TEST(KeyDigest, MatchesTheCheckValues)
{
    struct Case {
        std::string text;
        std::string digest;
    };
    const Case cases[] = {
        {"", "0bd132aa831c56ac1f92e61084a342d2"},
        {"abc", "2aa17baa76a4c4cd4b73a5f934b4cc1a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(MakeKey(c.text).bytes), c.digest) << "key text \"" << c.text << "\"";
}

TEST(KeyDigest, DependsOnEveryByteAcrossTheMixingBoundaries)
{
    // Lengths around the 8-byte mixing step and the 256-byte digest buffer wrap.
    std::vector<std::string> seen;
    // Only the last character changes, so each pair tests that it still reaches the key. The
    // sorted list then checks that no two lengths of the same character share a key.
    for (std::size_t len : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 255u, 256u, 257u, 300u}) {
        std::string text(len, '7');
        const std::string base = Hex(MakeKey(text).bytes);
        text.back() = '8';
        EXPECT_NE(Hex(MakeKey(text).bytes), base) << "length " << len;
        seen.push_back(base);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(KeyDigits, KeepsOnlyTheDigitsInOrder)
{
    EXPECT_EQ(KeyDigits("123 456 789"), "123456789");
    EXPECT_EQ(KeyDigits("TFN: 12-3/4\x9f"), "1234");
    EXPECT_EQ(KeyDigits("no digits"), "");
    // Both strings keep only the digits 123, so their keys match.
    EXPECT_EQ(Hex(MakeKey(KeyDigits(" 1 2 3 ")).bytes), Hex(MakeKey(KeyDigits("1-2-3")).bytes));
}

TEST(TripleDes, SingleDesKnownAnswerWhenBothKeysAreEqual)
{
    // With K1 = K2 encrypt-decrypt-encrypt is single DES, whose published example this is.
    const FileKey key = KeyFromHex("133457799bbcdff1133457799bbcdff1");
    const auto plain = Unhex("0123456789abcdef");
    const SecureBytes out = EncipherBytes(plain, key);
    // An 8-byte input still gets a whole final block, so 16 bytes come out; only the first block,
    // the plain ECB one, is compared.
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(Hex(out.data(), 8), "85e813540f0ab405");
}

TEST(TripleDes, SizesAndRoundTrip)
{
    const FileKey key = MakeKey("123456782");
    for (std::size_t size = 0; size <= 41; ++size) {
        const auto plain = RandomBytes(size, static_cast<unsigned>(size));
        const SecureBytes enciphered = EncipherBytes(plain, key);
        // One block more than the full blocks: 19 bytes give 16 + 8 = 24, 16 bytes give 24, and 0
        // bytes give 8.
        EXPECT_EQ(enciphered.size(), size / 8 * 8 + 8) << size;
        const DecipherResult back = DecipherBytes(enciphered, key);
        ASSERT_EQ(back.status, DecipherStatus::Ok) << size;
        EXPECT_EQ(std::vector<std::uint8_t>(back.plain.begin(), back.plain.end()), plain) << size;
    }
}

TEST(TripleDes, FinalBlockHoldsTheRestPaddingAndCount)
{
    const FileKey key = MakeKey("42");
    const auto plain = RandomBytes(19, 3);
    const SecureBytes enciphered = EncipherBytes(plain, key);
    ASSERT_EQ(enciphered.size(), 24u);
    // The full blocks are plain ECB; the final block is the 3 remaining bytes, zeros, then 3.
    std::vector<std::uint8_t> expected(plain.begin(), plain.end());
    // 19 = 16 + 3, so the last block is the 3 bytes, four zeros and the count 3, for 24 bytes in
    // all.
    expected.insert(expected.end(), {0, 0, 0, 0, 3});
    EXPECT_EQ(Hex(enciphered), Hex(RawEncipherBlocks(key, expected)));
}

TEST(TripleDes, RejectsWhatTheWriterNeverProduces)
{
    const FileKey key = MakeKey("987");
    // Lengths that are zero or not a multiple of 8 are refused as InvalidFormat.
    for (std::size_t size : {0u, 1u, 7u, 9u, 15u, 17u, 23u}) {
        const auto bytes = RandomBytes(size, 11);
        EXPECT_EQ(DecipherBytes(bytes, key).status, DecipherStatus::InvalidFormat) << size;
    }
    // A final block claiming 8 or more remaining bytes: only the full blocks before it come back.
    for (std::uint8_t count : {8, 9, 200, 255}) {
        std::vector<std::uint8_t> plain = RandomBytes(16, count);
        // 16 random bytes, then a final block whose last byte is count.
        plain.insert(plain.end(), {1, 2, 3, 4, 5, 6, 7, count});
        const DecipherResult r = DecipherBytes(RawEncipherBlocks(key, plain), key);
        EXPECT_EQ(r.status, DecipherStatus::BadFinalBlock) << int(count);
        EXPECT_EQ(Hex(r.plain), Hex(std::vector<std::uint8_t>(plain.begin(), plain.begin() + 16)));
    }
}

TEST(TripleDes, AWrongKeyDoesNotGiveThePlainBack)
{
    const auto plain = RandomBytes(64, 5);
    const SecureBytes enciphered = EncipherBytes(plain, MakeKey("123"));
    const DecipherResult r = DecipherBytes(enciphered, MakeKey("124"));
    // Only the plain text is checked; the status a wrong key yields is not.
    EXPECT_NE(Hex(r.plain), Hex(plain));
}

}  // namespace
