// Paints every widget in its main states into one PNG for review by eye:
//   trelon_gallery [output.png]
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdlib>
#include <functional>
#include "core/MidiCntrState.h"
#include "widgets/BigKnob.h"
#include "widgets/Check_But.h"
#include "widgets/FeelAndLook.h"
#include "widgets/LCD_Comp.h"
#include "widgets/QelBut.h"
#include "widgets/QelCont.h"
#include "widgets/QelGrid.h"
#include "widgets/QelGrid_Mlt.h"
#include "widgets/QelLabel.h"
#include "widgets/QelResor.h"
#include "widgets/RateSlider.h"
#include "widgets/Vu_Meter.h"
#include "widgets/VlmCont.h"
#include "widgets/WheelCnt.h"
#include "widgets/WoodSide.h"
#include "widgets/ZoneKeyClass.h"

namespace
{
// Feeds both grids fixed rows: ids 1 to 40 whatever the arguments, a name from five entries chosen
// by id mod 5, and a category by id mod 15.
struct SampleBank
{
    juce::Array<int> PopulateBanks(int, int)
    {
        juce::Array<int> ids;
        for (int i = 1; i <= 40; ++i)
            ids.add(i);
        return ids;
    }
    juce::String GetObjName(int id)
    {
        static const char* const names[] = {"Grand Hall", "Velvet Keys", "Tine Dream", "Drawbar Nine",
                                            "Glass Pad"};
        // For example, id 7 picks names[2] and yields "Tine Dream 7".
        return names[id % 5] + juce::String(" ") + juce::String(id);
    }
    juce::String GetCategory_M(int id) { return LCD_Comp::categoryName(id % 15); }
};

// Holds one ARGB image and a Graphics drawing into it; image is declared before g, so it is built
// first and g binds to a live image.
class Sheet
{
public:
    Sheet(int w, int h) : image(juce::Image::ARGB, w, h, true), g(image)
    {
        g.fillAll(juce::Colour(0xFF3A3D42));
    }

    // Paints a component at (x, y) with a caption above it.
    void place(juce::Component& c, int x, int y, const juce::String& caption,
               std::function<void(juce::Graphics&)> extra = {})
    {
        g.setColour(juce::Colours::white);
        g.setFont(12.0f);
        // The caption sits 16 pixels above the widget and is at least 160 wide, so narrow widgets
        // keep readable captions; longer text is cut with an ellipsis.
        g.drawText(caption, x, y - 16, juce::jmax(160, c.getWidth()), 14, juce::Justification::left, true);
        // Restores origin and clip when place returns, so the next caption and widget use sheet
        // coordinates again.
        const juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(x, y);
        // Clips to the widget's own size, kept at least 1 by 1 so an unsized widget still gets a
        // valid region.
        g.reduceClipRegion(0, 0, juce::jmax(1, c.getWidth()), juce::jmax(1, c.getHeight()));
        // Passing true ignores the widget's alpha level; child components are painted too.
        c.paintEntireComponent(g, true);
        // Runs inside the saved state, so extra drawing uses the widget's coordinates and clip.
        if (extra) extra(g);
    }

    juce::Image image;
    juce::Graphics g;
};
} // namespace

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // The engine reads and writes its data folder under HOME: give it a scratch one.
    const auto scratch =
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("trelon-gallery-" + juce::String::toHexString(juce::Random().nextInt64()));
    scratch.createDirectory();
    setenv("HOME", scratch.getFullPathName().toRawUTF8(), 1);
    // With XDG_CONFIG_HOME unset, configuration lookups fall back to paths under the scratch HOME.
    unsetenv("XDG_CONFIG_HOME");

    const juce::File out(
        juce::File::getCurrentWorkingDirectory().getChildFile(argc > 1 ? argv[1] : "widget-gallery.png"));
    {
        // Everything in this block, engine included, is destroyed before the scratch folder is
        // removed at the end of main.
        auto engine = std::make_unique<MidiCntrState>();
        Artwork artwork;
        Sheet sheet(1400, 1000);
        int x = 20;

        // Buttons: every style, off, on and pressed.
        const int styles[] = {6, 11, 12, 20, 140};
        // Five styles by three states, each at x 20 + state*130, y 30 + i*60; e.g. style 20
        // pressed lands at (280, 210).
        for (int i = 0; i < 5; ++i)
            for (int state = 0; state < 3; ++state)
            {
                // Built fresh for each cell, painted, then destroyed at the end of the iteration.
                QelBut b("BUTTON", 1, styles[i], false, 12.0f, 20);
                b.SetButtonBounds(0, 0, 110, 40);
                b.setOn(state == 1);
                b.setPressed(state == 2);
                sheet.place(b, 20 + state * 130, 30 + i * 60,
                            "QelBut " + juce::String(styles[i]) +
                                (state == 0   ? " off"
                                 : state == 1 ? " on"
                                              : " pressed"));
            }

        // Value controls.
        x = 420;
        struct ContSpec
        {
            int style, minimum, maximum, value, w, h;
            const char* caption;
        };
        const ContSpec conts[] = {{0, 0, 127, 64, 100, 34, "Label box"}, {1, 0, 1, 1, 100, 20, "LED"},
                                  {3, 0, 127, 90, 60, 80, "Knob"},       {4, 0, 127, 40, 50, 190, "Slider"},
                                  {13, 0, 127, 127, 60, 60, "Toggle"},   {101, 0, 1, 0, 40, 30, "LED"},
                                  {202, 0, 5, 2, 60, 30, "FX slot"},     {203, 0, 2, 1, 34, 11, ""}};
        // Each control advances the next one by its width, at least 100, plus a 20-pixel gap; e.g.
        // the 60-wide knob moves cx on by 120.
        int cx = x;
        for (const auto& c : conts)
        {
            QelCont cont(nullptr);
            cont.setResor(&artwork->resor);
            cont.InitializeMe(1, c.caption, 0, 0, c.w, c.h, c.minimum, c.maximum, c.style);
            // The same item texts and face text are given to every style alike.
            cont.setItemTexts({"OFF", "ON", "HOLD"});
            cont.setFaceText("HOLD");
            cont.ValueHasChanged(c.value, juce::String(c.value));
            sheet.place(cont, cx, 30, "QelCont " + juce::String(c.style));
            cx += juce::jmax(c.w, 100) + 20;
        }

        // Small widgets.
        QelLabel label;
        label.setSize(160, 20);
        label.setBackgroundMode(2);
        label.setFillColour(juce::Colour(0xFF202020));
        label.setOutlineColour(juce::Colour(0xFF5A5058));
        label.Caption("QelLabel caption");
        sheet.place(label, 420, 260, "QelLabel");
        Check_But check;
        check.setSize(200, 15);
        check.setCaptionInside(true);
        check.setCaption("Check_But");
        check.setTextColour(juce::Colours::white);
        check.setChecked(true);
        sheet.place(check, 620, 260, "Check_But checked");
        BigKnob knob;
        knob.setValue(12);
        sheet.place(knob, 420, 320, "BigKnob");
        for (int i = 0; i < 2; ++i)
        {
            WheelCnt wheel(i == 0 ? 64 : 100, i == 0 ? 1 : 0);
            wheel.setSize(31, 112);
            wheel.setDrawSize(31, 112);
            // Only the first of a row of like widgets gets a caption; the others draw an empty
            // one.
            sheet.place(wheel, 570 + i * 50, 320, i == 0 ? "Wheels" : "");
        }
        RateSlider rate;
        rate.setValue(250.0f);
        rate.setRightHeld(true);
        sheet.place(rate, 700, 320, "RateSlider");
        for (int i = 0; i < 3; ++i)
        {
            Vu_Meter meter;
            meter.setSize(5, 109);
            // Levels 40, 80 and 120 show three fill heights side by side.
            meter.setLevel(40 + i * 40);
            sheet.place(meter, 940 + i * 20, 320, i == 0 ? "Vu_Meter" : "");
        }
        WoodSide side(true);
        side.setSize(22, 100);
        sheet.place(side, 1040, 320, "WoodSide");

        // Grids.
        SampleBank bank;
        QelGrid grid(bank);
        grid.Initialize({50, 180, 0, 0});
        grid.setRowHeight(34);
        grid.setNumberFontSize(14);
        grid.setNameFontSize(15);
        grid.setCategoryFontSize(11);
        grid.setSelectedRowFill(juce::Colour(0x22606060));
        grid.setNumberColour(juce::Colour(0xFFAAAAAA));
        grid.setNameColour(juce::Colour(0xFFCCCCCC));
        grid.setCategoryColour(juce::Colour(0xFFBBBBBB));
        grid.selectedNumberColour() = grid.selectedNameColour() = grid.selectedCategoryColour() =
            juce::Colours::white;
        grid.setBounds(0, 0, 274, 476);
        grid.Populate(4, 0);
        grid.SetIndex(2, true);
        sheet.place(grid, 20, 480, "QelGrid");

        QelGrid_Mlt setups(bank);
        setups.Initialize({40, 160, 0, 0});
        setups.setStripX(290);
        setups.setRowHeight(58);
        setups.setNumberFontSize(14);
        setups.setNameFontSize(15);
        setups.setCategoryFontSize(11);
        setups.setNameColour(juce::Colour(0xFFCCCCCC));
        setups.setSelectedNameColour(juce::Colours::white);
        // Tall enough for eight rows of 58 pixels.
        setups.setBounds(0, 0, 320, 58 * 8);
        setups.Populate(4, 0);
        setups.SetIndex(1, true);
        sheet.place(setups, 320, 480, "QelGrid_Mlt");

        // LCDs and the zone controls.
        LCD_Comp lcd(0, 280, 150);
        lcd.Set_LCD(17, 4, 3, "Drawbar Nine", "", "Bank A", "Layer 1");
        sheet.place(lcd, 680, 480, "LCD_Comp mode 0");
        LCD_Comp small(-1, 216, 48);
        small.Set_LCD(5, 0, 0, "Keymap Five", "Line 2", "Line 3", "Line 4");
        sheet.place(small, 980, 480, "LCD_Comp mode -1");
        LCD_Comp typing(1, 280, 150);
        typing.Set_Insert_Num(123);
        sheet.place(typing, 980, 560, "LCD_Comp typing");

        ZoneKeyClass bar;
        bar.setSize(341, 14);
        bar.setLowKey(48);
        bar.setHighKey(72);
        sheet.place(bar, 680, 680, "ZoneKeyClass 48-72");

        const struct
        {
            int style, minimum, maximum, value;
        } zone[] = {{50, 0, 127, 48}, {50, 0, 127, 72}, {54, 0, 2000, 12}, {0, 0, 127, 64}};
        for (int i = 0; i < 4; ++i)
        {
            VlmCont v(*engine);
            v.setMinimum(zone[i].minimum);
            v.setMaximum(zone[i].maximum);
            // Shows the raw value as its text, whatever the style.
            v.setValueText([](int, int value) { return juce::String(value); });
            v.InitBounds(0, 0, i == 2 ? 180 : 60, 24, zone[i].style);
            v.ValueChanged(zone[i].value);
            // The third control is 180 wide and spans 860 to 1040, so the fourth shifts 120 right
            // to 1070 instead of overlapping at 950.
            sheet.place(v, 680 + i * 90 + (i == 3 ? 120 : 0), 730, "VlmCont " + juce::String(zone[i].style));
        }

        // The shared painting helpers.
        juce::Image panel(juce::Image::ARGB, 300, 160, true);
        {
            // pg is scoped to this block, so its drawing is finished before the panel is copied
            // onto the sheet.
            juce::Graphics pg(panel);
            artwork->feelAndLook.MakeColorPanel_R57(pg, 0, 0, 300, 160, 0xFF161616);
            artwork->feelAndLook.MakeRamka(pg, 20, 20, 260, 120);
            artwork->feelAndLook.MakeLCDFrame(pg, 100, 60, 120, 50, 100, 40);
        }
        sheet.g.drawImageAt(panel, 680, 800);
        sheet.g.setColour(juce::Colours::white);
        // The caption goes 16 pixels above the panel, the same spacing that place uses.
        sheet.g.drawText("FeelAndLook panel, frame and LCD surround", 680, 784, 300, 14,
                         juce::Justification::left);

        // FileOutputStream writes after any existing content, so the old file is deleted first to
        // leave only the new PNG.
        out.deleteFile();
        juce::FileOutputStream stream(out);
        juce::PNGImageFormat png;
        // If the file cannot be opened or the PNG fails to encode, the scratch folder is removed
        // and main exits with 1.
        if (!stream.openedOk() || !png.writeImageToStream(sheet.image, stream))
        {
            std::fprintf(stderr, "cannot write %s\n", out.getFullPathName().toRawUTF8());
            scratch.deleteRecursively();
            return 1;
        }
    }
    scratch.deleteRecursively();
    // On success only the output's full path is printed.
    std::printf("%s\n", out.getFullPathName().toRawUTF8());
    return 0;
}
