/*
 * Builds a row's display name from its group: mixer and global rows turn a numeric caption code
 * into text, and controller rows use their stored caption. Mixer and controller rows can also take
 * a 1-based channel suffix.
 */
#include "automation/AutoParamCaptions.h"
#include "automation/AutoParamTable.h"
#include "objects/ParDes.h"

juce::String autoParamMixerCaption(int code)
{
    return ParDes::Captions_MIX(code);
}

juce::String autoParamGlobalName(int code)
{
    static const char* const names[] = {"Playing Mode",     "Multi",         "AUX 1 Override",
                                        "AUX 1 Ovr On/Off", "AUX 1 Ovr Mod", "AUX 2 Override",
                                        "AUX 2 Ovr On/Off", "AUX 2 Ovr Mod", "Multi Prog No",
                                        "Multi Bank No",    "RFU Multi"};
    // Codes map by their offset from 400: 400 gives "Playing Mode", 410 gives "RFU Multi", and 399
    // or 411 give the empty text.
    return code >= 400 && code < 400 + (int)std::size(names) ? juce::String(names[code - 400])
                                                             : juce::String();
}

juce::String autoParamRowName(const AutoParamTable& table, int row, bool withChannel)
{
    // Channels are stored from 0 and shown from 1, so channel 0 gives " Ch.1".
    const auto channelSuffix = [&]
    { return withChannel ? " Ch." + juce::String(table.getChannel(row) + 1) : juce::String(); };

    switch (table.getGroup(row))
    {
    case AutoParamGroup::Mixer:
        return autoParamMixerCaption(table.getCaption(row).getIntValue()) + channelSuffix();
    case AutoParamGroup::Controller:
    {
        // A controller row is named after its controller until the channel's
        // program gives it a description.
        const auto caption = table.getCaption(row);
        return (caption.isEmpty() ? "MIDI " + juce::String(table.getSubIndex(row)) : caption) +
               channelSuffix();
    }
    case AutoParamGroup::Global:
        return autoParamGlobalName(table.getCaption(row).getIntValue());
    default:
        // Any other group lands here, including the 0 that an out-of-range row reads as.
        return "N -00";
    }
}
