#pragma once
#include "support/EngineProbe.h"
#include <vector>
#include <juce_gui_basics/juce_gui_basics.h>

// Answers every file dialog while it lives: with a file, or with a cancel, and
// records what each dialog was asked to show.
class ScopedDialogAnswer
{
public:
    explicit ScopedDialogAnswer(std::optional<juce::File> answer = std::nullopt) : file(std::move(answer))
    {
        EngineProbe::setDialogAnswer(
            [this](const FileMan::DialogRequest& r)
            {
                requests.push_back(r);
                return file;
            });
    }
    ~ScopedDialogAnswer() { EngineProbe::setDialogAnswer({}); }

    void answer(std::optional<juce::File> f) { file = std::move(f); }

    std::vector<FileMan::DialogRequest> requests;

private:
    std::optional<juce::File> file;
};

// The file dialogs that show when no answer is installed: JUCE's own, where the system has no
// chooser of its own (as on a machine without a desktop), driven as a user would.
namespace OwnFileDialog
{
inline bool shows()
{
    return !juce::FileChooser::isPlatformDialogAvailable();
}

inline std::vector<juce::FileChooserDialogBox*> shown()
{
    std::vector<juce::FileChooserDialogBox*> boxes;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*>(desktop.getComponent(i)))
            if (box->isVisible()) boxes.push_back(box);
    return boxes;
}

template <typename Child> Child* find(juce::Component& parent, const std::function<bool(Child&)>& wanted)
{
    for (auto* c : parent.getChildren())
    {
        if (auto* child = dynamic_cast<Child*>(c); child != nullptr && wanted(*child)) return child;
        if (auto* deeper = find(*c, wanted)) return deeper;
    }
    return nullptr;
}

inline juce::TextButton* button(juce::Component& box, const juce::String& text)
{
    return find<juce::TextButton>(box, [&](juce::TextButton& b) { return b.getButtonText() == text; });
}

// Types the file's path into the dialog and presses its Open or Save button (clicks land on a
// later turn of the message loop). False when the dialog has no such parts.
inline bool pick(juce::FileChooserDialogBox& box, const juce::File& file)
{
    auto* browser = find<juce::FileBrowserComponent>(box, [](auto&) { return true; });
    if (browser == nullptr) return false;
    auto* action = button(box, browser->isSaveMode() ? "Save" : "Open");
    if (action == nullptr) return false;
    browser->setFileName(file.getFullPathName());
    action->triggerClick();
    return true;
}
} // namespace OwnFileDialog
