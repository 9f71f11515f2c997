#pragma once
// The editor part of every editor rig (support/EditorRig.h): open a processor's editor as a host
// does, find its main component, close the About panel, close the editor. Also usable alone,
// beside a processor a test makes itself.
#include "support/EditorProbe.h"
#include "support/TempHome.h"
#include "support/WidgetEvents.h"
#include "core/PluginEditor.h"
#include "core/PluginProcessor.h"
#include "editor/MainComp.h"
#include "editor/AboutPanel.h"
#include "editor/AppBar.h"
#include "widgets/QelBut.h"

struct OpenEditor
{
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    // Opens the processor's editor, closing one still open.
    juce::AudioProcessorEditor& openEditor(TrelonAudioProcessor& processor)
    {
        editor.reset(processor.createEditor());
        return *editor;
    }
    MainComp& main() { return *EditorProbe::mainComp(dynamic_cast<TrelonAudioProcessorEditor&>(*editor)); }
    // Closes the About panel by a click, as a user would.
    void dismissSplash()
    {
        if (auto* about = EditorProbe::aboutPanel(main()))
        {
            press(*about, 300, 300);
            about->dispatchPendingMessages();
        }
    }
    // Clicks the title bar's tab `id` as a user would and delivers the bar's change message;
    // the tab, or null (a failure) where the bar has none.
    QelBut* pressTab(int id)
    {
        auto& bar = EditorProbe::appBar(main());
        for (auto* tab : bar.tabs)
            if (tab->id() == id)
            {
                click(*tab, 5, 5);
                bar.dispatchPendingMessages();
                return tab;
            }
        ADD_FAILURE() << "no tab " << id;
        return nullptr;
    }
    // Closes the editor; panels closed from their own callbacks go on the next turns.
    void closeEditor()
    {
        editor.reset();
        EXPECT_TRUE(waitForPostedMessages());
    }
};
