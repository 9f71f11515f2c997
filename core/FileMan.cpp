/*
 * Gives fixed file names in a folder beside the user's application data directory, and shows the
 * open and save dialogs. ShowMeOpen builds a title and wildcard pattern from the type table and
 * then takes one of two routes. Either an installed answer handles the request at once, or an
 * asynchronous FileChooser is launched. Both routes end in the same finish step, which records
 * chosenPath and then calls the caller's closed.
 */
#include "core/FileMan.h"

namespace
{
struct DialogType
{
    int type;
    const char* title;
    const char* extension;
};

// Each save code is its load code plus 100 with the same extension; a type found here gives one
// wildcard, such as "*.fxb" for 10 or 110.
constexpr DialogType kDialogTypes[] = {
    {8, "Load Arrangement", ".r5730arr"},   {9, "Load Arrangements", ".r5730arrlib"},
    {10, "Load Arrangement Bank", ".fxb"},  {11, "Load VST Program", ".fxp"},
    {108, "Save Arrangement", ".r5730arr"}, {109, "Save Arrangements", ".r5730arrlib"},
    {110, "Save Arrangement Bank", ".fxb"}, {111, "Save VST Program", ".fxp"},
};

// Message thread only, no lock (see the lock table in ARCHITECTURE.md).
FileMan::DialogAnswer& answerSlot()
{
    // Built on first use and shared by every FileMan.
    static FileMan::DialogAnswer answer;
    return answer;
}
} // namespace

juce::File FileMan::dataFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getSiblingFile("Trelon R5730");
}

juce::File FileMan::dataFile(const juce::String& fileName)
{
    return dataFolder().getChildFile(fileName);
}

juce::File FileMan::SettingsFile()
{
    return dataFile("velmipr5730.dat");
}
juce::File FileMan::MidiPortsFile()
{
    return dataFile("r5730ports.dat");
}
juce::File FileMan::DataFileProgram()
{
    return dataFile("R_ProgramData.dat");
}
juce::File FileMan::DataFileSetup()
{
    return dataFile("R_SetupData.dat");
}
juce::File FileMan::DataFileFXChain()
{
    return dataFile("R_FX_Chain_Data.dat");
}
juce::File FileMan::Arrangement_FXP_BANK()
{
    return dataFile("preset bank.r5730arrbank");
}
juce::File FileMan::CurrentArrangementFile()
{
    return dataFile("preset.r5730arr");
}
juce::File FileMan::ObjectLib()
{
    return dataFile("Lib.r5730arrlib");
}

void FileMan::setDialogAnswer(DialogAnswer answer)
{
    JUCE_ASSERT_MESSAGE_THREAD
    answerSlot() = std::move(answer);
}

FileMan::DialogAnswer FileMan::installedAnswer()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return answerSlot();
}

bool FileMan::ShowMeOpen(int mode, int type, juce::String startName, Closed closed)
{
    // Refusing while a dialog shows keeps a second chooser from replacing the one whose callback
    // captures this.
    if ((mode != kOpen && mode != kSave) || isShowing()) return false;

    wildcards.clear();
    for (auto& t : kDialogTypes)
        if (t.type == type)
        {
            wildcards.add(juce::String("*") + t.extension);
            title = t.title;
        }

    auto pattern = wildcards.joinIntoString(";");
    // Type 8 opening gives "*.r5730arr;", and 108 saving gives "*.r5730arr".
    if (mode == kOpen && pattern.isNotEmpty()) pattern += ";";
    // A type missing from the table leaves no wildcards, so any file is offered.
    if (pattern.isEmpty()) pattern = "*";

    const auto appData = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    DialogRequest request;
    request.save = mode == kSave;
    request.title = title;
    request.pattern = pattern;
    // A save starts at startName inside the application data directory, and an open starts at the
    // directory itself.
    request.start = request.save ? appData.getChildFile(startName) : appData;

    auto finish = [this, save = request.save, closed = std::move(closed)](const juce::File& picked)
    {
        // A cancel, or an answer with no file, gives an empty path: closed gets false and
        // chosenPath keeps its earlier value.
        const bool wasPicked = picked.getFullPathName().isNotEmpty();
        if (wasPicked)
        {
            // The extension includes its dot, so "bank" or "bank.x" gets the first wildcard
            // without its "*", becoming "bank.r5730arr" or "bank.x.r5730arr".
            auto path = picked.getFullPathName();
            // A save without a proper extension gets the type's own.
            if (save && picked.getFileExtension().length() < 3 && wildcards.size() > 0)
                path += wildcards[0].substring(1);
            chosenPath = path;
        }
        if (closed) closed(wasPicked);
    };

    if (const auto answer = installedAnswer())
    {
        // An installed answer runs synchronously and never sets showing, so closed has run by the
        // time true is returned.
        finish(answer(request).value_or(juce::File()));
        return true;
    }

    previousChooser = std::move(chooser);
    chooser = std::make_unique<juce::FileChooser>(request.title, request.start, request.pattern, true);
    const int flags = juce::FileBrowserComponent::canSelectFiles |
                      (request.save ? juce::FileBrowserComponent::saveMode |
                                          juce::FileBrowserComponent::warnAboutOverwriting
                                    : juce::FileBrowserComponent::openMode);
    // Set before launch and cleared in the callback before finish, so closed may open the next
    // dialog.
    showing = true;
    chooser->launchAsync(flags,
                         [this, finish](const juce::FileChooser& done)
                         {
                             showing = false;
                             finish(done.getResult());
                         });
    return true;
}

int FileMan::findString(juce::StringRef text, const juce::MemoryBlock& block, int limit)
{
    const juce::String s(text);
    const int n = s.length();
    // Texts shorter than two characters never match.
    if (n < 2) return -1;
    // Only the low byte of each character is compared.
    const auto first = (juce::uint8)(s[0] & 0xff);
    const auto last = (juce::uint8)(s[n - 1] & 0xff);
    const auto* bytes = static_cast<const juce::uint8*>(block.getData());
    const auto size = (juce::int64)block.getSize();
    // A limit of zero or below still tests position 0.
    const int end = juce::jmax(limit, 1);
    // Only the two end bytes are compared: "ABC" is found at a block starting "AxC".
    for (int p = 0; p < end && (juce::int64)p + n <= size; ++p)
        if (bytes[p] == first && bytes[p + n - 1] == last) return p;
    return -1;
}
