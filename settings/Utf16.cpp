// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Utf16.h"

#include <cstdint>

namespace {

// Converts text between UTF-8, UTF-16 code units and UTF-16 held as little-endian bytes. Work goes
// through single code points: DecodeUtf8 takes one from a position in the text, and AppendUtf8 and
// AppendUtf16 write one out. No state is kept between calls, so a caller walking a text holds the
// position itself. Malformed input turns into U+FFFD here, which is why no conversion reports an
// error.
constexpr char32_t Replacement = 0xFFFD;

} // namespace

// Expects a code point up to 0x10FFFF that is no surrogate, and does not check this. U+20AC, for
// example, takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left after the subtraction are split ten and ten: U+1F600 becomes 0xF600,
        // then D83D and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// Length of the sequence a lead byte starts and the bits it carries; 0 for a bad lead byte.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 are left out because they could only start overlong forms; leads above F4 would
    // pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Decodes one code point at text[pos] and advances pos past what it consumed.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int length = SequenceLength(lead);
    // Only the lead is consumed when the text ends too early, so its remaining bytes are judged
    // again: a final E2 82 gives two U+FFFD.
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return Replacement;
    }
    if (length == 1) {
        ++pos;
        return lead;
    }
    // The mask keeps the lead's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, since it may start a character: E2
            // 41 42 gives U+FFFD, then A and B.
            pos += i;
            return Replacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    pos += length;
    // Indexed by length, the least value that needs so many bytes. E0 80 80 decodes to 0, below
    // 0x800, and so becomes one U+FFFD for all three bytes.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c < smallest[length] || c > 0x10FFFF || surrogate ? Replacement : c;
}

} // namespace

char32_t NextUtf8(std::string_view text, std::size_t& pos) {
    return DecodeUtf8(text, pos);
}

std::size_t WellFormedUtf8Length(std::string_view text, std::size_t pos) {
    std::size_t next = pos;
    const char32_t c = DecodeUtf8(text, next);
    // U+FFFD alone does not prove an error, as the text may hold that character properly encoded
    // as EF BF BD.
    const bool wellFormed = c != Replacement || text.substr(pos, next - pos) == "\xEF\xBF\xBD";
    return wellFormed ? next - pos : 0;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // Each decode moves pos by at least one byte, so the loop ends even on damaged text.
        AppendUtf16(out, DecodeUtf8(text, pos));
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Reverses the split in AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, high || low ? Replacement : unit);
        }
    }
    return out;
}

std::u16string Utf16FromLittleEndian(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Without the casts to unsigned char, a byte from 0x80 up could be sign-extended and spoil
        // the other half of the unit.
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    if (bytes.size() % 2 != 0) {
        units += static_cast<char16_t>(Replacement);
    }
    return units;
}

std::string Utf16ToLittleEndian(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(2 * text.size());
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string Utf16LittleEndianToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    const auto unitAt = [&](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    // Rounds down to whole units, 7 bytes to 6; the odd byte is dealt with after the loop.
    const std::size_t end = bytes.size() & ~std::size_t{1};
    for (std::size_t i = 0; i < end;) {
        // Runs of ASCII, most of a file, go through a buffer of their own.
        char ascii[1024];
        std::size_t run = 0;
        while (i < end && run < sizeof ascii && bytes[i + 1] == 0 &&
               static_cast<unsigned char>(bytes[i]) < 0x80) {
            ascii[run++] = bytes[i];
            i += 2;
        }
        out.append(ascii, run);
        // A full buffer goes round again to continue the run. Past this point the unit at i is
        // known not to be ASCII.
        if (i == end || run == sizeof ascii) {
            continue;
        }
        const char16_t unit = unitAt(i);
        // A pair, or a unit alone: the general conversion gives U+FFFD for a lone surrogate.
        const char16_t next = i + 4 <= end ? unitAt(i + 2) : u'\0';
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF;
        const char16_t text[2] = {unit, next};
        out += Utf16ToUtf8(std::u16string_view(text, pair ? 2 : 1));
        i += pair ? 4 : 2;
    }
    if (bytes.size() % 2 != 0) {
        AppendUtf8(out, Replacement);
    }
    return out;
}

void AppendUtf16LittleEndian(std::string& bytes, std::string_view text) {
    // Every UTF-8 byte gives at most two bytes of UTF-16.
    std::size_t out = bytes.size();
    // Sized for the worst case so that put can write by index; the last resize cuts off the unused
    // rest. As this may reallocate, text must not be a view into bytes.
    bytes.resize(out + 2 * text.size());
    const auto put = [&](char16_t unit) {
        bytes[out++] = static_cast<char>(unit & 0xFF);
        bytes[out++] = static_cast<char>(unit >> 8);
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            put(byte);
            ++pos;
            continue;
        }
        std::u16string units;
        AppendUtf16(units, DecodeUtf8(text, pos));
        for (const char16_t unit : units) {
            put(unit);
        }
    }
    bytes.resize(out);
}
