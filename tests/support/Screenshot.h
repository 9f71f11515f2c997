#pragma once
// Pictures the tests render, kept in build/tests/artefacts for review.
#include <juce_gui_basics/juce_gui_basics.h>

namespace Screenshot
{
// What the component paints with its children, at its own size.
inline juce::Image of(juce::Component& c)
{
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}

// Writes the picture as build/tests/artefacts/<name>; false when nothing was written.
inline bool save(const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File(TRELON_ARTEFACTS_DIR);
    if (!folder.createDirectory()) return false;
    const auto file = folder.getChildFile(name);
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}

// The component's picture, written under that name.
inline bool save(juce::Component& c, const juce::String& name)
{
    return save(of(c), name);
}
} // namespace Screenshot
