/*
 * Checks how an engine reads the settings file and the MIDI ports file when it is built, and how
 * it writes them back. Each case gets its own home folder from the HomeTest fixture or a TempHome,
 * so every engine starts from known files. Settings cases plant raw bytes with
 * MidiCntrState::SaveFiles, build an engine and compare the 87 values from EngineProbe and the
 * option flags taken from them. The file is written back at shutdown or by ReadWriteIni(1). Text
 * cases call IniSettings and DataFileRead directly, and ports cases check the names split out by
 * the 0x0f, 0x10 and 0x11 bytes and whether the file was rewritten.
 */
#include "support/Bytes.h"
#include "support/TempHome.h"
#include "support/EngineProbe.h"
#include "core/FileMan.h"
#include "core/MidiCntrState.h"
#include "core/DataFileRead.h"

#include <map>
#include "core/IniSettings.h"
#include "core/MIDI_PORTS_Control.h"

namespace
{
// Wraps each value as ^|value|^ and joins the frames with nothing between them, so an empty value
// still leaves a "^||^" frame behind.
juce::String tokens(const juce::StringArray& values)
{
    return MidiCntrState::ArrayToString(values);
}

// Builds the 55-token file a first start writes: positions 0 to 8 come from the literal, then 38
// zeros for 9 to 46, "1" at 47 and seven zeros for 48 to 54. The engine's list is 87 long, so
// positions 55 to 86 are not in this text.
juce::String defaultSettingsText()
{
    juce::String text = "^|1.0.0 - 0 0 0|^^|-1|^^|-1|^^|-1|^^|100|^^|0|^^||^^||^^|1|^";
    for (int i = 9; i <= 46; ++i)
        text << "^|0|^";
    text << "^|1|^";
    for (int i = 48; i <= 54; ++i)
        text << "^|0|^";
    return text;
}

// Each int is cut to one byte by the uint8 cast. This gives byte sequences that text() cannot
// hold, such as embedded NULs.
juce::MemoryBlock raw(std::initializer_list<int> bytes)
{
    juce::MemoryBlock m;
    for (int b : bytes)
    {
        const auto c = (juce::uint8)b;
        m.append(&c, 1);
    }
    return m;
}

// Copies the bytes only up to the first NUL, so a literal with an embedded NUL needs an explicit
// length instead.
juce::MemoryBlock text(const char* s)
{
    return {s, std::strlen(s)};
}
} // namespace

using SettingsFile = HomeTest;

TEST_F(SettingsFile, FirstStartWritesTheDefaultsAndShutdownWritesEveryEntry)
{
    // The path is taken before any engine exists. The engine in the inner block is destroyed at
    // its closing brace, and that shutdown writes the list read below.
    const auto file = FileMan::SettingsFile();
    {
        MidiCntrState engine;
        ASSERT_TRUE(file.existsAsFile());
        EXPECT_EQ(file.loadFileAsString(), defaultSettingsText());
        // The file holds 55 tokens, but the list in memory is filled out to 87 at start-up.
        EXPECT_EQ(EngineProbe::settings(engine).values().size(), 87);
        EXPECT_EQ(engine.keyboardChannel(), 1);
        EXPECT_TRUE(engine.options().thruHostToInstrument.load());
        EXPECT_TRUE(engine.options().programChangeByAutomation.load());
        EXPECT_FALSE(engine.options().clockOn.load());
        EXPECT_FALSE(engine.options().thruInstrumentToHost.load());
        EXPECT_EQ(engine.userDelayTable(), juce::Array<int>({0, 0, 0, 0, 0, 0, 0}));
    }
    // Shutdown writes all 87 positions, not only the 55 of the default file. Position 10 holds 333
    // and 17 holds 402, with 11 to 16 and 18 at zero.
    const auto saved = IniSettings::tokens(file.loadFileAsString());
    ASSERT_EQ(saved.size(), 87);
    EXPECT_EQ(saved[10], "333");
    for (int i = 11; i <= 16; ++i)
        EXPECT_EQ(saved[i], "0") << i;
    EXPECT_EQ(saved[17], "402");
    EXPECT_EQ(saved[18], "0");
    EXPECT_EQ(saved[42], "1");
    EXPECT_EQ(saved[6], "");
    for (int i = 55; i < 87; ++i)
        EXPECT_EQ(saved[i], "0") << i;
    // With no value holding a line break, the written tokens sit on one line with no CR or LF.
    EXPECT_FALSE(file.loadFileAsString().containsAnyOf("\r\n"));
}

TEST_F(SettingsFile, BadFilesAreNormalised)
{
    // Gives "v0" to "v" + (count - 1), so every value shows which token it came from.
    auto numbered = [](int count)
    {
        juce::StringArray a;
        for (int i = 0; i < count; ++i)
            a.add("v" + juce::String(i));
        return a;
    };
    // Starts from 55 zeros with 333 at position 10, the value under which start-up keeps positions
    // 11 to 18 as they are. The map entries then overwrite single positions.
    auto withValues = [](std::map<int, juce::String> values)
    {
        juce::StringArray a;
        for (int i = 0; i < 55; ++i)
            a.add("0");
        a.set(10, "333");
        for (auto& [at, v] : values)
            a.set(at, v);
        return a;
    };

    struct Case
    {
        const char* what;
        juce::String content;
        std::map<int, juce::String> expected; // positions after start-up
        // The flags expected from positions 43, 8, 46 and 47, in that order of fields.
        bool clock, thruIn, thruOut, programByAutomation;
    };
    // A file with fewer than three tokens is replaced by the defaults, so position 0 reads "1.0.0
    // - 0 0 0" and the two default switches come on. Three tokens or more are taken as they are,
    // with missing positions set to "0", which turns every switch off. A switch comes on only
    // where its value reads as the integer 1: " +1" and "1abc" do, while "on", "x1" and "2" do
    // not. Keyboard channels 0, 17 and one that overflows int become "1", and 5 is kept. If
    // position 10 is not 333, the block is reset to 333, zeros, 402 and 0.
    const Case cases[] = {
        {"empty", "", {{0, "1.0.0 - 0 0 0"}, {8, "1"}, {47, "1"}, {10, "333"}}, false, true, false, true},
        {"too short", "^|1|^", {{0, "1.0.0 - 0 0 0"}, {47, "1"}}, false, true, false, true},
        {"two tokens", "^|a|^^|b|^", {{0, "1.0.0 - 0 0 0"}, {1, "-1"}}, false, true, false, true},
        {"not the format", "hello world, no tokens here", {{0, "1.0.0 - 0 0 0"}}, false, true, false, true},
        {"three tokens",
         "^|x|^^|y|^^|z|^",
         {{0, "x"}, {2, "z"}, {3, "0"}, {47, "0"}, {54, "0"}},
         false,
         false,
         false,
         false},
        {"too many",
         tokens(numbered(100)),
         {{0, "v0"}, {54, "v54"}, {55, "0"}, {86, "0"}},
         false,
         false,
         false,
         false},
        {"garbage between",
         "xx^|a|^yy^|b|^zz^|c|^",
         {{0, "a"}, {1, "b"}, {2, "c"}},
         false,
         false,
         false,
         false},
        {"non-numeric and signs",
         tokens(withValues({{43, "on"}, {8, " +1"}, {46, "1abc"}, {47, "x1"}})),
         {{43, "on"}, {8, " +1"}},
         false,
         true,
         true,
         false},
        {"switches on",
         tokens(withValues({{43, "1"}, {8, "1"}, {46, "1"}, {47, "1"}})),
         {},
         true,
         true,
         true,
         true},
        {"switch at 2", tokens(withValues({{43, "2"}})), {}, false, false, false, false},
        {"keyboard channel 0", tokens(withValues({{42, "0"}})), {{42, "1"}}, false, false, false, false},
        {"keyboard channel 17", tokens(withValues({{42, "17"}})), {{42, "1"}}, false, false, false, false},
        {"keyboard channel overflow",
         tokens(withValues({{42, "-99999999999999"}})),
         {{42, "1"}},
         false,
         false,
         false,
         false},
        {"keyboard channel 5", tokens(withValues({{42, "5"}})), {{42, "5"}}, false, false, false, false},
        {"latency block unmarked",
         tokens(withValues({{10, "332"}, {11, "7"}, {17, "401"}, {18, "9"}})),
         {{10, "333"}, {11, "0"}, {17, "402"}, {18, "0"}},
         false,
         false,
         false,
         false},
        {"latency block kept",
         tokens(withValues({{11, "7"}, {16, "12"}, {17, "401"}, {18, "9"}})),
         {{11, "7"}, {16, "12"}, {17, "401"}, {18, "9"}},
         false,
         false,
         false,
         false},
        {"empty values", "^||^^||^^||^", {{0, ""}, {2, ""}, {3, "0"}}, false, false, false, false},
    };
    // Every case gets a fresh TempHome, so a file written while one case runs never reaches the
    // next engine.
    for (auto& c : cases)
    {
        TempHome caseHome;
        // Plants the case text as raw UTF-8 bytes at the settings path before the engine exists,
        // so the engine's first read sees exactly these bytes.
        ASSERT_TRUE(MidiCntrState::SaveFiles(
            FileMan::SettingsFile(),
            juce::MemoryBlock(c.content.toRawUTF8(), c.content.getNumBytesAsUTF8())));
        MidiCntrState engine;
        // In every case the list is 87 long. With 100 tokens, values past position 54 are dropped,
        // which is why 55 and 86 read "0".
        ASSERT_EQ(EngineProbe::settings(engine).values().size(), 87) << c.what;
        for (auto& [at, v] : c.expected)
            EXPECT_EQ(EngineProbe::settings(engine).values()[at], v) << c.what << " at " << at;
        EXPECT_EQ(engine.options().clockOn.load(), c.clock) << c.what;
        EXPECT_EQ(engine.options().thruHostToInstrument.load(), c.thruIn) << c.what;
        EXPECT_EQ(engine.options().thruInstrumentToHost.load(), c.thruOut) << c.what;
        EXPECT_EQ(engine.options().programChangeByAutomation.load(), c.programByAutomation) << c.what;
        EXPECT_EQ(engine.keyboardChannel(), 1) << c.what;
    }
}

TEST_F(SettingsFile, UserLatencyTableComesFromTheMarkedBlock)
{
    // A marked block: 333 at position 10, positions 11 to 16 hold their own numbers, 18 holds 30
    // and 17 stays 0.
    juce::StringArray a;
    for (int i = 0; i < 55; ++i)
        a.add("0");
    a.set(10, "333");
    for (int i = 11; i <= 16; ++i)
        a.set(i, juce::String(i));
    a.set(18, "30");
    const auto t = tokens(a);
    ASSERT_TRUE(MidiCntrState::SaveFiles(FileMan::SettingsFile(),
                                         juce::MemoryBlock(t.toRawUTF8(), (size_t)t.length())));
    // The seven-entry table comes from positions 11 to 16 and 18, skipping 17, which gives {11,
    // 12, 13, 14, 15, 16, 30}.
    MidiCntrState engine;
    EXPECT_EQ(engine.userDelayTable(), juce::Array<int>({11, 12, 13, 14, 15, 16, 30}));
}

TEST(SettingsText, AtoiReading)
{
    // Leading whitespace is skipped and one sign is read, then digits up to the first non-digit.
    // So "\t-3x" gives -3, "1.9" gives 1 and "- 1" gives 0, because a space follows the sign.
    // Values past the int range stop at 2147483647 or -2147483648.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  7", 7},
        {"\t-3x", -3},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"1.9", 1},
        {"- 1", 0},
        {"0017", 17},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (auto& [text, value] : cases)
        EXPECT_EQ(IniSettings::asInt(text), value) << text;
}

TEST(SettingsText, TokensRoundTripAndLineBreaksBecomeCrLf)
{
    const juce::StringArray values{"1.0.0 - 0 0 0", "", "a b", "-1"};
    // The empty second value keeps its "^||^" frame, so the tokens read back give all four values,
    // including the empty one.
    EXPECT_EQ(MidiCntrState::ArrayToString(values), "^|1.0.0 - 0 0 0|^^||^^|a b|^^|-1|^");
    EXPECT_EQ(IniSettings::tokens(MidiCntrState::ArrayToString(values)), values);
    // An empty list becomes an empty string, not a single empty frame.
    EXPECT_EQ(MidiCntrState::ArrayToString({}), "");
}

// Every position a write names comes back from the file it was written to, a list that was
// short before the write among them; a position the reader would drop does not compile.
TEST(SettingsText, EveryWrittenPositionIsKeptAcrossARead)
{
    using namespace SettingsAt;
    // Besides the named positions, both ends of the user delay range and the last position, kCount
    // - 1, are written.
    const SettingsPosition written[] = {kEditorWidth,
                                        kEditorHeight,
                                        kThruHostToInstrument,
                                        kDelayTableMark,
                                        kLatencyPreset,
                                        kKeyboardChannel,
                                        kClockOn,
                                        kThruInstrumentToHost,
                                        kProgramChangeByAutomation,
                                        userDelayPosition(0),
                                        userDelayPosition(kUserDelayEntries - 1),
                                        kCount - 1};
    // Runs over a full default list and over a three-token list. In the second pass every write
    // lands past the three values that were read.
    for (const bool shortList : {false, true})
    {
        SCOPED_TRACE(shortList ? "a short list" : "the defaults");
        IniSettings before;
        if (shortList)
            ASSERT_TRUE(before.takeText("^|a|^^|b|^^|c|^"));
        else
            before.setDefaults();
        // 1000 + p gives each position its own value, so a value that came back at the wrong
        // position would fail the check.
        for (const auto p : written)
            before.setInt(p, 1000 + p);

        IniSettings after;
        // takeText returns false on text it rejects, so a failed read stops the pass here.
        ASSERT_TRUE(after.takeText(before.text()));
        after.fillPositions();
        for (const auto p : written)
            EXPECT_EQ(after.getInt(p), 1000 + p) << "position " << (int)p;
        // The whole list, not only the named positions, must match what was written.
        EXPECT_EQ(after.values(), before.values());
    }
}

// One rule for text in the settings and ports files, both ways: well-formed UTF-8 is read as
// UTF-8, any other bytes one byte per character; what is written reads back the same.
TEST(SettingsText, WellFormedUtf8OrOneBytePerCharacter)
{
    // Well-formed UTF-8 decodes as UTF-8. A Latin-1 byte and each malformed sequence (overlong,
    // surrogate, above U+10FFFF, cut short) decode one byte per character, so 0xC1 0xA9 gives
    // U+00C1 then U+00A9. NUL bytes add no character.
    const std::pair<juce::MemoryBlock, juce::String> cases[] = {
        {text("plain"), "plain"},
        {text("Caf\xc3\xa9"), juce::String::fromUTF8("Caf\xc3\xa9")},
        {text("\xf0\x9f\x8e\xb9"), juce::String::fromUTF8("\xf0\x9f\x8e\xb9")},
        {text("Caf\xe9"), juce::String::fromUTF8("Caf\xc3\xa9")},                      // Latin-1
        {raw({0xC1, 0xA9}), juce::String::fromUTF8("\xc3\x81\xc2\xa9")},               // overlong "i"
        {raw({0xE0, 0x80, 0xAF}), juce::String::fromUTF8("\xc3\xa0\xc2\x80\xc2\xaf")}, // overlong "/"
        {raw({0xED, 0xA0, 0x80}), juce::String::fromUTF8("\xc3\xad\xc2\xa0\xc2\x80")}, // a surrogate
        {raw({0xF4, 0x90, 0x80, 0x80}),
         juce::String::fromUTF8("\xc3\xb4\xc2\x90\xc2\x80\xc2\x80")}, // past U+10FFFF
        {raw({0xC3}), juce::String::fromUTF8("\xc3\x83")},            // cut short
        {raw({'A', 0, 'B'}), "AB"},                                   // NUL carries nothing
        {raw({0, 0}), ""},
    };
    for (const auto& [bytes, expected] : cases)
    {
        const auto read =
            DataFileRead::decodeText(static_cast<const juce::uint8*>(bytes.getData()), bytes.getSize());
        EXPECT_EQ(read, expected) << expected;
        // Encoding the decoded string and decoding it again must give the same string, whatever
        // bytes it came from.
        const auto written = DataFileRead::encodeText(read);
        EXPECT_EQ(
            DataFileRead::decodeText(static_cast<const juce::uint8*>(written.getData()), written.getSize()),
            read)
            << expected;
    }
}

TEST_F(SettingsFile, AValueWithALineBreakIsWrittenWithCrLf)
{
    MidiCntrState engine;
    // Position 5 gets a value with a bare LF. ReadWriteIni(1) writes the file at once, and the LF
    // comes out as CR LF inside its frame.
    engine.setSetting(5, "a\nb");
    engine.ReadWriteIni(1);
    EXPECT_TRUE(fileBlock(FileMan::SettingsFile()).toString().contains("^|a\r\nb|^"));
}

TEST_F(SettingsFile, AFolderInPlaceOfTheFileGivesTheDefaults)
{
    // A folder sits at the settings path, so no file can be read there. The engine falls back to
    // the defaults in memory and leaves the folder as it is.
    ASSERT_TRUE(FileMan::SettingsFile().createDirectory().wasOk());
    MidiCntrState engine;
    EXPECT_EQ(EngineProbe::settings(engine).values()[0], "1.0.0 - 0 0 0");
    EXPECT_EQ(EngineProbe::settings(engine).values()[47], "1");
    EXPECT_TRUE(FileMan::SettingsFile().isDirectory());
}

using PortsFile = HomeTest;

TEST_F(PortsFile, FirstStartWritesTheDefaultFile)
{
    // The data folder does not exist yet, and building the engine creates it along with the ports
    // file.
    ASSERT_FALSE(home.dataFolder().exists());
    MidiCntrState engine;
    // Three "NONE" names, each ended by its own byte: 0x0f, 0x10 and 0x11.
    EXPECT_EQ(fileBlock(FileMan::MidiPortsFile()),
              raw({'N', 'O', 'N', 'E', 0x0f, 'N', 'O', 'N', 'E', 0x10, 'N', 'O', 'N', 'E', 0x11}));
    EXPECT_EQ(EngineProbe::portNames(engine), juce::StringArray({"NONE", "NONE", "NONE"}));
    // With every name "NONE", no port entry is open, which shows as a negative index.
    EXPECT_LT(EngineProbe::openPortEntry(*engine.ports(), true), 0);
}

TEST_F(PortsFile, NamesAreReadFromTheSeparators)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock file;
        const char* name0;
        const char* name1;
        bool rewritten; // replaced by the names in memory
    };
    // The file a start-up writes when it replaces the planted one.
    const juce::MemoryBlock defaults =
        raw({'N', 'O', 'N', 'E', 0x0f, 'N', 'O', 'N', 'E', 0x10, 'N', 'O', 'N', 'E', 0x11});
    // The first name runs up to the last 0x0f, and the second from there up to the last 0x10. So
    // earlier separators stay inside the names, and a missing 0x11 does not matter. An empty first
    // name, a 0x10 before the 0x0f, or a missing 0x0f or 0x10 leaves both names "NONE" but keeps
    // the file. Only the empty file and the two-byte file are rewritten with the defaults.
    const Case cases[] = {
        {"two names", text("Synth In\x0fSynth Out\x10NONE\x11"), "Synth In", "Synth Out", false},
        {"empty second name", text("In\x0f\x10\x11"), "In", "", false},
        {"no third end", text("In\x0fOut\x10"), "In", "Out", false},
        {"separators in a name: the last ones count",
         text("A\x0f"
              "B\x0f"
              "C\x10"
              "D\x10"
              "E\x11"),
         "A\x0f"
         "B",
         "C\x10"
         "D",
         false},
        {"separators in the wrong order", text("Out\x10In\x0fX\x11"), "NONE", "NONE", false},
        {"no separators", text("just some bytes"), "NONE", "NONE", false},
        {"only the first separator", text("In\x0fOut"), "NONE", "NONE", false},
        {"empty input name", text("\x0fOut\x10NONE\x11"), "NONE", "NONE", false},
        {"empty file", juce::MemoryBlock(), "NONE", "NONE", true},
        {"two bytes", text("ab"), "NONE", "NONE", true},
        {"one-byte-per-character name", text("Caf\xe9\x0fOut\x10\x11"), "Caf\xc3\xa9", "Out", false},
    };
    for (auto& c : cases)
    {
        TempHome caseHome;
        ASSERT_TRUE(MidiCntrState::SaveFiles(FileMan::MidiPortsFile(), c.file));
        MidiCntrState engine;
        EXPECT_EQ(EngineProbe::portNames(engine)[0], juce::String::fromUTF8(c.name0)) << c.what;
        EXPECT_EQ(EngineProbe::portNames(engine)[1], juce::String::fromUTF8(c.name1)) << c.what;
        EXPECT_EQ(EngineProbe::portNames(engine)[2], "NONE") << c.what;
        // Compares the bytes on disk after start-up: unchanged, unless the case is marked as
        // rewritten.
        EXPECT_EQ(fileBlock(FileMan::MidiPortsFile()), c.rewritten ? defaults : c.file) << c.what;
    }
}

TEST_F(PortsFile, NamesRoundTripThroughTheFile)
{
    // The output name is not ASCII, which shows that names are written as UTF-8.
    const juce::String in = "Velmarck R5730 Port 1", out = juce::String::fromUTF8("Sortie \xc3\xa9"
                                                                                  "cran 2");
    {
        MidiCntrState engine;
        engine.setPortName(0, in);
        engine.setPortName(1, out);
        engine.ReadWritePorts(1);
    }
    juce::MemoryBlock expected;
    expected.append(in.toRawUTF8(), in.getNumBytesAsUTF8());
    expected.append("\x0f", 1);
    expected.append(out.toRawUTF8(), out.getNumBytesAsUTF8());
    // After the two names come 0x10, the third name "NONE" and 0x11, six bytes in all.
    expected.append("\x10NONE\x11", 6);
    EXPECT_EQ(fileBlock(FileMan::MidiPortsFile()), expected);

    MidiCntrState again;
    EXPECT_EQ(EngineProbe::portNames(again)[0], in);
    EXPECT_EQ(EngineProbe::portNames(again)[1], out);
}

// Whatever names the engine holds, the file it writes gives them back at the next start, or
// "NONE" for a name the file cannot carry; a file read and written again reads back the same.
TEST_F(PortsFile, WhatIsWrittenIsReadBack)
{
    struct Case
    {
        const char* what;
        juce::String in, out;         // the names held
        juce::String readIn, readOut; // the names the next start reads
    };
    const auto utf8 = [](const char* s) { return juce::String::fromUTF8(s); };
    // An empty input name reads back as "NONE", and an empty output name stays empty. A 0x0f
    // inside the output name makes the output read back as "NONE", while a 0x0f in the input, or a
    // 0x10 in either name, survives. Characters that came from one-byte-per-character decoding
    // read back unchanged.
    const Case cases[] = {
        {"two names", "Synth In", "Synth Out", "Synth In", "Synth Out"},
        {"accents and beyond",
         utf8("Entr\xc3\xa9"
              "e"),
         utf8("\xe2\x99\xab Port"),
         utf8("Entr\xc3\xa9"
              "e"),
         utf8("\xe2\x99\xab Port")},
        {"no name for the output", "In", "", "In", ""},
        {"no name for the input", "", "R5730 MIDI 1", "NONE", "R5730 MIDI 1"},
        {"no names", "", "", "NONE", ""},
        {"the input's end in the input",
         "A\x0f"
         "B",
         "Out",
         "A\x0f"
         "B",
         "Out"},
        {"the output's end in either", "In\x10",
         "Out\x10"
         "x",
         "In\x10",
         "Out\x10"
         "x"},
        {"the input's end in the output", "In",
         "B\x0f"
         "C",
         "In", "NONE"},
        {"characters of one byte each, read back", utf8("\xc3\x81\xc2\xa9"), "Out", utf8("\xc3\x81\xc2\xa9"),
         "Out"},
    };
    for (const auto& c : cases)
    {
        // The inner engine writes the names with ReadWritePorts(1) before its scope ends. The
        // second engine only reads what was written.
        TempHome caseHome;
        {
            MidiCntrState engine;
            engine.setPortName(0, c.in);
            engine.setPortName(1, c.out);
            engine.ReadWritePorts(1);
        }
        MidiCntrState next;
        EXPECT_EQ(EngineProbe::portNames(next)[0], c.readIn) << c.what;
        EXPECT_EQ(EngineProbe::portNames(next)[1], c.readOut) << c.what;
    }

    // Files read and written again: a leading NUL leaves the first name empty; bytes that
    // are no well-formed UTF-8 (an overlong form here) are one character each.
    const std::pair<juce::MemoryBlock, std::pair<juce::String, juce::String>> files[] = {
        {raw({0x00, 0x0f, 0x10}), {"NONE", ""}},
        {juce::MemoryBlock("\0\x0fR5730 MIDI 1\x10NONE\x11", 20), {"NONE", "R5730 MIDI 1"}},
        {raw({0xC1, 0xA9, 0x0f, 0x10}), {utf8("\xc3\x81\xc2\xa9"), ""}},
    };
    // Each file is read by one engine, written again by ReadWritePorts(1), then read by a fresh
    // engine. A leading NUL is dropped when decoded, which leaves the first name empty, so it
    // reads "NONE".
    for (const auto& [file, names] : files)
    {
        TempHome caseHome;
        ASSERT_TRUE(MidiCntrState::SaveFiles(FileMan::MidiPortsFile(), file));
        {
            MidiCntrState first;
            first.ReadWritePorts(1);
        }
        MidiCntrState next;
        EXPECT_EQ(EngineProbe::portNames(next)[0], names.first) << names.first;
        EXPECT_EQ(EngineProbe::portNames(next)[1], names.second) << names.second;
    }
}
