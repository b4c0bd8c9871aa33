/*
 * Converts text between Windows-1252 bytes and UTF-8. Bytes below 0x80 and from 0xA0 to 0xFF have
 * the code point of the same number, and 0x80 to 0x9F go through the kHigh table in both
 * directions. Encoding never fails. Decoding checks each UTF-8 sequence and stops at the first
 * malformed one or the first character with no byte.
 */
#include "cp1252_utf8.h"

#include <cstdint>
#include <cstdio>

namespace {

// Code points of bytes 0x80-0x9F.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Byte 0x80 reads kHigh[0] and 0x9F reads kHigh[31]; every other byte is its own code point.
char32_t CodePointOf(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte; }

void AppendUtf8(std::string& out, char32_t c)
{
    // Three bytes at most suffice because every code point CodePointOf returns is below 0x10000.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool ByteOf(char32_t c, unsigned char& byte)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<unsigned char>(c);
        return true;
    }
    // Any other code point can get a byte only through a linear search of the table, and one not
    // found there has none.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(ch)));
    return out;
}

bool Utf8ToCp1252(const std::string& text, std::string& out, std::string& error)
{
    // out is cleared first; after a failure it holds the bytes converted before the bad character.
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = p[i];
        int extra = 0;
        char32_t c = 0, min = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
            min = 0x10000;
        } else {
            error = "malformed UTF-8";
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + std::size_t(k) >= n || (p[i + std::size_t(k)] & 0xC0) != 0x80) {
                error = "malformed UTF-8";
                return false;
            }
            // For "é" sent as C3 A9, c starts as 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9, which
            // ByteOf returns unchanged as byte 0xE9.
            c = (c << 6) | (p[i + std::size_t(k)] & 0x3F);
        }
        // Rejects overlong forms such as C0 80 (c = 0 is below min 0x80), code points beyond the
        // Unicode range and surrogate halves.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            error = "malformed UTF-8";
            return false;
        }
        unsigned char byte;
        if (!ByteOf(c, byte)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "character U+%04X has no Windows-1252 code", static_cast<unsigned>(c));
            error = buf;
            return false;
        }
        out += static_cast<char>(byte);
        i += std::size_t(extra) + 1;
    }
    return true;
}
