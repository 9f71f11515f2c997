/*
 * Keeps the user settings as a list of positional text values, read and written as "^|value|^"
 * tokens. setDefaults or takeText fills the list, fillPositions pads it to SettingsAt::kCount, and
 * text() turns it back into the file's format. Each access asserts the message manager's lock.
 */
#include "core/IniSettings.h"
#include "core/DecimalText.h"
#include <juce_events/juce_events.h>

int IniSettings::asInt(const juce::String& value)
{
    return readDecimalInt(value);
}

juce::String IniSettings::toText(const juce::StringArray& values)
{
    juce::String text;
    for (auto& v : values)
        text << "^|" << v << "|^";
    return text;
}

juce::StringArray IniSettings::tokens(const juce::String& text)
{
    juce::StringArray found;
    // A text under six characters gives no tokens, so a lone "^||^" yields nothing.
    if (text.length() < 6) return found;
    int from = 0;
    for (;;)
    {
        const int a = text.indexOf(from, "^|");
        const int b = text.indexOf(from, "|^");
        if (a < 0 || b < 1) break;
        // Adjacent marks give an empty value. For example, "^|a|^^|b|^" finds a=0, b=3 ("a"), then
        // a=5, b=8 ("b").
        found.add(b > a + 2 ? text.substring(a + 2, b) : juce::String());
        // The search resumes just past the closing mark's first character.
        from = b + 1;
    }
    return found;
}

void IniSettings::setDefaults()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    list.clearQuick();
    list.add("1.0.0 - 0 0 0");
    for (int i = 0; i < 3; ++i)
        list.add("-1");
    list.addArray({"100", "0", "", "", "1"});
    // The nine values above are padded with "0" to kCount before one position is overridden.
    while (list.size() < SettingsAt::kCount)
        list.add("0");
    list.set(SettingsAt::kProgramChangeByAutomation, "1");
}

bool IniSettings::takeText(const juce::String& text)
{
    const auto found = tokens(text);
    if (found.size() < 3) return false;
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    list.clearQuick();
    // Tokens beyond kCount are dropped.
    for (int i = 0; i < juce::jmin((int)SettingsAt::kCount, found.size()); ++i)
        list.add(found[i]);
    return true;
}

void IniSettings::fillPositions()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    while (list.size() < SettingsAt::kCount)
        list.add("0");
}

void IniSettings::appendExtraEntries()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    for (int i = 0; i < kExtraEntries; ++i)
        list.add("0");
}

juce::String IniSettings::text() const
{
    return toText(values());
}

int IniSettings::getInt(int position) const
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    return asInt(list[position]);
}

void IniSettings::set(SettingsPosition position, const juce::String& value)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    // A short list is filled up to the position, so the value lands where it is read.
    while (list.size() <= position)
        list.add("0");
    list.set(position, value);
}

juce::StringArray IniSettings::values() const
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    return list;
}
