// The PRESET BANK page: what its buttons show and do with the plug-in's 64 arrangements,
// what reaches the host and the instrument when a slot is applied, renamed or stored,
// and the bank and program files it keeps them in.
#include "support/ParamRig.h"
#include "support/PageRig.h"
#include "support/ArrangementRecords.h"
#include "support/FileDialogAnswer.h"
#include "support/Threaded.h"
#include "library/Plugin_Bank.h"

namespace
{
// These 24 dashes are the name an unused slot shows, matching the 24-character length of a slot
// name.
const juce::String kDashes("------------------------");

// The processor p, engine(), host, midi and table() used below come from ParamRig. The clicks,
// typing and boxes come from PageRig.
struct BankPage : ParamRig, PageRig<Plugin_Bank>
{
    BankPage()
    {
        page = std::make_unique<Plugin_Bank>(p.get());
        page->setBounds(0, 50, 900, 528);
    }
    // The page is destroyed in this body, before either rig's members, so it never outlives the
    // processor it was given.
    ~BankPage() override { page.reset(); }

    PlugBank& bank() { return engine().plugBank(); }
    Plugin_File& list() { return page->list(); }
    // Returns a slot's record as bytes, which the set-current test checks to be 300 long.
    Bytes record(int slot)
    {
        juce::MemoryBlock m;
        bank().get_Program_MB(slot, m);
        return bytesOf(m);
    }
    // Slot `slot` holds an arrangement named `name` whose channel c plays programs[c].
    void putArrangement(int slot, const juce::String& name, const std::array<int, 16>& programs)
    {
        const auto r = arrangementPlaying(0, programs);
        // A fatal assertion in a void helper returns only from the helper, so a failed put leaves
        // the calling test running but failed.
        ASSERT_TRUE(bank().putRecord(slot, r.getData()));
        bank().Set_Program_Name(slot, name);
    }
};
} // namespace

// The instrument emulator answers from its own thread, as the MIDI input thread would.
THREADED_SUITE(BankPage);
TEST_F(BankPage, ListsTheSixtyFourSlotsAndShowsButtonsForASelection)
{
    EXPECT_EQ(list().rowCount(), 64);
    // Nothing is selected at first, so only the two bank buttons show and the preview stays
    // hidden.
    EXPECT_EQ(list().selectedIndex(), -1);
    EXPECT_EQ(list().getBounds(), juce::Rectangle<int>(20, 10, 334, 476));
    EXPECT_EQ(list().rowName(0), bank().Get_Program_Name(0));
    EXPECT_EQ(list().rowName(0).trim(), "EDM");
    EXPECT_EQ(list().rowName(40), kDashes);
    // load bank, save bank, apply, rename, set current, load preset, save preset
    EXPECT_EQ(shownButtons(), std::vector<bool>({true, true, false, false, false, false, false}));
    EXPECT_FALSE(page->preview().isVisible());

    // Channel c of slot 4 plays 130 + 3c: channel 0 plays 130 and channel 15 plays 175.
    putArrangement(4, "Fifth", programsFrom(130, 3));
    clickRow(4);
    EXPECT_EQ(list().selectedIndex(), 4);
    EXPECT_EQ(shownButtons(), std::vector<bool>(7, true));
    ASSERT_TRUE(page->preview().isVisible());
    EXPECT_EQ(page->preview().getBounds(), juce::Rectangle<int>(364, 10, 340, 520));
    EXPECT_EQ(page->preview().itemName(), bank().Get_Program_Name(4));
    for (int c = 0; c < 16; ++c)
    {
        const int program = 130 + 3 * c;
        EXPECT_EQ(page->preview().numberTexts()[(size_t)c], LibPreview::numberText(program)) << c;
        // Each channel's line shows the program number as LibPreview formats it and the name the
        // program store gives that number.
        EXPECT_EQ(page->preview().programNames()[(size_t)c], engine().rl6().programStore().GETNAME(program))
            << c;
    }

    // The bank and preset buttons stack 40 apart at the top of the right-hand column. Set current
    // and rename sit lower, and apply is at the bottom.
    const std::pair<Plugin_Bank::Index, juce::Rectangle<int>> places[] = {
        {Plugin_Bank::loadBank, {780, 10, 100, 34}},    {Plugin_Bank::saveBank, {780, 50, 100, 34}},
        {Plugin_Bank::loadPreset, {780, 90, 100, 34}},  {Plugin_Bank::savePreset, {780, 130, 100, 34}},
        {Plugin_Bank::setCurrent, {780, 348, 100, 34}}, {Plugin_Bank::rename, {780, 388, 100, 34}},
        {Plugin_Bank::apply, {780, 448, 100, 34}}};
    for (auto [i, r] : places)
        EXPECT_EQ(page->button(i).getBounds(), r) << page->button(i).caption();
}

TEST_F(BankPage, ApplyMakesTheSlotCurrentAtTheHostAndTheInstrument)
{
    engine().options().programChangeByAutomation = true;
    const auto programs = programsFrom(200, 3);
    putArrangement(7, "Eighth", programs);
    clickRow(7);
    // Sent MIDI and host changes from setup are cleared so that only what apply sends is checked,
    // against the row values taken next.
    midi.devices.clearSent(kOut);
    host.takeChanges();
    const auto before = table().copyValues();
    clickButton(Plugin_Bank::apply);
    // drain lets the emulator's thread answer before the checks run.
    drain();

    EXPECT_EQ(p->getCurrentProgram(), 7);
    expectProgramsApplied(programs, before);
}

TEST_F(BankPage, RenameAsksWithTheTrimmedNameAndTheHostSeesTheNewOne)
{
    bank().Set_Program_Name(2, "Rock");
    clickRow(2);
    clickButton(Plugin_Bank::rename);
    ASSERT_TRUE(boxOpen());
    // The title and the proposed text use the name without padding: Rock, not Rock followed by 20
    // spaces.
    EXPECT_EQ(boxTitle(), "Rename Rock:");
    EXPECT_EQ(page->box()->editor().getText(), "Rock");
    EXPECT_EQ(page->box()->getBounds(), page->getLocalBounds());

    struct Case
    {
        const char* what;
        juce::String typed;
        int answerId;
        juce::String expected;
    };
    // Cancelling and empty text both keep the last confirmed name. A 29-character name is cut to
    // its first 24 characters.
    const Case cases[] = {
        {"typed and confirmed", "Stadium Rock", TextInputCont::kOk, "Stadium Rock"},
        {"cancelled", "Never", TextInputCont::kCancel, "Stadium Rock"},
        {"empty text keeps the name", "", TextInputCont::kOk, "Stadium Rock"},
        {"longer than a slot name", "A name of thirty characters..", TextInputCont::kOk,
         "A name of thirty charact"},
    };
    for (const auto& c : cases)
    {
        clickButton(Plugin_Bank::rename);
        type(c.typed);
        answer(c.answerId);
        EXPECT_FALSE(boxOpen()) << c.what;
        // A closed box is parked off the page at (-100, -100).
        EXPECT_EQ(page->box()->getBounds(), juce::Rectangle<int>(-100, -100, 50, 50)) << c.what;
        EXPECT_EQ(p->getProgramName(2).trimEnd(), c.expected) << c.what;
        EXPECT_EQ(list().rowName(2), p->getProgramName(2)) << c.what;
        EXPECT_EQ(p->getProgramName(2).length(), 24) << c.what;
        EXPECT_TRUE(page->preview().isVisible()) << c.what;
    }
}

TEST_F(BankPage, SetCurrentStoresTheLiveArrangementUnderTheTypedName)
{
    // The live arrangement: slot 1 applied, then two channels' programs changed.
    putArrangement(1, "Live", programsFrom(10, 3));
    p->setCurrentProgram(1);
    drain();
    // Rows 16c + 11 hold channel c's program, so channel 3 gets 4321 and channel 9 gets 77.
    table().setValue(16 * 3 + 11, 4321);
    table().setValue(16 * 9 + 11, 77);

    clickRow(12); // an empty slot
    const auto before = record(12);
    clickButton(Plugin_Bank::setCurrent);
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(boxTitle(), "Arrangement name: ");
    // An empty slot proposes Untitled, and confirming empty text stores that proposal.
    EXPECT_EQ(page->box()->editor().getText(), "Untitled");
    answer(TextInputCont::kCancel);
    EXPECT_EQ(record(12), before);

    clickButton(Plugin_Bank::setCurrent);
    type("");
    answer(TextInputCont::kOk);
    const auto r = record(12);
    ASSERT_EQ(r.size(), 300u);
    EXPECT_EQ(juce::String((const char*)r.data(), 24), "Untitled                ");
    for (int c = 0; c < 16; ++c)
    {
        const int v = table().getValue(16 * c + 11);
        // After the 24-byte name, each channel takes two bytes, high byte first. 4321 = 16 × 256 +
        // 225, so channel 3's bytes 30 and 31 hold 16 and 225.
        EXPECT_EQ(r[(size_t)(24 + 2 * c)] * 256 + r[(size_t)(25 + 2 * c)], v) << c;
    }
    EXPECT_EQ(r[24 + 6] * 256 + r[25 + 6], 4321);
    EXPECT_EQ(list().rowName(12), "Untitled                ");
    EXPECT_EQ(page->preview().itemName(), "Untitled                ");
    // Program numbers show as four digits, so 77 shows as 0077.
    EXPECT_EQ(page->preview().numberTexts()[9], "0077");
    EXPECT_EQ(p->getCurrentProgram(), 1); // storing does not change the host's program
    // Storing marks the bank as changed, which is what makes loading a bank ask first.
    EXPECT_TRUE(list().modified());

    // A named slot proposes its own name.
    clickRow(1);
    clickButton(Plugin_Bank::setCurrent);
    EXPECT_EQ(page->box()->editor().getText(), bank().Get_Program_Name(1));
    answer(TextInputCont::kCancel);
}

TEST_F(BankPage, PresetFilesRestoreASlotAndRefuseWhatIsNotOne)
{
    putArrangement(5, "Keep Me", programsFrom(300, 3));
    const auto kept = record(5);
    const auto file = home.path().getChildFile("slot.fxp");
    ScopedDialogAnswer dialogs(file);
    clickRow(5);
    clickButton(Plugin_Bank::savePreset);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].save);
    // The save dialog starts at a path containing the slot's trimmed name.
    EXPECT_TRUE(dialogs.requests[0].start.getFullPathName().contains("Keep Me"));
    ASSERT_TRUE(file.existsAsFile());

    // Overwritten, then loaded back from the file: exactly the saved record.
    putArrangement(5, "Other", programsFrom(1, 3));
    clickButton(Plugin_Bank::loadPreset);
    // The load goes into the selected slot 5 and puts back the saved record exactly.
    EXPECT_EQ(record(5), kept);
    EXPECT_EQ(page->preview().itemName(), bank().Get_Program_Name(5));
    EXPECT_EQ(page->preview().numberTexts()[0], "0300");

    struct Case
    {
        const char* what;
        juce::MemoryBlock content;
    };
    juce::MemoryBlock whole;
    file.loadFileAsData(whole);
    // The three files to refuse are 299 bytes, below one record; zeros with no marker; and the
    // saved file without its last 10 bytes, which ends inside the record.
    const Case refused[] = {
        {"shorter than a record", juce::MemoryBlock(whole.getData(), 299)},
        {"no preset marker", juce::MemoryBlock(400, true)},
        {"cut inside the record", juce::MemoryBlock(whole.getData(), whole.getSize() - 10)},
    };
    for (const auto& c : refused)
    {
        ASSERT_TRUE(file.replaceWithData(c.content.getData(), c.content.getSize()));
        clickButton(Plugin_Bank::loadPreset);
        EXPECT_EQ(record(5), kept) << c.what;
    }
    // A cancelled dialog changes nothing.
    dialogs.answer(std::nullopt);
    clickButton(Plugin_Bank::loadPreset);
    EXPECT_EQ(record(5), kept);
}

TEST_F(BankPage, LoadBankAsksBeforeReplacingAChangedBank)
{
    const auto saved = home.path().getChildFile("saved.fxb");
    ScopedDialogAnswer dialogs(saved);
    clickButton(Plugin_Bank::saveBank);
    ASSERT_TRUE(saved.existsAsFile());
    EXPECT_FALSE(list().modified());
    // Unchanged: the bank is loaded at once, without a question.
    clickButton(Plugin_Bank::loadBank);
    EXPECT_FALSE(boxOpen());
    // Two requests are recorded, the save and then the load, with no question between them because
    // the bank was unchanged.
    EXPECT_EQ(dialogs.requests.size(), 2u);

    clickRow(3);
    clickButton(Plugin_Bank::rename);
    type("Changed");
    answer(TextInputCont::kOk);
    ASSERT_TRUE(list().modified());

    // CANCEL: nothing happens; NO: the file replaces the bank, the change is gone.
    clickButton(Plugin_Bank::loadBank);
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(boxTitle(), "Save changes?");
    // The question hides the text editor, so only the answer buttons count.
    EXPECT_FALSE(page->box()->editor().isVisible());
    answer(TextInputCont::kCancel);
    EXPECT_EQ(bank().Get_Program_Name(3).trimEnd(), "Changed");
    clickButton(Plugin_Bank::loadBank);
    answer(TextInputCont::kNo);
    // Slot 3 is back to dashes because the bank was saved before the rename.
    EXPECT_EQ(bank().Get_Program_Name(3), kDashes);
    EXPECT_FALSE(list().modified());
    EXPECT_EQ(list().selectedIndex(), 3); // the selection survives the load

    // YES: the changed bank is saved first, then the chosen file is loaded.
    clickButton(Plugin_Bank::rename);
    type("Changed again");
    answer(TextInputCont::kOk);
    const auto other = home.path().getChildFile("other.fxb");
    dialogs.answer(other);
    clickButton(Plugin_Bank::loadBank);
    // kOk answers yes here. Both dialogs are answered with other.fxb, so the changed bank is saved
    // there and then loaded back, and the new name survives.
    answer(TextInputCont::kOk);
    ASSERT_TRUE(other.existsAsFile());
    EXPECT_EQ(bank().Get_Program_Name(3).trimEnd(), "Changed again");
    EXPECT_FALSE(list().modified());
}
