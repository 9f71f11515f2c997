// The computer-keyboard note player: its keys and limits, status texts, the notes it sends
// and lets go of, and what it passes on.
#include "support/Bytes.h"
#include "support/WiredEngine.h"
#include "support/WidgetEvents.h"
#include "panels/KeyPlayClass.h"
#include <set>

namespace
{
// Test fixture that builds a key player on the wired engine and makes it ask the test, not the
// system, which keys are held, through the `down` set.
struct KeyPlayer : WiredEngine
{
    std::unique_ptr<KeyPlayClass> player;
    std::set<int> down; // the key codes held, as the system would report them

    // `open(false)` comes first because the player is built from `*engine`.
    KeyPlayer()
    {
        open(false);
        player = std::make_unique<KeyPlayClass>(*engine);
        player->isKeyDown = [this](int code) { return down.count(code) > 0; };
    }
    // The player is reset here, before `down` is destroyed. Destroying the player sends note-offs
    // for held notes (see HeldNotesGoOffWhenTheFocusLeavesOrThePlayerGoes), and its `isKeyDown`
    // still points into `down`.
    ~KeyPlayer() override { player.reset(); }

    // A key going down (or repeating while held), as the system reports it.
    bool hold(int code, juce::ModifierKeys mods = {})
    {
        // keyStateChanged(true) runs only when the key first goes down; repeats call keyPressed
        // alone. That is why five holds of Z send a single note-on. The return value is whether
        // the player used the key.
        const bool wasDown = down.count(code) > 0;
        down.insert(code);
        if (!wasDown) player->keyStateChanged(true);
        return player->keyPressed(juce::KeyPress(code, mods, 0));
    }
    void letGo(int code)
    {
        // The code is erased before keyStateChanged(false), so the player already sees the key as
        // up through isKeyDown.
        down.erase(code);
        player->keyStateChanged(false);
    }
    void tap(int code)
    {
        hold(code);
        letGo(code);
    }
};

const auto on = noteOnBytes;
const auto off = noteOffBytes;

// One key press: the player's base note, velocity and keyboard channel before it, the key, whether
// keyPressed should use it, the bytes it should send, and the status text, base note and velocity
// afterwards.
struct KeyCase
{
    const char* what;
    int baseNote, velocity, channel;
    int key;
    bool used;
    std::vector<Bytes> sent;
    const char* status;
    int baseAfter, velocityAfter;
};
// Lets gtest name each case by its `what`.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.what;
}
} // namespace

class PlayerKeys : public KeyPlayer, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(PlayerKeys, OneKeyPress)
{
    const auto c = GetParam();
    player->baseNote = c.baseNote;
    player->velocity = c.velocity;
    engine->setKeyboardChannel(c.channel);
    bool used = false;
    EXPECT_EQ(sentBy([&] { used = hold(c.key); }), c.sent) << c.what;
    EXPECT_EQ(used, c.used) << c.what;
    EXPECT_EQ(player->statusText, juce::String(c.status)) << c.what;
    EXPECT_EQ(player->baseNote, c.baseAfter) << c.what;
    EXPECT_EQ(player->velocity, c.velocityAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlayerKeys,
    ::testing::Values(
        KeyCase{"Z plays the base note",
                36,
                100,
                1,
                'Z',
                true,
                {on(1, 36, 100)},
                "Play Chn: 1 Key: C3 Vel: 100",
                36,
                100},
        KeyCase{"lower-case letters are the same key",
                36,
                100,
                1,
                'z',
                true,
                {on(1, 36, 100)},
                "Play Chn: 1 Key: C3 Vel: 100",
                36,
                100},
        KeyCase{"S a sharp", 60, 90, 3, 'S', true, {on(3, 61, 90)}, "Play Chn: 3 Key: C#5 Vel: 90", 60, 90},
        KeyCase{
            "V semitone 5", 36, 100, 1, 'V', true, {on(1, 41, 100)}, "Play Chn: 1 Key: F3 Vel: 100", 36, 100},
        KeyCase{"M semitone 11",
                0,
                100,
                16,
                'M',
                true,
                {on(16, 11, 100)},
                "Play Chn: 16 Key: B0 Vel: 100",
                0,
                100},
        KeyCase{"B at base 120 is note 127",
                120,
                100,
                1,
                'B',
                true,
                {on(1, 127, 100)},
                "Play Chn: 1 Key: G10 Vel: 100",
                120,
                100},
        KeyCase{"H at base 120 would be 128", 120, 100, 1, 'H', true, {}, "", 120, 100},
        KeyCase{"M at base 120 would be 131", 120, 100, 1, 'M', true, {}, "", 120, 100},
        KeyCase{"velocity 0 goes out as it is",
                36,
                0,
                1,
                'Z',
                true,
                {on(1, 36, 0)},
                "Play Chn: 1 Key: C3 Vel: 0",
                36,
                0},
        KeyCase{"U lowers the velocity", 36, 100, 1, 'U', true, {}, "Note Velocity: 95", 36, 95},
        KeyCase{"U stops at 0", 36, 4, 1, 'U', true, {}, "Note Velocity: 4", 36, 4},
        KeyCase{"I raises the velocity", 36, 120, 1, 'I', true, {}, "Note Velocity: 125", 36, 125},
        KeyCase{"I stops at 125", 36, 125, 1, 'I', true, {}, "Note Velocity: 125", 36, 125},
        KeyCase{"P raises the octave", 36, 100, 1, 'P', true, {}, "Octave 2", 48, 100},
        KeyCase{"P stops at 120", 120, 100, 1, 'P', true, {}, "Octave 8", 120, 100},
        KeyCase{"O lowers the octave", 36, 100, 1, 'O', true, {}, "Octave 0", 24, 100},
        KeyCase{"O stops at 0", 0, 100, 1, 'O', true, {}, "Octave -2", 0, 100},
        KeyCase{"a digit passes on", 36, 100, 1, '1', false, {}, "", 36, 100},
        KeyCase{"a letter the player does not use passes on", 36, 100, 1, 'Q', false, {}, "", 36, 100},
        KeyCase{"return passes on", 36, 100, 1, juce::KeyPress::returnKey, false, {}, "", 36, 100},
        KeyCase{"F1 passes on", 36, 100, 1, juce::KeyPress::F1Key, false, {}, "", 36, 100},
        KeyCase{"F5 is used up", 36, 100, 1, juce::KeyPress::F5Key, true, {}, "", 36, 100},
        KeyCase{"arrows are used up", 36, 100, 1, juce::KeyPress::leftKey, true, {}, "", 36, 100}));

// With command or alt held, keyPressed returns false and sends nothing, so the host's shortcut
// still works.
TEST_F(KeyPlayer, ShortcutsWithCommandOrAltPassOn)
{
    EXPECT_TRUE(sentBy([&] { EXPECT_FALSE(hold('Z', juce::ModifierKeys::commandModifier)); }).empty());
    EXPECT_TRUE(sentBy([&] { EXPECT_FALSE(hold('S', juce::ModifierKeys::altModifier)); }).empty());
}

TEST_F(KeyPlayer, SteppingAcrossTheWholeRange)
{
    for (int i = 0; i < 20; ++i)
        tap('U');
    EXPECT_EQ(player->velocity, 0);
    for (int i = 0; i < 30; ++i)
        tap('I');
    EXPECT_EQ(player->velocity, 125);

    std::vector<int> bases;
    for (int i = 0; i < 8; ++i)
    {
        tap('P');
        bases.push_back(player->baseNote);
    }
    EXPECT_EQ(bases, (std::vector<int>{48, 60, 72, 84, 96, 108, 120, 120}));
    for (int i = 0; i < 12; ++i)
        tap('O');
    EXPECT_EQ(player->baseNote, 0);
}

TEST_F(KeyPlayer, AHeldKeyPlaysOnceAndItsReleaseLetsGoOnce)
{
    EXPECT_EQ(sentBy(
                  [&]
                  {
                      for (int repeat = 0; repeat < 5; ++repeat)
                          hold('Z');
                  }),
              std::vector<Bytes>{on(1, 36, 100)});
    // Another key going down releases nothing while Z is still held.
    EXPECT_EQ(sentBy([&] { hold('X'); }), std::vector<Bytes>{on(1, 38, 100)});
    EXPECT_EQ(sentBy([&] { letGo('Z'); }), std::vector<Bytes>{off(1, 36)});
    // keyStateChanged(false) returns whether a note was let go. Z is already off and X is still
    // down, so it returns false.
    EXPECT_FALSE(player->keyStateChanged(false)); // nothing more to let go of while X is down
    EXPECT_EQ(sentBy([&] { letGo('X'); }), std::vector<Bytes>{off(1, 38)});
    EXPECT_TRUE(sentBy([&] { EXPECT_FALSE(player->keyStateChanged(false)); }).empty());
}

// The note-off reuses the note and channel its note-on went out with, here note 36 on channel 1,
// even after P moved the base to 48 and the channel became 5.
TEST_F(KeyPlayer, NoteOffGoesWhereItsNoteOnWentAfterOctaveOrChannelChanged)
{
    sentBy([&] { hold('Z'); });
    tap('P');
    engine->setKeyboardChannel(5);
    EXPECT_EQ(sentBy([&] { letGo('Z'); }), std::vector<Bytes>{off(1, 36)});
    // The same key now plays the new octave on the new channel.
    EXPECT_EQ(sentBy([&] { tap('Z'); }), (std::vector<Bytes>{on(5, 48, 100), off(5, 48)}));
}

// At base 120, H, N, J and M would be notes 128 to 131. None is sent, and all 128 bytes of
// noteFlags stay 0, so no flag is set outside the valid note range.
TEST_F(KeyPlayer, HighNotesNeitherSoundNorLeaveAFlagBehind)
{
    player->baseNote = 120;
    EXPECT_EQ(sentBy(
                  [&]
                  {
                      for (int key : {'H', 'N', 'J', 'M'})
                          tap(key);
                  }),
              std::vector<Bytes>{});
    EXPECT_EQ(player->noteFlags.getSize(), 128u);
    for (int note = 0; note < 128; ++note)
        ASSERT_EQ(static_cast<const char*>(player->noteFlags.getData())[note], 0) << note;
}

// Two players share the engine. The space bar sends note-offs for all 128 notes on the current
// channel, 2, but clears only this player's flags. The other player's flag for note 38 stays 1.
TEST_F(KeyPlayer, SpaceBarSendsEveryNoteOffAndClearsOnlyItsOwnFlags)
{
    KeyPlayClass other(*engine);
    other.isKeyDown = player->isKeyDown;
    engine->setKeyboardChannel(2);
    sentBy(
        [&]
        {
            hold('Z');
            other.keyPressed(juce::KeyPress('X', {}, 0));
        });
    std::vector<Bytes> expected;
    for (int note = 0; note < 128; ++note)
        expected.push_back(off(2, note));
    EXPECT_EQ(sentBy([&] { tap(' '); }), expected);
    EXPECT_EQ(player->statusText, "All Notes OFF");
    EXPECT_EQ(static_cast<const char*>(player->noteFlags.getData())[36], 0);
    EXPECT_EQ(static_cast<const char*>(other.noteFlags.getData())[38], 1);
    // Z let go after the space bar sends nothing more.
    EXPECT_TRUE(sentBy([&] { letGo('Z'); }).empty());

    // A note held from before a channel change also goes off where it sounds.
    sentBy([&] { hold('C'); });
    engine->setKeyboardChannel(3);
    // C was held at base 36, so note 40 sounds on channel 2. The all-notes-off code first sends
    // that note's off where it sounds, then 128 offs on channel 3: 129 messages in all.
    const auto sent = sentBy([&] { player->PlayNoteON(KeyPlayClass::kAllNotesOffCode); });
    ASSERT_EQ(sent.size(), 129u);
    EXPECT_EQ(sent.front(), off(2, 40));
    EXPECT_EQ(sent.back(), off(3, 127));
}

// Losing the focus lets go of Z (36) and B (43). Destroying the player lets go of M (47) on
// channel 1, where it started, even though the channel is now 7.
TEST_F(KeyPlayer, HeldNotesGoOffWhenTheFocusLeavesOrThePlayerGoes)
{
    sentBy(
        [&]
        {
            hold('Z');
            hold('B');
        });
    EXPECT_EQ(sentBy([&] { player->focusLost(juce::Component::focusChangedByMouseClick); }),
              (std::vector<Bytes>{off(1, 36), off(1, 43)}));
    sentBy([&] { hold('M'); });
    engine->setKeyboardChannel(7);
    EXPECT_EQ(sentBy([&] { player.reset(); }), std::vector<Bytes>{off(1, 47)});
}

TEST_F(KeyPlayer, StatusTextShowsForAMomentAndLastsFromTheLatestAction)
{
    player->setBounds(0, 0, 200, 20);
    // Fewer pixels than the full 200×20 in the background colour means the status text was
    // painted.
    player->backgroundColour = juce::Colour(0xFF0A0A0A); // opaque, so the text shows against it
    player->textColour = juce::Colours::white;
    tap('Z');
    EXPECT_EQ(player->statusText, "Play Chn: 1 Key: C3 Vel: 100");
    const juce::Colour background(0xFF0A0A0A);
    EXPECT_LT(countPixels(paintToImage(*player), background), 200 * 20);
    // Timers fire in the order they fall due: a marker two thirds of the status time after
    // each tap fires before that tap's status timer, the second one after the first tap's.
    const int twoThirds = 2 * KeyPlayClass::kStatusMs / 3;
    EXPECT_TRUE(waitForTimerRound(twoThirds));
    // The second marker falls 4/3 of the status time after the first tap, so the first tap's
    // status timer has already fired. The status must still be the later velocity text, because
    // each action restarts the status time.
    tap('U');
    EXPECT_TRUE(waitForTimerRound(twoThirds));
    EXPECT_EQ(player->statusText, "Note Velocity: 95");
    EXPECT_TRUE(waitFor([&] { return player->statusText.isEmpty(); }));
    EXPECT_EQ(countPixels(paintToImage(*player), background), 200 * 20);
}

// A note's name is its pitch class and note/12: 61 is C#5, 127 is G10.
TEST(KeyPlayerNames, NoteNamesCarryTheirOctave)
{
    struct Case
    {
        int note;
        const char* name;
    };
    for (auto c : {Case{36, "C3"}, Case{61, "C#5"}, Case{0, "C0"}, Case{127, "G10"}, Case{46, "A#3"}})
        EXPECT_EQ(KeyPlayClass::noteName(c.note), c.name) << c.note;
}
