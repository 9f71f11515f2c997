// The keyboard panel's layout: the octave strip over the keys, the wheels and the
// velocity strip at its left side, and the key area beside them.
#include "panels/KeyBrd.h"
#include "panels/PianoPad.h"
#include "panels/VelIndClass.h"
#include "widgets/WheelCnt.h"

void KeyBrd::placeSides()
{
    const float s = scale;
    auto place = [s](WheelCnt& wheel, int x)
    {
        wheel.setBounds((int)(x * s), (int)(kWheelY * s), (int)(kWheelWidth * s), (int)(kWheelHeight * s));
        wheel.setDrawSize(wheel.getWidth(), wheel.getHeight());
    };
    place(*pitchWheel, kPitchWheelX);
    place(*modWheel, kModWheelX);
    // The octave strip is drawn smaller than the rest; placeAt centres it.
    const float os = kOctaveStripScale * s;
    octaveStrip->scale = os;
    // Truncated, with a hair added so that 610 x 0.7 gives 427 and not 426.
    auto px = [](float v) { return (int)(v + 1.0e-3f); };
    octaveStrip->setBounds(px(610 * os), px(11 * os), px(OctaveKeyClass::kImageWidth * os), px(16 * os));
    velocityStrip->scale = s;
    velocityStrip->setBounds((int)(VelIndClass::kHomeX * s), (int)(VelIndClass::kHomeY * s),
                             (int)(VelIndClass::kHomeWidth * s), (int)(VelIndClass::kHomeHeight * s));
}

void KeyBrd::placeAt(juce::Rectangle<float> area)
{
    areaX = area.getX();
    areaY = area.getY();
    areaW = area.getWidth();
    areaH = area.getHeight();
    octaveStrip->setTopLeftPosition((int)((areaW - (float)octaveStrip->getWidth()) / 2), octaveStrip->getY());
    if (areaW - kPadMargin >= kPadMinWidth)
        keyPad->setPosition(kHeaderHeight, (int)areaW - kPadMargin, kPadHeight);
    setBounds(area.toNearestIntEdges());
}

void KeyBrd::rescaleToOne()
{
    scale = 1.0f;
    placeSides();
    keyPad->ScaleMe(1.0f);
    placeAt({areaX, areaY, areaW, areaH});
}
