// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AnsiCodePage.h"
#include "settings/RegDocument.h"
#include "settings/RegValueLine.h"
#include "settings/Utf16.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Checks the text format of registry exports at three levels: single value lines, whole documents,
// and the conversion between the ANSI code page and UTF-8. Most tests walk a table of inputs and
// expected results. A document goes through RegDocument::Parse, is queried with Find and changed
// with Set; Text then gives the UTF-8 form it holds, with its own line ends, and Serialize gives
// the bytes meant for the disk. Tests that change a document compare the whole text, so a stray
// change to a neighbouring line fails as well.
constexpr std::string_view Key = "HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola";

// Puts type and bytes together unchecked, so the tables can hold pairs that the typed helpers
// would not build, such as type 4 with eight bytes.
RegistryValue Raw(std::uint32_t type, std::vector<std::uint8_t> data) {
    return {type, std::move(data)};
}

// Fixes how lenient the reader is: letter case in "dword", spaces around the parts, fewer than
// eight digits, a trailing comma in a hex list and a comment after the data are all accepted.
TEST(RegValueLine, ReadsEveryForm) {
    // Numbers are hexadecimal: dword:1e is 30, and the type in hex(b) is 11. A backslash escapes a
    // backslash or a quote, while one before another character stands for itself, so C:\Games
    // reads the same as C:\\Games. A semicolon inside quotes belongs to the text.
    const struct {
        const char* line = nullptr;
        // The default value, spelled @ in the file, has the empty name.
        const char* name = nullptr;
        RegistryValue value;
    } cases[] = {
        {R"("Prise"="C:\\Games\\prize.exe")", "Prise", StringValue("C:\\Games\\prize.exe")},
        {R"("a\"b"="say \"hi\"")", "a\"b", StringValue("say \"hi\"")},
        {R"("x"="C:\Games\prize.exe")", "x", StringValue("C:\\Games\\prize.exe")},
        {R"("x"="")", "x", StringValue("")},
        {R"(@="default")", "", StringValue("default")},
        {R"("Delay"=dword:00000003)", "Delay", DwordValue(3)},
        {R"("Delay"=DWORD:FFFFFFFF)", "Delay", DwordValue(0xFFFFFFFF)},
        {R"("Delay"=dword:1e)", "Delay", DwordValue(30)},
        {"  \"Delay\" = dword:00000003 \r", "Delay", DwordValue(3)},
        {R"("b"=hex:01,ff,10)", "b", Raw(3, {1, 0xFF, 0x10})},
        {R"("b"=hex:)", "b", Raw(3, {})},
        {R"("b"=hex: 01 , 2 ,)", "b", Raw(3, {1, 2})},
        {R"("e"=hex(2):25,00,00,00)", "e", Raw(2, {0x25, 0, 0, 0})},
        {R"("q"=hex(b):01,00,00,00,00,00,00,00)", "q", Raw(11, {1, 0, 0, 0, 0, 0, 0, 0})},
        {R"("n"=hex(0):)", "n", Raw(0, {})},
        {R"("d"=hex(4):01,00,00,00,00,00,00,00)", "d", Raw(4, {1, 0, 0, 0, 0, 0, 0, 0})},
        {R"("Имя"="Значение")", "Имя", StringValue("Значение")},
        // A comment after the data, as the registry editor reads it.
        {R"("Langwige"=dword:00000002 ; English)", "Langwige", DwordValue(2)},
        {R"("Delay"=dword:3;x)", "Delay", DwordValue(3)},
        {"\"Delay\"=dword:3\t; tab", "Delay", DwordValue(3)},
        {R"("Prise"="a;b" ; c)", "Prise", StringValue("a;b")},
        {R"("Prise"="a";c)", "Prise", StringValue("a")},
        {R"(@="d" ; c)", "", StringValue("d")},
        {R"("b"=hex:01,02 ; c)", "b", Raw(3, {1, 2})},
        {R"("b"=hex:01,02,;c)", "b", Raw(3, {1, 2})},
        {R"("b"=hex:;c)", "b", Raw(3, {})},
        {R"("e"=hex(2):41,00 ;c)", "e", Raw(2, {0x41, 0})},
    };
    for (const auto& c : cases) {
        const auto entry = ParseValueLine(c.line);
        // Stops before the dereferences below, which need a parsed entry.
        ASSERT_TRUE(entry) << c.line;
        EXPECT_EQ(entry->Name, c.name) << c.line;
        EXPECT_EQ(entry->Value, c.value) << c.line;
    }
}

// The limits of that leniency. A dword takes one to eight hex digits without sign or prefix, so
// 123456789 fails. A hex byte takes at most two, so 1ff fails, and an empty item is allowed at the
// end of the list but not at its start or middle. A deletion such as "v"=- is no value line
// either; RegDocument deals with those.
TEST(RegValueLine, RejectsMalformedLines) {
    const char* const lines[] = {
        "",
        "; comment",
        "[HKEY_CURRENT_USER]",
        R"("Delay")",
        R"("Delay"=)",
        R"("Delay=dword:00000003)",
        R"("Delay"=dword:)",
        R"("Delay"=dword:123456789)",
        R"("Delay"=dword:0000000g)",
        R"("Delay"=dword:-1)",
        R"("Delay"=dword:00000003 x)",
        R"("Delay"=qword:00000003)",
        R"("s"="unterminated)",
        R"("s"="text" trailing)",
        R"("b"=hex:1ff)",
        R"("b"=hex:01,,02)",
        R"("b"=hex(:01)",
        R"("b"=hex(zz):01)",
        R"("b"=hex(2)01)",
        R"("b"=hex(123456789):01)",
        R"("v"=-)",
        R"("v"=- ; deleted)",
        R"(Delay=dword:00000003)",
        R"("Delay"=dword:4 x)",
        R"("Delay"=dword:0x6)",
        R"("s"="a" b)",
        R"("b"=hex:01 02)",
        R"("b"=hex:01,02 x)",
        R"("b"=hex:,01)",
    };
    for (const char* line : lines) {
        EXPECT_FALSE(ParseValueLine(line)) << line;
    }
}

// The short spellings are used only where they can hold the data exactly; otherwise the bytes are
// listed as hex with the type. A text with a line break would split the line, so "a\nb" becomes
// hex(1) with its UTF-16 bytes, low byte first: 61,00,0a,00,62,00 and the closing 00,00. A dword
// with two bytes instead of four becomes hex(4).
TEST(RegValueLine, WritesTheEditorsSpelling) {
    const struct {
        const char* name = nullptr;
        RegistryValue value;
        const char* line = nullptr;
    } cases[] = {
        {"Delay", DwordValue(3), R"("Delay"=dword:00000003)"},
        {"GoodAnswer", DwordValue(0xFFFFFFFF), R"("GoodAnswer"=dword:ffffffff)"},
        {"Prise", StringValue("C:\\a \"b\".exe"), R"("Prise"="C:\\a \"b\".exe")"},
        {"", StringValue("d"), R"(@="d")"},
        {"a\"b", DwordValue(1), R"("a\"b"=dword:00000001)"},
        {"s", StringValue("a\nb"), R"("s"=hex(1):61,00,0a,00,62,00,00,00)"},
        {"s", Raw(1, {0x61, 0}), R"("s"=hex(1):61,00)"}, // no NUL: kept exactly
        {"b", Raw(3, {1, 0xAB}), R"("b"=hex:01,ab)"},
        {"d", Raw(4, {1, 2}), R"("d"=hex(4):01,02)"},
        {"n", Raw(0, {}), R"("n"=hex(0):)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValueLine(c.name, c.value), c.line);
        // Reading the line back must give the same name, type and bytes, or a save followed by a
        // load would alter the value.
        const auto back = ParseValueLine(c.line);
        ASSERT_TRUE(back) << c.line;
        EXPECT_EQ(back->Name, c.name);
        EXPECT_EQ(back->Value, c.value) << c.line;
    }
}

TEST(RegDocument, JoinsContinuedHexLines) {
    const auto document = RegDocument::Parse("Windows Registry Editor Version 5.00\r\n\r\n"
                                             "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                                             "\"b\"=hex:01,02,\\\r\n"
                                             "  03,04,\\\r\n"
                                             "  05\r\n"
                                             "\"Delay\"=dword:00000003\r\n");
    EXPECT_EQ(document.Find(Key, "b"), Raw(3, {1, 2, 3, 4, 5}));
    // The line after the list must not be swallowed: 05 has no backslash behind it, so the list
    // ends there.
    EXPECT_EQ(document.Find(Key, "Delay"), DwordValue(3));
}

TEST(RegDocument, CommentsMayFollowEveryLineOfAContinuedValue) {
    const auto document =
        RegDocument::Parse("Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola] ; mine\r\n"
                           "\"b\"=hex:01,\\ ; first\r\n"
                           "  02,\\;second\r\n"
                           "  03 ; last\r\n"
                           "\"c\"=hex:01,\\\r\n"
                           "; a whole line ends the list\r\n"
                           "  02\r\n"
                           "\"Delay\"=dword:00000003 ; seconds\r\n");
    // The backslash still continues the list when a comment follows it, with or without a space
    // between.
    EXPECT_EQ(document.Find(Key, "b"), Raw(3, {1, 2, 3}));
    // A line that is a comment from its start ends the list although a backslash came before it.
    // The 02 below it then belongs to no value, and reading goes on normally at "Delay".
    EXPECT_EQ(document.Find(Key, "c"), Raw(3, {1}));
    EXPECT_EQ(document.Find(Key, "Delay"), DwordValue(3));
}

// Written over, a value keeps the comment after it and stays one line: no second line of it.
TEST(RegDocument, AValueWithACommentIsRewrittenInPlace) {
    // The semicolon in "x;y" is data and goes with the old value, while the tab before a real
    // comment is kept. For a value spread over two lines, the comment on the last line survives
    // and the one on the first goes with the line it stood on.
    const struct {
        const char* line;
        const char* rewritten;
    } cases[] = {
        {"\"Langwige\"=dword:00000002 ; English", "\"Langwige\"=dword:00000003 ; English"},
        {"\"Langwige\"=\"x;y\"\t;c", "\"Langwige\"=dword:00000003\t;c"},
        {"\"Langwige\"=\"x;y\"", "\"Langwige\"=dword:00000003"},
        {"\"Langwige\"=hex(4):01,\\ ; a\n  00,00,00 ; b", "\"Langwige\"=dword:00000003 ; b"},
    };
    const std::string head = "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n";
    for (const auto& c : cases) {
        auto document = RegDocument::Parse(head + c.line + "\n\"Delay\"=dword:00000001\n");
        // The type may change too: two of the rows hold a string before this.
        document.Set(Key, "Langwige", DwordValue(3));
        EXPECT_EQ(document.Text(), head + c.rewritten + "\n\"Delay\"=dword:00000001\n") << c.line;
        EXPECT_EQ(document.Find(Key, "Langwige"), DwordValue(3));
    }
}

// As on import: a later line deleting the value, the key or a key above it deletes it, and a
// value written then goes after that line, so that an import keeps it.
TEST(RegDocument, ALaterDeletionDeletesAndTheNewValueGoesAfterIt) {
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    const std::string section = "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n";
    const std::string value = "\"Langwige\"=dword:00000002\n";
    const std::string added = "\"Langwige\"=dword:00000003\n";
    // Found is what Find gives before the write, saved the text after it. A deleted value gets a
    // new line behind the deletion, still ahead of the blank line before [B]. A deleted key gets a
    // whole new section at the end. If the deletion comes first and the value later, the value
    // counts and is rewritten in place. Paths match by whole names, so deleting Trim or
    // Trimbola\Sub leaves Trimbola alone, and "=-x" is no deletion.
    const struct {
        std::string text;
        std::optional<RegistryValue> found;
        std::string saved;
    } cases[] = {
        {header + section + value + "\"langwige\"=-\n", std::nullopt,
         header + section + value + "\"langwige\"=-\n" + added},
        {header + section + value + "\"Langwige\" = - ; gone\n\n[B]\n", std::nullopt,
         header + section + value + "\"Langwige\" = - ; gone\n" + added + "\n[B]\n"},
        {header + section + value + "\n[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n",
         std::nullopt,
         header + section + value + "\n[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n\n" +
             section + added + "\n"},
        {header + section + value + "[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor] ; all of it\n" +
             "\"Langwige\"=dword:00000001\n",
         std::nullopt,
         header + section + value + "[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor] ; all of it\n" +
             "\"Langwige\"=dword:00000001\n\n" + section + added + "\n"},
        // Deleted, then written again by a later line.
        {header + section + "\"Langwige\"=-\n" + value, DwordValue(2),
         header + section + "\"Langwige\"=-\n" + added},
        {header + "[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n" + section + value,
         DwordValue(2),
         header + "[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n" + section + added},
        // Lines that delete something else.
        {header + section + value + "\"Langwige\"=-x\n", DwordValue(2),
         header + section + added + "\"Langwige\"=-x\n"},
        {header + section + value + "[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trim]\n",
         DwordValue(2),
         header + section + added + "[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trim]\n"},
        {header + section + value + "[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola\\Sub]\n",
         DwordValue(2),
         header + section + added + "[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola\\Sub]\n"},
    };
    for (const auto& c : cases) {
        auto document = RegDocument::Parse(c.text);
        EXPECT_EQ(document.Find(Key, "Langwige"), c.found) << c.text;
        document.Set(Key, "Langwige", DwordValue(3));
        EXPECT_EQ(document.Text(), c.saved) << c.text;
        // Reads the written form again, to show that the deletion line still in the file does not
        // remove the new value.
        EXPECT_EQ(RegDocument::Parse(document.Serialize()).Find(Key, "Langwige"), DwordValue(3));
    }
}

// Key and value names match without regard to case, and spaces around the header or the section
// line do no harm. Text without a header line yields nothing, even when the section itself is
// right.
TEST(RegDocument, FindsValuesOnlyInItsKeyOfAnExport) {
    // The rows without a match hold the value with no header, ahead of the section, in a subkey,
    // or under a line that deletes the key. A line below such a deletion belongs to no key.
    const struct {
        const char* text;
        bool found;
    } cases[] = {
        {"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
         "\"v\"=dword:00000001\n",
         true},
        {"Windows Registry Editor Version 5.00\n[hkey_current_user\\software\\VEXMOOR\\trimbola]\n"
         "\"V\"=dword:00000001",
         true},
        {"Windows Registry Editor Version 5.00  \r\n"
         "  [HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]  \r\n\"v\"=dword:00000001\r\n",
         true},
        {"[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n\"v\"=dword:00000001\n", false},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n\"v\"=dword:00000001\n",
         true},
        {"Windows Registry Editor Version 5.00\n\"v\"=dword:00000001\n"
         "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n",
         false},
        {"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
         "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola\\Sub]\n\"v\"=dword:00000001\n",
         false},
        {"Windows Registry Editor Version 5.00\n[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
         "\"v\"=dword:00000001\n",
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegDocument::Parse(c.text).Find(Key, "v").has_value(), c.found) << c.text;
    }
}

TEST(RegDocument, ALaterLineWinsAndIsTheOneRewritten) {
    auto document = RegDocument::Parse("Windows Registry Editor Version 5.00\n\n"
                                       "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
                                       "\"Delay\"=dword:00000001\n\n"
                                       "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
                                       "\"delay\"=dword:00000002\n");
    EXPECT_EQ(document.Find(Key, "Delay"), DwordValue(2));
    // The rewritten line is the one Find answers from. It keeps the spelling "delay" from the
    // file, not the "DELAY" passed in, and the earlier line with 1 stays untouched.
    document.Set(Key, "DELAY", DwordValue(9));
    EXPECT_EQ(document.Text(), "Windows Registry Editor Version 5.00\n\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
                               "\"Delay\"=dword:00000001\n\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
                               "\"delay\"=dword:00000009\n");
}

TEST(RegDocument, AContinuedValueIsRewrittenAsOneLine) {
    auto document = RegDocument::Parse("Windows Registry Editor Version 5.00\n\n"
                                       "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
                                       "\"Prise\"=hex(1):61,00,\\\n"
                                       "  00,00\n"
                                       "\"Delay\"=dword:00000001");
    // Both lines of the hex list give way to one quoted string; a leftover second line would be
    // read as junk.
    document.Set(Key, "Prise", StringValue("b"));
    // The last line has no line end, so one must be added before the new line or the two would run
    // together. 20 is written as 00000014.
    document.Set(Key, "HiLevel", DwordValue(20));
    EXPECT_EQ(document.Text(), "Windows Registry Editor Version 5.00\n\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
                               "\"Prise\"=\"b\"\n"
                               "\"Delay\"=dword:00000001\n"
                               "\"HiLevel\"=dword:00000014\n");
}

// Text keeps line ends, broken lines and a missing final line end as they came. What does change
// is the encoding: a byte order mark is dropped, and a byte that is not valid UTF-8 is converted
// from the ANSI code page.
TEST(RegDocument, UnchangedTextIsHeldByteForByte) {
    const struct {
        // The last row gives its lengths because a NUL would end a plain literal. The text is one
        // byte longer than the input, 15 against 14, since the single byte FF becomes the two-byte
        // letter я.
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"Windows Registry Editor Version 5.00\r\n\r\n[A]\r\n\"x\"=broken\r\n\r\n",
         "Windows Registry Editor Version 5.00\r\n\r\n[A]\r\n\"x\"=broken\r\n\r\n"},
        {"\xEF\xBB\xBFWindows Registry Editor Version 5.00\n; note\n[B]\n@=\"d\"",
         "Windows Registry Editor Version 5.00\n; note\n[B]\n@=\"d\""},
        {std::string("\0\xFF garbage\r\r\n\n", 14), std::string("\0я garbage\r\r\n\n", 15)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegDocument::Parse(c.bytes).Text(), c.text);
    }
}

// Expected file content: the byte order mark FF FE, then two bytes per code unit with the low one
// first.
std::string Utf16File(std::u16string_view text) {
    return "\xFF\xFE" + Utf16ToLittleEndian(text);
}

// Whatever it was read as, the file is written in the one form every registry editor imports.
TEST(RegDocument, SerializesAsTheRegistryEditorExports) {
    // A bare line feed becomes CR LF, while a lone carriage return is not a line end and stays. No
    // line end is added to a last line that lacks one, and empty input gives just the byte order
    // mark.
    const struct {
        // The UTF-16 row states its length of 6 because its last byte is the zero half of the line
        // feed.
        std::string bytes;
        std::u16string file;
    } cases[] = {
        {"", u""},
        {"Windows Registry Editor Version 5.00\n\n[A]\n\"П\"=\"Приз\"\n",
         u"Windows Registry Editor Version 5.00\r\n\r\n[A]\r\n\"П\"=\"Приз\"\r\n"},
        {"\xEF\xBB\xBF; mixed\r\nends\nlone\rcarriage return\r\n\n",
         u"; mixed\r\nends\r\nlone\rcarriage return\r\n\r\n"},
        {std::string("\xFF\xFE\x1F\x04\n\x00", 6), u"П\r\n"},
        {"bad \xFF byte", u"bad я byte"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegDocument::Parse(c.bytes).Serialize(), Utf16File(c.file)) << c.bytes;
    }
}

TEST(RegDocument, AnEditorsExportSerializesByteForByte) {
    // Binary mode, so that line ends reach the comparison as they are in the file.
    std::ifstream in(std::string(TRIMBOLA_SETTINGS_TEST_DATA) + "/regedit-export-utf16.reg",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened also reads as empty; this tells missing test data from a fault
    // in the serializer.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(RegDocument::Parse(bytes).Serialize(), bytes);
}

TEST(RegDocument, ANewKeyGoesAfterEverythingElseBehindABlankLine) {
    // After is the text expected ahead of the new section. An unfinished last line is closed
    // first, then one blank line is added unless there is one already. Empty text also gets the
    // header.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"Windows Registry Editor Version 5.00\n\n[A]\n\"x\"=dword:0",
         "Windows Registry Editor Version 5.00\n\n[A]\n\"x\"=dword:0\n\n"},
        {"Windows Registry Editor Version 5.00\n\n[A]\n\"x\"=dword:0\n",
         "Windows Registry Editor Version 5.00\n\n[A]\n\"x\"=dword:0\n\n"},
        {"Windows Registry Editor Version 5.00\n\n[A]\n\n",
         "Windows Registry Editor Version 5.00\n\n[A]\n\n"},
        {"Windows Registry Editor Version 5.00", "Windows Registry Editor Version 5.00\r\n\r\n"},
        {"", "Windows Registry Editor Version 5.00\r\n\r\n"},
    };
    for (const auto& c : cases) {
        auto document = RegDocument::Parse(c.before);
        document.Set(Key, "Delay", DwordValue(3));
        // The new lines use the line end the document already has; a text without one gets CR LF.
        // The table shows which by how "after" ends.
        const std::string end = std::string(c.after).ends_with("\r\n") ? "\r\n" : "\n";
        // The new section is closed with a blank line of its own.
        EXPECT_EQ(document.Text(), c.after + ("[" + std::string(Key) + "]" + end) +
                                       "\"Delay\"=dword:00000003" + end + end)
            << c.before;
    }
}

// Find ignores text that lacks a header, so Set has to put one in front or the value it adds could
// not be read back. The old text follows unchanged, and the line end is taken from it.
TEST(RegDocument, TextThatIsNoExportGetsAHeaderAndKeepsItsBytes) {
    auto document = RegDocument::Parse("junk\x01\nmore junk");
    document.Set(Key, "Delay", DwordValue(3));
    EXPECT_EQ(document.Text(), "Windows Registry Editor Version 5.00\n\n"
                               "junk\x01\nmore junk\n\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
                               "\"Delay\"=dword:00000003\n\n");
    EXPECT_EQ(RegDocument::Parse(document.Text()).Find(Key, "Delay"), DwordValue(3));
}

TEST(RegDocument, ValuesGoBeforeTheBlankLinesThatCloseTheSection) {
    auto document = RegDocument::Parse("Windows Registry Editor Version 5.00\r\n\r\n"
                                       "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                                       "\"a\"=dword:00000001\r\n\r\n\r\n[B]\r\n");
    // The new line goes after the last value, not at the very end of the section, so both blank
    // lines still separate it from [B].
    document.Set(Key, "b", DwordValue(2));
    EXPECT_EQ(document.Text(), "Windows Registry Editor Version 5.00\r\n\r\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                               "\"a\"=dword:00000001\r\n\"b\"=dword:00000002\r\n\r\n\r\n"
                               "[B]\r\n");
}

TEST(RegDocument, ReadsUtf16WithByteOrderMark) {
    const std::u16string text = u"Windows Registry Editor Version 5.00\r\n\r\n"
                                u"[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                                u"\"Prise\"=\"Приз\"\r\n";
    std::string bytes = "\xFF\xFE";
    // Splits the units by hand, so that the reader is not checked against the project's own UTF-16
    // conversion.
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    EXPECT_EQ(RegDocument::Parse(bytes).Find(Key, "Prise"), StringValue("Приз"));
    // One byte too many leaves half a code unit at the end. The rest must still be read as UTF-16;
    // taken byte by byte, the W would be followed by a NUL.
    EXPECT_EQ(RegDocument::Parse(bytes + 'x').Text().substr(0, 8), "Windows ");
}

// The older format is read and written in the ANSI code page, so its bytes stay as they were.
TEST(RegDocument, TheOlderFormatKeepsItsBytesInTheAnsiCodePage) {
    const std::string head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n";
    const std::string prize = "\"Prise\"=\"C:\\\\\xC8\xE3\xF0\xFB\\\\\xEF\xF0\xE8\xE7.exe\"\r\n";
    // Includes byte 98, which the converter turns into the control character U+0098 and must turn
    // back into the same byte.
    const std::string comment = "; \xEA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9 \x98\xB9\x88\r\n";
    auto document = RegDocument::Parse(head + prize + comment + "\"Delay\"=dword:00000001\r\n");
    EXPECT_EQ(document.Find(Key, "Prise"), StringValue("C:\\Игры\\приз.exe"));
    // Set reports whether the value could be stored; the refusals further down return false.
    EXPECT_TRUE(document.Set(Key, "Delay", DwordValue(3)));
    // No UTF-16 here: except for the changed digit, the output matches the input byte for byte.
    EXPECT_EQ(document.Serialize(), head + prize + comment + "\"Delay\"=dword:00000003\r\n");
    EXPECT_TRUE(document.Set(Key, "Prise", StringValue("D:\\Ёлка")));
    const std::string saved = head + "\"Prise\"=\"D:\\\\\xA8\xEB\xEA\xE0\"\r\n" + comment +
                              "\"Delay\"=dword:00000003\r\n";
    EXPECT_EQ(document.Serialize(), saved);
    // The size has to be counted in the code page. The four letters of Ёлка take four bytes there
    // but eight in the UTF-8 text the document holds.
    EXPECT_EQ(document.SerializedSize(), saved.size());
    // A character the code page lacks cannot be written there: refused, nothing changed.
    EXPECT_FALSE(document.Set(Key, "Prise", StringValue("C:\\游戏")));
    // The refusal also covers a name not yet in the file, and must leave no half-made line behind.
    EXPECT_FALSE(document.Set(Key, "New", StringValue("游戏")));
    EXPECT_EQ(document.Serialize(), saved);
    EXPECT_EQ(document.Find(Key, "Prise"), StringValue("D:\\Ёлка"));
}

// A comment an editor wrote in the ANSI code page into a UTF-8 file keeps its characters.
TEST(RegDocument, BytesThatAreNotUtf8AreReadInTheAnsiCodePage) {
    // One line mixes both encodings: the path is valid UTF-8, the comment is not. The choice is
    // therefore made at the bad bytes and not for the whole file, or one of the two would come out
    // garbled.
    const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                             "\"Prise\"=\"C:\\\\Игры\\\\p.exe\" ; \xEF\xF0\xE8\xE7\r\n";
    // The byte order mark must make no difference to how the bad bytes are treated.
    for (const std::string& bytes : {text, "\xEF\xBB\xBF" + text}) {
        auto document = RegDocument::Parse(bytes);
        EXPECT_EQ(document.Find(Key, "Prise"), StringValue("C:\\Игры\\p.exe"));
        EXPECT_TRUE(document.Set(Key, "Delay", DwordValue(3)));
        // Unlike the older format, this one is written as UTF-16, so the comment's letters are now
        // stored as proper characters.
        EXPECT_EQ(document.Serialize(),
                  Utf16File(u"Windows Registry Editor Version 5.00\r\n\r\n"
                            u"[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                            u"\"Prise\"=\"C:\\\\Игры\\\\p.exe\" ; приз\r\n"
                            u"\"Delay\"=dword:00000003\r\n"));
    }
}

// The older format relies on this round trip: a byte without a character of its own, or two bytes
// sharing one, would change lines that a save must leave alone.
TEST(AnsiCodePage, EveryByteIsACharacterAndBack) {
    std::string bytes;
    // Starts at 1, so the NUL byte is not covered here.
    for (int byte = 1; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    const std::string text = AnsiToUtf8(bytes);
    EXPECT_EQ(Utf8ToAnsi(text), bytes);
    // The length must agree with the real conversion: 255 characters, one byte apiece, although
    // the UTF-8 text is longer.
    EXPECT_EQ(AnsiLength(text), bytes.size());
    EXPECT_EQ(AnsiToUtf8("\x80\x88\x98\xA8\xB9\xC0\xFF"), "Ђ€\u0098Ё№Ая");
    // A character the code page lacks gives no result at all, not a replacement character.
    EXPECT_EQ(Utf8ToAnsi("é"), std::nullopt);
    // Valid sequences stay: Ж and the four-byte emoji. C6 and D0 would start a two-byte sequence,
    // but a space follows, so each is read alone as Ж and Р. E2 82 is a three-byte sequence cut
    // short, so its bytes become two characters.
    EXPECT_EQ(Utf8OrAnsiToUtf8("ok Ж \xC6 \xD0 \xE2\x82 \xF0\x9F\x98\x80"), "ok Ж Ж Р в‚ 😀");
}

} // namespace

namespace {

// A hex list cut off by the end of the file would swallow a line appended after it.
TEST(RegDocument, ANewValueStaysClearOfAHexListCutOffAtTheEnd) {
    const std::string section = "Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n";
    // Two ways to be cut off: right after the backslash, and after the line end behind it. In both
    // the list still waits for another line.
    const std::string cutOff[] = {"\"x\"=hex:01,\\", "\"x\"=hex:01,\\\n  02,\\\n"};
    for (const std::string& tail : cutOff) {
        auto document = RegDocument::Parse(section + tail);
        document.Set(Key, "Delay", DwordValue(3));
        // The new value goes ahead of the unfinished list, directly below the section line, and
        // the list stays last with its bytes unchanged.
        EXPECT_EQ(document.Text(), section + "\"Delay\"=dword:00000003\n" + tail);
    }
}

} // namespace
