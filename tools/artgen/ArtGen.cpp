// Draws every image of the editor and writes them as PNG files named after
// their resource names into the folder given on the command line.
#include "Painters.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <iostream>

using namespace juce;
using namespace art;

namespace
{
using Painter = std::function<Image()>;

// One catalogue row: the resource name that becomes the file name, the size the image must come
// out at, and the painter that draws it. main() rejects any image whose size differs from its
// entry.
struct Entry
{
    const char* name;
    int width, height;
    // Called afresh for every output, so each run redraws every image.
    Painter paint;
};

// Hands a draw routine a Graphics on a fresh image from blank() of exactly w by h. The image's
// size, not the routine, decides the output size, so the size check in main() follows from the
// numbers passed here.
Image withGraphics(int w, int h, const std::function<void(Graphics&)>& draw)
{
    auto img = blank(w, h);
    Graphics g(img);
    draw(g);
    return img;
}

// --- knobs, wheels, sliders -------------------------------------------

// Frames 0-63 sweep 270 degrees; the spare frames at the end repeat the last one.
float knobAngle(int frame)
{
    // Frames past 63 are clamped: knobAngle(0) is -135 degrees, knobAngle(63) is +135, and
    // knobAngle(65) is +135 again. The strips below ask for 66 frames.
    const int f = jmin(frame, 63);
    return degreesToRadians(-135.0f + 270.0f * (float)f / 63.0f);
}

// A horizontal filmstrip of square frames. Frame f is centred at (frameSize * (f + 0.5), frameSize
// / 2) with a radius of 0.45 frame. In the 25-pixel strip, 66 frames fill 1650 pixels, and the
// entry asks for 1651, so one column at the right stays undrawn.
Image knobStrip(int width, int frameSize, int frames)
{
    return withGraphics(width, frameSize,
                        [=](Graphics& g)
                        {
                            const float s = (float)frameSize;
                            for (int f = 0; f < frames; ++f)
                                knob(g, {s * (float)f + s * 0.5f, s * 0.5f}, s * 0.45f, knobAngle(f));
                        });
}

Image knobShadow()
{
    return withGraphics(48, 48,
                        [](Graphics& g)
                        {
                            ColourGradient shade(Colour(0xB0000000), 24.0f, 24.0f, Colour(0x00000000), 24.0f,
                                                 0.0f, true);
                            // The extra stop at 60 % of the radius keeps the shadow dark further
                            // out before it fades to clear at the rim, 24 pixels from the centre
                            // at (24, 24).
                            shade.addColour(0.6, Colour(0x70000000));
                            g.setGradientFill(shade);
                            g.fillEllipse(0.0f, 0.0f, 48.0f, 48.0f);
                        });
}

// The large encoder: 36 positions of ten degrees, nine per strip, frames 101 pixels apart.
Image bigKnobStrip(int part)
{
    return withGraphics(908, 100,
                        [=](Graphics& g)
                        {
                            for (int i = 0; i < 9; ++i)
                            {
                                // Part p holds frames 9p to 9p + 8, so the four parts together
                                // give angles 0 to 350 degrees in steps of ten.
                                const int frame = part * 9 + i;
                                const float x = (float)(i * 101);
                                // A drop shadow sits 5 pixels right of and 7 below the 90-pixel
                                // face. The last shadow reaches x = 808 + 95 = 903, inside the 908
                                // width.
                                g.setColour(Colour(0x66000000));
                                g.fillEllipse(x + 5.0f, 7.0f, 90.0f, 90.0f);
                                bigKnob(g, {x + 50.0f, 50.0f}, 45.0f, degreesToRadians((float)frame * 10.0f));
                            }
                        });
}

// 35 frames of 65 pixels at x = 68 f + 1.
Image wheelStrip()
{
    return withGraphics(2378, 260,
                        [](Graphics& g)
                        {
                            // The value runs from 0 to 1 across the frames: frame 17 is 17 / 34 =
                            // 0.5, the centre position. Frame 34 starts at x = 2313 and ends at
                            // 2378, the full width.
                            for (int f = 0; f < 35; ++f)
                                wheel(g, {(float)(f * 68 + 1), 0.0f, 65.0f, 260.0f}, (float)f / 34.0f);
                        });
}

// Three thumbs of 86 x 44: black at x 200, white at 100, brown at 0.
Image sliderThumbs()
{
    return withGraphics(
        300, 128,
        [](Graphics& g)
        {
            // Index 0, 1 and 2 place the thumbs at x 0, 100 and 200, so the order is brown, then
            // the light one, then the dark one.
            const Colour tops[] = {Colour(0xFF7A4A2A), Colour(0xFFF0EEE8), Colour(0xFF3A3C40)};
            const Colour bottoms[] = {Colour(0xFF3E2412), Colour(0xFFB8B5AE), Colour(0xFF0E0F10)};
            for (int i = 0; i < 3; ++i)
            {
                const Rectangle<float> r((float)(i * 100) + 2.0f, 2.0f, 82.0f, 40.0f);
                g.setColour(Colour(0x50000000));
                // The shadow is the same rounded shape moved 2 pixels down. It is drawn before the
                // face, so the face covers all of it but its lower edge.
                g.fillRoundedRectangle(r.translated(0.0f, 2.0f), 8.0f);
                raisedFace(g, r, 8.0f, tops[i], bottoms[i]);
                // Grip grooves and the centre line.
                for (int k = -2; k <= 2; ++k)
                {
                    const float y = r.getCentreY() + (float)k * 6.0f;
                    g.setColour(Colour(0x50000000));
                    g.fillRect(r.getX() + 8.0f, y - 1.0f, r.getWidth() - 16.0f, 2.0f);
                    g.setColour(Colour(0x28FFFFFF));
                    g.fillRect(r.getX() + 8.0f, y + 1.0f, r.getWidth() - 16.0f, 1.0f);
                }
                // The light thumb gets a dark centre line and the other two get a light one, so
                // the line stands out on every face.
                g.setColour(i == 1 ? Colour(0xFF1A1A1A) : Colour(0xFFEDEDED));
                g.fillRect(r.getX() + 4.0f, r.getCentreY() - 1.5f, r.getWidth() - 8.0f, 3.0f);
            }
        });
}

Image drawbar(Colour tip, Colour tipDark)
{
    return withGraphics(
        32, 151,
        [=](Graphics& g)
        {
            // Shaft with footage steps.
            const Rectangle<float> shaft(9.0f, 0.0f, 14.0f, 118.0f);
            // A left-to-right gradient across the 14-pixel shaft makes it look round.
            g.setGradientFill(ColourGradient(Colour(0xFF8A8D92), shaft.getX(), 0.0f, Colour(0xFF2E3033),
                                             shaft.getRight(), 0.0f, false));
            g.fillRect(shaft);
            for (int i = 1; i <= 8; ++i)
            {
                // Step lines fall at y = 13, 26, ..., 104. The label of step i sits in the 12
                // pixels above its line and counts down, so "8" is above y = 13 and "1" is above y
                // = 104.
                const float y = (float)i * 13.0f;
                g.setColour(Colour(0xFF1A1B1D));
                g.fillRect(shaft.getX(), y, shaft.getWidth(), 1.0f);
                art::text(g, String(9 - i), {shaft.getX(), y - 12.0f, shaft.getWidth(), 12.0f}, 9.0f, false,
                          Colour(0xFF101010), Justification::centred);
            }
            // Handle.
            const Rectangle<float> handle(1.0f, 116.0f, 30.0f, 34.0f);
            // The handle overlaps the shaft's last two rows (y 116 to 118), so no gap shows
            // between them. It ends at y 150, inside the 151-pixel height.
            raisedFace(g, handle, 6.0f, tip, tipDark);
            g.setGradientFill(ColourGradient(Colour(0x40FFFFFF), 0.0f, handle.getY(), Colour(0x00FFFFFF),
                                             0.0f, handle.getCentreY(), false));
            // A highlight over the top 12 pixels of the handle, fading out by the handle's centre.
            g.fillRoundedRectangle(handle.reduced(3.0f, 2.0f).withHeight(12.0f), 4.0f);
            g.setColour(Colour(0x60000000));
            g.fillRect(handle.getX() + 4.0f, handle.getBottom() - 9.0f, handle.getWidth() - 8.0f, 2.0f);
        });
}

// --- keys ----------------------------------------------------------------

Image keyImage(bool black, bool down)
{
    // A white key is 25 x 152 and a black key is 16 x 100; down selects the pressed look.
    return black ? withGraphics(16, 100,
                                [=](Graphics& g) {
                                    blackKey(g, {0.0f, 0.0f, 16.0f, 100.0f}, down);
                                })
                 : withGraphics(25, 152,
                                [=](Graphics& g) {
                                    whiteKey(g, {0.0f, 0.0f, 25.0f, 152.0f}, down);
                                });
}

bool isBlack(int note)
{
    // The pitch class within the octave, with C as 0, so 1, 3, 6, 8 and 10 are the black keys. The
    // note is expected to be 0 or more.
    const int n = note % 12;
    return n == 1 || n == 3 || n == 6 || n == 8 || n == 10;
}

// A miniature keyboard: white key i from left(i) to left(i + 1); black keys sit on the gaps.
void miniKeyboard(Graphics& g, int notes, int height, const std::function<float(int)>& leftOfNote)
{
    // The dark background goes down first. It shows through the seams between white keys and
    // across any width the keys don't fill.
    g.setColour(Colour(0xFF0C0C0C));
    g.fillAll();
    for (int n = 0; n < notes; ++n)
    {
        if (isBlack(n)) continue;
        int next = n + 1;
        while (next < notes && isBlack(next))
            ++next;
        const float x0 = leftOfNote(n);
        // The right edge is the left of the next white key, which is n + 2 when n + 1 is black.
        // For n = 0, note 1 is black, so the key runs to leftOfNote(2). Past the last note, it
        // runs to leftOfNote(notes).
        const float x1 =
            n + 1 < notes ? leftOfNote(n + 1 < notes && isBlack(n + 1) ? n + 2 : n + 1) : leftOfNote(notes);
        g.setGradientFill(
            ColourGradient(Colour(0xFFE9E6DE), 0.0f, 0.0f, Colour(0xFFC9C5BB), 0.0f, (float)height, false));
        // The 0.6-pixel shortfall leaves a dark seam between neighbours. jmax keeps at least one
        // pixel where keys get very narrow.
        g.fillRect(x0, 0.0f, jmax(1.0f, x1 - x0 - 0.6f), (float)height);
        // A short dark tick at the foot of every C marks the octaves.
        if (n % 12 == 0)
        {
            g.setColour(Colour(0x50000000));
            g.fillRect(x0, (float)height - 2.0f, 1.0f, 2.0f);
        }
    }
    // A second pass, so the black keys paint over the white ones.
    for (int n = 0; n < notes; ++n)
    {
        if (!isBlack(n)) continue;
        // With whiteLeft, the note after a black key is always white, and its left edge is the
        // seam between two white keys, so the black key is centred on that seam.
        const float centre = leftOfNote(n + 1);
        // With whiteLeft, leftOfNote(n + 2) - leftOfNote(n) is one white slot for every black
        // note. At the octave strip's 25 / 7 = 3.57, the width is 3.57 * 0.32 + 0.8 = 1.94.
        const float w = (leftOfNote(n + 2) - leftOfNote(n)) * 0.32f + 0.8f;
        g.setColour(Colour(0xFF111113));
        // Black keys reach 62 % of the height.
        g.fillRect(centre - w * 0.5f, 0.0f, w, (float)height * 0.62f);
        g.setColour(Colour(0xFF3A3A3E));
        // A lighter one-pixel line near the foot of each black key. jmax keeps it drawable when w
        // is under a pixel.
        g.fillRect(centre - w * 0.5f + 0.4f, (float)height * 0.62f - 1.5f, jmax(0.5f, w - 0.8f), 1.0f);
    }
}

// Left edge of a white key's slot in a keyboard of uniform white keys.
float whiteLeft(int note, float whiteWidth)
{
    // The number of white keys below each pitch class within an octave. A black note gets the
    // count of the white note above it, so notes 1 and 2 both give 1.
    static const int whiteIndex[] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
    const int octave = note / 12;
    const int n = note % 12;
    // There are seven white keys per octave. Note 61 is octave 5, pitch class 1, so it lies 5 * 7
    // + 1 = 36 slots from the left.
    const float whites = (float)(octave * 7 + whiteIndex[n]);
    return isBlack(note) ? (whites)*whiteWidth : whites * whiteWidth;
}

// The key-range strip: every key gets an equal slice, key k from k * 341 / 128,
// the same geometry the key-range bar uses for its darkened range.
Image zoneStrip()
{
    // Unlike miniKeyboard, every one of the 128 keys, black or white, gets its own slice, so a
    // key's position is linear in its number.
    return withGraphics(341, 14,
                        [](Graphics& g)
                        {
                            // The integer division happens before the float conversion: key 1
                            // starts at 2, key 2 at 682 / 128 = 5, and key 128 at 341. Slices are
                            // therefore 2 or 3 pixels wide and tile the width with no gap.
                            auto keyX = [](int k) { return (float)(k * 341 / 128); };
                            g.setColour(Colour(0xFF0C0C0C));
                            g.fillAll();
                            for (int k = 0; k < 128; ++k)
                            {
                                const float x0 = keyX(k), x1 = keyX(k + 1);
                                // A black key is a dark top 8.5 rows over a lighter slice down to
                                // row 14, so it reads as a shorter key.
                                if (isBlack(k))
                                {
                                    g.setColour(Colour(0xFF2A2A2E));
                                    g.fillRect(x0, 0.0f, x1 - x0, 14.0f);
                                    g.setColour(Colour(0xFF111113));
                                    g.fillRect(x0, 0.0f, x1 - x0, 8.5f);
                                }
                                else
                                {
                                    g.setGradientFill(ColourGradient(Colour(0xFFE9E6DE), 0.0f, 0.0f,
                                                                     Colour(0xFFC4C0B6), 0.0f, 14.0f, false));
                                    // White slices lose half a pixel on the right to leave a seam;
                                    // jmax keeps at least one pixel.
                                    g.fillRect(x0, 0.0f, jmax(1.0f, x1 - x0 - 0.5f), 14.0f);
                                }
                            }
                            // Octave marks at every C.
                            for (int k = 0; k < 128; k += 12)
                            {
                                // Ticks at keys 0, 12, ..., 120, along the bottom two rows.
                                g.setColour(colours::accent.withAlpha(0.8f));
                                g.fillRect(keyX(k), 12.0f, 1.0f, 2.0f);
                            }
                        });
}

// --- boxes, buttons, LEDs -------------------------------------------------

// One rounded box cut in two: the long left part and its right cap.
Image boxPart(int w, int h, bool leftPart, Colour fill, float corner)
{
    // Three nested layers: a grey rim, an ink line one pixel in, and a gradient fill two pixels
    // in. Each layer's corner radius shrinks to match.
    return withGraphics(
        w, h,
        [=](Graphics& g)
        {
            const float fw = (float)w, fh = (float)h;
            // The left part's rectangle runs 20 pixels past the image's right edge, so its right
            // corners are cut off and that end is square. The cap starts 20 pixels left of 0 and
            // ends at w - 0.5, so only its right corners show; with w = 14 it spans -20 to 13.5.
            // Side by side, the two parts form one box.
            Rectangle<float> whole = leftPart ? Rectangle<float>(0.5f, 0.5f, fw + 20.0f, fh - 1.0f)
                                              : Rectangle<float>(-20.0f, 0.5f, fw + 19.5f, fh - 1.0f);
            g.setColour(Colour(0xFF4A4D52));
            g.fillRoundedRectangle(whole, corner);
            g.setColour(colours::ink);
            g.fillRoundedRectangle(whole.reduced(1.0f), corner - 1.0f);
            const auto inner = whole.reduced(2.0f);
            // The fill is darkest at the top, reaches the fill colour at 60 % of the inner height,
            // and stays flat below that.
            g.setGradientFill(ColourGradient(fill.darker(0.7f), 0.0f, inner.getY(), fill, 0.0f,
                                             inner.getY() + inner.getHeight() * 0.6f, false));
            g.fillRoundedRectangle(inner, jmax(1.0f, corner - 2.0f));
        });
}

Image glassOverlay(int w, int h)
{
    return withGraphics(w, h,
                        [=](Graphics& g)
                        {
                            // The top 55 % of the height gets a white sheen that fades to clear.
                            // Row 1 gets a faint extra line. Row 0 and the lower part stay as
                            // blank() left them.
                            g.setGradientFill(ColourGradient(Colour(0x2EFFFFFF), 0.0f, 1.0f,
                                                             Colour(0x00FFFFFF), 0.0f, (float)h * 0.55f,
                                                             false));
                            g.fillRect(0.0f, 1.0f, (float)w, (float)h * 0.55f);
                            g.setColour(Colour(0x18FFFFFF));
                            g.fillRect(0.0f, 1.0f, (float)w, 1.0f);
                        });
}

// Face of the two-part image button at double resolution (200 x 40 left, 10 x 40 cap).
Image buttonPart(int w, bool leftPart, bool down)
{
    return withGraphics(
        w, 40,
        [=](Graphics& g)
        {
            const float fw = (float)w;
            // The same split as boxPart, with a 30-pixel overhang: the left part's right end and
            // the cap's left end fall outside the image, so the two meet at a straight seam.
            Rectangle<float> whole = leftPart ? Rectangle<float>(1.0f, 1.0f, fw + 30.0f, 37.0f)
                                              : Rectangle<float>(-30.0f, 1.0f, fw + 29.0f, 37.0f);
            // The pressed face is shifted one pixel down, drawn darker and left without gloss, so
            // it reads as pushed in.
            if (down)
                raisedFace(g, whole.translated(0.0f, 1.0f), 8.0f, Colour(0xFF2C2E32), Colour(0xFF1B1C1F));
            else
                raisedFace(g, whole, 8.0f, Colour(0xFF565A61), Colour(0xFF25272B));
            if (!down) gloss(g, whole.reduced(3.0f, 2.0f), 6.0f, 0.12f);
        });
}

Image led(bool lit)
{
    return withGraphics(19, 12,
                        [=](Graphics& g)
                        {
                            // The lamp body is 10 x 9 at (4.5, 1.5), centred at (9.5, 6), the
                            // middle of the 19 x 12 image.
                            const Rectangle<float> r(4.5f, 1.5f, 10.0f, 9.0f);
                            if (lit)
                            {
                                // A radial glow from the centre out to radius 9.5, filling the
                                // whole image. It is drawn only when lit, and before the body so
                                // the body sits on top.
                                g.setGradientFill(ColourGradient(Colour(0x90FFFFFF), 9.5f, 6.0f,
                                                                 Colour(0x00FFFFFF), 0.0f, 6.0f, true));
                                g.fillEllipse(0.0f, 0.0f, 19.0f, 12.0f);
                            }
                            // An ink ring 0.8 pixels wider than the body serves as its outline.
                            g.setColour(colours::ink);
                            g.fillEllipse(r.expanded(0.8f));
                            // The radial gradient is centred up and left of the body's middle, so
                            // the lamp looks lit from that side.
                            g.setGradientFill(ColourGradient(
                                lit ? Colours::white : Colour(0xFF55585E), 8.0f, 4.0f,
                                lit ? Colour(0xFFB8E9F7) : Colour(0xFF18191B), 12.0f, 10.0f, true));
                            g.fillEllipse(r);
                            // A small specular dot near the top-left, brighter when lit.
                            g.setColour(Colour(lit ? 0xCCFFFFFF : 0x44FFFFFF));
                            g.fillEllipse(7.0f, 3.0f, 3.0f, 2.0f);
                        });
}

// The 200 x 50 face (double resolution of a 25-pixel button), off or lit.
Image bigButton(bool on)
{
    return withGraphics(
        200, 50,
        [=](Graphics& g)
        {
            const Rectangle<float> r(1.0f, 1.0f, 198.0f, 46.0f);
            raisedFace(g, r, 9.0f, on ? Colour(0xFF3D4A52) : Colour(0xFF474A50),
                       on ? Colour(0xFF1B2529) : Colour(0xFF1C1D20));
            // Both states share the 180 x 8 lamp window at the top of the face. Lit, it gets a
            // halo 3 pixels wider and 2 taller plus a glowing fill. Off, it is a dark slot with a
            // faint line along its lower edge.
            if (on)
            {
                // Lit window along the top of the face.
                const Rectangle<float> lamp(10.0f, 6.0f, 180.0f, 8.0f);
                g.setColour(colours::accent.withAlpha(0.35f));
                g.fillRoundedRectangle(lamp.expanded(3.0f, 2.0f), 5.0f);
                g.setGradientFill(ColourGradient(colours::accentGlow, 0.0f, lamp.getY(), colours::accent,
                                                 0.0f, lamp.getBottom(), false));
                g.fillRoundedRectangle(lamp, 4.0f);
            }
            else
            {
                const Rectangle<float> lamp(10.0f, 6.0f, 180.0f, 8.0f);
                g.setColour(Colour(0xFF141517));
                g.fillRoundedRectangle(lamp, 4.0f);
                g.setColour(Colour(0x20FFFFFF));
                g.drawHorizontalLine((int)lamp.getBottom(), lamp.getX() + 3.0f, lamp.getRight() - 3.0f);
            }
            // Both states get gloss over the whole face, weaker than on the image button.
            gloss(g, r.reduced(3.0f), 7.0f, 0.08f);
        });
}

Image smallButton(bool down, Colour face)
{
    return withGraphics(34, 11,
                        [=](Graphics& g)
                        {
                            const Rectangle<float> r(0.0f, 0.0f, 34.0f, 11.0f);
                            // Pressed is recessed and darker. Up is raised, with a top lighter and
                            // a bottom darker than the face colour.
                            if (down)
                                recess(g, r, 2.5f, face.darker(0.5f));
                            else
                                raisedFace(g, r, 2.5f, face.brighter(0.3f), face.darker(0.4f));
                        });
}

Image checkBox(int state) // 0 off, 1 on, 2 pressed
{
    return withGraphics(20, 11,
                        [=](Graphics& g)
                        {
                            const Rectangle<float> r(0.0f, 0.0f, 20.0f, 11.0f);
                            // Every state is a recessed well, and pressed makes it darker. Any
                            // state other than 1 or 2 draws as off.
                            recess(g, r, 2.0f, state == 2 ? Colour(0xFF101112) : Colour(0xFF222428));
                            // On adds a lamp inset 3 pixels, with a halo 1 pixel larger.
                            if (state == 1)
                            {
                                const auto lamp = r.reduced(3.0f, 3.0f);
                                g.setColour(colours::accent.withAlpha(0.5f));
                                g.fillRoundedRectangle(lamp.expanded(1.0f), 2.0f);
                                g.setGradientFill(ColourGradient(colours::accentGlow, 0.0f, lamp.getY(),
                                                                 colours::accent, 0.0f, lamp.getBottom(),
                                                                 false));
                                g.fillRoundedRectangle(lamp, 1.5f);
                            }
                            else if (state == 2)
                            {
                                // Pressed shows a grey pad in the well, with no light.
                                g.setColour(Colour(0xFF3A3D42));
                                g.fillRoundedRectangle(r.reduced(4.0f, 3.5f), 1.5f);
                            }
                        });
}

Image windowButtons(bool lit)
{
    return withGraphics(
        53, 17,
        [=](Graphics& g)
        {
            // Three 13-pixel circles at x 1.5, 19.5 and 35.5, filling the 53-pixel width.
            const int xs[] = {0, 18, 34};
            for (int i = 0; i < 3; ++i)
            {
                const Rectangle<float> r((float)xs[i] + 1.5f, 2.0f, 13.0f, 13.0f);
                g.setColour(colours::ink);
                g.fillEllipse(r.expanded(1.0f));
                // Lit, the first circle is orange-red and the others take the accent colour.
                // Unlit, all three are the same grey.
                const Colour top = lit ? (i == 0 ? Colour(0xFFE0603A) : colours::accent) : Colour(0xFF4E5157);
                const Colour bottom = lit ? top.darker(0.5f) : Colour(0xFF222427);
                g.setGradientFill(ColourGradient(top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
                g.fillEllipse(r);
                g.setColour(lit ? Colours::white : Colour(0xFF15161A));
                const auto c = r.getCentre();
                // The glyphs are a cross on the first circle, a bar on the second, and a bar with
                // an upright, a plus, on the third.
                if (i == 0)
                {
                    g.drawLine(c.x - 3.0f, c.y - 3.0f, c.x + 3.0f, c.y + 3.0f, 1.5f);
                    g.drawLine(c.x - 3.0f, c.y + 3.0f, c.x + 3.0f, c.y - 3.0f, 1.5f);
                }
                else
                {
                    g.drawLine(c.x - 3.5f, c.y, c.x + 3.5f, c.y, 1.5f);
                    if (i == 2) g.drawLine(c.x, c.y - 3.5f, c.x, c.y + 3.5f, 1.5f);
                }
            }
        });
}

// --- LCDs ------------------------------------------------------------------

Image categorySheet(int cols, int rows, int cellW, int cellH, int width, int height, bool small)
{
    return withGraphics(width, height,
                        [=](Graphics& g)
                        {
                            // Cell (c, r) sits at (c * cellW, r * cellH), and the pictogram is
                            // chosen by column and row. The large sheet's 21 x 212 = 4452 and 5 x
                            // 103 = 515 fit inside 4453 x 520, and the margin is left as blank()
                            // made it.
                            for (int r = 0; r < rows; ++r)
                                for (int c = 0; c < cols; ++c)
                                {
                                    // Small cells lose a pixel on the right and bottom, leaving a
                                    // one-pixel gap between neighbours; large cells touch.
                                    const Rectangle<float> cell((float)(c * cellW), (float)(r * cellH),
                                                                (float)cellW - (small ? 1.0f : 0.0f),
                                                                (float)cellH - (small ? 1.0f : 0.0f));
                                    // Each cell gets its own vertical gradient, lighter at the
                                    // top.
                                    g.setGradientFill(ColourGradient(colours::lcd.brighter(0.3f), 0.0f,
                                                                     cell.getY(), colours::lcd.darker(0.4f),
                                                                     0.0f, cell.getBottom(), false));
                                    g.fillRect(cell);
                                    // Fine pixel rows of the glass.
                                    if (!small)
                                        for (float y = cell.getY() + 1.0f; y < cell.getBottom(); y += 3.0f)
                                        {
                                            g.setColour(Colour(0x0C000000));
                                            g.fillRect(cell.getX(), y, cell.getWidth(), 1.0f);
                                        }
                                    // Small cells put the pictogram in the cell inset by 4 and 2.
                                    // Large cells use a fixed 90 x 46 area at (118, 54) inside the
                                    // 212 x 103 cell, so it sits right of centre and low.
                                    const auto area =
                                        small ? cell.reduced(4.0f, 2.0f)
                                              : Rectangle<float>(cell.getX() + 118.0f, cell.getY() + 54.0f,
                                                                 90.0f, 46.0f);
                                    const Colour ink = colours::accentGlow.withAlpha(small ? 0.9f : 0.75f);
                                    if (!small)
                                    {
                                        // A faint accent backing behind the large pictogram, 2
                                        // pixels larger on every side.
                                        g.setColour(colours::accent.withAlpha(0.12f));
                                        g.fillRoundedRectangle(area.expanded(2.0f), 4.0f);
                                    }
                                    pictogram(g, area, c, r, ink);
                                    // The gloss has no corner radius, since the cells have square
                                    // corners.
                                    gloss(g, cell, 0.0f, 0.05f);
                                }
                        });
}

Image lcdPic()
{
    return withGraphics(216, 48,
                        [](Graphics& g)
                        {
                            lcdGlass(g, {0.0f, 0.0f, 216.0f, 48.0f}, 3.0f, false);
                            g.setColour(Colour(0x661F1C26));
                            // A darker band over rows 27 to 46, with a faint accent line just
                            // above it at row 26.
                            g.fillRect(1.0f, 27.0f, 214.0f, 20.0f);
                            g.setColour(colours::accent.withAlpha(0.35f));
                            g.fillRect(4.0f, 26.0f, 208.0f, 1.0f);
                        });
}

Image multiRow(bool lit)
{
    return withGraphics(290, 58,
                        [=](Graphics& g)
                        {
                            lcdGlass(g, {1.0f, 2.0f, 288.0f, 54.0f}, 5.0f, lit);
                            // A vertical divider at x = 42, brighter when lit. The lit state also
                            // adds a short glowing bar near the left edge, rows 24 to 34.
                            g.setColour(Colour(lit ? 0x30FFFFFF : 0x14FFFFFF));
                            g.fillRect(42.0f, 8.0f, 1.0f, 42.0f);
                            if (lit)
                            {
                                g.setColour(colours::accentGlow.withAlpha(0.8f));
                                g.fillRoundedRectangle(6.0f, 24.0f, 3.0f, 10.0f, 1.5f);
                            }
                        });
}

Image multiMarker()
{
    return withGraphics(49, 24,
                        [](Graphics& g)
                        {
                            g.setColour(Colour(0xFF0A1518));
                            g.fillRoundedRectangle(0.5f, 0.5f, 48.0f, 23.0f, 3.0f);
                            g.setColour(colours::accent.withAlpha(0.6f));
                            g.drawRoundedRectangle(0.5f, 0.5f, 48.0f, 23.0f, 3.0f, 1.0f);
                            // Stacked layers: a setup of several zones.
                            for (int i = 0; i < 3; ++i)
                            {
                                // Three layers, each 4 pixels right of and 4 above the one before.
                                // The last one drawn lies on top and gets the strongest outline,
                                // with alpha 0.6 + 0.13 * 2 = 0.86.
                                const Rectangle<float> layer(10.0f + (float)i * 4.0f, 14.0f - (float)i * 4.0f,
                                                             22.0f, 6.0f);
                                g.setColour(colours::lcd);
                                g.fillRect(layer);
                                g.setColour(colours::accentGlow.withAlpha(0.6f + 0.13f * (float)i));
                                g.drawRect(layer, 1.0f);
                            }
                        });
}

// --- textures and frames ---------------------------------------------------

Image texture(int w, int h, Colour base, int depth, uint32 seed)
{
    auto img = blank(w, h);
    // Fills the whole image with the brushed texture; base, depth and seed go straight to
    // brushed(). The catalogue gives each texture a different seed value.
    brushed(img, img.getBounds(), base, depth, seed);
    return img;
}

// Selects which edge or corner of a band frame is drawn. bandEdge tests t, b and l by name and
// treats any other value as the right edge; bandCorner uses the four corner values.
enum class Side
{
    t,
    b,
    l,
    r,
    tl,
    tr,
    bl,
    br
};

// The frame band colours from the outside in. The number of colours is the thickness in pixels of
// a frame drawn with them. Both functions return a reference to a static, so every call sees the
// same vector.
const std::vector<Colour>& gridBands()
{
    static const std::vector<Colour> b{Colour(0xFF050506), Colour(0xFF5A5E64), Colour(0xFF34373C),
                                       Colour(0xFF141517)};
    return b;
}

const std::vector<Colour>& panelBands()
{
    static const std::vector<Colour> b{Colour(0xFF050506), Colour(0xFF70747B), Colour(0xFF4E5258),
                                       Colour(0xFF383B40), Colour(0xFF27292D), Colour(0xFF17181A),
                                       Colour(0xFF0C0C0D)};
    return b;
}

// A straight piece of a band frame; band 0 is the outer one.
Image bandEdge(int w, int h, Side side, const std::vector<Colour>& bands)
{
    auto img = blank(w, h);
    Image::BitmapData bd(img, Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The distance in pixels from the frame's outer edge: the row for the top, the row
            // counted from the bottom for the bottom, the column for the left, and the column
            // counted from the right otherwise. There is one band per pixel, so gridBands with its
            // 4 colours fills a 4-pixel edge exactly.
            const int i = side == Side::t ? y : side == Side::b ? h - 1 - y : side == Side::l ? x : w - 1 - x;
            // Pixels further in than the last band are set clear, so an edge thicker than the band
            // list stays transparent on its inner side.
            bd.setPixelColour(x, y, i < (int)bands.size() ? bands[(size_t)i] : Colours::transparentBlack);
        }
    return img;
}

// A corner of a band frame: the bands turn round a quarter circle of the given
// outer radius; pixels inside the innermost band stay clear.
Image bandCorner(int size, float radius, Side corner, const std::vector<Colour>& bands)
{
    const bool right = corner == Side::tr || corner == Side::br;
    const bool bottom = corner == Side::bl || corner == Side::br;
    // The centre of the turn lies radius pixels in from the corner's two outer edges: for a
    // top-left corner of size 10 and radius 6 it is (6, 6), and for a top-right one it is (4, 6).
    const float cx = right ? (float)size - radius : radius;
    const float cy = bottom ? (float)size - radius : radius;
    auto img = blank(size, size);
    Image::BitmapData bd(img, Image::BitmapData::writeOnly);
    // Each pixel is sampled on a 4 x 4 grid: 16 points at quarter-pixel steps, starting an eighth
    // of a pixel in.
    const int samples = 4; // supersampled edge of the turn
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float r = 0, gr = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                {
                    const float px = (float)x + ((float)sx + 0.5f) / (float)samples;
                    const float py = (float)y + ((float)sy + 0.5f) / (float)samples;
                    // Distance from the centre counts only on the outer side. Past the centre
                    // along an axis it is zero, so those pixels continue the straight edge. With
                    // dx = 0 and a sample at y = 0.125 in a top-left corner of radius 6, dy =
                    // 5.875 and the band is floor(0.125) = 0, the same as bandEdge's first row.
                    const float dx = jmax(0.0f, right ? px - cx : cx - px);
                    const float dy = jmax(0.0f, bottom ? py - cy : cy - py);
                    // The band index is how far inside the outer circle the sample lies, in whole
                    // pixels.
                    const int i = (int)std::floor(radius - std::sqrt(dx * dx + dy * dy));
                    // Samples outside the circle (negative index) or inside the innermost band add
                    // nothing. Those areas stay clear, and pixels on the curve get partial cover.
                    if (i < 0 || i >= (int)bands.size()) continue;
                    const auto c = bands[(size_t)i];
                    r += c.getFloatRed();
                    gr += c.getFloatGreen();
                    b += c.getFloatBlue();
                    a += 1.0f;
                }
            // The colour is the mean of the samples that hit and the alpha is the share of the 16
            // that hit, so 8 hits give alpha 0.5. Pixels with no hit are left unset.
            if (a > 0)
                bd.setPixelColour(
                    x, y, Colour::fromFloatRGBA(r / a, gr / a, b / a, a / (float)(samples * samples)));
        }
    return img;
}

// --- panels and pictures ----------------------------------------------------

Image screenShadow()
{
    return withGraphics(1440, 78,
                        [](Graphics& g)
                        {
                            // Darkest at the top, fading through a stop at 30 % to clear at row
                            // 78.
                            ColourGradient shade(Colour(0xA0000000), 0.0f, 0.0f, Colour(0x00000000), 0.0f,
                                                 78.0f, false);
                            shade.addColour(0.3, Colour(0x50000000));
                            g.setGradientFill(shade);
                            g.fillAll();
                        });
}

// The performance panel in miniature, laid out for drawing at half scale:
// slider marks run x = 47 + 15 k, y 25 to 52; knobs at (x - 3, 6); switch bars at y 63;
// the wheel slots at x 16 and 30.
Image kontrolMiniature()
{
    auto img = blank(240, 79);
    // A brushed base, then a double outline: ink on the outermost pixel and a lighter grey one
    // pixel in.
    brushed(img, img.getBounds(), Colour(0xFF232427), 6, 240);
    Graphics g(img);
    g.setColour(colours::ink);
    g.drawRect(0, 0, 240, 79, 1);
    g.setColour(Colour(0xFF3A3C40));
    g.drawRect(1, 1, 238, 77, 1);
    // Sections: wheels on the left, the controls on the right.
    recess(g, {42.0f, 3.0f, 136.0f, 18.0f}, 3.0f, Colour(0xFF1A1B1D));
    g.setColour(Colour(0xFF2E3033));
    g.fillRect(42.0f, 22.0f, 136.0f, 36.0f);
    // Nine control columns at x = 47 + 15 k for k = 0 to 8, so the last one starts at 167.
    for (int k = 0; k < 9; ++k)
    {
        const float x = 47.0f + 15.0f * (float)k;
        g.setColour(Colour(0xFF3E4146));
        // A knob disc 13 pixels wide at (x - 3.5, 5.5).
        g.fillEllipse(x - 3.5f, 5.5f, 13.0f, 13.0f);
        g.setColour(colours::ink);
        // A slider slot from y 25 to 56, with three tick marks to its right at y 27, 40 and 53.
        g.fillRoundedRectangle(x + 1.5f, 25.0f, 3.0f, 31.0f, 1.0f);
        g.setColour(Colour(0xFF6A6D72));
        for (int t = 0; t < 3; ++t)
            g.fillRect(x + 7.0f, 27.0f + 13.0f * (float)t, 3.0f, 1.0f);
        // A switch recess of 10 x 7 starting at y 60.
        recess(g, {x - 2.0f, 60.0f, 10.0f, 7.0f}, 1.5f, Colour(0xFF15161A));
    }
    // Two wheel slots of 10 x 40 starting at y 29, at x 14 and 28.
    for (int i = 0; i < 2; ++i)
    {
        const float x = i == 0 ? 16.0f : 30.0f;
        recess(g, {x - 2.0f, 29.0f, 10.0f, 40.0f}, 2.0f, Colour(0xFF0E0F10));
    }
    g.setColour(colours::amber.withAlpha(0.75f));
    g.fillRect(190.0f, 8.0f, 40.0f, 3.0f);
    g.setColour(Colour(0xFF101113));
    // Four pads in a 2 x 2 grid: i % 2 picks the column (x 194 or 212) and i / 2 picks the row (y
    // 20 or 42). The second loop outlines the same four pads.
    for (int i = 0; i < 4; ++i)
        g.fillEllipse(194.0f + (float)(i % 2) * 18.0f, 20.0f + (float)(i / 2) * 22.0f, 14.0f, 14.0f);
    g.setColour(Colour(0xFF44474D));
    for (int i = 0; i < 4; ++i)
        g.drawEllipse(194.0f + (float)(i % 2) * 18.0f, 20.0f + (float)(i / 2) * 22.0f, 14.0f, 14.0f, 1.0f);
    return img;
}

Image gridThumb(int w, int h)
{
    return withGraphics(w, h,
                        [=](Graphics& g)
                        {
                            const Rectangle<float> r(1.0f, 1.0f, (float)w - 2.0f, (float)h - 2.0f);
                            raisedFace(g, r, 4.0f, Colour(0xFF64686F), Colour(0xFF2A2C30));
                            // Five grooves 4 pixels apart, centred on the thumb, each a dark line
                            // with a light one below it.
                            for (int i = -2; i <= 2; ++i)
                            {
                                const float y = r.getCentreY() + (float)i * 4.0f;
                                g.setColour(Colour(0x70000000));
                                g.fillRect(r.getX() + 5.0f, y - 1.0f, r.getWidth() - 10.0f, 1.0f);
                                g.setColour(Colour(0x30FFFFFF));
                                g.fillRect(r.getX() + 5.0f, y, r.getWidth() - 10.0f, 1.0f);
                            }
                        });
}

Image thumbSmall()
{
    return withGraphics(8, 4,
                        [](Graphics& g)
                        {
                            g.setColour(colours::ink);
                            g.fillRect(0, 0, 8, 4);
                            g.setColour(Colour(0xFFE8E8E8));
                            g.fillRect(1, 1, 6, 2);
                        });
}

Image horizontalThumb()
{
    return withGraphics(41, 19,
                        [](Graphics& g)
                        {
                            const Rectangle<float> r(1.0f, 1.0f, 39.0f, 17.0f);
                            raisedFace(g, r, 4.0f, Colour(0xFF62666D), Colour(0xFF232528));
                            g.setColour(Colour(0xFFEDEDED));
                            // A light upright line at the centre, 3 pixels in from the top and
                            // bottom.
                            g.fillRect(r.getCentreX() - 1.0f, r.getY() + 3.0f, 2.0f, r.getHeight() - 6.0f);
                        });
}

Image wheelThumb()
{
    return withGraphics(
        13, 17,
        [](Graphics& g)
        {
            raisedFace(g, {0.5f, 0.5f, 12.0f, 16.0f}, 2.0f, Colour(0xFF5C6067), Colour(0xFF25272B));
            g.setColour(Colour(0xFFE8E8E8));
            g.fillRect(2.0f, 7.5f, 9.0f, 2.0f);
        });
}

Image sideEdge()
{
    auto img = blank(22, 768);
    woodGrain(img, img.getBounds(), 22);
    Graphics g(img);
    // Light fades over the first 5 columns, a shadow darkens columns 15 to 21, and the last column
    // is an ink line, so the edge looks rounded.
    g.setGradientFill(ColourGradient(Colour(0x50FFFFFF), 0.0f, 0.0f, Colour(0x00FFFFFF), 5.0f, 0.0f, false));
    g.fillRect(0, 0, 5, 768);
    g.setGradientFill(
        ColourGradient(Colour(0x00000000), 15.0f, 0.0f, Colour(0x90000000), 22.0f, 0.0f, false));
    g.fillRect(15, 0, 7, 768);
    g.setColour(colours::ink);
    g.drawVerticalLine(21, 0.0f, 768.0f);
    return img;
}

Image meterSegments()
{
    return withGraphics(3, 107,
                        [](Graphics& g)
                        {
                            // A 2-pixel segment every 3 rows, at y = 0, 3, ..., 105: 36 segments
                            // in all.
                            for (int y = 0; y < 107; y += 3)
                            {
                                const float level = 1.0f - (float)y / 107.0f; // 1 at the top
                                // A level over 0.85 (y up to 15) is red, over 0.65 (y 18 to 36) is
                                // yellow, and the rest is green: 6 red, 7 yellow and 23 green
                                // segments.
                                const Colour c =
                                    level > 0.85f ? Colour(0xFFFF4A2A)
                                                  : (level > 0.65f ? Colour(0xFFF2C12E) : Colour(0xFF3FD46A));
                                g.setColour(c);
                                g.fillRect(0, y, 3, 2);
                            }
                        });
}

Image rateSlider(bool pressed)
{
    return withGraphics(
        200, 18,
        [=](Graphics& g)
        {
            // Only the unpressed image has the background and the lit bar; the pressed one draws
            // just the two end boxes.
            if (!pressed)
            {
                g.setColour(Colour(0xFF1A1B1D));
                g.fillAll();
                // The lit bar; the part right of the value is blacked out when drawn.
                g.setGradientFill(ColourGradient(colours::accentGlow, 0.0f, 1.0f,
                                                 colours::accent.darker(0.4f), 0.0f, 17.0f, false));
                g.fillRect(18, 1, 164, 16);
                // Dividers every 16 pixels at x = 34, 50, ..., 178, ten in all, split the bar that
                // runs from 18 to 182.
                for (int x = 18 + 16; x < 182; x += 16)
                {
                    g.setColour(Colour(0x30000000));
                    g.fillRect(x, 1, 1, 16);
                }
            }
            // End boxes of 18 x 18 at x 0 and 182. The left box's arrow points left and the right
            // box's points right.
            for (int side = 0; side < 2; ++side)
            {
                const Rectangle<float> box(side == 0 ? 0.0f : 182.0f, 0.0f, 18.0f, 18.0f);
                if (pressed)
                    recess(g, box, 3.0f, Colour(0xFF2C4A55));
                else
                    raisedFace(g, box, 3.0f, Colour(0xFF5A5E65), Colour(0xFF24262A));
                Path arrow;
                // When pressed, the arrow moves down a pixel along with the recessed box.
                const auto c = box.getCentre().translated(0.0f, pressed ? 1.0f : 0.0f);
                if (side == 0)
                    arrow.addTriangle(c.x - 4.0f, c.y, c.x + 3.0f, c.y - 4.5f, c.x + 3.0f, c.y + 4.5f);
                else
                    arrow.addTriangle(c.x + 4.0f, c.y, c.x - 3.0f, c.y - 4.5f, c.x - 3.0f, c.y + 4.5f);
                g.setColour(pressed ? colours::accentGlow : Colour(0xFFE2E2E2));
                g.fillPath(arrow);
            }
        });
}

Image bankBackground()
{
    auto img = blank(246, 360);
    brushed(img, img.getBounds(), Colour(0xFF202124), 5, 246);
    Graphics g(img);
    // A diagonal sheen from the top-left corner to the bottom-right, followed by a shade over the
    // lower 160 rows.
    ColourGradient sheen(Colour(0x1CFFFFFF), 0.0f, 0.0f, Colour(0x00FFFFFF), 246.0f, 360.0f, false);
    sheen.addColour(0.35, Colour(0x08FFFFFF));
    g.setGradientFill(sheen);
    g.fillAll();
    g.setGradientFill(
        ColourGradient(Colour(0x00000000), 0.0f, 200.0f, Colour(0x60000000), 0.0f, 360.0f, false));
    g.fillRect(0, 200, 246, 160);
    return img;
}

void logoMark(Graphics& g, Rectangle<float> r)
{
    // A chevron in a ring: the maker's mark.
    g.setColour(Colour(0xFFE6E8EB));
    // A ring inset 2 pixels with a 4-pixel stroke, then a V. Its arms start 28 % in from each side
    // at 30 % of the height and meet at the centre at 74 %.
    g.drawEllipse(r.reduced(2.0f), 4.0f);
    Path v;
    v.startNewSubPath(r.getX() + r.getWidth() * 0.28f, r.getY() + r.getHeight() * 0.3f);
    v.lineTo(r.getCentreX(), r.getY() + r.getHeight() * 0.74f);
    v.lineTo(r.getRight() - r.getWidth() * 0.28f, r.getY() + r.getHeight() * 0.3f);
    g.setColour(colours::accent);
    // The stroke width is 11 % of the mark's width, with mitred joins and square ends.
    g.strokePath(v, PathStrokeType(r.getWidth() * 0.11f, PathStrokeType::mitered, PathStrokeType::square));
}

Image logo()
{
    return withGraphics(500, 72,
                        [](Graphics& g)
                        {
                            logoMark(g, {4.0f, 4.0f, 64.0f, 64.0f});
                            // The text sits to the right of the mark, starting 84 pixels in, and
                            // an accent rule runs under it from x 86 to 486.
                            art::text(g, "VELMARCK", {84.0f, 4.0f, 412.0f, 64.0f}, 56.0f, true,
                                      Colour(0xFFE6E8EB), Justification::centredLeft, 0.12f);
                            g.setColour(colours::accent);
                            g.fillRect(86.0f, 64.0f, 400.0f, 3.0f);
                        });
}

Image aboutArtwork()
{
    auto img = blank(1024, 768);
    brushed(img, img.getBounds(), Colour(0xFF1C1D20), 6, 1024);
    Graphics g(img);
    // Vignette and a lit horizon.
    g.setGradientFill(
        ColourGradient(Colour(0x00000000), 512.0f, 330.0f, Colour(0xC0000000), 0.0f, 0.0f, true));
    // A vignette: clear at (512, 330), darkening radially toward the corners.
    g.fillAll();
    g.setGradientFill(ColourGradient(colours::accent.withAlpha(0.0f), 0.0f, 430.0f,
                                     colours::accent.withAlpha(0.0f), 1024.0f, 430.0f, false));
    // A horizontal rule at y 356 from x 60 to 964, clear at both ends and at full glow in the
    // middle.
    ColourGradient line(colours::accent.withAlpha(0.0f), 60.0f, 0.0f, colours::accent.withAlpha(0.0f), 964.0f,
                        0.0f, false);
    line.addColour(0.5, colours::accentGlow);
    g.setGradientFill(line);
    g.fillRect(60.0f, 356.0f, 904.0f, 2.0f);

    // The mark is 120 pixels square, centred at x = 512.
    logoMark(g, {452.0f, 90.0f, 120.0f, 120.0f});
    art::text(g, "R5730-61", {0.0f, 232.0f, 1024.0f, 100.0f}, 92.0f, true, Colour(0xFFEDEFF2),
              Justification::centred, 0.06f);
    art::text(g, "T R E L O N", {0.0f, 372.0f, 1024.0f, 44.0f}, 34.0f, false, colours::accentGlow,
              Justification::centred, 0.3f);

    // A row of knobs and a keyboard section of the instrument.
    for (int i = 0; i < 7; ++i)
    {
        // Seven knobs 100 pixels apart, from x 212 to 812, each turned 40 degrees further than the
        // last: -120, -80, ..., +120.
        const float x = 212.0f + (float)i * 100.0f;
        g.setColour(Colour(0x80000000));
        g.fillEllipse(x - 30.0f, 474.0f, 64.0f, 64.0f);
        knob(g, {x, 502.0f}, 28.0f, degreesToRadians(-120.0f + 40.0f * (float)i));
    }
    const Rectangle<float> keys(112.0f, 580.0f, 800.0f, 140.0f);
    g.setColour(colours::ink);
    g.fillRect(keys.expanded(6.0f));
    // 28 white keys share 800 pixels, so ww = 28.57; key 9 is drawn pressed.
    const float ww = keys.getWidth() / 28.0f;
    for (int i = 0; i < 28; ++i)
        whiteKey(g, {keys.getX() + ww * (float)i, keys.getY(), ww, keys.getHeight()}, i == 9);
    // Whether a white key has a black key after it, counting from a C. The third and seventh white
    // keys of every seven have none.
    static const bool hasBlack[] = {true, true, false, true, true, true, false};
    // Black key i is centred on the boundary between white keys i and i + 1, since 0.68 + 0.64 / 2
    // = 1.0. Stopping at 26 leaves no black key after the last white one.
    for (int i = 0; i < 27; ++i)
        if (hasBlack[i % 7])
            blackKey(
                g, {keys.getX() + ww * ((float)i + 0.68f), keys.getY(), ww * 0.64f, keys.getHeight() * 0.62f},
                false);
    // A shadow over the top 30 pixels of the keys.
    g.setGradientFill(ColourGradient(Colour(0x90000000), 0.0f, keys.getY(), Colour(0x00000000), 0.0f,
                                     keys.getY() + 30.0f, false));
    g.fillRect(keys.withHeight(30.0f));
    return img;
}

// Organ front panel: a left end (x 0 to 100) and the main picture; x 956 to 966
// is plain so it can be stretched for wider panels.
Image organPanel()
{
    auto img = blank(976, 221);
    brushed(img, {0, 0, 976, 221}, Colour(0xFF242528), 6, 976);
    // The top 14 rows are wood grain over the brushed base, followed by an ink line on rows 14 and
    // 15 and a faint highlight on row 16.
    woodGrain(img, {0, 0, 976, 14}, 9761);
    Graphics g(img);
    g.setColour(colours::ink);
    g.fillRect(0, 14, 976, 2);
    g.setColour(Colour(0x30FFFFFF));
    g.fillRect(0, 16, 976, 1);
    // Rail for the tab switches (panel y 130 to 164, picture y 118 to 152) and the drawbar housing at the
    // foot.
    recess(g, {240.0f, 112.0f, 620.0f, 46.0f}, 5.0f, Colour(0xFF1A1B1E));
    // The drawbar housing runs from y 190 down to the bottom edge. It holds nine ink slots, each
    // 35 wide and 66 apart starting at x 260, on rows 196 to 220.
    recess(g, {250.0f, 190.0f, 600.0f, 31.0f}, 4.0f, Colour(0xFF0E0F10));
    for (int i = 0; i < 9; ++i)
    {
        g.setColour(colours::ink);
        g.fillRect(260.0f + 66.0f * (float)i, 196.0f, 35.0f, 25.0f);
    }
    // Left end: a vent grille.
    for (int y = 40; y < 200; y += 8)
    {
        g.setColour(colours::ink);
        // Twenty grille slots from y 40 to 192 in steps of 8, each a dark bar with a faint
        // highlight below it.
        g.fillRoundedRectangle(18.0f, (float)y, 64.0f, 3.0f, 1.5f);
        g.setColour(Colour(0x20FFFFFF));
        g.fillRect(18.0f, (float)y + 3.0f, 64.0f, 1.0f);
    }
    g.setColour(colours::amber.withAlpha(0.8f));
    g.fillRect(100.0f, 24.0f, 120.0f, 2.0f);
    // The bottom 21 rows darken toward the edge.
    g.setGradientFill(
        ColourGradient(Colour(0x00000000), 0.0f, 200.0f, Colour(0x70000000), 0.0f, 221.0f, false));
    g.fillRect(0, 200, 976, 21);
    return img;
}

// Synthesis front panel; the band at y 142 to 166 is the divider the panel stretches.
Image synthPanel()
{
    auto img = blank(1006, 604);
    brushed(img, img.getBounds(), Colour(0xFF252629), 6, 1006);
    Graphics g(img);
    g.setColour(colours::ink);
    // A 2-pixel ink border around the whole panel.
    g.drawRect(0, 0, 1006, 604, 2);
    // Divider band: uniform along x.
    g.setGradientFill(
        ColourGradient(Colour(0xFF4A4744), 0.0f, 142.0f, Colour(0xFF2B2927), 0.0f, 166.0f, false));
    // The band is a vertical gradient only, so every column from 0 to 1005 is the same and a slice
    // of it can be stretched sideways. An amber line on rows 153 and 154 runs along its middle.
    g.fillRect(0, 142, 1006, 24);
    g.setColour(Colour(0x50FFFFFF));
    g.fillRect(0, 142, 1006, 1);
    g.setColour(colours::ink);
    g.fillRect(0, 165, 1006, 1);
    g.setColour(colours::amber.withAlpha(0.85f));
    g.fillRect(0, 153, 1006, 2);
    // Control sections above and below the band.
    recess(g, {20.0f, 20.0f, 280.0f, 108.0f}, 6.0f, Colour(0xFF17181A));
    recess(g, {316.0f, 20.0f, 670.0f, 108.0f}, 6.0f, Colour(0xFF1C1D20));
    // Four lower sections 102 pixels apart starting at y 186; the last ends at 186 + 306 + 90 =
    // 582.
    for (int r = 0; r < 4; ++r)
        recess(g, {20.0f, 186.0f + 102.0f * (float)r, 966.0f, 90.0f}, 6.0f, Colour(0xFF1E1F22));
    return img;
}

Image keyboardHeader()
{
    auto img = blank(1216, 24);
    brushed(img, img.getBounds(), Colour(0xFF2E3034), 8, 1216);
    Graphics g(img);
    g.setColour(Colour(0x40FFFFFF));
    g.fillRect(0, 0, 1216, 1);
    g.setColour(colours::ink);
    g.fillRect(0, 23, 1216, 1);
    g.setColour(colours::accent.withAlpha(0.7f));
    // An accent line two rows above the ink line at the bottom.
    g.fillRect(0, 21, 1216, 1);
    // Grip in the middle of the visible part: the panel is dragged by it.
    for (int i = 0; i < 5; ++i)
    {
        // Five grip bars at x 472 + 16 i, spanning 472 to 546.
        g.setColour(colours::ink);
        g.fillRoundedRectangle(472.0f + (float)i * 16.0f, 8.0f, 10.0f, 3.0f, 1.5f);
        g.setColour(Colour(0x30FFFFFF));
        g.fillRect(472.0f + (float)i * 16.0f, 11.0f, 10.0f, 1.0f);
    }
    return img;
}

Image wheelBevel()
{
    return withGraphics(81, 206,
                        [](Graphics& g)
                        {
                            const Rectangle<float> r(2.0f, 2.0f, 77.0f, 202.0f);
                            g.setColour(Colour(0x50FFFFFF));
                            // A light outline one pixel lower goes down first, then the ink
                            // outline on top, so the light shows only below it. A shade over the
                            // top 24 pixels inside follows.
                            g.drawRoundedRectangle(r.translated(0.0f, 1.0f), 10.0f, 2.0f);
                            g.setColour(colours::ink);
                            g.drawRoundedRectangle(r, 10.0f, 4.0f);
                            g.setGradientFill(ColourGradient(Colour(0xA0000000), 0.0f, r.getY(),
                                                             Colour(0x00000000), 0.0f, r.getY() + 24.0f,
                                                             false));
                            g.fillRoundedRectangle(r.reduced(2.0f).withHeight(24.0f), 8.0f);
                        });
}

Image octaveStrip()
{
    return withGraphics(269, 18,
                        [](Graphics& g)
                        {
                            // Seven white keys per 25 pixels, so each octave is 25 pixels wide.
                            // The 128 notes end at whiteLeft(128) = 75 slots, which is 267.9
                            // pixels, inside the 269 width.
                            const float ww = 25.0f / 7.0f;
                            miniKeyboard(g, 128, 18, [=](int n) { return whiteLeft(n, ww); });
                        });
}

Image velocityLabel()
{
    return withGraphics(27, 13, [](Graphics& g) { lcdGlass(g, {0.0f, 0.0f, 27.0f, 13.0f}, 2.5f, false); });
}

Image nameSlot(int h, bool category)
{
    return withGraphics(58, h,
                        [=](Graphics& g)
                        {
                            const Rectangle<float> r(0.0f, 0.0f, 58.0f, (float)h);
                            // Category slots are recessed in a dark amber with a faint amber
                            // underline 3 pixels above the bottom. Other slots are glass with a
                            // faint line on row 15.
                            if (category)
                            {
                                recess(g, r, 3.0f, Colour(0xFF2A2417));
                                g.setColour(colours::amber.withAlpha(0.35f));
                                g.fillRect(3.0f, (float)h - 3.0f, 52.0f, 1.0f);
                            }
                            else
                            {
                                lcdGlass(g, r, 3.0f, false);
                                g.setColour(Colour(0x24FFFFFF));
                                g.fillRect(4.0f, 15.0f, 50.0f, 1.0f);
                            }
                        });
}

Image libButtonPart(int w, bool leftPart)
{
    return withGraphics(
        w, 48,
        [=](Graphics& g)
        {
            const float fw = (float)w;
            // The same split as buttonPart: the left part's right end and the cap's left end lie
            // outside the image.
            Rectangle<float> whole = leftPart ? Rectangle<float>(1.0f, 2.0f, fw + 30.0f, 43.0f)
                                              : Rectangle<float>(-30.0f, 2.0f, fw + 29.0f, 43.0f);
            raisedFace(g, whole, 9.0f, Colour(0xFF4C5056), Colour(0xFF1F2124));
            gloss(g, whole.reduced(3.0f, 2.0f), 7.0f, 0.1f);
            g.setColour(colours::accent.withAlpha(0.5f));
            // An accent line on row 41. On the left part it runs from x 10 to the right edge; on
            // the cap it runs from 0 to 6 pixels short of its right edge. It therefore crosses the
            // seam and stops before the rounded end.
            g.fillRect(leftPart ? 10.0f : 0.0f, 41.0f, leftPart ? fw - 10.0f : fw - 6.0f, 1.0f);
        });
}

Image fxSlot()
{
    return withGraphics(54, 13,
                        [](Graphics& g)
                        {
                            lcdGlass(g, {0.0f, 0.0f, 54.0f, 13.0f}, 2.5f, false);
                            g.setColour(colours::accent.withAlpha(0.5f));
                            g.fillRect(3.0f, 11.0f, 48.0f, 1.0f);
                        });
}

Image newFace(int part) // 0 left, 1 middle, 2 right
{
    return withGraphics(10, 24,
                        [=](Graphics& g)
                        {
                            // A 10-pixel window onto one rounded box. Part 0 shows its left end
                            // (the box starts at 0.5), part 2 shows its right end (the box ends at
                            // 9.5), and part 1 shows only the straight middle, with both ends
                            // outside the image.
                            const Rectangle<float> whole =
                                part == 0   ? Rectangle<float>(0.5f, 0.5f, 40.0f, 23.0f)
                                : part == 2 ? Rectangle<float>(-30.5f, 0.5f, 40.0f, 23.0f)
                                            : Rectangle<float>(-20.0f, 0.5f, 50.0f, 23.0f);
                            g.setColour(Colour(0xFF44474C));
                            g.fillRoundedRectangle(whole, 6.0f);
                            g.setColour(colours::ink);
                            g.fillRoundedRectangle(whole.reduced(1.0f), 5.0f);
                            g.setGradientFill(ColourGradient(Colour(0xFF0E1F26), 0.0f, 2.0f,
                                                             Colour(0xFF183743), 0.0f, 22.0f, false));
                            g.fillRoundedRectangle(whole.reduced(2.0f), 4.0f);
                            // A faint highlight over rows 3 to 10, 2 pixels in from each end of
                            // the box.
                            g.setColour(Colour(0x16FFFFFF));
                            g.fillRect(whole.getX() + 2.0f, 3.0f, whole.getWidth() - 4.0f, 8.0f);
                        });
}

Image blueBox()
{
    return withGraphics(180, 24,
                        [](Graphics& g)
                        {
                            const Rectangle<float> r(0.5f, 0.5f, 179.0f, 23.0f);
                            g.setColour(Colour(0xFF4A6D86));
                            g.fillRoundedRectangle(r, 4.0f);
                            g.setColour(colours::ink);
                            g.fillRoundedRectangle(r.reduced(1.0f), 3.0f);
                            g.setGradientFill(ColourGradient(Colour(0xFF2A5878), 0.0f, 2.0f,
                                                             Colour(0xFF14304A), 0.0f, 22.0f, false));
                            g.fillRoundedRectangle(r.reduced(2.0f), 2.5f);
                            gloss(g, r.reduced(3.0f), 2.0f, 0.12f);
                        });
}

Image recessedPad()
{
    auto img = blank(120, 120);
    brushed(img, img.getBounds(), Colour(0xFF26282B), 6, 120);
    Graphics g(img);
    recess(g, {8.0f, 8.0f, 104.0f, 104.0f}, 8.0f, Colour(0xFF141517));
    return img;
}

Image orangeStrip()
{
    auto img = blank(200, 60);
    brushed(img, img.getBounds(), Colour(0xFFC8641E), 10, 200060);
    Graphics g(img);
    // A light-to-dark overlay from top to bottom, laid over the brushed orange.
    g.setGradientFill(ColourGradient(Colour(0x30FFFFFF), 0.0f, 0.0f, Colour(0x30000000), 0.0f, 60.0f, false));
    g.fillAll();
    return img;
}

Image ribbon()
{
    auto img = blank(200, 200);
    brushed(img, img.getBounds(), Colour(0xFF1D1E21), 6, 200201);
    Graphics g(img);
    // A dark groove every 50 rows (0, 50, 100 and 150), with a faint light row below each one.
    for (int y = 0; y < 200; y += 50)
    {
        g.setColour(Colour(0x40000000));
        g.fillRect(0, y, 200, 2);
        g.setColour(Colour(0x14FFFFFF));
        g.fillRect(0, y + 2, 200, 1);
    }
    return img;
}

Image panelGloss()
{
    return withGraphics(246, 170,
                        [](Graphics& g)
                        {
                            // A diagonal sheen, strong at the top-left, that drops quickly between
                            // 42 % and 46 % of the way to the far corner and then fades to clear.
                            ColourGradient sheen(Colour(0x60FFFFFF), 0.0f, 0.0f, Colour(0x00FFFFFF), 246.0f,
                                                 170.0f, false);
                            sheen.addColour(0.42, Colour(0x18FFFFFF));
                            sheen.addColour(0.46, Colour(0x04FFFFFF));
                            g.setGradientFill(sheen);
                            g.fillAll();
                        });
}

std::vector<Entry> catalogue()
{
    // One colour shared by the four steel small-button entries; their lambdas capture it by value.
    const auto steel = Colour(0xFF303236);
    // The sizes here must match what each painter draws: main() skips any entry whose image comes
    // out at another size and counts it as a failure. Each name becomes a file name with .png
    // added.
    return {
        // Shared widget images.
        {"Screenshadow", 1440, 78, screenShadow},
        {"QelResor_r57_knob_25pix_", 1651, 25, [] { return knobStrip(1651, 25, 66); }},
        {"QelResor_thumb_sm", 8, 4, thumbSmall},
        {"QelResor_kontrol_240", 240, 79, kontrolMiniature},
        {"QelResor_labelBoxL", 200, 22, [] { return boxPart(200, 22, true, Colour(0xFF24272B), 4.0f); }},
        {"QelResor_labelBoxR", 14, 22, [] { return boxPart(14, 22, false, Colour(0xFF24272B), 4.0f); }},
        {"LabelGlass_lableGlass", 113, 17, [] { return glassOverlay(113, 17); }},
        {"QelResor_r57_knob_108", 7133, 108, [] { return knobStrip(7133, 108, 66); }},
        {"knob_quibo_x4xshadow", 48, 48, knobShadow},
        {"QelResor_r57_slid_v_thumbs", 300, 128, sliderThumbs},
        {"QelResor_keyWhiteUp", 25, 152, [] { return keyImage(false, false); }},
        {"QelResor_keyWhiteDn", 25, 152, [] { return keyImage(false, true); }},
        {"QelResor_keyBlackUp", 16, 100, [] { return keyImage(true, false); }},
        {"QelResor_keyBlackDn", 16, 100, [] { return keyImage(true, true); }},
        // Panel textures and frames.
        {"FeelAndLook_r57_color_panel", 200, 200,
         [] { return texture(200, 200, Colour(0xFF27292C), 8, 200200); }},
        {"FeelAndLook_r57_color_ribbon", 200, 200, ribbon},
        {"FeelAndLook_r57_color_slider", 200, 200,
         [] { return texture(200, 200, Colour(0xFF3A3C40), 10, 200202); }},
        {"FeelAndLook_r5_color_orange", 200, 60, orangeStrip},
        {"kontrols_recessedPad", 120, 120, recessedPad},
        {"FeelAndLook_gridFrame_tl", 10, 10, [] { return bandCorner(10, 6.0f, Side::tl, gridBands()); }},
        {"FeelAndLook_gridFrame_tr", 10, 10, [] { return bandCorner(10, 6.0f, Side::tr, gridBands()); }},
        {"FeelAndLook_gridFrame_br", 10, 10, [] { return bandCorner(10, 6.0f, Side::br, gridBands()); }},
        {"FeelAndLook_gridFrame_bl", 10, 10, [] { return bandCorner(10, 6.0f, Side::bl, gridBands()); }},
        {"FeelAndLook_gridFrame_t", 267, 4, [] { return bandEdge(267, 4, Side::t, gridBands()); }},
        {"FeelAndLook_gridFrame_b", 267, 4, [] { return bandEdge(267, 4, Side::b, gridBands()); }},
        {"FeelAndLook_gridFrame_l", 4, 425, [] { return bandEdge(4, 425, Side::l, gridBands()); }},
        {"FeelAndLook_gridFrame_r", 4, 425, [] { return bandEdge(4, 425, Side::r, gridBands()); }},
        {"BrushedAl_topPortion_noGloss", 980, 120,
         [] { return texture(980, 120, Colour(0xFF2C2E32), 8, 980120); }},
        {"FeelAndLook_mvpanel_gloss", 246, 170, panelGloss},
        {"FeelAndLook_mvpanel_t_movan", 64, 7, [] { return bandEdge(64, 7, Side::t, panelBands()); }},
        {"FeelAndLook_mvpanel_b_movan", 64, 7, [] { return bandEdge(64, 7, Side::b, panelBands()); }},
        {"FeelAndLook_mvpanel_l_movan", 7, 64, [] { return bandEdge(7, 64, Side::l, panelBands()); }},
        {"FeelAndLook_mvpanel_r_movan", 7, 64, [] { return bandEdge(7, 64, Side::r, panelBands()); }},
        {"FeelAndLook_mvpanel_tl_movan", 7, 7, [] { return bandCorner(7, 7.0f, Side::tl, panelBands()); }},
        {"FeelAndLook_mvpanel_tr_movan", 7, 7, [] { return bandCorner(7, 7.0f, Side::tr, panelBands()); }},
        {"FeelAndLook_mvpanel_bl_movan", 7, 7, [] { return bandCorner(7, 7.0f, Side::bl, panelBands()); }},
        {"FeelAndLook_mvpanel_br_movan", 7, 7, [] { return bandCorner(7, 7.0f, Side::br, panelBands()); }},
        {"VelmRes_bankBkgrnd", 246, 360, bankBackground},
        {"VelmRes_velmarck_logo", 500, 72, logo},
        // Buttons.
        {"QelBut_button_up_l", 200, 40, [] { return buttonPart(200, true, false); }},
        {"QelBut_button_dn_l", 200, 40, [] { return buttonPart(200, true, true); }},
        {"QelBut_button_up_r", 10, 40, [] { return buttonPart(10, false, false); }},
        {"QelBut_button_dn_r", 10, 40, [] { return buttonPart(10, false, true); }},
        {"QelBut_iLed_round_off", 19, 12, [] { return led(false); }},
        {"QelBut_iLed_round_white", 19, 12, [] { return led(true); }},
        {"QelResor_r5_button_200x50", 200, 50, [] { return bigButton(false); }},
        {"QelResor_r5_button_200x50_on", 200, 50, [] { return bigButton(true); }},
        {"QelCont_fxslotSm", 54, 13, fxSlot},
        {"QelCont_comButUp", 34, 11, [=] { return smallButton(false, steel); }},
        {"QelCont_comButDn", 34, 11, [=] { return smallButton(true, steel); }},
        {"Com_But_com_butUp", 34, 11, [=] { return smallButton(false, steel); }},
        {"Com_But_com_butDn", 34, 11, [=] { return smallButton(true, steel); }},
        {"VlmCont_comButUp", 34, 11, [] { return smallButton(false, Colour(0xFFB9BBBE)); }},
        {"VlmCont_comButDn", 34, 11, [] { return smallButton(true, Colour(0xFFB9BBBE)); }},
        {"Check_But_ch_on", 20, 11, [] { return checkBox(1); }},
        {"Check_But_ch_off", 20, 11, [] { return checkBox(0); }},
        {"Check_But_ch_dn", 20, 11, [] { return checkBox(2); }},
        {"buttonsOff_mac", 53, 17, [] { return windowButtons(false); }},
        {"buttonsOn_mac", 53, 17, [] { return windowButtons(true); }},
        {"LibBut_briso_button_up_l_noShadow_i", 200, 48, [] { return libButtonPart(200, true); }},
        {"LibBut_briso_button_up_r_noShadow_i", 10, 48, [] { return libButtonPart(10, false); }},
        // Knobs, wheels, sliders, meters.
        {"BigKnob_knob_large_filmstrip_s1", 908, 100, [] { return bigKnobStrip(0); }},
        {"BigKnob_knob_large_filmstrip_s2", 908, 100, [] { return bigKnobStrip(1); }},
        {"BigKnob_knob_large_filmstrip_s3", 908, 100, [] { return bigKnobStrip(2); }},
        {"BigKnob_knob_large_filmstrip_s4", 908, 100, [] { return bigKnobStrip(3); }},
        {"WheelCnt_modWheelfilmstrip", 2378, 260, wheelStrip},
        {"RateSlider_rateSlider_up", 200, 18, [] { return rateSlider(false); }},
        {"RateSlider_rateSlider_dn", 200, 18, [] { return rateSlider(true); }},
        {"Vu_Meter_vuind", 3, 107, meterSegments},
        {"QelResor_RightEdge", 22, 768, sideEdge},
        {"QelResor_drawbar_brown", 32, 151, [] { return drawbar(Colour(0xFF8A5030), Colour(0xFF4A2612)); }},
        {"QelResor_drawbar_white", 32, 151, [] { return drawbar(Colour(0xFFF2F0EA), Colour(0xFFB4B0A8)); }},
        {"QelResor_drawbar_black", 32, 151, [] { return drawbar(Colour(0xFF3A3B3E), Colour(0xFF0C0C0D)); }},
        {"QelResor_suv_thumb_h", 41, 19, horizontalThumb},
        {"ChannelCntrClass_wheel_thumb", 13, 17, wheelThumb},
        // Boxes and LCDs.
        {"QelResor_box_l", 200, 18, [] { return boxPart(200, 18, true, Colour(0xFF1F2A30), 3.0f); }},
        {"QelResor_box_r", 14, 18, [] { return boxPart(14, 18, false, Colour(0xFF1F2A30), 3.0f); }},
        {"QelResor_boxBlue_obj_180", 180, 24, blueBox},
        {"VlmCont_newFace_l", 10, 24, [] { return newFace(0); }},
        {"VlmCont_newFace_m", 10, 24, [] { return newFace(1); }},
        {"VlmCont_newFace_r", 10, 24, [] { return newFace(2); }},
        {"QelResor_suvGridTmb", 25, 43, [] { return gridThumb(25, 43); }},
        {"QelResor_moLcd", 290, 58, [] { return multiRow(false); }},
        {"QelResor_moLcd_on", 290, 58, [] { return multiRow(true); }},
        {"QelResor_lcd_briso_stp_49x24", 49, 24, multiMarker},
        {"LCD_Comp_lcd_cat", 4453, 520, [] { return categorySheet(21, 5, 212, 103, 4453, 520, false); }},
        {"LCD_Comp_lcd_pic", 216, 48, lcdPic},
        {"LCD_Cat_sm_lcd_catSm", 1054, 126, [] { return categorySheet(21, 5, 50, 25, 1054, 126, true); }},
        {"NameSlot_mixCat", 58, 18, [] { return nameSlot(18, true); }},
        {"NameSlot_mixLab", 58, 44, [] { return nameSlot(44, false); }},
        // Keyboard panel.
        {"ZonesArray_uOct127_341x14", 341, 14, zoneStrip},
        {"OctaveKeyClass_uOct127", 269, 18, octaveStrip},
        {"KeyBrd_pianoFrame", 1216, 24, keyboardHeader},
        {"KeyBrd_wheelShadow_bevel", 81, 206, wheelBevel},
        {"VelIndClass_lab", 27, 13, velocityLabel},
        // Editor pictures.
        {"AboutPanel_r57_1024x768", 1024, 768, aboutArtwork},
        {"PrgSelClass_hm5_panel_w_shadow", 976, 221, organPanel},
        {"PrgSelClass_piano_panel_w_shadow", 1006, 604, synthPanel},
    };
}
} // namespace

// A review sheet: the images side by side, wider strips cut into rows, optionally enlarged.
static int writePreview(const File& target, const String& filter, int scale)
{
    const int sheetW = 1400, gap = 6;
    std::vector<Image> parts;
    for (const auto& e : catalogue())
    {
        // A case-insensitive substring filter on the entry name.
        if (!String(e.name).containsIgnoreCase(filter)) continue;
        const Image img = e.paint();
        // Pieces are cut so that one enlarged piece fits the sheet width. At scale 4, cut = 350,
        // and the 1651-pixel knob strip becomes four 350-pixel pieces and one of 251.
        const int cut = sheetW / scale;
        for (int x = 0; x < img.getWidth(); x += cut)
            parts.push_back(img.getClippedImage({x, 0, jmin(cut, img.getWidth() - x), img.getHeight()}));
    }
    // If no entry matches, nothing is written and the result is 1.
    if (parts.empty()) return 1;
    // Flow layout.
    std::vector<Point<int>> at;
    int x = 0, y = 0, rowH = 0;
    for (const auto& p : parts)
    {
        const int w = p.getWidth() * scale, h = p.getHeight() * scale;
        // Wraps to a new row when a piece would pass the right edge, but never before the first
        // piece of a row. The next row starts below the tallest piece of this one, plus the gap.
        if (x > 0 && x + w > sheetW)
        {
            x = 0;
            y += rowH + gap;
            rowH = 0;
        }
        at.push_back({x, y});
        x += w + gap;
        rowH = jmax(rowH, h);
    }
    // The height is the last row's top plus that row's height.
    Image sheet(Image::RGB, sheetW, y + rowH, true);
    Graphics g(sheet);
    g.fillAll(Colour(0xFF5A6066));
    // Low-quality resampling keeps enlarged pixels as sharp blocks.
    g.setImageResamplingQuality(Graphics::lowResamplingQuality);
    for (size_t i = 0; i < parts.size(); ++i)
        g.drawImage(parts[i], {(float)at[i].x, (float)at[i].y, (float)(parts[i].getWidth() * scale),
                               (float)(parts[i].getHeight() * scale)});
    // The file is deleted first because a FileOutputStream opened on an existing file writes from
    // its end.
    target.deleteFile();
    FileOutputStream stream(target);
    PNGImageFormat png;
    // Returns 0 when the PNG is written and 1 otherwise.
    return stream.openedOk() && png.writeImageToStream(sheet, stream) ? 0 : 1;
}

int main(int argc, char* argv[])
{
    // Preview mode takes 3 to 5 arguments: the flag, the sheet path, an optional name filter and
    // an optional scale clamped to 1 to 8. A scale that does not parse reads as 0 and becomes 1.
    if (argc >= 3 && argc <= 5 && String(argv[1]) == "--preview")
    {
        // The GUI side of JUCE is set up before any painter runs.
        const ScopedJuceInitialiser_GUI gui;
        return writePreview(File::getCurrentWorkingDirectory().getChildFile(argv[2]),
                            argc >= 4 ? argv[3] : "",
                            argc == 5 ? jlimit(1, 8, String(argv[4]).getIntValue()) : 1);
    }
    // Any other argument count besides a single folder prints the usage and returns 2.
    if (argc != 2)
    {
        std::cerr << "usage: trelon_artgen <output folder> | --preview <sheet.png> [name part] [scale]\n";
        return 2;
    }
    const ScopedJuceInitialiser_GUI gui;
    // Relative paths resolve against the working directory.
    const File out = File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!out.createDirectory())
    {
        std::cerr << "cannot create " << out.getFullPathName() << "\n";
        return 1;
    }

    int failures = 0;
    int64 total = 0;
    for (const auto& e : catalogue())
    {
        const Image img = e.paint();
        // Checks the drawn size against the catalogue entry. A mismatch is reported and counted,
        // and nothing is written for that entry.
        if (img.getWidth() != e.width || img.getHeight() != e.height)
        {
            std::cerr << e.name << ": drawn at " << img.getWidth() << "x" << img.getHeight() << "\n";
            ++failures;
            continue;
        }
        const File f = out.getChildFile(String(e.name) + ".png");
        // Deleted first, for the same reason as in writePreview.
        f.deleteFile();
        FileOutputStream stream(f);
        PNGImageFormat png;
        if (!stream.openedOk() || !png.writeImageToStream(img, stream))
        {
            std::cerr << e.name << ": cannot write " << f.getFullPathName() << "\n";
            ++failures;
            continue;
        }
        // Flushed so that getSize() counts every byte written so far.
        stream.flush();
        total += f.getSize();
        std::cout << e.name << ".png " << e.width << "x" << e.height << " " << f.getSize() << " bytes\n";
    }
    std::cout << "total " << total << " bytes\n";
    // Returns 1 when any entry failed; the other entries are still written.
    return failures == 0 ? 0 : 1;
}
