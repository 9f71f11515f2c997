#pragma once
// An open editor on a processor wired to the instrument emulator, past its About panel,
// and screenshots of its parts into the artefacts folder.
#include "support/ParamRig.h"
#include "support/WidgetEvents.h"
#include "core/PluginEditor.h"
#include "editor/MainComp.h"
#include "editor/AboutPanel.h"

struct EditorRig : ParamRig
{
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    EditorRig()
    {
        editor.reset(p->createEditor());
        if (auto* about = main().getAboutPanel())
        {
            press(*about, 300, 300);
            about->dispatchPendingMessages();
        }
    }
    ~EditorRig() override
    {
        editor.reset();
        pumpMessages(20);
    }
    MainComp& main() { return *dynamic_cast<TrelonAudioProcessorEditor&>(*editor).getMainComp(); }

    static void saveShot(juce::Component& c, const char* name)
    {
        const auto folder = juce::File(TRELON_ARTEFACTS_DIR);
        ASSERT_TRUE(folder.createDirectory());
        const auto image = c.createComponentSnapshot(c.getLocalBounds());
        const auto file = folder.getChildFile(name);
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat png;
        EXPECT_TRUE(out.openedOk() && png.writeImageToStream(image, out)) << name;
    }
};
