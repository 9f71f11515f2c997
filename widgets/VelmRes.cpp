#include "widgets/VelmRes.h"
#include <atomic>
#include <map>

#if defined(TRELON_HAS_DATA) && TRELON_HAS_DATA && __has_include("TrelonData.h")
#include "TrelonData.h"
#define TRELON_ARTWORK 1
#else
#define TRELON_ARTWORK 0
#endif

namespace
{
// Every image decoded so far, kept until the library shuts down: editors opened later, by
// this instance or another, take the same pixels without decoding them again. Message
// thread only, no lock (see the lock table in ARCHITECTURE.md).
struct DecodedArtwork : juce::DeletedAtShutdown
{
    ~DecodedArtwork() override { clearSingletonInstance(); }

    std::map<juce::String, juce::Image> images;

    JUCE_DECLARE_SINGLETON(DecodedArtwork, false)
};
JUCE_IMPLEMENT_SINGLETON(DecodedArtwork)

std::atomic<int> decodes{0};
} // namespace

int artworkDecodeCount()
{
    return decodes.load();
}

juce::Image loadArtwork(const char* name)
{
#if TRELON_ARTWORK
    if (name == nullptr) return {};
    // Editors are built on the message thread or, in a Linux VST3 host, on the host's thread
    // under the message manager's lock: either way one at a time.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    auto* decoded = DecodedArtwork::getInstance();
    if (const auto it = decoded->images.find(name); it != decoded->images.end()) return it->second;
    const auto resource = juce::String(name) + "_png";
    int size = 0;
    juce::Image image;
    if (const auto* data = TrelonData::getNamedResource(resource.toRawUTF8(), size);
        data != nullptr && size > 0)
    {
        image = juce::ImageFileFormat::loadFrom(data, (size_t)size);
        ++decodes;
    }
    decoded->images[name] = image;
    return image;
#else
    juce::ignoreUnused(name);
    return {};
#endif
}

void drawArtwork(juce::Graphics& g, const juce::Image& image, int dx, int dy, int dw, int dh, int sx, int sy,
                 int sw, int sh, bool fillAlphaWithCurrentBrush)
{
    // A missing image draws nothing; an empty source area would scale by infinity.
    if (!image.isValid() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    g.drawImage(image, dx, dy, dw, dh, sx, sy, sw, sh, fillAlphaWithCurrentBrush);
}

void drawLabelBox(juce::Graphics& g, const juce::Image& left, const juce::Image& right,
                  const juce::Image& glass, int top, int width, float scale)
{
    const auto S = [scale](float v) { return (int)(v * scale); };
    drawArtwork(g, left, 0, top, S(200), S(16), 0, 0, 200, 18);
    drawArtwork(g, right, S((float)(width - 14)), top, S(14), S(16), 0, 0, 14, 18);
    drawArtwork(g, glass, 0, top, S((float)width), S(18), 0, 0, 100, 18);
}
