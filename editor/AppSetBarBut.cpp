#include "editor/AppSetBarBut.h"
#include "editor/AppBar.h"

AppSetBarBut::AppSetBarBut()
{
    setSize(36, 36);
}

void AppSetBarBut::mouseUp(const juce::MouseEvent&)
{
    // Wherever the release lands: a press here always opens the library.
    code = AppBar::kLibrary;
    sendChangeMessage();
}

void AppSetBarBut::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xFF999999));
    for (int y : {8, 14, 20})
        g.fillRect(8, y, 20, 3);
}
