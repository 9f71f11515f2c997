#pragma once
#include <juce_events/juce_events.h>
#include "widgets/FeelAndLook.h"
#include "widgets/QelResor.h"

// The widget and panel artwork every editor draws with. One copy for the whole process:
// the first editor to hold an `Artwork` decodes it, later ones (of any plug-in instance)
// share it, and it goes when the last holder does (the decoded images stay with
// loadArtwork until the library shuts down). An instance whose editor never opens decodes
// none of it. Message thread only.
struct SharedArtwork
{
    QelResor resor;
    FeelAndLook feelAndLook;
};

using Artwork = juce::SharedResourcePointer<SharedArtwork>;
