#pragma once
#include <juce_core/juce_core.h>

#include "core/FileReport.h"

// The plug-in's writes of its data files and its reports of files it could not use.
//
// Threads: every operation may be called on any thread; the message thread writes the
// data files, shutdown writes the banks. Guard: unusableLock covers unusableFiles (nothing
// else is taken under it, the file work runs outside it); the report carries its own lock.
// See the lock table in ARCHITECTURE.md.
class DataFiles
{
public:
    // Replaces the file whole: the content is written beside it and moved over it in one
    // step, so a failed write keeps the old file. False when it could not be written.
    static bool replace(const juce::File& file, const juce::MemoryBlock& data);
    // True when the file exists and holds exactly `data`.
    static bool holds(const juce::File& file, const juce::MemoryBlock& data);

    // replace, with a failure reported. A target that denies writing is not replaced;
    // one marked unusable is moved aside first.
    bool write(const juce::File& file, const juce::MemoryBlock& data);
    // write, except that a file already holding these bytes is left alone (true), so a run
    // that changed nothing writes nothing.
    bool writeIfChanged(const juce::File& file, const juce::MemoryBlock& data);
    // A data file that exists but could not be used: reported now and kept. The first write
    // in its place moves it aside (DataFileRead::asideFileFor); a write that cannot move it
    // is refused and reported.
    void keepUnusable(const juce::File& file, const juce::String& why, const juce::String& usedInstead);
    // A data file that could be read only in part: reported now as damaged, with what was
    // read, and kept as keepUnusable keeps it.
    void keepDamaged(const juce::File& file, const juce::String& whatWasRead);

    // Where failed writes and unusable files are reported.
    FileReport& report() noexcept { return reports; }

private:
    // Marks a file to be moved aside before the first write in its place and reports it.
    void keepAside(const juce::File& file, const juce::String& text);

    FileReport reports;
    juce::CriticalSection unusableLock;    // unusableFiles (see the lock table in ARCHITECTURE.md)
    juce::Array<juce::File> unusableFiles; // kept where they are until a write moves them aside
};
