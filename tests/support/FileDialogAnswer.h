#pragma once
#include "core/FileMan.h"
#include <vector>

// Answers every file dialog while it lives: with a file, or with a cancel, and
// records what each dialog was asked to show.
class ScopedDialogAnswer
{
public:
    explicit ScopedDialogAnswer(std::optional<juce::File> answer = std::nullopt) : file(std::move(answer))
    {
        FileMan::setDialogAnswer(
            [this](const FileMan::DialogRequest& r)
            {
                requests.push_back(r);
                return file;
            });
    }
    ~ScopedDialogAnswer() { FileMan::setDialogAnswer({}); }

    void answer(std::optional<juce::File> f) { file = std::move(f); }

    std::vector<FileMan::DialogRequest> requests;

private:
    std::optional<juce::File> file;
};
