/*
 * Procedural painters for a dark hardware look, built on JUCE and sharing the palette in the
 * colours namespace. brushed and woodGrain write pixels straight into an Image through BitmapData,
 * and each uses a Random seeded from its argument, so the same seed gives the same texture. The
 * other painters draw vector shapes on a Graphics context by layering a shadow, an ink outline, a
 * gradient face and highlights, where each fill covers the one before it. Rotating parts place
 * their points with polar, where angle 0 points up and positive turns clockwise. pictogram chooses
 * a line drawing by column, and row changes its details.
 */
#include "Painters.h"

using namespace juce;

namespace art
{
Image blank(int w, int h)
{
    // Passing true clears the image, so every pixel starts fully transparent.
    return Image(Image::ARGB, w, h, true);
}

static uint8 clampByte(int v)
{
    // Channel sums can fall outside a byte: base 250 plus shade 10 gives 255, and base 3 minus 5
    // gives 0.
    return (uint8)jlimit(0, 255, v);
}

void brushed(Image& img, Rectangle<int> area, Colour base, int depth, uint32 seed)
{
    // The area is clipped to the image first so BitmapData never covers pixels outside it, and a
    // fully outside or empty area paints nothing.
    area = area.getIntersection(img.getBounds());
    if (area.isEmpty()) return;
    Random rnd((int64)seed);
    // BitmapData coordinates are relative to the area's origin, so x and y below start at 0.
    Image::BitmapData bd(img, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         Image::BitmapData::readWrite);
    for (int y = 0; y < area.getHeight(); ++y)
    {
        // Each row gets one base offset: for depth 10, nextInt(11) gives 0..10, and subtracting 5
        // gives -5..5. depth must be at least 0 so that every range passed to nextInt stays
        // positive.
        const int row = rnd.nextInt(depth + 1) - depth / 2;
        int x = 0;
        while (x < area.getWidth())
        {
            // Runs are 6 to 95 pixels long, and each whole run uses one colour.
            const int run = 6 + rnd.nextInt(90);
            // About one run in three gets extra jitter on top of the row offset: for depth 10 this
            // is nextInt(6) minus 2, giving -2..3.
            const int shade = row + (rnd.nextInt(3) == 0 ? rnd.nextInt(depth / 2 + 1) - depth / 4 : 0);
            // Red, green and blue shift together, so the tint of base is kept, and alpha comes
            // from base unchanged.
            const Colour c =
                Colour::fromRGBA(clampByte(base.getRed() + shade), clampByte(base.getGreen() + shade),
                                 clampByte(base.getBlue() + shade), base.getAlpha());
            // The run stops at the area's right edge, so the last run in a row may be shorter.
            for (int i = 0; i < run && x < area.getWidth(); ++i, ++x)
                bd.setPixelColour(x, y, c);
        }
    }
}

void woodGrain(Image& img, Rectangle<int> area, uint32 seed)
{
    Random rnd((int64)seed);
    Image::BitmapData bd(img, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         Image::BitmapData::readWrite);
    const int w = area.getWidth();
    std::vector<int> columnShade((size_t)w);
    // Each column gets a fixed shade from -4 to 4, and this gives the vertical streaks of the
    // grain.
    for (auto& s : columnShade)
        s = rnd.nextInt(9) - 4;
    for (int y = 0; y < area.getHeight(); ++y)
    {
        // The grain drifts slowly sideways as it runs down the strip.
        const float drift = std::sin((float)y * 0.013f) * 2.0f + std::sin((float)y * 0.0041f) * 3.0f;
        for (int x = 0; x < w; ++x)
        {
            // The drift is the sum of two slow sines, so it stays within about 5 pixels. Each
            // column samples a neighbour that far away, clamped to the strip, so the edge columns
            // repeat.
            const int src = jlimit(0, w - 1, x + roundToInt(drift));
            // The ring term changes quickly from column to column and slowly down the strip,
            // adding -6..6.
            const float ring = std::sin((float)src * 1.7f + (float)y * 0.002f) * 6.0f;
            // v lies in -10..10. Green and blue get only a half and a third of it, with integer
            // division toward zero: v = -10 gives (48, 31, 23).
            const int v = columnShade[(size_t)src] + roundToInt(ring);
            bd.setPixelColour(
                x, y, Colour::fromRGB(clampByte(58 + v), clampByte(36 + v / 2), clampByte(26 + v / 3)));
        }
    }
}

void recess(Graphics& g, Rectangle<float> r, float corner, Colour fill)
{
    // A faint white copy one pixel lower shows only below the ink shape, and it gives the lit
    // lower edge.
    g.setColour(Colour(0x40FFFFFF));
    g.fillRoundedRectangle(r.translated(0.0f, 1.0f), corner);
    g.setColour(colours::ink);
    g.fillRoundedRectangle(r, corner);
    // Shrinking by 1 leaves a one-pixel ink outline around the well.
    const auto inner = r.reduced(1.0f);
    // The inner shadow fades from the darkened fill to the fill over 6 pixels, or half the height
    // if that is less: an inner height of 8 gives 4 pixels. Below the gradient's end the colour
    // stays at fill.
    g.setGradientFill(ColourGradient(fill.darker(0.6f), inner.getX(), inner.getY(), fill, inner.getX(),
                                     inner.getY() + jmin(6.0f, inner.getHeight() * 0.5f), false));
    // The inner radius is one less so it stays concentric with the outline, and it is clamped at 0
    // for small corners.
    g.fillRoundedRectangle(inner, jmax(0.0f, corner - 1.0f));
}

void raisedFace(Graphics& g, Rectangle<float> r, float corner, Colour top, Colour bottom)
{
    // The dark copy one pixel lower acts as a drop shadow under the outline.
    g.setColour(Colour(0x66000000));
    g.fillRoundedRectangle(r.translated(0.0f, 1.0f), corner);
    g.setColour(colours::ink);
    g.fillRoundedRectangle(r, corner);
    const auto face = r.reduced(1.0f);
    g.setGradientFill(
        ColourGradient(top, face.getX(), face.getY(), bottom, face.getX(), face.getBottom(), false));
    g.fillRoundedRectangle(face, jmax(0.0f, corner - 1.0f));
    // The highlight on the top edge is inset by 0.6 of the corner at each end so it stays off the
    // rounded corners: corner 5 insets it 3 pixels.
    g.setColour(Colour(0x38FFFFFF));
    g.drawHorizontalLine(roundToInt(face.getY()), face.getX() + corner * 0.6f,
                         face.getRight() - corner * 0.6f);
}

void gloss(Graphics& g, Rectangle<float> r, float corner, float alpha)
{
    // Only the top half is covered, and it fades from the given alpha to clear at its lower edge.
    const auto top = r.withHeight(r.getHeight() * 0.5f);
    g.setGradientFill(ColourGradient(Colours::white.withAlpha(alpha), top.getX(), top.getY(),
                                     Colours::white.withAlpha(0.0f), top.getX(), top.getBottom(), false));
    g.fillRoundedRectangle(top, corner);
}

static Point<float> polar(Point<float> c, float radius, float angle)
{
    // y grows downward on screen, so angle 0 gives the point straight above c, and angle pi/2
    // gives the point to its right. For radius 10 and angle 0 the result is (c.x, c.y - 10).
    return {c.x + radius * std::sin(angle), c.y - radius * std::cos(angle)};
}

void knob(Graphics& g, Point<float> c, float radius, float angle)
{
    const float R = radius;
    const auto outer = Rectangle<float>(2 * R, 2 * R).withCentre(c);

    // Knurled skirt.
    g.setGradientFill(
        ColourGradient(Colour(0xFF5A5E65), c.x, c.y - R, Colour(0xFF131416), c.x, c.y + R, false));
    // The skirt gradient runs from light at the top to dark at the bottom and does not turn with
    // the angle.
    g.fillEllipse(outer);
    const float knurl = jmax(0.8f, R * 0.045f);
    for (int i = 0; i < 36; ++i)
    {
        const float a = angle + (float)i * MathConstants<float>::twoPi / 36.0f;
        g.setColour(Colour(0x70000000));
        g.drawLine(Line<float>(polar(c, R * 0.82f, a), polar(c, R * 0.98f, a)), knurl);
        g.setColour(Colour(0x1CFFFFFF));
        g.drawLine(Line<float>(polar(c, R * 0.82f, a + 0.05f), polar(c, R * 0.97f, a + 0.05f)), knurl * 0.7f);
    }
    g.setColour(colours::ink);
    g.drawEllipse(outer.reduced(0.5f), jmax(1.0f, R * 0.03f));

    // Cap with a lit top-left.
    const float Rc = R * 0.74f;
    // The cap is 0.74 of the radius, which leaves the knurled ring visible around it.
    const auto cap = Rectangle<float>(2 * Rc, 2 * Rc).withCentre(c);
    g.setColour(Colour(0x90000000));
    // The shadow is a little larger than the cap and shifted down, so it shows as a dark rim below
    // it.
    g.fillEllipse(cap.expanded(R * 0.03f).translated(0.0f, R * 0.03f));
    // The final true makes this a radial gradient centred up and to the left of the centre, so
    // that side of the cap looks lit.
    ColourGradient capFill(Colour(0xFF70747B), c.x - Rc * 0.45f, c.y - Rc * 0.7f, Colour(0xFF1E2024),
                           c.x + Rc * 0.6f, c.y + Rc * 1.0f, true);
    g.setGradientFill(capFill);
    g.fillEllipse(cap);
    g.setColour(Colour(0x30FFFFFF));
    g.drawEllipse(cap.reduced(R * 0.04f), jmax(0.6f, R * 0.02f));
    g.setColour(Colour(0xFF0C0D0F));
    g.drawEllipse(cap, jmax(0.7f, R * 0.025f));

    // Pointer from the cap centre out over the skirt.
    Path p;
    // The pointer runs from 0.22 to 0.93 of the radius along angle, crossing the cap and reaching
    // onto the skirt.
    p.startNewSubPath(polar(c, R * 0.22f, angle));
    p.lineTo(polar(c, R * 0.93f, angle));
    // A wider dark stroke goes down first and the narrower light stroke on top of it, so the
    // pointer has a dark outline.
    g.setColour(Colour(0xAA000000));
    g.strokePath(p, PathStrokeType(jmax(1.6f, R * 0.13f), PathStrokeType::curved, PathStrokeType::rounded));
    g.setColour(Colour(0xFFF4F4F4));
    g.strokePath(p, PathStrokeType(jmax(1.1f, R * 0.075f), PathStrokeType::curved, PathStrokeType::rounded));

    // Fixed light from above.
    g.setGradientFill(ColourGradient(Colour(0x26FFFFFF), c.x, c.y - Rc, Colour(0x00FFFFFF), c.x, c.y, false));
    // The highlight keeps the upper part of the cap, 1.1 of its radius high, and is narrowed at
    // both sides. It does not use angle, so it stays put while the knob turns.
    g.fillEllipse(cap.withTrimmedBottom(Rc * 0.9f).reduced(Rc * 0.15f, 0.0f));
}

void bigKnob(Graphics& g, Point<float> c, float radius, float angle)
{
    const float R = radius;
    const auto outer = Rectangle<float>(2 * R, 2 * R).withCentre(c);
    g.setColour(colours::ink);
    // The ink disc is 1.5 pixels larger than the body, so it leaves a dark ring.
    g.fillEllipse(outer.expanded(1.5f));
    ColourGradient body(Colour(0xFF6C7077), c.x - R * 0.5f, c.y - R * 0.8f, Colour(0xFF16171A),
                        c.x + R * 0.5f, c.y + R, true);
    g.setGradientFill(body);
    g.fillEllipse(outer);
    // Fine machined rings.
    for (int i = 1; i < 9; ++i)
    {
        // Rings i = 1..8 have radii from 0.25 to 0.95 of R, and they alternate faint light on even
        // i with faint dark on odd i.
        g.setColour(i % 2 == 0 ? Colour(0x14FFFFFF) : Colour(0x18000000));
        const float rr = R * (0.15f + 0.1f * (float)i);
        g.drawEllipse(Rectangle<float>(2 * rr, 2 * rr).withCentre(c), 1.0f);
    }
    // Grip notches round the rim.
    for (int i = 0; i < 48; ++i)
    {
        // The 48 notches are offset by angle, so they rotate with the encoder.
        const float a = angle + (float)i * MathConstants<float>::twoPi / 48.0f;
        g.setColour(Colour(0x80000000));
        g.drawLine(Line<float>(polar(c, R * 0.9f, a), polar(c, R * 0.995f, a)), 1.4f);
    }
    g.setColour(colours::ink);
    g.drawEllipse(outer, 1.2f);

    // Finger dimple and lit index mark.
    const auto dimple = polar(c, R * 0.6f, angle);
    const float dr = R * 0.17f;
    g.setGradientFill(ColourGradient(Colour(0xFF0E0F11), dimple.x - dr * 0.4f, dimple.y - dr * 0.4f,
                                     Colour(0xFF5A5E64), dimple.x + dr, dimple.y + dr, true));
    g.fillEllipse(Rectangle<float>(2 * dr, 2 * dr).withCentre(dimple));
    g.setColour(Colour(0xFF0A0A0B));
    g.drawEllipse(Rectangle<float>(2 * dr, 2 * dr).withCentre(dimple), 1.0f);
    Path mark;
    mark.startNewSubPath(polar(c, R * 0.8f, angle));
    mark.lineTo(polar(c, R * 0.95f, angle));
    // The index mark lies further out than the dimple, from 0.8 to 0.95 of the radius, in the
    // accent glow colour.
    g.setColour(colours::accentGlow);
    g.strokePath(mark, PathStrokeType(3.0f, PathStrokeType::curved, PathStrokeType::rounded));

    g.setGradientFill(ColourGradient(Colour(0x22FFFFFF), c.x, c.y - R, Colour(0x00FFFFFF), c.x, c.y, false));
    // Trimming R off the bottom keeps the upper half, so the fixed highlight covers only the top
    // of the encoder.
    g.fillEllipse(outer.withTrimmedBottom(R).reduced(R * 0.2f, R * 0.04f));
}

void wheel(Graphics& g, Rectangle<float> r, float turn)
{
    // Housing slot.
    g.setColour(Colour(0xFF0E0D0D));
    // The whole slot is filled dark first, and the body is inset 7 pixels at the sides and 6 at
    // the top and bottom.
    g.fillRect(r);
    const auto body = r.reduced(7.0f, 6.0f);
    ColourGradient cyl(Colour(0xFF08080A), 0.0f, body.getY(), Colour(0xFF08080A), 0.0f, body.getBottom(),
                       false);
    // The stops are darkest at the ends and lightest at the middle, so the body shades like a
    // cylinder seen from the front.
    cyl.addColour(0.5, Colour(0xFF4A4E55));
    cyl.addColour(0.25, Colour(0xFF26282C));
    cyl.addColour(0.75, Colour(0xFF26282C));
    g.setGradientFill(cyl);
    g.fillRoundedRectangle(body, 6.0f);

    // Ribs that travel with the turn; the wheel turns through 120 degrees.
    const float cy = body.getCentreY();
    // Ribs are spaced 7.5 degrees apart (pi/24) around a cylinder of half the body's height. A rib
    // at angle phi appears at cy - R sin(phi) and is foreshortened by cos(phi).
    const float R = body.getHeight() * 0.5f;
    const float sweep = MathConstants<float>::pi * 2.0f / 3.0f;
    const float phase = turn * sweep;
    const float step = MathConstants<float>::pi / 24.0f;
    for (int i = -40; i <= 40; ++i)
    {
        // Only the phase modulo one step matters, because the rib pattern repeats every step. Turn
        // 0.5 gives a phase of 60 degrees, which is 8 whole steps, so the ribs fall on multiples
        // of 7.5 degrees.
        const float phi = (float)i * step + std::fmod(phase, step);
        // Ribs within about 3.6 degrees of the top or bottom edge are skipped, because they would
        // be nearly edge-on.
        if (std::abs(phi) >= MathConstants<float>::halfPi * 0.96f) continue;
        const float y = cy - R * std::sin(phi);
        const float fore = std::cos(phi);
        // Alpha and thickness scale with cos(phi), so ribs near the edges fade and thin out.
        g.setColour(Colour(0xFF000000).withAlpha(0.55f * fore));
        g.fillRect(body.getX() + 2.0f, y, body.getWidth() - 4.0f, jmax(0.8f, 1.6f * fore));
        g.setColour(Colour(0xFFFFFFFF).withAlpha(0.10f * fore));
        g.fillRect(body.getX() + 2.0f, y + 1.6f * fore, body.getWidth() - 4.0f, jmax(0.5f, 0.8f * fore));
    }

    // Marker band: bottom at turn 0, centre at one half, top at 1.
    const float phiM = (turn - 0.5f) * sweep;
    // phiM runs from -60 to +60 degrees. Turn 0 puts the band at cy + 0.866 R, near the bottom,
    // and turn 0.5 puts it at the centre.
    const float my = cy - R * std::sin(phiM);
    // The band is 7 pixels tall at the centre. At turn 0 or 1 it is foreshortened to 3.5 pixels,
    // but never below 2.
    const float mh = jmax(2.0f, 7.0f * std::cos(phiM));
    g.setColour(Colour(0xFFE8E8E8));
    g.fillRect(body.getX() + 1.0f, my - mh * 0.5f, body.getWidth() - 2.0f, mh);
    // A one-pixel accent line sits just above the marker band.
    g.setColour(colours::accent.withAlpha(0.7f));
    g.fillRect(body.getX() + 1.0f, my - mh * 0.5f - 1.0f, body.getWidth() - 2.0f, 1.0f);

    // Side shading of the cylinder.
    ColourGradient side(Colour(0x90000000), body.getX(), 0.0f, Colour(0x00000000), body.getX() + 10.0f, 0.0f,
                        false);
    // Two 10-pixel gradients darken the left and right ends of the body toward its edges, adding
    // to the cylinder look.
    g.setGradientFill(side);
    g.fillRect(body.withWidth(10.0f));
    ColourGradient side2(Colour(0x00000000), body.getRight() - 10.0f, 0.0f, Colour(0x90000000),
                         body.getRight(), 0.0f, false);
    g.setGradientFill(side2);
    g.fillRect(body.withLeft(body.getRight() - 10.0f));
    g.setColour(colours::ink);
    g.drawRoundedRectangle(body, 6.0f, 1.5f);
}

void whiteKey(Graphics& g, Rectangle<float> r, bool down)
{
    g.setColour(Colour(0xFF111111));
    // The key is trimmed 1 pixel on the right, so this dark fill shows through as the gap between
    // neighbouring keys.
    g.fillRect(r);
    const auto key = r.withTrimmedRight(1.0f);
    const Colour top = down ? Colour(0xFFD8D4CA) : colours::ivory;
    const Colour bottom = down ? Colour(0xFFC4BFB3) : Colour(0xFFE1DDD3);
    Path body;
    // The body starts 4 pixels above the key, so its rounded top corners lie outside the key's
    // area. Inside the area the top edge runs square and only the lower corners are rounded.
    body.addRoundedRectangle(key.getX(), key.getY() - 4.0f, key.getWidth(), key.getHeight() + 4.0f, 2.5f);
    // Both x values are 0, so the gradient is purely vertical.
    g.setGradientFill(ColourGradient(top, 0.0f, key.getY(), bottom, 0.0f, key.getBottom(), false));
    g.fillPath(body);
    // Front lip: shorter when pressed.
    const float lip = down ? 4.0f : 9.0f;
    g.setGradientFill(ColourGradient(Colour(0x00000000), 0.0f, key.getBottom() - lip, Colour(0x38000000),
                                     0.0f, key.getBottom(), false));
    g.fillRect(key.withTop(key.getBottom() - lip));
    g.setColour(Colour(0x40FFFFFF));
    g.drawHorizontalLine(roundToInt(key.getBottom() - lip), key.getX() + 1.0f, key.getRight() - 1.0f);
    g.setColour(Colour(0x30000000));
    g.drawVerticalLine(roundToInt(key.getRight() - 1.0f), key.getY(), key.getBottom());
    g.setColour(Colour(0x50FFFFFF));
    // The light line on the left edge stops at the lip.
    g.drawVerticalLine(roundToInt(key.getX()), key.getY(), key.getBottom() - lip);
    if (down)
    {
        // A pressed key also gets a 24-pixel shadow at its top.
        g.setGradientFill(ColourGradient(Colour(0x60000000), 0.0f, key.getY(), Colour(0x00000000), 0.0f,
                                         key.getY() + 24.0f, false));
        g.fillRect(key.withHeight(24.0f));
    }
}

void blackKey(Graphics& g, Rectangle<float> r, bool down)
{
    g.setColour(Colour(0xFF050505));
    g.fillRect(r);
    const float bevel = down ? 5.0f : 12.0f;
    // The sides are inset 1 pixel horizontally and 1 from the bottom, and they shade from lighter
    // at the left to darker at the right.
    const auto sides = r.reduced(1.0f, 0.0f).withTrimmedBottom(1.0f);
    g.setGradientFill(ColourGradient(Colour(0xFF2C2C30), sides.getX(), 0.0f, Colour(0xFF141416),
                                     sides.getRight(), 0.0f, false));
    g.fillRoundedRectangle(sides, 1.5f);
    // The top face is inset 2 more pixels and ends bevel pixels above the bottom of the sides: 12
    // when up, 5 when pressed.
    const auto top = sides.reduced(2.0f, 0.0f).withTrimmedBottom(bevel);
    g.setGradientFill(ColourGradient(down ? Colour(0xFF1E1E21) : Colour(0xFF3A3A3F), 0.0f, top.getY(),
                                     down ? Colour(0xFF101012) : Colour(0xFF1C1C1F), 0.0f, top.getBottom(),
                                     false));
    g.fillRect(top);
    // Sloped front, lit from above.
    g.setGradientFill(ColourGradient(Colour(0xFF55555B), 0.0f, top.getBottom(), Colour(0xFF202023), 0.0f,
                                     sides.getBottom(), false));
    // The strip between the top face and the bottom of the sides is the sloped front.
    g.fillRect(Rectangle<float>(sides.getX() + 1.0f, top.getBottom(), sides.getWidth() - 2.0f,
                                sides.getBottom() - top.getBottom()));
    if (!down)
    {
        // Only a key that is up gets the thin highlight on the left of its top face, stopping 4
        // pixels short of the face's end.
        g.setColour(Colour(0x30FFFFFF));
        g.fillRect(top.getX() + 1.0f, top.getY(), 1.5f, top.getHeight() - 4.0f);
    }
}

void lcdGlass(Graphics& g, Rectangle<float> r, float corner, bool lit)
{
    g.setColour(colours::ink);
    // The ink fill leaves a one-pixel outline around the glass.
    g.fillRoundedRectangle(r, corner);
    const auto glass = r.reduced(1.0f);
    const Colour base = lit ? colours::lcdLit : colours::lcd;
    g.setGradientFill(ColourGradient(base.brighter(0.25f), glass.getX(), glass.getY(), base.darker(0.3f),
                                     glass.getX(), glass.getBottom(), false));
    g.fillRoundedRectangle(glass, jmax(0.0f, corner - 1.0f));
    if (lit)
    {
        // A lit display also gets an accent rim just inside the glass edge.
        g.setColour(colours::accent.withAlpha(0.55f));
        g.drawRoundedRectangle(glass.reduced(0.5f), jmax(0.0f, corner - 1.0f), 1.0f);
    }
    // The gloss is faint, at 0.07 alpha, and is painted last so it lies over the rim.
    gloss(g, glass.reduced(1.0f), corner, 0.07f);
}

// --- category pictures -------------------------------------------------

static void keysPicture(Graphics& g, Rectangle<float> r, int whites, float lw)
{
    // kw is the width of one white key. The outline and the dividers between white keys are drawn
    // with the current colour.
    const float kw = r.getWidth() / (float)whites;
    g.drawRect(r, lw);
    for (int i = 1; i < whites; ++i)
        g.drawLine(r.getX() + kw * (float)i, r.getY(), r.getX() + kw * (float)i, r.getBottom(), lw * 0.7f);
    // The pattern starts at C: a black key follows each white key except the third and the seventh
    // of each octave.
    static const bool hasBlack[] = {true, true, false, true, true, true, false};
    // Index i is the gap after white key i. The black key spans i + 0.68 to i + 1.32 key widths,
    // so it is centred on that divider and covers 60% of the height. The loop stops before the
    // last white key, so nothing sticks out on the right.
    for (int i = 0; i < whites - 1; ++i)
        if (hasBlack[i % 7])
            g.fillRect(r.getX() + kw * ((float)i + 0.68f), r.getY(), kw * 0.64f, r.getHeight() * 0.6f);
}

static void wave(Graphics& g, Rectangle<float> r, int shape, float lw)
{
    Path p;
    // The 65 points span two periods across the width, because ph runs from 0 to 2.
    const int n = 64;
    for (int i = 0; i <= n; ++i)
    {
        const float t = (float)i / (float)n;
        const float ph = t * 2.0f;
        float v = 0.0f;
        switch (shape)
        {
        case 0:
            v = std::sin(ph * MathConstants<float>::twoPi);
            break;
        // Shape 1 is a falling saw that goes from 1 down to -1 in each period. Its jump back is
        // drawn as a steep segment one sample wide.
        case 1:
            v = 1.0f - 2.0f * std::fmod(ph, 1.0f);
            break;
        case 2:
            v = std::fmod(ph, 1.0f) < 0.5f ? 0.8f : -0.8f;
            break;
        default:
            v = std::sin(ph * MathConstants<float>::twoPi) * 0.6f +
                std::sin(ph * 3.0f * MathConstants<float>::twoPi) * 0.3f;
            break;
        }
        // The peak value 1 reaches 45% of the height above the centre, so the wave fills 90% of
        // the rectangle.
        const Point<float> pt(r.getX() + t * r.getWidth(), r.getCentreY() - v * r.getHeight() * 0.45f);
        if (i == 0)
            p.startNewSubPath(pt);
        else
            p.lineTo(pt);
    }
    // Mitered joins and square caps keep the saw and square corners sharp.
    g.strokePath(p, PathStrokeType(lw, PathStrokeType::mitered, PathStrokeType::square));
}

void pictogram(Graphics& g, Rectangle<float> r, int column, int row, Colour colour)
{
    // For a 200 x 60 area, u = min(200, 120) / 100 = 1.2, so the box is 120 x 60 and sits centred
    // in the area at a 2:1 aspect.
    const float u = jmin(r.getWidth(), r.getHeight() * 2.0f) / 100.0f; // one unit of a 100 x 50 design box
    const auto box = Rectangle<float>(100.0f * u, 50.0f * u).withCentre(r.getCentre());
    const float lw = jmax(1.0f, 2.2f * u);
    // at maps a rectangle in design units to pixels inside the box.
    auto at = [&](float x, float y, float w, float h)
    { return Rectangle<float>(box.getX() + x * u, box.getY() + y * u, w * u, h * u); };
    g.setColour(colour);
    const int variant = row;
    switch (column)
    {
    case 0: // no category: the maker's chevron
    {
        Path v;
        v.startNewSubPath(box.getX() + 35 * u, box.getY() + 10 * u);
        v.lineTo(box.getX() + 50 * u, box.getY() + 40 * u);
        v.lineTo(box.getX() + 65 * u, box.getY() + 10 * u);
        g.strokePath(v, PathStrokeType(lw * 1.5f));
        break;
    }
    case 1: // piano: a grand seen from above
    {
        Path p;
        p.startNewSubPath(box.getX() + 15 * u, box.getY() + 8 * u);
        p.lineTo(box.getX() + 60 * u, box.getY() + 8 * u);
        p.cubicTo(box.getX() + 80 * u, box.getY() + 8 * u, box.getX() + 78 * u, box.getY() + 30 * u,
                  box.getX() + 88 * u, box.getY() + 42 * u);
        p.lineTo(box.getX() + 15 * u, box.getY() + 42 * u);
        p.closeSubPath();
        g.strokePath(p, PathStrokeType(lw));
        // The keyboard under the piano has 7 + 2 × row white keys.
        keysPicture(g, at(15, 34, 40, 8), 7 + variant * 2, lw * 0.5f);
        break;
    }
    case 2: // electric piano: tines of falling length
        for (int i = 0; i < 9; ++i)
        {
            // The tines get shorter to the right and with each row: for row 0, tine 8 is 14 units
            // long.
            const float len = 38.0f - (float)i * 3.0f - (float)variant * 2.0f;
            g.fillRoundedRectangle(at(16.0f + (float)i * 8.0f, 6.0f, 3.0f, len), 1.0f * u);
        }
        g.drawLine(box.getX() + 12 * u, box.getY() + 4 * u, box.getX() + 88 * u, box.getY() + 4 * u, lw);
        break;
    case 3: // clav: plucked strings over a short keyboard
        for (int i = 0; i < 5; ++i)
            g.drawLine(box.getX() + 12 * u, box.getY() + (6 + (float)i * 4) * u, box.getX() + 88 * u,
                       box.getY() + (6 + (float)i * 4 + (float)variant) * u, lw * 0.6f);
        keysPicture(g, at(12, 30, 76, 14), 14, lw * 0.5f);
        break;
    case 4: // organ: drawbars at different settings
        for (int i = 0; i < 9; ++i)
        {
            // (7i + 5 × row) mod 9 scatters the drawbar settings from 10 to 38 units: row 0, bar 1
            // gives 7, so 34.5 units.
            const float len = 10.0f + (float)((i * 7 + variant * 5) % 9) * 3.5f;
            g.fillRect(at(14.0f + (float)i * 8.5f, 4.0f, 5.0f, len));
            g.drawRect(at(13.0f + (float)i * 8.5f, 3.0f, 7.0f, 44.0f), lw * 0.4f);
        }
        break;
    case 6: // pad: soft layered waves
        for (int i = 0; i < 3; ++i)
        {
            // Each layer is fainter, with alpha multiplied by 1, 0.72 and 0.44, and is placed 10
            // units lower.
            g.setColour(colour.withMultipliedAlpha(1.0f - 0.28f * (float)i));
            wave(g, at(8, 8.0f + (float)i * 10.0f, 84, 18), 0, lw);
        }
        break;
    case 5:
    case 7:
    case 8: // synth: saw, square and mixed waves
        // Column 7 draws a saw, column 5 a square, and column 8 the mixed wave through shape 3.
        // The thin line at y 25 is the wave's centre line.
        wave(g, at(8, 8, 84, 34), column == 7 ? 1 : (column == 5 ? 2 : 3), lw * 1.2f);
        g.drawLine(box.getX() + 8 * u, box.getY() + 25 * u, box.getX() + 92 * u, box.getY() + 25 * u,
                   lw * 0.3f);
        break;
    case 9: // strings: four strings and a bow
        for (int i = 0; i < 4; ++i)
            g.drawLine(box.getX() + (38 + (float)i * 8) * u, box.getY() + 3 * u,
                       box.getX() + (38 + (float)i * 8) * u, box.getY() + 47 * u, lw * 0.7f);
        // The bow tilts less as row grows: row 0 runs from y 36 to 14, and row 2 from 28 to 22.
        g.drawLine(box.getX() + 14 * u, box.getY() + (36 - (float)variant * 4) * u, box.getX() + 86 * u,
                   box.getY() + (14 + (float)variant * 4) * u, lw * 1.3f);
        break;
    case 10: // brass: a bell
    {
        Path p;
        p.startNewSubPath(box.getX() + 10 * u, box.getY() + 22 * u);
        p.lineTo(box.getX() + 55 * u, box.getY() + 22 * u);
        p.quadraticTo(box.getX() + 75 * u, box.getY() + 20 * u, box.getX() + 88 * u, box.getY() + 6 * u);
        p.lineTo(box.getX() + 88 * u, box.getY() + 44 * u);
        p.quadraticTo(box.getX() + 75 * u, box.getY() + 30 * u, box.getX() + 55 * u, box.getY() + 28 * u);
        p.lineTo(box.getX() + 10 * u, box.getY() + 28 * u);
        p.closeSubPath();
        g.strokePath(p, PathStrokeType(lw));
        for (int i = 0; i < 3; ++i)
            g.fillEllipse(at(24.0f + (float)i * 9.0f, 14.0f, 5.0f, 5.0f));
        break;
    }
    case 12: // ensemble: a group of voices
        for (int i = 0; i < 5; ++i)
        {
            const float x = 14.0f + (float)i * 15.0f;
            // Each head is raised or lowered by the parity of i + row, so rows alternate the
            // pattern.
            const float y = 8.0f + (float)((i + variant) % 2) * 6.0f;
            g.drawEllipse(at(x, y, 11, 11), lw);
            g.drawLine(box.getX() + (x + 5.5f) * u, box.getY() + (y + 12) * u, box.getX() + (x + 5.5f) * u,
                       box.getY() + 46 * u, lw);
        }
        break;
    case 13:
    case 14: // guitar and bass
    {
        // The guitar sits further right and has 6 strings, and the bass has 4. The strings use a
        // fixed width of 0.6 pixels that does not scale with u.
        const float bx = column == 13 ? 14.0f : 10.0f;
        g.drawEllipse(at(bx, 18, 24, 24), lw);
        g.drawEllipse(at(bx + 16, 12, 22, 22), lw);
        g.fillEllipse(at(bx + 12, 25, 7, 7));
        g.drawRect(at(bx + 36, 21, 44, 5), lw * 0.8f);
        const int strings = column == 13 ? 6 : 4;
        for (int i = 0; i < strings; ++i)
            g.drawLine(box.getX() + (bx + 14) * u, box.getY() + (22.0f + (float)i * 0.9f) * u,
                       box.getX() + (bx + 84) * u, box.getY() + (22.0f + (float)i * 0.9f) * u, 0.6f);
        break;
    }
    case 15:
    case 16: // drum and percussion
    {
        g.drawEllipse(at(22, 8, 56, 14), lw);
        g.drawLine(box.getX() + 22 * u, box.getY() + 15 * u, box.getX() + 22 * u, box.getY() + 38 * u, lw);
        g.drawLine(box.getX() + 78 * u, box.getY() + 15 * u, box.getX() + 78 * u, box.getY() + 38 * u, lw);
        g.drawLine(box.getX() + 22 * u, box.getY() + 38 * u, box.getX() + 78 * u, box.getY() + 38 * u, lw);
        g.drawLine(box.getX() + 30 * u, box.getY() + 2 * u, box.getX() + 48 * u, box.getY() + 14 * u, lw);
        // Column 16 replaces the second stick with a circle.
        if (column == 16)
            g.drawEllipse(at(80, 4, 14, 14), lw);
        else
            g.drawLine(box.getX() + 70 * u, box.getY() + 2 * u, box.getX() + 54 * u, box.getY() + 14 * u, lw);
        break;
    }
    case 19: // hybrid: sine meets square
        wave(g, at(8, 6, 42, 38), 0, lw);
        wave(g, at(50, 6, 42, 38), 2, lw);
        break;
    case 20: // misc: a spark
        for (int i = 0; i < 8; ++i)
        {
            // There are 8 rays 45 degrees apart from the box centre, alternating 20 and 11 units
            // long.
            const float a = (float)i * MathConstants<float>::pi / 4.0f;
            const float len = (i % 2 == 0 ? 20.0f : 11.0f) * u;
            const auto c = box.getCentre();
            g.drawLine(c.x, c.y, c.x + len * std::sin(a), c.y - len * std::cos(a), lw);
        }
        break;
    default: // further columns: FM operators in a chain
    {
        // This case covers every column not listed above, such as 11, 17 and 18. The chain has 2
        // to 4 boxes: column 11, row 0 gives 4 boxes, each 21 units wide.
        const int ops = 2 + (column + variant) % 3;
        const float w = 84.0f / (float)ops;
        for (int i = 0; i < ops; ++i)
        {
            g.drawRect(at(8.0f + (float)i * w + 2.0f, 14.0f, w - 10.0f, 20.0f), lw);
            if (i > 0)
                g.drawLine(box.getX() + (8.0f + (float)i * w - 8.0f) * u, box.getY() + 24 * u,
                           box.getX() + (8.0f + (float)i * w + 2.0f) * u, box.getY() + 24 * u, lw);
        }
        break;
    }
    }
}

void text(Graphics& g, const String& s, Rectangle<float> r, float height, bool bold, Colour colour,
          Justification just, float tracking)
{
    // tracking becomes the font's extra kerning factor, which widens or narrows letter spacing in
    // proportion to the font size. Because false is passed to drawText, no ellipsis is added when
    // the string does not fit r.
    Font f(height, bold ? Font::bold : Font::plain);
    f.setExtraKerningFactor(tracking);
    g.setFont(f);
    g.setColour(colour);
    g.drawText(s, r, just, false);
}
} // namespace art
