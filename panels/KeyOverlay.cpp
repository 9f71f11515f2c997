/*
 * Turns mouse events over the key area into NoteON and NoteOFF calls on the PianoKey pointers in
 * keys. keyAt maps a point to an index, hit-testing only the first keyCount keys, or fewer if the
 * list is shorter.
 */
#include "panels/KeyOverlay.h"
#include "panels/PianoKey.h"

KeyOverlay::KeyOverlay()
{
    setInterceptsMouseClicks(true, false);
}

int KeyOverlay::keyAt(int x, int y) const
{
    const int count = juce::jmin(keyCount, keys.size());
    if (count <= 0) return -1;
    // Key 1's height sets the black-key band; with a single key the band is empty and only white
    // keys are tested.
    const float blackZone = count > 1 ? keys[1]->rectH : 0.0f;
    if ((float)y < blackZone)
    {
        int found = 0;
        for (int i = 0; i < count; ++i)
            if (keys[i]->hitLeft <= (float)x) found = i;
        return found;
    }
    int found = -1;
    for (int i = 0; i < count; ++i)
        if (keys[i]->type == PianoKey::white && keys[i]->rectX <= (float)x) found = i;
    return found;
}

void KeyOverlay::mouseDown(const juce::MouseEvent& e)
{
    const int k = keyAt(e.x, e.y);
    if (k >= 0) keys[k]->NoteON(e.y);
}

void KeyOverlay::mouseDrag(const juce::MouseEvent& e)
{
    const int k = keyAt(e.x, e.y);
    if (k < 0 || k == dragKey) return;
    // A slide lets go of the old key on one event and takes the new one on the next.
    if (dragKey >= 0)
    {
        // The size check skips a drag index that no longer names a key.
        if (dragKey < keys.size()) keys[dragKey]->NoteOFF();
        dragKey = -1;
        return;
    }
    dragKey = k;
    keys[k]->NoteON(e.y);
}

void KeyOverlay::mouseUp(const juce::MouseEvent&)
{
    // Every key gets NoteOFF, not only the one being dragged.
    for (auto* key : keys)
        key->NoteOFF();
}
