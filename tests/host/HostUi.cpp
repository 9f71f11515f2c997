#include "HostUi.h"
#include "HostChecks.h"
#include "../support/Screenshot.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cstdlib>

namespace host
{
namespace
{
// The title-bar tabs: the bar lies at x 16 of the editor; rectangles inside the bar.
struct TabPlace
{
    const char* caption;
    int x, y, w, h;
};
constexpr TabPlace kTabs[] = {{"PROGRAM", 42, 12, 96, 33}, {"MULTI", 143, 12, 96, 33},
                              {"MIDI", 477, 12, 60, 33},   {"KEYS", 542, 12, 60, 33},
                              {"MIXER", 252, 12, 90, 33},  {"CONTROLS", 347, 12, 90, 33},
                              {"ABOUT", 607, 12, 60, 33}};
constexpr int kBarX = 16;
// A point on the splash screen the editor opens with, which a click there closes.
constexpr int kSplashX = 500, kSplashY = 400;
// The maker's name in the title bar: light on the editor (and under its panels), dimmed to
// near black while the splash is over it.
const juce::Rectangle<int> kMakerName{780, 22, 180, 28};
constexpr int kBrightestUnderSplash = 80;
// Screens are compared on every seventh pixel of every seventh row.
constexpr int kLookStep = 7;

bool sameOnScreen(const juce::Image& a, const juce::Image& b)
{
    if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds()) return false;
    for (int y = 0; y < a.getHeight(); y += kLookStep)
        for (int x = 0; x < a.getWidth(); x += kLookStep)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y)) return false;
    return true;
}

bool oneColour(const juce::Image& image)
{
    const auto first = image.getPixelAt(0, 0);
    for (int y = 0; y < image.getHeight(); y += kLookStep)
        for (int x = 0; x < image.getWidth(); x += kLookStep)
            if (image.getPixelAt(x, y) != first) return false;
    return true;
}

struct XConnection
{
    ::Display* display = XOpenDisplay(nullptr);
    ~XConnection()
    {
        if (display != nullptr) XCloseDisplay(display);
    }
};
// The splash screen the editor opens with is over it on this look.
bool splashShown(const juce::Image& screen)
{
    const auto area = kMakerName.getIntersection(screen.getBounds());
    if (area.isEmpty()) return false;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = screen.getPixelAt(x, y);
            if (juce::jmax(c.getRed(), c.getGreen(), c.getBlue()) > kBrightestUnderSplash) return false;
        }
    return true;
}
} // namespace

EditorWindow::EditorWindow(juce::Component& editor)
    : juce::DocumentWindow("R5730-61 Trelon", juce::Colours::black, 0)
{
    setUsingNativeTitleBar(true);
    setContentNonOwned(&editor, true);
    setVisible(true);
    toFront(true);
}

EditorWindow::~EditorWindow()
{
    clearContentComponent();
}

bool clickAt(juce::Component& editor, int x, int y)
{
    XConnection d;
    int event = 0, error = 0, major = 0, minor = 0;
    if (d.display == nullptr || !XTestQueryExtension(d.display, &event, &error, &major, &minor)) return false;
    const auto at = editor.localPointToGlobal(juce::Point<int>(x, y));
    const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    XTestFakeMotionEvent(d.display, -1, juce::roundToInt(at.x * scale), juce::roundToInt(at.y * scale),
                         CurrentTime);
    XSync(d.display, False);
    bool taken = eventsTaken();
    XTestFakeButtonEvent(d.display, 1, True, CurrentTime);
    XSync(d.display, False);
    taken = eventsTaken() && taken;
    XTestFakeButtonEvent(d.display, 1, False, CurrentTime);
    XSync(d.display, False);
    return eventsTaken() && taken;
}

bool eventsTaken()
{
    // Once the server has answered XSync, the events are at the plug-in's connection: the
    // turn of the loop that delivers a message posted now reads them too, and the turn that
    // delivers one posted after it runs what the plug-in posted on reading them.
    return waitForPostedMessages() && waitForPostedMessages();
}

bool clickTab(juce::Component& editor, const juce::String& caption)
{
    for (const auto& tab : kTabs)
        if (caption == tab.caption) return clickAt(editor, kBarX + tab.x + tab.w / 2, tab.y + tab.h / 2);
    return false;
}

juce::Image grabScreen(juce::Component& editor)
{
    XConnection d;
    if (d.display == nullptr) return {};
    const auto area = editor.getScreenBounds();
    const auto root = DefaultRootWindow(d.display);
    XWindowAttributes rootAttributes;
    XGetWindowAttributes(d.display, root, &rootAttributes);
    const auto visible = area.getIntersection({0, 0, rootAttributes.width, rootAttributes.height});
    if (visible.isEmpty()) return {};
    auto* xImage = XGetImage(d.display, root, visible.getX(), visible.getY(), (unsigned)visible.getWidth(),
                             (unsigned)visible.getHeight(), AllPlanes, ZPixmap);
    if (xImage == nullptr) return {};
    juce::Image image(juce::Image::RGB, visible.getWidth(), visible.getHeight(), true);
    {
        juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < visible.getHeight(); ++y)
            for (int x = 0; x < visible.getWidth(); ++x)
            {
                const auto p = XGetPixel(xImage, x, y);
                pixels.setPixelColour(x, y,
                                      juce::Colour((juce::uint8)((p & xImage->red_mask) >> 16),
                                                   (juce::uint8)((p & xImage->green_mask) >> 8),
                                                   (juce::uint8)(p & xImage->blue_mask)));
            }
    }
    XDestroyImage(xImage);
    return image;
}

bool waitForScreenChange(juce::Component& editor, const juce::Image& before, juce::Image* now)
{
    juce::Image seen;
    const bool changed = waitFor(
        [&]
        {
            seen = grabScreen(editor);
            return seen.isValid() && !sameOnScreen(seen, before);
        });
    if (now != nullptr) *now = seen;
    return changed;
}

juce::Image paintedScreen(juce::Component& editor)
{
    // Not painted yet, the window shows one colour; painted, it shows the same twice running.
    juce::Image previous, seen;
    const bool painted = waitFor(
        [&]
        {
            seen = grabScreen(editor);
            const bool still = seen.isValid() && !oneColour(seen) && sameOnScreen(seen, previous);
            previous = seen;
            return still;
        });
    return painted ? seen : juce::Image();
}

bool dismissSplash(juce::Component& editor)
{
    // The splash also goes by itself after a while: on a slow machine it may be gone before
    // the editor has settled on screen, and a click then would land on the editor.
    const auto painted = paintedScreen(editor);
    if (!painted.isValid()) return false;
    if (splashShown(painted) && !clickAt(editor, kSplashX, kSplashY)) return false;
    return waitFor(
        [&]
        {
            const auto now = grabScreen(editor);
            return now.isValid() && !splashShown(now);
        });
}

bool saveScreenshot(juce::Component& editor, const juce::String& name)
{
    const auto image = grabScreen(editor);
    return image.isValid() && Screenshot::save(image, "host-" + name + ".png");
}

std::unique_ptr<juce::AudioPluginInstance> instanceWithDisplay(Session& session, Result& result)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == 0)
    {
        result.fail("no DISPLAY: the editor needs an X display (scripts/test.sh starts Xvfb)");
        return nullptr;
    }
    return instanceOrFail(session, result);
}

OpenedEditor openEditor(Session& session, Result& result)
{
    OpenedEditor opened;
    opened.instance = instanceWithDisplay(session, result);
    if (opened.instance == nullptr) return opened;
    opened.editor.reset(opened.instance->createEditorIfNeeded());
    if (opened.editor == nullptr) result.fail("createEditor gave nothing");
    return opened;
}

} // namespace host
