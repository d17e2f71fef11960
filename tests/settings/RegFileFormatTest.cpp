// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegDocument.h"
#include "settings/RegValueLine.h"
#include "settings/Utf16.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view Key = "HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola";

RegistryValue Raw(std::uint32_t type, std::vector<std::uint8_t> data) {
    return {type, std::move(data)};
}

TEST(RegValueLine, ReadsEveryForm) {
    const struct {
        const char* line;
        const char* name;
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
    };
    for (const auto& c : cases) {
        const auto entry = ParseValueLine(c.line);
        ASSERT_TRUE(entry) << c.line;
        EXPECT_EQ(entry->Name, c.name) << c.line;
        EXPECT_EQ(entry->Value, c.value) << c.line;
    }
}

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
        R"(Delay=dword:00000003)",
    };
    for (const char* line : lines) {
        EXPECT_FALSE(ParseValueLine(line)) << line;
    }
}

TEST(RegValueLine, WritesTheEditorsSpelling) {
    const struct {
        const char* name;
        RegistryValue value;
        const char* line;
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
    EXPECT_EQ(document.Find(Key, "Delay"), DwordValue(3));
}

TEST(RegDocument, FindsValuesOnlyInItsKeyOfAnExport) {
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
    document.Set(Key, "Prise", StringValue("b"));
    document.Set(Key, "HiLevel", DwordValue(20));
    EXPECT_EQ(document.Text(), "Windows Registry Editor Version 5.00\n\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n"
                               "\"Prise\"=\"b\"\n"
                               "\"Delay\"=dword:00000001\n"
                               "\"HiLevel\"=dword:00000014\n");
}

TEST(RegDocument, UnchangedTextIsHeldByteForByte) {
    const struct {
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

std::string Utf16File(std::u16string_view text) {
    return "\xFF\xFE" + Utf16ToLittleEndian(text);
}

// Whatever it was read as, the file is written in the one form every registry editor imports.
TEST(RegDocument, SerializesAsTheRegistryEditorExports) {
    const struct {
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
    std::ifstream in(std::string(TRIMBOLA_SETTINGS_TEST_DATA) + "/regedit-export-utf16.reg",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(RegDocument::Parse(bytes).Serialize(), bytes);
}

TEST(RegDocument, ANewKeyGoesAfterEverythingElseBehindABlankLine) {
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
        const std::string end = std::string(c.after).ends_with("\r\n") ? "\r\n" : "\n";
        EXPECT_EQ(document.Text(), c.after + ("[" + std::string(Key) + "]" + end) +
                                       "\"Delay\"=dword:00000003" + end + end)
            << c.before;
    }
}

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
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    EXPECT_EQ(RegDocument::Parse(bytes).Find(Key, "Prise"), StringValue("Приз"));
    EXPECT_EQ(RegDocument::Parse(bytes + 'x').Text().substr(0, 8), "Windows ");
}

} // namespace

namespace {

// A hex list cut off by the end of the file would swallow a line appended after it.
TEST(RegDocument, ANewValueStaysClearOfAHexListCutOffAtTheEnd) {
    const std::string section = "Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n";
    const std::string cutOff[] = {"\"x\"=hex:01,\\", "\"x\"=hex:01,\\\n  02,\\\n"};
    for (const std::string& tail : cutOff) {
        auto document = RegDocument::Parse(section + tail);
        document.Set(Key, "Delay", DwordValue(3));
        EXPECT_EQ(document.Text(), section + "\"Delay\"=dword:00000003\n" + tail);
    }
}

} // namespace
